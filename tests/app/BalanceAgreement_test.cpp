#include "../reportwindows/PeriodPrints.h"
#include "ReceivableStay.h"
#include "arreports/frmOpenItemsReport.h"
#include "arreports/frmQO.h"
#include "arreports/frmSummaryOfUnpaidBills.h"
#include "breakdown/frmSOABreakDownPartition.h"
#include "breakdown/frmSOABreakDownPartitionVer2.h"
#include "breakdown/frmSOABreakdownPerItem.h"
#include "core/ReportOutput.h"
#include "core/frmReportViewervbModal.h"
#include "invoicing/frmUnpaidbyInvoice.h"
#include "notes/frmPromisory.h"
#include "notes/frmReminderLetter.h"
#include "platform/lang/Conversions.h"
#include "platform/receivable/LineAccount.h"
#include "platform/receivable/StayKind.h"
#include "platform/report/Layout.h"
#include "platform/report/ShowRecorder.h"
#include "reportwindows/PeriodReports.h"
#include "reportwindows/frmReportDate.h"
#include "statements/StatementRoutines.h"
#include "statements/frmStatementOfAccountOptions.h"
#include "statements/frmStatementOfAccountViewing.h"
#include "statements/frmStatementOfAccounts.h"
#include "support/PinnedClock.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <functional>
#include <map>
#include <optional>

