#pragma once

#include "platform/lang/Currency.h"
#include "platform/lang/Error.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

// The conversions of the language the program was first written in, with its edge behaviour, so that
// text sent to the server and shown on screen is character for character what the users know.
// Conversions that fail raise lang::Error ("Type mismatch", "Overflow", "Invalid use of Null").
// Dates are wall-clock values (QDateTime in local time); "serial" dates count days from 12/30/1899.
namespace lang {

// ---- Text ----
// Trimming removes space characters only (not tabs or line breaks).
QString Trim(const QString& text);
QString LTrim(const QString& text);
QString RTrim(const QString& text);

// ---- Numbers and dates to text ----
// Str: a leading blank for a non-negative number, no leading zero before the point, at most 15
// significant digits, exponent form beyond that range: Str(12) " 12", Str(-0.5) "-.5", Str(1E-05) " 1E-05".
QString Str(double value);
QString Str(int value);
QString Str(qint64 value);
QString Str(Currency value);

// CStr: the shortest text of a number ("1250", "1234.5", "0.5"), the general date form of a date
// ("12/13/2026 8:05:10 AM"; "12/13/2026" at midnight; the time alone on the serial day 0),
// "True"/"False" of a boolean. CStr of a NULL value raises "Invalid use of Null".
QString CStr(double value);
QString CStr(int value);
QString CStr(qint64 value);
QString CStr(bool value);
QString CStr(Currency value);
QString CStr(const QDateTime& value);
QString CStr(const QDate& value);
QString CStr(const QVariant& value);
// CStr of the local moment at this date and time, written without making the moment (which asks the
// time zone rules): what a long list shows of each of its dates.
QString GeneralDate(const QDate& date, const QTime& time);

// The text a value gives when concatenated: "" for NULL, otherwise CStr.
QString ToText(const QVariant& value);

// Format(value, pattern) with the language's patterns:
// - numbers: "0" and "#" digit places, "." point, "," grouping between digit places (scaling by
//   1,000 before the point), "%", literal text (quoted or after a backslash), up to three sections
//   "positive;negative;zero"; rounding half away from zero; a minus in front of a negative value
//   that does not round to zero;
// - dates: d dd ddd dddd, m mm mmm mmmm (m and mm are minutes right after an hour, months otherwise;
//   letters in either case), y yy yyyy, h hh, n nn, s ss, w, ww, q, c, AM/PM am/pm A/P a/p AMPM,
//   "/" and ":"; hours are 24-hour unless an AM/PM mark is present;
// - the named forms "General Number", "Fixed", "Standard", "Percent", "Currency", "General Date",
//   "Long Date", "Medium Date", "Short Date", "Long Time", "Medium Time", "Short Time".
// Text is formatted as a number when numeric, as a date when it is a date, and otherwise returned
// unchanged; NULL gives "". An empty pattern gives CStr's text.
QString Format(const QVariant& value, const QString& pattern = QString());
QString Format(double value, const QString& pattern = QString());
QString Format(int value, const QString& pattern = QString());
QString Format(qint64 value, const QString& pattern = QString());
QString Format(Currency value, const QString& pattern = QString());
QString Format(const QDateTime& value, const QString& pattern = QString());
QString Format(const QDate& value, const QString& pattern = QString());
QString Format(const QString& value, const QString& pattern = QString());
QString Format(const char* value, const QString& pattern = QString());

// ---- Text to numbers ----
// Val: the number at the start of the text. Blanks, tabs and line feeds are skipped wherever they
// are; reading stops at the first character that does not fit ("12a" 12, "abc" 0, "1,234" 1,
// "1 2" 12); "&H" and "&O" prefixes read hexadecimal and octal.
double Val(const QString& text);

// The one numeric-text test of the program: optional surrounding blanks, an optional sign, digits
// (thousands separators in groups of three allowed), at most one decimal point, an optional exponent
// ("1e5", "-2.5E-3"). Empty and blank text is not numeric. Numbers and booleans are numeric; NULL and
// dates are not.
bool IsNumeric(const QString& text);
bool IsNumeric(const QVariant& value);

// Date text, month before day: "mm/dd/yyyy[ hh:mm[:ss[.fff]]][ AM|PM]" ("-" also separates),
// "yyyy-mm-dd[ hh:mm:ss[.fff]]" (or "/" and a "T" before the time), month names ("Dec 13, 2026",
// "13-Dec-2026", "December 2026"), or a time alone. One- and two-digit years 00-29 are 2000-2029,
// 30-99 are 1930-1999; years run from 100 to 9999.
bool IsDate(const QString& text);
bool IsDate(const QVariant& value);

// CInt (16-bit) and CLng (32-bit): rounded to the nearest whole number, halves to the even neighbour
// (2.5 gives 2, 3.5 gives 4); "Overflow" beyond the range; text must be numeric ("Type mismatch").
short CInt(double value);
short CInt(Currency value);
short CInt(const QString& text);
short CInt(const QVariant& value);
int CLng(double value);
int CLng(Currency value);
int CLng(const QString& text);
int CLng(const QVariant& value);

Currency CCur(double value);
Currency CCur(const QString& text);
Currency CCur(const QVariant& value);

double CDbl(const QString& text);
double CDbl(const QVariant& value);

bool CBool(const QVariant& value);

// "Type mismatch" for text that is not a date; "Overflow" for a serial outside years 100 to 9999.
QDateTime CDate(const QString& text);
QDateTime CDate(double serial);
QDateTime CDate(const QVariant& value);

// Serial dates: whole days since 12/30/1899, the time of day as the fraction.
double ToSerial(const QDateTime& value);
QDateTime FromSerial(double serial);

} // namespace lang
