#include "StartedProgram.h"
#include "platform/db/Recordset.h"
#include "platform/report/ShowRecorder.h"
#include "reportwindows/frmRepPeriod.h"
#include "reportwindows/frmTransactionReport.h"
#include "support/PinnedClock.h"
#include "support/db/PrintedReport.h"

namespace {

// The income of all companies takes a shared stay's charges under the account that holds its bill, less what its
// partition gave the other accounts as it stood at the period's end: each of those prints its share, and a partition
// saved again after the period leaves the period's print as it was.
class ASharedStaysIncome : public app_tests::StartedProgram {
protected:
    support::PinnedClock clock{QDateTime(QDate(2027, 1, 4), QTime(9, 0))};

    // The in-patients' detailed income of 2026 through its window: what it prints of `stay` under each company.
    QMap<QString, QString> printedOf(const QString& stay)
    {
        report::ShowRecorder shows;
        modals.On<frmRepPeriod>([](frmRepPeriod& w) {
            w.dtpPeriod[0]->SetValue(QDate(2026, 1, 1));
            w.dtpPeriod[1]->SetValue(QDate(2026, 12, 31));
            support::Click(w.cmdOK);
        });
        openers::FindCommand("mnuIncomeInDetailed")();
        if (frmRepPeriod::Default().IsLoaded()) {
            frmRepPeriod::Default().dtpPeriod[0]->SetValue(QDate(2026, 1, 1));
            frmRepPeriod::Default().dtpPeriod[1]->SetValue(QDate(2026, 12, 31));
            support::Click(frmRepPeriod::Default().cmdOK);
        }
        EXPECT_FALSE(shows.Records().isEmpty());
        const QString text =
            shows.Records().isEmpty() ? QString() : support::PrintedReportText(shows.Records().last().report);
        QMap<QString, lang::Currency> sums;
        QString company;
        for (const QString& line : text.split('\n')) {
            const QString trimmed = line.trimmed();
            if (!trimmed.isEmpty() && !line.startsWith(' ') &&
                support::AmountsOnLinesOf(line, trimmed).value(0).isEmpty())
                company = trimmed;
            if (line.contains(stay))
                for (const lang::Currency& amount : support::AmountsOnLinesOf(line, stay).value(0))
                    sums[company] += amount;
        }
        QMap<QString, QString> printed;
        for (auto it = sums.cbegin(); it != sums.cend(); ++it)
            printed[it.key()] = it->ToString();
        return printed;
    }

    // The transaction report by revenue of 2026 of one company through its window: the shares of shared stays its
    // summary prints.
    std::optional<lang::Currency> transactionsOf(const QString& account)
    {
        report::ShowRecorder shows;
        modals.On<frmTransactionReport>([account](frmTransactionReport& w) {
            w.dtpBeginningDate->SetValue(QDate(2026, 1, 1));
            w.dtpEndingDate->SetValue(QDate(2026, 12, 31));
            support::Click(w.optOption[1]);
            support::Type(w.txtAccount[0], account);
            support::Press(w.txtAccount[0], Qt::Key_Tab);
            support::Click(w.optOptions[0]);
        });
        openers::FindCommand("mnuTransaction")();
        if (shows.Records().isEmpty())
            return std::nullopt;
        std::optional<lang::Currency> share;
        for (const QString& line : support::PrintedReportText(shows.Records().last().report).split('\n'))
            if (const QList<lang::Currency> amounts =
                    support::AmountsOnLinesOf(line, "SHARE OF A SHARED STAY").value(0);
                !amounts.isEmpty())
                share = amounts.last();
        return share;
    }
};

TEST_F(ASharedStaysIncome, EachAccountPrintsItsShareAsThePartitionStoodAtThePeriodsEnd)
{
    // The demo's stay shared by three accounts: its partition as the ledger carries it.
    const QString stay = "0000525";
    QMap<QString, QString> shares;
    db::Recordset rs =
        data_->Execute("SELECT ISNULL(C.Company, 'PERSONAL'), SUM(L.Amount) FROM Billing..tbTolvLedger L "
                       "LEFT JOIN Build_File..tbCoCompany C ON C.AccountNum = L.AccountNum WHERE L.IDNum "
                       "= '0000525' AND (L.LineTable = 'P' OR L.Kind IN ('CHARGE', 'FEE')) GROUP BY "
                       "ISNULL(C.Company, 'PERSONAL')");
    for (; !rs.Eof(); rs.MoveNext())
        shares[rs.Fields(0).Text()] = lang::Currency::FromDouble(rs.Fields(1).Value().toDouble()).ToString();
    ASSERT_EQ(shares.size(), 3) << shares.keys().join(", ").toStdString();
    EXPECT_EQ(printedOf(stay), shares);
    // The second account's transactions by revenue print its shares of the year's shared stays.
    const double c0005 =
        scalar("SELECT SUM(Amount) FROM Billing..tbTolvLedger WHERE AccountNum = 'C0005' AND LineTable "
               "= 'P' AND TransDate < '2027-01-01'")
            .toDouble();
    EXPECT_NE(c0005, 0);
    EXPECT_EQ(transactionsOf("C0005"), lang::Currency::FromDouble(c0005));
    // Its partition saved again in January, one peso more to its first account: 2026 prints the shares of then.
    server_->SetClock(QDateTime(QDate(2027, 1, 4), QTime(9, 0)));
    const auto partition = [this](TransferAccountBase& w) { saveOneMoreOnTheFirstPartition(w); };
    modals.On<frmTransferAccount>(partition);
    modals.On<frmTransferAccountV3>(partition);
    openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[11]->click(); });
    EXPECT_GT(scalar("SELECT count(*) FROM Billing..tbTolvLedger WHERE IDNum = '0000525' AND LineTable = 'P' AND "
                     "TransDate >= '2027-01-01'")
                  .toInt(),
              0);
    EXPECT_EQ(printedOf(stay), shares);
    EXPECT_EQ(transactionsOf("C0005"), lang::Currency::FromDouble(c0005));
}

} // namespace

