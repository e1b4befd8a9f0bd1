#include "platform/lang/Currency.h"

#include "platform/lang/Decimal.h"
#include "platform/lang/Error.h"

#include <limits>

namespace lang {
namespace {

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

// Divides by `divisor` (> 0) rounding halves to even.
__int128 divideHalfEven(__int128 value, __int128 divisor)
{
    __int128 quotient = value / divisor;
    __int128 remainder = value % divisor;
    if (remainder < 0)
        remainder = -remainder;
    const __int128 twice = remainder * 2;
    if (twice > divisor || (twice == divisor && (quotient % 2) != 0))
        quotient += value < 0 ? -1 : 1;
    return quotient;
}

qint64 checked(__int128 value)
{
    if (value > kMax || value < kMin)
        throw Error(Error::Overflow);
    return qint64(value);
}

// The exact decimal value in ten-thousandths, halves beyond the fourth decimal to the even neighbour.
qint64 rawOf(const detail::Decimal& d)
{
    if (d.IsZero())
        return 0;
    const int shift = d.exponent + 4; // power of ten that turns the digits into ten-thousandths
    QString kept = d.digits;
    bool up = false;
    if (shift >= 0) {
        if (kept.size() + shift > 19)
            throw Error(Error::Overflow);
        kept += QString(shift, u'0');
    } else {
        const qsizetype drop = -qsizetype(shift);
        if (drop > kept.size()) {
            kept.clear(); // less than half of the last place
        } else {
            const QString dropped = kept.right(drop);
            kept.chop(drop);
            if (dropped[0] > u'5') {
                up = true;
            } else if (dropped[0] == u'5') {
                const bool exactHalf = dropped.size() == 1; // digits never end in a zero
                const bool lastOdd = !kept.isEmpty() && (kept.back().unicode() - u'0') % 2 == 1;
                up = !exactHalf || lastOdd;
            }
        }
        if (kept.size() > 19)
            throw Error(Error::Overflow);
    }
    __int128 magnitude = 0;
    for (QChar c : kept)
        magnitude = magnitude * 10 + (c.unicode() - u'0');
    if (up)
        ++magnitude;
    return checked(d.negative ? -magnitude : magnitude);
}

} // namespace

qint64 detail::CurrencyRaw(const detail::Decimal& value)
{
    return rawOf(value);
}

// The double is first taken at the 15 significant digits it shows, so that 1.00005 is the half it
// reads as rather than its binary neighbour.
Currency Currency::FromDouble(double value)
{
    // An amount read as a double (a report's every cell) is its ten-thousandths, without its decimal digits.
    if (const std::optional<qint64> raw = detail::WholeTenThousandths(value))
        return FromRaw(*raw);
    return FromRaw(rawOf(detail::FromDouble(value)));
}

std::optional<Currency> Currency::Parse(const QString& text)
{
    const std::optional<detail::Decimal> d = detail::ScanNumeric(text);
    if (!d)
        return std::nullopt;
    return FromRaw(rawOf(*d));
}

QString Currency::ToString() const
{
    return detail::FromCurrencyRaw(raw_).PlainText();
}

Currency Currency::Abs() const
{
    return raw_ < 0 ? -*this : *this;
}

Currency& Currency::operator+=(Currency other)
{
    if (__builtin_add_overflow(raw_, other.raw_, &raw_))
        throw Error(Error::Overflow);
    return *this;
}

Currency& Currency::operator-=(Currency other)
{
    if (__builtin_sub_overflow(raw_, other.raw_, &raw_))
        throw Error(Error::Overflow);
    return *this;
}

Currency Currency::operator-() const
{
    if (raw_ == kMin)
        throw Error(Error::Overflow);
    return FromRaw(-raw_);
}

Currency operator*(Currency a, Currency b)
{
    return Currency::FromRaw(checked(divideHalfEven(__int128(a.raw_) * b.raw_, Currency::Scale)));
}

Currency operator*(Currency a, qint64 factor)
{
    return Currency::FromRaw(checked(__int128(a.raw_) * factor));
}

} // namespace lang
