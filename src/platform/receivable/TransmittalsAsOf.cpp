/*
 * Builds one SELECT over the standing rows and those removed at or after the instant, joined by
 * UNION ALL.
 */
#include "platform/receivable/TransmittalsAsOf.h"

namespace receivable {

QString TransmittalsAsOfSql(const QString& rows, const QString& removed, const QString& before)
{
    // Listed by name because both halves must match column for column, which leaves Removed out.
    static const QString columns =
        QStringLiteral("InvoiceNum, IDNum, AccountNum, PatientType, TransmittalDate, Amount, UserID");
    return QStringLiteral("SELECT %1 FROM %2 WHERE TransmittalDate < %4 UNION ALL SELECT %1 FROM %3 WHERE "
                          "TransmittalDate < %4 AND Removed >= %4")
        .arg(columns, rows, removed, before);
}

} // namespace receivable
