/*
 * Pins down how the conversion functions in lang turn numbers, dates, text and variants into one
 * another, using exact expected results. The cases are mostly tables of input and expected output
 * that a loop runs through, with the input streamed into the failure message so that a broken row
 * can be found. Failures are checked by error number through errorNumber, dates are built through
 * at. The tests share no state and can run in any order. The expected texts are exact, so a change
 * in rounding, blanks or letter case shows up here.
 */
#include "platform/lang/Conversions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace lang;

namespace {

// Month comes before day, as in the texts under test. Leaving out the time gives midnight, which
// the date tests rely on because midnight is printed as a date alone.
QDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
}

// Returns 0 when f throws nothing, so an expectation of a specific error also fails if the call
// succeeds. Exceptions other than Error pass through to the test framework.
template <typename F>
int errorNumber(F&& f)
{
    try {
        f();
    } catch (const Error& e) {
        return e.Number();
    }
    return 0;
}

} // namespace

TEST(Conversions, StrWritesLeadingBlankAndNoLeadingZero)
{
    // A number that is not negative gets a blank where the minus would stand. At most 15
    // significant digits are kept, so 0.1 + 0.2 gives .3, and 1e15, which needs 16 digits,
    // switches to an exponent while 123456789012345 does not.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {12, " 12"},        {-0.5, "-.5"},       {0.25, " .25"},        {0, " 0"},
        {-12.75, "-12.75"}, {0.1 + 0.2, " .3"},  {1e15, " 1E+15"},      {123456789012345, " 123456789012345"},
        {0.0001, " .0001"}, {0.00001, " 1E-05"}, {-1.5e-7, "-1.5E-07"}, {2.0 / 3.0, " .666666666666667"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Str(c.value), QString::fromLatin1(c.text)) << c.value;
    EXPECT_EQ(Str(7), " 7");
    EXPECT_EQ(Str(-7), "-7");
    EXPECT_EQ(Str(CCur(QStringLiteral("0.5"))), " .5");
}

// Amounts and other doubles show the 15 significant digits printf shows of them, across the decades and on
// both sides of the whole ten-thousandths.
TEST(Conversions, CStrOfADoubleShowsItsFifteenDigits)
{
    // The three values per step are a plain multiple, one pushed slightly off it by 1e-9, and one
    // with more decimals, so both whole and broken counts of ten-thousandths occur at several
    // scales.
    for (const double scale : {1e-7, 1e-4, 1e-2, 1.0, 1e4, 1e9})
        for (qint64 n = -2500; n <= 2500; n += 7)
            for (const double value : {double(n) * scale, double(n) * scale + 1e-9, double(n) * 3.3333 * scale}) {
                // Between 1e-4 and 1e15 "%.15g" writes plain digits; outside that it writes an
                // exponent in C's own style, which is no reference for CStr.
                if (std::fabs(value) >= 1e15 || (value != 0 && std::fabs(value) < 1e-4))
                    continue;
                EXPECT_EQ(CStr(value), QString::asprintf("%.15g", value)) << value;
            }
}

