#include "platform/localserver/dialect/Tokenizer.h"

#include "platform/db/Error.h"

#include <QSet>

namespace localserver::dialect {

namespace {

bool isNameStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('#');
}

bool isNamePart(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('#') || c == QLatin1Char('$')
           || c == QLatin1Char('@');
}

[[noreturn]] void fail(const QString& why, const QString& sql)
{
    throw db::Error(QStringLiteral("%1 in the statement: %2").arg(why, sql), sql);
}

} // namespace

bool IsKeyword(const QString& word)
{
    static const QSet<QString> keywords = {
        QStringLiteral("ADD"),      QStringLiteral("ALL"),       QStringLiteral("ALTER"),
        QStringLiteral("AND"),      QStringLiteral("ANY"),       QStringLiteral("AS"),
        QStringLiteral("ASC"),      QStringLiteral("BEGIN"),     QStringLiteral("BETWEEN"),
        QStringLiteral("BY"),       QStringLiteral("CASE"),      QStringLiteral("CREATE"),
        QStringLiteral("CROSS"),    QStringLiteral("DECLARE"),   QStringLiteral("DEFAULT"),
        QStringLiteral("DELETE"),   QStringLiteral("DESC"),      QStringLiteral("DISTINCT"),
        QStringLiteral("DROP"),     QStringLiteral("ELSE"),      QStringLiteral("END"),
        QStringLiteral("ESCAPE"),   QStringLiteral("LEFT"),      QStringLiteral("RIGHT"),
        QStringLiteral("EXCEPT"),   QStringLiteral("EXEC"),      QStringLiteral("EXECUTE"),
        QStringLiteral("EXISTS"),   QStringLiteral("FROM"),      QStringLiteral("FULL"),
        QStringLiteral("GROUP"),    QStringLiteral("HAVING"),    QStringLiteral("IF"),
        QStringLiteral("IN"),       QStringLiteral("INNER"),     QStringLiteral("INSERT"),
        QStringLiteral("INTERSECT"), QStringLiteral("INTO"),     QStringLiteral("IS"),
        QStringLiteral("JOIN"),     QStringLiteral("LIKE"),      QStringLiteral("NOT"),
        QStringLiteral("NULL"),     QStringLiteral("ON"),        QStringLiteral("OR"),
        QStringLiteral("ORDER"),    QStringLiteral("OUTER"),     QStringLiteral("PERCENT"),
        QStringLiteral("PRINT"),    QStringLiteral("RETURN"),    QStringLiteral("SELECT"),
        QStringLiteral("SET"),      QStringLiteral("SOME"),      QStringLiteral("TABLE"),
        QStringLiteral("THEN"),     QStringLiteral("TOP"),       QStringLiteral("TRUNCATE"),
        QStringLiteral("UNION"),    QStringLiteral("UPDATE"),    QStringLiteral("USE"),
        QStringLiteral("VALUES"),   QStringLiteral("WHEN"),      QStringLiteral("WHERE"),
        QStringLiteral("WHILE"),    QStringLiteral("WITH"),
    };
    return keywords.contains(word.toUpper());
}

