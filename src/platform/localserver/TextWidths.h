#pragma once

#include <QByteArray>
#include <QStringList>

struct sqlite3;

// The declared width of a text column holds on the embedded server as on the hospital's: a text longer than
// its varchar(n) or char(n) column is refused, naming the table and the column, as the hospital's server
// refuses it ("String or binary data would be truncated in table ..."), never kept whole beyond the width.
// Trailing blanks beyond the width are dropped there without an error, and are not counted here.
namespace localserver {

// Checks every insert and update on the handle of the tables of `databases` with declared text widths (the
// widths as the handle finds them); nothing for a database whose schema is not there yet. The check reads
// the written row by its rowid, and only when one of its texts may be too long, which the check's trigger
// tells from the columns it names: a table is altered on the handle between RemoveTextWidthChecks and
// InstallTextWidthChecks again (SQLite refuses to alter a table so that a trigger names a column it lacks).
// Answers the schema versions the widths were measured at (SchemaVersions, read before measuring), which the handle
// records: a schema changed since, on this handle or by another connection, is no longer the one checked.
QByteArray InstallTextWidthChecks(sqlite3* handle, const QStringList& databases);

// The schema version of the main database and of each of `databases` on the handle, as SQLite counts the changes of
// each database's schema (PRAGMA schema_version): equal answers, the same tables and columns.
QByteArray SchemaVersions(sqlite3* handle, const QStringList& databases);

// Takes every check InstallTextWidthChecks made on the handle away.
void RemoveTextWidthChecks(sqlite3* handle);

// Whether the checks on the handle were made for the schema versions given: the handle records what they were made
// for beside them (so that a rollback that takes checks made again back takes the record back with them).
bool TextWidthChecksMadeFor(sqlite3* handle, const QByteArray& versions);
// The checks on the handle as they stand, told apart from others by how many they are and the length of their text:
// equal to what it was once they were made, none was taken away, added or rewritten since.
QByteArray TextWidthChecksMade(sqlite3* handle);

} // namespace localserver