TEST(Conversions, CStrGivesShortestNumberAndGeneralDate)
{
    // Unlike Str, CStr writes no leading blank and keeps the zero before the point: -0.5 is "-0.5"
    // here and "-.5" there.
    EXPECT_EQ(CStr(1250.0), "1250");
    EXPECT_EQ(CStr(1234.5), "1234.5");
    EXPECT_EQ(CStr(-0.5), "-0.5");
    EXPECT_EQ(CStr(CCur(QStringLiteral("1234.50"))), "1234.5");
    EXPECT_EQ(CStr(true), "True");
    // A time of midnight is left out, and so is the date when it is 12/30/1899, the day of serial
    // 0. When both hold, the date is printed, so the result is never empty.
    EXPECT_EQ(CStr(at(2026, 12, 13, 8, 5, 10)), "12/13/2026 8:05:10 AM");
    EXPECT_EQ(CStr(at(2026, 12, 13, 20, 5, 10)), "12/13/2026 8:05:10 PM");
    EXPECT_EQ(CStr(at(2026, 12, 13)), "12/13/2026");
    EXPECT_EQ(CStr(at(1899, 12, 30, 0, 30)), "12:30:00 AM");
    EXPECT_EQ(CStr(at(1899, 12, 30)), "12/30/1899");
    // The 12-hour clock has no hour 0: noon and midnight both print as 12, told apart by PM and
    // AM.
    EXPECT_EQ(CStr(at(2026, 1, 2, 12, 0, 9)), "1/2/2026 12:00:09 PM");
    EXPECT_EQ(CStr(at(2026, 1, 2, 0, 0, 1)), "1/2/2026 12:00:01 AM");
    EXPECT_EQ(CStr(at(2026, 1, 2, 23, 59, 59)), "1/2/2026 11:59:59 PM");
    // The same form as the pattern gives it, for any year.
    for (const QDateTime& moment : {at(999, 3, 4, 5, 6, 7), at(10000, 3, 4), at(1, 1, 1, 13, 0, 0)})
        EXPECT_EQ(CStr(moment), Format(moment, moment.time() == QTime(0, 0) ? "m/d/yyyy" : "m/d/yyyy h:nn:ss AM/PM"));
    // A variant is converted by the type it holds, so it must print like the plain value.
    EXPECT_EQ(CStr(QVariant(12)), "12");
    EXPECT_EQ(CStr(QVariant(1234.5)), "1234.5");
    EXPECT_EQ(CStr(QVariant::fromValue(CCur(2.25))), "2.25");
    // CStr refuses a null variant with an error, whereas ToText turns it into empty text. Swapping
    // one for the other changes what callers see for null.
    EXPECT_EQ(errorNumber([] { CStr(QVariant()); }), Error::InvalidUseOfNull);
    EXPECT_EQ(ToText(QVariant()), "");
    EXPECT_EQ(ToText(QVariant(QDate(2026, 1, 2))), "1/2/2026");
}

TEST(Conversions, FormatNumberPatterns)
{
    // A 0 always prints a digit and a # only a needed one, so 0.5 is ".50" under "#####.00". A
    // percent sign multiplies by 100. A comma at the end divides by 1000: 1234567 becomes 1234.567
    // and prints as 1,235. Sections split by semicolons serve positive, negative and zero values,
    // and the negative section supplies its own sign, hence (5.00) with no minus.
    const struct {
        const char* value;
        const char* pattern;
        const char* text;
    } cases[] = {
        {"1234.5", "#,##0.00", "1,234.50"},
        {"-1234.5", "#,##0.00", "-1,234.50"},
        {"1234567.891", "#,##0.00", "1,234,567.89"},
        {"0", "#,##0.00", "0.00"},
        {"0.005", "0.00", "0.01"}, // half away from zero
        {"-0.005", "0.00", "-0.01"},
        {"2.675", "0.00", "2.68"},   // decimal value, not its binary neighbour
        {"-0.004", "0.00", "0.00"},  // no minus on a value that rounds to zero
        {"-0.0004", "0.00", "0.00"}, // nor on one more than a place below the last printed one
        {"1234.5", "####0.00", "1234.50"},
        {"0.5", "#####.00", ".50"},
        {"12345.5", "#####.00", "12345.50"},
        {"1234567", "#,##0", "1,234,567"},
        {"999.5", "#,##0", "1,000"},
        {"123", "00000000", "00000123"},
        {"123456789", "00000000", "123456789"},
        {"0.5", "#,###,#00.00", "00.50"},
        {"4499.99", "###,###,###,###,##0.00", "4,499.99"}, // the refund voucher's amount box
        {"1.23456", "0.0000", "1.2346"},
        {"0.256", "0.0%", "25.6%"},
        {"1.5", "#.##", "1.5"},
        {"5", "0.00;(0.00)", "5.00"},
        {"-5", "0.00;(0.00)", "(5.00)"},
        {"0", "0.00;(0.00);\"nil\"", "nil"},
        {"5551234", "###-####", "555-1234"},
        {"1234567", "#,##0,", "1,235"},
    };
    for (const auto& c : cases) {
        // The values go in as text, so these rows also cover reading a number from text before
        // formatting it.
        const QString value = QString::fromLatin1(c.value);
        EXPECT_EQ(Format(value, QString::fromLatin1(c.pattern)), QString::fromLatin1(c.text))
            << c.value << " " << c.pattern;
    }
    EXPECT_EQ(Format(1234.5, QStringLiteral("#,##0.00")), "1,234.50");
    EXPECT_EQ(Format(2.675, QStringLiteral("0.00")), "2.68");
    // Format rounds a half away from zero, -0.125 to -0.13, while CInt, CLng and CCur round a half
    // to the even neighbour.
    EXPECT_EQ(Format(CCur(QStringLiteral("-0.125")), QStringLiteral("0.00")), "-0.13");
    EXPECT_EQ(Format(7, QStringLiteral("00")), "07");
    // Text that is neither number nor date comes back unchanged, and null gives empty text;
    // neither raises an error.
    EXPECT_EQ(Format(QStringLiteral("abc"), QStringLiteral("#,##0.00")), "abc");
    EXPECT_EQ(Format(QVariant(), QStringLiteral("0.00")), "");
    EXPECT_EQ(Format(1234.5, QStringLiteral("Standard")), "1,234.50");
}

