/*
 * Turns a period and an income kind into a report request and offers the window that asks for the
 * period. The kind is not chosen here: cmdOK_Click reads it from ModTOLV::IncomeReportKind at the
 * moment of the click, so it has to be set by then. BuildControls makes the controls, Form_Load
 * fills in the dates and titles, and OK checks the period before it asks Report for a request. A
 * kind that Report does not know yields no request, and OK then does nothing.
 */
#include "reportwindows/frmRepPeriod.h"

#include "core/IncomeReportKind.h"
#include "core/ModTOLV.h"
#include "platform/lang/Clock.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/EscKey.h"
#include "platform/ui/Guard.h"
#include "reportwindows/ReportFrame.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace incomereports {

// Maps the kinds "1" to "4", compared as exact text, to their report files. The business class
// matters for kind "4" alone; the others ignore whatever the box holds.
std::optional<reportwindows::ReportRun> Report(const QString& kind, const QDate& start, const QDate& end,
                                               const QString& businessClass)
{
    const QString from = reportwindows::DateText(start);
    const QString to = reportwindows::DateText(end);
    // Holds what the four kinds share, so a branch names just its file and whether the group tree
    // shows. It captures by reference and must not outlive this call.
    const auto income = [&](const char* file, bool groupTree) {
        return reportwindows::ReportRun{.file = file,
                                        .parameters = {from, to, ModTOLV::HospitalName, ModTOLV::HospitalAddress},
                                        .caption = "Income Report",
                                        .groupTree = groupTree,
                                        .closesWindow = true};
    };
    if (kind == "1")
        return income("\\IncomeAll_Inpatient.rpt", false);
    if (kind == "2")
        return income("\\IncomeAll_Inpatient_Summary.rpt", false);
    if (kind == "3")
        return income("\\IncomeAll_Outpatient_Summary.rpt", true);
    if (kind == "4") {
        reportwindows::ReportRun run = income("\\IncomeAll_patient_Summary.rpt", true);
        // This report takes three parameters instead of four: the class stands where the hospital
        // name was and the address is dropped. With class "A1" the list is from, to, "A1".
        // Caption, group tree and closing the window stay as income set them.
        run.parameters = {from, to, businessClass};
        return run;
    }
    // An empty result tells the caller to run nothing; it is not reported to the user.
    return std::nullopt;
}

} // namespace incomereports

void frmRepPeriod::BuildControls()
{
    SetCaption(QStringLiteral("Income Report"));
    SetEnterMovesNext(true);
    ui::EscKeepsOpen(*this); // the window does not react to Esc: Cancel or the close box close it
    auto* layout = new QVBoxLayout(this);
    // The number is the label's key, not its place: label 2 is added to the layout first and so
    // stands above labels 0 and 1.
    label2.Add(2, new QLabel(QStringLiteral("INCOME REPORT"), this));
    reportwindows::SetTitleFont(label2[2]);
    layout->addWidget(label2[2]);
    // Created without text, because ReportType is read in Form_Load and not here.
    label2.Add(0, new QLabel(this));
    label2.Add(1, new QLabel(this));
    reportwindows::AddTitle(layout, label2[0], label2[1]);

    auto* period = new QGridLayout;
    Label1.Add(0, new QLabel(QStringLiteral(" Start Date"), this));
    Label1.Add(1, new QLabel(QStringLiteral(" End Date"), this));
    for (int i : {0, 1}) {
        dtpPeriod.Add(i, new ui::DatePicker(this));
        period->addWidget(Label1[i], 0, 2 * i);
        period->addWidget(dtpPeriod[i], 0, 2 * i + 1);
    }
    layout->addLayout(period);

    Frame1 = new QGroupBox(this);
    auto* scope = new QHBoxLayout(Frame1);
    optAll = new QRadioButton(QStringLiteral("ALL"), Frame1);
    optCompany = new QRadioButton(QStringLiteral("BUSINESS CLASS"), Frame1);
    scope->addWidget(optAll);
    scope->addWidget(optCompany);
    scope->addStretch(1);
    Frame1->hide();
    layout->addWidget(Frame1);

    fraBC = new QGroupBox(QStringLiteral("Select Business Class"), this);
    auto* businessClass = new QHBoxLayout(fraBC);
    // The code box is made before the name box, and Qt's default tab order follows creation, so
    // the code comes first.
    txtAccount.Add(3, new QLineEdit(fraBC));
    txtAccount.Add(2, new QLineEdit(fraBC));
    // The name is filled by the look-up on the code box and cannot be typed.
    txtAccount[2]->setEnabled(false);
    cmdBC = new QPushButton(QStringLiteral("..."), fraBC);
    businessClass->addWidget(txtAccount[3]);
    businessClass->addWidget(cmdBC);
    businessClass->addWidget(txtAccount[2], 1);
    fraBC->hide();
    layout->addWidget(fraBC);

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    ui::AddOkCancel(layout, cmdOK, cmdCancel);

    reportwindows::AttachCodeLookup(txtAccount[3], txtAccount[2], reportwindows::PickList::BusinessClass);
    // The scope only shows or hides the class; OK reads the class box either way.
    ui::Connect(optAll, &QRadioButton::clicked, this, [this] { fraBC->hide(); });
    // clicked answers the user and not setChecked, so checking an option from code would leave the
    // class group as it was.
    ui::Connect(optCompany, &QRadioButton::clicked, this, [this] { fraBC->show(); });
    ui::Connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    ui::Connect(cmdCancel, &QPushButton::clicked, this, [this] { Unload(); });
}

void frmRepPeriod::Form_Load()
{
    // Read once, so both pickers get the same day even when the window loads around midnight.
    const QDate today = lang::Now().date();
    for (int i : {0, 1})
        dtpPeriod[i]->SetValue(today);
    label2[0]->setText(ReportType);
    label2[1]->setText(ReportType);
}

void frmRepPeriod::cmdOK_Click()
{
    const QDate start = dtpPeriod[0]->Value();
    const QDate end = dtpPeriod[1]->Value();
    // A refused period ends the click here, with the window open and the dates as they were
    // entered.
    if (!reportwindows::PeriodAccepted(start, end))
        return;
    // The request is tested and used in one step; RunReport is reached only with a value in it.
    if (const auto run = incomereports::Report(ModTOLV::IncomeReportKind, start, end, txtAccount[3]->text()))
        reportwindows::RunReport(*this, *run);
}
