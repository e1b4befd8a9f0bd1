#pragma once

#include <QList>
#include <QString>

#include <vector>

// The passes of the translator that work on one list level after its names, calls, literals and groups
// have been rewritten into items: operands meet dates and numbers across comparisons, runs of operands
// joined by + and - are folded into adding or concatenating, and the level is put together.
namespace localserver::dialect {

// What a value is, as far as choosing between adding and concatenating, or reading a literal as a date.
enum class Kind {
    Unknown,
    Null,
    Text,
    Number,
    Date
};

Kind KindOfDeclaredType(const QString& declared);
// int, smallint and tinyint: whole numbers that the hospital's server keeps to what an int holds when worked together.
bool IsIntType(const QString& declared);
// money and smallmoney: numbers that the server writes as text with two decimals.
bool IsMoneyType(const QString& declared);
// The decimals of numeric(p,s) and decimal(p,s), which the server writes as text with exactly s decimals;
// -1 for other types.
int DeclaredScale(const QString& declared);

struct Expr {
    QString sql;
    Kind kind = Kind::Unknown;
    bool money = false;   // a money value (a Number)
    int scale = -1;       // the decimals of a numeric(p,s) value
    bool integer = false; // an int value (an int column, a whole number that fits an int, ints worked together)
};

// One item of a list level after its names, calls, literals and groups have been rewritten.
struct Item {
    enum Type {
        Operand,
        Op,
        Comma,
        Keyword
    } type = Operand;
    QString sql;
    Kind kind = Kind::Unknown;
    bool literal = false; // a text literal; value holds its text
    QString value;
    bool column = false;   // a bare column reference (carries its own collation)
    bool compound = false; // an expression with operators of its own
    bool money = false;
    int scale = -1;
    bool integer = false; // an int (Expr::integer)
    QString stored;       // a bare column of a type that converts what is written into it: its declared type
};

// Values that go into columns by position: the kinds of the columns, for the comma-separated values of
// the items [from, to) (a VALUES row, or the select list of INSERT ... SELECT).
struct Targets {
    QList<Kind> kinds;
    size_t from = 0;
    size_t to = 0;
    QList<QString> stored; // the declared type of each column that converts what is written (StoredType), else ""
};

// A text literal in SQLite's form.
QString QuoteLiteral(const QString& value);
bool IsComparison(const QString& op);

// Raises the error of a statement the embedded server cannot run, saying why.
[[noreturn]] void FailUntranslatable(const QString& why, const QString& statement);

// A text literal that meets a number: the number it reads as ('' is 0), or a conversion that fails as the
// server's does when the statement runs.
QString NumberLiteral(const QString& text);
// A text literal that meets a date: the stored form of the date, or the server's conversion error.
QString DateLiteral(const QString& text, const QString& statement);

// Folds the operands and operators of items [begin, end), which hold no comparison, keyword or comma:
// text + text joins text, a date plus or minus a number moves the date by days, numbers add, and where
// neither side is known the choice is made on the values when the statement runs.
Expr FoldOperands(const std::vector<Item>& items, size_t begin, size_t end, const QString& statement);

// Makes literals meet what they are compared with or stored into, folds every run of operands and puts
// the level together. A value given to a typed column (by position, or by "column =" after SET) is kept as that
// column keeps it (tsql_store: money rounded as money is, a numeric to its decimals, text that is no number
// refused). The result has a kind only when the level is one run.
Expr JoinItems(std::vector<Item>& items, const std::vector<Targets>& targets, const QString& statement);

} // namespace localserver::dialect
