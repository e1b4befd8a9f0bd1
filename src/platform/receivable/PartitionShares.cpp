#include "platform/receivable/PartitionShares.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Amounts.h"
#include "platform/receivable/LineMeaning.h"

#include <QStringList>

#include <utility>

namespace receivable {

namespace {

// The recorded rows that stood just before `before`: begun before it (or before the record began) and not ended by
// then. A record begun and ended at one instant never stood, and no instant finds it.
QString standingJustBefore(const QString& columns, const QString& history, const QString& before)
{
    return QStringLiteral("SELECT %1 FROM %2 S WHERE (S.Since IS NULL OR S.Since < %3) AND (S.Until IS NULL OR "
                          "S.Until >= %3)")
        .arg(columns, history, before);
}

} // namespace

QString PartitionTodaySql()
{
    return QStringLiteral("(SELECT IDNum, AccountNum, IsPrimary, AccountIndex, Amount, HospBill, ProfFee, InvoiceNum "
                          "FROM Billing.tbTolvPartition)");
}

QString ShareLineSql(const QString& row)
{
    return QStringLiteral("(%1LineTable IN ('P', 'A'))").arg(row);
}

QString PartitionAsOfSql(const QString& history, const QString& before)
{
    return standingJustBefore(QStringLiteral("S.IDNum, S.AccountNum, S.IsPrimary, S.AccountIndex, S.Amount, "
                                             "S.HospBill, S.ProfFee, S.InvoiceNum"),
                              history, before);
}

QString PartitionFeesAsOfSql(const QString& history, const QString& before)
{
    return standingJustBefore(
        QStringLiteral("S.IDNum, S.ItemID, S.AccountNum, S.Amount, S.RevenueID, S.Paid, S.UserID"), history, before);
}

ShareGuard::ShareGuard(db::Connection& connection, const QString& stay)
    : ShareGuard(connection, QStringLiteral("= %1").arg(db::Quote(stay.trimmed())), true)
{
}

ShareGuard::ShareGuard(db::Connection& connection, const QString& stay, const QString& other)
    : ShareGuard(connection, QStringLiteral("IN (%1, %2)").arg(db::Quote(stay.trimmed()), db::Quote(other.trimmed())),
                 true)
{
}

ShareGuard::ShareGuard(db::Connection& connection, QString stays, bool)
    : connection_(connection), stays_(std::move(stays))
{
    before_ = held();
}

ShareGuard ShareGuard::OfSlip(db::Connection& connection, const QString& refNum)
{
    return ShareGuard(connection,
                      QStringLiteral("IN (SELECT IDNum FROM Billing..tbTolvLedger WHERE RefNum = %1)")
                          .arg(db::Quote(refNum.trimmed())),
                      true);
}

QMap<QString, lang::Currency> ShareGuard::held() const
{
    const QString side = QStringLiteral("CASE WHEN Kind IN %1 THEN 1 ELSE 0 END").arg(DoctorsSideKinds());
    const QString sql =
        // no receipt's money: what each account was charged and given, leaving out what it paid (a discount, which
        // nobody paid, counts with the charges).
        QStringLiteral(
            "SELECT IDNum, AccountNum, %1 AS Side, SUM(Amount) AS Held FROM Billing..tbTolvLedger WHERE "
            "IDNum %2 AND (Kind NOT IN ('PAYMENT', 'FEEPAYMENT', 'DEDUCTION', 'FEEDEDUCTION', 'MEDICARE') OR "
            "(Kind IN ('PAYMENT', 'FEEPAYMENT') AND %3)) AND NOT (ISNULL(RevenueID, '') = 'RV' AND Amount < 0) "
            "GROUP BY IDNum, AccountNum, %1")
            .arg(side, stays_, DiscountSql(QString()));
    QMap<QString, lang::Currency> sums;
    db::Recordset rs = connection_.Execute(sql);
    for (; rs.IsOpen() && !rs.Eof(); rs.MoveNext())
        sums.insert(QStringList{rs.Fields(QStringLiteral("IDNum")).Text().trimmed(),
                                rs.Fields(QStringLiteral("AccountNum")).Text().trimmed(),
                                rs.Fields(QStringLiteral("Side")).Text().trimmed()}
                        .join(QLatin1Char('|')),
                    lang::CurrencyOrZero(rs.Fields(QStringLiteral("Held")).Text()));
    return sums;
}

void ShareGuard::Refuse() const
{
    const QMap<QString, lang::Currency> after = held();
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        if (!(it.value() < lang::Currency()) || !(it.value() < before_.value(it.key())))
            continue;
        const QStringList key = it.key().split(QLatin1Char('|'));
        const QString stay = key.value(0);
        const bool fees = key.value(2) == QLatin1String("1");
        db::Recordset shares = connection_.Execute(
            QStringLiteral("SELECT SUM(%1) AS Given FROM Billing..tbTolvPartition WHERE IDNum = %2 AND "
                           "ISNULL(IsPrimary, 0) = 0")
                .arg(fees ? QStringLiteral("ProfFee") : QStringLiteral("HospBill"), db::Quote(stay)));
        const lang::Currency given = shares.IsOpen() && !shares.Eof()
                                         ? lang::CurrencyOrZero(shares.Fields(QStringLiteral("Given")).Text())
                                         : lang::Currency();
        const QString part = fees ? QStringLiteral("doctors' fees") : QStringLiteral("hospital bill");
        const QString account = key.value(1);
        if (given > lang::Currency())
            throw db::Error(
                QStringLiteral("The partition of stay %1 gives its other accounts %2 of the %3, and this change "
                               "would leave %4 charged %5 of it, less than nothing: a credit it never paid. "
                               "Reset the partition or lower its shares first. Nothing was saved.")
                    .arg(stay, lang::GroupedAmount(given), part, account, lang::GroupedAmount(it.value())));
        // No partition gives a share: the account was given the stay by a move that left the earlier account paying
        // what it had paid of the lines (a pair of lines without a code, RefNum ACCOUNT), so that the lines' account
        // owes nothing of what the earlier one paid. Given back to that account, the stay's lines are its own again.
        db::Recordset payer = connection_.Execute(
            // no receipt's money: the move's pair of lines, what the earlier account had paid of the stay's lines.
            QStringLiteral("SELECT AccountNum, SUM(Amount) AS Paid FROM Billing..tbTolvLedger WHERE IDNum = %1 AND "
                           "RefNum = 'ACCOUNT' AND AccountNum <> %2 GROUP BY AccountNum HAVING SUM(Amount) > 0 "
                           "ORDER BY AccountNum")
                .arg(db::Quote(stay), db::Quote(account)));
        if (payer.IsOpen() && !payer.Eof())
            throw db::Error(
                QStringLiteral("Stay %1 was given %2 after %3 paid %4 of its lines, and this change would "
                               "leave %2 charged %5 of the %6, less than nothing: a credit it never paid, "
                               "where %3 paid it. Give the stay back to %3 first, make the change there "
                               "and give the stay to %2 again. Nothing was saved.")
                    .arg(stay, account, payer.Fields(QStringLiteral("AccountNum")).Text().trimmed(),
                         lang::GroupedAmount(lang::CurrencyOrZero(payer.Fields(QStringLiteral("Paid")).Text())),
                         lang::GroupedAmount(it.value()), part));
        // Neither shares nor a move stand behind the account's lines: a credit of its own lines (a discount beyond what
        // a charge taken back left) is the account's, carried as any change.
    }
}

} // namespace receivable
