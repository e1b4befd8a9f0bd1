#include "platform/localserver/dialect/Money.h"

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace localserver::dialect {

std::optional<qint64> TenThousandths(double value)
{
    if (!(std::fabs(value) < kExactMoneyBelow)) // NaN too
        return std::nullopt;
    const double scaled = value * 10000.0;
    const double units = std::nearbyint(scaled);
    // An amount held in binary is off by at most half a unit in the last place, and scaling it adds as much
    // again; both together stay within |scaled| * 2^-52. Anything farther from a ten-thousandth is no amount.
    if (std::fabs(scaled - units) > std::fabs(scaled) * 0x1p-51)
        return std::nullopt;
    return qint64(units);
}

double FromTenThousandths(qint64 units)
{
    // both exact below 2^53, so the one division rounds once, to the nearest
    if (units > -(qint64(1) << 53) && units < (qint64(1) << 53))
        return double(units) / 10000.0;
    return double(static_cast<long double>(units) / 10000.0L);
}

std::optional<double> HeldMoney(qint64 units)
{
    double held = FromTenThousandths(units);
    // an amount of the last sixteenth before either end is nearest to a binary number beyond the range: the one
    // next to it, within the range, holds it
    if (!MoneyUnits(held))
        held = std::nextafter(held, 0.0);
    if (!MoneyUnits(held))
        return std::nullopt;
    return held;
}

double AddAmounts(double a, double b)
{
    const std::optional<qint64> unitsA = TenThousandths(a);
    const std::optional<qint64> unitsB = unitsA ? TenThousandths(b) : std::nullopt;
    return unitsA && unitsB ? FromTenThousandths(*unitsA + *unitsB) : a + b;
}

namespace {

using Wide128 = __int128;
constexpr Wide128 kMostUnits = std::numeric_limits<qint64>::max(); // 922,337,203,685,477.5807

// The ten-thousandths of a decimal given by its digits before and after the point, rounded with halves away
// from nothing; nothing beyond the money range.
std::optional<qint64> unitsOfDigits(bool negative, std::string_view whole, std::string_view fraction)
{
    Wide128 units = 0;
    for (const char c : whole) {
        units = units * 10 + (c - '0');
        if (units > kMostUnits)
            return std::nullopt;
    }
    for (size_t k = 0; k < 4; ++k)
        units = units * 10 + (k < fraction.size() ? fraction[k] - '0' : 0);
    if (fraction.size() > 4 && fraction[4] >= '5')
        ++units;
    if (units > kMostUnits + (negative ? 1 : 0))
        return std::nullopt;
    return qint64(negative ? -units : units);
}

} // namespace

std::optional<qint64> MoneyUnits(double value)
{
    if (!std::isfinite(value) || std::fabs(value) >= 1e16)
        return std::nullopt;
    char text[64];
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    if (written.ec != std::errc())
        return std::nullopt;
    std::string_view digits(text, size_t(written.ptr - text));
    const bool negative = !digits.empty() && digits.front() == '-';
    if (negative)
        digits.remove_prefix(1);
    const size_t point = digits.find('.');
    if (point == std::string_view::npos)
        return unitsOfDigits(negative, digits, {});
    return unitsOfDigits(negative, digits.substr(0, point), digits.substr(point + 1));
}

namespace {

// A decimal written as text, in its parts.
struct DecimalText {
    bool negative = false;
    std::string whole, fraction;
};

std::optional<DecimalText> decimalOf(const QString& input)
{
    const QString text = input.trimmed();
    DecimalText d;
    bool point = false, any = false;
    for (qsizetype k = 0; k < text.size(); ++k) {
        const QChar c = text[k];
        if (k == 0 && (c == u'-' || c == u'+')) {
            d.negative = c == u'-';
        } else if (c >= u'0' && c <= u'9') {
            (point ? d.fraction : d.whole) += char(c.unicode());
            any = true;
        } else if (c == u'.' && !point) {
            point = true;
        } else if (c != u',' || point) {
            return std::nullopt;
        }
    }
    if (!any)
        return std::nullopt;
    return d;
}

} // namespace

std::optional<qint64> MoneyUnitsOfText(const QString& text)
{
    const std::optional<DecimalText> d = decimalOf(text);
    return d ? unitsOfDigits(d->negative, d->whole, d->fraction) : std::nullopt;
}

bool IsDecimalText(const QString& text)
{
    return decimalOf(text).has_value();
}

namespace {

// SQLite hands an aggregate's state over aligned for 8 bytes only.
typedef __int128 Wide __attribute__((aligned(8)));

double WideToDouble(Wide units)
{
    if (units > -(Wide(1) << 53) && units < (Wide(1) << 53))
        return FromTenThousandths(qint64(units));
    return double(static_cast<long double>(units) / 10000.0L);
}

// What sum, total and avg keep while they add.
struct MoneyTotal {
    Wide units;     // every value so far, in ten-thousandths, while exact
    qint64 whole;   // their sum while every value is a whole number
    double approx;  // the compensated binary sum once a value is no amount
    double carry;   // what the binary sum lost so far
    qint64 count;   // values other than NULL
    bool started;   // the state was set up
    bool wholeOnly; // every value so far a whole number
    bool wholeOverflow;
    bool exact;
};

MoneyTotal* TotalState(sqlite3_context* ctx, bool create)
{
    auto* r = static_cast<MoneyTotal*>(sqlite3_aggregate_context(ctx, create ? int(sizeof(MoneyTotal)) : 0));
    if (r && !r->started) {
        *r = MoneyTotal{};
        r->started = true;
        r->wholeOnly = true;
        r->exact = true;
    }
    return r;
}

void AddApprox(MoneyTotal& r, double x)
{
    // Neumaier's compensated sum
    const double t = r.approx + x;
    if (std::fabs(r.approx) >= std::fabs(x))
        r.carry += (r.approx - t) + x;
    else
        r.carry += (x - t) + r.approx;
    r.approx = t;
}

void LeaveExact(MoneyTotal& r)
{
    r.exact = false;
    r.approx = WideToDouble(r.units);
    r.carry = 0;
}

void AddValue(MoneyTotal& r, sqlite3_value* v, int sign)
{
    const int type = sqlite3_value_numeric_type(v);
    if (type == SQLITE_NULL)
        return;
    r.count += sign;
    if (type == SQLITE_INTEGER) {
        const qint64 i = sqlite3_value_int64(v);
        if (r.wholeOnly &&
            (sign > 0 ? __builtin_add_overflow(r.whole, i, &r.whole) : __builtin_sub_overflow(r.whole, i, &r.whole)))
            r.wholeOverflow = true;
        if (r.exact)
            r.units += Wide(sign) * Wide(i) * 10000;
        else
            AddApprox(r, sign * double(i));
        return;
    }
    // text that reads as no number counts as 0, as SQLite's own sum has it
    r.wholeOnly = false;
    const double d = type == SQLITE_FLOAT ? sqlite3_value_double(v) : 0.0;
    if (r.exact) {
        if (const std::optional<qint64> units = TenThousandths(d)) {
            r.units += Wide(sign) * Wide(*units);
            return;
        }
        LeaveExact(r);
    }
    AddApprox(r, sign * d);
}

double BinaryTotal(const MoneyTotal& r)
{
    return r.exact ? WideToDouble(r.units) : r.approx + r.carry;
}

void SumStep(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (MoneyTotal* r = TotalState(ctx, true))
        AddValue(*r, argv[0], 1);
    else
        sqlite3_result_error_nomem(ctx);
}

void SumInverse(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (MoneyTotal* r = TotalState(ctx, true))
        AddValue(*r, argv[0], -1);
}

// sum: NULL over no value, a whole number over whole numbers (an error past 64 bits, as SQLite's own)
void SumValue(sqlite3_context* ctx)
{
    const MoneyTotal* r = TotalState(ctx, false);
    if (!r || r->count == 0)
        sqlite3_result_null(ctx);
    else if (r->wholeOnly && r->wholeOverflow)
        sqlite3_result_error(ctx, "integer overflow", -1);
    else if (r->wholeOnly)
        sqlite3_result_int64(ctx, r->whole);
    else
        sqlite3_result_double(ctx, BinaryTotal(*r));
}

// total: always a number, 0.0 over no value
void TotalValue(sqlite3_context* ctx)
{
    const MoneyTotal* r = TotalState(ctx, false);
    sqlite3_result_double(ctx, r ? BinaryTotal(*r) : 0.0);
}

void AvgValue(sqlite3_context* ctx)
{
    const MoneyTotal* r = TotalState(ctx, false);
    if (!r || r->count == 0) {
        sqlite3_result_null(ctx);
        return;
    }
    if (r->exact)
        sqlite3_result_double(ctx, double(static_cast<long double>(r->units) / (10000.0L * r->count)));
    else
        sqlite3_result_double(ctx, (r->approx + r->carry) / double(r->count));
}

// the average of money: money too, rounded to the ten-thousandth with halves away from nothing
void MoneyAvgValue(sqlite3_context* ctx)
{
    const MoneyTotal* r = TotalState(ctx, false);
    if (!r || r->count == 0) {
        sqlite3_result_null(ctx);
        return;
    }
    if (!r->exact) {
        const double avg = (r->approx + r->carry) / double(r->count);
        sqlite3_result_double(ctx, std::round(avg * 10000.0) / 10000.0);
        return;
    }
    Wide q = r->units / r->count;
    const Wide rest = r->units % r->count;
    if (2 * (rest < 0 ? -rest : rest) >= r->count)
        q += r->units < 0 ? -1 : 1;
    sqlite3_result_double(ctx, WideToDouble(q));
}

void SumFinal(sqlite3_context* ctx)
{
    SumValue(ctx);
}
void TotalFinal(sqlite3_context* ctx)
{
    TotalValue(ctx);
}
void AvgFinal(sqlite3_context* ctx)
{
    AvgValue(ctx);
}
void MoneyAvgFinal(sqlite3_context* ctx)
{
    MoneyAvgValue(ctx);
}

constexpr qint64 kMostWhole = kMostUnits / 10000; // the largest whole number money holds, either sign

// money plus or minus money; whole numbers on both sides add as whole numbers. held: the result is money, and
// beyond its range the server's overflow error.
void MoneyArithmetic(sqlite3_context* ctx, sqlite3_value** argv, int sign, bool held)
{
    const int typeA = sqlite3_value_numeric_type(argv[0]);
    const int typeB = sqlite3_value_numeric_type(argv[1]);
    if (typeA == SQLITE_NULL || typeB == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    if (typeA == SQLITE_INTEGER && typeB == SQLITE_INTEGER) {
        const qint64 a = sqlite3_value_int64(argv[0]);
        const qint64 b = sqlite3_value_int64(argv[1]);
        qint64 out = 0;
        if (!(sign > 0 ? __builtin_add_overflow(a, b, &out) : __builtin_sub_overflow(a, b, &out))) {
            if (held && (out > kMostWhole || out < -kMostWhole))
                sqlite3_result_error(ctx, kMoneyOverflow, -1);
            else
                sqlite3_result_int64(ctx, out);
            return;
        }
    }
    const double a = sqlite3_value_double(argv[0]);
    const double b = sqlite3_value_double(argv[1]);
    const double out = AddAmounts(a, sign * b);
    if (held && !MoneyUnits(out))
        sqlite3_result_error(ctx, kMoneyOverflow, -1);
    else
        sqlite3_result_double(ctx, out);
}

// What a money column is given: numbers and decimal texts rounded to the ten-thousandth as the server rounds
// money, anything else as it is.
void MoneyValue(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_value* v = argv[0];
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: {
        const qint64 i = sqlite3_value_int64(v);
        if (i > kMostWhole || i < -kMostWhole)
            sqlite3_result_error(ctx, kMoneyOverflow, -1);
        else
            sqlite3_result_int64(ctx, i);
        return;
    }
    case SQLITE_FLOAT:
        if (const std::optional<qint64> units = MoneyUnits(sqlite3_value_double(v)))
            sqlite3_result_double(ctx, FromTenThousandths(*units));
        else
            sqlite3_result_error(ctx, kMoneyOverflow, -1);
        return;
    case SQLITE_TEXT: {
        const QString text =
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
        const std::optional<qint64> units = MoneyUnitsOfText(text);
        const std::optional<double> held = units ? HeldMoney(*units) : std::nullopt;
        if (held)
            sqlite3_result_double(ctx, *held);
        else if (IsDecimalText(text))
            sqlite3_result_error(ctx, kMoneyOverflow, -1);
        else
            sqlite3_result_value(ctx, v);
        return;
    }
    default:
        sqlite3_result_value(ctx, v);
    }
}

// The sum of money: as sum, and the server's overflow error once the total leaves the money range.
void MoneySumValue(sqlite3_context* ctx)
{
    const MoneyTotal* r = TotalState(ctx, false);
    if (!r || r->count == 0) {
        sqlite3_result_null(ctx);
        return;
    }
    const Wide most = Wide(kMostUnits);
    const bool beyond = r->wholeOnly ? (r->wholeOverflow || r->whole > kMostWhole || r->whole < -kMostWhole)
                        : r->exact   ? (r->units > most || r->units < -most - 1)
                                     : !MoneyUnits(r->approx + r->carry).has_value();
    if (beyond)
        sqlite3_result_error(ctx, kMoneyOverflow, -1);
    else if (r->wholeOnly)
        sqlite3_result_int64(ctx, r->whole);
    else
        sqlite3_result_double(ctx, BinaryTotal(*r));
}

void MoneySumFinal(sqlite3_context* ctx)
{
    MoneySumValue(ctx);
}

void MoneyAdd(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    MoneyArithmetic(ctx, argv, 1, true);
}

void MoneySubtract(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    MoneyArithmetic(ctx, argv, -1, true);
}

void NumberSubtract(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    MoneyArithmetic(ctx, argv, -1, false);
}

} // namespace

void RegisterMoney(sqlite3* db)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    sqlite3_create_window_function(db, "sum", 1, flags, nullptr, SumStep, SumFinal, SumValue, SumInverse, nullptr);
    sqlite3_create_window_function(db, "total", 1, flags, nullptr, SumStep, TotalFinal, TotalValue, SumInverse,
                                   nullptr);
    sqlite3_create_window_function(db, "avg", 1, flags, nullptr, SumStep, AvgFinal, AvgValue, SumInverse, nullptr);
    sqlite3_create_window_function(db, "tsql_mavg", 1, flags, nullptr, SumStep, MoneyAvgFinal, MoneyAvgValue,
                                   SumInverse, nullptr);
    sqlite3_create_window_function(db, "tsql_msum", 1, flags, nullptr, SumStep, MoneySumFinal, MoneySumValue,
                                   SumInverse, nullptr);
    sqlite3_create_function_v2(db, "tsql_money", 1, flags, nullptr, MoneyValue, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "tsql_madd", 2, flags, nullptr, MoneyAdd, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "tsql_msub", 2, flags, nullptr, MoneySubtract, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "tsql_nsub", 2, flags, nullptr, NumberSubtract, nullptr, nullptr, nullptr);
}

} // namespace localserver::dialect
