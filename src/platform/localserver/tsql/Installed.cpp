/*
 * Loads the T-SQL files built into the program and makes each one callable. RegisterInstalled
 * walks the files and sends each text to Register, which wraps a parsed procedure in a Runner, or
 * to RegisterFunction, which stores an expression to be put in place of calls. Both also keep the
 * source text in a shared map guarded by a mutex. CheckInstalled later compares a text sent to the
 * server with the one kept there, so it can accept only what was registered before.
 */
#include "platform/localserver/tsql/Installed.h"

#include "platform/db/Error.h"
#include "platform/localserver/Registry.h"
#include "platform/localserver/dialect/InlineFunctions.h"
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

// The lock covers byName alone and must be held for each read or insert.
struct Texts {
    std::mutex mutex;
    QHash<QString, QString> byName; // "database.name" in lower case -> the text registered
};

// A function-local static is built on first use, so registration does not depend on the order in
// which static objects are initialised.
Texts& texts()
{
    static Texts instance;
    return instance;
}

// Lower case on both parts makes the lookup blind to letter case: "Billing" and "sp_X" give
// "billing.sp_x".
QString keyOf(const QString& database, const QString& name)
{
    return database.toLower() + QLatin1Char('.') + name.toLower();
}

// The statements of a text as the server reads them: its tokens, comments and blanks aside.
QStringList tokensOf(const QString& text)
{
    // The kind goes in front of the text, so that two tokens with the same characters but of
    // different kinds do not compare equal.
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
    // The iterator promises no order; sorting makes registration, and so the first error met, the
    // same on each run.
    std::sort(files.begin(), files.end());
    return files;
}

void Register(const QString& database, const QString& text, const QString& expectedName)
{
    // Parsing comes first, so a text that cannot be read throws before the registry or the map is
    // touched.
    const std::shared_ptr<const Procedure> procedure = Procedure::Read(database, text);
    if (!expectedName.isEmpty() && procedure->Name().compare(expectedName, Qt::CaseInsensitive) != 0)
        throw db::Error(
            QStringLiteral("The file of procedure %1.%2 creates %3.").arg(database, expectedName, procedure->Name()));
    // Checked before AddProcedure, so an existing registration is not replaced.
    if (Registry::HasProcedure(database, procedure->Name()))
        throw db::Error(QStringLiteral("Procedure %1.%2 is written in T-SQL and registered besides (a C++ procedure "
                                       "of the same name): a procedure has one source.")
                            .arg(database, procedure->Name()));
    // The runner shares ownership of the parsed procedure, which therefore outlives this call.
    Registry::AddProcedure(database, procedure->Name(), Runner(procedure));
    std::lock_guard<std::mutex> lock(texts().mutex);
    texts().byName.insert(keyOf(database, procedure->Name()), text);
}

bool CreatesProcedure(const QString& text)
{
    // A cheap search that spares most other statements the tokenizer; the words may still stand in
    // a comment or a string, so the tokens decide.
    if (!text.contains(QLatin1String("CREATE"), Qt::CaseInsensitive) ||
        !text.contains(QLatin1String("PROC"), Qt::CaseInsensitive))
        return false;
    const std::vector<db::Token> tokens = db::Tokenize(text);
    size_t i = 0;
    // A position past the end, or a token that is not a word, gives an empty string, so the tests
    // below need no bounds checks.
    const auto word = [&](size_t at) {
        return at < tokens.size() && tokens[at].kind == db::TokenKind::Word ? tokens[at].text.toUpper() : QString();
    };
    if (word(i++) != QLatin1String("CREATE"))
        return false;
    if (word(i) == QLatin1String("OR") && word(i + 1) == QLatin1String("ALTER"))
        i += 2;
    return word(i) == QLatin1String("PROC") || word(i) == QLatin1String("PROCEDURE");
}

