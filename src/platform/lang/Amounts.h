#pragma once

#include "platform/lang/Currency.h"

#include <QString>
#include <QVariant>

#include <optional>

// Amounts read from what a clerk typed or a grid shows, and amounts written as the boxes and grids
// show them. Each reading says what it does with text that is not a number, since the windows differ
// on that and the users know each window's answer.
namespace lang {

// ---- Text to amounts ----
// Money is read exactly from its text, never through a double: "12345678901234.56" keeps its cents and
// the range ceiling "922,337,203,685,477.58" is an amount. The Currency readers raise lang::Error
// "Overflow" for a number beyond the currency range; a window that must tell the clerk so checks the text
// with IsAmountInRange first. The double readers are for rates, quantities and counts.

// CDbl of numeric text (blanks around, a sign, thousands grouped in threes: "-1,234.5"); 0 for any
// other text ("", "12a", "1,23").
double NumberOrZero(const QString& text);
// NumberOrZero as money.
Currency CurrencyOrZero(const QString& text);
// Commas dropped wherever they stand, then NumberOrZero ("1,23" 123): a cell whose grouping a clerk
// has edited still reads as the digits it shows.
double NumberOrZeroWithoutCommas(const QString& text);
// NumberOrZeroWithoutCommas as money.
Currency CurrencyOrZeroWithoutCommas(const QString& text);
// The same reading for a window that refuses text that is no number: nothing for "12a" or "", and
// nothing for an amount beyond the currency range.
std::optional<Currency> AmountWithoutCommas(const QString& text);
// Val's leading number as money: "12a" 12, "1,234" 1, "" 0.
Currency ValCurrency(const QString& text);
// Commas dropped wherever they stand, then Val's leading number as money ("1,234.5x" 1234.5).
Currency ValCurrencyWithoutCommas(const QString& text);
// Numeric text rounded to cents, halves away from zero ("1,234.567" 1234.57); 0 for any other text.
double CentsOrZero(const QString& text);
// CentsOrZero as money.
Currency CurrencyCentsOrZero(const QString& text);
// Numeric text rounded to cents, as money; any other text read by Val ("12a" 12, "" 0).
Currency CentsOrVal(const QString& text);
// Whether numeric text (as NumberOrZero reads it) is an amount the currency holds: plus or minus
// 922,337,203,685,477.58 and everything between. False for text that is no number.
bool IsAmountInRange(const QString& text);

// ---- Rounding ----
// The office's discount rules round money to `decimals` places (0 to 4) with a half going to the even
// digit: 0.125 gives 0.12, 0.375 gives 0.38.
Currency RoundHalfEven(Currency amount, int decimals);
// A rate (a plain number) times an amount, rounded to `decimals` places by the same rule.
Currency RoundHalfEven(double rate, Currency amount, int decimals);
// What the display formats show ("0.00", "#,##0.00"): a half goes away from zero, 0.125 gives 0.13 and
// -0.125 gives -0.13.
Currency RoundHalfAway(Currency amount, int decimals);
// A share of an amount in proportion to two quantities: amount x part / whole, worked out exactly and
// rounded once to `decimals` places with a half away from zero, as the displays show it (a third of
// 250.00 is 83.33, two thirds 166.67). The quantities are taken at the digits they show; a whole of
// zero raises "Overflow", as a division by nothing has no share.
Currency RoundHalfAway(Currency amount, double part, double whole, int decimals);
// A number that is not money (a rate, a quantity) rounded to `decimals` places, halves to even.
double Round(double value, int decimals);

// ---- Amounts to text ----
// "#,##0.00": "1,234.50", "-0.50", "0.00"; NULL gives "0.00".
QString GroupedAmount(Currency amount);
QString GroupedAmount(double amount);
QString GroupedAmount(const QVariant& amount);
// "0.00", without grouping: "-1234.50".
QString PlainAmount(Currency amount);
QString PlainAmount(double amount);

} // namespace lang