// Every report that prints a balance agrees with the one definition of what a stay owes: the stay of the employees'
// company account takes a line of every kind, each through its own window (charges and a doctor's fee, a fee payment,
// a deposit applied to the fees, a salary deduction of the bill and of the fee, a partition giving the HMO a share of
// both, the senior citizen's discount with the doctor's share, the package deal, a credit and a refund to the doctor),
// and then every layout whose print has a balance column is printed as its window prints it: each balance printed of
// the stay is what the stay, or one of its accounts, owes on its bill, its fees or both, by its receivable lines
// (receivable::AccountBalancesOf); a report that totals many stays moves its total by as much.
namespace balanceagreement {

using lang::Currency;

// What a heading or caption says when it names a balance: "Balance", "owed", an amount or account "due".
const QRegularExpression& BalanceCaption()
{
    static const QRegularExpression caption(R"(\bbalance\b|\bowed\b|\b(amount|account) due\b)",
                                            QRegularExpression::CaseInsensitiveOption);
    return caption;
}

// The printed balances of a report: the figure of each line naming the stay under the column headed by a balance's
// caption (its last figure where none is), and its total: the last figure of the last line whose caption names a
// balance (a statement's summary totals its charges and its credits before the balance due), else of its report
// footer.
struct PrintedBalances {
    QList<Currency> ofTheStay;
    Currency total;
    bool prepared = false;
};

PrintedBalances BalancesOf(const std::shared_ptr<report::Report>& prepared, const QString& stay)
{
    PrintedBalances printed;
    if (!prepared)
        return printed;
    printed.prepared = true;
    bool captioned = false;
    // The column headed by a balance's caption, from the left margin to its end: a line that ages or charges interest
    // on the balance prints its buckets or its interest after it.
    std::optional<std::pair<int, int>> balanceColumn;
    const auto isNumber = [](const report::Cell& cell) { return cell.value.IsNumber(); };
    const auto headings = [&](const report::Line& line) {
        for (const report::Cell& cell : line.cells)
            if (!isNumber(cell) && cell.text.contains(BalanceCaption()))
                balanceColumn = std::pair{cell.x, cell.x + cell.width};
    };
    const report::Document& document = prepared->Fill();
    for (const report::Line& line : document.pageHeader)
        headings(line);
    for (const report::Line& line : document.body) {
        if (line.kind == report::LineKind::PageHeader || line.kind == report::LineKind::GroupHeader ||
            line.kind == report::LineKind::ReportHeader)
            headings(line);
        if (line.kind == report::LineKind::PageHeader || line.kind == report::LineKind::PageFooter)
            continue;
        bool names = false, balance = false;
        Currency last;
        std::optional<Currency> underBalance;
        bool number = false;
        for (const report::Cell& cell : line.cells) {
            names = names || cell.text.trimmed() == stay;
            balance = balance || cell.text.contains(BalanceCaption());
            if (isNumber(cell)) {
                last = cell.value.IsAmount() ? cell.value.Amount() : Currency::FromDouble(cell.value.ToDouble());
                number = true;
                if (balanceColumn && cell.x < balanceColumn->second && cell.x + cell.width > balanceColumn->first)
                    underBalance = last;
            }
        }
        if (names && number)
            printed.ofTheStay << underBalance.value_or(last);
        if (number && (balance || (!captioned && line.kind == report::LineKind::ReportFooter))) {
            printed.total = underBalance.value_or(last);
            captioned = captioned || balance;
        }
    }
    return printed;
}

// The layouts of the shipped reports whose print has a balance column: a heading or caption that says "Balance",
// "owed" or an amount or account "due" (a column the layout's query names Balance but heads "Payment" is a payment).
// Their parts and sub-reports count as theirs.
bool PrintsABalance(const report::LayoutDef& layout)
{
    const QRegularExpression& caption = BalanceCaption();
    QList<const report::SectionDef*> sections{&layout.reportHeader, &layout.pageHeader, &layout.detail,
                                              &layout.reportFooter, &layout.pageFooter};
    for (const report::GroupDef& group : layout.groups)
        sections << &group.header << &group.footer;
    for (const report::SectionDef* section : sections)
        for (const report::RowDef& row : section->rows)
            for (const report::ItemDef& item : row.items)
                if (item.kind == report::ItemKind::Text && item.text.contains(caption))
                    return true;
    for (const auto& sub : layout.subreports)
        if (PrintsABalance(*sub))
            return true;
    return false;
}

QStringList LayoutsThatPrintABalance(const QString& folder)
{
    QStringList layouts;
    for (const QString& file : QDir(folder).entryList({QStringLiteral("*.rpt")}, QDir::Files, QDir::Name))
        if (PrintsABalance(report::LoadLayout(QDir(folder).filePath(file))))
            layouts << file.toLower();
    return layouts;
}

// The layouts that print a balance but no print of this stay reaches, each with the reason.
const std::map<QString, const char*> kNotPrinted = {
    {"consolidatedarpatients.rpt",
     "the consolidated AR of a patient is enabled only while the searcher's Master File filter is chosen, and that "
     "option is hidden: no user reaches the print"},
    {"opdsoa_assesssummaryrentals.rpt", "the rental assessments of the period; no stay's balance"},
    {"rentalsummary.rpt", "the rental assessments of the period; no stay's balance"},
};

// The layouts held by a test case of their own (below), each with why: their window stores what it prints, or their
// print needs a step of its own after the stay's lines.
const std::map<QString, const char*> kHeldByTheirOwnCase = {
    {"thirdnotice.rpt", "the collection notices store the notice they print"},
    {"finalnotice.rpt", "the collection notices store the notice they print"},
    {"promissorynote.rpt", "the promissory note stores the note it prints"},
    {"promissorynotev2.rpt", "the promissory note stores the note it prints"},
    {"soa_summarized_columns_hmo.rpt", "the HMO allocation's departmental statement, after the allocation window"},
    {"soa_summarized_columns_hmo2.rpt", "the second HMO's statement, after the two-HMO allocation window"},
    {"aging_invoice.rpt", "the aging with invoice numbers lists the stays an invoice billed: after the transmittal"},
    {"unpaidbillsinvoice.rpt", "the unpaid bills by invoice list the stays an invoice billed: after the transmittal"},
};

// The layouts held by a stay that the company's in-patient stay is not, each by the case named: the HMO's share of the
// stay once billed, the patient's own account, a visit of the patient's or of the company's account, the stay still
// admitted at the period's end, a stay of the charity office's account, a stay paid beyond its bill.
const std::map<QString, const char*> kHeldByOtherStays = {
    {"hmoaccountreceivablesummary.rpt", "TheHMOsPrintsOfItsBilledShareAreWhatItOwes"},
    {"hmodetailedaccountreceivablereport.rpt", "TheHMOsPrintsOfItsBilledShareAreWhatItOwes"},
    {"receivabledischarges_krvprooflist.rpt", "TheHMOsPrintsOfItsBilledShareAreWhatItOwes"},
    {"tolvqapart2.rpt", "TheHMOsPrintsOfItsBilledShareAreWhatItOwes"},
    {"transmittal_clinic_detailed_hmo.rpt", "TheHMOsPrintsOfItsBilledShareAreWhatItOwes"},
    {"transmittedoutstandingbalances.rpt", "TheHMOsPrintsOfItsBilledShareAreWhatItOwes"},
    {"agingpersonal_zuq.rpt", "ThePrintsOfAPatientsOwnAccountAreWhatTheStayOwes"},
    {"agingpersonalsummary_zuq.rpt", "ThePrintsOfAPatientsOwnAccountAreWhatTheStayOwes"},
    {"agingpersonalsummarywithpf_zuq.rpt", "ThePrintsOfAPatientsOwnAccountAreWhatTheStayOwes"},
    {"agingpersonalwithpf_zuq.rpt", "ThePrintsOfAPatientsOwnAccountAreWhatTheStayOwes"},
    {"collectorsassignedarea.rpt", "ThePrintsOfAPatientsOwnAccountAreWhatTheStayOwes"},
    {"monthlypersonalaccounts5tup.rpt", "ThePrintsOfAPatientsOwnAccountAreWhatTheStayOwes"},
    {"monthlypersonalaccounts5tup_cutoff.rpt", "ThePrintsOfAPatientsOwnAccountAreWhatTheStayOwes"},
    {"monthlypersonalaccountswithbalances.rpt", "ThePrintsOfAPatientsOwnAccountAreWhatTheStayOwes"},
    {"overallstatementofaccountall.rpt", "ThePrintsOfAPatientsOwnAccountAreWhatTheStayOwes"},
    {"overallstatementofaccountall_cutoff.rpt", "ThePrintsOfAPatientsOwnAccountAreWhatTheStayOwes"},
    {"personalaccountsdetailed.rpt", "ThePrintsOfAPatientsOwnAccountAreWhatTheStayOwes"},
    {"personalaccountssummary.rpt", "ThePrintsOfAPatientsOwnAccountAreWhatTheStayOwes"},
    {"opd_soa_completechargeslip.rpt", "ThePrintsOfAVisitAreWhatItOwes"},
    {"opd_soa_completedepartmental.rpt", "ThePrintsOfAVisitAreWhatItOwes"},
    {"opd_soa_completedepartmental_nopayment.rpt", "ThePrintsOfAVisitAreWhatItOwes"},
    {"opd_soa_confinementbyuser.rpt", "ThePrintsOfAVisitAreWhatItOwes"},
    {"opd_soa_confinementchargeslip.rpt", "ThePrintsOfAVisitAreWhatItOwes"},
    {"opd_soa_confinementdepartmental.rpt", "ThePrintsOfAVisitAreWhatItOwes"},
    {"opd_soacompletebydate.rpt", "ThePrintsOfAVisitAreWhatItOwes"},
    {"opd_soacompletedetailed.rpt", "ThePrintsOfAVisitAreWhatItOwes"},
    {"opd_soadetailed.rpt", "ThePrintsOfAVisitAreWhatItOwes"},
    {"opdaccountstatus.rpt", "ThePrintsOfAVisitAreWhatItOwes"},
    {"opdsoa_batchsummary.rpt", "ThePrintsOfAVisitAreWhatItOwes"},
    {"untransmittedaccountsdetailedoutpatient.rpt", "TheCompanysUntransmittedVisitIsWhatItOwes"},
    {"agingwadd_ver2_confined.rpt", "TheAgingOfTheAdmittedIsWhatAStayStillAdmittedOwes"},
    {"pcsomonitoring.rpt", "TheCharityOfficesMonitoringIsWhatItsStayOwes"},
    {"receivablemovementsummarycredit.rpt", "TheOverpaymentsAreWhatAStayPaidBeyondItsBillOwes"},
    {"subsidiaryledgerfullpaid.rpt", "TheOverpaymentsAreWhatAStayPaidBeyondItsBillOwes"},
};

// The layouts a case holds.
QStringList HeldBy(const char* testCase)
{
    QStringList layouts;
    for (const auto& [layout, by] : kHeldByOtherStays)
        if (QLatin1String(by) == QLatin1String(testCase))
            layouts << layout;
    return layouts;
}

} // namespace balanceagreement

namespace {

using balanceagreement::BalancesOf;
using balanceagreement::HeldBy;
using balanceagreement::kHeldByOtherStays;
using balanceagreement::kNotPrinted;
using balanceagreement::LayoutsThatPrintABalance;
using balanceagreement::PrintedBalances;
using lang::Currency;

class BalanceAgreement : public app_tests::ReceivableStay {
protected:
    // The patient's own payment on the stay.
    inline static const Currency kPersonalPayment = Currency(300);
    // The payment of a stay of the patient's own account, beyond its bill.
    inline static const Currency kOwnPayment = Currency(2000);

    // The lines of every kind, each through its window, dated the 10th of December.
    void enterEveryKindOfLine() { ReceivableStay::enterEveryKindOfLine(kPersonalPayment); }

    // A print of a layout as its window builds it, before and after the stay's lines.
    struct Print {
        QString name;
        std::function<std::shared_ptr<report::Report>()> print;
        // What the print adds to a balance by its choices: a statement without the personal payments prints the
        // balance before them.
        Currency beyond;
        // What its line of the stay names when that is not the stay's number: the account of a print of a line per
        // account, whose line moves by the account's share of the stay.
        QString names;
    };

