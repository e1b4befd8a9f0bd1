/*
 * Cuts the text of a T-SQL statement into tokens in one pass from left to right. Tokenize runs a
 * Scanner over the text; Run calls Next until the end, and Next picks a reading method from the
 * next character or two. They share the position i_, and a reading method leaves it just past what
 * it consumed. Blanks and comments leave no token, while the others carry the index where they
 * began. Text that cannot be read ends the scan with a db::Error, so no partial list is returned.
 */
#include "platform/localserver/dialect/Tokenizer.h"

#include "platform/db/Error.h"

#include <QHash>
#include <QSet>

namespace localserver::dialect {

namespace {

// An @ is missing here because it begins a variable, though isNamePart allows it further on in a
// name.
bool isNameStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('#');
}

bool isNamePart(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('#') || c == QLatin1Char('$') ||
           c == QLatin1Char('@');
}

// Never returns, which lets callers carry on after a failed check without an else.
[[noreturn]] void fail(const QString& why, const QString& sql)
{
    throw db::Error(QStringLiteral("%1 in the statement: %2").arg(why, sql), sql);
}

} // namespace

// Compares in upper case, so "select" and "Select" both count. The scanner does not ask: it gives
// keywords and plain names alike as Word tokens.
bool IsKeyword(const QString& word)
{
    static const QSet<QString> keywords = {
        QStringLiteral("ADD"),       QStringLiteral("ALL"),      QStringLiteral("ALTER"),   QStringLiteral("AND"),
        QStringLiteral("ANY"),       QStringLiteral("AS"),       QStringLiteral("ASC"),     QStringLiteral("BEGIN"),
        QStringLiteral("BETWEEN"),   QStringLiteral("BY"),       QStringLiteral("CASE"),    QStringLiteral("CREATE"),
        QStringLiteral("CROSS"),     QStringLiteral("DECLARE"),  QStringLiteral("DEFAULT"), QStringLiteral("DELETE"),
        QStringLiteral("DESC"),      QStringLiteral("DISTINCT"), QStringLiteral("DROP"),    QStringLiteral("ELSE"),
        QStringLiteral("END"),       QStringLiteral("ESCAPE"),   QStringLiteral("LEFT"),    QStringLiteral("RIGHT"),
        QStringLiteral("EXCEPT"),    QStringLiteral("EXEC"),     QStringLiteral("EXECUTE"), QStringLiteral("EXISTS"),
        QStringLiteral("FROM"),      QStringLiteral("FULL"),     QStringLiteral("GROUP"),   QStringLiteral("HAVING"),
        QStringLiteral("IF"),        QStringLiteral("IN"),       QStringLiteral("INNER"),   QStringLiteral("INSERT"),
        QStringLiteral("INTERSECT"), QStringLiteral("INTO"),     QStringLiteral("IS"),      QStringLiteral("JOIN"),
        QStringLiteral("LIKE"),      QStringLiteral("NOT"),      QStringLiteral("NULL"),    QStringLiteral("ON"),
        QStringLiteral("OR"),        QStringLiteral("ORDER"),    QStringLiteral("OUTER"),   QStringLiteral("PERCENT"),
        QStringLiteral("PRINT"),     QStringLiteral("RETURN"),   QStringLiteral("SELECT"),  QStringLiteral("SET"),
        QStringLiteral("SOME"),      QStringLiteral("TABLE"),    QStringLiteral("THEN"),    QStringLiteral("TOP"),
        QStringLiteral("TRUNCATE"),  QStringLiteral("UNION"),    QStringLiteral("UPDATE"),  QStringLiteral("USE"),
        QStringLiteral("VALUES"),    QStringLiteral("WHEN"),     QStringLiteral("WHERE"),   QStringLiteral("WHILE"),
        QStringLiteral("WITH"),
    };
    return keywords.contains(word.toUpper());
}

