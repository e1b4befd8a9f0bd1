/*
 * Checks the dialect's functions and its text collation end to end: T-SQL goes through
 * DialectDatabase, is translated, runs on SQLite, and the value or error message is compared with
 * the one expected. The first two tests place expressions from a table into a select over a
 * one-row table, one test for results and one for refusals. The last two build tables of their own
 * with the TSQL_CI collation and check equality, order and grouping. Each test has its own
 * database, so no data passes between them.
 */
#include "DialectDatabase.h"

#include "platform/db/Error.h"

#include <gtest/gtest.h>

namespace {

// The table holds exactly one row, because Value() accepts nothing but a single value. The columns
// cover what the conversions tell apart: a date with milliseconds, money, a decimal of scale 0 and
// one of scale 2, and a text with trailing blanks that len() must not count.
const QHash<QString, QString> kSchema = {
    {QStringLiteral("Billing"),
     QStringLiteral("CREATE TABLE tbT (D datetime, M money, N numeric(18,0), T varchar(20) COLLATE TSQL_CI, "
                    "Q numeric(18,2));"
                    "INSERT INTO tbT VALUES ('2026-03-02 14:05:09.120', 1234.5, 123, 'Abc  ', 12.5);")},
};

// Gives null a text of its own, so that len(NULL) is not taken for an empty result such as that of
// substring('abc', 5, 2).
QString Text(const QVariant& v)
{
    return v.isNull() ? QStringLiteral("<null>") : v.toString();
}

// Some results need working out. datediff counts the boundaries crossed: month 0 is January 1900,
// so March 2026 gives 126 * 12 + 2 = 1514, and one day across New Year is a whole year. substring
// from 0 for 2 covers positions 0 and 1, of which the text has just the second, hence "a". dateadd
// from January 31 stops at the last day of February. round(2.675, 2) must give 2.68 although the
// nearest double lies slightly below 2.675.
TEST(SqlFunctions, GiveTheHospitalServersResults)
{
    DialectDatabase db(kSchema);
    struct Case {
        // Goes into the select list as it stands, so it may name the columns of tbT or be an
        // aggregate, which still yields one row.
        const char* expression;
        // Compared as text. Money left as a number prints without padding, as 2 * M + 1 gives
        // "2470", while the same kind of value cast to varchar shows its two decimals, "2469.00"
        // for 2 * M.
        const char* expected;
    } cases[] = {
        // CONVERT and CAST of dates
        {"convert(varchar(10), D, 101)", "03/02/2026"},
        {"convert(varchar(10), D, 103)", "02/03/2026"},
        {"convert(varchar(10), D, 105)", "02-03-2026"},
        {"Convert(Varchar(10), D, 108)", "14:05:09"},
        {"convert(varchar(10), D, 110)", "03-02-2026"},
        {"convert(varchar(8), D, 112)", "20260302"},
        {"convert(varchar(7), D, 120)", "2026-03"},
        {"convert(varchar, D)", "Mar  2 2026  2:05PM"},
        {"convert(varchar(30), D, 100)", "Mar  2 2026  2:05PM"},
        {"cast(D as varchar(11))", "Mar  2 2026"},
        {"convert(datetime, '02-03-2026', 105)", "2026-03-02 00:00:00.000"},
        {"convert(datetime, '03/02/2026 23:59:59.99')", "2026-03-02 23:59:59.990"},
        {"CONVERT(DATETIME,CONVERT(VARCHAR(6),D,112)+'15',112)", "2026-03-15 00:00:00.000"},
        {"convert(varchar(10), NULL, 101)", "<null>"},
        // CAST of numbers
        {"cast(isnull(N,0) as varchar)", "123"},
        {"cast(isnull(NULL,0) as varchar)", "0"},
        // money written as text has two decimals (style 1 adds separators, style 2 four decimals), and
        // stays money through isnull, sums, signs and whole-number arithmetic
        {"cast(M as varchar)", "1234.50"},
        {"convert(varchar, M)", "1234.50"},
        {"convert(varchar(20), M, 0)", "1234.50"},
        {"convert(varchar(20), M, 1)", "1,234.50"},
        {"convert(varchar(20), M, 2)", "1234.5000"},
        {"convert(varchar(20), -M * 1000, 1)", "-1,234,500.00"},
        {"cast(isnull(M, 0) as varchar(10))", "1234.50"},
        {"cast(sum(M) as varchar)", "1234.50"},
        {"cast(M / 3 as varchar)", "411.50"},
        {"cast(M - M as varchar)", "0.00"},
        {"cast(cast('12.5' as money) as varchar)", "12.50"},
        {"cast(cast(2.00005 as money) as varchar)", "2.00"},
        {"'Total: ' + cast(M as varchar)", "Total: 1234.50"},
        {"'5.25' + M", "1239.75"},
        {"2 * M + 1", "2470"},
        {"cast(2 * M as varchar)", "2469.00"},
        // so do decimals of a declared scale
        {"cast(Q as varchar)", "12.50"},
        {"cast(isnull(Q, 0) as varchar(10))", "12.50"},
        {"convert(varchar, cast(3 as decimal(10,3)))", "3.000"},
        {"cast(cast(2.675 as numeric(18,2)) as varchar)", "2.68"},
        {"cast('12.5' as money)", "12.5"},
        {"cast(' 42 ' as int)", "42"},
        {"convert(int, 12.9)", "12"},
        {"Convert(VarChar(10),Max( Convert(Float,Replace('0012','','')) ) + 1)", "13"},
        {"convert(varchar(2), 12345)", "*"},
        // date arithmetic
        {"datediff(day, '03/01/2026', D)", "1"},
        {"datediff(month, 0, D)", "1514"},
        {"datediff(year, '12/31/2025', '01/01/2026')", "1"},
        {"datediff(hh, '03/02/2026 23:00', '03/03/2026 01:00')", "2"},
        {"dateadd(month, 1, '01/31/2026')", "2026-02-28 00:00:00.000"},
        {"dateadd(dd, -2, D)", "2026-02-28 14:05:09.120"},
        {"year(D)", "2026"},
        {"month('12/13/2026')", "12"},
        {"day(D)", "2"},
        {"datepart(dw, '12/13/2026')", "1"},
        // text
        {"len(T)", "3"},
        {"len('')", "0"},
        {"len(NULL)", "<null>"},
        {"left(T, 2)", "Ab"},
        {"right('abcdef', 2)", "ef"},
        {"right('ab', 5)", "ab"},
        {"substring('abcdef', 2, 3)", "bcd"},
        {"substring('abcdef', 0, 2)", "a"},
        {"substring('abc', 5, 2)", ""},
        {"charindex('C', 'abcabc')", "3"},
        {"charindex('c', 'abcabc', 4)", "6"},
        {"charindex('z', 'abc')", "0"},
        {"replace('aBcb', 'b', 'x')", "axcx"},
        {"ltrim(rtrim('  a b  '))", "a b"},
        {"upper('ñandu')", "ÑANDU"},
        {"str(12.345, 8, 2)", "   12.35"},
        {"str(7)", "         7"},
        {"str(123456, 3)", "***"},
        {"space(2) + 'x'", "  x"},
        {"round(2.675, 2)", "2.68"},
        {"round(-2.5, 0)", "-3"},
        {"round(1234, -2)", "1200"},
        {"round(2.679, 2, 1)", "2.67"},
        {"abs(-3)", "3"},
        {"isnull(NULL, 'x')", "x"},
    };
    for (const Case& c : cases) {
        // The two dots leave out the owner between database and table, a T-SQL form the translator
        // has to accept.
        const QString sql = QStringLiteral("select %1 from Billing..tbT").arg(QString::fromUtf8(c.expression));
        // Caught for each case, so one expression that fails to translate or run is reported and
        // the rest are still checked.
        try {
            EXPECT_EQ(Text(db.Value(sql)), QString::fromUtf8(c.expected)) << c.expression;
        } catch (const db::Error& e) {
            ADD_FAILURE() << c.expression << ": " << e.Description().toStdString();
        }
    }
}

// These sit next to accepted forms in the test above. The text '12.5' is refused as an int though
// the number 12.9 is cut to 12. Text plus money tries to read the text as money, so 'Total: '
// fails where '5.25' adds. Money as varchar(5) is an error, since "1234.50" takes seven
// characters, whereas a whole number too long for its varchar becomes "*".
TEST(SqlFunctions, RefuseWhatTheHospitalServerRefuses)
{
    DialectDatabase db(kSchema);
    struct Case {
        const char* expression;
        const char* message;
    } cases[] = {
        {"convert(int, 'abc')", "Conversion failed when converting the varchar value 'abc' to data type int."},
        {"convert(int, '12.5')", "Conversion failed when converting the varchar value '12.5' to data type int."},
        {"convert(datetime, '02/30/2026')",
         "Conversion failed when converting date and/or time from character string."},
        {"datediff(day, 'soon', D)", "Conversion failed when converting date and/or time from character string."},
        {"left('abc', -1)", "Invalid length parameter passed to the left function."},
        {"substring('abc', 1, -1)", "Invalid length parameter passed to the substring function."},
        {"convert(blob, 1)", "Type blob is not a defined system type."},
        {"'Total: ' + M", "Cannot convert a char value to money. The char value has incorrect syntax."},
        {"convert(varchar(5), M)", "Arithmetic overflow error converting expression to data type varchar."},
    };
    for (const Case& c : cases) {
        try {
            db.Value(QStringLiteral("select %1 from Billing..tbT").arg(QString::fromUtf8(c.expression)));
            // Reached when the expression gave a value instead of throwing.
            ADD_FAILURE() << c.expression;
        } catch (const db::Error& e) {
            // The whole message is compared, so an error from elsewhere, such as Value() not
            // finding a single value, does not pass for the expected refusal.
            EXPECT_EQ(e.Description(), QString::fromUtf8(c.message)) << c.expression;
        }
    }
}

TEST(SqlFunctions, TextCollationIgnoresCaseAndTrailingBlanksInOrderAndGroups)
{
    DialectDatabase db({{QStringLiteral("Billing"),
                         QStringLiteral("CREATE TABLE tbW (W varchar(10) COLLATE TSQL_CI);"
                                        "INSERT INTO tbW VALUES ('b'), ('A '), ('a'), ('B'), ('é'), ('É');")}});
    // The six rows fall into three groups of two: 'A ' with 'a', 'b' with 'B', and the accented
    // pair.
    EXPECT_EQ(db.Value(QStringLiteral("select count(distinct W) from Billing..tbW")).toInt(), 3);
    const auto rows = db.Run(QStringLiteral("select W from Billing..tbW where W < 'b' order by W"));
    // Both spellings of a come before 'b', and the accented letters sort after it, so they are not
    // in the result.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(db.Value(QStringLiteral("select count(*) from Billing..tbW where W = 'É'")).toInt(), 2);
}

// Texts of any length, as account and stay numbers are, compare by the same rule: a difference of case or of trailing
// blanks anywhere is none, and a letter beyond ASCII is compared as a letter even where the bytes before it are the
// same; whether the difference lies in a whole word of the text, in its last bytes read again or in its last few.
TEST(SqlFunctions, TextCollationComparesLongTextsAsShortOnes)
{
    // The order is the sign expected for a against b. In "ABCDEFGé" the accented letter takes the
    // eighth and ninth bytes, across the edge of an eight-byte word. Against Ê it must come first:
    // both start with the same byte, and comparing the raw second bytes (A9 and 8A) would put é
    // last, so case has to be folded on the letter before the order is decided.
    const struct {
        const char* a;
        const char* b;
        int order;
    } cases[] = {
        {"ACCOUNT-0001", "account-0001", 0},
        {"00100007", "00100007   ", 0},
        {"ABCDEFGHij", "abcdefghIJ", 0},
        {"ABCDEFGH1", "abcdefgh2", -1},
        {"ABCDEFGHZ", "abcdefgha", 1},
        {"ABCDEFGH", "abcdefghi", -1},
        {"ABCDEFGHé", "abcdefghÉ", 0},
        {"ABCDEFGé", "abcdefgÊ", -1},
        {"ABCDEFGé", "ABCDEFGÊ", -1},
        {"ÉCOLE-ABCDEFGH", "école-abcdefgh", 0},
        {"ABCDEFGHIJKLMNOPQ", "abcdefghijklmnopr", -1},
        {"0000501", "0000502", -1},
        {"Abc0001", "aBC0001  ", 0},
        {"Abc0002", "aBC0001", 1},
        {"ABCDEfg", "abcdeFH", -1},
        {"0000A01", "0000a01", 0},
        {"12345", "12335", 1},
        {"ABCDé", "abcdÉ", 0},
        {"ABCé1", "abcÉ2", -1},
        {"ab", "AC", -1},
        {"AB", "ab ", 0},
        {"", "  ", 0},
        {"ABC", "abcd", -1},
    };
    // Both columns declare the collation. SQLite prefers that of the left operand, and the second
    // query below swaps the sides.
    DialectDatabase db(
        {{QStringLiteral("Billing"),
          QStringLiteral("CREATE TABLE tbP (A varchar(20) COLLATE TSQL_CI, B varchar(20) COLLATE TSQL_CI);")}});
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        // Leaves one row per case, without which Value() would throw from the second case on.
        db.Run(QStringLiteral("delete from Billing..tbP"));
        db.Run(QStringLiteral("insert into Billing..tbP values (N'%1', N'%2')")
                   .arg(QString::fromUtf8(c.a), QString::fromUtf8(c.b)));
        // Equality and order are asked separately: a pair that is neither equal nor less counts as
        // greater and gives 1.
        EXPECT_EQ(db.Value(QStringLiteral("select case when A = B then 0 when A < B then -1 else 1 end from "
                                          "Billing..tbP"))
                      .toInt(),
                  c.order);
        // With the sides swapped the sign must turn round, and 0 must stay 0; a collation that
        // broke this would corrupt sorting and index lookups.
        EXPECT_EQ(db.Value(QStringLiteral("select case when B = A then 0 when B < A then -1 else 1 end from "
                                          "Billing..tbP"))
                      .toInt(),
                  -c.order);
    }
}

} // namespace
