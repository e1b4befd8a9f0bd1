/*
 * Tests how a statement template is filled in. ValueForm turns one value into text according to
 * the mark after the colon in a placeholder, and Build puts those texts into the template. Inside
 * quotes Build doubles a value's apostrophes, and outside quotes it accepts nothing but a number.
 * It also reports the secret values it has placed.
 */
#include "dataclasses/Statement.h"

#include "platform/db/Error.h"

#include <QDate>

#include <gtest/gtest.h>

using dataclasses::Build;
using dataclasses::ValueForm;

TEST(ValueForms, EachMarkWritesItsForm)
{
    struct Case {
        const char* name;
        QVariant value;
        const char* mark;
        QString expected;
    };
    // Five characters over the limit of the L mark, so the cut to 80 shows.
    const QString eightyFive(85, QLatin1Char('x'));
    // Marks can be combined: DU tries the date form first and trims and upper-cases what is no
    // date. Text that does not fit D or M passes through unchanged. W rounds a half away from
    // zero, 2.5 to 3, and N stops at fifteen digits, so the sum of 0.1 and 0.2 is written as 0.3.
    const Case cases[] = {
        {"unmarked keeps blanks and case", QStringLiteral(" ab c "), "", QStringLiteral(" ab c ")},
        {"U trims and upper-cases", QStringLiteral(" abc "), "U", QStringLiteral("ABC")},
        {"T trims and keeps case", QStringLiteral(" aBc "), "T", QStringLiteral("aBc")},
        {"D writes a date month first", QStringLiteral("1/5/2010"), "D", QStringLiteral("01/05/2010")},
        {"D of a date value", QDate(2024, 3, 7), "D", QStringLiteral("03/07/2024")},
        {"D keeps an empty text", QString(), "D", QString()},
        {"D keeps other text", QStringLiteral("soon"), "D", QStringLiteral("soon")},
        {"DU upper-trims other text", QStringLiteral(" soon "), "DU", QStringLiteral("SOON")},
        {"H uses a 24-hour clock", QStringLiteral("2:05:09 PM"), "H", QStringLiteral("14:05:09")},
        {"M two decimals, no grouping", QStringLiteral("1234567.891"), "M", QStringLiteral("1234567.89")},
        {"M of a negative double", -25.5, "M", QStringLiteral("-25.50")},
        {"M of zero", 0.0, "M", QStringLiteral("0.00")},
        {"M keeps text that is no number", QStringLiteral("n/a"), "M", QStringLiteral("n/a")},
        {"F keeps text", QStringLiteral(" x "), "F", QStringLiteral(" x ")},
        {"N shortest form", 1234.5, "N", QStringLiteral("1234.5")},
        {"N fifteen significant digits", 0.1 + 0.2, "N", QStringLiteral("0.3")},
        {"V reads N back", -12.75, "V", QStringLiteral("-12.75")},
        {"W a whole number", 123456.0, "W", QStringLiteral("123456")},
        {"W rounds", 2.5, "W", QStringLiteral("3")},
        {"W sends zero as 0", 0.0, "W", QStringLiteral("0")},
        {"I with its sign", short(-3), "I", QStringLiteral("-3")},
        {"L cuts to 80", eightyFive, "L", QString(80, QLatin1Char('x'))},
        {"L keeps blanks", QStringLiteral("  x "), "L", QStringLiteral("  x ")},
        {"B turns apostrophes into backticks", QStringLiteral(" it's Lee's "), "B", QStringLiteral(" it`s Lee`s ")},
        {"A/B of true", true, "A/B", QStringLiteral("A")},
        {"A/B of false", false, "A/B", QStringLiteral("B")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValueForm(c.value, QString::fromLatin1(c.mark)), c.expected) << c.name;
}

TEST(StatementTemplates, QuotedValuesCannotEndTheirTextAndBareValuesMustBeNumbers)
{
    // The mark is applied before the doubling: ' o'brien ' first becomes O'BRIEN and then
    // O''BRIEN. C has no quotes around it, so its number is written bare.
    EXPECT_EQ(Build(QStringLiteral("Billing..sp_X '{A:U}', '{B}',{C:I}"),
                    {{"A", QStringLiteral(" o'brien ")}, {"B", QStringLiteral("x','y")}, {"C", short(2)}})
                  .text,
              QStringLiteral("Billing..sp_X 'O''BRIEN', 'x'',''y',2"));
    // Apostrophes of the template itself are sent as they stand.
    EXPECT_EQ(Build(QStringLiteral("select '' as a where d between '{D:D}' and '{D:D}' + ' 23:59:59'"),
                    {{"D", QStringLiteral("6/5/2010")}})
                  .text,
              QStringLiteral("select '' as a where d between '06/05/2010' and '06/05/2010' + ' 23:59:59'"));

    // Build does not trim a bare value by itself, so even ' 99' is refused. An empty value is
    // refused too, as it would leave nothing after the comma.
    for (const char* bad : {"", "abc", "1; delete billing..tbbilldailybill", "1,2", " 99"})
        EXPECT_THROW(Build(QStringLiteral("Billing..sp_X 'a',{T}"), {{"T", QString::fromLatin1(bad)}}), db::Error)
            << bad;
    EXPECT_EQ(Build(QStringLiteral("Billing..sp_X 'a',{T}"), {{"T", QStringLiteral("-99")}}).text,
              QStringLiteral("Billing..sp_X 'a',-99"));

    const dataclasses::Statement s = Build(QStringLiteral("where p = '{P:U}'"), {dataclasses::Secret("P", " pw ")});
    // The secret is listed in the form that stands in the statement, PW, and not as it was passed
    // in.
    EXPECT_EQ(s.secrets, QStringList{QStringLiteral("PW")});
}
