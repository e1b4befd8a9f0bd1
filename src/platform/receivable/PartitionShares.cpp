#include "platform/receivable/PartitionShares.h"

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

} // namespace receivable
