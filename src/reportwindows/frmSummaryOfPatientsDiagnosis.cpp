/*
 * Prints a one-month summary of patients with their diagnosis, for the company code typed or with
 * that code left empty. Form_Load starts the picker on today, and a leave check tests the code box
 * while the user works. OK passes the picked date and the trimmed code to diagnosissummary::Run,
 * which widens the date to its whole month through MonthOf before RunReport gets the result.
 */
#include "reportwindows/frmSummaryOfPatientsDiagnosis.h"

#include "core/ModTOLV.h"
#include "lookup/CodeBoxes.h"
#include "lookup/LookupSupport.h"
#include "platform/lang/Clock.h"
#include "platform/lang/Conversions.h"
#include "platform/receivable/PersonalAccount.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EscKey.h"
#include "platform/ui/Guard.h"
#include "platform/ui/LeaveCheck.h"
#include "reportwindows/CertifiedBy.h"
#include "reportwindows/ReportFrame.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace diagnosissummary {

bool TakenAsTyped(const QString& code)
{
    return receivable::IsPersonalAccountCode(code);
}

// Stepping a month on from the first and one day back finds the last day without a table of month
// lengths. For 15 February 2024 the first is 1 February, a month later is 1 March, and the day
// before that is 29 February. December works too, since addMonths carries into the next year.
std::pair<QDate, QDate> MonthOf(const QDate& date)
{
    const QDate first(date.year(), date.month(), 1);
    return {first, first.addMonths(1).addDays(-1)};
}

} // namespace diagnosissummary

// Only the year and month of the date count: 3 May and 28 May of one year give the same report.
reportwindows::ReportRun diagnosissummary::Run(const QDate& date, const QString& company)
{
    const auto [first, last] = MonthOf(date);
    return {.file = "\\SummaryOfPatientWithDiagnosis.rpt",
            .parameters = {reportwindows::DateText(first), reportwindows::DateText(last), company,
                           ModTOLV::HospitalAddress},
            .caption = "Monthly Summary of Patients With Diagnosis",
            .closesWindow = true};
}

void frmSummaryOfPatientsDiagnosis::BuildControls()
{
    SetCaption(QStringLiteral("Monthly Summary of Patients With Diagnosis"));
    ui::EscKeepsOpen(*this); // the window has no Esc of its own: Cancel or the close box close it
    SetEnterMovesNext(true);
    SetKeyPreview(lookup::UpperNoApostrophe);
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("Monthly Summary of Patients With Diagnosis"), this);
    reportwindows::AddTitle(layout, title,
                            new QLabel(QStringLiteral("Monthly Summary of Patients With Diagnosis"), this));

    auto* grid = new QGridLayout;
    dtpReportDate = new ui::DatePicker(this);
    grid->addWidget(new QLabel(QStringLiteral("Month:"), this), 0, 0);
    grid->addWidget(dtpReportDate, 0, 1);
    txtAccount.Add(0, new QLineEdit(this));
    txtAccount.Add(1, new QLineEdit(this));
    // The user cannot type a name here; the company look-up is handed this box together with the
    // code box.
    txtAccount[1]->setEnabled(false);
    txtAccount[1]->setReadOnly(true);
    cmdFind = new QPushButton(QStringLiteral("..."), this);
    reportwindows::AddCodeRow(grid, 1, new QLabel(QStringLiteral("Account #:"), this), txtAccount[0], cmdFind,
                              txtAccount[1]);
    layout->addLayout(grid);

    ui::AddOkCancel(layout, cmdOptions, [this](int index) { cmdOptions_Click(index); });

    // The order matters: a code that TakenAsTyped accepts skips the search, so the name box is not
    // updated for it. The message appears only when both tests fail, and the false result then
    // marks the check as failed.
    ui::SetLeaveCheck(txtAccount[0], [this] {
        if (diagnosissummary::TakenAsTyped(txtAccount[0]->text()) ||
            lookup::SearchCodeInto(txtAccount[0], txtAccount[1], lookup::Companies))
            return true;
        ui::MsgBox(QStringLiteral("Account Code does not exist..."), ui::vbCritical);
        return false;
    });
    ui::Connect(cmdFind, &QPushButton::clicked, this, [this] { ui::TabThrough(txtAccount[0]); });
}

void frmSummaryOfPatientsDiagnosis::Form_Load()
{
    dtpReportDate->SetValue(lang::Now().date());
}

void frmSummaryOfPatientsDiagnosis::cmdOptions_Click(int index)
{
    if (index == 1) {
        Unload();
        return;
    }
    // Trimming turns a code of nothing but blanks into an empty one, which stands for all
    // companies.
    reportwindows::RunReport(*this, diagnosissummary::Run(dtpReportDate->Value(), txtAccount[0]->text().trimmed()));
}
