#include "platform/db/WorkRows.h"

namespace db {

QString WorkRowsTakeTheSessionSql(const QString& table, const QString& session)
{
    return QStringLiteral("UPDATE %1 SET SPID = %2 WHERE SPID IS NULL").arg(table, session);
}

QString AnotherWorkstationsRowSql(const QString& row, const QString& session)
{
    return QStringLiteral("%1SPID IS NOT NULL AND %1SPID <> %2").arg(row, session);
}

QString WorkRowsDeletedSql(const QString& table, const QStringList& columns, const QString& session)
{
    // The table as a column of the subquery names it: its own name, without its database and schema.
    const QString named = table.section(u'.', -1);
    QStringList same;
    for (const QString& column : columns)
        same << QStringLiteral("(d.%1 = %2.%1 OR (d.%1 IS NULL AND %2.%1 IS NULL))").arg(column, named);
    return QStringLiteral("DELETE FROM %1 WHERE (SPID = %2 OR SPID IS NULL) AND EXISTS (SELECT 1 FROM deleted d WHERE "
                          "%3)")
        .arg(table, session, same.join(QStringLiteral(" AND ")));
}

} // namespace db
