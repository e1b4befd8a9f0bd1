#include "ReportWindowPrints.h"
#include "accounts/frmUpDateAccountNum.h"
#include "accounts/frmUpdateStockcardAccountNum.h"
#include "app/ReceivableStay.h"
#include "arreports/frmAccountsReceivable.h"
#include "arreports/frmAccountsReceivable_byPeriod.h"
#include "arreports/frmAging.h"
#include "arreports/frmMonthlySummaryOfAR.h"
#include "arreports/frmMovementOptions.h"
#include "arreports/frmOpenItemsReport.h"
#include "arreports/frmSummaryOfUnpaidBills.h"
#include "arreports/frmUnpaidBills_byPeriod.h"
#include "core/ModTOLV.h"
#include "platform/lang/Amounts.h"
#include "platform/report/ShowRecorder.h"
#include "platform/ui/DatePicker.h"
#include "reportwindows/frmRepPeriod.h"
#include "reportwindows/frmReportMonth.h"
#include "reportwindows/frmReportPeriod.h"
#include "reportwindows/frmTransactionReport.h"
#include "support/PinnedClock.h"
#include "support/db/PrintedReport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <optional>

// November closed and printed again in December: a small hospital whose lines are saved through their windows over
// November (charges, a doctor's fee, the senior citizen's discount with the doctor's share, a receipt allocated, a
// charge at 23:30 on the last day, a visit), then December's events (a stay paid at 00:20 on the 1st, a fee payment,
// a partition, a stay given another account, a further charge and receipt). Each report of a period prints November
// through its window as the clerk does, and is read back against what each stay owed at 11/30 23:59:59.
namespace {
namespace monthend {

using lang::Currency;

// A stay of the month's hospital, and what its account owed of it at November's end: its hospital bill and, where
// it has one, the doctor's fee.
struct Stay {
    QString number;
    Currency bill, fees;
    Currency total() const { return bill + fees; }
};

using arreports_tests::amountsOf;
using arreports_tests::figuresOf;
using arreports_tests::linesNaming;

// The figures of the stay's line within the group headed `heading` of an aging (up to the group's subtotal).
QList<Currency> figuresUnder(const QString& text, const QString& heading, const QString& stay)
{
    bool in = false;
    for (const QString& line : text.split('\n')) {
        if (line.trimmed() == heading)
            in = true;
        else if (line.trimmed().startsWith("Subtotal"))
            in = false;
        else if (in && !linesNaming(line, stay).isEmpty())
            return amountsOf(line, stay);
    }
    return {};
}

using arreports_tests::FirstDifference;
using arreports_tests::WithoutFooters;

class MonthEndReportsReview : public arreports_tests::ReportWindowPrints {
protected:
    // ---- The month's hospital ----

    // Registers a further stay of the patient on `account`: an admission, or a visit of the out-patient office.
    void registerStay(const QString& number, const QString& account, const QString& admitted, const QString& discharged,
                      bool visit = false)
    {
        data_->Execute(
            visit
                ? QString("INSERT INTO Patient_Data..tbOutPatient (IDNum, HospNum, AccountNum, AdmDate, DcrDate) "
                          "VALUES ('%1', '00007771', '%2', '%3', '%4')")
                      .arg(number, account, admitted, discharged)
                : QString("INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, RoomID, AdmDate, DcrDate) "
                          "VALUES ('%1', '00007771', '%2', 'W100', '%3', '%4')")
                      .arg(number, account, admitted, discharged));
        data_->Execute(QString("INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum) VALUES ('%1', "
                               "'00007771', '%2')")
                           .arg(number, account));
    }

    // The searcher's patients, `filter` its option (1 the in-patients, 2 the out-patients), its box emptied first.
    static void searchAmong(int filter)
    {
        frmSearcher::Default().txtSearch->clear();
        frmSearcher::Default().optPatientType[filter]->click();
    }
    // `quantity` laboratories of 100.00 each on `onStay`, charge slip `slip`, through transaction entry.
    void laboratory(const QString& onStay, const QString& slip, int quantity)
    {
        stay = onStay;
        transactionEntry(3, {"LB", "LB101", slip, QString::number(quantity), "", "", ""});
    }
    // The patient's payment of `amount` on `onStay` through transaction entry.
    void payment(const QString& onStay, const QString& receipt, const QString& amount)
    {
        stay = onStay;
        transactionEntry(3, {"PY", receipt, "1", amount, ""});
    }