// A report's amounts in "#,##0.00" print the same from a double of the row, from an amount and from the text of
// the amount: rounding half away from zero on the decimal value, the grouping, the minus of what rounds to zero,
// and the numbers that are no whole count of ten-thousandths.
TEST(Conversions, GroupedAmountsPrintAlikeFromEveryKindOfNumber)
{
    // The value and its text are the same number in two forms, and printed is what both must give.
    // Rows such as 999.995 check that a carry from rounding also adds a new thousands group.
    const struct {
        double value;
        const char* text;
        const char* printed;
    } cases[] = {
        {0, "0", "0.00"},
        {-0.0, "0", "0.00"},
        {0.004, "0.004", "0.00"},
        {-0.004, "-0.004", "0.00"},
        {-0.0049, "-0.0049", "0.00"},
        {0.005, "0.005", "0.01"},
        {-0.005, "-0.005", "-0.01"},
        {0.0051, "0.0051", "0.01"},
        {2.675, "2.675", "2.68"},
        {999.995, "999.995", "1,000.00"},
        {-999.9949, "-999.9949", "-999.99"},
        {100, "100", "100.00"},
        {123456.7, "123456.7", "123,456.70"},
        {-1234567.8949, "-1234567.8949", "-1,234,567.89"},
        {12345678901.2345, "12345678901.2345", "12,345,678,901.23"},
        {0.1 + 0.2, "0.30000000000000004", "0.30"},
        {1e15, "1000000000000000", "1,000,000,000,000,000.00"},
    };
    const QString pattern = QStringLiteral("#,##0.00");
    for (const auto& c : cases) {
        EXPECT_EQ(Format(c.value, pattern), QString::fromLatin1(c.printed)) << c.text;
        EXPECT_EQ(Format(QString::fromLatin1(c.text), pattern), QString::fromLatin1(c.printed)) << c.text;
        // Currency holds a 64-bit count of ten-thousandths and ends near 9.2e14, so the 1e15 row
        // would overflow in FromDouble and is left to the double and text forms.
        if (std::fabs(c.value) < 1e14)
            EXPECT_EQ(Format(Currency::FromDouble(c.value), pattern), QString::fromLatin1(c.printed)) << c.text;
    }
    // Only that pattern: another keeps its own digits.
    EXPECT_EQ(Format(1234.5, QStringLiteral("#,##0.000")), "1,234.500");
    EXPECT_EQ(Format(-0.004, QStringLiteral("0.00")), "0.00");
}

