#include "ReportWindowPrints.h"
#include "accounts/frmManualPosting.h"
#include "accounts/frmUpDateAccountNum.h"
#include "accounts/frmUpdateStockcardAccountNum.h"
#include "app/ReceivableStay.h"
#include "arreports/frmAccountsReceivable.h"
#include "arreports/frmAging.h"
#include "arreports/frmMonthlySummaryOfAR.h"
#include "arreports/frmMovementOptions.h"
#include "core/ModTOLV.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/MaskedEdit.h"
#include "reportwindows/frmReportMonth.h"
#include "reportwindows/frmReportPeriod.h"
#include "statements/frmStatementOfAccounts.h"
#include "support/PinnedClock.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <QTest>

#include <functional>
#include <map>
#include <optional>
#include <tuple>

// Stays that change accounts, read back through the receivable reports: a small hospital of three stays of the
// employee's account E0777 discharged in November, some given to the HMO C0002 before November's end and some after
// it, by the update of a stay's account number, by a charge slip's account and by the partition's shares, one moved
// there and back, one billed by a transmittal. Each report of November prints each line under the account that owed
// it at 11/30 23:59:59; each print of today under the account that owes it now; the accounts of a stay add up to the
// stay.
namespace {
namespace moved {

using arreports_tests::amountsOf;
using arreports_tests::figuresOf;
using arreports_tests::linesNaming;
using lang::Currency;

// The balance of the stay's line in the group headed `heading` of a print of every account (up to the group's
// subtotal), or nothing when the group does not list it.
std::optional<Currency> balanceUnder(const QString& text, const QString& heading, const QString& stay)
{
    bool in = false;
    for (const QString& line : text.split('\n')) {
        if (line.trimmed() == heading)
            in = true;
        else if (line.trimmed().startsWith("Subtotal"))
            in = false;
        else if (in && !linesNaming(line, stay).isEmpty()) {
            const QList<Currency> amounts = amountsOf(line, stay);
            if (!amounts.isEmpty())
                return amounts.last();
        }
    }
    return std::nullopt;
}

// A balance as a failure shows it: its amount, or "none".
std::string shown(const std::optional<Currency>& balance)
{
    return balance ? balance->ToString().toStdString() : "none";
}

// The balance of the one line naming the stay in a print of one account, as shown: "none" where it lists the stay
// owing nothing or not at all, "listed N times" where it lists it more than once.
std::string balanceOf(const QString& text, const QString& stay)
{
    const QList<QList<Currency>> lines = figuresOf(text, stay);
    if (lines.size() > 1)
        return "listed " + std::to_string(lines.size()) + " times";
    if (lines.isEmpty() || lines[0].last().IsZero())
        return shown(std::nullopt);
    return shown(lines[0].last());
}

const QString employee = "SANTOS, MARIA", hmo = "KALINGA MEDICAL CARE (HMO)";

class MovedStaysReview : public arreports_tests::ReportWindowPrints {
protected:
    void registerStay(const QString& number, const QString& admitted, const QString& discharged)
    {
        data_->Execute(QString("INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, RoomID, AdmDate, "
                               "DcrDate) VALUES ('%1', '00007771', 'E0777', 'W100', '%2', '%3')")
                           .arg(number, admitted, discharged));
        data_->Execute(QString("INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum) VALUES ('%1', "
                               "'00007771', 'E0777')")
                           .arg(number));
    }

    // November, each line through transaction entry, all of E0777:
    // - 7000771 (11/10-11/20): ten laboratories (1,000.00) and doctor 1001's fee of 500.00 on 11/15;
    // - 7000783 (11/20-11/22): 600.00 on 11/22;
    // - 7000782 (11/26-11/29): 400.00 on charge slip CS7782 on 11/28.
    void november()
    {
        data_->Execute("UPDATE Patient_Data..tbPatient SET AdmDate = '2026-11-10 08:00:00', DcrDate = '2026-11-20 "
                       "10:00:00' WHERE IDNum = '7000771'");
        registerStay("7000783", "2026-11-20 08:00:00", "2026-11-22 10:00:00");
        registerStay("7000782", "2026-11-26 08:00:00", "2026-11-29 10:00:00");
        at(11, 15, 9);
        stay = "7000771";
        transactionEntry(3, {"LB", "LB101", "CS7771", "10", "", "", "", "MD", "1001", "@clear", "1", "500", "", ""});
        at(11, 22, 9);
        stay = "7000783";
        transactionEntry(3, {"LB", "LB101", "CS7783", "6", "", "", ""});
        at(11, 28, 9);
        stay = "7000782";
        transactionEntry(3, {"LB", "LB101", "CS7782", "4", "", "", ""});
    }