    std::shared_ptr<report::Report> printRun(const support::PeriodPrint& p)
    {
        for (const QString& statement : p.before)
            session::Connection().Execute(statement);
        const reportoutput::PreparedReport prepared =
            reportoutput::Prepare(ModTOLV::ReportsFolder + p.run.file, p.run.parameters);
        if (prepared)
            for (const reportwindows::Subreport& sub : p.run.subreports)
                reportoutput::PrepareSubreport(prepared, sub.name, sub.parameters);
        return prepared;
    }

    // The report the window `drive` works shows last; nothing when it shows none.
    std::shared_ptr<report::Report> shown(const std::function<void()>& drive)
    {
        report::ShowRecorder shows;
        modals.On<frmReportViewervbModal>([](frmReportViewervbModal& viewer) { viewer.Unload(); });
        drive();
        return shows.Records().isEmpty() ? nullptr : shows.Records().last().report;
    }

    // A hospital's way of printing its statements: its client, its settings and the boxes the clerk changes on the
    // statement window before choosing an option.
    struct StatementWay {
        const char* name;
        QList<int> options; // the options whose layout the way changes
        Currency beyond;    // what its statements add to the balance
        QString client;
        std::function<void()> settings;
        std::function<void(frmStatementOfAccountOptions&)> boxes;
    };

