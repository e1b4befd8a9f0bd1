/*
 * Turns a report title and the window's inputs into what the report viewer needs: a file name, a
 * caption, the group-tree flag and the parameter values. ByPeriodReportFor finds the title's row
 * in the ByPeriodRows table, puts the two dates first and lets the row's fill function append the
 * rest. The values have no names, only positions, so one added or moved here must match the
 * parameters its report file declares. All input arrives in ByPeriodInputs; no window or global is
 * read here.
 */
#include "arreports/ReceivablesByPeriod.h"

#include "reportwindows/ReportFrame.h"

namespace arreports {

namespace {

using Values = QVariantList;

// The signed-off reports: the hospital, the certifier and the user who prints, in capitals.
Values signedOff(const ByPeriodInputs& in)
{
    return {in.accountText, in.hospitalName, in.hospitalAddress, in.certifierName.toUpper(), in.userName.toUpper()};
}

// A title whose file takes the signed-off values after the period.
ByPeriodRow signedOffRow(const char* key, const char* file)
{
    // The lambda copies the two pointers, not the text, so both strings must outlive the table, as
    // the literals passed below do. Streaming a list into a list appends its elements one by one:
    // after the two dates come these five, seven values in all.
    return {key, [=](const ByPeriodInputs& in, ByPeriodReport& r, Values& v) {
                r.file = QString::fromLatin1(file);
                v << signedOff(in);
            }};
}

} // namespace

const QList<ByPeriodRow>& ByPeriodRows()
{
    // Built on the first call and kept until the program ends, so a pointer to a row stays valid.
    static const QList<ByPeriodRow> rows = {
        {"SUMMARY REPORT - ACCOUNTS RECEIVABLE",
         [](const ByPeriodInputs& in, ByPeriodReport& r, Values& v) {
             // Replaces the caption ByPeriodReportFor has just set from the title.
             r.caption = QStringLiteral("DETAILED REPORT - ACCOUNTS RECEIVABLE DISCHARGED PATIENTS");
             // The clinic setup is tested first, so there the professional-fee choice has no
             // effect on the file.
             if (in.clinicSetup) {
                 r.file = QStringLiteral("AccountReceivable_Clinic_Detailed.rpt");
                 v << in.accountText;
             } else {
                 r.file = in.withProfessionalFee ? QStringLiteral("AccountsReceivableDetail_WithPF.rpt")
                                                 : QStringLiteral("AccountsReceivableDetail.rpt");
                 v << in.accountText << in.hospitalAddress << in.accountKind;
             }
         }},
        {"DETAILED REPORT - DAILY CHARGES",
         [](const ByPeriodInputs&, ByPeriodReport& r, Values&) { r.file = QStringLiteral("Tolv_DailyCharges.rpt"); }},
        {"COMPANY PAYMENT - DETAILED",
         [](const ByPeriodInputs& in, ByPeriodReport& r, Values& v) {
             r.file = QStringLiteral("CompanyPaymentDetailed.rpt");
             // The fee flag goes out inverted: ticked sends 0, unticked sends 1.
             v << in.accountText << (in.withProfessionalFee ? 0 : 1);
         }},
        {"COMPANY PAYMENT - SUMMARIZED",
         [](const ByPeriodInputs& in, ByPeriodReport& r, Values& v) {
             r.file = QStringLiteral("CompanyPaymentSummary.rpt");
             v << in.accountText << (in.withProfessionalFee ? 0 : 1);
         }},
        {"HEALTH CARE REPORT",
         [](const ByPeriodInputs& in, ByPeriodReport& r, Values& v) {
             r.file = QStringLiteral("HealthCare.rpt");
             v << in.accountText << in.accountName.trimmed() << in.healthPlanLimit.ToDouble();
             r.groupTree = false;
         }},
        {"AR COLLECTION - SUMMARY",
         [](const ByPeriodInputs& in, ByPeriodReport& r, Values& v) {
             r.file = QStringLiteral("rptARCollectionSummary.rpt");
             v << in.accountText << in.hospitalName;
             r.groupTree = false;
         }},
        {"AR COLLECTION - DETAILED",
         [](const ByPeriodInputs& in, ByPeriodReport& r, Values& v) {
             r.file = QStringLiteral("rptARCollectionDetailed.rpt");
             v << in.accountText << in.hospitalName;
         }},
        {"HMO ACCOUNT RECEIVABLE REPORT",
         [](const ByPeriodInputs& in, ByPeriodReport& r, Values& v) {
             // The code is compared exactly, capitals included. This client's file gets three
             // values with the dates and keeps the group tree; the other gets seven and drops it.
             if (in.clientCode == u"ZORBIL") {
                 r.file = QStringLiteral("Transmittal_Clinic_Detailed_HMO.rpt");
                 v << in.accountText;
             } else {
                 r.file = QStringLiteral("HMODetailedAccountReceivableReport.rpt");
                 v << signedOff(in);
                 r.groupTree = false;
             }
         }},
        {"HMO ACCOUNT RECEIVABLE REPORT - SUMMARY",
         [](const ByPeriodInputs& in, ByPeriodReport& r, Values& v) {
             r.file = QStringLiteral("HMOAccountReceivableSummary.rpt");
             // Not signedOff: this file takes the account's name second, and the certifier and
             // user as they are written, without capitals.
             v << in.accountText << in.accountName << in.hospitalName << in.hospitalAddress << in.certifierName
               << in.userName;
             r.groupTree = false;
         }},
        signedOffRow("UNTRANSMITTED ACCOUNTS - SUMMARY", "UnTransmittedAccountsSummary.rpt"),
        signedOffRow("UNTRANSMITTED ACCOUNTS - DETAILED", "UnTransmittedAccountsDetailed.rpt"),
        signedOffRow("UNTRANSMITTED ACCOUNTS - DETAILED IN PATIENT", "UnTransmittedAccountsDetailedInPatient.rpt"),
        signedOffRow("UNTRANSMITTED ACCOUNTS - DETAILED OUT PATIENT", "UnTransmittedAccountsDetailedOutPatient.rpt"),
        {"ACCOUNT'S LEDGER REPORT",
         [](const ByPeriodInputs& in, ByPeriodReport& r, Values& v) {
             // The sort order only chooses the file; both files take the same ten values, dates
             // included.
             r.file = in.sortByTransactionDate ? QStringLiteral("AccountLedgerReport_TransDate.rpt")
                                               : QStringLiteral("AccountLedgerReport.rpt");
             // By business class the code goes in its own slot and the account slot stays empty.
             v << (in.byBusinessClass ? QString() : in.accountText) << (in.byBusinessClass ? in.accountCode : QString())
               << in.hospitalName << in.hospitalAddress << in.accountName << in.certifierName.toUpper()
               << in.userName.toUpper() << in.userCode;
         }},
        signedOffRow("PF ALLOCATED PAYMENTS", "DoctorsAllocatedPayment.rpt"),
        signedOffRow("PF ALLOCATED PAYMENTS SUMMARY", "DoctorsAllocatedPaymentSummary.rpt"),
    };
    return rows;
}

ByPeriodReport ByPeriodReportFor(const ByPeriodInputs& in)
{
    const ByPeriodRow* row = reportwindows::FindRow(ByPeriodRows(), in.reportType);
    // An unknown title gives a report with an empty file name, which the window's Print takes as
    // the sign to stop.
    if (!row)
        return {};
    ByPeriodReport r;
    r.caption = in.reportType;
    r.values = {in.beginDate, in.endDate};
    // The caption and dates must be in place before this call, because a row may replace the
    // caption and appends after the dates. The third argument is the report's own value list, so
    // what the row appends lands in r.
    row->fill(in, r, r.values);
    return r;
}

} // namespace arreports
