/*
 * Keeps a number exactly as a sign, a string of digits and a power of ten, and converts it from
 * and to text, doubles and counts of ten-thousandths. The converters that build digits normalize
 * them before returning, and rounding, which works in place, normalizes again, so the text methods
 * can split the digits by position alone. Text that is not numeric gives no value, while a double
 * that is not finite raises "Overflow".
 */
#include "platform/lang/Decimal.h"

#include "platform/lang/Error.h"

#include <cmath>
#include <cstdlib>

namespace lang::detail {

// Gives each value one form: "01200" with exponent -2 becomes "12" with exponent 0. Currency's
// rounding relies on this, since it takes a lone dropped 5 as an exact half.
void Decimal::Normalize()
{
    qsizetype lead = 0;
    while (lead < digits.size() && digits[lead] == u'0')
        ++lead;
    digits.remove(0, lead);
    qsizetype end = digits.size();
    while (end > 0 && digits[end - 1] == u'0')
        --end;
    exponent += int(digits.size() - end);
    digits.truncate(end);
    // No digits left means zero, which must lose its sign so that no "-0" can appear.
    if (digits.isEmpty()) {
        negative = false;
        exponent = 0;
    }
}

void Decimal::RoundHalfAway(int decimals)
{
    if (IsZero() || -exponent <= decimals)
        return;
    const qsizetype drop = qsizetype(-exponent) - decimals;
    // The value is below a tenth of the last kept place, so it becomes zero: 0.04 at 0 decimals
    // drops two places but has one digit.
    if (drop > digits.size()) {
        digits.clear();
        Normalize();
        return;
    }
    const bool up = digits[digits.size() - drop] >= u'5';
    digits.truncate(digits.size() - drop);
    exponent = -decimals;
    if (up) {
        // Carries through trailing nines: 9.96 at 1 decimal keeps "99", which turns into "00" and
        // then "100", that is 10.0. With no digits kept, as for 0.5 at 0 decimals, the prepended 1
        // is the whole result.
        qsizetype i = digits.size() - 1;
        while (i >= 0 && digits[i] == u'9') {
            digits[i] = u'0';
            --i;
        }
        if (i < 0)
            digits.prepend(u'1');
        else
            digits[i] = QChar(digits[i].unicode() + 1);
    }
    Normalize();
}

QString Decimal::IntegerDigits() const
{
    if (exponent >= 0)
        return IsZero() ? QString() : digits + QString(exponent, u'0');
    const qsizetype n = digits.size() + exponent;
    return n > 0 ? digits.left(n) : QString();
}

QString Decimal::FractionDigits() const
{
    if (exponent >= 0)
        return QString();
    const qsizetype n = digits.size() + exponent;
    // A negative n counts the zeros between the point and the first digit: "5" with exponent -3
    // gives "005".
    return n >= 0 ? digits.mid(n) : QString(-n, u'0') + digits;
}

QString Decimal::PlainText(bool leadingZero) const
{
    if (IsZero())
        return QStringLiteral("0");
    QString text = negative ? QStringLiteral("-") : QString();
    const QString whole = IntegerDigits();
    text += whole.isEmpty() && leadingZero ? QStringLiteral("0") : whole;
    const QString fraction = FractionDigits();
    if (!fraction.isEmpty())
        text += u'.' + fraction;
    return text;
}

namespace {
// Accepts ASCII digits only, because the callers' arithmetic subtracts '0' from the character.
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}
} // namespace