    // November, each line through its window:
    // - 7000771 (E0777; 11/10-11/20): ten laboratories (1,000.00) and doctor 1001's fee of 500.00 on 11/15, the
    //   senior citizen's discount with the doctor's share and the laboratory package's deal on 11/20, the
    //   employee's salary deduction of 100.00 of the bill and 50.00 of the fee on 11/26, and the patient's payment
    //   of 100.00 on 11/28;
    // - 7000781 (E0777; 11/18-11/25): 700.00 charged on 11/25 (paid at 00:20 on 12/01);
    // - 7000782 (E0777; 11/26-11/30 22:00): 400.00 charged at 23:30 on 11/30;
    // - 7000783 (E0777; 11/20-11/22): 600.00 charged on 11/22 (given to C0002 on 12/05);
    // - 7000784 (E0777; 10/01-10/05): 300.00 charged on 10/04, 56 days old at November's end;
    // - visit 7785B (E0777; 11/21): 200.00 charged that day.
    void november()
    {
        data_->Execute("UPDATE Patient_Data..tbPatient SET AdmDate = '2026-11-10 08:00:00', DcrDate = '2026-11-20 "
                       "10:00:00' WHERE IDNum = '7000771'");
        registerStay("7000781", "E0777", "2026-11-18 08:00:00", "2026-11-25 10:00:00");
        registerStay("7000782", "E0777", "2026-11-26 08:00:00", "2026-11-30 22:00:00");
        registerStay("7000783", "E0777", "2026-11-20 08:00:00", "2026-11-22 10:00:00");
        registerStay("7000784", "E0777", "2026-10-01 08:00:00", "2026-10-05 10:00:00");
        registerStay("7785B", "E0777", "2026-11-21 07:00:00", "2026-11-21 09:00:00", true);

        at(10, 4, 9);
        laboratory("7000784", "CS7784", 3);
        at(11, 15, 9);
        stay = "7000771";
        transactionEntry(3, {"LB", "LB101", "CS7771", "10", "", "", "", "MD", "1001", "@clear", "1", "500", "", ""});
        at(11, 20, 9);
        const auto [billMoved, feesMoved] = seniorDiscount();
        at(11, 20, 9, 30);
        const Currency packageMoved = savePackageDeal();
        at(11, 21, 9);
        // The searcher finds a visit among the out-patients.
        searchAmong(2);
        laboratory("7785B", "CS7785", 2);
        searchAmong(1);
        at(11, 22, 9);
        laboratory("7000783", "CS7783", 6);
        at(11, 25, 9);
        laboratory("7000781", "CS7781", 7);
        at(11, 26, 9);
        stay = "7000771";
        salaryDeduction("100", "50");
        at(11, 28, 10, 30);
        payment("7000771", "PY7771", "100");
        at(11, 30, 23, 30);
        laboratory("7000782", "CS7782", 4);

        owed_ = {
            {"7000771", Currency(1000) + billMoved + packageMoved - Currency(100) - Currency(100),
             Currency(500) + feesMoved - Currency(50)},
            {"7000781", Currency(700), {}},
            {"7000782", Currency(400), {}},
            {"7000783", Currency(600), {}},
            {"7000784", Currency(300), {}},
            {"7785B", Currency(200), {}},
        };
        // What the ledger window states each stay owes in all at the month's last minute.
        at(11, 30, 23, 59);
        for (const Stay& s : owed_) {
            const bool visit = s.number == "7785B";
            if (visit)
                searchAmong(2);
            const auto total = std::make_shared<Currency>(Currency::FromDouble(-999999));
            openLedger(s.number,
                       [total](PatientsLedgerBase& w) { *total = lang::CurrencyOrZero(w.txtTotalBill->text()); });
            if (visit)
                searchAmong(1);
            EXPECT_EQ(*total, s.total()) << s.number.toStdString() << ": the ledger's Total Bill at November's end";
        }
    }

