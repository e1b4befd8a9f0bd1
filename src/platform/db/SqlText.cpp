/*
 * Builds pieces of SQL text: quoted literals, and inserts cut into batches.
 */
#include "platform/db/SqlText.h"

#include <algorithm>

namespace db {

QString Quote(const QString& value)
{
    QString doubled = value;
    doubled.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

QStringList InsertInBatches(const QString& head, const QStringList& rows, qsizetype perStatement)
{
    // A step of zero would never end the loop. Five rows by two give three statements; no rows
    // give none.
    perStatement = std::max<qsizetype>(perStatement, 1);
    QStringList statements;
    for (qsizetype first = 0; first < rows.size(); first += perStatement)
        statements << head + rows.mid(first, perStatement).join(QStringLiteral(", "));
    return statements;
}

} // namespace db
