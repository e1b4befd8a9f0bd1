#pragma once

#include "platform/lang/Currency.h"

#include <QString>
#include <QVariant>

class QProgressBar;

// Shared routines of the receivable windows: padding and casing of texts, amounts typed as text,
// ages, month lengths and the patient-name check.
namespace ModAR {

// The text padded on the left with the first character of `fill` up to `length`, or cut to its
// first `length` characters when it is not shorter ("123", "0", 8 gives "00000123"). An empty fill
// adds nothing.
QString PadLeft(const QString& text, const QString& fill, short length);
// Every character after a comma, hyphen or blank upper-cased, every other one after the first
// lower-cased; the first character is left as it is.
QString ProperCase(const QString& text);
// "" for an empty (or blank) value; a number's plain text with a decimal point and no grouping
// ("12", "1234.5"); otherwise the value's text.
QString VarToText(const QVariant& value);
// The amount of a numeric text, else 0. Raises lang::Error "Overflow" beyond the currency range.
lang::Currency TextAsCurrency(const QString& text);
// Age in whole years on the as-of date, counted by the calendar birthday; 0 when either text is not
// a date or the birth date is after the as-of date.
short ComputeAge(const QString& birthDate, const QString& asOfDate);
// "31", "30", "29" or "28" for a month of a year; "" for a month outside 1 to 12.
QString DaysInMonth(short month, short year);
// Checks a last or middle name: labels such as JR belong in the first name, and a name the patient
// database does not know is confirmed by the user. A blank name gives blankResult.
bool ValidateName(const QString& name, bool blankResult, bool isLastName);

// A key code with "a" to "z" upper-cased and an apostrophe turned into a backtick.
int UpperCaseKey(int keyCode);
// Sets the bar's range to 0 .. last - first + 1 and shows it when there is more than one step; the
// value, and the visibility for a single step, stay as they were.
void InitProgressBar(QProgressBar& bar, short firstStep, short lastStep);

} // namespace ModAR