    // The statement window from the stay's ledger, its option `option` chosen: the report it shows.
    std::shared_ptr<report::Report> statement(int option, const StatementWay& way = {})
    {
        const QString client = ModTOLV::ClientCode;
        const bool hmoTabular = ModTOLV::IsHMOTabular, columnar = ModTOLV::IsSOAColumnar;
        const short partitionV2 = ModTOLV::ActivatePartitionV2;
        if (way.name) {
            ModTOLV::ClientCode = way.client;
            if (way.settings)
                way.settings();
            // A hospital runs under its settings from the program's start: the PHIC package summary that an earlier
            // print under other settings left asked for is not this hospital's.
            statements::PHICPackageSummary = false;
        }
        report::ShowRecorder shows;
        const auto offered = std::make_shared<bool>(true);
        modals.On<frmStatementOfAccountOptions>([option, offered, way](frmStatementOfAccountOptions& w) {
            *offered = option < w.optOptions.Count() && w.optOptions[option]->isEnabled();
            if (*offered) {
                if (way.boxes)
                    way.boxes(w);
                w.optOptions[option]->click();
            }
            w.Unload();
        });
        // The breakdown per item is a window of its own, not a statement's print.
        modals.On<frmSOABreakdownPerItem>([](frmSOABreakdownPerItem& w) { w.Unload(); });
        openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[0]->click(); });
        ModTOLV::ClientCode = client;
        ModTOLV::IsHMOTabular = hmoTabular;
        ModTOLV::IsSOAColumnar = columnar;
        ModTOLV::ActivatePartitionV2 = partitionV2;
        return *offered && !shows.Records().isEmpty() ? shows.Records().last().report : nullptr;
    }
    // The ways of the statements whose layouts turn on a box or a setting, each over every option.
    QList<Print> statementWays()
    {
        const auto untick = [](QCheckBox* box) {
            if (box->isChecked())
                support::Click(box);
        };
        const QList<StatementWay> ways{
            {"without personal payment",
             {9, 14, 15, 19},
             kPersonalPayment,
             "",
             {},
             [untick](frmStatementOfAccountOptions& w) { untick(w.chkWIthPersonalPayment); }},
            {"hospital bill only",
             {4, 10},
             {},
             "",
             {},
             [untick](frmStatementOfAccountOptions& w) { untick(w.chkSOA[1]); }},
            {"HMO tabular", {18}, {}, "", [] { ModTOLV::IsHMOTabular = true; }, {}},
            {"fees only", {4, 10}, {}, "", {}, [untick](frmStatementOfAccountOptions& w) { untick(w.chkSOA[0]); }},
            {"PDF", {4, 10, 15}, {}, "TRUO", {}, [](frmStatementOfAccountOptions& w) { support::Click(w.chkPDF); }},
            {"HMO tabular, tabular format",
             {4},
             {},
             "",
             [] {
                 ModTOLV::IsHMOTabular = true;
                 ModTOLV::IsSOAColumnar = true;
             },
             {}},
            {"HMO tabular, tabular format, PDF",
             {4},
             {},
             "TRUO",
             [] {
                 ModTOLV::IsHMOTabular = true;
                 ModTOLV::IsSOAColumnar = true;
             },
             [](frmStatementOfAccountOptions& w) { support::Click(w.chkPDF); }},
            {"partition V2", {15}, {}, "", [] { ModTOLV::ActivatePartitionV2 = 1; }, {}},
        };
        QList<Print> all;
        for (const StatementWay& way : ways)
            for (const int option : way.options)
                all.append({QStringLiteral("statement option %1, %2").arg(option).arg(way.name),
                            [this, option, way] { return statement(option, way); }, way.beyond});
        return all;
    }

    // A menu item's window under the client `client`, handled by `inWindow`: the report it shows last.
    template <class Window>
    std::shared_ptr<report::Report> fromMenu(const char* item, const QString& client,
                                             const std::function<void(Window&)>& inWindow)
    {
        const QString was = ModTOLV::ClientCode;
        ModTOLV::ClientCode = client;
        const std::shared_ptr<report::Report> report = shown([&] {
            modals.On<Window>([=, this](Window& w) {
                inWindow(w);
                if (w.IsLoaded())
                    w.Unload();
            });
            frmMain::Default().Item(QString::fromLatin1(item))->trigger();
        });
        ModTOLV::ClientCode = was;
        return report;
    }
    // Chooses the stay's account in a report window's "Specific" account box, as the clerk types it.
    template <class Window>
    static void chooseTheAccount(Window& w)
    {
        support::Click(w.optOption[1]);
        w.txtAccount[0]->clear();
        support::Type(w.txtAccount[0], "E0777");
        support::Press(w.txtAccount[0], Qt::Key_Tab);
    }

    // A company statement of the statement of accounts window, for the stay's account and December: the kind its
    // menu item opens, under the client whose format boxes `format` ticks.
    Print companyStatement(const char* item, const QString& client, const QString& name,
                           const std::function<void(frmStatementOfAccounts&)>& format = {})
    {
        return {QString::fromLatin1(item) + " " + name, [this, item, client, format] {
                    return fromMenu<frmStatementOfAccounts>(
                        item, client, [this, client, format](frmStatementOfAccounts& w) {
                            chooseTheAccount(w);
                            if (client == u"KRV")
                                dialogs.Expect("Do you wish to export the report?").Answer(ui::vbNo);
                            w.dtpBeginningDate->SetValue(QDate(2026, 12, 1));
                            w.dtpEndingDate->SetValue(QDate(2026, 12, 31));
                            if (format)
                                format(w);
                            support::Click(w.optOptions[0]);
                        });
                }};
    }
    QList<Print> companyStatements()
    {
        const auto untick = [](QCheckBox* box) {
            if (box->isChecked())
                support::Click(box);
        };
        const auto tick = [](QCheckBox* box) {
            if (!box->isChecked())
                support::Click(box);
        };
        QList<Print> all;
        for (const char* item : {"mnuInPatientSOA", "mnuAllSOA"}) {
            all << companyStatement(item, "", "with cut-off");
            all << companyStatement(item, "", "without cut-off",
                                    [untick](frmStatementOfAccounts& w) { untick(w.chkCutOff); });
            all << companyStatement(item, "KRV", "Kestal with cut-off",
                                    [tick](frmStatementOfAccounts& w) { tick(w.chkKestal); });
            all << companyStatement(item, "KRV", "Kestal detailed with cut-off", [tick](frmStatementOfAccounts& w) {
                tick(w.chkKestal);
                tick(w.chkKestalDetails);
            });
            all << companyStatement(item, "KRV", "Kestal without cut-off", [tick, untick](frmStatementOfAccounts& w) {
                tick(w.chkKestal);
                untick(w.chkCutOff);
            });
            all << companyStatement(item, "QWT", "QWT format");
            all << companyStatement(item, "QWT", "QWT summarized deductions",
                                    [tick](frmStatementOfAccounts& w) { tick(w.chkSDSummary); });
        }
        for (const char* item : {"mnuAgingbyCompany", "mnuAgingbyCompanyWithInvoice"})
            all << companyStatement(item, "", "aging");
        for (const char* item : {"mnuAgingDetailed(1)", "mnuAgingDetailed(2)"})
            all << companyStatement(item, "JELTO", "aging, reports format");
        return all;
    }

    // The summary of unpaid bills of the stay's account, each of its menu items, arranged either way.
    QList<Print> unpaidBills()
    {
        QList<Print> all;
        for (const char* item : {"mnuSOAAll", "mnuUnpaidNoNegative"})
            for (const int sorting : {0, 1})
                all.append(
                    {QString::fromLatin1(item) + (sorting ? " by name" : " by discharge date"), [this, item, sorting] {
                         return fromMenu<frmSummaryOfUnpaidBills>(item, "", [sorting](frmSummaryOfUnpaidBills& w) {
                             chooseTheAccount(w);
                             support::Click(w.optSorting[sorting]);
                             support::Click(w.optOptions[0]);
                         });
                     }});
        return all;
    }

    static QStringList balanceLayoutsShipped()
    {
        return LayoutsThatPrintABalance(QString(ModTOLV::ReportsFolder).replace('\\', '/'));
    }

    // What each of `all` prints of the stay (or of what it names), printed now.
    QList<PrintedBalances> printEach(const QList<Print>& all)
    {
        QList<PrintedBalances> printed;
        for (const Print& p : all) {
            SCOPED_TRACE(p.name.toStdString());
            printed << BalancesOf(p.print(), p.names.isEmpty() ? stay : p.names);
        }
        return printed;
    }

    // What the stay and each of its accounts owe, on each side, by its receivable lines: the figures a print of it may
    // show; `text` tells them account by account.
    QSet<qint64> owedFigures(QString* text = nullptr)
    {
        const QList<receivable::AccountBalance> accounts = receivable::AccountBalancesOf(*data_, stay);
        EXPECT_FALSE(accounts.isEmpty()) << stay.toStdString();
        receivable::AccountBalance whole;
        QSet<qint64> owed;
        QStringList told;
        for (const receivable::AccountBalance& account : accounts) {
            whole.hospitalBill += account.hospitalBill;
            whole.doctorsFees += account.doctorsFees;
            owed << account.hospitalBill.Raw() << account.doctorsFees.Raw() << account.Total().Raw();
            told << account.account + ": " + account.hospitalBill.ToString() + " + " + account.doctorsFees.ToString();
        }
        owed << whole.hospitalBill.Raw() << whole.doctorsFees.Raw() << whole.Total().Raw();
        if (text)
            *text = told.join("; ");
        return owed;
    }

    // The layouts printed by `all`, and those whose print lists the stay or moves by it.
    struct Held {
        QSet<QString> printed, listing;
    };
    // Prints each of `all` again, after the stay's lines, and holds each balance it prints of the stay (or the move of
    // its total since `before`) to one of the `owed` figures.
    Held holdToTheDefinition(const QList<Print>& all, const QList<PrintedBalances>& before, const QSet<qint64>& owed,
                             const QStringList& balanceLayouts)
    {
        Held held;
        for (int i = 0; i < all.size(); ++i) {
            SCOPED_TRACE(all[i].name.toStdString());
            const std::shared_ptr<report::Report> report = all[i].print();
            if (!report)
                continue;
            const QString layout = QFileInfo(QString(report->FilePath()).replace('\\', '/')).fileName().toLower();
            const PrintedBalances after = BalancesOf(report, all[i].names.isEmpty() ? stay : all[i].names);
            const QString name = all[i].name + " (" + layout + ")";
            const auto agrees = [&](const Currency& printed) { return owed.contains((printed - all[i].beyond).Raw()); };
            held.printed << layout;
            if (!balanceLayouts.contains(layout))
                continue;
            Currency sum, sumBefore;
            for (const Currency& line : after.ofTheStay)
                sum += line;
            for (const Currency& line : before[i].ofTheStay)
                sumBefore += line;
            // A line per account moves by the account's share of the stay.
            if (!all[i].names.isEmpty()) {
                if ((sum - sumBefore).IsZero())
                    continue;
                held.listing << layout;
                if (!agrees(sum - sumBefore))
                    ADD_FAILURE() << name.toStdString() << " moves the line of " << all[i].names.toStdString() << " by "
                                  << (sum - sumBefore).ToString().toStdString();
                continue;
            }
            const Currency moved = after.total - before[i].total;
            if (!after.ofTheStay.isEmpty() || !moved.IsZero())
                held.listing << layout;
            // A report of a line per stay prints the stay's balance on each; one of a line per entry runs the balance
            // to its last line or totals it.
            if (!after.ofTheStay.isEmpty()) {
                const bool eachLine = std::all_of(after.ofTheStay.begin(), after.ofTheStay.end(), agrees);
                if (!eachLine && !agrees(sum) && !agrees(after.ofTheStay.last())) {
                    QStringList printed;
                    for (const Currency& line : after.ofTheStay)
                        printed << line.ToString();
                    ADD_FAILURE() << name.toStdString() << " prints the stay's balance as "
                                  << printed.join(", ").toStdString();
                }
            } else if (!moved.IsZero() && !agrees(moved)) {
                ADD_FAILURE() << name.toStdString() << " moves its total by " << moved.ToString().toStdString();
            }
        }
        return held;
    }

    QList<Print> prints()
    {
        QList<Print> all;
        for (const support::PeriodPrint& p : support::PeriodPrints(QDate(2026, 12, 1), QDate(2026, 12, 31), "00101",
                                                                   {.account = "E0777", .businessClass = "S"}))
            all.append({p.window + " / " + p.name, [this, p] { return printRun(p); }});
        all << companyStatements() << unpaidBills() << statementWays();
        for (int option = 0; option < 24; ++option)
            all.append({"statement option " + QString::number(option), [this, option] { return statement(option); }});
        all.append({"ledger, complete", [this] {
                        return shown(
                            [this] { openLedger(stay, [](PatientsLedgerBase& w) { w.mnuComplete->trigger(); }); });
                    }});
        all.append({"ledger, list of AR entries", [this] {
                        return shown(
                            [this] { openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[6]->click(); }); });
                    }});
        all.append({"ledger, hospital bill and fees", [this] {
                        return shown([this] { openLedger(stay, [](PatientsLedgerBase& w) { w.mnuHBPS->trigger(); }); });
                    }});
        all.append({"ledger, confinement balances", [this] {
                        return shown([this] {
                            modals.On<frmOpenItemsReport>(
                                [](frmOpenItemsReport& w) { support::Click(w.optOptions[0]); });
                            openLedger(stay, [](PatientsLedgerBase& w) { w.mnuConfinementBalances->trigger(); });
                        });
                    }});
        for (const char* account : {"E0777", "C0002"})
            all.append({QString("open items of ") + account, [this, account] {
                            return shown([this, account] {
                                modals.On<frmOpenItemsReport>([account](frmOpenItemsReport& w) {
                                    support::Click(w.optOption[1]);
                                    w.txtAccount[0]->setText(account);
                                    support::Click(w.optOptions[0]);
                                });
                                frmMain::Default().Item("mnuAllOpenItems")->trigger();
                            });
                        }});
        all.append({"interest list of the account", [this] {
                        return shown([this] {
                            modals.On<frmUnpaidBill>([](frmUnpaidBill& w) {
                                w.txtRate->setText("2");
                                support::Focus(w.txtAccount[0]);
                                w.txtAccount[0]->clear();
                                support::Type(w.txtAccount[0], "E0777");
                                support::Press(w.txtAccount[0], Qt::Key_Tab);
                                w.dtpStartDate->SetValue(QDate(2026, 12, 1));
                                w.dtpEndDate->SetValue(QDate(2026, 12, 31));
                                support::Click(w.optOptions[0]);
                            });
                            modals.On<frmInterest>([](frmInterest& w) {
                                w.dtpDate->SetValue(QDate(2026, 12, 31));
                                support::Click(w.cmdPrint);
                            });
                            frmMain::Default().Item("mnuChargeInterest")->trigger();
                        });
                    }});
        all.append({"statement viewing", [this] {
                        return shown([this] {
                            frmStatementOfAccountViewing& w = frmStatementOfAccountViewing::Default();
                            w.AdmissionNumber = stay;
                            w.SortType = "D";
                            w.Load();
                            w.cmdPrint->click();
                            w.Unload();
                        });
                    }});
        return all;
    }

    // ---- The stays the company's in-patient stay is not ----

    // The period windows' prints of `layouts` (lower case) for December, with the account and class of the
    // windows' scope options.
    QList<Print> periodPrintsOf(const QStringList& layouts, const support::PrintScope& scope = {})
    {
        QList<Print> all;
        for (const support::PeriodPrint& p :
             support::PeriodPrints(QDate(2026, 12, 1), QDate(2026, 12, 31), "00101", scope))
            if (layouts.contains(QFileInfo(QString(p.run.file).replace('\\', '/')).fileName().toLower()))
                all.append({p.window + " / " + p.name, [this, p] { return printRun(p); }});
        return all;
    }

    // The HMO's quality-objective posting of its balance on 12/10 (mnuPosting): generated and posted, in place of
    // the day's earlier posting when there is one.
    void postTheHMOsBalance()
    {
        const QString earlier = "Select %1 From Billing..tbTolvPostedSummaryLog Where AccountNum = 'C0002'";
        const bool again = scalar(earlier.arg("count(*)")).toInt() > 0;
        modals.On<frmQO>([=, this](frmQO& w) {
            w.dtpPeriod[1]->SetValue(QDate(2026, 12, 10));
            support::Focus(w.txtAccount[0]);
            w.txtAccount[0]->clear();
            support::Type(w.txtAccount[0], "C0002");
            support::Press(w.txtAccount[0], Qt::Key_Return);
            support::Click(w.cmdGenerate);
            if (again)
                dialogs
                    .Expect("Do you want to delete existing record posted last " +
                            lang::CStr(scalar(earlier.arg("TransDate"))) + " by " +
                            lang::CStr(scalar(earlier.arg("UserName"))) + "?")
                    .Answer(ui::vbYes);
            dialogs.Expect("Entry Successfully Posted.");
            support::Click(w.cmdPost);
            w.Unload();
        });
        frmMain::Default().Item("mnuPosting")->trigger();
    }

    // The prints of the HMO's receivables, each for the HMO or every account: its receivables by period (detailed,
    // the clinic's detailed, summary), its ledger of transmittals, its quality-objective posting of the day, and the
    // proof list of the stay's discharge day.
    QList<Print> hmoPrints()
    {
        QList<Print> all = periodPrintsOf(HeldBy("TheHMOsPrintsOfItsBilledShareAreWhatItOwes"),
                                          {.account = "C0002", .businessClass = "H"});
        // A line per account: the summary's names the account, the quality objective's its company.
        for (Print& p : all)
            if (p.name.contains("SUMMARY"))
                p.names = "C0002";
        const QString discharged = reportwindows::DateText(QDate(2026, 12, 8));
        const support::PeriodPrint proofList{
            "frmReportPeriod",
            "RECEIVABLE DISCHARGES - KRV of the discharge day",
            {periodreports::ProofListDumpStatement(discharged, "00101")},
            periodreports::ProofListRun(discharged, "00101", "Receivable Discharges - KRV", false)};
        all.append({proofList.name, [this, proofList] { return printRun(proofList); }});
        const reportwindows::ReportRun qa = reportwindows::FindRow(datereports::Rows(), "QA PART 2")
                                                ->build(reportwindows::DateText(QDate(2026, 12, 10)));
        all.append({"QA PART 2 of the posting's day",
                    [this, qa] {
                        return printRun({"frmReportDate", "QA PART 2", {}, qa});
                    },
                    {},
                    "KALINGA MEDICAL CARE (HMO)"});
        return all;
    }

    // A stay of the patient's own account, `number` (an admission, or a visit when it is no number) of patient
    // `hospNum`, a senior citizen of barangay POBLACION, admitted on 12/01 and discharged on 12/08: the stay the
    // fixture's saves go to from now on.
    void admitOnOwnAccount(const QString& number, const QString& hospNum, const QString& lastName)
    {
        const bool visit = !staykind::IsInPatient(number);
        for (const QString& sql : {
                 "INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, "
                 "SeniorCitizenID) VALUES ('" +
                     hospNum + "', '" + lastName + "', 'ROSA', 'DIAZ', 'F', '1948-05-20', 'SC-" + hospNum + "')",
                 "INSERT INTO Patient_Data..tbMaster2 (HospNum, Address2) VALUES ('" + hospNum + "', 'POBLACION')",
                 visit ? "INSERT INTO Patient_Data..tbOutPatient (IDNum, HospNum, AccountNum, AdmDate, DcrDate) "
                         "VALUES ('" +
                             number + "', '" + hospNum + "', '', '2026-12-01 08:00:00', '2026-12-08 10:00:00')"
                       : "INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, RoomID, AdmDate, DcrDate) "
                         "VALUES ('" +
                             number + "', '" + hospNum + "', '', 'W100', '2026-12-01 08:00:00', '2026-12-08 10:00:00')",
                 "INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum, PatientType) VALUES ('" + number +
                     "', '" + hospNum + "', '" + hospNum + "', '" + (visit ? "O" : "I") + "')",
             })
            data_->Execute(sql);
        stay = number;
    }

    // The stay admitted on the patient's own account charged to the company account `account` instead, as its admission
    // names it.
    void chargeTheStayTo(const QString& account)
    {
        const char* admissions = staykind::IsInPatient(stay) ? "Patient_Data..tbPatient" : "Patient_Data..tbOutPatient";
        for (const char* table : {admissions, "Billing..tbTolvMaster"})
            data_->Execute(
                QStringLiteral("UPDATE %1 SET AccountNum = '%2' WHERE IDNum = '%3'").arg(table, account, stay));
    }

    // The lines such a stay carries, each through its window, `ref` marking their documents: a laboratory and a
    // doctor's fee, a fee payment, the senior citizen's discount with the doctor's share, the patient's payment
    // beyond the bill, part of the credit refunded to the doctor, and a later charge of `laterTests` lipid profiles.
    void enterOwnAccountLines(const QString& ref, const QString& laterTests)
    {
        transactionEntry(
            3, {"LB", "LB101", "CS" + ref + "1", "10", "", "", "", "MD", "1001", "@clear", "1", "500", "", ""});
        transactionEntry(3, {"FP", "1001", "FP" + ref, "1", "100", "", ""});
        seniorDiscount();
        transactionEntry(3, {"PY", "PY" + ref, "1", kOwnPayment.ToString(), ""});
        refundToDoctor("20");
        transactionEntry(3, {"LB", "LB103", "CS" + ref + "2", laterTests, "", "", ""});
    }

    // Holds `all`, printed before and after `enter` puts the stay's lines, to the one definition: each layout the
    // case holds lists the stay (or moves by it).
    void holdsItsLayouts(const char* testCase, const QList<Print>& all, const std::function<void()>& enter)
    {
        const QStringList balanceLayouts = balanceLayoutsShipped();
        const QList<PrintedBalances> before = printEach(all);
        enter();
        QString owedText;
        const QSet<qint64> owed = owedFigures(&owedText);
        SCOPED_TRACE(owedText.toStdString());
        const Held held = holdToTheDefinition(all, before, owed, balanceLayouts);
        for (const QString& layout : HeldBy(testCase)) {
            EXPECT_TRUE(balanceLayouts.contains(layout)) << layout.toStdString() << " prints no balance";
            EXPECT_TRUE(held.listing.contains(layout))
                << layout.toStdString()
                << (held.printed.contains(layout) ? " never prints the stay's balance" : " is never printed");
        }
    }
};

