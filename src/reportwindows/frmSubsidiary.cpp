/*
 * Gathers an account, a ledger choice and two dates, then prints the matching subsidiary ledger.
 * BuildControls creates the period row hidden, and Form_Load shows it for one client code only. On
 * OK, optOptions_Click collects the inputs, has the dates checked, looks up the account's name and
 * address, and passes everything through subsidiary::Run to RunReport. The same client code test
 * decides both whether the row is visible and whether the dates are sent, so the two must stay in
 * step.
 */
#include "reportwindows/frmSubsidiary.h"

#include "core/ModTOLV.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/LeaveCheck.h"
#include "reportwindows/CertifiedBy.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace subsidiary {

// The dates go in front, so they shift the rest: with a period the list has seven values and the
// account is third, without one it has five and the account is first. Both ledger files get the
// same list, so a change to its order affects both.
reportwindows::ReportRun Run(const Inputs& in)
{
    QVariantList values;
    if (in.withPeriod)
        values << reportwindows::DateText(in.start) << reportwindows::DateText(in.end);
    values << in.account << ModTOLV::HospitalName << ModTOLV::HospitalAddress << in.company << in.address;
    return {.file = in.unpaid ? "\\SubsidiaryledgerUnpaid.rpt" : "\\SubsidiaryledgerFullPaid.rpt",
            .parameters = values,
            .caption = "SUBSIDIARY LEDGER "};
}

} // namespace subsidiary

void frmSubsidiary::BuildControls()
{
    SetCaption(QStringLiteral("Subsidiary Ledger"));
    SetEscCloses(true);
    auto* layout = new QVBoxLayout(this);
    lblSTitle = new QLabel(QStringLiteral("Subsidiary Ledger"), this);
    reportwindows::SetTitleFont(lblSTitle);
    layout->addWidget(lblSTitle);
    Label3 = new QLabel(QStringLiteral("Enter Account Number for specific company  or <ESC>/Cancel to exit"), this);
    layout->addWidget(Label3);

    auto* ledger = new QHBoxLayout;
    optOption.Add(0, new QRadioButton(QStringLiteral("Unpaid"), this));
    optOption.Add(1, new QRadioButton(QStringLiteral("Fully Paid"), this));
    ledger->addWidget(optOption[0]);
    ledger->addWidget(optOption[1]);
    ledger->addStretch(1);
    layout->addLayout(ledger);

    auto* grid = new QGridLayout;
    Label1.Add(0, new QLabel(QStringLiteral("Enter Company"), this));
    txtAccount.Add(0, new QLineEdit(this));
    txtAccount.Add(1, new QLineEdit(this));
    cmdFind = new QPushButton(QStringLiteral("..."), this);
    grid->addWidget(Label1[0], 0, 0);
    grid->addWidget(txtAccount[0], 0, 1);
    grid->addWidget(cmdFind, 0, 2);
    grid->addWidget(txtAccount[1], 0, 3, 1, 3);
    // The pickers' design dates: nothing sets them when the window opens.
    Label1.Add(2, new QLabel(QStringLiteral("From"), this));
    Label1.Add(1, new QLabel(QStringLiteral("To"), this));
    dtStartDate = new ui::DatePicker(this);
    dtEndDate = new ui::DatePicker(this);
    dtStartDate->SetValue(QDate(2010, 7, 1));
    dtEndDate->SetValue(QDate(2010, 7, 31));
    // Label 2 is "From" and label 1 is "To", so the indexes run backwards along this row.
    grid->addWidget(Label1[2], 1, 0);
    grid->addWidget(dtStartDate, 1, 1);
    grid->addWidget(Label1[1], 1, 2);
    grid->addWidget(dtEndDate, 1, 3);
    // The casts give the braced list a single element type, which labels and pickers would not
    // have by themselves. Form_Load shows these same four widgets again.
    for (QWidget* period : {(QWidget*)Label1[2], (QWidget*)Label1[1], (QWidget*)dtStartDate, (QWidget*)dtEndDate})
        period->hide();
    layout->addLayout(grid);

    ui::AddOkCancel(layout, optOptions, [this](int index) { optOptions_Click(index); });

    reportwindows::AttachCodeLookup(txtAccount[0], txtAccount[1], reportwindows::PickList::Company);
    // The name box is typed in, but leaving it looks the code box up again, as leaving the code box does.
    ui::SetLeaveCheck(txtAccount[1], [this] {
        return reportwindows::LookUpCode(txtAccount[0], txtAccount[1], reportwindows::PickList::Company);
    });
    ui::Connect(cmdFind, &QPushButton::clicked, this, [this] { ui::TabThrough(txtAccount[0]); });
}

void frmSubsidiary::Form_Load()
{
    if (ModTOLV::ClientCode != "JELTO")
        return;
    Label1[2]->show();
    Label1[1]->show();
    dtStartDate->show();
    dtEndDate->show();
}

// Index 1 cancels; any other index goes on to print.
void frmSubsidiary::optOptions_Click(int index)
{
    if (index == 1) {
        Unload();
        return;
    }
    // Company and address stay empty here and are filled in only after the dates have been
    // accepted, so a refused period costs no look-up.
    subsidiary::Inputs in{.unpaid = optOption[0]->isChecked(),
                          .withPeriod = ModTOLV::ClientCode == "JELTO",
                          .start = dtStartDate->Value(),
                          .end = dtEndDate->Value(),
                          .account = txtAccount[0]->text().trimmed()};
    // Every client's dates are checked; the hidden pickers' own dates always pass.
    if (!reportwindows::PeriodAccepted(in.start, in.end))
        return;
    {
        // The inner block ends the hourglass object's life before RunReport starts, so it covers
        // the look-up alone.
        ui::Hourglass busy;
        // Name and address come from this look-up by account code. Text typed into the name box is
        // not read and does not reach the report.
        const reportwindows::AccountName name = reportwindows::AccountNameOf(in.account);
        in.company = name.company;
        in.address = name.address;
    }
    reportwindows::RunReport(*this, subsidiary::Run(in));
}
