#pragma once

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

// a + b, exactly when both are amounts (above), in binary otherwise.
double AddAmounts(double a, double b);

// Registers on one SQLite connection, in place of SQLite's own sum, total and avg, ones that add amounts
// exactly: while every value added is an amount (above), in whole ten-thousandths; whole numbers alone still
// add as whole numbers; any other value makes the rest a compensated binary sum. Also registers
// tsql_mavg(x), the average of money rounded to the ten-thousandth as the hospital's server rounds money, and
// tsql_madd(a, b) and tsql_msub(a, b), money plus or minus money worked the same way (also where the translator
// cannot tell whether a value is money: they work whole numbers as whole numbers and any other number in
// binary).
void RegisterMoney(sqlite3* db);

} // namespace localserver::dialect