namespace {

// Reads a statement's text from left to right, one token (or blank, or comment) at a time.
class Scanner {
public:
    // Keeps a reference to the text and a pointer to its characters, so the string must outlive
    // the scanner and stay unchanged.
    explicit Scanner(const QString& sql) : sql_(sql), s_(sql.constData()), n_(int(sql.size()))
    {
        tokens_.reserve(size_t(sql.size()) / 2 + 4);
    }

    std::vector<Token> Run()
    {
        // Ends only because whatever Next chooses moves i_ by at least one character or throws.
        while (i_ < n_)
            Next();
        // The tokens are moved out, so a scanner serves for one run.
        return std::move(tokens_);
    }

private:
    // Guards the upper end, which lets callers look past the current character without checking
    // the length themselves.
    bool At(int k, char c) const { return k < n_ && s_[k] == QLatin1Char(c); }

    void Push(TokenKind kind, QString text, int at, bool national = false)
    {
        tokens_.push_back(Token{kind, std::move(text), national, at});
    }

    // The order of the tests matters. Comments come before operators, or "--" would be two minus
    // signs; N'...' comes before names, or its N would become a word. A dot begins a number only
    // when a digit follows, so ".5" is a number while the dot in "t.name" is left to Punctuation.
    void Next()
    {
        const QChar c = s_[i_];
        if (c.isSpace())
            ++i_;
        else if (c == QLatin1Char('-') && At(i_ + 1, '-'))
            LineComment();
        else if (c == QLatin1Char('/') && At(i_ + 1, '*'))
            BlockComment();
        else if (c == QLatin1Char('\'') || ((c == QLatin1Char('N') || c == QLatin1Char('n')) && At(i_ + 1, '\'')))
            String();
        else if (c == QLatin1Char('[') || c == QLatin1Char('"'))
            QuotedName(c == QLatin1Char('[') ? QLatin1Char(']') : QLatin1Char('"'));
        else if (c.isDigit() || (c == QLatin1Char('.') && i_ + 1 < n_ && s_[i_ + 1].isDigit()))
            Number();
        else if (c == QLatin1Char('@'))
            Variable();
        else if (isNameStart(c))
            Word();
        else
            Punctuation();
    }

    void LineComment()
    {
        // The line end itself is left for Next, which skips it as a blank.
        while (i_ < n_ && s_[i_] != QLatin1Char('\n'))
            ++i_;
    }

    // /* ... */, nested
    void BlockComment()
    {
        int depth = 0;
        do {
            if (At(i_, '/') && At(i_ + 1, '*')) {
                ++depth;
                i_ += 2;
            } else if (At(i_, '*') && At(i_ + 1, '/')) {
                --depth;
                i_ += 2;
            } else {
                ++i_;
            }
        } while (depth > 0 && i_ < n_);
        if (depth > 0)
            fail(QStringLiteral("Missing end comment mark '*/'"), sql_);
    }

    // The text up to the closing character, a doubled one standing for itself; false when none closes it.
    bool Enclosed(QChar close, QString* text)
    {
        // Starts after the opening character and steps over the closing one. The rest of 'it''s'
        // gives it's, and that of [a]]b] gives a]b. When nothing closes the text, what was read so
        // far stays in text for the error message.
        while (i_ < n_) {
            if (s_[i_] != close) {
                *text += s_[i_++];
            } else if (i_ + 1 < n_ && s_[i_ + 1] == close) {
                *text += close;
                i_ += 2;
            } else {
                ++i_;
                return true;
            }
        }
        return false;
    }

    // 'text' or N'text'
    void String()
    {
        const int start = i_;
        // Next comes here on a quote or on N followed by one, so anything but a quote is the
        // prefix and two characters are skipped.
        const bool national = s_[i_] != QLatin1Char('\'');
        i_ += national ? 2 : 1;
        QString value;
        if (!Enclosed(QLatin1Char('\''), &value))
            fail(QStringLiteral("Unclosed quotation mark after the character string '%1'").arg(value), sql_);
        Push(TokenKind::String, value, start, national);
    }

