#pragma once

#include "platform/lang/Currency.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>

#include <vector>

struct sqlite3_stmt;

namespace db {
class PackedRows;
}

// How values cross between the program and the embedded server's storage.
namespace localserver {

class MomentCache;

// The stored form of a date and time: 'yyyy-mm-dd hh:mm:ss.fff'.
QString StoredDateTime(const QDateTime& moment);
// A date and time given as QDateTime/QDate or as text the server reads as a date (the stored form, the
// workstation's month-first '12/13/2026 8:05:10 AM', ...) in its stored form; "" when it is none or empty.
QString ToStoredDateTime(const QVariant& value);
// A date argument a procedure keeps: its stored form, "" when the argument is empty (each procedure decides what
// no date means), and the server's date-conversion error when it is text that is no date, so that nothing is
// written of a typing slip or a 30 February.
QString StoredDateArgument(const QVariant& value);
// A whole-number argument a procedure reads (a sequence, a kind, a flag, a count) as the hospital's server converts
// it for an int parameter: blanks around it and a sign are taken, NULL and "" are 0, a number sent as such is
// taken whole; text that is no whole number ('ABC', '12x', '1.5') raises the server's "Error converting data type
// varchar to int." and one beyond an int its overflow, so that nothing is stored or looked up of a typing slip.
int IntArgument(const QVariant& value);
// The same for a number argument with decimals (a rate, a percent) and a float parameter: text that is no number
// raises "Error converting data type varchar to float.".
double NumberArgument(const QVariant& value);
// Parses the stored form (or a date alone); an invalid QDateTime when the text is not in it.
QDateTime ParseStoredDateTime(const char* text, int length, MomentCache* moments = nullptr);
// The date and time of the stored form, without making the local moment; false when the text is not in it.
bool ParseStoredMoment(const char* text, int length, QDate* date, QTime* time);
// The same as the day's Julian number and the milliseconds since its midnight, without making a date or a time.
bool ParseStoredMoment(const char* text, int length, qint64* julianDay, int* msecs);

// An amount that a procedure writes as money, from the text it was sent, converted as the hospital's server
// converts it: numeric text (blanks around it, a sign, grouping commas) rounded to four decimals. Text that is
// no number ("", "NaN", "inf", "12abc") raises the server's conversion error; an amount beyond the money range
// (plus or minus 922,337,203,685,477.5807) its overflow error. A procedure works with the amount as money and
// binds its text (amount.ToString()), so that it reaches the money column without a binary fraction between.
lang::Currency MoneyAmount(const QString& text);
// MoneyAmount of an argument that the program may leave out or empty: NULL and "" are 0, as the hospital's
// server takes an empty text for no money.
lang::Currency MoneyAmountOrZero(const QVariant& value);

// Binds value to slot index (1-based) of stmt: NULL, integers, doubles, dates in their stored form, text.
void BindValue(sqlite3_stmt* stmt, int index, const QVariant& value);

// The local moments already made from stored dates: making a local date and time asks the system's time
// zone rules every time, and the rows of one list repeat their dates.
class MomentCache {
public:
    QDateTime Moment(qint64 julianDay, int msecs);

private:
    QHash<qint64, QDateTime> moments_;
};

// How a result column's values are read, from its declared type. An Expression (a result column with no
// declared type, such as GetDate() or ISNULL of a date) gives a date for text in the stored date form, as the
// hospital's server sends a datetime for it.
enum class ColumnKind {
    Plain,
    Money,
    DateTime,
    Expression
};
ColumnKind KindOfDeclaredType(const char* declaredType);
QVariant ReadColumn(sqlite3_stmt* stmt, int column, ColumnKind kind, MomentCache* moments = nullptr);
// Whether ReadColumn gives this text of a column of that kind back as the same text (not a date or an amount).
// (Defined here: a listing asks it for every cell.)
inline bool ReadsAsText(ColumnKind kind, const char* text, int length)
{
    switch (kind) {
    case ColumnKind::Plain:
        return true;
    case ColumnKind::Expression:
        // only the full stored form "yyyy-mm-dd hh:mm:ss.fff" of an expression is a date: shorter text such
        // as a CONVERT(varchar(10), ...) stays text, as on the hospital's server
        return !(length == 23 && text[10] == ' ');
    case ColumnKind::Money:
    case ColumnKind::DateTime:
        break;
    }
    return false;
}
// Adds the statement's current row to rows, one cell a column of the kinds given, each reading back as
// ReadColumn reads it: text as SQLite holds it, a stored date as its day and time.
void PackRow(sqlite3_stmt* stmt, const std::vector<ColumnKind>& kinds, db::PackedRows& rows, MomentCache* moments);

} // namespace localserver
