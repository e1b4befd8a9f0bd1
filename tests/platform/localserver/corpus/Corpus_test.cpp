#include "platform/db/Error.h"
#include "platform/localserver/LocalConnection.h"
#include "platform/localserver/LocalServer.h"
#include "platform/localserver/Registry.h"
#include "platform/localserver/dialect/StatementShape.h"
#include "platform/localserver/dialect/TranslationCache.h"
#include "platform/localserver/dialect/Translator.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <functional>

#include <gtest/gtest.h>

#include <cstdio>

using namespace localserver;

namespace {

// Every SQL text the program sends, completed with sample values (statements.tsv: caller, statement,
// expectation; the caller is the window, class or routine that sends the statement). A statement translates; one that
// "runs" also runs on a fresh embedded server; one that "waits" needs a procedure, function or table that comes with a
// later part of the program.
struct Row {
    QString caller;
    QString statement;
    QString expectation;
};

QList<Row> ReadCorpus()
{
    QList<Row> rows;
    QFile file(qEnvironmentVariable("AR_SOURCE_DIR") +
               QStringLiteral("/tests/platform/localserver/corpus/statements.tsv"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    bool header = true;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (header) {
            header = false;
            continue;
        }
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList cells = line.split(QLatin1Char('\t'));
        if (cells.size() != 3) {
            ADD_FAILURE() << "statements.tsv: not three columns: " << line.toStdString();
            continue;
        }
        // a statement spanning lines keeps them as \n in the file
        QString statement = cells[1];
        statement.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
        rows << Row{cells[0], statement, cells[2]};
    }
    return rows;
}

// The connection's schema knowledge, with every procedure and function taken as existing: a call
// translates when its name, database and values parse.
class AnyProcedure : public dialect::Catalog {
public:
    explicit AnyProcedure(const dialect::Catalog& inner) : inner_(inner) {}
    QString ColumnType(const QString& d, const QString& t, const QString& c) const override
    {
        return inner_.ColumnType(d, t, c);
    }
    bool HasTable(const QString& d, const QString& t) const override { return inner_.HasTable(d, t); }
    bool HasProcedure(const QString&, const QString&) const override { return true; }
    bool HasFunction(const QString&, const QString&) const override { return true; }
    QStringList Columns(const QString& d, const QString& t) const override { return inner_.Columns(d, t); }
    QString CurrentDatabase() const override { return inner_.CurrentDatabase(); }

private:
    const dialect::Catalog& inner_;
};

bool CallsOnlyRegistered(const QList<dialect::Step>& steps)
{
    for (const dialect::Step& s : steps) {
        if (s.kind == dialect::Step::Kind::Call && !Registry::HasProcedure(s.call.database, s.call.name))
            return false;
        if (!CallsOnlyRegistered(s.body))
            return false;
    }
    return true;
}

TEST(Corpus, EveryQuotedStatementTranslatesAndTheReadyOnesRun)
{
    const QList<Row> rows = ReadCorpus();
    ASSERT_GT(rows.size(), 400) << "statements.tsv missing or short";
    const bool report = qEnvironmentVariableIsSet("AR_CORPUS_REPORT");

    std::shared_ptr<LocalServer> server = LocalServer::OpenInMemory();
    server->SetClock(QDateTime(QDate(2026, 12, 13), QTime(8, 5, 10)));
    std::unique_ptr<LocalConnection> connection = server->Connect();

    int captions = 0;
    int translated = 0;
    int ran = 0;
    int waiting = 0;
    int readyNow = 0;
    qint64 translatingNs = 0;
    for (const Row& row : rows) {
        if (row.expectation == QLatin1String("caption")) {
            ++captions;
            continue;
        }
        const std::string where = row.caller.toStdString() + ": " + row.statement.toStdString();
        dialect::Translation translation;
        try {
            QElapsedTimer timer;
            timer.start();
            translation = dialect::Translate(row.statement, AnyProcedure(*connection));
            translatingNs += timer.nsecsElapsed();
            ++translated;
        } catch (const db::Error& e) {
            ADD_FAILURE() << where << "\n  does not translate: " << e.Description().toStdString();
            if (report)
                std::printf("%s\tTRANSLATE\t%s\n", qPrintable(row.caller), qPrintable(e.Description()));
            continue;
        }
        const bool runs = row.expectation == QLatin1String("runs");
        if (!runs && !row.expectation.startsWith(QLatin1String("waits: "))) {
            ADD_FAILURE() << where << "\n  unknown expectation " << row.expectation.toStdString();
            continue;
        }
        if (!runs && !report) {
            ++waiting;
            continue;
        }
        QString failure;
        if (!CallsOnlyRegistered(translation.steps)) {
            failure = QStringLiteral("procedure not registered");
        } else {
            try {
                connection->Execute(row.statement);
            } catch (const db::Error& e) {
                failure = e.Description();
            }
        }
        if (runs) {
            if (failure.isEmpty())
                ++ran;
            else
                ADD_FAILURE() << where << "\n  does not run: " << failure.toStdString();
        } else {
            ++waiting;
            if (failure.isEmpty())
                ++readyNow;
        }
        if (report)
            std::printf("%s\t%s\t%s\n", qPrintable(row.caller), failure.isEmpty() ? "RUNS" : "FAILS",
                        qPrintable(failure));
    }
    std::printf("SQL corpus: %d statements translated, %d ran, %d waiting for later parts (%d captions skipped)\n",
                translated, ran, waiting, captions);
    if (translated > 0)
        std::printf("SQL corpus: %.1f microseconds per translation\n", double(translatingNs) / translated / 1000.0);
    if (readyNow > 0)
        std::printf("SQL corpus: %d waiting statements run now; mark them \"runs\"\n", readyNow);
}

// The statement with its k-th text literal holding value(k), written as the program writes a literal.
QString WithLiterals(const QString& sql, const std::function<QString(int)>& value)
{
    QString out;
    qsizetype done = 0;
    int k = 0;
    for (const dialect::Token& token : dialect::Tokenize(sql)) {
        if (token.kind != dialect::TokenKind::String)
            continue;
        qsizetype open = token.position;
        while (sql[open] != QLatin1Char('\''))
            ++open;
        qsizetype close = open + 1;
        while (!(sql[close] == QLatin1Char('\'') && (close + 1 >= sql.size() || sql[close + 1] != QLatin1Char('\''))))
            close += sql[close] == QLatin1Char('\'') ? 2 : 1;
        QString text = value(k++);
        out += sql.mid(done, open - done) + QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("''")) +
               QLatin1Char('\'');
        done = close + 1;
    }
    return out + sql.mid(done);
}

// What a translation gave: the steps, or the message it failed with.
struct Outcome {
    dialect::Translation translation;
    QString failure;
};

Outcome Attempt(const std::function<dialect::Translation()>& translate)
{
    try {
        return {translate(), QString()};
    } catch (const db::Error& e) {
        return {{}, e.Description()};
    }
}

// A statement sent again with other values in its text literals is filled in from its shape's translation:
// for every statement the program sends, with values of every kind a literal meets (empty, LIKE patterns,
// dates and no dates, numbers and no numbers, apostrophes, letters beyond ASCII), what the cache gives is
// what translating the text alone gives, or fails as that does.
TEST(Corpus, AStatementOfAKnownShapeTranslatesAsItsTextAlone)
{
    const QList<Row> rows = ReadCorpus();
    ASSERT_GT(rows.size(), 400) << "statements.tsv missing or short";
    std::shared_ptr<LocalServer> server = LocalServer::OpenInMemory();
    std::unique_ptr<LocalConnection> connection = server->Connect();
    const AnyProcedure catalog(*connection);
    dialect::TranslationCache cache(4096);
    const QStringList probes = {
        QString(),
        QStringLiteral("ABC"),
        QStringLiteral("abc%"),
        QStringLiteral("%x"),
        QStringLiteral("a_b%"),
        QStringLiteral("O'Brien"),
        QStringLiteral("12/31/2025"),
        QStringLiteral("2/30/2025"),
        QStringLiteral("2025-01-15 08:00"),
        QStringLiteral("12.50"),
        QStringLiteral("-3"),
        QStringLiteral(" 7 "),
        QStringLiteral("x y "),
        QString::fromUtf8("ñandú"),
        QStringLiteral("NULL"),
        QStringLiteral("00000198"),
    };
    // Besides, statements whose first values leave a choice of the translator untaken that others take: a
    // pattern with no leading text, then one with it.
    QList<Row> statements = rows;
    for (const char* sql : {"Select HospNum from Patient_Data..tbMaster where LastName like '%DEL%'",
                            "Select HospNum from Patient_Data..tbMaster where LastName like '' and FirstName = ''"})
        statements << Row{QStringLiteral("shape"), QString::fromUtf8(sql), QStringLiteral("runs")};
    int shaped = 0;
    for (const Row& row : statements) {
        if (row.expectation == QLatin1String("caption"))
            continue;
        if (!Attempt([&] { return cache.Get(row.statement, catalog); }).failure.isEmpty())
            continue; // the corpus test names it
        ++shaped;
        for (qsizetype p = 0; p < 2 * probes.size(); ++p) {
            // each literal the same probe, then each a different one
            const QString variant = WithLiterals(
                row.statement, [&](int k) { return probes[(p < probes.size() ? p : p + k) % probes.size()]; });
            const Outcome fresh = Attempt([&] { return dialect::Translate(variant, catalog); });
            const Outcome cached = Attempt([&] { return cache.Get(variant, catalog); });
            EXPECT_EQ(cached.failure, fresh.failure) << variant.toStdString();
            EXPECT_TRUE(dialect::SameTranslation(cached.translation, fresh.translation)) << variant.toStdString();
        }
    }
    // Most statements with a literal have a shape that stands for them all.
    EXPECT_GT(cache.Shapes(), shaped / 3);
    // The check a transmittal runs for each of its stays is one shape, made at the second stay and filled in for
    // every later one; a text sent once (the check of the whole list) makes none.
    dialect::TranslationCache checks;
    const auto stayCheck = [](const QString& stay) {
        return QStringLiteral("Select CutOffDate from Billing..tbbilldailybill where IDNum = '%1' and "
                              "isnull(CutOffDate,'')= '' Union All  Select CutOffDate from Inventory..tbinvstockcard "
                              "where IDNum = '%1' and isnull(CutOffDate,'')= ''")
            .arg(stay);
    };
    checks.Get(stayCheck(QStringLiteral("1001")), catalog);
    EXPECT_EQ(checks.Shapes(), 0);
    checks.Get(stayCheck(QStringLiteral("1002")), catalog);
    EXPECT_EQ(checks.Shapes(), 1);
    const dialect::Translation third = checks.Get(stayCheck(QStringLiteral("1003")), catalog);
    EXPECT_TRUE(dialect::SameTranslation(third, dialect::Translate(stayCheck(QStringLiteral("1003")), catalog)));
}

} // namespace
