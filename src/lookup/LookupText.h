#pragma once

#include <QString>

// Number and date text as the look-up windows and the entry grid read and write it.
namespace lookup {

// Whether the workstation's number conversion accepts the whole text as a number.
bool IsNumericText(const QString& text);
// The number in the workstation's regional form: grouping and two decimals (1234.5 -> "1,234.50").
QString FormatNumberText(const QString& text);
// Whether the text is a date (month before day).
bool IsDateText(const QString& text);
// The date as MM/dd/yyyy (12/5/2024 -> "12/05/2024").
QString FormatDateText(const QString& text);

} // namespace lookup
