#include "platform/lang/Amounts.h"

#include "platform/lang/Conversions.h"
#include "platform/lang/Decimal.h"
#include "platform/lang/Error.h"

#include <cmath>
#include <limits>
#include <optional>

namespace lang {

namespace {

// Numeric text as money, exactly; nothing for text that is no number.
std::optional<Currency> exactAmount(const QString& text)
{
    return Currency::Parse(text);
}

QString withoutCommas(const QString& text)
{
    return QString(text).remove(QLatin1Char(','));
}

Currency fromDecimal(const detail::Decimal& value)
{
    return Currency::FromRaw(detail::CurrencyRaw(value));
}

__int128 powerOfTen(int exponent)
{
    __int128 power = 1;
    for (int i = 0; i < exponent; ++i)
        power *= 10;
    return power;
}

// value / divisor (divisor > 0), a half going to the even quotient or away from zero.
__int128 divideRounded(__int128 value, __int128 divisor, bool halfEven)
{
    __int128 quotient = value / divisor;
    __int128 remainder = value % divisor;
    if (remainder < 0)
        remainder = -remainder;
    const __int128 twice = remainder * 2;
    const bool up = twice > divisor || (twice == divisor && (!halfEven || quotient % 2 != 0));
    if (up)
        quotient += value < 0 ? -1 : 1;
    return quotient;
}

qint64 checkedRaw(__int128 value)
{
    if (value > std::numeric_limits<qint64>::max() || value < std::numeric_limits<qint64>::min())
        throw Error(Error::Overflow);
    return qint64(value);
}

void checkDecimals(int decimals)
{
    if (decimals < 0 || decimals > 4)
        throw Error(5, QStringLiteral("Invalid procedure call or argument"));
}

Currency rounded(Currency amount, int decimals, bool halfEven)
{
    checkDecimals(decimals);
    const __int128 step = powerOfTen(4 - decimals);
    return Currency::FromRaw(checkedRaw(divideRounded(amount.Raw(), step, halfEven) * step));
}

} // namespace

double NumberOrZero(const QString& text)
{
    return IsNumeric(text) ? CDbl(text) : 0.0;
}

Currency CurrencyOrZero(const QString& text)
{
    return exactAmount(text).value_or(Currency());
}

double NumberOrZeroWithoutCommas(const QString& text)
{
    return NumberOrZero(withoutCommas(text));
}

Currency CurrencyOrZeroWithoutCommas(const QString& text)
{
    return CurrencyOrZero(withoutCommas(text));
}

std::optional<Currency> AmountWithoutCommas(const QString& text)
{
    const QString digits = withoutCommas(text);
    if (!IsAmountInRange(digits))
        return std::nullopt;
    return exactAmount(digits);
}

Currency ValCurrency(const QString& text)
{
    return fromDecimal(detail::ValDecimal(text));
}

Currency ValCurrencyWithoutCommas(const QString& text)
{
    return ValCurrency(withoutCommas(text));
}

double CentsOrZero(const QString& text)
{
    return IsNumeric(text) ? CDbl(Format(CDbl(text), QStringLiteral("0.00"))) : 0.0;
}

Currency CurrencyCentsOrZero(const QString& text)
{
    return RoundHalfAway(CurrencyOrZero(text), 2);
}

Currency CentsOrVal(const QString& text)
{
    if (const std::optional<Currency> amount = exactAmount(text))
        return RoundHalfAway(*amount, 2);
    return ValCurrency(text);
}

bool IsAmountInRange(const QString& text)
{
    try {
        return exactAmount(text).has_value();
    } catch (const Error&) {
        return false;
    }
}

Currency RoundHalfEven(Currency amount, int decimals)
{
    return rounded(amount, decimals, true);
}

Currency RoundHalfEven(double rate, Currency amount, int decimals)
{
    checkDecimals(decimals);
    // The rate is taken at the digits it shows (0.2, not its binary neighbour), so that a product that
    // is a half in decimals is rounded as a half.
    const detail::Decimal factor = detail::FromDouble(rate);
    if (factor.IsZero() || amount.IsZero())
        return Currency();
    __int128 product = __int128(factor.digits.toLongLong()) * amount.Raw();
    if (factor.negative)
        product = -product;
    // product is in units of 10^(exponent - 4); the result is wanted in units of 10^-decimals.
    const int shift = factor.exponent - 4 + decimals;
    const __int128 step = powerOfTen(4 - decimals);
    const __int128 largest = std::numeric_limits<qint64>::max() / step;
    __int128 kept = 0;
    if (shift >= 0) {
        // Scaled up, a product beyond the range is refused before it can leave the 128 bits.
        if (shift > 18 || product > largest / powerOfTen(shift) || -product > largest / powerOfTen(shift))
            throw Error(Error::Overflow);
        kept = product * powerOfTen(shift);
    } else if (-shift <= 36) {
        kept = divideRounded(product, powerOfTen(-shift), true);
    }
    if (kept > largest || kept < std::numeric_limits<qint64>::min() / step)
        throw Error(Error::Overflow);
    return Currency::FromRaw(checkedRaw(kept * step));
}

Currency RoundHalfAway(Currency amount, int decimals)
{
    return rounded(amount, decimals, false);
}

Currency RoundHalfAway(Currency amount, double part, double whole, int decimals)
{
    checkDecimals(decimals);
    const detail::Decimal p = detail::FromDouble(part);
    const detail::Decimal w = detail::FromDouble(whole);
    if (w.IsZero())
        throw Error(Error::Overflow);
    if (p.IsZero() || amount.IsZero())
        return Currency();
    // amount.Raw() x p.digits x 10^p.exponent / (w.digits x 10^w.exponent), wanted in units of the
    // last kept place (step ten-thousandths). Both digit strings hold at most fifteen digits.
    const __int128 step = powerOfTen(4 - decimals);
    __int128 numerator = __int128(amount.Raw()) * p.digits.toLongLong();
    __int128 denominator = __int128(w.digits.toLongLong()) * step;
    const int shift = p.exponent - w.exponent;
    constexpr __int128 ceiling = __int128(1) << 120;
    if (shift > 0) {
        if (shift > 36 || (numerator < 0 ? -numerator : numerator) > ceiling / powerOfTen(shift))
            throw Error(Error::Overflow);
        numerator *= powerOfTen(shift);
    } else if (shift < 0) {
        // A divisor beyond every numerator leaves less than half of the last place.
        if (-shift > 36 || denominator > ceiling / powerOfTen(-shift))
            return Currency();
        denominator *= powerOfTen(-shift);
    }
    if (p.negative != w.negative)
        numerator = -numerator;
    return Currency::FromRaw(checkedRaw(divideRounded(numerator, denominator, false) * step));
}

double Round(double value, int decimals)
{
    // The scaled value is first cut to a few digits beyond the last kept one, so that a tie written in
    // decimals (0.125) is seen as a tie although the double holds it a hair off.
    const double scale = std::pow(10.0, decimals);
    const double scaled = std::round(value * scale * 1e6) / 1e6;
    const double floor = std::floor(scaled);
    const double fraction = scaled - floor;
    double kept = floor;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(floor, 2.0) != 0.0))
        kept = floor + 1.0;
    return kept / scale;
}

QString GroupedAmount(Currency amount)
{
    return Format(amount, QStringLiteral("#,##0.00"));
}

QString GroupedAmount(double amount)
{
    return Format(amount, QStringLiteral("#,##0.00"));
}

QString GroupedAmount(const QVariant& amount)
{
    return GroupedAmount(amount.isNull() ? Currency() : CCur(amount));
}

QString PlainAmount(Currency amount)
{
    return Format(amount, QStringLiteral("0.00"));
}

QString PlainAmount(double amount)
{
    return Format(amount, QStringLiteral("0.00"));
}

} // namespace lang
