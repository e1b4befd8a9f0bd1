#include "platform/localserver/tsql/Installed.h"

#include "platform/db/Error.h"
#include "platform/localserver/Registry.h"
#include "platform/localserver/tsql/Interpreter.h"
#include "platform/localserver/tsql/Procedure.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <QHash>

#include <algorithm>
#include <mutex>

namespace localserver::tsql {

namespace {

struct Texts {
    std::mutex mutex;
    QHash<QString, QString> byName; // "database.name" in lower case -> the text registered
};

Texts& texts()
{
    static Texts instance;
    return instance;
}

QString keyOf(const QString& database, const QString& name)
{
    return database.toLower() + QLatin1Char('.') + name.toLower();
}

// The statements of a text as the server reads them: its tokens, comments and blanks aside.
QStringList tokensOf(const QString& text)
{
    QStringList out;
    for (const db::Token& token : db::Tokenize(text))
        out << QString::number(int(token.kind)) + QLatin1Char(':') + token.text;
    // A batch taken from the file ends where its GO is.
    if (!out.isEmpty() && out.last().endsWith(QLatin1String(":GO"), Qt::CaseInsensitive))
        out.removeLast();
    return out;
}

} // namespace

QStringList InstalledFiles()
{
    QStringList files;
    QDirIterator it(QStringLiteral(":/tsql/procedures"), {QStringLiteral("*.sql")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    std::sort(files.begin(), files.end());
    return files;
}

void Register(const QString& database, const QString& text, const QString& expectedName)
{
    const std::shared_ptr<const Procedure> procedure = Procedure::Read(database, text);
    if (!expectedName.isEmpty() && procedure->Name().compare(expectedName, Qt::CaseInsensitive) != 0)
        throw db::Error(
            QStringLiteral("The file of procedure %1.%2 creates %3.").arg(database, expectedName, procedure->Name()));
    if (Registry::HasProcedure(database, procedure->Name()))
        throw db::Error(QStringLiteral("Procedure %1.%2 is written in T-SQL and registered besides (a C++ procedure "
                                       "of the same name): a procedure has one source.")
                            .arg(database, procedure->Name()));
    Registry::AddProcedure(database, procedure->Name(), Runner(procedure));
    std::lock_guard<std::mutex> lock(texts().mutex);
    texts().byName.insert(keyOf(database, procedure->Name()), text);
}

bool CreatesProcedure(const QString& text)
{
    if (!text.contains(QLatin1String("CREATE"), Qt::CaseInsensitive) ||
        !text.contains(QLatin1String("PROC"), Qt::CaseInsensitive))
        return false;
    const std::vector<db::Token> tokens = db::Tokenize(text);
    size_t i = 0;
    const auto word = [&](size_t at) {
        return at < tokens.size() && tokens[at].kind == db::TokenKind::Word ? tokens[at].text.toUpper() : QString();
    };
    if (word(i++) != QLatin1String("CREATE"))
        return false;
    if (word(i) == QLatin1String("OR") && word(i + 1) == QLatin1String("ALTER"))
        i += 2;
    return word(i) == QLatin1String("PROC") || word(i) == QLatin1String("PROCEDURE");
}

void CheckInstalled(const QString& database, const QString& text)
{
    const std::shared_ptr<const Procedure> procedure = Procedure::Read(database, text);
    QString carried;
    {
        std::lock_guard<std::mutex> lock(texts().mutex);
        carried = texts().byName.value(keyOf(database, procedure->Name()));
    }
    if (carried.isEmpty())
        throw db::Error(QStringLiteral("Procedure %1.%2 is not one the embedded server carries in T-SQL: it runs the "
                                       "procedures the program was built with, and a text sent to it makes none.")
                            .arg(database, procedure->Name()));
    if (tokensOf(carried) != tokensOf(text))
        throw db::Error(QStringLiteral("Procedure %1.%2 as sent differs from the text the program carries "
                                       "(sql/procedures/%1/%2.sql): the embedded server runs that text alone.")
                            .arg(database, procedure->Name()));
}

void RegisterInstalled()
{
    for (const QString& path : InstalledFiles()) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw db::Error(QStringLiteral("Cannot read %1.").arg(path));
        const QFileInfo info(path);
        // ":/tsql/procedures/Billing/sp_X.sql" is the checkout's sql/procedures/Billing/sp_X.sql.
        Registry::SetLoadingSource(QStringLiteral("sql/") + path.mid(QStringLiteral(":/tsql/").size()));
        Register(info.dir().dirName(), QString::fromUtf8(file.readAll()), info.completeBaseName());
    }
}

} // namespace localserver::tsql
