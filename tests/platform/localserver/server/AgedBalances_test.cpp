#include "ServerFixture.h"

#include "platform/db/SqlText.h"

#include <QMap>

// The aging reports' rows (sp_TOLV_RepAgingReport) and the payment cut-off's work table: which lines a
// stay's balance counts and from which day it ages.
namespace {

class AgedBalances : public ServerTest {
protected:
    void line(const char* stay, const char* revenue, int amount, const char* day)
    {
        db->Execute(
            QStringLiteral("INSERT INTO Billing..tbTolvLedger (IDNum, AccountNum, RevenueID, Amount, TransDate) "
                           "VALUES ('%1', 'C1', '%2', %3, '%4')")
                .arg(QLatin1String(stay), QLatin1String(revenue))
                .arg(amount)
                .arg(QLatin1String(day)));
    }

    // Stay, first line's day, balance and the five buckets of each row of the aging.
    QList<QList<QVariant>> aged(const QString& call)
    {
        QList<QList<QVariant>> result;
        for (const QList<QVariant>& row : rows(call))
            result << QList<QVariant>{row[1], row[18], row[5], row[7], row[8], row[9], row[10], row[11]};
        return result;
    }
};

// A stay ages from its first line's day however late its other lines fall; a stay paid to zero is not
// listed; the hospital bill alone leaves the doctors' fees out, and with the fees a stay whose hospital
// bill is paid is listed for its fees.
TEST_F(AgedBalances, StaysAgeFromTheirFirstLineAndTheFeesCountWhenAsked)
{
    line("0000001", "RB", 700, "09/30/2026 09:00");
    line("0000001", "LB", 77, "12/09/2026 09:00");
    line("0000002", "RB", 900, "11/30/2026 09:00");
    line("0000002", "PY", -900, "12/01/2026 09:00");
    line("0000003", "RB", 300, "12/01/2026 09:00");
    line("0000003", "MD", 500, "12/02/2026 09:00");
    line("0000003", "PY", -300, "12/03/2026 09:00");

    const QString call = "Billing..sp_TOLV_RepAgingReport '01/01/2026', '12/14/2026 23:59:59.99', 'C1', '', '0'";
    EXPECT_EQ(aged(call + ", '1'"),
              (QList<QList<QVariant>>{{"0000001", "09/30/2026", 777.0, 0.0, 0.0, 777.0, 0.0, 0.0},
                                      {"0000003", "12/01/2026", 500.0, 500.0, 0.0, 0.0, 0.0, 0.0}}));
    EXPECT_EQ(aged(call), aged(call + ", '1'"));
    EXPECT_EQ(aged(call + ", '0'"),
              (QList<QList<QVariant>>{{"0000001", "09/30/2026", 777.0, 0.0, 0.0, 777.0, 0.0, 0.0}}));
}

// The payment cut-off takes the credits received by the day by what each line is: a discount reversed after the day
// stands as it stood on it, and a charge taken back after the day is taken back.
TEST_F(AgedBalances, ThePaymentCutOffCutsACreditsReversalWithTheCredits)
{
    // Each with the kind its bill line gives it, as the program writes it.
    for (const char* values : {"'RB', 1000, '11/20/2026 09:00', 'CHARGE'", "'CF', -200, '11/21/2026 09:00', 'PAYMENT'",
                               "'CF', 200, '11/27/2026 09:00', 'PAYMENT'", "'LB', 300, '11/22/2026 09:00', 'CHARGE'",
                               "'LB', -300, '11/27/2026 10:00', 'CHARGE'"})
        db->Execute(
            QStringLiteral("INSERT INTO Billing..tbTolvLedger (IDNum, AccountNum, RevenueID, Amount, TransDate, "
                           "Kind) VALUES ('0000001', 'C1', %1)")
                .arg(QLatin1String(values)));
    db->Execute("Billing..sp_TOLV_SummaryOfAccounts_Balance_DumpTable '11/25/2026', '11/25/2026 23:59:59.99', 'C1', "
                "'00123'");
    EXPECT_EQ(rows("SELECT IDNum, Balance FROM Billing..tbTolvSummaryOfAccounts_Balance WHERE UserID = '00123'"),
              (QList<QList<QVariant>>{{"0000001", 800.0}}));
}

// The summary of accounts' cut-offs on a day between a stay's charges and its payment, a fee posted after:
// the transaction cut-off counts the lines dated by the day, "none" every line of the stays received by
// then, and the payment cut-off's work table every charge less the payments received by the day.
TEST_F(AgedBalances, TheCutOffChoosesTheLinesOfTheDay)
{
    line("0000001", "RB", 3600, "11/23/2026 09:00");
    line("0000001", "MD", 4500, "11/24/2026 10:00");
    line("0000001", "PY", -3600, "11/26/2026 10:30");
    line("0000001", "MD", 1000, "11/28/2026 15:00");
    line("0000009", "RB", 250, "11/27/2026 09:00"); // received after the day: listed by none of them
    const QString call = "Billing..sp_TOLV_RepAgingReport '01/01/1900', '11/25/2026 23:59:59.99', 'C1', '', '0'";
    const auto balances = [&](const QString& sql) {
        QList<QVariant> found;
        for (const QList<QVariant>& row : aged(sql))
            found << row[0] << row[2];
        return found;
    };
    EXPECT_EQ(balances(call), (QList<QVariant>{"0000001", 8100.0}));
    EXPECT_EQ(balances(call + ", '1', 'T'"), (QList<QVariant>{"0000001", 8100.0}));
    EXPECT_EQ(balances(call + ", '1', 'N'"), (QList<QVariant>{"0000001", 5500.0}));

    db->Execute("Billing..sp_TOLV_SummaryOfAccounts_Balance_DumpTable '11/25/2026', '11/25/2026 23:59:59.99', 'C1', "
                "'00123'");
    EXPECT_EQ(rows("SELECT IDNum, Balance, Current0 FROM Billing..tbTolvSummaryOfAccounts_Balance WHERE UserID = "
                   "'00123'"),
              (QList<QList<QVariant>>{{"0000001", 9100.0, 9100.0}}));
}

// A stay given another account after the day keeps its balance of the day under the account that owed it then, in
// the aging cut off by the day and in the payment cut-off's work table; to this day ("none") it is the other's.
TEST_F(AgedBalances, ABalanceOfTheDayKeepsTheAccountThatOwedItThen)
{
    line("0000001", "RB", 3600, "11/23/2026 09:00");
    line("0000001", "PY", -600, "11/24/2026 10:00");
    server->SetClock(QDateTime(QDate(2026, 11, 27), QTime(9, 0)));
    db->Execute("UPDATE Billing..tbTolvLedger SET AccountNum = 'C2' WHERE IDNum = '0000001'");
    const QString call = "Billing..sp_TOLV_RepAgingReport '01/01/1900', '11/25/2026 23:59:59.99', '%1', '', '0', '1'";
    const auto balances = [&](const QString& sql) {
        QList<QVariant> found;
        for (const QList<QVariant>& row : aged(sql))
            found << row[0] << row[2];
        return found;
    };
    EXPECT_EQ(balances(call.arg("C1")), (QList<QVariant>{"0000001", 3000.0}));
    EXPECT_EQ(balances(call.arg("C2")), (QList<QVariant>{}));
    EXPECT_EQ(balances(call.arg("C1") + ", 'N'"), (QList<QVariant>{}));
    EXPECT_EQ(balances(call.arg("C2") + ", 'N'"), (QList<QVariant>{"0000001", 3000.0}));

    db->Execute("Billing..sp_TOLV_SummaryOfAccounts_Balance_DumpTable '11/25/2026', '11/25/2026 23:59:59.99', 'C1', "
                "'00123'");
    EXPECT_EQ(rows("SELECT IDNum, Balance FROM Billing..tbTolvSummaryOfAccounts_Balance WHERE UserID = '00123'"),
              (QList<QList<QVariant>>{{"0000001", 3000.0}}));
}

// The same stay given to C2 after the day as the program gives it: its charge restamped, and the share C1 had paid
// moved by two lines of the move's day (-600.00 to C2, +600.00 to C1). The payment cut-off's work table of the day
// still lists C1 owing 3,000.00, not the move's +600.00 besides, and nothing of C2.
TEST_F(AgedBalances, APaymentCutOffOfTheDayCountsNoMoveMadeAfterIt)
{
    line("0000001", "RB", 3600, "11/23/2026 09:00");
    line("0000001", "PY", -600, "11/24/2026 10:00");
    server->SetClock(QDateTime(QDate(2026, 11, 27), QTime(9, 0)));
    db->Execute("UPDATE Billing..tbTolvLedger SET AccountNum = 'C2' WHERE IDNum = '0000001' AND RevenueID = 'RB'");
    for (const char* values : {"'C2', -600", "'C1', 600"})
        db->Execute(QStringLiteral("INSERT INTO Billing..tbTolvLedger (IDNum, AccountNum, Amount, RefNum, TransDate, "
                                   "Kind) VALUES ('0000001', %1, 'ACCOUNT', '11/27/2026 09:00', 'MOVE')")
                        .arg(QLatin1String(values)));
    for (const char* account : {"C1", "C2"})
        db->Execute(QStringLiteral("Billing..sp_TOLV_SummaryOfAccounts_Balance_DumpTable '11/25/2026', "
                                   "'11/25/2026 23:59:59.99', '%1', 'U%1'")
                        .arg(QLatin1String(account)));
    EXPECT_EQ(
        rows("SELECT UserID, IDNum, Balance FROM Billing..tbTolvSummaryOfAccounts_Balance WHERE UserID LIKE 'U%'"),
        (QList<QList<QVariant>>{{"UC1", "0000001", 3000.0}}));
}

// The stays received in a period are every stay with a line in it and none before, however its number is written:
// a quote or a backslash in it, a letter's case or trailing blanks told apart on two of its lines (one stay). A line
// without a stay is none, and a period without lines lists nothing, whether the period's stays are listed first (a
// period of a few of the ledger's days) or every stay's lines are read (a period holding most of them).
TEST_F(AgedBalances, EveryStayReceivedInThePeriodIsListedHoweverItsNumberIsWritten)
{
    const auto posted = [&](const QString& stay, int amount, const char* day) {
        db->Execute(
            QStringLiteral("INSERT INTO Billing..tbTolvLedger (IDNum, AccountNum, RevenueID, Amount, TransDate) "
                           "VALUES (%1, 'C1', 'RB', %2, '%3')")
                .arg(stay.isNull() ? QStringLiteral("NULL") : db::Quote(stay))
                .arg(amount)
                .arg(QLatin1String(day)));
    };
    posted(QStringLiteral("AB\"C"), 100, "11/02/2026 09:00");
    posted(QStringLiteral("x\\y"), 200, "11/03/2026 09:00");
    posted(QStringLiteral("abc"), 300, "11/04/2026 09:00");
    posted(QStringLiteral("ABC "), 50, "11/05/2026 09:00");
    posted(QString(), 999, "11/06/2026 09:00");
    posted(QStringLiteral("0000007"), 70, "10/30/2026 09:00");
    posted(QStringLiteral("0000007"), 30, "11/07/2026 09:00");

    const auto received = [&](const char* from, const char* to) {
        QMap<QString, QVariant> found;
        for (const QList<QVariant>& row : aged(QStringLiteral("Billing..sp_TOLV_RepAgingReport '%1', '%2 23:59:59.99', "
                                                              "'C1', '', '0', '1'")
                                                   .arg(QLatin1String(from), QLatin1String(to))))
            found.insert(row[0].toString().trimmed().toUpper(), row[2]);
        return found;
    };
    const struct {
        const char *from, *to;
        QMap<QString, QVariant> stays;
    } periods[] = {
        {"11/01/2026", "11/30/2026", {{"AB\"C", 100.0}, {"X\\Y", 200.0}, {"ABC", 350.0}}},
        {"10/01/2026", "10/31/2026", {{"0000007", 70.0}}},
        {"01/01/2026", "01/31/2026", {}},
        {"01/01/2026", "11/30/2026", {{"AB\"C", 100.0}, {"X\\Y", 200.0}, {"ABC", 350.0}, {"0000007", 100.0}}},
        {"01/01/2026", "11/04/2026", {{"AB\"C", 100.0}, {"X\\Y", 200.0}, {"ABC", 300.0}, {"0000007", 70.0}}},
        {"01/01/2026", "11/03/2026", {{"AB\"C", 100.0}, {"X\\Y", 200.0}, {"0000007", 70.0}}},
        {"11/04/2026", "12/31/2026", {{"ABC", 350.0}}},
    };
    for (const auto& period : periods)
        EXPECT_EQ(received(period.from, period.to), period.stays) << period.from << " to " << period.to;
}

} // namespace