    // December: 7000781 paid in full at 00:20 on the 1st; 100.00 of doctor 1001's fee paid on 12/02; 50.00 of
    // 7000771's bill given to C0002 by its partition on 12/03; 7000783 given to C0002 by the update of its account
    // number on 12/05; 7000782's charge slip CS7782 (its 400.00) charged to C0002 on 12/06; four more laboratories on
    // 7000771 on 12/08; the employer's receipt LS7771 of 12/09 allocated that day, 250.00 of 7000771's bill.
    void december()
    {
        at(12, 1, 0, 20);
        payment("7000781", "PY7781", "700");
        at(12, 2, 9);
        stay = "7000771";
        transactionEntry(3, {"FP", "1001", "FP7771", "1", "100", "", ""});
        at(12, 3, 9);
        partitionFromLedger({{"C0002", "50", ""}});
        at(12, 5, 9);
        giveStayTo("7000783", "C0002");
        at(12, 6, 9);
        giveChargeSlipTo("7000782", "CS7782", "C0002");
        at(12, 8, 9);
        laboratory("7000771", "CS7786", 4);
        at(12, 9, 11);
        stay = "7000771";
        decemberFeesAllocated_ = allocateReceipt("250");
        at(12, 10, 9);
    }

    // ---- Prints, each through its window ----

    // The receivable movement of the account over the period's discharges, summarized or detailed.
    QString movement(bool detailed, bool withFees = true)
    {
        return printFrom<frmMovementOptions>(item("mnuReceivableMovement"), [=, this](frmMovementOptions& w) {
            w.DTPicker1->SetValue(from_);
            w.DTPicker2->SetValue(to_);
            if (detailed)
                support::Click(w.optDetailed);
            else if (!withFees)
                support::Click(w.chkProfFee);
            support::Type(w.txtFirstCompany, account_);
            support::Click(w.cmdOk);
        });
    }
    // Which of the month's stays a print of November lists: every stay the account owed at the end, the stays
    // discharged in November, their admissions alone, or their visit alone.
    enum class Lists {
        Totals, // a print of totals, which lists no stay
        Owing,
        Discharged,
        Admissions,
        Visits
    };
    // Every report of a period the clerk prints for November: its name, its print, the stays it lists, and whether
    // their balances hold the doctors' fees and their lines print charges and credits before the balance.
    struct PeriodReport {
        const char* name;
        std::function<QString()> print;
        Lists lists;
        bool withFees;
        bool chargesAndCredits;
    };
    std::vector<PeriodReport> periodReports()
    {
        return {
            {"aging", [this] { return periodPrint("mnuKRVAging"); }, Lists::Owing, true, false},
            {"schedule by month, detailed", [this] { return periodPrint("mnuAgingScheduleByMonthDetailed"); },
             Lists::Discharged, true, true},
            {"schedule by month, summary", [this] { return periodPrint("mnuAgingScheduleByMonthSummarized"); },
             Lists::Totals, true, true},
            {"schedule by year", [this] { return periodPrint("mnuAgingSchedulebyYear"); }, Lists::Discharged, true,
             true},
            {"unpaid bills by period", [this] { return unpaidBillsOfThePeriod(false); }, Lists::Discharged, true,
             false},
            {"unpaid bills by period, grouped", [this] { return unpaidBillsOfThePeriod(true); }, Lists::Discharged,
             true, false},
            {"receivables by period, detailed",
             [this] { return receivablesOfThePeriod({}, false, "mnuAccountsReceivableDetail"); }, Lists::Discharged,
             false, false},
            {"receivables of the discharged",
             [this] { return receivablesOfThePeriod("Summary Report - Accounts Receivable"); }, Lists::Discharged,
             false, false},
            {"receivables of the discharged with the fees",
             [this] { return receivablesOfThePeriod("Summary Report - Accounts Receivable", true); }, Lists::Discharged,
             true, false},
            {"untransmitted in-patients",
             [this] { return receivablesOfThePeriod("UnTransmitted Accounts - Detailed In Patient"); },
             Lists::Admissions, true, false},
            {"untransmitted out-patients",
             [this] { return receivablesOfThePeriod("UnTransmitted Accounts - Detailed Out Patient"); }, Lists::Visits,
             true, false},
            {"monthly summary of unpaid bills", [this] { return monthlySummary(); }, Lists::Totals, true, false},
            {"movement, summary", [this] { return movement(false); }, Lists::Discharged, true, true},
            {"movement, summary without fees", [this] { return movement(false, false); }, Lists::Discharged, false,
             true},
            {"movement, detailed", [this] { return movement(true); }, Lists::Discharged, true, true},
        };
    }

