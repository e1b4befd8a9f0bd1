#pragma once

#include <QDateTime>

#include <functional>

struct sqlite3;

namespace localserver::dialect {

// The collation of every text column: case-insensitive and blind to trailing blanks, as the hospital's
// server compares text. Schema files declare text columns "COLLATE TSQL_CI".
inline constexpr const char* kTextCollation = "TSQL_CI";

// Registers on one SQLite connection the collation above and every function the translated SQL calls
// (tsql_getdate, tsql_add, tsql_convert, tsql_datediff, tsql_dateadd, tsql_datepart, tsql_len, tsql_left,
// tsql_right, tsql_substring, tsql_charindex, tsql_replace, tsql_str, tsql_space, tsql_replicate,
// tsql_isnumeric, tsql_round, Unicode-aware upper and lower, and the server's LIKE). tsql_getdate() reads serverClock;
// tsql_transaction() numbers the transaction the connection is in (its commit and rollback hooks are this one's).
// tsql_add(a, b, 'money') adds where one side is money, reading text on the other side as money; a
// conversion the server would refuse fails the statement with the server's message.
void RegisterSqlFunctions(sqlite3* db, std::function<QDateTime()> serverClock);

} // namespace localserver::dialect
