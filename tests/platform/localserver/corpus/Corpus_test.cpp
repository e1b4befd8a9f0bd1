#include "platform/db/Error.h"
#include "platform/localserver/LocalConnection.h"
#include "platform/localserver/LocalServer.h"
#include "platform/localserver/Registry.h"
#include "platform/localserver/dialect/Translator.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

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

} // namespace