TEST_F(BalanceAgreement, EveryPrintedBalanceOfTheStayIsWhatTheDefinitionSaysItOwes)
{
    const support::PinnedClock clock(pinBothClocks());
    const QStringList balanceLayouts = balanceLayoutsShipped();
    ASSERT_GT(balanceLayouts.size(), 50);

    const QList<Print> all = prints();
    const QList<PrintedBalances> before = printEach(all);

    enterEveryKindOfLine();

    QString owedText;
    const QSet<qint64> owed = owedFigures(&owedText);
    const Held held = holdToTheDefinition(all, before, owed, balanceLayouts);
    SCOPED_TRACE(owedText.toStdString());
    for (const QString& layout : balanceLayouts) {
        if (balanceagreement::kHeldByTheirOwnCase.count(layout))
            continue;
        const auto reason = kNotPrinted.find(layout);
        if (reason != kNotPrinted.end())
            EXPECT_FALSE(held.listing.contains(layout)) << layout.toStdString() << " is printed: " << reason->second;
        else if (kHeldByOtherStays.contains(layout))
            continue;
        else if (!held.printed.contains(layout))
            ADD_FAILURE() << layout.toStdString() << " prints a balance but nothing here prints it";
        else if (!held.listing.contains(layout))
            ADD_FAILURE() << layout.toStdString() << " prints a balance but never the stay's";
    }
}