    // The reports of a period printed again after it: those above, and the rest of the period window's receivables,
    // discharges, discounts and collections, read as printed.
    std::vector<PeriodReport> reprintedReports()
    {
        std::vector<PeriodReport> reports = periodReports();
        for (const char* menu :
             {"mnuAccountsReceivableSummary", "mnuAccountsReceivableByClassification", "mnuARVer1Summary",
              "mnuARVer2Summary", "mnuARVer2Detailed", "mnuOverallSOAPersonal", "mnuReceivableDischargesFortheDay",
              "mnuScheduleofDiscountReport", "mnuSummaryofDiscount", "mnuMultipleCompany", "mnuScheduleOfCollections"})
            reports.push_back({menu, [this, menu] { return periodPrint(menu); }, Lists::Totals, false, false});
        return reports;
    }

    // Whether a print of `lists` lists the stay.
    static bool listedBy(Lists lists, const QString& stay)
    {
        const bool discharged = stay != "7000784", visit = stay == "7785B";
        switch (lists) {
        case Lists::Totals:
            return false;
        case Lists::Owing:
            return true;
        case Lists::Discharged:
            return discharged;
        case Lists::Admissions:
            return discharged && !visit;
        case Lists::Visits:
            return visit;
        }
        return false;
    }

    // The print lists each of the month's stays it should once, owing what it owed at November's end (with or
    // without the doctors' fees), its charges less its credits where it prints both, and no other.
    void expectEachStayOwingWhatItOwedAtTheEnd(const QString& text, Lists lists, bool withFees, bool chargesAndCredits)
    {
        for (const Stay& s : owed_) {
            SCOPED_TRACE(s.number.toStdString());
            const QList<QList<Currency>> lines = figuresOf(text, s.number);
            if (!listedBy(lists, s.number)) {
                EXPECT_TRUE(lines.isEmpty()) << text.toStdString();
                continue;
            }
            ASSERT_EQ(lines.size(), 1) << text.toStdString();
            EXPECT_EQ(lines[0].last(), withFees ? s.total() : s.bill) << text.toStdString();
            if (chargesAndCredits) {
                ASSERT_GE(lines[0].size(), 3) << text.toStdString();
                const qsizetype n = lines[0].size();
                EXPECT_EQ(lines[0][n - 3] - lines[0][n - 2], lines[0][n - 1]) << text.toStdString();
            }
        }
    }

    // A print of E0777's balance as of 11/30, made on the 1st of December after November's lines and again after
    // December's events, gives it on its one line what its stays owed at November's end.
    void expectE0777OwingNovembersEndBeforeAndAfterDecember(const std::function<QString()>& print)
    {
        november();
        at(12, 1, 0, 10);
        const auto e0777 = [&print] {
            const QString text = print();
            const QList<QList<Currency>> line = figuresOf(text, "E0777");
            EXPECT_EQ(line.size(), 1) << text.toStdString();
            return line.value(0).value(0, Currency::FromDouble(-999999));
        };
        EXPECT_EQ(e0777().ToString(), accountTotal().ToString());
        december();
        EXPECT_EQ(e0777().ToString(), accountTotal().ToString());
    }

    const Stay& owed(const QString& number) const
    {
        for (const Stay& s : owed_)
            if (s.number == number)
                return s;
        static const Stay none;
        return none;
    }
    Currency accountTotal() const
    {
        Currency sum;
        for (const Stay& s : owed_)
            sum += s.total();
        return sum;
    }

