#pragma once

#include <QString>
#include <QVariant>

class QLineEdit;
class QWidget;

// Small text, number and period routines shared by the option and data-class code.
namespace ModFunctionsBasic {

// The first `length` characters when the text is longer, else the whole text.
QString LeftCut(const QString& text, int length);
// The value, as trimmed text, rounded to a whole number with halves to even when numeric; else 0.
// Raises lang::Error "Overflow" beyond the 16-bit range.
int ToInteger(const QVariant& value);
// True for the two out-patient stay number forms: a digit first and "B" last (12345B), or "T"
// followed by a number (T123).
bool IsOutPatientNumber(const QString& stayNumber);
// The month before, as two digits ("12" before month 1).
QString PreviousMonthText(int month);
// The year that the month before falls in: this year, or last year for month 1.
QString PreviousMonthYear(int month);
// "mm/dd/yyyy" one month later, with the month written without a leading zero ("2/29/2024") except
// after December ("01/15/2025"); day 31 of the 30-day months after it becomes 30, and days 29 to 31 of
// January become 29 in years divisible by 4 and 28 otherwise.
QString AddOneMonth(const QString& dateText);

// Selects the whole text of a box.
void HighlightTextBox(QLineEdit& box);
// Moves a window to the centre of its screen; its size is kept.
void CenterForm(QWidget& form);

} // namespace ModFunctionsBasic