std::vector<Token> Tokenize(const QString& sql)
{
    std::vector<Token> tokens;
    tokens.reserve(sql.size() / 4 + 4);
    const int n = int(sql.size());
    const QChar* s = sql.constData();
    int i = 0;
    auto push = [&](TokenKind kind, QString text, int at, bool national = false) {
        tokens.push_back(Token{kind, std::move(text), national, at});
    };
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        const int start = i;
        if (c == QLatin1Char('-') && i + 1 < n && s[i + 1] == QLatin1Char('-')) {
            while (i < n && s[i] != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && s[i + 1] == QLatin1Char('*')) {
            int depth = 0;
            do {
                if (i + 1 < n && s[i] == QLatin1Char('/') && s[i + 1] == QLatin1Char('*')) {
                    ++depth;
                    i += 2;
                } else if (i + 1 < n && s[i] == QLatin1Char('*') && s[i + 1] == QLatin1Char('/')) {
                    --depth;
                    i += 2;
                } else {
                    ++i;
                }
            } while (depth > 0 && i < n);
            if (depth > 0)
                fail(QStringLiteral("Missing end comment mark '*/'"), sql);
            continue;
        }
        const bool national = (c == QLatin1Char('N') || c == QLatin1Char('n')) && i + 1 < n
                              && s[i + 1] == QLatin1Char('\'');
        if (c == QLatin1Char('\'') || national) {
            i += national ? 2 : 1;
            QString value;
            bool closed = false;
            while (i < n) {
                if (s[i] == QLatin1Char('\'')) {
                    if (i + 1 < n && s[i + 1] == QLatin1Char('\'')) {
                        value += QLatin1Char('\'');
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                value += s[i++];
            }
            if (!closed)
                fail(QStringLiteral("Unclosed quotation mark after the character string '%1'").arg(value), sql);
            push(TokenKind::String, value, start, national);
            continue;
        }
        if (c == QLatin1Char('[') || c == QLatin1Char('"')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : QLatin1Char('"');
            ++i;
            QString name;
            bool closed = false;
            while (i < n) {
                if (s[i] == close) {
                    if (i + 1 < n && s[i + 1] == close) {
                        name += close;
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                name += s[i++];
            }
            if (!closed)
                fail(QStringLiteral("Unclosed quoted name '%1'").arg(name), sql);
            push(TokenKind::QuotedName, name, start);
            continue;
        }
        if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && s[i + 1].isDigit())) {
            while (i < n && s[i].isDigit())
                ++i;
            if (i < n && s[i] == QLatin1Char('.')) {
                ++i;
                while (i < n && s[i].isDigit())
                    ++i;
            }
            if (i < n && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
                int j = i + 1;
                if (j < n && (s[j] == QLatin1Char('+') || s[j] == QLatin1Char('-')))
                    ++j;
                if (j < n && s[j].isDigit()) {
                    i = j;
                    while (i < n && s[i].isDigit())
                        ++i;
                }
            }
            if (i < n && isNameStart(s[i]) && s[i] != QLatin1Char('#'))
                fail(QStringLiteral("Incorrect syntax near '%1'").arg(sql.mid(start, i - start + 1)), sql);
            push(TokenKind::Number, sql.mid(start, i - start), start);
            continue;
        }
        if (c == QLatin1Char('@')) {
            ++i;
            if (i < n && s[i] == QLatin1Char('@'))
                ++i;
            while (i < n && isNamePart(s[i]))
                ++i;
            push(TokenKind::Variable, sql.mid(start, i - start), start);
            continue;
        }
        if (isNameStart(c)) {
            ++i;
            while (i < n && isNamePart(s[i]))
                ++i;
            push(TokenKind::Word, sql.mid(start, i - start), start);
            continue;
        }
        switch (c.unicode()) {
        case '(': push(TokenKind::LParen, QStringLiteral("("), start); ++i; continue;
        case ')': push(TokenKind::RParen, QStringLiteral(")"), start); ++i; continue;
        case ',': push(TokenKind::Comma, QStringLiteral(","), start); ++i; continue;
        case '.': push(TokenKind::Dot, QStringLiteral("."), start); ++i; continue;
        case ';': push(TokenKind::Semicolon, QStringLiteral(";"), start); ++i; continue;
        default: break;
        }
        static const char* const twoChar[] = {"<>", "!=", "<=", ">=", "!<", "!>"};
        bool matched = false;
        if (i + 1 < n) {
            for (const char* op : twoChar) {
                if (s[i] == QLatin1Char(op[0]) && s[i + 1] == QLatin1Char(op[1])) {
                    push(TokenKind::Operator, QString::fromLatin1(op, 2), start);
                    i += 2;
                    matched = true;
                    break;
                }
            }
        }
        if (matched)
            continue;
        if (QStringLiteral("+-*/%=<>&|^~").contains(c)) {
            push(TokenKind::Operator, QString(c), start);
            ++i;
            continue;
        }
        fail(QStringLiteral("Incorrect syntax near '%1'").arg(c), sql);
    }
    return tokens;
}

} // namespace localserver::dialect
