/*
 * Compares a record as it was loaded with the same record read again under a lock, and throws
 * Error if they differ, so a caller must write only after a normal return. Both readings are lists
 * of column name and text, made by the same reader so that they compare alike.
 */
#include "platform/db/RecordCheck.h"

#include "platform/db/Error.h"

#include <QStringList>
#include <algorithm>

namespace db {

RecordRead RecordReadOf(Recordset rs)
{
    RecordRead record;
    // Only the current row is read; no row gives an empty list, which the comparison takes as no
    // record.
    if (rs.IsOpen() && !rs.Eof())
        for (int i = 0; i < rs.FieldCount(); ++i)
            record.append({rs.Fields(i).Name(), rs.Fields(i).Text()});
    return record;
}

void RefuseRecordChangedSince(Connection& connection, const QString& table, const QString& readSql,
                              const RecordRead& loaded, const QString& what)
{
    RefuseRecordChangedSince(connection, table, readSql, loaded, what, RecordReadOf);
}

void RefuseRecordChangedSince(Connection& connection, const QString& table, const QString& readSql,
                              const RecordRead& loaded, const QString& what,
                              const std::function<RecordRead(Recordset)>& readAs)
{
    // Locked before reading, or the record could change between the comparison and the caller's
    // write.
    connection.LockForUpdate(table);
    const RecordRead now = readAs(connection.Execute(readSql));
    if (now.isEmpty() && !loaded.isEmpty())
        throw Error(QStringLiteral("%1 was deleted on another workstation since it was loaded. Nothing was saved: "
                                   "please close the window.")
                        .arg(what));
    // A record there was none of reads as its columns all empty: a column made empty with it is no change.
    QStringList changed;
    // Columns pair by position, so both readings need the same column order; the longer list sets
    // the count, so an added or dropped column counts as changed.
    for (qsizetype i = 0; i < std::max(now.size(), loaded.size()); ++i) {
        const std::pair<QString, QString> then =
            loaded.isEmpty() ? std::pair{now[i].first, QString()} : loaded.value(i);
        // With nothing loaded, Name "" and City "X" now report City alone.
        if (now.value(i) != then)
            changed << (i < now.size() ? now[i].first : loaded[i].first);
    }
    if (!changed.isEmpty())
        throw Error(QStringLiteral("%1 was changed on another workstation since it was loaded (%2). Nothing was "
                                   "saved: please close the window and open it again.")
                        .arg(what, changed.join(QStringLiteral(", "))));
}

} // namespace db