// The prints whose window stores what it prints (a collection notice, a promissory note) or that need a step of their
// own (a statement after an allocation window, the aging with invoice numbers and the unpaid bills by invoice after
// the transmittal): each printed through its window after the stay's lines and held alike.
class BalancePrintedByItsWindow : public BalanceAgreement {
protected:
    // The report of `layout` among those the windows `drive` works show.
    std::shared_ptr<report::Report> shownLayout(const QString& layout, const std::function<void()>& drive)
    {
        report::ShowRecorder shows;
        modals.On<frmReportViewervbModal>([](frmReportViewervbModal& viewer) { viewer.Unload(); });
        drive();
        for (const report::ShowRecord& record : shows.Records())
            if (record.report &&
                QFileInfo(QString(record.report->FilePath()).replace('\\', '/')).fileName().toLower() == layout)
                return record.report;
        return nullptr;
    }

    // Holds a print of `layout`: it names the stay with a balance or moves its total, and each balance of the stay
    // (their sum, or the last, for a line per entry), else its total, is what the stay or one of its accounts owes.
    void holds(const QString& layout, const std::shared_ptr<report::Report>& report)
    {
        SCOPED_TRACE(layout.toStdString());
        held_ << layout;
        ASSERT_TRUE(report) << "nothing printed";
        ASSERT_EQ(QFileInfo(QString(report->FilePath()).replace('\\', '/')).fileName().toLower(), layout);
        const PrintedBalances printed = BalancesOf(report, stay);
        QString owedText;
        const QSet<qint64> owed = owedFigures(&owedText);
        SCOPED_TRACE(owedText.toStdString());
        const auto agrees = [&](const Currency& figure) { return owed.contains(figure.Raw()); };
        if (printed.ofTheStay.isEmpty()) {
            EXPECT_FALSE(printed.total.IsZero()) << "prints no balance of the stay";
            EXPECT_TRUE(agrees(printed.total))
                << "prints the stay's balance as " << printed.total.ToString().toStdString();
            return;
        }
        Currency sum;
        QStringList figures;
        for (const Currency& line : printed.ofTheStay) {
            sum += line;
            figures << line.ToString();
        }
        EXPECT_TRUE(std::all_of(printed.ofTheStay.begin(), printed.ofTheStay.end(), agrees) || agrees(sum) ||
                    agrees(printed.ofTheStay.last()))
            << "prints the stay's balance as " << figures.join(", ").toStdString();
    }

