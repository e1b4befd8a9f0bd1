#include "platform/db/ReadOnlyCommand.h"

#include "platform/db/Error.h"
#include "platform/db/Tokenizer.h"

#include <QSet>

#include <algorithm>

namespace db {

namespace {

bool isWord(const Token& token, const char* word)
{
    return token.kind == TokenKind::Word && token.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// Words that begin a statement or make a query write: none of them belongs in a query that only reads.
bool writesOrBeginsAStatement(const Token& token)
{
    static const QSet<QString> words = {
        QStringLiteral("ALTER"),     QStringLiteral("BACKUP"),      QStringLiteral("BEGIN"),
        QStringLiteral("BULK"),      QStringLiteral("CHECKPOINT"),  QStringLiteral("COMMIT"),
        QStringLiteral("CREATE"),    QStringLiteral("DBCC"),        QStringLiteral("DECLARE"),
        QStringLiteral("DELETE"),    QStringLiteral("DENY"),        QStringLiteral("DISABLE"),
        QStringLiteral("DROP"),      QStringLiteral("ENABLE"),      QStringLiteral("EXEC"),
        QStringLiteral("EXECUTE"),   QStringLiteral("GOTO"),        QStringLiteral("GRANT"),
        QStringLiteral("IF"),        QStringLiteral("INSERT"),      QStringLiteral("INTO"),
        QStringLiteral("KILL"),      QStringLiteral("MERGE"),       QStringLiteral("OPENDATASOURCE"),
        QStringLiteral("OPENQUERY"), QStringLiteral("OPENROWSET"),  QStringLiteral("PRINT"),
        QStringLiteral("RAISERROR"), QStringLiteral("RECONFIGURE"), QStringLiteral("RESTORE"),
        QStringLiteral("RETURN"),    QStringLiteral("REVOKE"),      QStringLiteral("ROLLBACK"),
        QStringLiteral("SAVE"),      QStringLiteral("SET"),         QStringLiteral("SHUTDOWN"),
        QStringLiteral("TRUNCATE"),  QStringLiteral("UPDATE"),      QStringLiteral("UPDATETEXT"),
        QStringLiteral("USE"),       QStringLiteral("WAITFOR"),     QStringLiteral("WHILE"),
        QStringLiteral("WRITETEXT"),
    };
    return token.kind == TokenKind::Word && words.contains(token.text.toUpper());
}

// One query: nothing in it writes, and a SELECT at its outer level begins the query (after the WITH's common
// tables) or follows UNION, EXCEPT or INTERSECT; any other begins a second statement.
bool isOneQuery(const std::vector<Token>& tokens)
{
    int depth = 0;
    bool begun = false;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        if (writesOrBeginsAStatement(token))
            return false;
        if (token.kind == TokenKind::LParen)
            ++depth;
        else if (token.kind == TokenKind::RParen && --depth < 0)
            return false;
        if (depth > 0 || !isWord(token, "SELECT"))
            continue;
        const bool combined = i > 0 && (isWord(tokens[i - 1], "UNION") || isWord(tokens[i - 1], "ALL") ||
                                        isWord(tokens[i - 1], "EXCEPT") || isWord(tokens[i - 1], "INTERSECT"));
        if (begun && !combined)
            return false;
        begun = true;
    }
    return begun && depth == 0;
}

// A procedure that runs a text it is given as statements, or a command of the system, whatever its name's
// letter case: a call of one is as many statements as its text holds, a COMMIT that ends the transaction around
// the command among them. The system's own databases hold no procedure of the program's.
bool runsText(const QStringList& name)
{
    static const QSet<QString> procedures = {
        QStringLiteral("sp_executesql"),
        QStringLiteral("sp_sqlexec"),
        QStringLiteral("sp_execute"),
        QStringLiteral("sp_prepare"),
        QStringLiteral("sp_prepexec"),
        QStringLiteral("sp_prepexecrpc"),
        QStringLiteral("sp_execute_external_script"),
    };
    static const QStringList prefixes = {
        QStringLiteral("xp_"),   QStringLiteral("sp_cursor"),    QStringLiteral("sp_msforeach"),
        QStringLiteral("sp_oa"), QStringLiteral("sp_start_job"), QStringLiteral("sp_add_job"),
    };
    static const QSet<QString> systemDatabases = {QStringLiteral("master"), QStringLiteral("msdb"),
                                                  QStringLiteral("model"), QStringLiteral("tempdb")};
    const QString procedure = name.back().toLower();
    if (procedures.contains(procedure) ||
        std::any_of(prefixes.begin(), prefixes.end(),
                    [&procedure](const QString& prefix) { return procedure.startsWith(prefix); }))
        return true;
    const QString schema = name.size() >= 2 ? name[name.size() - 2].toLower() : QString();
    const QString database = name.size() >= 3 ? name[name.size() - 3].toLower() : QString();
    return schema == QLatin1String("sys") || systemDatabases.contains(database);
}

// One call, as a layout makes it: [EXEC] a procedure's name, then values separated by commas, each a text, a
// number with its sign, NULL, DEFAULT or a bare word. Layouts pass their values in order, so a parameter's name
// (@name =), a variable and OUTPUT are refused with the rest, and so is a procedure that runs text.
bool isOneCall(const std::vector<Token>& tokens)
{
    size_t i = isWord(tokens.front(), "EXEC") || isWord(tokens.front(), "EXECUTE") ? 1 : 0;
    QStringList name;
    const auto namePart = [&](size_t at) {
        if (at >= tokens.size() || !((tokens[at].kind == TokenKind::Word && !IsKeyword(tokens[at].text)) ||
                                     tokens[at].kind == TokenKind::QuotedName))
            return false;
        name.append(tokens[at].text);
        return true;
    };
    if (!namePart(i))
        return false;
    ++i;
    while (i < tokens.size() && tokens[i].kind == TokenKind::Dot) {
        ++i;
        // Database..procedure: the owner left out.
        while (i < tokens.size() && tokens[i].kind == TokenKind::Dot) {
            name.append(QString());
            ++i;
        }
        if (!namePart(i))
            return false;
        ++i;
    }
    if (runsText(name))
        return false;
    while (i < tokens.size()) {
        if (tokens[i].kind == TokenKind::Operator &&
            (tokens[i].text == QLatin1String("-") || tokens[i].text == QLatin1String("+")))
            ++i;
        if (i >= tokens.size())
            return false;
        const Token& value = tokens[i];
        const bool plain = value.kind == TokenKind::String || value.kind == TokenKind::Number ||
                           isWord(value, "NULL") || isWord(value, "DEFAULT") ||
                           (value.kind == TokenKind::Word && !IsKeyword(value.text));
        if (!plain)
            return false;
        ++i;
        if (i == tokens.size())
            break;
        if (tokens[i].kind != TokenKind::Comma || ++i == tokens.size())
            return false;
    }
    return true;
}

} // namespace

ReadOnlyCommand ReadOnlyCommandOf(const QString& sql)
{
    const Error refused(QStringLiteral("A report may only read: its command must be one SELECT or one procedure call."),
                        sql);
    std::vector<Token> tokens = Tokenize(sql);
    while (!tokens.empty() && tokens.back().kind == TokenKind::Semicolon)
        tokens.pop_back();
    if (tokens.empty() || std::any_of(tokens.begin(), tokens.end(),
                                      [](const Token& token) { return token.kind == TokenKind::Semicolon; }))
        throw refused;
    if (isWord(tokens.front(), "SELECT") || isWord(tokens.front(), "WITH")) {
        if (!isOneQuery(tokens))
            throw refused;
        return ReadOnlyCommand::Query;
    }
    if (!isOneCall(tokens))
        throw refused;
    return ReadOnlyCommand::Call;
}

} // namespace db
