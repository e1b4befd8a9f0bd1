#pragma once

#include <QString>
#include <QStringList>

namespace db {

// A work table's rows (a report's or a run's rows that a procedure fills and a print or a later step reads) belong
// to the workstation that wrote them, its session's SPID, so that two clerks printing at once never print, nor
// empty, each other's. The procedures that fill them on the hospital's server are the hospital's own: they write no
// workstation and may empty the whole table before they fill it. So the table's triggers keep the rule on either
// server, whoever writes: rows written without a workstation take the writing session's, and a delete removes only
// the deleting session's rows and the rows no workstation holds. The statements of those triggers, on a table
// `table` as the trigger names it, for the session whose SPID the SQL `session` reads (@@SPID, tsql_spid()):

// Gives the rows written without a workstation the session's.
QString WorkRowsTakeTheSessionSql(const QString& table, const QString& session);

// The condition that the row named by `row` (a prefix such as "OLD.") is another workstation's than the session's:
// the embedded server's trigger before a delete leaves such a row in place.
QString AnotherWorkstationsRowSql(const QString& row, const QString& session);

// In place of a delete of the hospital's server (its rows named by the trigger's `deleted`): deletes, of the rows the
// delete names, the session's and those of no workstation. `columns` are the table's, SPID among them: a work table
// has no key, so a row is the one named when each of its columns holds what the named row holds (both empty alike).
QString WorkRowsDeletedSql(const QString& table, const QStringList& columns, const QString& session);

} // namespace db
