#pragma once

#include <QString>
#include <QStringList>

namespace db {

// The one quoting helper: a T-SQL text literal of the value, with every apostrophe inside doubled.
// For text without an apostrophe the result is the value between two apostrophes, byte for byte.
QString Quote(const QString& value);

// The rows of a list written into a table, `head` ("INSERT INTO t (a, b) VALUES ") followed by at most `perStatement`
// of the rows' value lists ("(1, 'x')") each: a statement that grew with its list would fail on a long one (the
// hospital's server takes no more than a thousand rows in one VALUES list, the embedded engine refuses an expression
// past its depth). The one way a statement carries a list's rows: the house check of statements that grow with their
// lists names any other.
QStringList InsertInBatches(const QString& head, const QStringList& rows, qsizetype perStatement = 400);

} // namespace db
