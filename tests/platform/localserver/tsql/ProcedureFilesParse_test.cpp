#include "platform/db/Tokenizer.h"
#include "platform/localserver/tsql/Installed.h"
#include "platform/localserver/tsql/Procedure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {

using localserver::tsql::Statement;

// What the grammar does not read, each named: the statement goes unread by it and is read by the embedded server's
// reader alone (which refuses a text it cannot read when the program starts).
const QSet<QString>& NotRead()
{
    static const QSet<QString> constructs = {
        QStringLiteral("RAISERROR"),
        QStringLiteral("THROW"),
        QStringLiteral("EXEC with its values in order"),
        QStringLiteral("RETURN without a value"),
        QStringLiteral("IF, WHILE and TRY/CATCH as such (their tests and statements are read one by one)"),
    };
    return constructs;
}

struct Reading {
    QStringList lines;     // the JSON lines given to the grammar
    QSet<QString> notRead; // the constructs met that it does not read
};

void Collect(const QString& file, const QList<Statement>& statements, Reading& reading)
{
    const auto give = [&](const QString& text) {
        QJsonObject item;
        item[QStringLiteral("name")] = file + QStringLiteral(": ") + text;
        item[QStringLiteral("text")] = text;
        reading.lines << QString::fromUtf8(QJsonDocument(item).toJson(QJsonDocument::Compact));
    };
    for (const Statement& s : statements) {
        switch (s.kind) {
        case Statement::Kind::Block:
            Collect(file, s.body, reading);
            break;
        case Statement::Kind::If:
        case Statement::Kind::While:
        case Statement::Kind::Try:
            reading.notRead << QStringLiteral("IF, WHILE and TRY/CATCH as such (their tests and statements are read "
                                              "one by one)");
            // The test, as the condition of a query.
            if (s.kind != Statement::Kind::Try)
                give(QStringLiteral("SELECT 1 WHERE ") + s.text.section(QLatin1Char(' '), 1));
            Collect(file, s.body, reading);
            Collect(file, s.elseBody, reading);
            break;
        case Statement::Kind::Assign:
            // SET @variable = value, read as the SELECT that assigns the same value (the grammar reads no SET of a
            // variable); a DECLARE as it stands.
            give(s.text.startsWith(QLatin1String("SET"), Qt::CaseInsensitive) ? QStringLiteral("SELECT") + s.text.mid(3)
                                                                              : s.text);
            break;
        case Statement::Kind::Commit:
        case Statement::Kind::Rollback:
            give(s.text + QStringLiteral(" TRANSACTION"));
            break;
        case Statement::Kind::Raiserror:
            reading.notRead << QStringLiteral("RAISERROR");
            break;
        case Statement::Kind::Throw:
            reading.notRead << QStringLiteral("THROW");
            break;
        case Statement::Kind::Exec:
            reading.notRead << QStringLiteral("EXEC with its values in order");
            break;
        case Statement::Kind::Return:
            if (s.index < 0)
                reading.notRead << QStringLiteral("RETURN without a value");
            else
                give(s.text);
            break;
        case Statement::Kind::Break:
        case Statement::Kind::Continue:
        case Statement::Kind::Nothing:
            break;
        default:
            give(s.text);
            break;
        }
    }
}

// The grammar's refusals of the lines given to it ("name: message"), and how many lines it answered.
QStringList Refusals(const QString& modules, const QStringList& lines, int* answered)
{
    QProcess node;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("NODE_PATH"), modules);
    node.setProcessEnvironment(environment);
    node.start(QStringLiteral("node"),
               {QDir(qEnvironmentVariable("AR_SOURCE_DIR")).filePath(QStringLiteral("tools/tsqlcheck/check.js"))});
    EXPECT_TRUE(node.waitForStarted()) << "node did not start";
    node.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    node.closeWriteChannel();
    EXPECT_TRUE(node.waitForFinished(60000));
    EXPECT_EQ(node.exitCode(), 0) << node.readAllStandardError().toStdString();
    QStringList refused;
    *answered = 0;
    for (const QByteArray& line : node.readAllStandardOutput().split('\n')) {
        if (line.trimmed().isEmpty())
            continue;
        ++*answered;
        const QJsonObject result = QJsonDocument::fromJson(line).object();
        if (!result.value(QStringLiteral("ok")).toBool())
            refused << result.value(QStringLiteral("name")).toString() + QStringLiteral(": ") +
                           result.value(QStringLiteral("message")).toString();
    }
    return refused;
}

