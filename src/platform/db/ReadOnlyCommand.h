#pragma once

#include <QString>

namespace db {

// What a layout's command is, by the program's own reading of its text (never the server's): one query (a
// SELECT, or WITH ... SELECT) or one call of a procedure with plain values in order. Anything else (a second
// statement, with or without a semicolon between, a write, a table made by SELECT INTO, a statement built from
// text, a call of a procedure that runs text as statements) is refused with Error, before anything reaches the
// server: a layout is a file anyone may edit.
enum class ReadOnlyCommand {
    Query,
    Call,
};
ReadOnlyCommand ReadOnlyCommandOf(const QString& sql);

} // namespace db
