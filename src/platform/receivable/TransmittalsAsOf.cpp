#include "platform/receivable/TransmittalsAsOf.h"

namespace receivable {

QString TransmittalsAsOfSql(const QString& rows, const QString& removed, const QString& before)
{
    static const QString columns =
        QStringLiteral("InvoiceNum, IDNum, AccountNum, PatientType, TransmittalDate, Amount, UserID");
    return QStringLiteral("SELECT %1 FROM %2 WHERE TransmittalDate < %4 UNION ALL SELECT %1 FROM %3 WHERE "
                          "TransmittalDate < %4 AND Removed >= %4")
        .arg(columns, rows, removed, before);
}

QString InvoiceCancelledBySql(const QString& cancels, const QString& invoice, const QString& status,
                              const QString& before)
{
    // The record's alias is one no caller's statement names.
    return QStringLiteral("(%2 = 'C' AND NOT EXISTS (SELECT 1 FROM %1 CancelKept WHERE CancelKept.InvoiceNum = %3 AND "
                          "CancelKept.CancelDate >= %4))")
        .arg(cancels, status, invoice, before);
}

} // namespace receivable
