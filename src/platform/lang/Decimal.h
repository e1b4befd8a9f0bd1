#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Exact decimal numbers as the conversions read and write them. Internal to the lang library.
namespace lang::detail {

// sign * digits * 10^exponent; digits has no leading or trailing zeros, and is empty for zero.
struct Decimal {
    bool negative = false;
    QString digits;
    int exponent = 0;

    bool IsZero() const { return digits.isEmpty(); }
    void Normalize();
    // Rounds to `decimals` places after the point, halves away from zero.
    void RoundHalfAway(int decimals);
    // The digits before the point ("" for none) and after it (exactly -exponent of them, or none).
    QString IntegerDigits() const;
    QString FractionDigits() const;
    // Plain text without exponent: "-1234.5", "0.25", "0".
    QString PlainText(bool leadingZero = true) const;
};

// The one numeric-text test: surrounding blanks, an optional sign, digits with thousands separators
// in groups of three, one decimal point, an optional exponent. Nothing when the text is not numeric.
std::optional<Decimal> ScanNumeric(QStringView text);

// A double to 15 significant digits (how the language shows doubles).
Decimal FromDouble(double value);
// The whole number of ten-thousandths a double shows at 15 significant digits, when it is the nearest double to
// one below 10^15 (every amount a report or a list reads); nothing for any other double.
std::optional<qint64> WholeTenThousandths(double value);
// The exact value of a currency count of ten-thousandths.
Decimal FromCurrencyRaw(qint64 raw);
// The nearest double; raises "Overflow" when beyond the double range.
double ToDouble(const Decimal& value);
// The number Val reads at the start of a text (zero when there is none), exactly as written.
Decimal ValDecimal(const QString& text);
// The value in ten-thousandths of money, halves beyond the fourth decimal to even; raises "Overflow"
// beyond the currency range.
qint64 CurrencyRaw(const Decimal& value);

} // namespace lang::detail