TEST(Conversions, FormatDatePatterns)
{
    // The morning has a one-digit month, day and hour to show padding; the evening has an hour
    // past 12 to show the 12-hour clock.
    const QDateTime morning = at(2026, 3, 7, 8, 5, 9);
    const QDateTime evening = at(2026, 12, 13, 20, 45, 30);
    // The letters mm mean minutes after an hour and the month elsewhere, so "mm/dd/yyyy hh:mm:ss"
    // uses both meanings, while Nn is minutes. An AM/PM mark switches to the 12-hour clock and its
    // letter case is kept: "h:mm am/pm" gives "8:45 pm".
    const struct {
        QDateTime value;
        const char* pattern;
        const char* text;
    } cases[] = {
        {morning, "mm/dd/yyyy", "03/07/2026"},
        {morning, "MM/dd/yyyy", "03/07/2026"},
        {morning, "MM/DD/YYYY", "03/07/2026"},
        {morning, "yyyy/MM/dd", "2026/03/07"},
        {morning, "yyyy/mm/dd", "2026/03/07"},
        {evening, "yyyy.MM.dd.hh.mm.ss", "2026.12.13.20.45.30"},
        {evening, "hh:mm:ss", "20:45:30"},
        {evening, "mm/dd/yyyy hh:mm:ss", "12/13/2026 20:45:30"},
        {evening, "hh.mm", "20.45"},
        {evening, "Hh:Nn AM/PM", "08:45 PM"},
        {morning, "h:mm:ss AMPM", "8:05:09 AM"},
        {evening, "h:mm am/pm", "8:45 pm"},
        {evening, "mmmm yyyy", "December 2026"},
        {evening, "mmm", "Dec"},
        {evening, "mmmm dd, yyyy", "December 13, 2026"},
        {morning, "m/d/yy", "3/7/26"},
        {morning, "dddd", "Saturday"},
        {morning, "MM/yyyy", "03/2026"},
        {morning, "General Date", "3/7/2026 8:05:09 AM"},
        {morning, "Short Date", "3/7/2026"},
        {morning, "\"Date:\" d", "Date: 7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(c.value, QString::fromLatin1(c.pattern)), QString::fromLatin1(c.text)) << c.pattern;

    // Dates given as text are formatted as dates.
    EXPECT_EQ(Format(QStringLiteral("12/13/2026"), QStringLiteral("yyyy/MM/dd")), "2026/12/13");
    // An empty pattern falls back to the general date form, with the time only where there is one.
    EXPECT_EQ(Format(QDate(2026, 12, 13), QString()), "12/13/2026");
    EXPECT_EQ(Format(morning, QString()), "3/7/2026 8:05:09 AM");
}

TEST(Conversions, ValReadsTheLeadingNumber)
{
    // Reading stops at the first character that cannot continue the number, and blanks are skipped
    // even between digits, so "1 2 3" is 123 but "1,234" is 1. D works as an exponent mark like E,
    // and an exponent without digits is dropped. Four hex digits are taken as a signed 16-bit
    // number, so &HFFFF is 65535 - 65536 = -1.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"12a", 12},   {"abc", 0},     {"1,234", 1},  {"  42", 42}, {"1 2 3", 123}, {"-3.5x", -3.5},
        {".5", 0.5},   {"1.2.3", 1.2}, {"1e3", 1000}, {"1e", 1},    {"2D2", 200},   {"", 0},
        {"&HFF", 255}, {"&HFFFF", -1}, {"&O17", 15},  {"+7", 7},    {"-", 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Val(QString::fromLatin1(c.text)), c.value) << c.text;
    // Text without a number gives 0, but a number too large for a double is an error.
    EXPECT_EQ(errorNumber([] { Val(QStringLiteral("1e400")); }), Error::Overflow);
}

TEST(Conversions, IsNumericIsTheOneNumericTextTest)
{
    // Stricter than Val: the whole text must be a number. Blanks may stand only at the ends, and
    // commas, if used, must part groups of exactly three digits, so "1234,567" and "1,23" fail.
    const struct {
        const char* text;
        bool numeric;
    } cases[] = {
        {"12", true},      {" 12.5 ", true},   {"-1,234.50", true}, {"+.5", true},   {"5.", true},
        {"1e5", true},     {"-2.5E-3", true},  {"1,234,567", true}, {"", false},     {"   ", false},
        {"abc", false},    {"12a", false},     {"1.2.3", false},    {"-", false},    {".", false},
        {"1e", false},     {"e5", false},      {",123", false},     {"1,23", false}, {"1234,567", false},
        {"1,,234", false}, {"1.234,5", false}, {"- 5", false},      {"$5", false},   {"(5)", false},
        {"&H10", false},   {"12 34", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsNumeric(QString::fromLatin1(c.text)), c.numeric) << c.text;
    // For a variant the type held decides. A date is not numeric here, although CDbl converts one
    // to its serial number.
    EXPECT_TRUE(IsNumeric(QVariant(3)));
    EXPECT_TRUE(IsNumeric(QVariant::fromValue(CCur(1))));
    EXPECT_FALSE(IsNumeric(QVariant()));
    EXPECT_FALSE(IsNumeric(QVariant(QDate(2026, 1, 1))));
}

TEST(Conversions, CIntAndCLngRoundHalvesToEven)
{
    // Halves go to the even neighbour on both sides of zero: 2.5 gives 2, 3.5 gives 4 and -2.5
    // gives -2.
    const struct {
        double value;
        int rounded;
    } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {2.4, 2}, {2.6, 3}, {0.5, 0}, {1.5, 2}, {32767.4, 32767}};
    for (const auto& c : cases) {
        EXPECT_EQ(CInt(c.value), c.rounded) << c.value;
        EXPECT_EQ(CLng(c.value), c.rounded) << c.value;
    }
    EXPECT_EQ(CInt(QStringLiteral(" 1 ")), 1);
    EXPECT_EQ(CInt(QStringLiteral("2.5")), 2);
    EXPECT_EQ(CInt(CCur(QStringLiteral("4.5"))), 4);
    EXPECT_EQ(CInt(QVariant(QStringLiteral("7"))), 7);
    EXPECT_EQ(CLng(QVariant(qint64(100000))), 100000);

    // The range is checked after rounding: 32767.5 rounds to 32768 and overflows, while -32768.4
    // rounds to -32768 and still fits.
    EXPECT_EQ(errorNumber([] { CInt(32767.5); }), Error::Overflow);
    EXPECT_EQ(errorNumber([] { CInt(-32768.6); }), Error::Overflow);
    EXPECT_EQ(errorNumber([] { CInt(QVariant(40000)); }), Error::Overflow);
    EXPECT_EQ(errorNumber([] { CLng(2147483647.5); }), Error::Overflow);
    // Empty text is a type mismatch like any other text that is no number; it does not count as 0
    // as it does for Val. Null has an error number of its own.
    EXPECT_EQ(errorNumber([] { CInt(QStringLiteral("abc")); }), Error::TypeMismatch);
    EXPECT_EQ(errorNumber([] { CInt(QStringLiteral("")); }), Error::TypeMismatch);
    EXPECT_EQ(errorNumber([] { CLng(QVariant()); }), Error::InvalidUseOfNull);
    EXPECT_EQ(CInt(-32768.4), -32768);
}

TEST(Conversions, CDblCCurAndCBool)
{
    EXPECT_DOUBLE_EQ(CDbl(QStringLiteral("1,234.5")), 1234.5);
    // True converts to -1, not 1.
    EXPECT_DOUBLE_EQ(CDbl(QVariant(true)), -1);
    // January 1, 1900 is two days after 12/30/1899, and noon adds half a day, hence 2.5. The same
    // kind of value given as text is refused on the next line.
    EXPECT_DOUBLE_EQ(CDbl(QVariant(at(1900, 1, 1, 12))), 2.5);
    EXPECT_EQ(errorNumber([] { CDbl(QStringLiteral("12/13/2026")); }), Error::TypeMismatch);
    // Raw counts ten-thousandths: 12.34565 is 123456.5 of them, and the half goes to the even
    // 123456.
    EXPECT_EQ(CCur(QVariant(QStringLiteral("12.34565"))).Raw(), 123456);
    EXPECT_EQ(CCur(QVariant(7)).Raw(), 70000);
    EXPECT_EQ(CCur(QVariant(1.00005)).Raw(), 10000);
    EXPECT_EQ(errorNumber([] { CCur(QStringLiteral("x")); }), Error::TypeMismatch);
    // The word True and numeric text are both accepted, and a number other than 0 counts as true.
    EXPECT_TRUE(CBool(QVariant(QStringLiteral("True"))));
    EXPECT_FALSE(CBool(QVariant(0)));
    EXPECT_TRUE(CBool(QVariant(QStringLiteral("-1"))));
}

TEST(Conversions, CDateAcceptsTheSystemsDateForms)
{
    // Slashed dates are read month first unless the year leads. Two-digit years up to 29 fall in
    // the 2000s and from 30 in the 1900s. A month with a year means its first day, and a time
    // alone falls on 12/30/1899. Digits after the seconds are a decimal fraction, so .99 is 990
    // milliseconds.
    const struct {
        const char* text;
        QDateTime value;
    } cases[] = {
        {"12/13/2026", at(2026, 12, 13)},
        {"1/2/2026", at(2026, 1, 2)},
        {"12/31/2026 23:59:59", at(2026, 12, 31, 23, 59, 59)},
        {"12/31/2026 23:59:59.99", at(2026, 12, 31, 23, 59, 59, 990)},
        {"12/13/2026 8:05:10 AM", at(2026, 12, 13, 8, 5, 10)},
        {"12/13/2026 12:05:10 AM", at(2026, 12, 13, 0, 5, 10)},
        {"12/13/2026 12:05 PM", at(2026, 12, 13, 12, 5)},
        {"12/13/2026 8:05:10 pm", at(2026, 12, 13, 20, 5, 10)},
        {"2026-12-13", at(2026, 12, 13)},
        {"2026-12-13 08:05:10", at(2026, 12, 13, 8, 5, 10)},
        {"2026-12-13 08:05:10.123", at(2026, 12, 13, 8, 5, 10, 123)},
        {"2026/12/13", at(2026, 12, 13)},
        {" 02/29/2024 ", at(2024, 2, 29)},
        {"12-13-2026", at(2026, 12, 13)},
        {"1/2/29", at(2029, 1, 2)},
        {"1/2/30", at(1930, 1, 2)},
        {"Dec 13, 2026", at(2026, 12, 13)},
        {"December 13, 2026", at(2026, 12, 13)},
        {"13-Dec-2026", at(2026, 12, 13)},
        {"December 2026", at(2026, 12, 1)},
        {"8:05:10 AM", at(1899, 12, 30, 8, 5, 10)},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        // IsDate and CDate must agree on each text, since callers may test with one and convert
        // with the other.
        EXPECT_TRUE(IsDate(text)) << c.text;
        EXPECT_EQ(CDate(text), c.value) << c.text;
    }

    // Month and day are not swapped to rescue 13/12/2026, days must exist in that year, a date
    // needs its year, an hour alone is no time, and 13:00 cannot take PM.
    const char* notDates[] = {"",           "abc",      "13/12/2026",   "02/30/2026",       "02/29/2023",
                              "  /  /    ", "12/13",    "12/13/2026x",  "12/13/2026 25:00", "12/13/2026 13:00 PM",
                              "2026-13-01", "0/1/2026", "12/13/2026 8", "12/13/99999"};
    for (const char* text : notDates) {
        EXPECT_FALSE(IsDate(QString::fromLatin1(text))) << text;
        EXPECT_EQ(errorNumber([&] { CDate(QString::fromLatin1(text)); }), Error::TypeMismatch) << text;
    }
}

TEST(Conversions, SerialDatesRoundTrip)
{
    // The whole part counts days from 12/30/1899 and the fraction is the time of day. Before that
    // day the fraction still runs forward: 6:00 on 12/29/1899 is day -1 with a quarter, written
    // -1.25 and not -0.75.
    EXPECT_DOUBLE_EQ(ToSerial(at(1899, 12, 30)), 0);
    EXPECT_DOUBLE_EQ(ToSerial(at(2000, 1, 1, 18)), 36526.75);
    EXPECT_DOUBLE_EQ(ToSerial(at(1899, 12, 29, 6)), -1.25);
    EXPECT_EQ(FromSerial(-1.25), at(1899, 12, 29, 6));
    EXPECT_EQ(CDate(36526.75), at(2000, 1, 1, 18));
    EXPECT_EQ(CDate(QVariant(1.5)), at(1899, 12, 31, 12));
    // Three million days lead past the year 10000, beyond the serials CDate accepts.
    EXPECT_EQ(errorNumber([] { CDate(3e6); }), Error::Overflow);
    // A plain number under a date pattern is read as a serial date.
    EXPECT_EQ(Format(QVariant(36526), QStringLiteral("mm/dd/yyyy")), "01/01/2000");
}

TEST(Conversions, TrimRemovesSpacesOnly)
{
    EXPECT_EQ(Trim(QStringLiteral("  a b  ")), "a b");
    // Only the space character is removed; tabs and line ends stay, unlike with QString::trimmed.
    EXPECT_EQ(Trim(QStringLiteral("\ta\n")), "\ta\n");
    EXPECT_EQ(LTrim(QStringLiteral("  a ")), "a ");
    EXPECT_EQ(RTrim(QStringLiteral(" a  ")), " a");
    EXPECT_EQ(Trim(QStringLiteral("   ")), "");
}
