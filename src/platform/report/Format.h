#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

// How the report run time turns a field's value into the text printed on the page.
namespace report {

// The value as a date/time when it is one: a date or date-time value, or text in the forms the
// database hands back ("yyyy-mm-dd[ hh:mm:ss[.fff]]", "mm/dd/yyyy[ hh:mm:ss[.ff]]"; a month "yyyy-mm" is its
// first day).
std::optional<QDateTime> AsDateTime(const QVariant& value);
// Whether the value holds one of the number types (integers of any width, float, double).
bool IsNumberType(const QVariant& value);
// The value as a number when it is one (numbers, and numeric text).
std::optional<double> AsNumber(const QVariant& value);

// Applies a display pattern of the language's Format ("#,##0.00", "mm/dd/yyyy", "mmmm dd, yyyy",
// "hh:nn AM/PM"; see lang::Format), reading date text from the database as dates. With no pattern:
// text as it is, whole numbers plainly, other numbers with up to four decimals, dates as mm/dd/yyyy
// (with the time when there is one). NULL prints as "".
QString FormatValue(const QVariant& value, const QString& pattern);
// A value placed in a text with the text's pattern: a date pattern shapes the values that read as dates
// (the end of a period sent as "12/31/2026 23:59:59.99" prints as its day), a number pattern the numbers;
// any other value prints as it would without a pattern.
QString FormatInText(const QVariant& value, const QString& pattern);

} // namespace report
