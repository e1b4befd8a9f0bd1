/*
 * Gathers a period, a revenue code, a patient type and a layout, and turns them into one daily
 * income charges report. BuildControls wires the controls, Form_Load sets the starting choices,
 * and OK packs the state of the controls into incomereport::Inputs. Run then picks a row from a
 * fixed table and adds the parameters, and reportwindows::RunReport gets the result.
 * ModTOLV::ClientCode decides whether the net or gross choice is visible, whether the tax box can
 * appear and whether the "OC" files can be picked.
 */
#include "reportwindows/frmIncomeReportDate.h"

#include "core/ModTOLV.h"
#include "core/Session.h"
#include "platform/components/Billing.h"
#include "platform/lang/Clock.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace incomereport {

namespace {

// A report of the window: net or gross figures, detailed or summary, and for client KRV's code "OC"
// a file of its own; the first row that fits is printed.
struct IncomeRow {
    // net and detailed must both equal the inputs for a row to fit, while krvOC only restricts: a
    // row without it also fits when the client and the code would allow the special file.
    bool net;
    bool detailed;
    bool krvOC; // only for client KRV with the code "OC"
    const char* file;
    const char* caption;
};

// Order matters. Each krvOC row has to stand before the general row with the same net and detailed
// values, because the general row fits the "OC" case too and would be taken first. The summaries
// have no krvOC row, so client KRV with code "OC" and Summary gets the common summary file.
const IncomeRow rows[] = {
    {true, true, true, "\\DailyRevenueChargesOC.rpt", "Daily Income Charges Report - Detailed"},
    {true, true, false, "\\DailyRevenueCharges.rpt", "Daily Income Charges Report - Detailed"},
    {true, false, false, "\\DailyRevenueChargesSummary.rpt", "Daily Income Charges Report - Summary"},
    {false, true, true, "\\DailyRevenueChargesGrossOC.rpt", "Daily Income Charges Report - Detailed"},
    {false, true, false, "\\DailyRevenueChargesGross.rpt", "Daily Income Charges Report - Detailed"},
    {false, false, false, "\\DailyRevenueChargesSummaryGross.rpt", "Daily Income Charges Report - Summary"},
};

} // namespace

reportwindows::ReportRun Run(const Inputs& in)
{
    // The code is compared exactly as it stands in the box, so "oc" or "OC" with a trailing space
    // counts as an ordinary code.
    const bool krvOC = ModTOLV::ClientCode == "KRV" && in.code == "OC";
    // Prepared under the normal pointer.
    for (const IncomeRow& row : rows) {
        // For client KRV with net, detailed and code "OC" the first row fits. With code "28" krvOC
        // is false, so the first row is skipped and the second, DailyRevenueCharges.rpt, is used.
        if (row.net != in.net || row.detailed != in.detailed || (row.krvOC && !krvOC))
            continue;
        // The parameters go by position, and the end date comes fourth, after the code and the
        // patient type, not next to the start date. An empty code is passed as "ALL".
        return {.file = row.file,
                .parameters = {reportwindows::DateText(in.start), in.code.isEmpty() ? QStringLiteral("ALL") : in.code,
                               in.patientType, reportwindows::DateText(in.end),
                               in.withTax ? QStringLiteral("Y") : QStringLiteral("N")},
                .caption = row.caption,
                .busyPointer = false};
    }
    // Every combination of net and detailed has a row without krvOC, so the loop finds a fit as
    // long as the table keeps those four rows.
    return {};
}

} // namespace incomereport

