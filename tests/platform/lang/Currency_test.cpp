/*
 * Checks the fixed-point Currency type, which holds an amount as a 64-bit count of
 * ten-thousandths. Amounts enter through Parse, FromDouble or FromRaw, and the tests mostly
 * compare Raw(), so that a difference of one ten-thousandth is not hidden by formatting. Rounding
 * to the fourth decimal sends halves to the even neighbour, and results outside the 64-bit range
 * must raise Overflow instead of wrapping.
 */
#include "platform/lang/Currency.h"
#include "platform/lang/Error.h"

#include <gtest/gtest.h>

#include <limits>

using lang::Currency;

namespace {
// Meant for text that parses; rejected text has no value to take and is tested on Parse directly.
qint64 raw(const char* text)
{
    return Currency::Parse(QString::fromLatin1(text)).value().Raw();
}

// False means either that nothing was thrown or that the error had another number.
template <typename F>
bool overflows(F&& f)
{
    try {
        f();
    } catch (const lang::Error& e) {
        return e.Number() == lang::Error::Overflow;
    }
    return false;
}
} // namespace

TEST(Currency, ParsesNumericTextExactly)
{
    // The last two rows are the ends of the 64-bit range; the negative end reaches one
    // ten-thousandth further than the positive one.
    const struct {
        const char* text;
        qint64 raw;
    } cases[] = {
        {"0", 0},
        {" 12.5 ", 125000},
        {"1,234.50", 12345000},
        {"-0.0001", -1},
        {"0.00005", 0}, // halves beyond the fourth decimal go to the even neighbour
        {"0.00015", 2},
        {"0.000051", 1},
        {"-2.34565", -23456},
        {"1e3", 10000000},
        {"922337203685477.5807", std::numeric_limits<qint64>::max()},
        {"-922337203685477.5808", std::numeric_limits<qint64>::min()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(raw(c.text), c.raw) << c.text;
    // Parse has two ways to fail: text that is no number gives an empty result, while a number too
    // large throws.
    EXPECT_FALSE(Currency::Parse(QStringLiteral("1.2.3")));
    EXPECT_FALSE(Currency::Parse(QStringLiteral("")));
    EXPECT_FALSE(Currency::Parse(QStringLiteral("12a")));
    EXPECT_TRUE(overflows([] { Currency::Parse(QStringLiteral("922337203685477.5808")); }));
    EXPECT_TRUE(overflows([] { Currency::Parse(QStringLiteral("1e20")); }));
}

TEST(Currency, FromDoubleRoundsHalvesToEven)
{
    // 1.00005 is 10000.5 ten-thousandths and goes down to 10000; 1.00015 is 10001.5 and goes up to
    // 10002.
    EXPECT_EQ(Currency::FromDouble(1.00005).Raw(), 10000);
    EXPECT_EQ(Currency::FromDouble(1.00015).Raw(), 10002);
    EXPECT_EQ(Currency::FromDouble(-2.5).Raw(), -25000);
    EXPECT_EQ(Currency::FromDouble(0.1 + 0.2).Raw(), 3000);
    EXPECT_TRUE(overflows([] { Currency::FromDouble(1e19); }));
    // NaN has no amount to stand for it and is reported as an overflow.
    EXPECT_TRUE(overflows([] { Currency::FromDouble(std::numeric_limits<double>::quiet_NaN()); }));
}

// A double is taken at the 15 significant digits it shows, whether or not it is a whole number of
// ten-thousandths: both sides of 10^15 ten-thousandths, tiny values and values between two places.
TEST(Currency, FromDoubleTakesTheFifteenDigitsTheDoubleShows)
{
    const struct {
        double value;
        qint64 raw;
    } cases[] = {
        {2988.0, 29880000},
        {-1234.56, -12345600},
        {0.0001, 1},
        {-0.0001, -1},
        {99999999999.9999, 999999999999999},
        {100000000000.0, 1000000000000000},
        {123456789012.3456, 1234567890123460}, // 15 digits shown: ...012.346
        {0.00005, 0},
        {0.00015, 2},
        {1e-20, 0},
        {1234.56785, 12345678}, // shown as 1234.56785, a half to the even place
    };
    for (const auto& c : cases)
        EXPECT_EQ(Currency::FromDouble(c.value).Raw(), c.raw) << c.value;
}

TEST(Currency, ArithmeticIsExactAndChecked)
{
    const Currency a = Currency::FromRaw(12345); // 1.2345
    const Currency b = Currency::FromRaw(20000); // 2
    EXPECT_EQ((a + b).Raw(), 32345);
    EXPECT_EQ((a - b).Raw(), -7655);
    // The raw product carries the scale twice and is divided by 10000 once: 12345 * 20000 / 10000
    // = 24690.
    EXPECT_EQ((a * b).Raw(), 24690);
    EXPECT_EQ((Currency::FromRaw(5) * Currency::FromRaw(5000)).Raw(), 2);  // 0.00025 -> 0.0002
    EXPECT_EQ((Currency::FromRaw(15) * Currency::FromRaw(5000)).Raw(), 8); // 0.00075 -> 0.0008
    EXPECT_EQ((a * 3).Raw(), 37035);
    // Dividing two amounts gives a plain double, not an amount.
    EXPECT_DOUBLE_EQ(b / Currency(4), 0.5);
    EXPECT_LT(a, b);
    EXPECT_EQ(Currency(2), b);
    EXPECT_EQ((-a).Abs(), a);

    const Currency max = Currency::FromRaw(std::numeric_limits<qint64>::max());
    EXPECT_TRUE(overflows([&] { return max + Currency::FromRaw(1); }));
    // -max lies one ten-thousandth above the minimum, so subtracting 2, which is 20000 of them,
    // leaves the range.
    EXPECT_TRUE(overflows([&] { return -max - Currency(2); }));
    EXPECT_TRUE(overflows([&] { return max * b; }));
}

TEST(Currency, TextIsTheShortestForm)
{
    // Zeros at the end of the decimals are dropped, but the zero before the point stays.
    EXPECT_EQ(Currency::FromRaw(12345000).ToString(), "1234.5");
    EXPECT_EQ(Currency(1250).ToString(), "1250");
    EXPECT_EQ(Currency::FromRaw(-2500).ToString(), "-0.25");
    EXPECT_EQ(Currency().ToString(), "0");
    // The minimum has no positive counterpart in 64 bits, so its digits cannot be had by simply
    // negating the raw count.
    EXPECT_EQ(Currency::FromRaw(std::numeric_limits<qint64>::min()).ToString(), "-922337203685477.5808");
}