namespace {

// Whether the tokens begin CREATE [OR ALTER] <kind>; `at` then indexes the token after it.
bool creates(const std::vector<db::Token>& tokens, const QStringList& kinds, size_t& at)
{
    size_t i = 0;
    const auto word = [&](size_t k) {
        return k < tokens.size() && tokens[k].kind == db::TokenKind::Word ? tokens[k].text.toUpper() : QString();
    };
    if (word(i++) != QLatin1String("CREATE"))
        return false;
    if (word(i) == QLatin1String("OR") && word(i + 1) == QLatin1String("ALTER"))
        i += 2;
    if (!kinds.contains(word(i)))
        return false;
    // For CREATE OR ALTER FUNCTION the kind is token 3, so `at` becomes 4. On failure `at` keeps
    // the value the caller gave it.
    at = i + 1;
    return true;
}

// Marked noreturn because readFunction relies on it: the code after each refusal takes the tested
// condition as met.
[[noreturn]] void refuseFunction(const QString& database, const QString& why)
{
    throw db::Error(QStringLiteral("A function of %1 written in T-SQL is one RETURN of an expression over its "
                                   "parameters: %2.")
                        .arg(database, why));
}

// The function a CREATE FUNCTION text makes.
dialect::InlineFunction readFunction(const QString& database, const QString& text)
{
    // A small parser over the token list, in which `i` moves past each part once it is recognised.
    // Every departure from the one accepted shape ends in refuseFunction.
    std::vector<db::Token> tokens = db::Tokenize(text);
    if (!tokens.empty() && tokens.back().kind == db::TokenKind::Word &&
        tokens.back().text.compare(QLatin1String("GO"), Qt::CaseInsensitive) == 0)
        tokens.pop_back();
    size_t i = 0;
    if (!creates(tokens, {QStringLiteral("FUNCTION")}, i))
        refuseFunction(database, QStringLiteral("the text creates no function"));
    const auto isWord = [&](size_t k, const char* upper) {
        return k < tokens.size() && tokens[k].kind == db::TokenKind::Word &&
               tokens[k].text.compare(QLatin1String(upper), Qt::CaseInsensitive) == 0;
    };
    const auto is = [&](size_t k, db::TokenKind kind) { return k < tokens.size() && tokens[k].kind == kind; };
    dialect::InlineFunction function;
    function.database = database;
    // The schema prefix is dropped, so "dbo.fn_X" is registered as "fn_X".
    if (isWord(i, "dbo") && is(i + 1, db::TokenKind::Dot))
        i += 2;
    if (!is(i, db::TokenKind::Word) && !is(i, db::TokenKind::QuotedName))
        refuseFunction(database, QStringLiteral("its name is missing"));
    function.name = tokens[i++].text;
    if (!is(i++, db::TokenKind::LParen))
        refuseFunction(database, QStringLiteral("%1 lists no parameters").arg(function.name));
    // A parameter's type may carry its sizes in parentheses of its own.
    const auto typeAt = [&](size_t& k) {
        // Leaves `k` on the token after the type. For decimal(18,2) it joins the pieces back into
        // "decimal(18,2)" and steps past the closing parenthesis.
        QString type = tokens[k++].text.toLower();
        if (is(k, db::TokenKind::LParen)) {
            type += QLatin1Char('(');
            for (++k; k < tokens.size() && !is(k, db::TokenKind::RParen); ++k)
                type += tokens[k].text;
            type += QLatin1Char(')');
            ++k;
        }
        return type;
    };
    // An empty list, as in "fn_X()", skips the loop and leaves the function without parameters.
    while (i < tokens.size() && !is(i, db::TokenKind::RParen)) {
        if (!is(i, db::TokenKind::Variable) || !is(i + 1, db::TokenKind::Word))
            refuseFunction(database, QStringLiteral("%1's parameters are not @name type").arg(function.name));
        function.parameters << tokens[i++].text.toLower();
        // Called to step over the type; the text it returns is dropped, since just the parameter
        // names are kept.
        typeAt(i);
        if (is(i, db::TokenKind::Comma))
            ++i;
    }
    ++i;
    if (!isWord(i++, "RETURNS") || !is(i, db::TokenKind::Word))
        refuseFunction(database, QStringLiteral("%1 returns no type").arg(function.name));
    function.type = typeAt(i);
    if (!isWord(i, "AS") || !isWord(i + 1, "BEGIN") || !isWord(i + 2, "RETURN") || !isWord(tokens.size() - 1, "END"))
        refuseFunction(database, QStringLiteral("%1's body is not BEGIN RETURN ... END").arg(function.name));
    // `end` is the index just past the expression: that of the final END, or of the semicolon
    // before it.
    size_t end = tokens.size() - 1;
    if (is(end - 1, db::TokenKind::Semicolon))
        --end;
    // Three tokens, AS BEGIN RETURN, lie between `i` and the expression. A further statement is
    // recognised by a semicolon or by its opening word.
    for (size_t k = i + 3; k < end; ++k) {
        if (is(k, db::TokenKind::Semicolon) || isWord(k, "DECLARE") || isWord(k, "SET") || isWord(k, "RETURN"))
            refuseFunction(
                database,
                QStringLiteral("%1's body holds more than its RETURN (%2)").arg(function.name, tokens[k].text));
        function.body.push_back(tokens[k]);
    }
    // "BEGIN RETURN END" arrives here with no tokens between RETURN and END.
    if (function.body.empty())
        refuseFunction(database, QStringLiteral("%1 returns nothing").arg(function.name));
    return function;
}

} // namespace