void frmIncomeReportDate::BuildControls()
{
    SetCaption(QStringLiteral("Report Date"));
    auto* layout = new QVBoxLayout(this);
    label2.Add(0, new QLabel(QStringLiteral("Income Report Date"), this));
    label2.Add(1, new QLabel(QStringLiteral("Income Report Date"), this));
    reportwindows::AddTitle(layout, label2[0], label2[1]);

    auto* dates = new QGridLayout;
    Label1.Add(0, new QLabel(QStringLiteral("Report Date"), this));
    dtpReportDate = new ui::DatePicker(this);
    Label3 = new QLabel(QStringLiteral("Ending Date:"), this);
    dtpEndDate = new ui::DatePicker(this);
    dates->addWidget(Label1[0], 0, 0);
    dates->addWidget(dtpReportDate, 0, 1);
    dates->addWidget(Label3, 1, 0);
    dates->addWidget(dtpEndDate, 1, 1);
    layout->addLayout(dates);

    fmeDepartment.Add(0, new QGroupBox(QStringLiteral(" Revenue Code "), this));
    auto* revenue = new QGridLayout(fmeDepartment[0]);
    // Radio buttons exclude one another within their parent widget. Giving each set its own group
    // box as parent keeps the code, layout and figures choices independent.
    optButton.Add(0, new QRadioButton(QStringLiteral("All"), fmeDepartment[0]));
    optButton.Add(1, new QRadioButton(QStringLiteral("Specific"), fmeDepartment[0]));
    txtRevenue.Add(0, new QLineEdit(fmeDepartment[0]));
    txtRevenue.Add(1, new QLineEdit(fmeDepartment[0]));
    cmdHelp.Add(0, new QPushButton(QStringLiteral("..."), fmeDepartment[0]));
    revenue->addWidget(optButton[0], 0, 0);
    revenue->addWidget(optButton[1], 0, 1);
    revenue->addWidget(txtRevenue[0], 1, 0);
    revenue->addWidget(cmdHelp[0], 1, 1);
    revenue->addWidget(txtRevenue[1], 1, 2);
    layout->addWidget(fmeDepartment[0]);

    auto* patient = new QHBoxLayout;
    LblPatientType.Add(1, new QLabel(QStringLiteral("Patient Type"), this));
    CmbPatientType = new QComboBox(this);
    // The box is editable, so its text need not be one of the three entries; GetPatientType deals
    // with other text. The first entry added becomes the current one, so the window starts with
    // "In Patient".
    CmbPatientType->setEditable(true);
    CmbPatientType->addItems({QStringLiteral("In Patient"), QStringLiteral("Out Patient"), QStringLiteral("All")});
    patient->addWidget(LblPatientType[1]);
    patient->addWidget(CmbPatientType);
    layout->addLayout(patient);

    fmeDepartment.Add(1, new QGroupBox(QStringLiteral(" Report Type "), this));
    auto* kind = new QHBoxLayout(fmeDepartment[1]);
    // The indexes do not follow the order on screen: Detailed is 3 and is shown first, Summary is
    // 2. Form_Load and cmdOptions_Click rely on these numbers.
    optButton.Add(3, new QRadioButton(QStringLiteral("Detailed"), fmeDepartment[1]));
    optButton.Add(2, new QRadioButton(QStringLiteral("Summary"), fmeDepartment[1]));
    kind->addWidget(optButton[3]);
    kind->addWidget(optButton[2]);
    layout->addWidget(fmeDepartment[1]);

    fmeDepartment.Add(2, new QGroupBox(this));
    auto* figures = new QHBoxLayout(fmeDepartment[2]);
    optNet = new QRadioButton(QStringLiteral("Net"), fmeDepartment[2]);
    optGross = new QRadioButton(QStringLiteral("Gross"), fmeDepartment[2]);
    // Gross is the preset because Form_Load hides this group for clients other than KRV. optNet
    // then stays unchecked and Run is given net as false.
    optGross->setChecked(true);
    figures->addWidget(optNet);
    figures->addWidget(optGross);
    layout->addWidget(fmeDepartment[2]);

    chkWTax = new QCheckBox(QStringLiteral("Include W/Tax"), this);
    // Hidden and unchecked, the box yields "N" for the tax parameter until lookUpRevenue shows it
    // and the user ticks it.
    chkWTax->hide();
    layout->addWidget(chkWTax);

    ui::AddOkCancel(layout, cmdOptions, [this](int index) { cmdOptions_Click(index); });

    // An option takes the room of its caption, so that a click anywhere on it chooses it.
    const QList<QAbstractButton*> options{optButton[0], optButton[1], optButton[2], optButton[3],
                                          optNet,       optGross,     chkWTax};
    for (QAbstractButton* option : options)
        option->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    // clicked is raised by the user's action and not by setChecked, so choosing an option in code
    // does not switch the revenue fields; Form_Load calls enableRevenue itself for that reason.
    ui::Connect(optButton[0], &QRadioButton::clicked, this, [this] { enableRevenue(false); });
    ui::Connect(optButton[1], &QRadioButton::clicked, this, [this] { enableRevenue(true); });
    ui::Connect(cmdHelp[0], &QPushButton::clicked, this, [this] { lookUpRevenue(); });
    ui::Connect(txtRevenue[0], &QLineEdit::returnPressed, this, [this] { lookUpRevenue(); });
}

