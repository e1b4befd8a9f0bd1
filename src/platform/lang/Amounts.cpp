#include "platform/lang/Amounts.h"

#include "platform/lang/Conversions.h"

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

} // namespace lang
