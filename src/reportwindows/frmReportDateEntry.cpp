/*
 * Prints a report for a date range, or hands the range to whoever asked for it. A table pairs each
 * report type with a builder that turns the range and the cut-off flag into a report file, its
 * parameters and a caption. On OK the window looks up the type its opener set and gives the built
 * run to RunReport; without an exact match the range goes to the "StatementRange" command and the
 * window closes. The type is emptied on unload, so the opener has to set it again for each
 * opening.
 */
#include "reportwindows/frmReportDateEntry.h"

#include "core/ModTOLV.h"
#include "core/Openers.h"
#include "core/Session.h"
#include "platform/components/CurrentUser.h"
#include "platform/lang/Clock.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/DatePicker.h"
#include "reportwindows/ReportFrame.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using reportwindows::ExportOffer;
using reportwindows::ReportRun;

using dateentryreports::Inputs;
using Row = reportwindows::ReportRow<Inputs>;

// The explicit int fixes the type the report receives: the flag goes out as the number 1 or 0, not
// as a bool.
QVariant cutOff(const Inputs& in)
{
    return QVariant::fromValue<int>(in.cutOff);
}
// The range, the hospital's name and address: what most of these reports take first.
QVariantList site(const Inputs& in)
{
    // The list carries no names, so a value is known only by its place. Reordering here shifts the
    // parameters of each report built on this list.
    return {in.start, in.end, ModTOLV::HospitalName, ModTOLV::HospitalAddress};
}
QVariantList siteCutOff(const Inputs& in)
{
    // Five values, the flag last. site() returns a fresh list each time, so appending to it
    // changes no other report's parameters.
    return site(in) << cutOff(in);
}
QVariantList siteUserCutOff(const Inputs& in)
{
    // Six values: the user's name comes fifth, between the hospital's address and the flag.
    return site(in) << session::User().employeename() << cutOff(in);
}

// A report previewed in the modal viewer with the window left open, offered to client KRV for export
// unless the row says otherwise.
ReportRun preview(const QString& file, const QVariantList& parameters, const QString& caption,
                  ExportOffer offer = ExportOffer::KrvOnly, bool groupTree = false)
{
    // Fields not named here keep the defaults of ReportRun.
    return ReportRun{
        .file = file, .parameters = parameters, .caption = caption, .groupTree = groupTree, .exportOffer = offer};
}

} // namespace

// The reports of the window.
const QList<Row>& dateentryreports::Rows()
{
    // Built once, on the first call. The builders capture nothing and read the hospital's details
    // and the user's name when OK runs them, so a value that changes after the table was built
    // still reaches the report.
    static const QList<Row> table = {
        {"ROQ REPORT",
         [](const Inputs& in) {
             // The range does not come first here: the start is the seventh value and the end the
             // ninth, with "M" between them. The blanks hold the places before them and must stay,
             // or the dates would move.
             return preview("\\DailyOPDChargesBC_ROQ.rpt",
                            {"", ModTOLV::HospitalAddress, "", "", "", "", in.start, "M", in.end}, "Daily Charges");
         }},
        {"TOTAL REVENUE SUMMARY",
         [](const Inputs& in) {
             // Only the range and the flag, without the hospital's name and address, so the list
             // is written out instead of coming from siteCutOff.
             return preview("\\TotalRevenueReportSummary.rpt", {in.start, in.end, cutOff(in)},
                            "Total Revenue Report Summary");
         }},
        {"TOTAL REVENUE",
         [](const Inputs& in) {
             return preview("\\TotalRevenueReport.rpt", {in.start, in.end, cutOff(in)}, "Total Revenue Report");
         }},
        {"SUMMARY LIST",
         [](const Inputs& in) {
             return preview("\\SOA_PerChargeslip.rpt", {in.start, in.end}, "Summary List of CHarges/Cash Assessment");
         }},
        {"TRANSMITTED SOA - SUMMARY",
         [](const Inputs& in) {
             return preview("\\ListOfTransmittedSOA.rpt", siteCutOff(in), "List of Transmitted SOA");
         }},
        {"TRANSMITTED SOA - DETAILED",
         [](const Inputs& in) {
             // The caption is the same as the summary's; only the report file tells the two apart.
             return preview("\\ListOfTransmittedSOADetailed.rpt", siteCutOff(in), "List of Transmitted SOA");
         }},
        {"MAIP CHARGES", [](const Inputs& in) { return preview("\\MAIPCharges.rpt", siteCutOff(in), "MAIP CHARGES"); }},
        {"BREAKDOWN ASSISTANCE",
         [](const Inputs& in) { return preview("\\AssistanceBreakdown.rpt", siteCutOff(in), "BREAKDOWN ASSISTANCE"); }},
        {"REIMBURSE REPORT",
         [](const Inputs& in) { return preview("\\ReimbursementReport.rpt", siteCutOff(in), "REIMBURSEMENT REPORT"); }},
        {"ASSISTANCE MONITORING",
         [](const Inputs& in) {
             return preview("\\AssistanceMonitoring.rpt", siteCutOff(in), "ASSISTANCE MONITORING");
         }},
        // Client PYO exports the transmitted accounts' aging as KRV does.
        {"TRANSMITTAL AGING",
         [](const Inputs& in) {
             return preview("\\TransmittalAging.rpt", siteUserCutOff(in), "Aging - Transmitted Accounts (Summary)",
                            ExportOffer::KrvAndPyo);
         }},
        {"TRANSMITTAL AGING - DETAILED",
         [](const Inputs& in) {
             return preview("\\TransmittalAgingDetailed.rpt", siteUserCutOff(in),
                            "Aging - Transmitted Accounts (Detailed)", ExportOffer::KrvAndPyo);
         }},
        // The HMO ledger and the allocated fees are offered to every client, as a file.
        {"HMO LEDGER",
         [](const Inputs& in) {
             // Written out because a blank stands third, ahead of the hospital's name, which
             // site() cannot produce. The closing true turns on the group tree, which no other row
             // does.
             return preview("\\TransmittedOutstandingBalances.rpt",
                            {in.start, in.end, "", ModTOLV::HospitalName, ModTOLV::HospitalAddress,
                             session::User().employeename()},
                            "HMO LEDGER", ExportOffer::ExportFile, true);
         }},
        {"ALLOCATED HOSPITAL BILL PAYMENTS",
         [](const Inputs& in) { return preview("\\SummaryOfHospitalBillPayments.rpt", site(in), QString()); }},
        {"ALLOCATED HOSPITAL BILL PAYMENTS - DETAILED",
         [](const Inputs& in) {
             return preview("\\SummaryOfHospitalBillPaymentsDetailed.rpt", site(in),
                            "Summary of Allocated Hospital Bill Payments");
         }},
        {"PATIENTS LEDGER DATE RANGE",
         [](const Inputs& in) {
             return preview("\\ReceivableLedgerDateRange.rpt", site(in), "Patients Ledger with Date Range");
         }},
        {"OPD CENSUS",
         [](const Inputs& in) { return preview("\\OPDCensusByAnciliary.rpt", site(in), "OPD Census Report"); }},
        {"PF ALLOCATED PAYMENTS",
         [](const Inputs& in) {
             return preview("\\DoctorsAllocatedPayment.rpt", site(in), "Summary of Allocated Prof. Fee",
                            ExportOffer::ExportFile);
         }},
    };
    // The table lives as long as the program, so a row pointer found in it stays valid after the
    // call.
    return table;
}

