#include "reportwindows/frmReportDateEntry.h"

#include "core/ModTOLV.h"
#include "core/Openers.h"
#include "core/Session.h"
#include "platform/components/CurrentUser.h"
#include "platform/lang/Clock.h"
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

// What a report of the window takes: the range as "MM/dd/yyyy" and the cut-off flag of the moment of OK.
struct Inputs {
    QString start;
    QString end;
    short cutOff;
};
using Row = reportwindows::ReportRow<Inputs>;

QVariant cutOff(const Inputs& in)
{
    return QVariant::fromValue<short>(in.cutOff);
}
// The range, the hospital's name and address: what most of these reports take first.
QVariantList site(const Inputs& in)
{
    return {in.start, in.end, ModTOLV::HospitalName, ModTOLV::HospitalAddress};
}
QVariantList siteCutOff(const Inputs& in)
{
    return site(in) << cutOff(in);
}
QVariantList siteUserCutOff(const Inputs& in)
{
    return site(in) << session::User().employeename() << cutOff(in);
}

// The reports of the window, each previewed in the modal viewer with the window left open. Every report
// is offered to client KRV for export, but the two that every client may export as a file.
const QList<Row>& rows()
{
    static const QList<Row> table = {
        {"ROQ REPORT",
         [](const Inputs& in) {
             return ReportRun{.file = "\\DailyOPDChargesBC_ROQ.rpt",
                              .parameters = {"", ModTOLV::HospitalAddress, "", "", "", "", in.start, "M", in.end},
                              .caption = "Daily Charges",
                              .exportOffer = ExportOffer::KrvOnly};
         }},
        {"TOTAL REVENUE SUMMARY",
         [](const Inputs& in) {
             return ReportRun{.file = "\\TotalRevenueReportSummary.rpt",
                              .parameters = {in.start, in.end, cutOff(in)},
                              .caption = "Total Revenue Report Summary",
                              .exportOffer = ExportOffer::KrvOnly};
         }},
        {"TOTAL REVENUE",
         [](const Inputs& in) {
             return ReportRun{.file = "\\TotalRevenueReport.rpt",
                              .parameters = {in.start, in.end, cutOff(in)},
                              .caption = "Total Revenue Report",
                              .exportOffer = ExportOffer::KrvOnly};
         }},
        {"SUMMARY LIST",
         [](const Inputs& in) {
             return ReportRun{.file = "\\SOA_PerChargeslip.rpt",
                              .parameters = {in.start, in.end},
                              .caption = "Summary List of CHarges/Cash Assessment",
                              .exportOffer = ExportOffer::KrvOnly};
         }},
        {"TRANSMITTED SOA - SUMMARY",
         [](const Inputs& in) {
             return ReportRun{.file = "\\ListOfTransmittedSOA.rpt",
                              .parameters = siteCutOff(in),
                              .caption = "List of Transmitted SOA",
                              .exportOffer = ExportOffer::KrvOnly};
         }},
        {"TRANSMITTED SOA - DETAILED",
         [](const Inputs& in) {
             return ReportRun{.file = "\\ListOfTransmittedSOADetailed.rpt",
                              .parameters = siteCutOff(in),
                              .caption = "List of Transmitted SOA",
                              .exportOffer = ExportOffer::KrvOnly};
         }},
        {"MAIP CHARGES",
         [](const Inputs& in) {
             return ReportRun{.file = "\\MAIPCharges.rpt",
                              .parameters = siteCutOff(in),
                              .caption = "MAIP CHARGES",
                              .exportOffer = ExportOffer::KrvOnly};
         }},
        {"BREAKDOWN ASSISTANCE",
         [](const Inputs& in) {
             return ReportRun{.file = "\\AssistanceBreakdown.rpt",
                              .parameters = siteCutOff(in),
                              .caption = "BREAKDOWN ASSISTANCE",
                              .exportOffer = ExportOffer::KrvOnly};
         }},
        {"REIMBURSE REPORT",
         [](const Inputs& in) {
             return ReportRun{.file = "\\ReimbursementReport.rpt",
                              .parameters = siteCutOff(in),
                              .caption = "REIMBURSEMENT REPORT",
                              .exportOffer = ExportOffer::KrvOnly};
         }},
        {"ASSISTANCE MONITORING",
         [](const Inputs& in) {
             return ReportRun{.file = "\\AssistanceMonitoring.rpt",
                              .parameters = siteCutOff(in),
                              .caption = "ASSISTANCE MONITORING",
                              .exportOffer = ExportOffer::KrvOnly};
         }},
        // Client PYO exports the transmitted accounts' aging as KRV does.
        {"TRANSMITTAL AGING",
         [](const Inputs& in) {
             return ReportRun{.file = "\\TransmittalAging.rpt",
                              .parameters = siteUserCutOff(in),
                              .caption = "Aging - Transmitted Accounts (Summary)",
                              .exportOffer = ExportOffer::KrvAndPyo};
         }},
        {"TRANSMITTAL AGING - DETAILED",
         [](const Inputs& in) {
             return ReportRun{.file = "\\TransmittalAgingDetailed.rpt",
                              .parameters = siteUserCutOff(in),
                              .caption = "Aging - Transmitted Accounts (Detailed)",
                              .exportOffer = ExportOffer::KrvAndPyo};
         }},
        {"HMO LEDGER",
         [](const Inputs& in) {
             return ReportRun{.file = "\\TransmittedOutstandingBalances.rpt",
                              .parameters = {in.start, in.end, "", ModTOLV::HospitalName, ModTOLV::HospitalAddress,
                                             session::User().employeename()},
                              .caption = "HMO LEDGER",
                              .groupTree = true,
                              .exportOffer = ExportOffer::ExportFile};
         }},
        {"ALLOCATED HOSPITAL BILL PAYMENTS",
         [](const Inputs& in) {
             return ReportRun{.file = "\\SummaryOfHospitalBillPayments.rpt",
                              .parameters = site(in),
                              .caption = QString(),
                              .exportOffer = ExportOffer::KrvOnly};
         }},
        {"ALLOCATED HOSPITAL BILL PAYMENTS - DETAILED",
         [](const Inputs& in) {
             return ReportRun{.file = "\\SummaryOfHospitalBillPaymentsDetailed.rpt",
                              .parameters = site(in),
                              .caption = "Summary of Allocated Hospital Bill Payments",
                              .exportOffer = ExportOffer::KrvOnly};
         }},
        {"PATIENTS LEDGER DATE RANGE",
         [](const Inputs& in) {
             return ReportRun{.file = "\\ReceivableLedgerDateRange.rpt",
                              .parameters = site(in),
                              .caption = "Patients Ledger with Date Range",
                              .exportOffer = ExportOffer::KrvOnly};
         }},
        {"OPD CENSUS",
         [](const Inputs& in) {
             return ReportRun{.file = "\\OPDCensusByAnciliary.rpt",
                              .parameters = site(in),
                              .caption = "OPD Census Report",
                              .exportOffer = ExportOffer::KrvOnly};
         }},
        {"PF ALLOCATED PAYMENTS",
         [](const Inputs& in) {
             return ReportRun{.file = "\\DoctorsAllocatedPayment.rpt",
                              .parameters = site(in),
                              .caption = "Summary of Allocated Prof. Fee",
                              .exportOffer = ExportOffer::ExportFile};
         }},
    };
    return table;
}

} // namespace