    // The stay given `account` in its receivable header (Confinement/consultation, Edit), its due date typed where
    // the header has none.
    void giveHeaderTo(const QString& number, const QString& account)
    {
        stay = number;
        openLedger(stay, [](PatientsLedgerBase&) {});
        const int shown = modals.Shown<frmManualPosting>();
        modals.On<frmManualPosting>([this, account](frmManualPosting& w) {
            support::Focus(w.txtAccount[0]);
            w.txtAccount[0]->selectAll();
            QTest::keyClicks(w.txtAccount[0], account);
            QTest::keyClick(w.txtAccount[0], Qt::Key_Tab);
            if (!lang::IsDate(w.txtDueDate->Text())) {
                support::Focus(w.txtDueDate);
                QTest::keyClicks(w.txtDueDate, "12202026");
            }
            dialogs.Expect("Data has been successfully saved!");
            support::Click(w.optOptions[0]);
        });
        frmMain::Default().Item("mnuManualPostingSelect")->trigger();
        EXPECT_EQ(modals.Shown<frmManualPosting>(), shown + 1);
    }
    // 200.00 of 7000771's bill and 100.00 of doctor 1001's fee given to C0002 by the partition window.
    void shareWithTheHmo()
    {
        stay = "7000771";
        partitionFromLedger({{"C0002", "200", "100"}});
    }

    // November's lines, then 7000771 shared with the HMO on the day `shared` (month, day) and 7000783 given to it on
    // the day `givenAway`, each at 09:00.
    void sharedThenGivenAway(std::pair<int, int> shared, std::pair<int, int> givenAway)
    {
        november();
        at(shared.first, shared.second, 9);
        shareWithTheHmo();
        at(givenAway.first, givenAway.second, 9);
        giveStayTo("7000783", "C0002");
    }

    // ---- Prints ----

    // The aging of the period of every account (its groups headed by the account's name).
    QString aging() { return periodPrint("mnuKRVAging"); }
    // The detailed aging of the account with the doctors' fees: its balances at November's end ("With Cut-Off"), or
    // today's of what was received up to today (12/10).
    QString agingCutOffWithFees()
    {
        return agingOfTheAccount("mnuAgingDetailed(1)", [](frmAging& w) {
            support::Click(w.chkWithPF);
            support::Click(w.chkWithCutoff);
        });
    }
    QString agingToday()
    {
        return agingOfTheAccount("mnuAgingDetailed(1)", [](frmAging& w) {
            w.dtpPeriod[1]->SetValue(QDate(2026, 12, 10));
            support::Click(w.chkWithPF);
        });
    }
    QString movement()
    {
        return printFrom<frmMovementOptions>(item("mnuReceivableMovement"), [this](frmMovementOptions& w) {
            w.DTPicker1->SetValue(from_);
            w.DTPicker2->SetValue(to_);
            support::Type(w.txtFirstCompany, account_);
            support::Click(w.cmdOk);
        });
    }
    // A print of one account, named for the failure's trace.
    struct AccountPrint {
        const char* name;
        std::function<QString()> print;
    };
    // Today's prints of the account in `account_`.
    std::vector<AccountPrint> todaysPrints()
    {
        return {
            {"open items", [this] { return openItemsOf("mnuAllOpenItems"); }},
            {"summary of unpaid bills", [this] { return summaryOfUnpaidBillsOf("mnuSOAAll"); }},
            {"aging without cut-off", [this] { return agingToday(); }},
        };
    }
    // The period's prints of one account, with the doctors' fees, of November.
    std::vector<AccountPrint> novembersPrints()
    {
        return {
            {"aging with cut-off", [this] { return agingCutOffWithFees(); }},
            {"summary of accounts", [this] { return summaryOfAccounts(); }},
            {"unpaid bills by period", [this] { return unpaidBillsOfThePeriod(false); }},
            {"movement", [this] { return movement(); }},
        };
    }