// The cut-off box is created hidden and unticked, so the flag stays 0 unless the box is ticked
// later.
void frmReportDateEntry::BuildControls()
{
    SetCaption(QStringLiteral("Enter Report Date"));
    auto* layout = new QVBoxLayout(this);
    lblTitle = new QLabel(QStringLiteral("Enter Report Date"), this);
    lblSTitle = new QLabel(QStringLiteral("Enter Report Date"), this);
    reportwindows::AddTitle(layout, lblTitle, lblSTitle);
    auto* dates = new QGridLayout;
    dtStartDate = new ui::DatePicker(this);
    dtEndDate = new ui::DatePicker(this);
    for (ui::DatePicker* picker : {dtStartDate.data(), dtEndDate.data()}) {
        picker->SetFormat(ui::DatePicker::dtpCustom);
        picker->SetCustomFormat(QStringLiteral("MM/dd/yyyy"));
    }
    dates->addWidget(new QLabel(QStringLiteral("From"), this), 0, 0);
    dates->addWidget(dtStartDate, 0, 1);
    dates->addWidget(new QLabel(QStringLiteral("To"), this), 1, 0);
    dates->addWidget(dtEndDate, 1, 1);
    layout->addLayout(dates);
    chkCutOff = new QCheckBox(QStringLiteral("with Cut-Off"), this);
    chkCutOff->hide();
    layout->addWidget(chkCutOff);
    // Both buttons arrive at one handler, told apart by their index.
    ui::AddOkCancel(layout, cmdOptions, [this](int index) { cmdOptions_Click(index); });
}

// CloseForm is reset so that an earlier Cancel is not taken for the answer of this opening.
// FormType has to be set before the load; with 0, for example, the pickers are left as they stand.
void frmReportDateEntry::Form_Load()
{
    CloseForm = false;
    if (FormType == 1 || FormType == 6) {
        // The clock is read once, so both pickers get the same day even when the load runs across
        // midnight.
        const QDate today = lang::Now().date();
        dtStartDate->SetValue(today);
        dtEndDate->SetValue(today);
    }
}

// Without this, a later opening that sets no type would print the previous report instead of
// handing back its range. CloseForm is left alone, so the opener can still read it after the
// window has closed.
void frmReportDateEntry::Form_Unload(bool&)
{
    ReportType.clear();
}

// Index 1 cancels and any other index counts as OK.
void frmReportDateEntry::cmdOptions_Click(int index)
{
    if (index == 1) {
        // Set before the unload, so that whatever the closing triggers already sees the cancel.
        CloseForm = true;
        Unload();
        return;
    }
    const QString start = reportwindows::DateText(dtStartDate->Value());
    const QString end = reportwindows::DateText(dtEndDate->Value());
    // The report types are matched as the menus write them, case and all.
    const Row* row = reportwindows::FindRow(dateentryreports::Rows(), ReportType);
    // The second test holds whatever FindRow accepts as a match: "HMO LEDGER" prints, while "Hmo
    // Ledger" falls through and hands the range back.
    if (row && ReportType == QLatin1String(row->key)) {
        // The three values fill Inputs by position: start, end, flag. The return skips both the
        // hand-back and the unload.
        reportwindows::RunReport(*this, row->build({start, end, int(chkCutOff->isChecked() ? 1 : 0)}));
        return;
    }
    // Every other type, the empty one of the statement options window in particular, hands the range back.
    if (const openers::Command handBack = openers::FindCommand(QStringLiteral("StatementRange")))
        handBack({.startDate = start, .endDate = end});
    // Reached whether or not a command was registered, so the window closes in either case.
    Unload();
}