void frmReportDateEntry::BuildControls()
{
    SetCaption(QStringLiteral("Enter Report Date"));
    auto* layout = new QVBoxLayout(this);
    lblTitle = new QLabel(QStringLiteral("Enter Report Date"), this);
    lblSTitle = new QLabel(QStringLiteral("Enter Report Date"), this);
    QFont title = lblTitle->font();
    title.setPointSize(title.pointSize() + 4);
    title.setBold(true);
    lblTitle->setFont(title);
    layout->addWidget(lblTitle);
    lblSTitle->hide();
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
    auto* buttons = new QHBoxLayout;
    cmdOptions.Add(0, new QPushButton(QStringLiteral("&OK"), this));
    cmdOptions.Add(1, new QPushButton(QStringLiteral("&Cancel"), this));
    buttons->addStretch(1);
    for (int i : {0, 1}) {
        buttons->addWidget(cmdOptions[i]);
        ui::Connect(cmdOptions[i], &QPushButton::clicked, this, [this, i] { cmdOptions_Click(i); });
    }
    layout->addLayout(buttons);
}

void frmReportDateEntry::Form_Load()
{
    CloseForm = false;
    if (FormType == 1 || FormType == 6) {
        const QDate today = lang::Now().date();
        dtStartDate->SetValue(today);
        dtEndDate->SetValue(today);
    }
}

void frmReportDateEntry::Form_Unload(bool&)
{
    ReportType.clear();
}

void frmReportDateEntry::cmdOptions_Click(int index)
{
    if (index == 1) {
        CloseForm = true;
        Unload();
        return;
    }
    const QString start = reportwindows::DateText(dtStartDate->Value());
    const QString end = reportwindows::DateText(dtEndDate->Value());
    // The report types are matched as the menus write them, case and all.
    const Row* row = reportwindows::FindRow(rows(), ReportType);
    if (row && ReportType == QLatin1String(row->key)) {
        reportwindows::RunReport(*this, row->build({start, end, short(chkCutOff->isChecked() ? 1 : 0)}));
        return;
    }
    // Every other type, the empty one of the statement options window in particular, hands the range back.
    if (const openers::Command handBack = openers::FindCommand(QStringLiteral("StatementRange")))
        handBack({.startDate = start, .endDate = end});
    Unload();
}