// The constructs of SQLite's dialect a text names, which the hospital's server does not run: its functions and
// words, and || joining text.
QStringList SqliteConstructsIn(const QString& text)
{
    static const QSet<QString> words = {
        QStringLiteral("IFNULL"),        QStringLiteral("LIMIT"),
        QStringLiteral("ROWID"),         QStringLiteral("GLOB"),
        QStringLiteral("PRAGMA"),        QStringLiteral("AUTOINCREMENT"),
        QStringLiteral("JULIANDAY"),     QStringLiteral("STRFTIME"),
        QStringLiteral("SUBSTR"),        QStringLiteral("INSTR"),
        QStringLiteral("GROUP_CONCAT"),  QStringLiteral("PRINTF"),
        QStringLiteral("CHANGES"),       QStringLiteral("LAST_INSERT_ROWID"),
        QStringLiteral("TOTAL_CHANGES"), QStringLiteral("TYPEOF"),
        QStringLiteral("UNLIKELY"),      QStringLiteral("RANDOMBLOB"),
    };
    QStringList found;
    const std::vector<db::Token> tokens = db::Tokenize(text);
    for (size_t i = 0; i < tokens.size(); ++i) {
        const db::Token& t = tokens[i];
        const QString upper = t.kind == db::TokenKind::Word ? t.text.toUpper() : QString();
        if (words.contains(upper))
            found << upper;
        else if (upper == QLatin1String("INSERT") && i + 1 < tokens.size() &&
                 tokens[i + 1].text.compare(QLatin1String("OR"), Qt::CaseInsensitive) == 0)
            found << QStringLiteral("INSERT OR");
        else if (t.kind == db::TokenKind::Operator && t.text == QLatin1String("|") && i + 1 < tokens.size() &&
                 tokens[i + 1].text == QLatin1String("|"))
            found << QStringLiteral("||");
    }
    return found;
}

// No procedure file names a construct of SQLite's dialect; shown on a sample that names several.
TEST(ProcedureFiles, NameNoSqliteConstruct)
{
    for (const QString& path : localserver::tsql::InstalledFiles()) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        EXPECT_EQ(SqliteConstructsIn(QString::fromUtf8(file.readAll())), QStringList()) << path.toStdString();
    }
    EXPECT_EQ(SqliteConstructsIn("INSERT OR IGNORE INTO t (a) SELECT ifnull(b, 0) || c FROM u WHERE rowid = 1 LIMIT 1"),
              (QStringList{"INSERT OR", "IFNULL", "||", "ROWID", "LIMIT"}));
}

// Every statement of every procedure file reads as T-SQL by a grammar other than the embedded server's own
// (node-sql-parser's TransactSQL, which ./test installs): the text given to the hospital's server is T-SQL, not what
// the embedded dialect happens to take. The grammar reads statements one at a time, never a whole procedure; what it
// does not read is named (NotRead).
TEST(ProcedureFiles, EveryStatementReadsAsTsql)
{
    const QString modules = QStringLiteral(AR_TSQLCHECK_MODULES);
    if (!QFileInfo::exists(modules + QStringLiteral("/node-sql-parser/package.json")))
        GTEST_SKIP() << "node-sql-parser is not installed: tools/tsqlcheck/install.sh (run by ./test) installs it";
    Reading reading;
    for (const QString& path : localserver::tsql::InstalledFiles()) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QFileInfo info(path);
        const QString text = QString::fromUtf8(file.readAll());
        const QString name = info.dir().dirName() + QLatin1Char('/') + info.fileName();
        if (localserver::tsql::CreatesFunction(text)) {
            // A function is one RETURN of an expression over its parameters: the expression, as a query selects it.
            static const QRegularExpression body(QStringLiteral(R"(\bRETURN\b(.*)\bEND\b\s*(GO)?\s*$)"),
                                                 QRegularExpression::DotMatchesEverythingOption);
            QJsonObject item;
            item[QStringLiteral("name")] = name;
            item[QStringLiteral("text")] = QStringLiteral("SELECT ") + body.match(text).captured(1).trimmed();
            reading.lines << QString::fromUtf8(QJsonDocument(item).toJson(QJsonDocument::Compact));
            continue;
        }
        const auto procedure = localserver::tsql::Procedure::Read(info.dir().dirName(), text);
        Collect(name, procedure->Body(), reading);
    }
    ASSERT_FALSE(reading.lines.isEmpty());
    for (const QString& construct : std::as_const(reading.notRead))
        EXPECT_TRUE(NotRead().contains(construct)) << construct.toStdString();

    int answered = 0;
    const QStringList refused = Refusals(modules, reading.lines, &answered);
    EXPECT_EQ(answered, reading.lines.size());
    EXPECT_TRUE(refused.isEmpty()) << refused.join(QLatin1Char('\n')).toStdString();
    // What it refuses, it names: a statement of the embedded dialect's that is no T-SQL, a T-SQL form it lacks.
    const QStringList samples = {
        QStringLiteral(R"({"name": "no FROM's table", "text": "SELECT a FROM WHERE b = 1"})"),
        QStringLiteral(R"({"name": "SET of a variable", "text": "SET @a = 1"})"),
    };
    EXPECT_EQ(Refusals(modules, samples, &answered).size(), 2);
}

} // namespace
