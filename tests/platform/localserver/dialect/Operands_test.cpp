/*
 * Checks the SQL text that operands and comparisons are turned into, without running it on a
 * database. Small factories build the Items by hand; FoldOperands() folds a run of operands and
 * operators into one Expr, and JoinItems() does so for a longer list with keywords, commas and
 * comparisons. Besides the SQL, tests look at the kind and the money mark, since these decide how
 * the next operator is written. The last tests cover how text and dates are written as literals.
 */
#include "platform/db/Error.h"
#include "platform/localserver/dialect/DateText.h"
#include "platform/localserver/dialect/Operands.h"

#include <gtest/gtest.h>

using namespace localserver::dialect;

namespace {

// Passed in merely to be carried by errors; the refusal test checks that it comes back unchanged.
const QString kStatement = QStringLiteral("(the statement)");

// The column mark changes the output: a number column is left to convert '12' by itself and a text
// column brings its own collation, while a computed value needs help with both.
Item Column(const char* name, Kind kind, bool money = false)
{
    Item it;
    it.sql = QString::fromUtf8(name);
    it.kind = kind;
    it.column = true;
    it.money = money;
    return it;
}

// Neither a column nor money, whatever the SQL text says; for those marks use Column().
Item Computed(const char* sql, Kind kind)
{
    Item it;
    it.sql = QString::fromUtf8(sql);
    it.kind = kind;
    return it;
}

// Keeps the plain value beside its quoted form, so that the same literal can be rewritten as a
// date or a number once its partner is known: ' 12 ' beside count(*) becomes 12.
Item Literal(const char* value)
{
    Item it;
    it.value = QString::fromUtf8(value);
    it.sql = QuoteLiteral(it.value);
    it.kind = Kind::Text;
    it.literal = true;
    return it;
}

// 1, 1.5 and 2147483648 all get the same kind, so the text itself is what tells an int from other
// numbers.
Item Number(const char* text)
{
    return Computed(text, Kind::Number);
}

Item Op(const char* op)
{
    Item it;
    it.type = Item::Op;
    it.sql = QString::fromUtf8(op);
    return it;
}

Item Word(const char* word)
{
    Item it;
    it.type = Item::Keyword;
    it.sql = QString::fromUtf8(word);
    return it;
}

// Ends one run of operands and starts the next, which also moves on to the next target column.
Item Comma()
{
    Item it;
    it.type = Item::Comma;
    it.sql = QStringLiteral(",");
    return it;
}

// Folds the whole vector; the two positions are a first index and an end one past the last.
Expr FoldAll(const std::vector<Item>& items)
{
    return FoldOperands(items, 0, items.size(), kStatement);
}

// Operators here fold from left to right, each result becoming the left operand of the next, so 1
// + 2 + 3 carries a tsql_int inside another. 2147483648 is one past the largest int, and its
// product is therefore left unwrapped. A date less a date swaps its operands, because datediff
// takes the start first. Money divided by a whole number is cast to REAL, as SQLite would drop the
// fraction when both sides are stored as integers.
TEST(FoldOperands, AddsJoinsOrMovesDatesByWhatTheOperandsAre)
{
    const struct {
        const char* name;
        std::vector<Item> items;
        const char* sql;
        Kind kind;
        // Money survives a sign, other money and whole numbers, but not a decimal: M * 2 is
        // wrapped in tsql_money, while M * 1.5 is plain arithmetic and loses the mark.
        bool money;
    } cases[] = {
        {"texts join", {Literal("a"), Op("+"), Column("Name", Kind::Text)}, "'a' || Name", Kind::Text, false},
        {"ints add, held to what an int holds",
         {Number("1"), Op("+"), Number("2"), Op("+"), Number("3")},
         "tsql_int((tsql_int(1 + 2)) + 3)",
         Kind::Number,
         false},
        {"numbers add",
         {Number("1.5"), Op("+"), Number("2"), Op("-"), Number("3")},
         "(1.5 + 2) - 3",
         Kind::Number,
         false},
        {"a whole number past an int is no int",
         {Number("2147483648"), Op("*"), Number("2")},
         "2147483648 * 2",
         Kind::Number,
         false},
        {"a date moves by days",
         {Column("D", Kind::Date), Op("+"), Number("1")},
         "tsql_dateadd('day', 1, D)",
         Kind::Date,
         false},
        {"days before a date",
         {Column("D", Kind::Date), Op("-"), Number("2")},
         "tsql_dateadd('day', -(2), D)",
         Kind::Date,
         false},
        {"days between dates",
         {Column("A", Kind::Date), Op("-"), Column("B", Kind::Date)},
         "tsql_datediff('day', B, A)",
         Kind::Number,
         false},
        {"text meets money",
         {Column("M", Kind::Number, true), Op("+"), Literal("5")},
         "tsql_add(M, '5', 'money')",
         Kind::Number,
         true},
        {"unknown decided when run",
         {Computed("x", Kind::Unknown), Op("+"), Literal("a")},
         "tsql_add(x, 'a')",
         Kind::Unknown,
         false},
        {"money times a whole number",
         {Column("M", Kind::Number, true), Op("*"), Number("2")},
         "tsql_money(M * 2)",
         Kind::Number,
         true},
        {"money divided by a whole number, times another",
         {Column("M", Kind::Number, true), Op("/"), Number("3"), Op("*"), Number("2")},
         "tsql_money(tsql_money(CAST(M AS REAL) / 3) * 2)",
         Kind::Number,
         true},
        {"money times a decimal",
         {Column("M", Kind::Number, true), Op("*"), Number("1.5")},
         "M * 1.5",
         Kind::Number,
         false},
        {"money plus a whole number",
         {Column("M", Kind::Number, true), Op("+"), Number("1")},
         "tsql_madd(M, 1)",
         Kind::Number,
         true},
        {"a sign",
         {Op("-"), Column("M", Kind::Number, true), Op("+"), Number("1")},
         "tsql_madd(-M, 1)",
         Kind::Number,
         true},
        {"money less money, less money again",
         {Column("A", Kind::Number, true), Op("-"), Column("B", Kind::Number, true), Op("-"),
          Column("C", Kind::Number, true)},
         "tsql_msub(tsql_msub(A, B), C)",
         Kind::Number,
         true},
        {"money plus a decimal is no money",
         {Column("M", Kind::Number, true), Op("+"), Number("0.5")},
         "M + 0.5",
         Kind::Number,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Expr e = FoldAll(c.items);
        EXPECT_EQ(e.sql, QString::fromUtf8(c.sql));
        EXPECT_EQ(e.kind, c.kind);
        EXPECT_EQ(e.money, c.money);
    }
}

// Operands and operators must alternate, apart from a leading sign. A leading '*' is no sign, so
// it lacks an operand, and two numbers in a row lack an operator.
TEST(FoldOperands, RefusesWhatCannotBeFolded)
{
    const struct {
        std::vector<Item> items;
        const char* message;
    } cases[] = {
        {{Literal("a"), Op("-"), Literal("b")}, "'-' cannot subtract text"},
        {{Column("D", Kind::Date), Op("+"), Literal("x")}, "'+' cannot join these values"},
        {{Number("1"), Op("+")}, "an operand is missing at the end"},
        {{Number("1"), Number("2")}, "an operator is missing before 2"},
        {{Op("*"), Number("2")}, "an operand is missing before '*'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            FoldAll(c.items);
            ADD_FAILURE() << "folded";
        } catch (const db::Error& e) {
            // Looks for the message within the description, which leaves room for other words
            // around it.
            EXPECT_TRUE(e.Description().contains(QString::fromUtf8(c.message))) << e.Description().toStdString();
            EXPECT_EQ(e.Statement(), kStatement);
        }
    }
}

TEST(FoldOperands, EachSumWrapsTheOneBefore)
{
    // operands whose kind is known only when the statement runs: each sum wraps the one before
    const int terms = 2000;
    // One operand to start with and one more per sum, so 2000 sums have 2001 operands.
    std::vector<Item> items{Computed("x", Kind::Unknown)};
    for (int k = 0; k < terms; ++k) {
        items.push_back(Op("+"));
        items.push_back(Computed("x", Kind::Unknown));
    }
    const Expr e = FoldAll(items);
    EXPECT_TRUE(e.sql.startsWith(QStringLiteral("tsql_add(tsql_add(")));
    EXPECT_TRUE(e.sql.endsWith(QStringLiteral(", x), x)")));
    // Each sum adds nine characters in front and four behind, and the first x one more: 2000 * 13
    // + 1 = 26001. The exact length shows that no operand's text is repeated, which would make the
    // SQL grow far faster than the statement.
    EXPECT_EQ(e.sql.size(),
              qsizetype(terms) * (QStringLiteral("tsql_add(").size() + QStringLiteral(", x)").size()) + 1);
}

// A literal takes the form of what it is compared with, on either side of the operator. This
// matters because SQLite converts text for a numeric column but not for a computed value, so
// count(*) = '12' would never match. Likewise upper(T) has no collation until one is written. LIKE
// 'Cru%' gains a range from its plain prefix, whose upper bound is the prefix with its last letter
// moved on, u to v; with ESCAPE or a leading class no range is added.
TEST(JoinItems, LiteralsMeetWhatTheyAreComparedWith)
{
    const struct {
        const char* name;
        std::vector<Item> items;
        const char* sql;
    } cases[] = {
        {"a date", {Column("D", Kind::Date), Op("="), Literal("03/02/2026")}, "D = '2026-03-02 00:00:00.000'"},
        {"a date on the left",
         {Literal("03/02/2026"), Op("<"), Column("D", Kind::Date)},
         "'2026-03-02 00:00:00.000' < D"},
        {"text that is no literal",
         {Column("D", Kind::Date), Op(">"), Column("T", Kind::Text)},
         "D > tsql_convert('datetime', T, NULL, 't')"},
        {"a number", {Computed("count(*)", Kind::Number), Op("="), Literal(" 12 ")}, "count(*) = 12"},
        {"a number column converts by itself", {Column("N", Kind::Number), Op("="), Literal("12")}, "N = '12'"},
        {"text", {Computed("upper(T)", Kind::Text), Op("="), Literal("a")}, "upper(T) = 'a' COLLATE TSQL_CI"},
        {"a text column", {Column("T", Kind::Text), Op("="), Literal("a")}, "T = 'a'"},
        {"between dates",
         {Column("D", Kind::Date), Word("BETWEEN"), Literal("1/2/2026"), Word("AND"), Literal("1/3/2026")},
         "D BETWEEN '2026-01-02 00:00:00.000' AND '2026-01-03 00:00:00.000'"},
        {"between numbers",
         {Computed("len(T)", Kind::Number), Word("BETWEEN"), Literal("1"), Word("AND"), Literal("3")},
         "len(T) BETWEEN 1 AND 3"},
        {"a LIKE with a plain beginning",
         {Column("T", Kind::Text), Word("LIKE"), Literal("Cru%")},
         "(T LIKE 'Cru%' AND T >= 'Cru' AND T < 'crv')"},
        {"a LIKE with ESCAPE",
         {Column("T", Kind::Text), Word("LIKE"), Literal("Cru%"), Word("ESCAPE"), Literal("!")},
         "T LIKE 'Cru%' ESCAPE '!'"},
        {"a LIKE beginning with a class",
         {Column("T", Kind::Text), Word("LIKE"), Literal("[CK]ru%")},
         "T LIKE '[CK]ru%'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Item> items = c.items;
        EXPECT_EQ(JoinItems(items, {}, kStatement).sql, QString::fromUtf8(c.sql));
    }
}

TEST(JoinItems, ValuesMeetTheirColumnsByPosition)
{
    std::vector<Item> items{Literal("x"), Comma(), Literal("03/02/2026"), Comma(), Literal("03/02/2026")};
    // The kinds go by position among the values, while the range counts items, commas included:
    // three values make five items. The third value has no kind to meet, so its date stays as it
    // was typed.
    const Targets targets{{Kind::Text, Kind::Date}, 0, items.size()};
    EXPECT_EQ(JoinItems(items, {targets}, kStatement).sql,
              QStringLiteral("'x', '2026-03-02 00:00:00.000', '03/02/2026'"));

    // There is no month 31, and a value bound for a date column is refused while translating, not
    // when the SQL runs.
    std::vector<Item> wrong{Literal("31/31/2026")};
    EXPECT_THROW(JoinItems(wrong, {Targets{{Kind::Date}, 0, 1}}, kStatement), db::Error);
}

TEST(JoinItems, OneRunKeepsItsKindAndMoreRunsHaveNone)
{
    std::vector<Item> one{Column("M", Kind::Number, true), Op("+"), Number("1")};
    const Expr sum = JoinItems(one, {}, kStatement);
    EXPECT_EQ(sum.kind, Kind::Number);
    EXPECT_TRUE(sum.money);
    // A comma makes two runs. The list has no single kind, even though both its values are
    // numbers.
    std::vector<Item> two{Column("M", Kind::Number, true), Comma(), Number("1")};
    const Expr list = JoinItems(two, {}, kStatement);
    EXPECT_EQ(list.sql, QStringLiteral("M, 1"));
    EXPECT_EQ(list.kind, Kind::Unknown);
}

// SQLite stops reading a statement at the first NUL, so the character is produced by char(0). The
// parentheses keep the joined pieces one operand in whatever expression they land in.
TEST(QuoteLiteral, DoublesApostrophesAndJoinsInANul)
{
    EXPECT_EQ(QuoteLiteral(QStringLiteral("O'Brien")), QStringLiteral("'O''Brien'"));
    EXPECT_EQ(QuoteLiteral(QStringLiteral("a") + QChar(0) + QStringLiteral("b'")),
              QStringLiteral("('a' || char(0) || 'b''')"));
}

// Every part zero-padded to its width, a year of three digits too; a moment that is none is no text.
TEST(DateLiteral, WritesTheStoredFormPaddedToEveryWidth)
{
    // Slashed dates are read month first: 2/3 is the third of February.
    EXPECT_EQ(DateLiteral(QStringLiteral("2/3/2025 4:05:06.007"), kStatement),
              QStringLiteral("'2025-02-03 04:05:06.007'"));
    EXPECT_EQ(DateLiteral(QStringLiteral("12/31/9999 23:59:59.997"), kStatement),
              QStringLiteral("'9999-12-31 23:59:59.997'"));
    // the server's last moment: a datetime is kept to the three-hundredth of a second, and no further
    EXPECT_EQ(DateLiteral(QStringLiteral("12/31/9999 23:59:59.999"), kStatement),
              QStringLiteral("'9999-12-31 23:59:59.997'"));
    // Empty text is a valid date, the server's day zero, and not an error.
    EXPECT_EQ(DateLiteral(QString(), kStatement), QStringLiteral("'1900-01-01 00:00:00.000'"));
    // Stored dates are compared as text, so without the leading zero the year 987 would sort after
    // 2026.
    EXPECT_EQ(StoredDateTime(QDateTime(QDate(987, 6, 5), QTime(0, 0))), QStringLiteral("0987-06-05 00:00:00.000"));
    EXPECT_EQ(StoredDateTime(QDateTime()), QString());
}

} // namespace

// A CASE whose results are money, whole numbers or NULL is money (its sum and differences are then worked to
// the ten-thousandth); one result of another kind makes it no money.
TEST(JoinItems, ACaseOfMoneyIsMoney)
{
    // Takes the vector by value, so each case can be written as a brace list.
    const auto joined = [](std::vector<Item> items) { return JoinItems(items, {}, kStatement); };
    // The sign after THEN belongs to the result and keeps it money; the whole number 0 after ELSE
    // does not take the mark away.
    const Expr money =
        joined({Word("CASE"), Word("WHEN"), Column("A", Kind::Number, true), Op(">"), Number("0"), Word("THEN"),
                Op("-"), Column("A", Kind::Number, true), Word("ELSE"), Number("0"), Word("END")});
    EXPECT_EQ(money.sql, QStringLiteral("CASE WHEN A > 0 THEN -A ELSE 0 END"));
    EXPECT_TRUE(money.money);
    EXPECT_EQ(money.kind, Kind::Number);
    EXPECT_FALSE(joined({Word("CASE"), Word("WHEN"), Column("A", Kind::Number, true), Op(">"), Number("0"),
                         Word("THEN"), Column("A", Kind::Number, true), Word("ELSE"), Number("0.5"), Word("END")})
                     .money);
    // Money in the condition does not count: the results are 1 and 0, and at least one result has
    // to be money.
    EXPECT_FALSE(joined({Word("CASE"), Word("WHEN"), Column("A", Kind::Number, true), Op(">"), Number("0"),
                         Word("THEN"), Number("1"), Word("ELSE"), Number("0"), Word("END")})
                     .money);
}
