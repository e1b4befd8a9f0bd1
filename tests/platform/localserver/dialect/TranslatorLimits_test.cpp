/*
 * Puts the translator under load: very deep nesting, very long sums and randomly damaged
 * statements. Except for two nested batches that are run for their value, the statements are
 * translated and not executed, with a DialectDatabase serving as the catalog. The outcome wanted
 * is a translation or a db::Error with a message, within a bounded time.
 */
#include "DialectDatabase.h"

#include "platform/db/Error.h"
#include "platform/localserver/dialect/Translator.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <random>

using namespace localserver::dialect;

namespace {

// Maps a database name to the SQL that makes its tables. The one table has a number, a text, a
// date and a money column, so sums over different types can be tried.
const QHash<QString, QString> kLimitsSchema = {
    {QStringLiteral("Billing"),
     QStringLiteral(
         "CREATE TABLE tbLog (Seq int, Remarks varchar(100) COLLATE TSQL_CI, LoginDate datetime, Amount money);")},
};

QString Repeated(const QString& piece, int times)
{
    return piece.repeated(times);
}

// Gives the refusal's text, or an empty string when the statement translates. An empty string
// fails the startsWith check in the nesting test, so a statement accepted by mistake is noticed
// there.
QString RefusalOf(const QString& sql, const Catalog& catalog)
{
    try {
        Translate(sql, catalog);
    } catch (const db::Error& e) {
        return e.Description();
    }
    return QString();
}

// The depths run from 300 sub-queries to 100,000 IFs or BEGINs. A reader that calls itself for
// each level would use up the stack on such input, so the refusal has to come before that.
TEST(TranslatorLimits, DeepNestingIsRefusedAsUntranslatable)
{
    DialectDatabase db(kLimitsSchema);
    const struct {
        const char* name;
        QString sql;
    } cases[] = {
        {"parentheses", QStringLiteral("select ") + Repeated(QStringLiteral("("), 5000) + QStringLiteral("1") +
                            Repeated(QStringLiteral(")"), 5000)},
        {"isnull", QStringLiteral("select ") + Repeated(QStringLiteral("isnull("), 1000) + QStringLiteral("Seq") +
                       Repeated(QStringLiteral(", 0)"), 1000) + QStringLiteral(" from tbLog")},
        {"sub-queries", QStringLiteral("select ") + Repeated(QStringLiteral("(select "), 300) + QStringLiteral("1") +
                            Repeated(QStringLiteral(")"), 300)},
        {"IF", Repeated(QStringLiteral("IF 1 = 1 "), 100000) + QStringLiteral("select 1")},
        {"BEGIN", Repeated(QStringLiteral("BEGIN "), 100000) + QStringLiteral("select 1") +
                      Repeated(QStringLiteral(" END"), 100000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The check stops at the opening parenthesis, since the reason that follows it may differ
        // from case to case.
        EXPECT_TRUE(
            RefusalOf(c.sql, db).startsWith(QStringLiteral("The statement cannot be run on the embedded server (")))
            << RefusalOf(c.sql, db).left(200).toStdString();
    }
    // nesting deeper than a hand-written statement goes still runs
    EXPECT_EQ(db.Value(QStringLiteral("select ") + Repeated(QStringLiteral("isnull("), 16) + QStringLiteral("7") +
                       Repeated(QStringLiteral(", 0)"), 16))
                  .toInt(),
              7);
    // Twelve levels of IF and BEGIN are closed by as many ENDs, and the innermost select still
    // gives the batch its value.
    EXPECT_EQ(db.Value(Repeated(QStringLiteral("IF 1 = 1 BEGIN "), 12) + QStringLiteral("select 8") +
                       Repeated(QStringLiteral(" END"), 12))
                  .toInt(),
              8);
}

// A long sum takes about as long to translate as a list of as many values, which has nothing to fold:
// time grows with the length, never with its square.
TEST(TranslatorLimits, TranslationTimeGrowsWithTheLengthOnly)
{
    DialectDatabase db(kLimitsSchema);
    const int terms = 100000;
    // Calls Translate directly, so no kept translation can shorten a measurement. The result is
    // dropped, and nothing is run.
    auto nanoseconds = [&db](const QString& sql) {
        QElapsedTimer timer;
        timer.start();
        Translate(sql, db);
        return timer.nsecsElapsed();
    };
    // The yardstick is measured in the same run as the sums, which makes the limit follow the
    // speed of the machine. It has 100,001 values, as many as the sum of numbers has terms.
    const qint64 list = nanoseconds(QStringLiteral("select 1") + Repeated(QStringLiteral(", 1"), terms));
    const struct {
        const char* name;
        QString sql;
    } cases[] = {
        {"numbers", QStringLiteral("select 1") + Repeated(QStringLiteral(" + 1"), terms)},
        {"text and numbers",
         QStringLiteral("select Remarks") + Repeated(QStringLiteral(" + 1"), terms) + QStringLiteral(" from tbLog")},
        {"dates",
         QStringLiteral("select LoginDate") + Repeated(QStringLiteral(" - 1"), terms) + QStringLiteral(" from tbLog")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The factor of ten leaves room for the extra work per term and for an uneven clock. Work
        // that rescanned the sum at each term would grow with 100,000 times 100,000 steps.
        EXPECT_LT(nanoseconds(c.sql), 10 * list);
    }
}

// Statements cut, doubled and shuffled out of real ones: each translates or is refused with the server's
// error, never crashes or hangs.
TEST(TranslatorLimits, MangledStatementsTranslateOrFailCleanly)
{
    DialectDatabase db(kLimitsSchema);
    const QStringList seeds = {
        QStringLiteral("Select Max(Seq) + 1  as LogSequence from Billing..tbLog WITH(NOLOCK)"),
        QStringLiteral("select top 1 z.Seq, isnull(z.Remarks, '') + ' ' + convert(varchar(10), z.LoginDate, 101) "
                       "from Billing..tbLog z (NOLOCK) where z.Remarks like 'A[b-c]%' order by z.Seq desc"),
        QStringLiteral("USE BILLING;IF NOT EXISTS(SELECT 1 FROM SYS.columns WHERE name = N'X' AND OBJECT_ID = "
                       "OBJECT_ID(N'Billing..tbLog')) BEGIN ALTER TABLE BILLING..tbLog ADD X varchar(10) NULL END"),
        QStringLiteral("insert into tbLog (Seq, Remarks, LoginDate) values (1, 'FROM', '12/13/2026 8:05:10 AM')"),
        QStringLiteral("update tbLog set Amount = Amount * 2 - 1 where Seq in (select Seq from tbLog where "
                       "LoginDate between '01/01/2026' and getdate())"),
        QStringLiteral(
            "If day('03/02/2026') > 15 begin select DATEADD(mm, datediff(month, 0, '03/02/2026') + 1, 0) - 1 end "
            "else begin select case when Seq = 1 then 'a' else 'b' end from tbLog end"),
        QStringLiteral("select Seq from tbLog union all select (select top 1 Seq from tbLog) except select 3"),
        QStringLiteral("Billing..sp_X 'a', NULL, -12.5, x"),
    };
    // The seeds are cut at blanks, not at tokens, so a literal such as '12/13/2026 8:05:10 AM'
    // falls into three pieces. Moving or dropping one of them leaves apostrophes unpaired, which
    // is wanted here.
    QList<QStringList> tokenized;
    for (const QString& seed : seeds)
        tokenized << seed.split(QLatin1Char(' '));
    const QStringList extras = {
        QStringLiteral("("),    QStringLiteral(")"),      QStringLiteral(","),    QStringLiteral("'"),
        QStringLiteral("FROM"), QStringLiteral("'FROM'"), QStringLiteral("["),    QStringLiteral("]"),
        QStringLiteral("."),    QStringLiteral(".."),     QStringLiteral("END"),  QStringLiteral("BEGIN"),
        QStringLiteral("CASE"), QStringLiteral("IF"),     QStringLiteral("+"),    QStringLiteral("/*"),
        QStringLiteral("--"),   QStringLiteral(";"),      QStringLiteral("N'x'"), QStringLiteral("@@ROWCOUNT")};
    // The fixed seed repeats the same run on the same standard library, so a failure can be
    // reproduced. Another library may map the generator's numbers to ranges differently and so
    // build other statements.
    std::mt19937 random(20261213);
    // Gives an index from 0 to size - 1. The size has to be at least 1, because a range from 0 to
    // -1 is undefined.
    auto pick = [&random](qsizetype size) {
        return qsizetype(std::uniform_int_distribution<qsizetype>(0, size - 1)(random));
    };
    QElapsedTimer timer;
    timer.start();
    int refused = 0;
    for (int round = 0; round < 10000; ++round) {
        // This is a copy, so the edits of one round do not carry over into the seeds of the next.
        QStringList words = tokenized[pick(tokenized.size())];
        const int edits = 1 + int(pick(4));
        // Between one and four edits are made. The emptiness check guards pick against a size of
        // 0; the shortest seed has five words, so four removals still leave one.
        for (int e = 0; e < edits && !words.isEmpty(); ++e) {
            const qsizetype at = pick(words.size());
            switch (pick(4)) {
            case 0:
                words.removeAt(at);
                break;
            case 1:
                words.insert(at, words[pick(words.size())]);
                break;
            case 2:
                words.swapItemsAt(at, pick(words.size()));
                break;
            default:
                words.insert(at, extras[pick(extras.size())]);
                break;
            }
        }
        const QString sql = words.join(QLatin1Char(' '));
        try {
            // Any exception other than db::Error leaves this block uncaught and fails the test.
            Translate(sql, db);
        } catch (const db::Error& e) {
            ++refused;
            // A refusal without a message counts as a failure, and the statement is printed
            // because the random text is written nowhere else.
            ASSERT_FALSE(e.Description().isEmpty()) << sql.toStdString();
        }
    }
    // Without a single refusal the edits would not have damaged anything, and the loop would prove
    // little.
    EXPECT_GT(refused, 0);
    // The limit covers all 10,000 rounds together. It is read after the loop, so it catches
    // slowness; an endless translation would show as a test that does not finish.
    EXPECT_LT(timer.elapsed(), 30000);
}

} // namespace
