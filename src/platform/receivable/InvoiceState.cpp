/*
 * Builds the SQL pieces that test, read and write an invoice's status, and checks a fetched row
 * through the alias Status that InvoiceStatusSql gives.
 */
#include "platform/receivable/InvoiceState.h"

#include "platform/db/Recordset.h"
#include "platform/lang/Conversions.h"

namespace receivable {

QString InvoiceCancelledSql(const QString& invoice)
{
    // COALESCE turns a NULL status into '', so this and InvoiceStandsSql stay exact opposites.
    return QStringLiteral("COALESCE(%1Status, '') = 'C'").arg(invoice);
}

QString InvoiceStandsSql(const QString& invoice)
{
    return QStringLiteral("COALESCE(%1Status, '') <> 'C'").arg(invoice);
}

QString InvoiceStatusSql(const QString& invoice)
{
    return QStringLiteral("%1Status AS Status").arg(invoice);
}

bool IsCancelledInvoice(const db::Recordset& row)
{
    // Padding and case are ignored: "c " counts as cancelled.
    return lang::ToText(row["Status"]).trimmed().compare(QLatin1String("C"), Qt::CaseInsensitive) == 0;
}

QString InvoiceStatusColumn()
{
    return QStringLiteral("Status");
}

QString StandingStatusSql()
{
    return QStringLiteral("'A'");
}

QString CancelInvoiceSql(const QString& table)
{
    return QStringLiteral("UPDATE %1 SET Status = 'C' WHERE InvoiceNum = ?1").arg(table);
}

// With `before` 1 March, a cancelled invoice recorded on 5 March fails NOT EXISTS and is not yet
// cancelled; one recorded in February passes.
QString InvoiceCancelledBySql(const QString& cancels, const QString& invoice, const QString& before)
{
    // The record's alias is one no caller's statement names.
    return QStringLiteral("(%2 AND NOT EXISTS (SELECT 1 FROM %1 CancelKept WHERE CancelKept.InvoiceNum = %3InvoiceNum "
                          "AND CancelKept.CancelDate >= %4))")
        .arg(cancels, InvoiceCancelledSql(invoice), invoice, before);
}

} // namespace receivable
