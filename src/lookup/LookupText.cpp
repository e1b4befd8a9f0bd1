/*
 * Passes number and date tests to the lang conversions and formats only text that they accept.
 */
#include "lookup/LookupText.h"

#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"

namespace lookup {

bool IsNumericText(const QString& text)
{
    return lang::IsNumeric(text);
}

QString FormatNumberText(const QString& text)
{
    // Other text, such as a half-typed entry, comes back unchanged and never reaches CDbl.
    if (!lang::IsNumeric(text))
        return text;
    return lang::GroupedAmount(lang::CDbl(text));
}

bool IsDateText(const QString& text)
{
    return lang::IsDate(text);
}

QString FormatDateText(const QString& text)
{
    if (!lang::IsDate(text))
        return text;
    return lang::Format(lang::CDate(text), QStringLiteral("MM/dd/yyyy"));
}

} // namespace lookup
