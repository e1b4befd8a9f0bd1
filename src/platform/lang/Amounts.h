#pragma once

#include "platform/lang/Currency.h"

#include <QString>
#include <QVariant>

// Amounts read from what a clerk typed or a grid shows, and amounts written as the boxes and grids
// show them. Each reading says what it does with text that is not a number, since the windows differ
// on that and the users know each window's answer.
namespace lang {

// ---- Text to amounts ----
// CDbl of numeric text (blanks around, a sign, thousands grouped in threes: "-1,234.5"); 0 for any
// other text ("", "12a", "1,23").
double NumberOrZero(const QString& text);
// NumberOrZero as money.
Currency CurrencyOrZero(const QString& text);
// Commas dropped wherever they stand, then NumberOrZero ("1,23" 123): a cell whose grouping a clerk
// has edited still reads as the digits it shows.
double NumberOrZeroWithoutCommas(const QString& text);
// Val's leading number as money: "12a" 12, "1,234" 1, "" 0.
Currency ValCurrency(const QString& text);
// Numeric text rounded to cents, halves away from zero ("1,234.567" 1234.57); 0 for any other text.
double CentsOrZero(const QString& text);
// Numeric text rounded to cents, as money; any other text read by Val ("12a" 12, "" 0).
Currency CentsOrVal(const QString& text);

// ---- Rounding ----
// The value rounded to `decimals` places, a half going to the even digit (0.125 gives 0.12, 0.375 gives
// 0.38), as the office's discount rules round; the display formats round halves away from zero instead.
double Round(double value, int decimals);

// ---- Amounts to text ----
// "#,##0.00": "1,234.50", "-0.50", "0.00"; NULL gives "0.00".
QString GroupedAmount(Currency amount);
QString GroupedAmount(double amount);
QString GroupedAmount(const QVariant& amount);
// "0.00", without grouping: "-1234.50".
QString PlainAmount(double amount);
QString PlainAmount(Currency amount);

} // namespace lang
