/*
 * Checks the text, amount and date helpers of ModTOLV that take what a user typed and either
 * convert it or fall back to a fixed answer. ValidateDate also shows a message when it refuses, so
 * its test scripts the dialogs beforehand. GetAgingBucket measures from the current date, so its
 * test pins the clock.
 */
#include "core/ModTOLV.h"

#include "support/PinnedClock.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

using namespace ModTOLV;

TEST(ModTOLV, TextRoutines)
{
    // The space inside the text counts, which leaves "ab c" with four characters.
    EXPECT_EQ(TrimLen(QStringLiteral("  ab c ")), 4);
    EXPECT_EQ(TrimLen(QStringLiteral("\tab")), 3); // only spaces are trimmed
    EXPECT_EQ(EscapeQuotes(QStringLiteral("O'BRIEN's")), "O''BRIEN''s");
    EXPECT_EQ(ReplaceQuoteWithBacktick(QStringLiteral("O'BRIEN'")), "O`BRIEN`");
}

TEST(ModTOLV, TextAsDoubleTakesOnlyNumericText)
{
    // The text must be numeric as a whole: "12a" gives 0, not 12. Separators, outer spaces and an
    // exponent are accepted.
    const struct {
        const char* text;
        double value;
    } cases[] = {{"", 0}, {"abc", 0}, {"12a", 0}, {"1,234.50", 1234.5}, {" -2.5 ", -2.5}, {"1.2.3", 0}, {"1e3", 1000}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(TextAsDouble(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(ModTOLV, FormatAmountStyles)
{
    // Style 1 writes two decimals, and style 2 adds thousands separators. Empty text becomes 0.00,
    // but text that is not a number, spaces included, comes back unchanged. The half in
    // 1234567.125 is exact in binary and rounds up to .13, where rounding to even would give .12.
    const struct {
        const char* amount;
        short style;
        const char* text;
    } cases[] = {
        {"", 1, "0.00"},      {"", 2, "0.00"},   {"-1234.5", 1, "-1234.50"},       {"-1234.5", 2, "-1,234.50"},
        {"abc", 1, "abc"},    {"abc", 2, "abc"}, {"1234567.125", 1, "1234567.13"}, {"1,234.5", 1, "1234.50"},
        {"0.004", 2, "0.00"}, {"   ", 1, "   "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatAmount(QString::fromLatin1(c.amount), c.style), QString::fromLatin1(c.text))
            << c.amount << " style " << c.style;
}

TEST(ModTOLV, ValidateDateRefusesDatesBeforeTheLimit)
{
    support::ScriptedDialogs dialogs;
    dialogs.Expect(QStringLiteral("Invalid date!")).WithStyle(ui::vbExclamation).WithTitle(QString());
    EXPECT_FALSE(ValidateDate(QStringLiteral("12/31/1997")));
    dialogs.Verify();

    // The first accepted day is 01/01/1998. An empty or blank date passes without a message, so a
    // caller that needs a date must check for one itself.
    EXPECT_TRUE(ValidateDate(QStringLiteral("01/01/1998")));
    EXPECT_TRUE(ValidateDate(QStringLiteral("   ")));
    EXPECT_TRUE(ValidateDate(QString()));
    EXPECT_TRUE(ValidateDate(QStringLiteral("12/31/2099")));

    // Text that is no date, a day that does not exist and a year far before the limit get the same
    // message.
    for (const char* text : {"abc", "02/30/2026", "01/01/0999"}) {
        dialogs.Expect(QStringLiteral("Invalid date!"));
        EXPECT_FALSE(ValidateDate(QString::fromLatin1(text))) << text;
        dialogs.Verify();
    }
}

TEST(ModTOLV, GetAgingBucketCountsCalendarDays)
{
    const QDate today(2026, 12, 13);
    // One minute before midnight, elapsed time would put a date 29 days ago at almost 30 days.
    // Counting dates keeps it at 29, in bucket 1.
    support::PinnedClock clock(QDateTime(today, QTime(23, 59)));
    auto bucket = [&](qint64 daysAgo) { return GetAgingBucket(today.addDays(-daysAgo).toString(u"MM/dd/yyyy")); };

    // Buckets are 30 days wide: 0 to 29 is 1, 30 to 59 is 2, and 120 or more is 5. A future date
    // gives 0. The values around 32767 show that the day count does not overflow a short.
    const struct {
        qint64 daysAgo;
        short bucket;
    } cases[] = {{-1, 0}, {0, 1},   {29, 1},  {30, 2},    {59, 2},    {60, 3},    {89, 3},
                 {90, 4}, {119, 4}, {120, 5}, {32767, 5}, {32768, 5}, {100000, 5}};
    for (const auto& c : cases)
        EXPECT_EQ(bucket(c.daysAgo), c.bucket) << c.daysAgo << " days ago";
    // Unreadable text shares bucket 0 with future dates, so a caller cannot tell the two apart by
    // the result.
    EXPECT_EQ(GetAgingBucket(QStringLiteral("abc")), 0);
    EXPECT_EQ(GetAgingBucket(QStringLiteral(" 12/13/2026 ")), 1);
}