    void QuotedName(QChar close)
    {
        const int start = i_++;
        QString name;
        if (!Enclosed(close, &name))
            fail(QStringLiteral("Unclosed quoted name '%1'").arg(name), sql_);
        // The text goes in without its quotes; the token kind is what still tells [order] from the
        // keyword ORDER.
        Push(TokenKind::QuotedName, name, start);
    }

    void Digits()
    {
        while (i_ < n_ && s_[i_].isDigit())
            ++i_;
    }

    // 12, 12.50, .5, 1e3, 1.5E-2
    void Number()
    {
        const int start = i_;
        Digits();
        if (At(i_, '.')) {
            ++i_;
            Digits();
        }
        if (At(i_, 'e') || At(i_, 'E')) {
            // Looks ahead with j and moves i_ only if a digit follows the e and its optional sign.
            // Otherwise the e stays unread and the check below refuses it, as in "1e+".
            int j = i_ + 1;
            if (At(j, '+') || At(j, '-'))
                ++j;
            if (j < n_ && s_[j].isDigit()) {
                i_ = j;
                Digits();
            }
        }
        // A letter or underscore directly after a number is an error: "12abc" is reported near
        // '12a'. A # is let through and begins a word of its own.
        if (i_ < n_ && isNameStart(s_[i_]) && s_[i_] != QLatin1Char('#'))
            fail(QStringLiteral("Incorrect syntax near '%1'").arg(sql_.mid(start, i_ - start + 1)), sql_);
        Push(TokenKind::Number, sql_.mid(start, i_ - start), start);
    }

    // @name or @@name
    void Variable()
    {
        const int start = i_++;
        if (At(i_, '@'))
            ++i_;
        while (i_ < n_ && isNamePart(s_[i_]))
            ++i_;
        // The token text keeps its leading @ signs.
        Push(TokenKind::Variable, sql_.mid(start, i_ - start), start);
    }

    void Word()
    {
        const int start = i_++;
        while (i_ < n_ && isNamePart(s_[i_]))
            ++i_;
        // The word is kept in the case it was written in.
        Push(TokenKind::Word, sql_.mid(start, i_ - start), start);
    }

    // parentheses, commas, dots, semicolons and operators
    void Punctuation()
    {
        // None of these characters begins a two-character operator, so they can be settled first.
        static const QHash<QChar, TokenKind> single = {
            {QLatin1Char('('), TokenKind::LParen},    {QLatin1Char(')'), TokenKind::RParen},
            {QLatin1Char(','), TokenKind::Comma},     {QLatin1Char('.'), TokenKind::Dot},
            {QLatin1Char(';'), TokenKind::Semicolon},
        };
        static const char* const twoChar[] = {"<>", "!=", "<=", ">=", "!<", "!>"};
        const int start = i_;
        const QChar c = s_[i_];
        const auto kind = single.constFind(c);
        if (kind != single.constEnd()) {
            Push(kind.value(), QString(c), start);
            ++i_;
            return;
        }
        // Pairs are tried before single characters, or "<=" would come out as "<" and "=". Only
        // the listed pairs are joined: "+=" gives two tokens.
        for (const char* op : twoChar) {
            if (At(i_, op[0]) && At(i_ + 1, op[1])) {
                Push(TokenKind::Operator, QString::fromLatin1(op, 2), start);
                i_ += 2;
                return;
            }
        }
        // A "!" is valid only as part of a pair above, so on its own it is refused here along with
        // characters such as "?".
        if (!QStringLiteral("+-*/%=<>&|^~").contains(c))
            fail(QStringLiteral("Incorrect syntax near '%1'").arg(c), sql_);
        Push(TokenKind::Operator, QString(c), start);
        ++i_;
    }

    const QString& sql_;
    const QChar* s_;
    const int n_;
    // Index of the next character to read.
    int i_ = 0;
    std::vector<Token> tokens_;
};

} // namespace

std::vector<Token> Tokenize(const QString& sql)
{
    // Empty text, or one of blanks and comments only, gives an empty list.
    return Scanner(sql).Run();
}

} // namespace localserver::dialect