    // A collection notice of the stay from its ledger, the notice `option` chosen and saved: what it prints.
    std::shared_ptr<report::Report> notice(int option, const QString& layout)
    {
        return shownLayout(layout, [this, option] {
            modals.On<frmReminderLetter>([this, option](frmReminderLetter& w) {
                support::Click(w.optReminderOption[option]);
                dialogs.Expect("Collection Notice is successfully saved.");
                support::Click(w.cmdOptions[0]);
                w.Unload();
            });
            openLedger(stay, [](PatientsLedgerBase& w) { w.mnuReminder->trigger(); });
        });
    }

    // The stay's promissory note from its ledger, saved and printed under the note's version `version`.
    std::shared_ptr<report::Report> promissoryNote(short version, const QString& layout)
    {
        const short was = ModTOLV::ActivateTOLVPNV2;
        ModTOLV::ActivateTOLVPNV2 = version;
        const std::shared_ptr<report::Report> report = shownLayout(layout, [this] {
            modals.On<frmPromisory>([this](frmPromisory& w) {
                dialogs.Expect("Data successfully saved");
                support::Click(w.cmdOptions[0]);
                if (w.IsLoaded())
                    w.Unload();
            });
            openLedger(stay, [](PatientsLedgerBase& w) { w.mnuPromisory->trigger(); });
        });
        ModTOLV::ActivateTOLVPNV2 = was;
        return report;
    }

    // The HMO allocation's departmental statement from the statement window of the stay's ledger: the allocation
    // window `allocate` works, under the client `client`.
    template <class Allocation>
    std::shared_ptr<report::Report> hmoDepartmental(const QString& client, const QString& layout,
                                                    const std::function<void(Allocation&)>& allocate)
    {
        const QString was = ModTOLV::ClientCode;
        ModTOLV::ClientCode = client;
        const std::shared_ptr<report::Report> report = shownLayout(layout, [&] {
            modals.On<frmStatementOfAccountOptions>([=, this](frmStatementOfAccountOptions& w) {
                modals.On<Allocation>(allocate);
                w.mnuDepartmental->trigger();
                w.Unload();
            });
            openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[0]->click(); });
        });
        ModTOLV::ClientCode = was;
        return report;
    }

    QSet<QString> held_;
};

TEST_F(BalancePrintedByItsWindow, EachPrintsWhatTheDefinitionSaysTheStayOwes)
{
    const support::PinnedClock clock(pinBothClocks());
    enterEveryKindOfLine();

    holds("thirdnotice.rpt", notice(2, "thirdnotice.rpt"));
    holds("finalnotice.rpt", notice(4, "finalnotice.rpt"));
    holds("promissorynote.rpt", promissoryNote(0, "promissorynote.rpt"));
    holds("promissorynotev2.rpt", promissoryNote(1, "promissorynotev2.rpt"));
    holds("soa_summarized_columns_hmo.rpt",
          hmoDepartmental<frmSOABreakDownPartition>("", "soa_summarized_columns_hmo.rpt",
                                                    [](frmSOABreakDownPartition& b) { b.cmdPrint->click(); }));
    holds("soa_summarized_columns_hmo2.rpt",
          hmoDepartmental<frmSOABreakDownPartitionVer2>("YUTE", "soa_summarized_columns_hmo2.rpt",
                                                        [this](frmSOABreakDownPartitionVer2& b) {
                                                            if (!b.chkMultipleCompany->isChecked())
                                                                support::Click(b.chkMultipleCompany);
                                                            support::Focus(b.txtAccount);
                                                            support::Type(b.txtAccount, "C0002");
                                                            support::Press(b.txtAccount, Qt::Key_Tab);
                                                            dialogs.Expect("Data successfully saved!");
                                                            support::Click(b.optOptions[0]);
                                                        }));

    // The transmittal bills the stay under an invoice, which the aging with invoice numbers lists it by.
    transmit("E0777", stay);
    holds("aging_invoice.rpt", companyStatement("mnuAgingbyCompanyWithInvoice", "", "aging").print());
    holds("unpaidbillsinvoice.rpt", shownLayout("unpaidbillsinvoice.rpt", [] {
              frmMain::Default().Item("mnuUnpaidbyInvoice")->trigger();
              frmUnpaidbyInvoice& w = frmUnpaidbyInvoice::Default();
              support::Focus(w.txtAccountNum);
              support::Type(w.txtAccountNum, "E0777");
              support::Press(w.txtAccountNum, Qt::Key_Tab);
              support::Click(w.cmdAccountOK);
          }));

    // Every layout left to this case is held here, and prints a balance.
    const QStringList balanceLayouts = LayoutsThatPrintABalance(QString(ModTOLV::ReportsFolder).replace('\\', '/'));
    QSet<QString> own;
    for (const auto& [layout, why] : balanceagreement::kHeldByTheirOwnCase) {
        own << layout;
        EXPECT_TRUE(balanceLayouts.contains(layout)) << layout.toStdString();
    }
    EXPECT_EQ(held_, own);
}

// The HMO's share of the stay (its partition) is what the HMO's prints list once a transmittal bills it: its
// receivables by period read the lines an invoice stamped, its ledger the transmittals, and the quality objective what
// the clerk posts of its balance on the day.
TEST_F(BalanceAgreement, TheHMOsPrintsOfItsBilledShareAreWhatItOwes)
{
    const support::PinnedClock clock(pinBothClocks());
    postTheHMOsBalance();
    holdsItsLayouts("TheHMOsPrintsOfItsBilledShareAreWhatItOwes", hmoPrints(), [this] {
        enterEveryKindOfLine();
        transmit("C0002", stay);
        postTheHMOsBalance();
    });
}