    std::vector<Stay> owed_;
    Currency decemberFeesAllocated_;
};

// ---- November printed again after December ----

// Every report of November printed through its window on the 1st of December at 00:10 (the receivables, agings,
// schedules, unpaid bills, movements, discharges, discounts and collections of the period) prints the same on the
// 10th, after December's payment at 00:20 on the 1st, the fee payment, the partition, the stay and the charge slip
// given another account, the further charge and the receipt allocated.
TEST_F(MonthEndReportsReview, NovembersReportsPrintTheSameAfterDecembersEvents)
{
    november();
    at(12, 1, 0, 10);
    std::vector<std::pair<std::string, std::function<QString()>>> prints;
    for (const PeriodReport& r : reprintedReports())
        prints.emplace_back(r.name, r.print);
    expectTheSameAfter(prints, [this] { december(); });
}

// Printed after December's events, each report of November lists each stay of E0777 once with what it owed at
// 11/30 23:59:59 as the ledger stated it then: 7000781 its 700.00 although it was paid twenty minutes into December,
// 7000782 the 400.00 charged at 23:30 on the last day although its charge slip was charged to C0002 on 12/06,
// 7000783 under E0777 although it was given to C0002 on 12/05,
// 7000771 the whole of its bill although a partition gave C0002 50.00 of it on 12/03, the visit 7785B among the
// out-patients; where the print shows charges and credits, the balance is their difference.
TEST_F(MonthEndReportsReview, EachReportOfNovemberListsEachStayOnceOwingWhatItOwedAtTheEnd)
{
    november();
    december();
    for (const PeriodReport& r : periodReports()) {
        SCOPED_TRACE(r.name);
        const QString text = r.print();
        ASSERT_FALSE(text.trimmed().isEmpty()) << "nothing printed";
        expectEachStayOwingWhatItOwedAtTheEnd(text, r.lists, r.withFees, r.chargesAndCredits);
    }
    const QString apart = unpaidBillsOfThePeriod(false);
    const qsizetype outPatients = apart.indexOf("OUT-PATIENTS");
    ASSERT_GT(outPatients, apart.indexOf("IN-PATIENTS")) << apart.toStdString();
    EXPECT_GT(apart.indexOf("7785B"), outPatients) << apart.toStdString();
    for (const char* admission : {"7000771", "7000781", "7000782", "7000783"})
        EXPECT_LT(apart.indexOf(admission), outPatients) << admission << "\n" << apart.toStdString();
    EXPECT_EQ(arreports_tests::LastFigureAfter(apart, "Total"), accountTotal() - owed("7000784").total())
        << apart.toStdString();
}

// The aging window's balances at the end of the period keep each line under the account that owed it then: the
// detailed aging "With Cut-Off" and the summary of accounts cut off by "Transaction" of E0777 for November print the
// same after December's events, 7000783 (given to C0002 on 12/05) owing its 600.00 and 7000782 (its charge slip
// charged to C0002 on 12/06) its 400.00, and C0002's prints of November list neither.
// Printed after the two moves, both leave the two stays out of E0777 (the aging with cut-off totals 1,000.00 for
// 2,000.00, the summary of accounts 1,650.00 for 2,650.00) and list them under C0002, as if C0002 had owed them at
// November's end.
TEST_F(MonthEndReportsReview, TheAgingsBalancesAtNovembersEndKeepAStayGivenAnotherAccountAfterIt)
{
    november();
    at(12, 1, 0, 10);
    const QString cutOff = WithoutFooters(agingCutOff()), summary = WithoutFooters(summaryOfAccounts());
    EXPECT_EQ(figuresOf(cutOff, "7000783").value(0).value(5), Currency(600)) << cutOff.toStdString();
    EXPECT_EQ(figuresOf(summary, "7000783").value(0).value(5), Currency(600)) << summary.toStdString();
    december();
    const QString cutOffAfter = WithoutFooters(agingCutOff()), summaryAfter = WithoutFooters(summaryOfAccounts());
    EXPECT_EQ(cutOffAfter, cutOff) << FirstDifference(cutOff, cutOffAfter);
    EXPECT_EQ(summaryAfter, summary) << FirstDifference(summary, summaryAfter);
    account_ = "C0002";
    for (const QString& text : {agingCutOff(), summaryOfAccounts()})
        for (const char* given : {"7000782", "7000783"})
            EXPECT_TRUE(linesNaming(text, given).isEmpty()) << given << "\n" << text.toStdString();
}

// November's transactions by revenue of an account, typed in their window, and the in-patients' income by company
// list 7000783's 600.00 of 11/22 under E0777, the account it had at November's end: printed on the 1st of December
// and again after December's events (7000783 given to C0002 in the account-number window on 12/05), the same; the
// transactions of C0002 for November hold none of it.
TEST_F(MonthEndReportsReview, NovembersIncomeAndTransactionsByRevenueKeepAStayGivenAnotherAccountAfterIt)
{
    const auto transactions = [this](const QString& company) {
        return printFrom<frmTransactionReport>(item("mnuTransaction"), [=](frmTransactionReport& w) {
            w.dtpBeginningDate->SetValue(QDate(2026, 11, 1));
            w.dtpEndingDate->SetValue(QDate(2026, 11, 30));
            support::Click(w.optOption[1]);
            account(w.txtAccount[0], company);
            support::Click(w.optOptions[0]);
        });
    };
    const auto income = [this] {
        return printFrom<frmRepPeriod>(item("mnuIncomeInSummary"), [](frmRepPeriod& w) {
            w.dtpPeriod[0]->SetValue(QDate(2026, 11, 1));
            w.dtpPeriod[1]->SetValue(QDate(2026, 11, 30));
            support::Click(w.cmdOK);
        });
    };
    november();
    at(12, 1, 0, 10);
    const QString before = WithoutFooters(transactions("E0777")), incomeBefore = WithoutFooters(income());
    ASSERT_TRUE(before.contains("CS7783")) << before.toStdString();
    ASSERT_FALSE(incomeBefore.isEmpty());
    december();
    const QString after = WithoutFooters(transactions("E0777"));
    EXPECT_EQ(after, before) << FirstDifference(before, after);
    const QString incomeAfter = WithoutFooters(income());
    EXPECT_EQ(incomeAfter, incomeBefore) << FirstDifference(incomeBefore, incomeAfter);
    const QString moved = transactions("C0002");
    EXPECT_FALSE(moved.contains("CS7783")) << moved.toStdString();
}

// The reports of a period that gather their stays under the account holding each stay's bill list 7000783 (given to
// C0002 in the account-number window on 12/05) under E0777, the account it had at November's end: the discharges
// proof list of 11/22, November's comparative credit and collection and its summary of monthly extension, printed on
// the 1st of December and again after December's events, the same, and C0002's line of November holds none of it.
// Printed after the move, the proof list listed the stay under C0002 and the comparative and the extension moved its
// 600.00 of charges from E0777's November to C0002's.
TEST_F(MonthEndReportsReview, NovembersReportsByTheAccountHoldingEachBillKeepAStayGivenAnotherAccountAfterIt)
{
    const QTemporaryDir profile;
    qputenv("USERPROFILE", profile.path().toUtf8());
    // Client KRV's proof list, printed day by day.
    const auto proofList = [this] {
        ModTOLV::ClientCode = "KRV";
        report::ShowRecorder shows;
        openers::FindCommand("mnuProoflist")();
        frmReportPeriod& w = frmReportPeriod::Default();
        w.dtpPeriod[0]->SetValue(QDate(2026, 11, 22));
        w.dtpPeriod[1]->SetValue(QDate(2026, 11, 22));
        dialogs.Expect("Do you want to directly print the detailed receivable discharges?").Answer(ui::vbNo);
        dialogs.Expect("Do you want to export the file?").Answer(ui::vbNo);
        support::Click(w.cmdOK);
        w.Unload();
        ModTOLV::ClientCode.clear();
        return WithoutFooters(lastPrint(shows));
    };
    const auto monthPrint = [this](const char* menu) {
        return WithoutFooters(printFrom<frmReportMonth>(item(menu), [](frmReportMonth& w) {
            w.dtpReportDate->SetValue(QDate(2026, 11, 15));
            support::Click(w.cmdOptions[0]);
        }));
    };
    const auto prints = [&] {
        return QStringList{proofList(), monthPrint("mnuReportComparative"), monthPrint("mnuExtensionInPatient")};
    };
    // E0777 is SANTOS, MARIA's account, C0002 KALINGA MEDICAL CARE (HMO)'s.
    const auto expectUnderE0777 = [](const QStringList& texts) {
        EXPECT_EQ(linesNaming(texts[0], "7000783").size(), 1) << texts[0].toStdString();
        EXPECT_TRUE(linesNaming(texts[0], "7000783").value(0).contains("E0777")) << texts[0].toStdString();
        EXPECT_EQ(figuresUnder(texts[2], "SANTOS, MARIA", "7000783").value(0), Currency(600)) << texts[2].toStdString();
        EXPECT_TRUE(figuresUnder(texts[2], "KALINGA MEDICAL CARE (HMO)", "7000783").isEmpty())
            << texts[2].toStdString();
    };
    november();
    at(12, 1, 0, 10);
    const QStringList before = prints();
    expectUnderE0777(before);
    december();
    const QStringList after = prints();
    expectUnderE0777(after);
    for (int i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_FALSE(before[i].trimmed().isEmpty());
        EXPECT_EQ(after[i], before[i]) << FirstDifference(before[i], after[i]);
    }
    // November's charges of E0777: 7000771's laboratories and fee (1,000.00 and 500.00), 7000781's 700.00, 7000782's
    // 400.00, 7000783's 600.00 and the visit's 200.00.
    EXPECT_EQ(amountsOf(linesNaming(after[1], "SANTOS, MARIA").value(0), "SANTOS, MARIA").value(0), Currency(3400))
        << after[1].toStdString();
    qunsetenv("USERPROFILE");
}

// The employees' receivable as of 11/30 gives E0777 what its stays owed at that day's end (2,650.00, the aging's
// figure), printed on the 1st of December and again after December's events.
// Printed after 7000783 was given to C0002 on 12/05 and 7000782's charge slip on 12/06, it gives E0777 1,650.00: the
// two stays' 1,000.00 left the employee's November.
TEST_F(MonthEndReportsReview, TheEmployeesReceivableAsOfNovembersEndKeepsAStayGivenAnotherAccountAfterIt)
{
    expectE0777OwingNovembersEndBeforeAndAfterDecember([this] { return employees(QDate(2026, 11, 30)); });
}

// The fiscal aging's breakdown as of November's end, with its cut-off, gives E0777 what its stays owed at that day's
// end (2,650.00), printed on the 1st of December and again after 7000783 was given to C0002 on 12/05 and 7000782's
// charge slip on 12/06.
TEST_F(MonthEndReportsReview, TheFiscalAgingAsOfNovembersEndKeepsAStayGivenAnotherAccountAfterIt)
{
    expectE0777OwingNovembersEndBeforeAndAfterDecember([this] {
        return printFrom<frmReportMonth>(item("mnuFiscal(2)"), [](frmReportMonth& w) {
            w.dtpReportDate->SetValue(QDate(2026, 11, 30));
            if (!w.chkCutoff->isChecked())
                support::Click(w.chkCutoff);
            support::Click(w.cmdOptions[0]);
        });
    });
}

// The aging of November puts each stay in the bucket of its age at 11/30: 7000784, discharged 10/05, in 31-60 days
// although it is 66 days old when printed on 12/10, and 7000782, discharged at 22:00 on the last day, in 0-30 days;
// December's aging, printed on 01/05/2027, ages 7000784 87 days, in 61-90 days.
TEST_F(MonthEndReportsReview, TheAgingPutsEachStayInTheBucketOfItsAgeAtThePeriodsEnd)
{
    november();
    december();
    const QString novemberAging = periodPrint("mnuKRVAging");
    using Buckets = QList<Currency>;
    const Currency o;
    EXPECT_EQ(figuresOf(novemberAging, "7000784").value(0), (Buckets{o, Currency(300), o, o, o, Currency(300)}))
        << novemberAging.toStdString();
    EXPECT_EQ(figuresOf(novemberAging, "7000782").value(0), (Buckets{Currency(400), o, o, o, o, Currency(400)}))
        << novemberAging.toStdString();
    at(QDateTime(QDate(2027, 1, 5), QTime(9, 0)));
    from_ = QDate(2026, 12, 1);
    to_ = QDate(2026, 12, 31);
    const QString decemberAging = periodPrint("mnuKRVAging");
    EXPECT_EQ(figuresOf(decemberAging, "7000784").value(0), (Buckets{o, o, Currency(300), o, o, Currency(300)}))
        << decemberAging.toStdString();
}

// ---- December, and today's prints ----

// December's aging as of 12/31 starts where November's ended: E0777's stays owed 2,650.00 at 11/30; December paid
// 700.00 of 7000781, 100.00 of the fee and what the receipt allocated, gave C0002 50.00 of 7000771 by the partition,
// the whole of 7000783 and 7000782's charge slip of 400.00, and charged 400.00 more; C0002 owes what it was given.
TEST_F(MonthEndReportsReview, DecembersAgingIsNovembersEndLessDecembersCreditsAndMovesPlusItsCharges)
{
    november();
    december();
    const QString novemberAging = periodPrint("mnuKRVAging");
    at(QDateTime(QDate(2027, 1, 5), QTime(9, 0)));
    from_ = QDate(2026, 12, 1);
    to_ = QDate(2026, 12, 31);
    const QString decemberAging = periodPrint("mnuKRVAging");
    Currency ended, owes, given;
    for (const Stay& s : owed_) {
        ended += figuresUnder(novemberAging, "SANTOS, MARIA", s.number).value(5);
        owes += figuresUnder(decemberAging, "SANTOS, MARIA", s.number).value(5);
        given += figuresUnder(decemberAging, "KALINGA MEDICAL CARE (HMO)", s.number).value(5);
    }
    EXPECT_EQ(ended, accountTotal()) << novemberAging.toStdString();
    const Currency paid = Currency(700) + Currency(100) + Currency(250) - decemberFeesAllocated_;
    EXPECT_EQ(owes, ended - paid - Currency(50) - Currency(600) - Currency(400) + Currency(400))
        << decemberAging.toStdString();
    EXPECT_EQ(given, Currency(1050)) << decemberAging.toStdString();
    EXPECT_EQ(figuresUnder(decemberAging, "KALINGA MEDICAL CARE (HMO)", "7000782").value(5), Currency(400))
        << decemberAging.toStdString();
    EXPECT_EQ(figuresUnder(decemberAging, "KALINGA MEDICAL CARE (HMO)", "7000783").value(5), Currency(600))
        << decemberAging.toStdString();
}

// On 12/10 the open items and the summary of unpaid bills of each account list what its own lines owe today: E0777
// the rest of 7000771, 7000784 and the visit, and nothing of 7000781 (paid), 7000783 (given away) or 7000782 (its
// charge slip given away); C0002 the 50.00 of 7000771 its partition gave it, the 600.00 of 7000783 and the 400.00 of
// 7000782's charge slip.
TEST_F(MonthEndReportsReview, TodaysPrintsOfEachAccountListWhatItsOwnLinesOweAfterTheMoveAndThePartition)
{
    november();
    december();
    const std::map<QString, std::map<QString, Currency>> owing{
        {"E0777",
         {{"7000771", owed("7000771").total() - Currency(100) - Currency(50) + Currency(400) - Currency(250) +
                          decemberFeesAllocated_},
          {"7000784", Currency(300)},
          {"7785B", Currency(200)}}},
        {"C0002", {{"7000771", Currency(50)}, {"7000782", Currency(400)}, {"7000783", Currency(600)}}},
    };
    for (const auto& [account, stays] : owing) {
        account_ = account;
        for (const QString& text : {openItemsOf("mnuAllOpenItems"), summaryOfUnpaidBillsOf("mnuSOAAll")}) {
            SCOPED_TRACE(account.toStdString());
            for (const Stay& s : owed_) {
                SCOPED_TRACE(s.number.toStdString());
                const QList<QList<Currency>> lines = figuresOf(text, s.number);
                if (!stays.contains(s.number)) {
                    // Left out, or listed owing nothing.
                    for (const QList<Currency>& line : lines)
                        EXPECT_TRUE(line.last().IsZero()) << text.toStdString();
                    continue;
                }
                ASSERT_EQ(lines.size(), 1) << text.toStdString();
                EXPECT_EQ(lines[0].last(), stays.at(s.number)) << text.toStdString();
            }
        }
    }
}

// The monthly summary of unpaid bills of November grows by what the month's new stays owed at its end: five stays
// more (7000784 was discharged in October) and their 2,350.00.
TEST_F(MonthEndReportsReview, TheMonthlySummaryGrowsByWhatNovembersStaysOwedAtItsEnd)
{
    const auto line = [this] { return arreports_tests::MonthlySummaryLine(monthlySummary(), "202611"); };
    at(12, 1, 0, 10);
    const auto [staysBefore, owedBefore] = line();
    november();
    december();
    const auto [stays, owedAfter] = line();
    EXPECT_EQ(stays, staysBefore + 5);
    EXPECT_EQ(owedAfter, owedBefore + accountTotal() - owed("7000784").total());
}

// The summary of unpaid bills printed at 09:00 on 12/10 counts the days since each discharge as the aging counts a
// stay's age, by the days of the calendar: 20 for 7000771 (discharged at 10:00 on 11/20), 66 for 7000784 (10:00 on
// 10/05).
// It prints 19 and 65: it counts whole 24 hours, a day short of the aging's age whenever the print's hour is earlier
// than the discharge's.
TEST_F(MonthEndReportsReview, TheSummaryOfUnpaidBillsCountsTheDaysSinceEachDischargeAsTheAgingDoes)
{
    november();
    december();
    const QString text = summaryOfUnpaidBillsOf("mnuSOAAll");
    for (const auto& [stay, days] : std::map<QString, int>{{"7000771", 20}, {"7000784", 66}}) {
        SCOPED_TRACE(stay.toStdString());
        const QStringList lines = linesNaming(text, stay);
        ASSERT_EQ(lines.size(), 1) << text.toStdString();
        const QRegularExpressionMatch m = QRegularExpression("\\d\\d/\\d\\d/\\d{4}\\s+(\\d+)\\s").match(lines[0]);
        ASSERT_TRUE(m.hasMatch()) << lines[0].toStdString();
        EXPECT_EQ(m.captured(1).toInt(), days) << lines[0].toStdString();
    }
}

} // namespace monthend
} // namespace
