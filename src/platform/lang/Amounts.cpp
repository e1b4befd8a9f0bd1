#include "platform/lang/Amounts.h"

#include "platform/lang/Conversions.h"

#include <cmath>

namespace lang {

double NumberOrZero(const QString& text)
{
    return IsNumeric(text) ? CDbl(text) : 0.0;
}

Currency CurrencyOrZero(const QString& text)
{
    return Currency::FromDouble(NumberOrZero(text));
}

double NumberOrZeroWithoutCommas(const QString& text)
{
    return NumberOrZero(QString(text).remove(QLatin1Char(',')));
}

Currency ValCurrency(const QString& text)
{
    return Currency::FromDouble(Val(text));
}

double CentsOrZero(const QString& text)
{
    return IsNumeric(text) ? CDbl(Format(CDbl(text), QStringLiteral("0.00"))) : 0.0;
}

Currency CentsOrVal(const QString& text)
{
    return ValCurrency(IsNumeric(text) ? Format(text, QStringLiteral("0.00")) : text);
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

QString PlainAmount(double amount)
{
    return Format(amount, QStringLiteral("0.00"));
}

QString PlainAmount(Currency amount)
{
    return Format(amount, QStringLiteral("0.00"));
}

} // namespace lang
