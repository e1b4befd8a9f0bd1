#pragma once

#include <QString>
#include <QtGlobal>

struct sqlite3;

// What a column of each declared type keeps of a value written into it, as the hospital's server keeps it: a
// whole number within its type's range, a bit as 0 or 1, a numeric(p,s) rounded to s decimals with halves away
// from zero and no more than p digits, money to the ten-thousandth within the money range, a date as a date.
// Text that is no such value is refused with the server's own message, never kept as it was typed.
namespace localserver::dialect {

struct StoredType {
    enum Family {
        Untyped, // a declared type nothing here knows: the value would be kept as it is
        Text,    // varchar(n), char(n): kept as text, its width checked by the row's own check
        Whole,   // int, smallint, tinyint, bigint
        Bit,
        Decimal, // numeric(p,s), decimal(p,s)
        Money,   // money, smallmoney
        Float,   // float, real
        Date     // datetime, smalldatetime, date
    };
    Family family = Untyped;
    QString base;     // the type's name, as the server's messages name it ("int", "numeric")
    qint64 least = 0; // a whole number's range
    qint64 most = 0;
    int precision = 18; // a decimal's digits, and of them after the point
    int scale = 0;

    // Whether a value written into the column goes through tsql_store.
    bool Converts() const { return family != Untyped && family != Text; }
};

// The one reading of a declared type for what its column keeps (case and blanks as written in a schema).
StoredType StoredTypeOf(const QString& declared);

// Registers tsql_store(value, declared type) on one SQLite connection: value as a column of that declared type
// keeps it, or the server's error. The translator gives every value written into a typed column through it; the
// declared type is a constant of the statement, read once per statement.
void RegisterStoredTypes(sqlite3* db);

} // namespace localserver::dialect