// A stay of the patient's own account, owing more than 5,000.00 after a credit refunded, is what the prints of the
// personal accounts list.
TEST_F(BalanceAgreement, ThePrintsOfAPatientsOwnAccountAreWhatTheStayOwes)
{
    const support::PinnedClock clock(pinBothClocks());
    admitOnOwnAccount("7000772", "00007772", "VILLAFLOR");
    holdsItsLayouts("ThePrintsOfAPatientsOwnAccountAreWhatTheStayOwes",
                    periodPrintsOf(HeldBy("ThePrintsOfAPatientsOwnAccountAreWhatTheStayOwes")),
                    [this] { enterOwnAccountLines("7772", "10"); });
}

// A visit of the patient's own account is what its statements (the statement plans' visit layouts) and the lists of
// visits print.
TEST_F(BalanceAgreement, ThePrintsOfAVisitAreWhatItOwes)
{
    const support::PinnedClock clock(pinBothClocks());
    admitOnOwnAccount("7000773B", "00007773", "VILLAFUERTE");
    QList<Print> all = periodPrintsOf(HeldBy("ThePrintsOfAVisitAreWhatItOwes"));
    for (int option = 0; option < 24; ++option)
        all.append({"statement option " + QString::number(option), [this, option] { return statement(option); }});
    // The statement by department without the personal payments prints the balance before the patient's payment.
    const StatementWay withoutPayment{
        "without personal payment", {9}, kOwnPayment, "", {}, [](frmStatementOfAccountOptions& w) {
            if (w.chkWIthPersonalPayment->isChecked())
                support::Click(w.chkWIthPersonalPayment);
        }};
    all.append({"statement option 9, without personal payment",
                [this, withoutPayment] { return statement(9, withoutPayment); }, kOwnPayment});
    holdsItsLayouts("ThePrintsOfAVisitAreWhatItOwes", all, [this] { enterOwnAccountLines("7773", "4"); });
}

// A visit of the company's account, not yet transmitted, is what the list of untransmitted visits prints: that list
// reads the companies' accounts only.
TEST_F(BalanceAgreement, TheCompanysUntransmittedVisitIsWhatItOwes)
{
    const support::PinnedClock clock(pinBothClocks());
    admitOnOwnAccount("7000774B", "00007774", "VILLARAMA");
    chargeTheStayTo("E0777");
    holdsItsLayouts(
        "TheCompanysUntransmittedVisitIsWhatItOwes",
        periodPrintsOf(HeldBy("TheCompanysUntransmittedVisitIsWhatItOwes"), {.account = "E0777", .businessClass = "S"}),
        [this] { enterOwnAccountLines("7774", "4"); });
}

// The company's stay, still admitted at December's end (discharged in January), is what the aging of the patients
// still admitted prints.
TEST_F(BalanceAgreement, TheAgingOfTheAdmittedIsWhatAStayStillAdmittedOwes)
{
    const support::PinnedClock clock(pinBothClocks());
    data_->Execute("UPDATE Patient_Data..tbPatient SET DcrDate = '2027-01-05 10:00:00' WHERE IDNum = '7000771'");
    holdsItsLayouts("TheAgingOfTheAdmittedIsWhatAStayStillAdmittedOwes",
                    periodPrintsOf(HeldBy("TheAgingOfTheAdmittedIsWhatAStayStillAdmittedOwes"),
                                   {.account = "E0777", .businessClass = "S"}),
                    [this] { enterEveryKindOfLine(); });
}

// A stay of the charity office's account (its code begins with PCSO) is what the office's monitoring report prints.
TEST_F(BalanceAgreement, TheCharityOfficesMonitoringIsWhatItsStayOwes)
{
    const support::PinnedClock clock(pinBothClocks());
    admitOnOwnAccount("7000775", "00007775", "VILLAMOR");
    data_->Execute("INSERT INTO Build_File..tbCoCompany (AccountNum, Company, Class) VALUES "
                   "('PCSO0001', 'CHARITY OFFICE', 'C')");
    chargeTheStayTo("PCSO0001");
    holdsItsLayouts("TheCharityOfficesMonitoringIsWhatItsStayOwes",
                    periodPrintsOf(HeldBy("TheCharityOfficesMonitoringIsWhatItsStayOwes")),
                    [this] { enterOwnAccountLines("7775", "10"); });
}

// A stay of the patient's own account paid beyond its bill is what the movement of the overpayments and the ledger
// of the stays paid in full print of it.
TEST_F(BalanceAgreement, TheOverpaymentsAreWhatAStayPaidBeyondItsBillOwes)
{
    const support::PinnedClock clock(pinBothClocks());
    admitOnOwnAccount("7000776", "00007776", "VILLANUEVA");
    holdsItsLayouts("TheOverpaymentsAreWhatAStayPaidBeyondItsBillOwes",
                    periodPrintsOf(HeldBy("TheOverpaymentsAreWhatAStayPaidBeyondItsBillOwes"),
                                   {.account = "00007776", .businessClass = "S"}),
                    [this] {
                        transactionEntry(3, {"LB", "LB101", "CS77761", "10", "", "", "", "MD", "1001", "@clear", "1",
                                             "500", "", ""});
                        transactionEntry(3, {"FP", "1001", "FP7776", "1", "500", "", ""});
                        transactionEntry(3, {"PY", "PY7776", "1", kOwnPayment.ToString(), ""});
                    });
}

// A stay paid to the centavo is listed by the ledger of the stays paid in full, at what it owes: nothing.
TEST_F(BalanceAgreement, TheLedgerOfTheStaysPaidInFullListsAStayPaidToTheCentavo)
{
    const support::PinnedClock clock(pinBothClocks());
    admitOnOwnAccount("7000777", "00007777", "VILLAROSA");
    const QList<Print> all =
        periodPrintsOf({"subsidiaryledgerfullpaid.rpt"}, {.account = "00007777", .businessClass = "S"});
    const QList<PrintedBalances> before = printEach(all);
    transactionEntry(3, {"LB", "LB101", "CS77771", "10", "", "", "", "MD", "1001", "@clear", "1", "500", "", ""});
    transactionEntry(3, {"FP", "1001", "FP7777", "1", "500", "", ""});
    transactionEntry(3, {"PY", "PY7777", "1", "1000", ""});
    QString owedText;
    const QSet<qint64> owed = owedFigures(&owedText);
    SCOPED_TRACE(owedText.toStdString());
    Currency total;
    for (const receivable::AccountBalance& account : receivable::AccountBalancesOf(*data_, stay))
        total += account.Total();
    ASSERT_TRUE(total.IsZero()) << total.ToString().toStdString();
    const auto held = holdToTheDefinition(all, before, owed, balanceLayoutsShipped());
    EXPECT_TRUE(held.listing.contains("subsidiaryledgerfullpaid.rpt"));
}

} // namespace
