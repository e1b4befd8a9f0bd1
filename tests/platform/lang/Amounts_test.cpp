/*
 * Checks the functions that read money from text, round it and write it back, mostly by running
 * tables of inputs against expected results. Text goes in through several readings that agree on
 * plain numbers and part ways on stray commas, trailing letters and blanks. Results are compared
 * as doubles, as Currency, as the raw count of ten-thousandths behind a Currency, or as shown
 * text. Two rounding rules run side by side: halves to the even digit, and halves away from zero.
 * Amounts that do not fit the raw 64-bit count are expected to throw, or to come back empty from
 * the reading that returns an optional.
 */
#include "platform/lang/Amounts.h"

#include "platform/lang/Error.h"

#include <gtest/gtest.h>

#include <limits>

using namespace lang;

namespace {

// Turns a table's double into a Currency, so that amounts are compared in whole ten-thousandths
// and not as binary fractions.
Currency money(double value)
{
    return Currency::FromDouble(value);
}

} // namespace

// The text "1,23" separates the readings: its comma does not group thousands, so NumberOrZero
// gives 0, dropping commas gives 123, and Val stops at the comma and gives 1. CentsOrVal rounds to
// cents when the whole text is a number and otherwise falls back on Val, which is why "12abc"
// gives 12 there but 0 from CentsOrZero.
TEST(Amounts, ReadingsDifferOnlyInWhatTheyMakeOfTextThatIsNotANumber)
{
    const struct {
        const char* text;
        double numberOrZero, withoutCommas, val, centsOrZero, centsOrVal;
    } cases[] = {
        // text            NumberOrZero  no commas  Val       cents     cents or Val
        {"1234.5", 1234.5, 1234.5, 1234.5, 1234.5, 1234.5},
        {"1,234.567", 1234.567, 1234.567, 1, 1234.57, 1234.57},
        {" -1,234.565 ", -1234.565, -1234.565, -1, -1234.57, -1234.57},
        {"0.005", 0.005, 0.005, 0.005, 0.01, 0.01},
        {"-0.004", -0.004, -0.004, -0.004, 0, 0},
        {"1,23", 0, 123, 1, 0, 1},
        {"12abc", 0, 0, 12, 0, 12},
        {"", 0, 0, 0, 0, 0},
        {"   ", 0, 0, 0, 0, 0},
        {"-", 0, 0, 0, 0, 0},
        {"1e3", 1000, 1000, 1000, 1000, 1000},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        SCOPED_TRACE(("text \"" + text + "\"").toStdString());
        EXPECT_DOUBLE_EQ(NumberOrZero(text), c.numberOrZero);
        // No number in the table has more than four decimals, so going through a double still
        // lands on the same Currency.
        EXPECT_EQ(CurrencyOrZero(text), money(c.numberOrZero));
        EXPECT_DOUBLE_EQ(NumberOrZeroWithoutCommas(text), c.withoutCommas);
        EXPECT_EQ(ValCurrency(text), money(c.val));
        EXPECT_DOUBLE_EQ(CentsOrZero(text), c.centsOrZero);
        EXPECT_EQ(CentsOrVal(text), money(c.centsOrVal));
    }
}