std::optional<Decimal> ScanNumeric(QStringView text)
{
    qsizetype i = 0, end = text.size();
    while (i < end && text[i].isSpace())
        ++i;
    while (end > i && text[end - 1].isSpace())
        --end;
    if (i == end)
        return std::nullopt;

    Decimal d;
    if (text[i] == u'+' || text[i] == u'-') {
        d.negative = text[i] == u'-';
        ++i;
    }

    // Whole part: digits, optionally grouped by commas into threes after the first group.
    QString whole;
    int groupLength = 0;
    bool grouped = false;
    while (i < end && (isDigit(text[i]) || text[i] == u',')) {
        if (text[i] == u',') {
            // A comma needs one to three digits before it in the first group and exactly three in
            // later ones, so ",123", "1,,234" and "1234,567" are refused.
            if (groupLength == 0 || (grouped && groupLength != 3) || (!grouped && groupLength > 3))
                return std::nullopt;
            grouped = true;
            groupLength = 0;
        } else {
            whole += text[i];
            ++groupLength;
        }
        ++i;
    }
    if (grouped && groupLength != 3)
        return std::nullopt;

    QString fraction;
    if (i < end && text[i] == u'.') {
        ++i;
        while (i < end && isDigit(text[i]))
            fraction += text[i++];
    }
    // One side of the point may be empty ("5." or ".5"), but not both.
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;

    long long exponent = 0;
    if (i < end && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < end && (text[i] == u'+' || text[i] == u'-')) {
            negativeExponent = text[i] == u'-';
            ++i;
        }
        if (i == end || !isDigit(text[i]))
            return std::nullopt;
        while (i < end && isDigit(text[i])) {
            // Beyond this the value is out of every range anyway; keep the count from wrapping.
            if (exponent < 100000)
                exponent = exponent * 10 + (text[i].unicode() - u'0');
            ++i;
        }
        if (negativeExponent)
            exponent = -exponent;
    }
    if (i != end)
        return std::nullopt;

    d.digits = whole + fraction;
    // Each fraction digit lowers the power by one: "1.25e3" gives "125" with exponent 3 - 2 = 1,
    // which is 1250.
    d.exponent = int(exponent - fraction.size());
    d.Normalize();
    return d;
}

Decimal FromDouble(double value)
{
    if (!std::isfinite(value))
        throw Error(Error::Overflow);
    Decimal d;
    if (value == 0)
        return d;
    // Taken without printing the double, which costs a long report a tenth of its filling.
    if (const std::optional<qint64> raw = WholeTenThousandths(value))
        return FromCurrencyRaw(*raw);
    d.negative = value < 0;
    const QString text = QString::number(std::fabs(value), 'e', 14); // d.dddddddddddddde+XX
    const qsizetype e = text.indexOf(u'e');
    // Skips the point at index 1, leaving 15 digits read as a whole number, hence the 14 taken off
    // the exponent below.
    d.digits = text.left(1) + text.mid(2, e - 2);
    d.exponent = text.mid(e + 1).toInt() - 14;
    d.Normalize();
    return d;
}

// A double that is the nearest one to a whole number of ten-thousandths below 10^15 shows exactly that number at 15
// significant digits.
std::optional<qint64> WholeTenThousandths(double value)
{
    const double scaled = std::nearbyint(value * 10000);
    // Dividing back must give the same double: 1234.5 passes as 12345000, while 1.00005 rounds to
    // 10000, comes back as 1 and is refused. The bound also keeps the cast within qint64.
    if (std::isfinite(value) && std::fabs(scaled) < 1e15 && scaled / 10000 == value)
        return qint64(scaled);
    return std::nullopt;
}

Decimal FromCurrencyRaw(qint64 raw)
{
    Decimal d;
    d.negative = raw < 0;
    // Negating as unsigned keeps the lowest qint64 valid, whose magnitude has no signed
    // counterpart.
    const quint64 magnitude = raw < 0 ? quint64(0) - quint64(raw) : quint64(raw);
    d.digits = QString::number(magnitude);
    d.exponent = -4;
    d.Normalize();
    return d;
}

double ToDouble(const Decimal& value)
{
    if (value.IsZero())
        return 0;
    // Written without a decimal point, so strtod reads it the same in every locale.
    const QByteArray text =
        ((value.negative ? "-" : "") + value.digits + u'e' + QString::number(value.exponent)).toLatin1();
    const double result = std::strtod(text.constData(), nullptr);
    if (!std::isfinite(result))
        throw Error(Error::Overflow);
    return result;
}

} // namespace lang::detail