void frmIncomeReportDate::Form_Load()
{
    const QDate today = lang::Now().date();
    dtpReportDate->SetValue(today);
    dtpEndDate->SetValue(today);
    // Starts with all revenue codes and the detailed layout. Button 3 must be checked here because
    // nothing in BuildControls presets the report type.
    optButton[0]->setChecked(true);
    optButton[3]->setChecked(true);
    enableRevenue(false);
    // Only client KRV chooses the figures; the others always get the gross reports.
    if (ModTOLV::ClientCode != "KRV")
        fmeDepartment[2]->hide();
}

// Switches the code, the name and the lookup button together, so that the lookup can be started
// only while "Specific" is in force. It changes no text.
void frmIncomeReportDate::enableRevenue(bool on)
{
    txtRevenue[0]->setEnabled(on);
    txtRevenue[1]->setEnabled(on);
    cmdHelp[0]->setEnabled(on);
}

// Serves both the "..." button and Return in the code box. The billing component validates the
// typed code and afterwards holds the matching ID and name, which are copied into the two boxes. A
// refused code brings a message, is cleared and gets the focus back, and the function ends before
// those fields are read.
void frmIncomeReportDate::lookUpRevenue()
{
    components::clsRevenueCode& revenue = session::Billing().clsRevenueCode();
    if (!revenue.ValidateBillingRevenue(txtRevenue[0]->text())) {
        ui::MsgBox(QStringLiteral("Revenue Code entered is invalid!"), ui::vbCritical, QStringLiteral("Warning!"));
        txtRevenue[0]->clear();
        txtRevenue[0]->setFocus();
        return;
    }
    // The trimmed ID replaces what was typed, and the check for "28" below reads the box again, so
    // it compares the component's form of the code without padding.
    txtRevenue[0]->setText(revenue.RevenueID.trimmed());
    txtRevenue[1]->setText(revenue.Revenue);
    // Client KRV's withholding-tax code may include the tax; once offered it stays offered.
    if (ModTOLV::ClientCode == "KRV" && txtRevenue[0]->text() == "28")
        chkWTax->show();
}

// Maps the text of the box to the letter the report takes. The match is exact, including case, and
// text other than the three captions leaves PatientType with the value it already had.
void frmIncomeReportDate::GetPatientType()
{
    const QString text = CmbPatientType->currentText();
    if (text == "In Patient")
        PatientType = QStringLiteral("I");
    else if (text == "Out Patient")
        PatientType = QStringLiteral("O");
    else if (text == "All")
        PatientType = QStringLiteral("A");
}

void frmIncomeReportDate::cmdOptions_Click(int index)
{
    // Runs before the Cancel test, so that PatientType is brought up to date whichever button
    // closed the choice.
    GetPatientType();
    if (index == 1) {
        Unload();
        return;
    }
    // Detailed is derived from Summary being unchecked, so the detailed layout is also what
    // results if neither button were checked. The code is passed as typed, whether or not
    // lookUpRevenue has run on it.
    reportwindows::RunReport(*this, incomereport::Run({.net = optNet->isChecked(),
                                                       .detailed = !optButton[2]->isChecked(),
                                                       .code = txtRevenue[0]->text(),
                                                       .patientType = PatientType,
                                                       .start = dtpReportDate->Value(),
                                                       .end = dtpEndDate->Value(),
                                                       .withTax = chkWTax->isChecked()}));
}
