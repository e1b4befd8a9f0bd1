#include "platform/lang/Amounts.h"

#include <gtest/gtest.h>

using namespace lang;

namespace {

Currency money(double value)
{
    return Currency::FromDouble(value);
}

} // namespace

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
        EXPECT_EQ(CurrencyOrZero(text), money(c.numberOrZero));
        EXPECT_DOUBLE_EQ(NumberOrZeroWithoutCommas(text), c.withoutCommas);
        EXPECT_EQ(ValCurrency(text), money(c.val));
        EXPECT_DOUBLE_EQ(CentsOrZero(text), c.centsOrZero);
        EXPECT_EQ(CentsOrVal(text), money(c.centsOrVal));
    }
}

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
        EXPECT_EQ(GroupedAmount(money(c.amount)), c.grouped);
        EXPECT_EQ(GroupedAmount(QVariant(c.amount)), c.grouped);
        EXPECT_EQ(PlainAmount(c.amount), c.plain);
    }
    EXPECT_EQ(GroupedAmount(QVariant()), "0.00");
}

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
