#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace db {
class Connection;
} // namespace db

// A hospital's masters and the first numbers of its series, taken from CSV files when it starts its own books: the
// companies and HMOs, doctors, revenue codes, discount types and rental items, each file written to the table the
// windows pick them from, and the counters every number issuer draws from. The layout of each file is the README's
// section "Importing a hospital's masters" (Layouts() below is that layout). A file not in the folder is left alone.
// The whole import is one transaction: a row refused anywhere, or a write the server refuses, leaves every table as
// it was.
namespace mastersimport {

enum class Kind {
    Text,  // as written, blanks around it dropped, no longer than its column
    Money, // an amount (commas allowed), stored to the ten-thousandth
    Rate,  // a percentage from 0 to 100, two decimals at most
    Flag,  // Y or N (blank is N), stored as the letter
    Bit,   // Y or N (blank is N), stored as 1 or 0
};

struct Column {
    const char* name; // the column's heading in the file, the stored column's name
    int width;        // the stored column's width (Text)
    Kind kind = Kind::Text;
    bool required = false;
    QStringList allowed = {}; // the only texts the column takes, when it names some (letter case aside)
};

struct FileLayout {
    const char* file;  // the file's name in the folder
    const char* what;  // what one row is, in the refusals' words
    const char* table; // the table its rows go to
    QList<Column> columns;
    // The columns that tell one row from another: a key already in the table or earlier in the file is refused.
    QStringList key;
    // Columns every row gets whatever the file says: a record in use.
    QList<std::pair<const char*, const char*>> fixed = {};
};
const QList<FileLayout>& Layouts();

// A number series issued from a counter, and the counter's table and column.
struct NumberSeries {
    const char* name;   // as series.csv names it
    const char* what;   // what it numbers
    const char* table;  // the counter's table
    const char* column; // its column: the last number issued
    int digits;         // the most digits a number of the series has
    // The counter's row in a table of named counters (CounterName), none for a table of one row.
    const char* counterName = nullptr;
    // The procedure that issues the series on the hospital's SQL Server, where the hospital's admitting or billing
    // system keeps its counter: there the series is refused by name, never written. None for the program's own.
    const char* serverIssuer = nullptr;
};
const QList<NumberSeries>& Series();
inline constexpr const char* kSeriesFile = "series.csv";

// The records of a CSV text (RFC 4180: commas, fields in double quotes holding commas, quotes doubled, line breaks),
// each with the line it starts on. A blank line is no record. A quote left open is an error, "" when there is none.
struct Record {
    int line = 0;
    QStringList fields;
};
QList<Record> ParseCsv(const QString& text, QString* error);

struct Report {
    QStringList refused;                   // "<file> line <n>: <why>", in the order of the files and lines
    QList<std::pair<QString, int>> loaded; // what was written: the file and its rows, a file that had rows
    bool Imported() const { return refused.isEmpty(); }
};

// Reads every file of `folder` the layouts name, checks every row against the layout, the tables and the earlier
// rows, and writes them all in one transaction of `connection` when none is refused. A write the server refuses
// rolls everything back and is reported with the server's text.
Report Import(db::Connection& connection, const QString& folder);

} // namespace mastersimport