// Rounding comes before grouping and before the sign is chosen: 999.995 becomes 1000.00 and so
// gains a comma, while -0.004 becomes zero and shows no minus.
TEST(Amounts, GroupedAndPlainText)
{
    const struct {
        double amount;
        const char* grouped;
        const char* plain;
    } cases[] = {
        {1234.5, "1,234.50", "1234.50"},
        {-1234567.891, "-1,234,567.89", "-1234567.89"},
        {0, "0.00", "0.00"},
        {-0.004, "0.00", "0.00"},
        {0.125, "0.13", "0.13"},
        {999.995, "1,000.00", "1000.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grouped);
        EXPECT_EQ(GroupedAmount(c.amount), c.grouped);
        // The double, Currency and QVariant overloads must give the same text for an amount.
        EXPECT_EQ(GroupedAmount(money(c.amount)), c.grouped);
        EXPECT_EQ(GroupedAmount(QVariant(c.amount)), c.grouped);
        EXPECT_EQ(PlainAmount(c.amount), c.plain);
    }
    // A null value shows as zero, not as empty text.
    EXPECT_EQ(GroupedAmount(QVariant()), "0.00");
}

// Halves are judged on the decimal digits: 12.3455 to three places lies midway between 12.345 and
// 12.346 and takes the even 6, while 100.005 to two places stays at 100.00.
TEST(Amounts, RoundTakesAHalfToTheEvenDigit)
{
    const struct {
        double value;
        int decimals;
        double expected;
    } cases[] = {{0.125, 2, 0.12}, {0.375, 2, 0.38},   {12.3455, 3, 12.346}, {12.3456, 3, 12.346}, {2.5, 0, 2},
                 {3.5, 0, 4},      {-0.125, 2, -0.12}, {100.005, 2, 100.0},  {1.006, 2, 1.01},     {0, 2, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_DOUBLE_EQ(lang::Round(c.value, c.decimals), c.expected);
    }
}

TEST(Amounts, MoneyIsReadExactlyUpToTheCurrencyRange)
{
    // Expected values are raw counts, 10000 to the unit, written as integers so that no double can
    // blur them. For example, "1,00.5" is 0 as strict text, 1005000 (100.5) without commas, and
    // 10000 (1) for Val. "&H10" is read by Val as hexadecimal 16, hence 160000.
    const struct {
        const char* text;
        qint64 orZero, withoutCommas, val, cents, centsOrVal;
    } cases[] = {
        // Amounts beyond a double's fifteen digits keep their cents.
        {"12345678901234.56", 123456789012345600, 123456789012345600, 123456789012345600, 123456789012345600,
         123456789012345600},
        {"99999999999999.99", 999999999999999900, 999999999999999900, 999999999999999900, 999999999999999900,
         999999999999999900},
        {"922,337,203,685,477.58", 9223372036854775800, 9223372036854775800, 9220000, 9223372036854775800,
         9223372036854775800},
        {"-922337203685477.58", -9223372036854775800, -9223372036854775800, -9223372036854775800, -9223372036854775800,
         -9223372036854775800},
        {"1,000.50", 10005000, 10005000, 10000, 10005000, 10005000},
        {"1,00.5", 0, 1005000, 10000, 0, 10000},
        {"0.125", 1250, 1250, 1250, 1300, 1300},
        {"-0.125", -1250, -1250, -1250, -1300, -1300},
        {"12.34567", 123457, 123457, 123457, 123500, 123500},
        {"&H10", 0, 0, 160000, 0, 160000},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CurrencyOrZero(text).Raw(), c.orZero);
        EXPECT_EQ(CurrencyOrZeroWithoutCommas(text).Raw(), c.withoutCommas);
        EXPECT_EQ(ValCurrency(text).Raw(), c.val);
        EXPECT_EQ(CurrencyCentsOrZero(text).Raw(), c.cents);
        EXPECT_EQ(CentsOrVal(text).Raw(), c.centsOrVal);
    }
}

// The largest raw count, 9223372036854775807, is the amount 922337203685477.5807; one
// ten-thousandth more is refused. The negative side reaches one step further, to .5808, so the
// refused example ends in .5809. Empty text is refused here although CurrencyOrZero reads it as 0.
TEST(Amounts, TheRangeCheckAcceptsTheCeilingAndRefusesTheCentBeyondIt)
{
    for (const char* inside : {"922,337,203,685,477.58", "-922337203685477.58", "922337203685477.5807", "0", " 1.5 "})
        EXPECT_TRUE(IsAmountInRange(QString::fromLatin1(inside))) << inside;
    for (const char* outside :
         {"922337203685477.5808", "-922337203685477.5809", "1e15", "1000000000000000.00", "12abc", "", "NaN", "inf"})
        EXPECT_FALSE(IsAmountInRange(QString::fromLatin1(outside))) << outside;
    // Text that is a number but too large throws; zero is kept for text that is not a number.
    EXPECT_THROW(CurrencyOrZero(QStringLiteral("1e15")), Error);
}

// The two rules part on exact halves whose lower neighbour is even: 0.125 gives 0.12 or 0.13,
// while 0.375 gives 0.38 under both. A single ten-thousandth past the half, as in 0.1251, rounds
// up either way.
TEST(Amounts, MoneyRoundsHalvesToEvenForTheRulesAndAwayFromZeroForDisplay)
{
    const struct {
        const char* amount;
        int decimals;
        const char* halfEven;
        const char* halfAway;
    } cases[] = {
        {"0.125", 2, "0.12", "0.13"},
        {"0.375", 2, "0.38", "0.38"},
        {"-0.125", 2, "-0.12", "-0.13"},
        {"-0.135", 2, "-0.14", "-0.14"},
        {"0.1251", 2, "0.13", "0.13"},
        {"0.1249", 2, "0.12", "0.12"},
        {"2.5", 0, "2", "3"},
        {"3.5", 0, "4", "4"},
        {"100.005", 2, "100", "100.01"},
        {"12.3455", 3, "12.346", "12.346"},
        {"12.3465", 3, "12.346", "12.347"},
        {"1.2345", 4, "1.2345", "1.2345"},
        {"0", 2, "0", "0"},
        {"922337203685477.58", 2, "922337203685477.58", "922337203685477.58"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        const Currency amount = *Currency::Parse(QString::fromLatin1(c.amount));
        EXPECT_EQ(RoundHalfEven(amount, c.decimals).ToString(), c.halfEven);
        EXPECT_EQ(RoundHalfAway(amount, c.decimals).ToString(), c.halfAway);
    }
    // The largest amount rounded to whole units would be 922337203685478, which no longer fits.
    EXPECT_THROW(RoundHalfAway(Currency::FromRaw(std::numeric_limits<qint64>::max()), 0), Error);
    // A Currency holds four decimals, so asking for five is an error.
    EXPECT_THROW(RoundHalfEven(Currency(1), 5), Error);
}

// The rate counts as the decimal it is written as: 0.2 x 0.675 is exactly 0.135, a half that goes
// to the even 0.14, and 0.2 x 0.6251 is 0.12502, past the half, so 0.13.
TEST(Amounts, ARateTimesAnAmountRoundsItsDecimalProductHalfToEven)
{
    const struct {
        double rate;
        const char* amount;
        int decimals;
        const char* expected;
    } cases[] = {
        {0.2, "0.625", 2, "0.12"}, // a decimal half, although 0.2 is a hair above it in binary
        {0.2, "0.675", 2, "0.14"},
        {0.2, "0.6251", 2, "0.13"},
        {0.12, "1234.56", 2, "148.15"},
        {-0.5, "0.25", 2, "-0.12"},
        {0.05, "1.5", 1, "0.1"},
        {1.0, "12345678901234.56", 2, "12345678901234.56"},
        {0.2, "12345678901234.56", 2, "2469135780246.91"},
        {0, "100", 2, "0"},
        {100, "1000", 0, "100000"},
        {0.3333333, "3", 4, "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(RoundHalfEven(c.rate, *Currency::Parse(QString::fromLatin1(c.amount)), c.decimals).ToString(),
                  c.expected);
    }
    // Beyond the range either way, also where the scaled product would not fit in 128 bits.
    EXPECT_THROW(RoundHalfEven(1e6, Currency::FromRaw(std::numeric_limits<qint64>::max() / 2), 2), Error);
    EXPECT_THROW(RoundHalfEven(-1e6, Currency::FromRaw(std::numeric_limits<qint64>::max() / 2), 2), Error);
    EXPECT_THROW(RoundHalfEven(1.23456789012345e32, Currency(1000), 4), Error);
    EXPECT_THROW(RoundHalfEven(-1.23456789012345e32, Currency(1000), 4), Error);
    // 9 x 1e14 is 9e14, or 9e18 raw, just under the limit of about 9.22e18, so a huge rate alone
    // must not cause a throw.
    EXPECT_EQ(RoundHalfEven(1e14, Currency(9), 0), Currency::FromRaw(9000000000000000000)); // a whole product in range
}

// The amount is multiplied by part and divided by whole, with one rounding at the end: 250 x 2 / 3
// is 166.666..., giving 166.67, which with the 83.33 for one third adds up to 250. A negative part
// or whole turns the sign of the result.
TEST(Amounts, AShareOfAnAmountIsWorkedOutExactlyAndRoundedOnce)
{
    const struct {
        const char* amount;
        double part;
        double whole;
        int decimals;
        const char* expected;
    } cases[] = {
        {"250", 1, 3, 2, "83.33"},  // not 83.33 x 3 = 249.99 worked back
        {"250", 2, 3, 2, "166.67"}, // so that a third and two thirds make the whole
        {"250", 3, 3, 2, "250"},    // every unit is the amount itself
        {"100", 1, 3, 2, "33.33"},
        {"0.05", 1, 2, 2, "0.03"}, // a half goes away from zero, as the grid shows it
        {"-0.05", 1, 2, 2, "-0.03"},
        {"300", -1, 2, 2, "-150"},
        {"300", 1, -2, 2, "-150"},
        {"80", 0, 1, 2, "0"},
        {"1000", 1.5, 4.5, 2, "333.33"},
        {"10", 0.1, 0.3, 2, "3.33"}, // quantities at the digits they show, not their binary neighbours
        {"12345678901234.56", 1, 7, 2, "1763668414462.08"},
        {"1", 1, 1e30, 2, "0"},
        {"1", 1e10, 1, 4, "10000000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount + QStringLiteral(" x %1 / %2").arg(c.part).arg(c.whole).toStdString());
        EXPECT_EQ(
            RoundHalfAway(*Currency::Parse(QString::fromLatin1(c.amount)), c.part, c.whole, c.decimals).ToString(),
            c.expected);
    }
    // A whole of zero has no share to give and throws; the next two shares are too large for a
    // Currency.
    EXPECT_THROW(RoundHalfAway(Currency(250), 1, 0, 2), Error);
    EXPECT_THROW(RoundHalfAway(Currency::FromRaw(std::numeric_limits<qint64>::max()), 3, 2, 2), Error);
    EXPECT_THROW(RoundHalfAway(Currency(1), 1e30, 1, 2), Error);
}

TEST(Amounts, PlainAmountOfMoneyShowsCentsWithoutGrouping)
{
    // The half cent goes away from zero, to .57; rounding to even would have kept .56.
    EXPECT_EQ(PlainAmount(*Currency::Parse("12345678901234.565")), "12345678901234.57");
    EXPECT_EQ(PlainAmount(Currency::FromRaw(-5000)), "-0.50");
}

// Digits past the fourth decimal round half to even: 0.12345 is 1234.5 ten-thousandths and becomes
// 1234, and -0.00005 is half of one and becomes 0.
TEST(Amounts, CurrencyOrZeroReadsOnlyWholeNumericText)
{
    const struct {
        const char* text;
        qint64 raw;
    } cases[] = {{" 12.5 ", 125000}, {"1.2.3", 0},           {"", 0},         {"abc", 0},
                 {"12a", 0},         {"1,234.50", 12345000}, {"-0.00005", 0}, {"0.12345", 1234}};
    for (const auto& c : cases)
        EXPECT_EQ(CurrencyOrZero(QString::fromLatin1(c.text)).Raw(), c.raw) << c.text;
    EXPECT_THROW(CurrencyOrZero(QStringLiteral("1e30")), Error);

    // Commas are dropped wherever they stand, so "1,50.5" reads as 150.5.
    EXPECT_EQ(AmountWithoutCommas(QStringLiteral("1,50.5")), Currency::FromRaw(1505000));
    // Text out of range comes back empty here, where CurrencyOrZero throws, so a caller can tell a
    // refusal from a real zero.
    for (const char* refused : {"", "12a", "1e15"})
        EXPECT_FALSE(AmountWithoutCommas(QString::fromLatin1(refused)).has_value()) << refused;
    // With the comma gone, Val reads 1234.5 and stops at the x.
    EXPECT_EQ(ValCurrencyWithoutCommas(QStringLiteral("1,234.5x")), Currency::FromRaw(12345000));
}
