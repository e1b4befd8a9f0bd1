/*
 * Turns the choices made for a period report into a ReportRun: the report file, its parameters,
 * the caption and the display flags. Rows() pairs an upper-case report type with a function of the
 * Inputs, and the small helpers before it build the values that rows have in common. The table is
 * built once while its functions run per report, so user and hospital values are read at the time
 * of the run. Parameters carry no names, so their order in a row has to match the order its .rpt
 * file expects. The SQL texts for discount types, transfers and the proof list stand beside the
 * table.
 */
#include "reportwindows/PeriodReports.h"

#include "core/ModTOLV.h"
#include "core/Session.h"
#include "platform/components/CurrentUser.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Clock.h"
#include "platform/lang/Conversions.h"

namespace periodreports {

using reportwindows::DateText;
using reportwindows::ReportRun;
using Row = reportwindows::ReportRow<Inputs>;

// Reduces the chosen scope to two codes and a flag, with at most one code filled, so a code left
// over in the inputs from another choice is not sent.
ScopeValues ScopeOf(const Inputs& in)
{
    // There is no default label, so a compiler that checks enum switches can point out a newly
    // added scope that is not handled here.
    switch (in.scope) {
    case Scope::Company:
        return {.companyCode = in.companyCode, .businessClassCode = {}, .flag = 0};
    case Scope::BusinessClass:
        return {.companyCode = {}, .businessClassCode = in.businessClassCode, .flag = 1};
    case Scope::Personal:
        // Personal accounts are asked for by the fixed company code "PERSONAL", but with flag 1
        // like a business class and not 0 like a company. The pair has to be kept together.
        return {.companyCode = QStringLiteral("PERSONAL"), .businessClassCode = {}, .flag = 1};
    case Scope::All:
    case Scope::None:
        break;
    }
    // All and None end up here alike, with default values and no code to filter by.
    return {};
}

bool TicksCutOff(const QString& reportType)
{
    // These are the five reports whose rows choose their file with cutOff(), so a row that gains
    // or loses a cut-off file needs the same change here. The comparison respects case and the
    // names are in mixed case: "Receivable Discharges" is found, while its table key "RECEIVABLE
    // DISCHARGES" is not.
    static const QStringList types = {"Receivable Discharges", "Overall Statement of Accounts",
                                      "Receivable Discharges Summary", "Personal Accounts ( 5,000.00 Up)",
                                      "Medicare Balances Report"};
    return types.contains(reportType, Qt::CaseSensitive);
}

QString DiscountTypesStatement()
{
    return QStringLiteral("Billing..sp_Billing_DiscType '3', ''");
}

QString TransferInPatientStatement(const QString& start, const QString& end)
{
    // The dates arrive as ready text and go through db::Quote, which makes them SQL literals. The
    // caller must therefore pass them unquoted, in a form the server reads as a date.
    return "Billing..sp_TOLV_TransferTransactions_InPatient " + db::Quote(start) + ", " + db::Quote(end);
}

QString TransferOutPatientStatement(const QString& start, const QString& end)
{
    return "Billing..sp_TOLV_TransferTransactions_OutPatient " + db::Quote(start) + ", " + db::Quote(end);
}

QString ProofListDumpStatement(const QString& day, const QString& employeeCode)
{
    // The day is passed twice, as both ends of a range of one day, followed by the employee code.
    return "Billing..DichargeProoflist_DumpData " + db::Quote(day) + ", " + db::Quote(day) + "," +
           db::Quote(employeeCode);
}

ReportRun ProofListRun(const QString& day, const QString& employeeCode, const QString& reportType, bool directPrint)
{
    // The main report and its SUMMARY subreport take the day twice and the employee code, the same
    // values as ProofListDumpStatement. ADJUSTMENT takes only the two days, so its list must not
    // be made equal to the others.
    return ReportRun{.file = "\\ReceivableDischarges_KRVProoflist.rpt",
                     .parameters = {day, day, employeeCode},
                     .subreports = {{"SUMMARY", {day, day, employeeCode}}, {"ADJUSTMENT", {day, day}}},
                     .caption = reportType,
                     .directPrint = directPrint,
                     .exportOffer = reportwindows::ExportOffer::KrvExportFile};
}

namespace {

QString start(const Inputs& in)
{
    return DateText(in.start);
}
QString end(const Inputs& in)
{
    return DateText(in.end);
}
// A function and not a stored value, as are the hospital's name and address below: the table
// outlives a change of user or settings, and each run has to pick up the current ones.
QString userName()
{
    return session::User().employeename();
}
QString name()
{
    return ModTOLV::HospitalName;
}
QString address()
{
    return ModTOLV::HospitalAddress;
}
// The start, the end, the hospital's name and address: what most reports take.
QVariantList period(const Inputs& in)
{
    // Rows append to this list, so a value added here would move every parameter that follows it,
    // such as the user name that several reports expect in fifth place.
    return {start(in), end(in), name(), address()};
}
// The order is business class, company, flag, which is not the order of the fields in ScopeValues.
// For company "C01" the list is "", "C01", 0; for business class "B2" it is "B2", "", 1.
QVariantList scoped(const Inputs& in)
{
    const ScopeValues scope = ScopeOf(in);
    return {scope.businessClassCode, scope.companyCode, QVariant::fromValue<int>(scope.flag)};
}
QString cutOff(const Inputs& in, const QString& plain, const QString& withCutOff)
{
    // The cut-off choice changes the file only. The rows using it send the same parameters either
    // way, so both files of a pair must accept the same list.
    return in.cutOff ? withCutOff : plain;
}
QString detailed(const Inputs& in, const QString& detail, const QString& summary)
{
    return in.detailed ? detail : summary;
}
// The patient type, the discount flag and the discount code of the discount reports.
QVariantList discount(const Inputs& in)
{
    // The code is the first two characters of the chosen entry in upper case: "ab - Sample" gives
    // "AB", and an empty entry gives an empty code. It is sent even when all discounts are wanted,
    // with the flag "0" in front of it telling the two cases apart.
    return {in.inPatient ? "I" : "O", in.allDiscounts ? "0" : "1", in.discountType.left(2).toUpper()};
}

// A report of the period and the hospital's name and address.
Row plain(const char* key, const char* file, const char* caption, bool groupTree)
{
    // The function is kept in the static table after this call ends and captures the bare
    // pointers, so file and caption must be string literals or live as long. An empty caption
    // stands for the report type as title; a null one is not allowed, because its first character
    // is read.
    return {key, [=](const Inputs& in) {
                return ReportRun{.file = file,
                                 .parameters = period(in),
                                 .caption = *caption ? QString(caption) : in.reportType,
                                 .groupTree = groupTree};
            }};
}

} // namespace

const QList<Row>& Rows()
{
    // Built on the first call and then shared, so a row must not keep anything about one run. What
    // varies has to come in through Inputs or be read inside the function.
    static const QList<Row> rows = {
        // Receivables, schedules and personal accounts.
        {"ACCOUNTS RECEIVABLE - BY CLASSIFICATION",
         [](const Inputs& in) {
             // The list type is spelled out because a bare braced list can't stand on the left of
             // a plus. The result is six parameters: start, end, address, business class, company,
             // flag.
             return ReportRun{.file = "\\AccountsReceivableByClassification.rpt",
                              .parameters = QVariantList{start(in), end(in), address()} + scoped(in),
                              .caption = in.reportType,
                              .groupTree = true};
         }},
        {"SUMMARY REPORT - ACCOUNTS RECEIVABLE",
         [](const Inputs& in) {
             // The caption and group tree are common to both branches; the file and parameters
             // depend on the setup and are filled in below.
             ReportRun run{.caption = "Summary Report - Accounts Receivable Discharged Patients", .groupTree = true};
             if (ModTOLV::IsAllowClinicSystemSetup) {
                 // The monthly choice counts only in the clinic setup, and the professional fee
                 // box only in the other one.
                 run.file = in.byMonth ? "\\AccountReceivable_Clinic_Summary_Monthly.rpt"
                                       : "\\AccountReceivable_Clinic_Summary.rpt";
                 // The clinic files take no class or flag. A business class scope therefore sends
                 // an empty company code here, and a personal scope sends "PERSONAL".
                 run.parameters = {start(in), end(in), ScopeOf(in).companyCode};
             } else {
                 // Any state of the box but unticked prints the professional fees.
                 run.file =
                     in.withProf != Qt::Unchecked ? "\\AccountsReceivable_WithPF.rpt" : "\\AccountsReceivable.rpt";
                 run.parameters = QVariantList{start(in), end(in), address()} + scoped(in);
             }
             return run;
         }},
        {"SUMMARY REPORT - DAILY CHARGES",
         [](const Inputs& in) {
             return ReportRun{.file = "\\Tolv_DailyCharges_Summary.rpt",
                              .parameters = {start(in), end(in)},
                              .caption = "Summary Report - Accounts Receivable",
                              .groupTree = true};
         }},
        {"ACCOUNT RECEIVABLE REPORT - SUMMARY",
         [](const Inputs& in) {
             // Both files take a fifth parameter after the usual four, and it is passed empty
             // here.
             return ReportRun{.file = in.byBusinessClass ? "\\AccountReceivableReportByBC.rpt"
                                                         : "\\AccountReceivableReport.rpt",
                              .parameters = period(in) << QString(),
                              .caption = in.reportType,
                              .groupTree = true};
         }},
        plain("ACCOUNT RECEIVABLE REPORT - SUMMARY (VERSION 2)", "\\AccountReceivableSummaryVer2.rpt", "", true),
        plain("ACCOUNT RECEIVABLE REPORT - DETAILED (VERSION 2)", "\\AccountReceivableDetailVer2.rpt", "", true),
        {"SCHEDULE - BY YEAR",
         [](const Inputs& in) {
             // Seven parameters: the four of period() and then the three of scoped(). The detail
             // and summary files share this list.
             return ReportRun{.file = detailed(in, "\\ReceivableScheduleDetailed.rpt", "\\ReceivableSchedule.rpt"),
                              .parameters = period(in) + scoped(in),
                              .caption = "Schedule of Accounts Receivable - By Year"};
         }},
        plain("SCHEDULE - BY MONTH(DETAILED)", "\\ReceivableSchedule_MonthlyDetailed.rpt",
              "Schedule of Accounts Receivable - By Month ( Detailed )", false),
        plain("SCHEDULE - BY MONTH(SUMMARY)", "\\ReceivableSchedule_Monthly.rpt",
              "Schedule of Accounts Receivable - By Month ( Summary )", false),
        {"AGING REPORT",
         [](const Inputs& in) {
             // The start date is not used. The end date goes in twice, once as it is and once
             // through lang::DayEndText, followed by an empty third parameter that keeps the
             // hospital's name and address in fourth and fifth place.
             return ReportRun{
                 .file = detailed(in, "\\SummaryOfAccountsAgingDetails.rpt", "\\SummaryOfAccountsAgingSummary.rpt"),
                 .parameters = {end(in), lang::DayEndText(end(in)), QString(), name(), address()},
                 .caption = in.reportType,
                 .groupTree = true};
         }},
        {"RECEIVABLE DISCHARGES",
         [](const Inputs& in) {
             return ReportRun{.file = cutOff(in, "\\ReceivableDischarges.rpt", "\\ReceivableDischarges_CutOff.rpt"),
                              .parameters = {start(in), end(in)},
                              .caption = in.reportType};
         }},
        {"RECEIVABLE DISCHARGES SUMMARY",
         [](const Inputs& in) {
             // Unlike the report without "SUMMARY", this one also takes the user and the finance
             // officer after the dates.
             return ReportRun{.file = cutOff(in, "\\ReceivableDischargesSummaryrpt.rpt",
                                             "\\ReceivableDischargesSummaryrpt_CutOff.rpt"),
                              .parameters = {start(in), end(in), userName(), ModTOLV::FinanceOfficer},
                              .caption = in.reportType};
         }},
        {"MEDICARE BALANCES REPORT",
         [](const Inputs& in) {
             return ReportRun{.file = cutOff(in, "\\MedicareBalances.rpt", "\\MedicareBalances_CutOff.rpt"),
                              .parameters = {start(in), end(in), userName()},
                              .caption = in.reportType};
         }},
        {"OVERALL STATEMENT OF ACCOUNTS",
         [](const Inputs& in) {
             // The dates stand in second and third place here, behind an empty first parameter, so
             // period() can't be used for this row.
             return ReportRun{
                 .file = cutOff(in, "\\OverAllStatementOfAccountAll.rpt", "\\OverAllStatementOfAccountAll_CutOff.rpt"),
                 .parameters = {QString(), start(in), end(in), "J", address(), userName()},
                 .caption = in.reportType};
         }},
        {"PERSONAL ACCOUNTS WITH BALANCES",
         [](const Inputs& in) {
             return ReportRun{.file = "\\MonthlyPersonalAccountsWithBalances.rpt",
                              .parameters = {start(in), end(in), address()},
                              .caption = "Personal Accounts With Balances",
                              .groupTree = true};
         }},
        {"PERSONAL ACCOUNTS ( 5,000.00 UP)",
         [](const Inputs& in) {
             // The limit goes to the report as a number and not as the text typed in the box;
             // BalanceLimitOf does the conversion first.
             return ReportRun{
                 .file = cutOff(in, "\\MonthlyPersonalAccounts5TUp.rpt", "\\MonthlyPersonalAccounts5TUp_CutOff.rpt"),
                 .parameters = {start(in), end(in), address(), reportwindows::BalanceLimitOf(in.amount).ToDouble()},
                 .caption = "Individual Accounts With Balances"};
         }},
        {"PERSONAL ACCOUNTS SUMMARY",
         [](const Inputs& in) {
             // The user name comes fifth, after the four values of period().
             return ReportRun{.file = "\\PersonalAccountsSummary.rpt",
                              .parameters = period(in) << userName(),
                              .caption = "Personal Accounts Summary"};
         }},
        {"PERSONAL ACCOUNTS DETAILED",
         [](const Inputs& in) {
             return ReportRun{.file = "\\PersonalAccountsDetailed.rpt",
                              .parameters = period(in) << userName(),
                              .caption = "Personal Accounts Detailed"};
         }},
        {"DETAILED OPD SOA",
         [](const Inputs& in) {
             // The hospital's details come before the dates in this list. The summarized report
             // below takes the same five values in the same order.
             return ReportRun{
                 .file = "\\OPDSOA_BatchDetailed.rpt",
                 .parameters = {address(), ModTOLV::HospitalTinNo, ModTOLV::HospitalContactNo, start(in), end(in)},
                 .caption = in.reportType,
                 .groupTree = true};
         }},
        {"SUMMARIZED OPD SOA",
         [](const Inputs& in) {
             return ReportRun{
                 .file = "\\OPDSOA_BatchSummary.rpt",
                 .parameters = {address(), ModTOLV::HospitalTinNo, ModTOLV::HospitalContactNo, start(in), end(in)},
                 .caption = in.reportType,
                 .groupTree = true};
         }},
        {"MULTIPLE COMPANY PATIENTS REPORT",
         [](const Inputs& in) {
             return ReportRun{.file = "\\MultipleCompany.rpt",
                              .parameters = {start(in), end(in), userName()},
                              .caption = in.reportType};
         }},

        // Collections, discounts, employees, doctors and the census.
        {"SCHEDULE OF COLLECTION",
         [](const Inputs& in) {
             return ReportRun{.file = "\\ScheduleOfCollection.rpt",
                              .parameters = {start(in), end(in), address()},
                              .caption = "Schedule of Collection"};
         }},
        {"UNALLOCATED COLLECTIONS",
         [](const Inputs& in) {
             // One of the runs that set closesWindow; the monthly census is the other.
             return ReportRun{.file = "\\UnallocatedPayments.rpt",
                              .parameters = {start(in), end(in)},
                              .caption = "List of Unallocated Payments",
                              .groupTree = true,
                              .closesWindow = true};
         }},
        plain("UNALLOCATED LUMPSUM PAYMENTS", "\\UnAllocatedCashLumpSum.rpt", "", false),
        {"DOUBTFUL ACCOUNT PAYMENTS",
         [](const Inputs& in) {
             return ReportRun{
                 .file = "\\DoubtfulPayments.rpt", .parameters = {start(in), end(in)}, .caption = in.reportType};
         }},
        {"BAD DEBT ACCOUNT PAYMENTS",
         [](const Inputs& in) {
             return ReportRun{
                 .file = "\\BadDebtPayments.rpt", .parameters = {start(in), end(in)}, .caption = in.reportType};
         }},
        {"SCHEDULE OF DISCOUNT",
         [](const Inputs& in) {
             // Eight parameters: the dates, a fixed "[ALL]", the three values of discount(), then
             // name and address. The summary of discount below uses the same list.
             return ReportRun{.file = "\\ScheduleofDiscounts.rpt",
                              .parameters = QVariantList{start(in), end(in), "[ALL]"} + discount(in) +
                                            QVariantList{name(), address()},
                              .caption = "Schedule of Discounts Report"};
         }},
        {"SUMMARY OF DISCOUNT",
         [](const Inputs& in) {
             return ReportRun{.file = "\\SummaryofDiscounts.rpt",
                              .parameters = QVariantList{start(in), end(in), "[ALL]"} + discount(in) +
                                            QVariantList{name(), address()},
                              .caption = "Summary of Discounts Report"};
         }},
        {"SUMMARY DISCOUNT",
         [](const Inputs& in) {
             // The same list without "[ALL]", so the patient type is in third place here and not
             // in fourth.
             return ReportRun{.file = "\\Report_SummaryDiscount.rpt",
                              .parameters =
                                  QVariantList{start(in), end(in)} + discount(in) + QVariantList{name(), address()},
                              .caption = "Summary of Discounts Report"};
         }},
        plain("EMPLOYEE DISCOUNT", "\\Report_EmployeeDiscount.rpt", "Employee Discount", true),
        {"SALARY DEDUCTION",
         [](const Inputs& in) {
             // The company code is taken straight from the inputs and not through ScopeOf, so it
             // is sent whatever scope is chosen.
             return ReportRun{.file = "\\Report_SalaryDeduction.rpt",
                              .parameters = period(in) << in.companyCode,
                              .caption = "Salary Deduction"};
         }},
        plain("EMPLOYEE MEDICINE ALLOWANCE", "\\EMA.rpt", "Employee Medicine Allowance", false),
        {"FRINGE BENEFIT",
         [](const Inputs& in) {
             // Both files take the plain four values of period(); the detail choice changes
             // nothing but the file.
             return ReportRun{.file = detailed(in, "\\FringeBenefitDetails.rpt", "\\FringeBenefitSummary.rpt"),
                              .parameters = period(in),
                              .caption = in.reportType};
         }},
        {"DOCTORS COMMISSION - LABORATORY",
         [](const Inputs& in) {
             return ReportRun{.file = "\\LabDoctorsCommisionPaid.rpt",
                              .parameters = period(in) << userName(),
                              .caption = in.reportType};
         }},
        {"DOCTORS COMMISSION - PHYSICAL THERAPY",
         [](const Inputs& in) {
             return ReportRun{.file = "\\PTDoctorsCommisionPaid.rpt",
                              .parameters = period(in) << userName(),
                              .caption = in.reportType};
         }},
        plain("POSTED TRANSACTION SUMMARY", "\\DoctorsPostedReferralSummary.rpt",
              "Doctors Referral Discount Detailed Report", true),
        plain("POSTED TRANSACTION DETAILED", "\\DoctorsPostedReferralDetailed.rpt",
              "Doctors Referral Discount Detailed Report", true),
        {"SPECIAL PROCEDURES REPORT",
         [](const Inputs& in) {
             return ReportRun{.file = "\\SpecialProcedures.rpt",
                              .parameters = {start(in), end(in), userName()},
                              .caption = in.reportType};
         }},
        {"MONTHLY CENSUS",
         [](const Inputs& in) {
             // Takes the address as third parameter without the hospital's name, so period() would
             // put the wrong value there.
             return ReportRun{.file = "\\MonthlyCensus.rpt",
                              .parameters = {start(in), end(in), address()},
                              .caption = "Monthly Census",
                              .closesWindow = true};
         }},
        plain("PCSO MONITORING", "\\PCSOMonitoring.rpt", "PCSO MONITORING REPORT", false),

        // Rentals.
        {"RENTALS",
         [](const Inputs& in) {
             // Position 2 filters one occupant; the period's list takes every occupant.
             return ReportRun{.file = detailed(in, "\\RentalDetailed.rpt", "\\RentalSummary.rpt"),
                              .parameters = {start(in), end(in), QString(), name(), address(), userName()},
                              .caption = in.reportType};
         }},
        {"MONTHLY RENTALS",
         [](const Inputs& in) {
             // There is no occupant parameter in this file, so the name follows the dates
             // directly, one place earlier than in the rentals report above.
             return ReportRun{.file = "\\RentalMonthlyReport.rpt",
                              .parameters = {start(in), end(in), name(), address(), userName()},
                              .caption = in.reportType};
         }},
        {"KRV RENTALS",
         [](const Inputs& in) {
             // Starts like the OPD statements, with address, tax number and contact number before
             // the dates, then adds the hospital's name and the footer from the inputs as the last
             // parameter.
             return ReportRun{
                 .file = detailed(in, "\\OPDSOA_AssessDetailedRentals.rpt", "\\OPDSOA_AssessSummaryRentals.rpt"),
                 .parameters = {address(), ModTOLV::HospitalTinNo, ModTOLV::HospitalContactNo, start(in), end(in),
                                name(), in.footer},
                 .caption = in.reportType,
                 .groupTree = true};
         }},
    };
    return rows;
}

} // namespace periodreports
