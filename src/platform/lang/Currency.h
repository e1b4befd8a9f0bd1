#pragma once

#include <QMetaType>
#include <QString>

#include <compare>
#include <optional>

namespace lang {

// Money: a 64-bit integer count of ten-thousandths, exact for every amount the program keeps
// (plus or minus 922,337,203,685,477.5807). Arithmetic that leaves that range raises lang::Error
// "Overflow"; conversions from binary floating point round to four decimals with halves to the
// even neighbour, the way the language's own currency conversion does.
class Currency {
public:
    static constexpr qint64 Scale = 10000;

    constexpr Currency() = default;
    // Whole units: Currency(12) is 12.0000.
    constexpr Currency(int units) : raw_(qint64(units) * Scale) {}
    // No silent truncation of a fractional amount: use FromDouble.
    Currency(double) = delete;

    static constexpr Currency FromRaw(qint64 raw)
    {
        Currency c;
        c.raw_ = raw;
        return c;
    }
    // Rounds to four decimals, halves to even; raises "Overflow" for values out of range (or NaN).
    static Currency FromDouble(double value);
    // Numeric text as IsNumeric accepts it, converted exactly (halves beyond the fourth decimal to
    // even); nothing when the text is not numeric; raises "Overflow" when out of range.
    static std::optional<Currency> Parse(const QString& text);

    constexpr qint64 Raw() const { return raw_; }
    double ToDouble() const { return double(raw_) / Scale; }
    // The shortest text of the value, as CStr writes it: "1234.5", "-0.25", "0".
    QString ToString() const;

    constexpr bool IsZero() const { return raw_ == 0; }
    Currency Abs() const;

    Currency& operator+=(Currency other);
    Currency& operator-=(Currency other);
    Currency operator-() const;
    friend Currency operator+(Currency a, Currency b) { return a += b; }
    friend Currency operator-(Currency a, Currency b) { return a -= b; }
    // Products are rounded to four decimals, halves to even.
    friend Currency operator*(Currency a, Currency b);
    friend Currency operator*(Currency a, qint64 factor);
    friend Currency operator*(qint64 factor, Currency a) { return a * factor; }
    // Dividing money by money gives a plain ratio, as in the language (Currency / Currency is a Double).
    friend double operator/(Currency a, Currency b) { return a.ToDouble() / b.ToDouble(); }

    friend constexpr bool operator==(Currency a, Currency b) = default;
    friend constexpr std::strong_ordering operator<=>(Currency a, Currency b) = default;

private:
    qint64 raw_ = 0;
};

} // namespace lang

Q_DECLARE_METATYPE(lang::Currency)
