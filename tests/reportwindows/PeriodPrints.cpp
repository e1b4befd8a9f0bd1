/*
 * Lists the prints that the report windows make for one period, as data: the layout, its values
 * and the statements to send beforehand. PeriodPrints passes one growing list through a function
 * for each group of windows, and these append to it through walkRows, where a table of rows is
 * crossed with options, or through add, where the choices are a function's arguments. The finished
 * list is then filtered: prints without a layout are dropped, and of prints alike in content the
 * first walked stays. The builders also read globals of ModTOLV, one of which is switched on for
 * part of the walk.
 */
#include "PeriodPrints.h"

#include "arreports/ReceivablesByPeriod.h"
#include "arreports/UnpaidBills.h"
#include "arreports/frmAccountsReceivable.h"
#include "arreports/frmAging.h"
#include "arreports/frmAgingOptions.h"
#include "arreports/frmMovementOptions.h"
#include "core/ModTOLV.h"
#include "doctors/frmAcctConso.h"
#include "doctors/frmCommission.h"
#include "doctors/frmMedicalFeeCollection.h"
#include "doctors/frmMedicalStaffBenefits.h"
#include "notes/frmPromisoryNoteReport.h"
#include "payroll/frmEmployeesPayments.h"
#include "reportwindows/PeriodReports.h"
#include "reportwindows/frmIncomeReportDate.h"
#include "reportwindows/frmListOfPostedTransactions.h"
#include "reportwindows/frmOPDCharges.h"
#include "reportwindows/frmPaymentSummary.h"
#include "reportwindows/frmRefund.h"
#include "reportwindows/frmRepPeriod.h"
#include "reportwindows/frmReporeRangeFinancial.h"
#include "reportwindows/frmReportCollectorArea.h"
#include "reportwindows/frmReportDate.h"
#include "reportwindows/frmReportDateEntry.h"
#include "reportwindows/frmReportMonth.h"
#include "reportwindows/frmReportPeriodFinancial.h"
#include "reportwindows/frmSubsidiary.h"
#include "reportwindows/frmSummaryOfPatientsDiagnosis.h"
#include "reportwindows/frmTransactionReport.h"
#include "statements/CompanyStatements.h"

#include <QSet>

#include <functional>