namespace {

// An account that paid part of its share and then left the partition keeps what it paid: the period's income gives it
// that, and the primary account the rest of the stay's charges.
TEST_F(ASharedStaysIncome, AnAccountThatPaidPartOfItsShareAndLeftIsGivenWhatItPaid)
{
    const QString stay = "0000525";
    // In December the second account pays 1,000.00 of its share; then the partition is reset from the ledger.
    const QDateTime december(QDate(2026, 12, 10), QTime(9, 0));
    clock.Set(december);
    server_->SetClock(december);
    data_->Execute("INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr, "
                   "TransDate, AccountNum) VALUES ('0000525', 'OR52501', 'CP', '', 1, 1000, 'C', '2026-12-10 "
                   "09:00:00', 'C0005')");
    openLedger(stay, [this](PatientsLedgerBase& w) {
        dialogs.Expect("Are you sure you want to Reset Partation Account? ").Answer(ui::vbYes);
        dialogs.Expect("Reset Partition  successfully done");
        w.vkResetPartation->click();
    });
    ASSERT_EQ(scalar("SELECT count(*) FROM Billing..tbTolvPartition WHERE IDNum = '0000525' AND AccountNum = 'C0005'")
                  .toInt(),
              0);
    QMap<QString, QString> given;
    db::Recordset rs = data_->Execute(
        "SELECT ISNULL(C.Company, 'PERSONAL'), SUM(L.Amount) FROM Billing..tbTolvLedger L LEFT JOIN "
        "Build_File..tbCoCompany C ON C.AccountNum = L.AccountNum WHERE L.IDNum = '0000525' AND (L.LineTable IN ('P', "
        "'A') OR L.Kind IN ('CHARGE', 'FEE') AND L.LineTable = 'I') AND L.TransDate < '2027-01-01' GROUP BY "
        "ISNULL(C.Company, 'PERSONAL')");
    for (; !rs.Eof(); rs.MoveNext())
        given[rs.Fields(0).Text()] = lang::Currency::FromDouble(rs.Fields(1).Value().toDouble()).ToString();
    const QString second =
        scalar("SELECT Company FROM Build_File..tbCoCompany WHERE AccountNum = 'C0005'").toString().trimmed();
    ASSERT_EQ(given.value(second), lang::Currency::FromDouble(1000).ToString());
    // The year's income printed in January.
    const QDateTime january(QDate(2027, 1, 4), QTime(9, 0));
    clock.Set(january);
    server_->SetClock(january);
    EXPECT_EQ(printedOf(stay), given);
    // Its transactions by revenue print its shares of the year's shared stays, of this one what it paid.
    EXPECT_EQ(transactionsOf("C0005"),
              lang::Currency::FromDouble(scalar("SELECT SUM(Amount) FROM Billing..tbTolvLedger WHERE AccountNum = "
                                                "'C0005' AND LineTable IN ('P', 'A') AND TransDate < '2027-01-01'")
                                             .toDouble()));
}

} // namespace