    // The period's prints of every account, its stays grouped under each account's name, of November.
    std::vector<AccountPrint> novembersPrintsOfEveryAccount()
    {
        return {
            {"aging", [this] { return aging(); }},
            {"receivables of the discharged with the fees",
             [this] { return receivablesOfThePeriod("Summary Report - Accounts Receivable", true); }},
        };
    }
    // Each of November's prints of every account lists the stay under each account's name owing what `owes` gives
    // that account (nothing: not listed).
    void expectEachGroupOwing(const QString& number, const std::map<QString, std::optional<Currency>>& owes)
    {
        for (const AccountPrint& p : novembersPrintsOfEveryAccount()) {
            const QString text = p.print();
            for (const auto& [heading, owed] : owes) {
                SCOPED_TRACE(heading.toStdString() + ", " + p.name + ", " + number.toStdString());
                EXPECT_EQ(shown(balanceUnder(text, heading, number)), shown(owed)) << text.toStdString();
            }
        }
    }

    // Each print of each account lists the stay owing what `owes` gives that account (nothing: not listed).
    void expectEachAccountOwing(const std::function<std::vector<AccountPrint>()>& prints, const QString& number,
                                const std::map<QString, std::optional<Currency>>& owes)
    {
        for (const auto& [account, owed] : owes) {
            account_ = account;
            for (const AccountPrint& p : prints()) {
                SCOPED_TRACE(account.toStdString() + ", " + p.name + ", " + number.toStdString());
                const QString text = p.print();
                ASSERT_FALSE(text.trimmed().isEmpty()) << "nothing printed";
                EXPECT_EQ(balanceOf(text, number), shown(owed)) << text.toStdString();
            }
        }
    }
};

// ---- The update of a stay's account number ----

// 7000783 given to C0002 on 11/25: November's prints (printed on 12/10) list its 600.00 under C0002 and not under
// E0777, each account's print of its own and the aging of every account alike.
TEST_F(MovedStaysReview, AStayGivenAnotherAccountBeforeTheEndIsTheNewAccountsInNovembersPrints)
{
    november();
    at(11, 25, 9);
    giveStayTo("7000783", "C0002");
    at(12, 10, 9);
    expectEachGroupOwing("7000783", {{employee, std::nullopt}, {hmo, Currency(600)}});
    expectEachAccountOwing([this] { return novembersPrints(); }, "7000783",
                           {{"E0777", std::nullopt}, {"C0002", Currency(600)}});
}

// 7000783 given to C0002 in its receivable header on 11/25: November's prints and today's list its 600.00 under
// C0002 and not under E0777.
TEST_F(MovedStaysReview, AStayWhoseHeaderNamesAnotherAccountIsTheNewAccountsThenAndNow)
{
    november();
    at(11, 25, 9);
    giveHeaderTo("7000783", "C0002");
    at(12, 10, 9);
    expectEachGroupOwing("7000783", {{employee, std::nullopt}, {hmo, Currency(600)}});
    expectEachAccountOwing([this] { return novembersPrints(); }, "7000783",
                           {{"E0777", std::nullopt}, {"C0002", Currency(600)}});
    expectEachAccountOwing([this] { return todaysPrints(); }, "7000783",
                           {{"E0777", std::nullopt}, {"C0002", Currency(600)}});
}

// 7000783 given to C0002 on 11/25 and back to E0777 on 12/05: November's prints list it under C0002, which owed it
// at the end; today's under E0777 alone, which owes it now.
TEST_F(MovedStaysReview, AStayMovedThereAndBackIsOwedByTheAccountOfEachMoment)
{
    november();
    at(11, 25, 9);
    giveStayTo("7000783", "C0002");
    at(12, 5, 9);
    giveStayTo("7000783", "E0777");
    at(12, 10, 9);
    expectEachGroupOwing("7000783", {{employee, std::nullopt}, {hmo, Currency(600)}});
    expectEachAccountOwing([this] { return novembersPrints(); }, "7000783",
                           {{"E0777", std::nullopt}, {"C0002", Currency(600)}});
    expectEachAccountOwing([this] { return todaysPrints(); }, "7000783",
                           {{"E0777", Currency(600)}, {"C0002", std::nullopt}});
}

// 7000783 given to C0002 on 12/05, after November's end: today's prints list it under C0002, November's under E0777.
TEST_F(MovedStaysReview, AStayGivenAnotherAccountAfterTheEndIsTheOldAccountsInNovemberAndTheNewOnesToday)
{
    november();
    at(12, 5, 9);
    giveStayTo("7000783", "C0002");
    at(12, 10, 9);
    expectEachGroupOwing("7000783", {{employee, Currency(600)}, {hmo, std::nullopt}});
    expectEachAccountOwing([this] { return novembersPrints(); }, "7000783",
                           {{"E0777", Currency(600)}, {"C0002", std::nullopt}});
    expectEachAccountOwing([this] { return todaysPrints(); }, "7000783",
                           {{"E0777", std::nullopt}, {"C0002", Currency(600)}});
}

// ---- A charge slip's account ----

// 7000782's charge slip CS7782 (its whole 400.00) charged to C0002 on 11/29: November's prints and today's list the
// 400.00 under C0002, and E0777 owes nothing of the stay.
TEST_F(MovedStaysReview, AChargeSlipGivenAnotherAccountBeforeTheEndIsTheNewAccountsThenAndNow)
{
    november();
    at(11, 29, 12);
    giveChargeSlipTo("7000782", "CS7782", "C0002");
    at(12, 10, 9);
    expectEachGroupOwing("7000782", {{employee, std::nullopt}, {hmo, Currency(400)}});
    expectEachAccountOwing([this] { return novembersPrints(); }, "7000782",
                           {{"E0777", std::nullopt}, {"C0002", Currency(400)}});
    expectEachAccountOwing([this] { return todaysPrints(); }, "7000782",
                           {{"E0777", std::nullopt}, {"C0002", Currency(400)}});
}

// ---- The partition's shares ----

// 200.00 of 7000771's bill and 100.00 of its doctor's fee given to C0002 on 11/25: each of November's prints gives
// E0777 1,200.00 and C0002 300.00 of the stay, together its 1,500.00; the aging of every account alike.
TEST_F(MovedStaysReview, APartitionBeforeTheEndSplitsTheStayInNovembersPrints)
{
    november();
    at(11, 25, 9);
    shareWithTheHmo();
    at(12, 10, 9);
    expectEachGroupOwing("7000771", {{employee, Currency(1200)}, {hmo, Currency(300)}});
    expectEachAccountOwing([this] { return novembersPrints(); }, "7000771",
                           {{"E0777", Currency(1200)}, {"C0002", Currency(300)}});
}

// The same partition made on 12/03: November's prints keep the whole 1,500.00 under E0777; today's give E0777
// 1,200.00 and C0002 300.00, and each account's statement of the stay states the same.
TEST_F(MovedStaysReview, APartitionAfterTheEndSplitsTheStayTodayAndLeavesNovemberWhole)
{
    november();
    at(12, 3, 9);
    shareWithTheHmo();
    at(12, 10, 9);
    expectEachGroupOwing("7000771", {{employee, Currency(1500)}, {hmo, std::nullopt}});
    expectEachAccountOwing([this] { return novembersPrints(); }, "7000771",
                           {{"E0777", Currency(1500)}, {"C0002", std::nullopt}});
    expectEachAccountOwing([this] { return todaysPrints(); }, "7000771",
                           {{"E0777", Currency(1200)}, {"C0002", Currency(300)}});
    stay = "7000771";
    for (int option : {10, 14, 15}) {
        SCOPED_TRACE(option);
        EXPECT_EQ(statementOf("C0002", option), Currency(300));
        EXPECT_EQ(statementOf("E0777", option), Currency(1200));
    }
}

// 200.00 of 7000771's bill given to C0002 on 11/25 and its share set back to nothing on 12/03: November's prints
// keep C0002's 200.00 and E0777's 1,300.00; today's give E0777 the whole 1,500.00 again and C0002 nothing.
TEST_F(MovedStaysReview, APartitionSetBackAfterTheEndKeepsNovembersSharesAndMakesTodayWhole)
{
    november();
    at(11, 25, 9);
    stay = "7000771";
    partitionFromLedger({{"C0002", "200", ""}});
    at(12, 3, 9);
    partitionFromLedger({{"C0002", "0", ""}});
    at(12, 10, 9);
    expectEachGroupOwing("7000771", {{employee, Currency(1300)}, {hmo, Currency(200)}});
    expectEachAccountOwing([this] { return novembersPrints(); }, "7000771",
                           {{"E0777", Currency(1300)}, {"C0002", Currency(200)}});
    expectEachAccountOwing([this] { return todaysPrints(); }, "7000771",
                           {{"E0777", Currency(1500)}, {"C0002", std::nullopt}});
}

// The patient's confinement balances, printed from 7000771's ledger on 12/10 after the partition of 12/03 and
// 7000783 given to C0002 on 12/05, list what each stay owes today, each account's part once: 7000771's lines add up
// to its 1,500.00, 7000783's to its 600.00, 7000782's to its 400.00.
TEST_F(MovedStaysReview, TheLedgersConfinementBalancesCountEachAccountsPartOnce)
{
    sharedThenGivenAway({12, 3}, {12, 5});
    at(12, 10, 9);
    report::ShowRecorder shows;
    modals.On<frmOpenItemsReport>([](frmOpenItemsReport& w) { support::Click(w.optOptions[0]); });
    openLedger("7000771", [](PatientsLedgerBase& w) { w.mnuConfinementBalances->trigger(); });
    const QString text = lastPrint(shows);
    ASSERT_FALSE(text.trimmed().isEmpty()) << "nothing printed";
    for (const auto& [number, owes] : std::map<QString, Currency>{
             {"7000771", Currency(1500)}, {"7000783", Currency(600)}, {"7000782", Currency(400)}}) {
        SCOPED_TRACE(number.toStdString());
        Currency sum;
        for (const QList<Currency>& line : figuresOf(text, number))
            sum += line.last();
        EXPECT_EQ(sum.ToString(), owes.ToString()) << text.toStdString();
    }
}

// The prints of November with charges and credits, the movement of each account and the schedules of every account,
// give each stay its charges, its credits and their difference; the partition's 300.00 and the whole of 7000783,
// given to C0002 in November, are a charge of one account only, so the charges of the stay's lines add up to what
// was charged (1,500.00 and 600.00) and their credits to nothing: the move lowers the charges of the account that
// gave the share and raises those of the one that took it, never a credit.
TEST_F(MovedStaysReview, TheMovesSwellNeitherTheChargesNorTheCreditsOfNovembersPrints)
{
    sharedThenGivenAway({11, 25}, {11, 26});
    at(12, 10, 9);
    const std::vector<AccountPrint> prints{
        {"movement of each account",
         [this] {
             account_ = "E0777";
             const QString employees = movement();
             account_ = "C0002";
             return employees + movement();
         }},
        {"schedule by month, detailed", [this] { return periodPrint("mnuAgingScheduleByMonthDetailed"); }},
        {"schedule by year", [this] { return periodPrint("mnuAgingSchedulebyYear"); }},
    };
    for (const AccountPrint& p : prints) {
        const QString text = p.print();
        for (const auto& [number, charged] :
             std::map<QString, Currency>{{"7000771", Currency(1500)}, {"7000783", Currency(600)}}) {
            SCOPED_TRACE(std::string(p.name) + ", " + number.toStdString());
            Currency charges, credits, balances;
            for (const QList<Currency>& line : figuresOf(text, number)) {
                ASSERT_GE(line.size(), 3) << text.toStdString();
                const qsizetype n = line.size();
                charges += line[n - 3];
                credits += line[n - 2];
                balances += line[n - 1];
            }
            EXPECT_EQ(charges.ToString(), charged.ToString()) << text.toStdString();
            EXPECT_EQ(credits.ToString(), Currency().ToString()) << text.toStdString();
            EXPECT_EQ(balances.ToString(), charged.ToString()) << text.toStdString();
        }
    }
}

// The company statements of November (Overall Statement of Accounts, In Patient, in every format of the statements
// window) of every account and of each account: 7000771 shared with C0002 on 11/25 (200.00 of the bill and 100.00 of
// the fee) and 7000783 given to it on 11/26 are charged across the accounts what the stays were charged, 1,500.00 and
// 600.00, and credited nothing, each account charged its part: E0777 1,200.00 of 7000771, C0002 300.00 of it and the
// whole of 7000783.
// Each statement put the share E0777 gave among its credits while C0002 was charged it: printed for every account,
// 7000771 was charged 1,800.00 and credited 300.00 of no payment.
TEST_F(MovedStaysReview, TheCompanyStatementsChargeEachAccountItsPartAndCreditNoMove)
{
    sharedThenGivenAway({11, 25}, {11, 26});
    at(12, 10, 9);
    ModTOLV::ClientCode = "KRV";
    const QTemporaryDir profile;
    qputenv("USERPROFILE", profile.path().toUtf8());
    const auto statement = [this](const QString& account, bool cutOff, bool foundation, bool details) {
        return printFrom<frmStatementOfAccounts>(item("mnuInPatientSOA"), [=](frmStatementOfAccounts& w) {
            // Every account: "All", the account box left empty as the window opens it.
            if (account.isEmpty()) {
                support::Click(w.optOption[0]);
            } else {
                support::Click(w.optOption[1]);
                arreports_tests::ReportWindowPrints::account(w.txtAccount[0], account);
            }
            w.dtpBeginningDate->SetValue(QDate(2026, 11, 1));
            w.dtpEndingDate->SetValue(QDate(2026, 11, 30));
            if (w.chkCutOff->isChecked() != cutOff)
                support::Click(w.chkCutOff);
            if (w.chkKestal->isChecked() != foundation)
                support::Click(w.chkKestal);
            if (foundation && w.chkKestalDetails->isChecked() != details)
                support::Click(w.chkKestalDetails);
            dialogs.Expect("Do you wish to export the report?").Answer(ui::vbNo);
            support::Click(w.optOptions[0]);
        });
    };
    // The charges, credits and balances of the stay's lines in a print, each added.
    const auto sums = [](const QString& text, const QString& stay) {
        QList<Currency> sum{Currency(), Currency(), Currency()};
        for (const QList<Currency>& line : figuresOf(text, stay))
            for (qsizetype i = 0; i < 3 && line.size() >= 3; ++i)
                sum[i] += line[line.size() - 3 + i];
        return QStringList{sum[0].ToString(), sum[1].ToString(), sum[2].ToString()};
    };
    const auto charged = [](int amount) {
        return QStringList{Currency(amount).ToString(), Currency().ToString(), Currency(amount).ToString()};
    };
    for (const auto& [cutOff, foundation, details] : std::vector<std::tuple<bool, bool, bool>>{{true, false, false},
                                                                                               {false, false, false},
                                                                                               {true, true, true},
                                                                                               {true, true, false},
                                                                                               {false, true, false}}) {
        SCOPED_TRACE(testing::Message() << "cut-off " << cutOff << ", foundation " << foundation << ", detailed "
                                        << details);
        const QString every = statement("", cutOff, foundation, details);
        EXPECT_EQ(sums(every, "7000771"), charged(1500)) << every.toStdString();
        EXPECT_EQ(sums(every, "7000783"), charged(600)) << every.toStdString();
        const QString employees = statement("E0777", cutOff, foundation, details);
        EXPECT_EQ(sums(employees, "7000771"), charged(1200)) << employees.toStdString();
        const QString hmoStatement = statement("C0002", cutOff, foundation, details);
        EXPECT_EQ(sums(hmoStatement, "7000771"), charged(300)) << hmoStatement.toStdString();
    }
    qunsetenv("USERPROFILE");
}

// 7000783 given to C0002 on 12/05 and partitioned on 12/06 (C0002 its primary account, 100.00 given to C0004): the
// discharges proof list of 11/22 and November's comparative credit and collection, printed on the 1st of December and
// again after, list the stay under E0777, the account that held its bill at November's end, whatever its partition
// of today names.
TEST_F(MovedStaysReview, AStayGivenAwayAndPartitionedAfterTheEndStaysUnderItsAccountOfThen)
{
    const QTemporaryDir profile;
    qputenv("USERPROFILE", profile.path().toUtf8());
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
        return lastPrint(shows);
    };
    const auto comparative = [this] {
        return printFrom<frmReportMonth>(item("mnuReportComparative"), [](frmReportMonth& w) {
            w.dtpReportDate->SetValue(QDate(2026, 11, 15));
            support::Click(w.cmdOptions[0]);
        });
    };
    november();
    at(12, 1, 0, 10);
    const QString listed = proofList(), compared = comparative();
    ASSERT_TRUE(linesNaming(listed, "7000783").value(0).contains("E0777")) << listed.toStdString();
    at(12, 5, 9);
    giveStayTo("7000783", "C0002");
    at(12, 6, 9);
    stay = "7000783";
    partitionFromLedger({{"C0004", "100", ""}});
    at(12, 10, 9);
    const QString listedAfter = proofList();
    EXPECT_EQ(linesNaming(listedAfter, "7000783"), linesNaming(listed, "7000783")) << listedAfter.toStdString();
    const QString comparedAfter = comparative();
    for (const QString& company : {employee, hmo})
        EXPECT_EQ(linesNaming(comparedAfter, company), linesNaming(compared, company)) << comparedAfter.toStdString();
    qunsetenv("USERPROFILE");
}

// The employees' receivable as of 11/30 gives E0777 what its stays owed then, after November's moves: 1,200.00 of
// 7000771 and nothing of 7000783 (given to C0002 on 11/26) or of 7000782's charge slip (11/29), 1,200.00.
TEST_F(MovedStaysReview, TheEmployeesReceivableAtTheEndLeavesOutWhatMovedAwayInNovember)
{
    sharedThenGivenAway({11, 25}, {11, 26});
    at(11, 29, 12);
    giveChargeSlipTo("7000782", "CS7782", "C0002");
    at(12, 10, 9);
    const QString text = employees(QDate(2026, 11, 30));
    const QList<QList<Currency>> line = figuresOf(text, "E0777");
    ASSERT_EQ(line.size(), 1) << text.toStdString();
    EXPECT_EQ(line[0].value(0), Currency(1200)) << text.toStdString();
}

// The monthly summary of November counts each of the three stays once and their 2,500.00 whatever accounts they
// were given: it prints the same before and after the moves of November.
TEST_F(MovedStaysReview, TheMonthlySummaryCountsAMovedStayOnce)
{
    const auto line = [this] { return arreports_tests::MonthlySummaryLine(monthlySummary(), "202611"); };
    november();
    at(11, 30, 9);
    const auto before = line();
    at(11, 30, 10);
    shareWithTheHmo();
    giveStayTo("7000783", "C0002");
    at(11, 30, 11);
    giveStayTo("7000783", "E0777");
    at(11, 30, 12);
    giveStayTo("7000783", "C0002");
    giveChargeSlipTo("7000782", "CS7782", "C0002");
    at(12, 10, 9);
    EXPECT_EQ(line(), before);
}

// ---- A transmittal ----

// 7000783 given to C0002 on 11/25 and billed by C0002's transmittal: its lines are stamped with the invoice under
// C0002, whose today's prints list the 600.00; E0777's lists nothing of it. Its account cannot then be changed.
TEST_F(MovedStaysReview, AStayBilledToItsNewAccountIsThatAccountsAndKeepsIt)
{
    november();
    at(11, 25, 9);
    giveStayTo("7000783", "C0002");
    at(12, 1, 9);
    const QString invoice = transmit("C0002", "7000783");
    ASSERT_FALSE(invoice.isEmpty());
    EXPECT_EQ(money(scalar("Select Sum(Amount) From Billing..tbTolvLedger Where IDNum = '7000783' And AccountNum = "
                           "'C0002' And InvoiceNum = '" +
                           invoice + "'")),
              Currency(600));
    at(12, 5, 9);
    stay = "7000783";
    openLedger(stay, [](PatientsLedgerBase&) {});
    dialogs.Expect("You cannot update primary account number \nPatient's account has already been invoiced.");
    frmMain::Default().Item("mnuUpdateOfAccountNumber")->trigger();
    at(12, 10, 9);
    expectEachAccountOwing([this] { return todaysPrints(); }, "7000783",
                           {{"E0777", std::nullopt}, {"C0002", Currency(600)}});
}

} // namespace moved
} // namespace