bool CreatesFunction(const QString& text)
{
    if (!text.contains(QLatin1String("FUNCTION"), Qt::CaseInsensitive))
        return false;
    size_t at = 0;
    return creates(db::Tokenize(text), {QStringLiteral("FUNCTION")}, at);
}

void RegisterFunction(const QString& database, const QString& text, const QString& expectedName)
{
    dialect::InlineFunction function = readFunction(database, text);
    if (!expectedName.isEmpty() && function.name.compare(expectedName, Qt::CaseInsensitive) != 0)
        throw db::Error(
            QStringLiteral("The file of function %1.%2 creates %3.").arg(database, expectedName, function.name));
    if (Registry::HasFunction(database, function.name))
        throw db::Error(QStringLiteral("Function %1.%2 is written in T-SQL and registered besides (a C++ function of "
                                       "the same name): a function has one source.")
                            .arg(database, function.name));
    // Copied before the function is moved away, because the map's key still needs the name.
    const QString name = function.name;
    dialect::AddInlineFunction(std::move(function));
    std::lock_guard<std::mutex> lock(texts().mutex);
    texts().byName.insert(keyOf(database, name), text);
}

void CheckInstalled(const QString& database, const QString& text)
{
    // Both branches parse the text in full, so a malformed one is refused with its own error
    // before any lookup.
    const QString name =
        CreatesFunction(text) ? readFunction(database, text).name : Procedure::Read(database, text)->Name();
    QString carried;
    {
        // The lock is held just for the copy; the comparison below works on that copy.
        std::lock_guard<std::mutex> lock(texts().mutex);
        carried = texts().byName.value(keyOf(database, name));
    }
    if (carried.isEmpty())
        throw db::Error(QStringLiteral("Procedure %1.%2 is not one the embedded server carries in T-SQL: it runs the "
                                       "procedures the program was built with, and a text sent to it makes none.")
                            .arg(database, name));
    // Compared as tokens, so changed layout or comments pass while a changed statement does not.
    if (tokensOf(carried) != tokensOf(text))
        throw db::Error(QStringLiteral("Procedure %1.%2 as sent differs from the text the program carries "
                                       "(sql/procedures/%1/%2.sql): the embedded server runs that text alone.")
                            .arg(database, name));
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
        const QString text = QString::fromUtf8(file.readAll());
        // The folder gives the database and the file name the expected name: "Billing/sp_X.sql"
        // must create sp_X, registered under Billing.
        if (CreatesFunction(text))
            RegisterFunction(info.dir().dirName(), text, info.completeBaseName());
        else
            Register(info.dir().dirName(), text, info.completeBaseName());
    }
}

} // namespace localserver::tsql
