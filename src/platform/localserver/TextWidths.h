#pragma once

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
void InstallTextWidthChecks(sqlite3* handle, const QStringList& databases);

// Takes every check InstallTextWidthChecks made on the handle away.
void RemoveTextWidthChecks(sqlite3* handle);

} // namespace localserver
