#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

struct sqlite3;

namespace localserver::dialect {

// Money on the embedded server. The hospital's server keeps money as an exact decimal of four places; here a
// money column holds the binary number nearest to its amount, which tells every ten-thousandth apart below
// kExactMoneyBelow. Sums, averages, and money plus or minus money are therefore worked in whole
// ten-thousandths and given back as the binary number nearest to the exact result, so that a total compares
// and reads back as the hospital's server would have it.
inline constexpr double kExactMoneyBelow = 1e11;

// The count of ten-thousandths that value holds when it is an amount of at most four decimals (held in binary:
// within the rounding that costs) below kExactMoneyBelow; no value otherwise.
std::optional<qint64> TenThousandths(double value);

// The binary number nearest to units ten-thousandths.
double FromTenThousandths(qint64 units);

// The binary number a money column holds for units ten-thousandths. Binary numbers are an eighth apart near the
// range's ends: an amount of the last sixteenth before either end (the ends themselves included) is nearest to one
// beyond the range, and is held by the one next to it within the range (922,337,203,685,477.5807 is held as
// 922,337,203,685,477.5), as every amount this far out is held by a binary number near it. The hospital's server
// accepts every amount of the range; so does this. Nothing only for no amount of the range.
std::optional<double> HeldMoney(qint64 units);

// a + b, exactly when both are amounts (above), in binary otherwise.
double AddAmounts(double a, double b);

// The hospital's server refuses money beyond plus or minus 922,337,203,685,477.5807 with this text.
inline constexpr const char* kMoneyOverflow = "Arithmetic overflow error converting expression to data type money.";

// The ten-thousandths of money that a number makes as the hospital's server makes it: the decimal the binary
// number stands for (its shortest form), rounded to the ten-thousandth with halves away from zero; nothing
// beyond the money range (or for no number at all).
std::optional<qint64> MoneyUnits(double value);
// The same for a decimal written as text: blanks around it, a sign, grouping commas, digits and a point; nothing
// when the text is no such decimal or beyond the money range.
std::optional<qint64> MoneyUnitsOfText(const QString& text);
// Whether the text is such a decimal, whatever its size.
bool IsDecimalText(const QString& text);

// Registers on one SQLite connection, in place of SQLite's own sum, total and avg, ones that add amounts
// exactly: while every value added is an amount (above), in whole ten-thousandths; whole numbers alone still
// add as whole numbers; any other value makes the rest a compensated binary sum. Also registers
// tsql_mavg(x), the average of money rounded to the ten-thousandth as the hospital's server rounds money,
// tsql_madd(a, b) and tsql_msub(a, b), money plus or minus money worked the same way (whole numbers as whole
// numbers, any other number in binary) with the server's overflow error beyond the money range, and
// tsql_nsub(a, b), the same difference where the translator cannot tell whether a value is money (never held to
// the money range).
//
// tsql_money(x) is what a money column is given, and what money times or divided by a whole number makes: a
// number rounded as MoneyUnits has it, a decimal text the same (an error beyond the range, for both), any other
// value as it is. tsql_msum(x) is the sum of money: exact as sum's, and the
// server's overflow error beyond the money range.
void RegisterMoney(sqlite3* db);

} // namespace localserver::dialect