namespace support {

namespace {

using reportwindows::DateText;
using reportwindows::ReportRun;

// An option of a window's inputs, turned on by itself: its name and what it changes.
template <class Inputs>
struct Option {
    // Follows the row's key in the print's name, so it is what tells two prints of one row apart.
    const char* name;
    // Changes the inputs it is handed in place; walkRows gives it a fresh copy, so it need not
    // undo anything.
    std::function<void(Inputs&)> set;
};

// The prints of a table of rows: every row with the inputs as they stand and with each option turned on alone.
template <class Row, class Inputs>
void walkRows(QList<PeriodPrint>& prints, const char* window, const QList<Row>& rows, const Inputs& inputs,
              const QList<Option<Inputs>>& options,
              const std::function<QStringList(const Row&, const Inputs&)>& before = {})
{
    // A row gives one print more than there are options: with seven options, eight prints.
    for (const Row& row : rows) {
        // The inputs as they stand come first under an empty name, so their print is named by the
        // key and a trailing space. Being first, they are also the print kept when an option turns
        // out to change nothing.
        QList<std::pair<QString, Inputs>> choices{{QString(), inputs}};
        for (const Option<Inputs>& option : options) {
            // Copied from the untouched inputs each time; setting options on one shared copy would
            // pile them up, and the third print would carry the first two options as well.
            Inputs changed = inputs;
            option.set(changed);
            choices.append({QString::fromLatin1(option.name), changed});
        }
        for (const auto& [name, in] : choices) {
            // The choices are read through a const reference and serve one row only, so the row's
            // key is written to a copy.
            Inputs typed = in;
            // Some windows' inputs have no reportType. The test is made at compile time on a type
            // that depends on the template, so the assignment is left out for those instead of
            // failing to compile. Where the field exists it is set before both callbacks below
            // read the inputs.
            if constexpr (requires { typed.reportType; })
                typed.reportType = QString::fromLatin1(row.key);
            // The statements and the run are made from the same inputs, so a work table is filled
            // for the very option being printed. Without a callback the list of statements is
            // empty.
            prints.append({QString::fromLatin1(window), QString::fromLatin1(row.key) + ' ' + name,
                           before ? before(row, typed) : QStringList(), row.build(typed)});
        }
    }
}

// A print of a window whose choices are the arguments of one function: each choice a print.
void add(QList<PeriodPrint>& prints, const char* window, const QString& name, const ReportRun& run,
         const QStringList& before = {})
{
    // The braces follow the order of PeriodPrint's fields, where the statements stand ahead of the
    // run, the reverse of this function's parameters.
    prints.append({QString::fromLatin1(window), name, before, run});
}

// Walks the same table twice, with the clinic switch off and then on, and ends with a proof list
// that has a statement to be sent before it. The second walk reuses names of the first, so a
// window and name together need not be unique in the result.
void periodWindow(QList<PeriodPrint>& prints, const QDate& start, const QDate& end, const QString& employee,
                  const PrintScope& scope)
{
    using periodreports::Inputs;
    // The footer date is the end of the period, not today's date, so the prints do not change with
    // the day they are built.
    const Inputs in{.start = start, .end = end, .amount = "5000.00", .footer = end};
    QList<Option<Inputs>> options{{"cut-off", [](Inputs& i) { i.cutOff = true; }},
                                  {"summary", [](Inputs& i) { i.detailed = false; }},
                                  {"without fees", [](Inputs& i) { i.withProf = Qt::Unchecked; }},
                                  {"by month", [](Inputs& i) { i.byMonth = true; }},
                                  {"by class", [](Inputs& i) { i.byBusinessClass = true; }},
                                  {"personal", [](Inputs& i) { i.scope = periodreports::Scope::Personal; }},
                                  {"out-patients", [](Inputs& i) { i.inPatient = false; }}};
    // The class decides for both options, because the account has a default and is filled in even
    // when the caller names no scope.
    if (!scope.businessClass.isEmpty())
        options << Option<Inputs>{"the account",
                                  [scope](Inputs& i) {
                                      // The scope and its code are set together: the code says
                                      // which company, the scope says that one company is wanted.
                                      i.scope = periodreports::Scope::Company;
                                      i.companyCode = scope.account;
                                  }}
                << Option<Inputs>{"the class", [scope](Inputs& i) {
                                      i.scope = periodreports::Scope::BusinessClass;
                                      i.businessClassCode = scope.businessClass;
                                  }};
    // This walk covers the rows with every option gathered above: seven, or nine when a class is
    // named.
    walkRows<reportwindows::ReportRow<Inputs>, Inputs>(prints, "frmReportPeriod", periodreports::Rows(), in, options);
    // The clinic set-up's files.
    ModTOLV::IsAllowClinicSystemSetup = true;
    // walkRows calls each row's build before it returns, so the switch has to be on only for the
    // length of this call. Only the plain inputs and the month option are walked again.
    walkRows<reportwindows::ReportRow<Inputs>, Inputs>(prints, "frmReportPeriod", periodreports::Rows(), in,
                                                       {{"by month", [](Inputs& i) { i.byMonth = true; }}});
    // The switch is global and would otherwise stay on for the windows walked after this one.
    ModTOLV::IsAllowClinicSystemSetup = false;
    // The proof list of client KRV, for the last day of the period.
    add(prints, "frmReportPeriod", "RECEIVABLE DISCHARGES - KRV",
        periodreports::ProofListRun(DateText(end), employee, "Receivable Discharges - KRV", false),
        {periodreports::ProofListDumpStatement(DateText(end), employee)});
}

// Most options here change one field, but walkRows never combines options, so any pair of settings
// wanted together has to be written as an option of its own.
void agingWindow(QList<PeriodPrint>& prints, const QDate& start, const QDate& end, const QString& employee,
                 const PrintScope& scope)
{
    using aging::Inputs;
    // The user's name is a fixed text, while the code comes from the caller.
    const Inputs in{.start = start, .end = end, .userCode = employee, .userName = "CLERK"};
    QList<Option<Inputs>> options{{"admitted", [](Inputs& i) { i.admitted = true; }},

                                  {"old format", [](Inputs& i) { i.newFormat = false; }},
                                  {"with fees", [](Inputs& i) { i.withProfFee = true; }},
                                  {"old format with fees",
                                   [](Inputs& i) {
                                       // Both fields change in one option: "old format" and "with
                                       // fees" taken singly would never give the old format with
                                       // fees.
                                       i.newFormat = false;
                                       i.withProfFee = true;
                                   }},
                                  {"with cut-off", [](Inputs& i) { i.withCutOff = true; }},
                                  {"by received date", [](Inputs& i) { i.byReceivedDate = true; }},
                                  {"by invoice date", [](Inputs& i) { i.byInvoiceDate = true; }},
                                  {"QWT", [](Inputs& i) { i.clientCode = "QWT"; }},
                                  {"company", [](Inputs& i) { i.companyChosen = true; }},
                                  {"company, transaction cut-off",
                                   [](Inputs& i) {
                                       // The transaction cut-off is walked with a company chosen,
                                       // whereas the payment cut-off below is walked without one.
                                       i.companyChosen = true;
                                       i.cutOff = aging::CutOff::Transaction;
                                   }},
                                  {"payment cut-off", [](Inputs& i) { i.cutOff = aging::CutOff::Payment; }}};
    if (!scope.businessClass.isEmpty())
        options << Option<Inputs>{"the account",
                                  [scope](Inputs& i) {
                                      // Unlike the plain "company" option, which only marks a
                                      // company as chosen, this one also says which.
                                      i.companyChosen = true;
                                      i.company = scope.account;
                                  }}
                << Option<Inputs>{"the class", [scope](Inputs& i) { i.classCode = scope.businessClass; }};
    walkRows<reportwindows::ReportRow<Inputs>, Inputs>(
        prints, "frmAging", aging::Rows(), in, options,
        [](const reportwindows::ReportRow<Inputs>& row, const Inputs& i) {
            // Only this row has statements to send first. They are built from the option's own
            // inputs, so its "admitted" print is preceded by the statements for admitted and not
            // by those of the plain print.
            return QLatin1String(row.key) == "SUMMARY OF ACCOUNTS" ? aging::SummaryOfAccountsStatements(i)
                                                                   : QStringList();
        });
}

void monthWindow(QList<PeriodPrint>& prints, const QDate& start, const QDate& end)
{
    using monthreports::Inputs;
    const Inputs in{.start = DateText(start), .end = DateText(end)};
    // The template arguments are written out because a lambda cannot be deduced as the
    // std::function that walkRows takes.
    walkRows<monthreports::MonthRow, Inputs>(
        prints, "frmReportMonth", monthreports::Rows(), in,
        {{"cut-off", [](Inputs& i) { i.cutOff = true; }}, {"without fees", [](Inputs& i) { i.excludePF = true; }}},
        [](const monthreports::MonthRow& row, const Inputs& i) {
            // An empty preparation becomes an empty list; a list holding one empty text would hand
            // the caller a blank statement to send.
            const QString preparation = row.preparation(i);
            return preparation.isEmpty() ? QStringList() : QStringList{preparation};
        });
}

// The start is used by the date entry window alone; the rows of the single-date window are built
// for the end of the period.
void dateWindows(QList<PeriodPrint>& prints, const QDate& start, const QDate& end)
{
    // These rows take a date and no inputs, so there are no options to cross them with and each
    // gives one print.
    for (const auto& row : datereports::Rows())
        add(prints, "frmReportDate", QString::fromLatin1(row.key), row.build(DateText(end)));
    using dateentryreports::Inputs;
    // The inputs are given by position, start, end and cut-off, so a change in the order of the
    // fields would change their meaning here. The cut-off is a number, 0 by default and 1 for the
    // option.
    walkRows<reportwindows::ReportRow<Inputs>, Inputs>(prints, "frmReportDateEntry", dateentryreports::Rows(),
                                                       Inputs{DateText(start), DateText(end), 0},
                                                       {{"cut-off", [](Inputs& i) { i.cutOff = 1; }}});
}

void listWindows(QList<PeriodPrint>& prints, const QDate& start, const QDate& end)
{
    {
        using postedtransactions::Inputs;
        // Each of the two blocks has its own Inputs from a different namespace; the braces keep
        // the two using declarations from clashing.
        walkRows<reportwindows::ReportRow<Inputs>, Inputs>(prints, "frmListOfPostedTransactions",
                                                           postedtransactions::Rows(),
                                                           Inputs{.from = start, .to = end, .patientType = "A"},
                                                           {{"in-patients", [](Inputs& i) { i.patientType = "I"; }}});
    }
    {
        using opdcharges::Inputs;
        walkRows<reportwindows::ReportRow<Inputs>, Inputs>(prints, "frmOPDCharges", opdcharges::Rows(),
                                                           Inputs{.begin = start, .end = end, .patientType = "A"},
                                                           {{"new format", [](Inputs& i) { i.newFormat = true; }},
                                                            {"by class", [](Inputs& i) { i.byBusinessClass = true; }}});
    }
    // Every overall report is built twice, without and with fees, and the name says which.
    for (const paymentsummary::OverallReport& report : paymentsummary::OverallReports())
        for (const bool fees : {false, true})
            add(prints, "frmPaymentSummary", QString::fromLatin1(report.key) + (fees ? " with fees" : ""),
                paymentsummary::OverallRun(report, start, end, fees, "1"));
    for (const bool personal : {false, true})
        add(prints, "frmPaymentSummary", personal ? "PAYMENT SUMMARY REPORT personal" : "PAYMENT SUMMARY REPORT",
            paymentsummary::PaymentReportRun(QString(), start, end, QString(), QString(), true, personal));
}

// The employee matters only to the collection report and the scope only to the subsidiary one,
// whose account is left empty unless a class is named.
void financialWindows(QList<PeriodPrint>& prints, const QDate& start, const QDate& end, const QString& employee,
                      const PrintScope& scope)
{
    // Ten kinds are tried, 0 to 9. A kind for which no report comes back is passed over, so gaps
    // in the numbering need no list here.
    for (int kind = 0; kind <= 9; ++kind)
        if (const auto run = incomereports::Report(QString::number(kind), start, end, QString()))
            add(prints, "frmRepPeriod", "income kind " + QString::number(kind), *run);
    add(prints, "frmReportPeriodFinancial", "collection", financialreports::CollectionRun(employee, start, end));
    // The two choices are crossed in full, giving four prints. The flags appear in the name as
    // digits, for example "per item 1, with bill 0".
    for (const bool perItem : {false, true})
        for (const bool hbpf : {false, true})
            add(prints, "frmReporeRangeFinancial", QStringLiteral("per item %1, with bill %2").arg(perItem).arg(hbpf),
                financialreports::RangeRun(
                    {.start = start, .end = end, .revenueCode = "ALL", .perItem = perItem, .withHBPF = hbpf}));
    // Three choices crossed in full make eight prints. The detailed form is walked ahead of the
    // summary, so where both come to the same content the detailed name is the one kept.
    for (const bool net : {false, true})
        for (const bool detailed : {true, false})
            for (const bool tax : {false, true})
                add(prints, "frmIncomeReportDate",
                    QStringLiteral("net %1, detailed %2, tax %3").arg(net).arg(detailed).arg(tax),
                    incomereport::Run({.net = net,
                                       .detailed = detailed,
                                       .code = "ALL",
                                       .patientType = "A",
                                       .start = start,
                                       .end = end,
                                       .withTax = tax}));
    // The values in the window's own positions for the client: the period first for JELTO alone, whose own layouts
    // take it; every other client's layouts (the shipped ones) take the account first.
    for (const bool unpaid : {true, false})
        add(prints, "frmSubsidiary", unpaid ? "unpaid" : "fully paid",
            subsidiary::Run({.unpaid = unpaid,
                             .withPeriod = ModTOLV::ClientCode == "JELTO",
                             .start = start,
                             .end = end,
                             .account = scope.businessClass.isEmpty() ? QString() : scope.account}));
    for (const bool selfPay : {false, true})
        for (const bool classSummary : {false, true})
            add(prints, "frmTransactionReport",
                QStringLiteral("self-pay %1, by class %2").arg(selfPay).arg(classSummary),
                transactionreport::Report(
                    {.begin = start, .end = end, .selfPay = selfPay, .classSummary = classSummary}));
    // The period goes in as a pair in both cases, also when the print is by account.
    for (const bool byDischarge : {false, true})
        add(prints, "frmRefund", byDischarge ? "by discharge date" : "by account",
            refunds::RefundReport(QString(), QString(), QString(), byDischarge, std::make_pair(start, end)));
    // This report covers the month by a single date, the end of the period.
    add(prints, "frmSummaryOfPatientsDiagnosis", "month", diagnosissummary::Run(end, QString()));
    add(prints, "frmReportCollectorArea", "every zone", collectorarea::Run(start, end, QString(), 0));
}

// The first window has its own loop in place of walkRows, because its report comes from one
// function that picks by reportType, not from a build on each row. The rest are choices crossed in
// full, some of them without a report.
void receivableWindows(QList<PeriodPrint>& prints, const QDate& start, const QDate& end, const QString& employee,
                       const PrintScope& scope)
{
    using arreports::ByPeriodInputs;
    // The hospital's name and address are read from the globals when the walk runs, so they must
    // be loaded before PeriodPrints is called.
    const ByPeriodInputs in{.beginDate = DateText(start),
                            .endDate = DateText(end),
                            .userName = "CLERK",
                            .userCode = employee,
                            .hospitalName = ModTOLV::HospitalName,
                            .hospitalAddress = ModTOLV::HospitalAddress};
    QList<Option<ByPeriodInputs>> options{
        {"with fees", [](ByPeriodInputs& i) { i.withProfessionalFee = true; }},
        {"clinic", [](ByPeriodInputs& i) { i.clinicSetup = true; }},
        {"by transaction date", [](ByPeriodInputs& i) { i.sortByTransactionDate = true; }},
        {"ZORBIL", [](ByPeriodInputs& i) { i.clientCode = "ZORBIL"; }},
        {"personal", [](ByPeriodInputs& i) {
             // The account's text and its kind go together: 1 with the personal text here, 2 with
             // a named account below.
             i.accountText = "PERSONAL";
             i.accountKind = 1;
         }}};
    if (!scope.businessClass.isEmpty())
        options << Option<ByPeriodInputs>{"the account",
                                          [scope](ByPeriodInputs& i) {
                                              i.accountText = scope.account;
                                              i.accountKind = 2;
                                              i.accountCode = scope.account;
                                          }}
                << Option<ByPeriodInputs>{"the class", [scope](ByPeriodInputs& i) {
                                              // The class travels in accountCode, the same field
                                              // the account option uses; byBusinessClass is what
                                              // tells the two apart.
                                              i.byBusinessClass = true;
                                              i.accountCode = scope.businessClass;
                                          }};
    for (const arreports::ByPeriodRow& row : arreports::ByPeriodRows()) {
        QList<std::pair<QString, ByPeriodInputs>> choices{{QString(), in}};
        for (const auto& option : options) {
            ByPeriodInputs changed = in;
            option.set(changed);
            choices.append({QString::fromLatin1(option.name), changed});
        }
        // Taken by value, so the report type can be written without touching the list.
        for (auto [name, choice] : choices) {
            // Must be set before the report is asked for, since it is the only thing that carries
            // the row into that call.
            choice.reportType = QString::fromLatin1(row.key);
            // An empty file here becomes a lone backslash in the run below, which PeriodPrints
            // recognizes and drops.
            const arreports::ByPeriodReport report = arreports::ByPeriodReportFor(choice);
            add(prints, "frmAccountsReceivable_byPeriod", choice.reportType + ' ' + name,
                {.file = QStringLiteral("\\") + report.file, .parameters = report.values, .caption = report.caption});
        }
    }
    for (const bool oneCompany : {true, false})
        for (const bool grouped : {false, true})
            add(prints, "frmUnpaidBills_byPeriod",
                QStringLiteral("one company %1, grouped %2").arg(oneCompany).arg(grouped),
                arreports::UnpaidBillsByPeriodRun({.oneCompany = oneCompany,
                                                   .grouped = grouped,
                                                   .begin = DateText(start),
                                                   .end = DateText(end),
                                                   .account = scope.account}));
    add(prints, "frmMonthlySummaryOfAR", "summary", arreports::MonthlySummaryRun(start, end, 0, "CLERK"));
    // Twelve prints: two by two by three selections. The scope value follows the selection: the
    // account, the class (empty when none is named), or nothing for personal accounts.
    for (const bool summary : {false, true})
        for (const bool fees : {false, true})
            for (const auto selection : {arreports::AgingSelection::Account, arreports::AgingSelection::Classification,
                                         arreports::AgingSelection::PersonalOnly})
                add(prints, "frmAgingOptions",
                    QStringLiteral("summary %1, fees %2, selection %3").arg(summary).arg(fees).arg(int(selection)),
                    arreports::AgingOptionsRun(arreports::AgingReportOf(summary, fees, selection),
                                               selection == arreports::AgingSelection::Account ? scope.account
                                               : selection == arreports::AgingSelection::Classification
                                                   ? scope.businessClass
                                                   : QString(),
                                               DateText(start), DateText(end)));
    // The pairs leave out neither debit nor credit, so twelve combinations are tried, and those
    // without a report are skipped.
    for (const bool summary : {true, false})
        for (const bool fees : {true, false})
            for (const auto& [debit, credit] : {std::pair{true, true}, {true, false}, {false, true}})
                if (const auto report = arreports::MovementReportOf(summary, fees, debit, credit))
                    add(prints, "frmMovementOptions",
                        QStringLiteral("summary %1, fees %2, debit %3, credit %4")
                            .arg(summary)
                            .arg(fees)
                            .arg(debit)
                            .arg(credit),
                        arreports::MovementRun(*report, summary, {.account = scope.account}, DateText(start),
                                               DateText(end), end));
    for (const bool all : {true, false})
        add(prints, "frmAccountsReceivable", all ? "every employee" : "a class",
            arreports::EmployeesRun(all, end, all ? QString() : scope.businessClass, QString()));
}

// A print of a window that hands its report as a layout and its values.
void add(QList<PeriodPrint>& prints, const char* window, const QString& name, const reportoutput::LayoutRun& run)
{
    // Naming ReportRun picks the other overload; passing the layout run on as it is would call
    // this function again without end.
    add(prints, window, name, ReportRun{.file = QStringLiteral("\\") + run.file, .parameters = run.values});
}

// The doctors' other reports of a period: the consolidated disbursements, the medical staff benefits of a revenue
// code, the commission not yet paid of each centre.
void doctorsPeriodWindows(QList<PeriodPrint>& prints, const QDate& start, const QDate& end)
{
    // The end date is given twice, closing the period and filling the date argument after it.
    for (const bool detailed : {false, true})
        for (const bool byTax : {false, true})
            add(prints, "frmAcctConso", QStringLiteral("detailed %1, by tax %2").arg(detailed).arg(byTax),
                disbursement::ConsolidatedRun(detailed, byTax, start, end, end));
    add(prints, "frmMedicalStaffBenefits", "laboratory", staffbenefits::BenefitsRun(start, end, "LB"));
    for (const int centre : {0, 1})
        add(prints, "frmCommission", QStringLiteral("unpaid of centre %1").arg(centre),
            commission::UnpaidRun(centre, start, end));
}

// The promissory notes of a period, by either date and with either option.
void notesWindow(QList<PeriodPrint>& prints, const QDate& start, const QDate& end)
{
    // Both flags are crossed, so the two are also seen together, which options turned on singly
    // would not show.
    for (const bool byDueDate : {false, true})
        for (const bool firstOption : {false, true})
            add(prints, "frmPromisoryNoteReport",
                QStringLiteral("by due date %1, option %2").arg(byDueDate).arg(firstOption),
                notes::PromissoryListRun(start, end, byDueDate, firstOption));
}

// The doctors' fee reports of a period, each with and without the balances.
void doctorsWindow(QList<PeriodPrint>& prints, const QDate& start, const QDate& end)
{
    for (const medicalfee::DoctorsReportRow& row : medicalfee::DoctorsReportRows())
        for (const bool withBalances : {false, true}) {
            const medicalfee::DoctorsReport report =
                row.build({.withBalances = withBalances, .start = DateText(start), .end = DateText(end)});
            // The field name parameters makes these braces a ReportRun; the layout overload has
            // values instead.
            add(prints, "frmMedicalFeeCollection",
                QString::fromLatin1(row.key) + (withBalances ? " with balances" : ""),
                {.file = QStringLiteral("\\") + report.file, .parameters = report.parameters});
        }
}

// The employees' payments by salary deduction: every employee, and the demo hospital's employees' classification.
void payrollWindow(QList<PeriodPrint>& prints, const QDate& start, const QDate& end)
{
    for (const bool everyEmployee : {true, false}) {
        // The classification is passed in both cases, and everyEmployee alone differs between the
        // two calls.
        const reportoutput::LayoutRun report =
            payroll::EmployeesPaymentsFor(everyEmployee, start, end, "S", "HOSPITAL EMPLOYEES");
        add(prints, "frmEmployeesPayments", everyEmployee ? "every employee" : "one classification", report);
    }
}

// The company statements window, for the scope's account and for every account, and the period: the overall statement
// of each kind in each format the window's boxes choose (the cut-off, the foundation's and its details, the QWT format
// and its summarized salary deductions), the agings by company after their recompute, the reports-format agings and the
// transmittal reports of every user; and the corporate-format statement of the same account.
void statementsWindows(QList<PeriodPrint>& prints, const QDate& start, const QDate& end, const PrintScope& scope)
{
    // One set of inputs is changed step by step through this function. The lambda below sees it by
    // reference, so the account and report type must be in place before each call to it.
    statements::CompanyStatementInputs in{.accountCode = scope.account,
                                          .beginDate = DateText(start),
                                          .endDate = DateText(end),
                                          .company = {"COMPANY", "ADDRESS", "OFFICER"},
                                          .employeeName = "CLERK",
                                          .hospitalName = ModTOLV::HospitalName,
                                          .hospitalAddress = ModTOLV::HospitalAddress};
    const auto statement = [&](const QString& name, const statements::CompanyStatement& report,
                               const char* window = "frmStatementOfAccounts") {
        // A subreport, where the statement has one, gets the same values as the main report.
        QList<reportwindows::Subreport> subreports;
        if (!report.subreport.isEmpty())
            subreports.append({report.subreport, report.values});
        // The kind is put in capitals only for the recompute test, so "Endorsement" is asked about
        // as "ENDORSEMENT", while the report itself was built from the kind as written.
        const QString kind = in.reportType.toUpper();
        add(prints, window, name,
            ReportRun{
                .file = QStringLiteral("\\") + report.file, .parameters = report.values, .subreports = subreports},
            statements::KindRecomputesTheAging(kind)
                ? QStringList{statements::AgingRecomputeStatement(in.beginDate, in.endDate, in.accountCode)}
                : QStringList());
    };
    const QList<std::pair<const char*, statements::OverallStatementFormat>> formats{
        {"plain", {}},
        {"cut-off", {.cutOff = true}},
        {"foundation", {.kestal = true}},
        {"foundation, cut-off", {.cutOff = true, .kestal = true}},
        {"foundation, cut-off, detailed", {.cutOff = true, .kestal = true, .kestalDetails = true}},
        {"QWT", {.qwtFormat = true}},
        {"QWT, salary deductions summarized", {.qwtFormat = true, .sdSummary = true}}};
    // Each pass gives 3 kinds by 7 formats and 9 further kinds, 30 prints; with both passes and
    // the corporate format that is 61 before repeats are dropped. The empty account stands for
    // every account.
    for (const QString& account : {scope.account, QString()}) {
        in.accountCode = account;
        const QString whose = account.isEmpty() ? QStringLiteral(", every account") : QString();
        for (const char* kind : {"I", "O", "A"})
            for (const auto& [name, format] : formats) {
                in.reportType = QString::fromLatin1(kind);
                in.format = format;
                statement(in.reportType + ' ' + QString::fromLatin1(name) + whose, statements::CompanyStatementFor(in));
            }
        // Without this the remaining kinds would inherit the last format of the loop above, QWT
        // with summarized deductions.
        in.format = {};
        for (const char* kind : {"C", "D", "E", "F", "G", "Endorsement", "Endorsement Detailed",
                                 "Endorsement IN PATIENT", "Endorsement OUT PATIENT"}) {
            in.reportType = QString::fromLatin1(kind);
            statement(in.reportType + whose, statements::CompanyStatementFor(in));
        }
    }
    // The last pass left the account empty, so the scope's own is put back.
    in.accountCode = scope.account;
    // The last kind walked would otherwise still be there when the lambda decides on a recompute
    // for this statement.
    in.reportType.clear();
    statement("corporate format", statements::VrelFormatStatement(in), "frmStatementOfAccountsVrelFormat");
}

} // namespace

// The order of the calls matters beyond the order of the result: among prints with equal content
// the earliest walked gives its window and name to the one that is kept.
QList<PeriodPrint> PeriodPrints(const QDate& start, const QDate& end, const QString& employeeCode,
                                const PrintScope& scope)
{
    QList<PeriodPrint> walked;
    periodWindow(walked, start, end, employeeCode, scope);
    agingWindow(walked, start, end, employeeCode, scope);
    monthWindow(walked, start, end);
    dateWindows(walked, start, end);
    listWindows(walked, start, end);
    financialWindows(walked, start, end, employeeCode, scope);
    receivableWindows(walked, start, end, employeeCode, scope);
    doctorsWindow(walked, start, end);
    doctorsPeriodWindows(walked, start, end);
    notesWindow(walked, start, end);
    payrollWindow(walked, start, end);
    statementsWindows(walked, start, end, scope);
    // A choice that changes nothing of what is printed is printed once.
    QList<PeriodPrint> prints;
    QSet<QString> seen;
    for (const PeriodPrint& print : walked) {
        // A missing layout shows up in two ways: as an empty file when a builder made the run
        // itself, and as a lone backslash when the prefix was put before an empty file here.
        if (print.run.file.isEmpty() || print.run.file == u"\\")
            continue;
        // The window, the name and the caption are left out on purpose of the comparison, so equal
        // content from two different windows also counts as one print. The statements are part of
        // it: the same layout and values after a different recompute stay a separate print.
        QStringList signature{print.run.file, print.before.join('\n')};
        for (const QVariant& value : print.run.parameters)
            signature << value.toString();
        for (const reportwindows::Subreport& sub : print.run.subreports) {
            signature << sub.name;
            for (const QVariant& value : sub.parameters)
                signature << value.toString();
        }
        // The separator keeps the borders between values: "AB" with "C" and "A" with "BC" would be
        // the same key if simply run together.
        const QString key = signature.join(QChar(0x1f));
        if (!seen.contains(key)) {
            seen.insert(key);
            prints.append(print);
        }
    }
    return prints;
}

// Takes the names from an actual walk, so a window whose prints were all dropped, for want of a
// layout or as repeats of another window's, is not listed. No class is named, so the scope options
// play no part.
QStringList WalkedPeriodWindows()
{
    QStringList windows;
    // Each window is listed once, in the order of its first kept print. The whole walk runs for
    // this, so the globals it reads must be set up here too.
    for (const PeriodPrint& print : PeriodPrints(QDate(2026, 11, 1), QDate(2026, 11, 30), "00101"))
        if (!windows.contains(print.window))
            windows << print.window;
    return windows;
}

} // namespace support
