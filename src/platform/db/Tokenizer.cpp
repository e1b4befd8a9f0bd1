/*
 * Cuts T-SQL text into tokens in a single pass from left to right. Tokenize runs a Scanner, whose
 * Next looks at the character or two at the current offset and hands over to the reader for that
 * kind of text; the reader moves the offset past what it read and pushes a token, or nothing for a
 * comment. Text that cannot be read ends the pass with an Error. Words are not sorted into
 * keywords and names here: a caller asks IsKeyword for that.
 */
#include "platform/db/Tokenizer.h"

#include "platform/db/Error.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <iterator>
#include <string_view>

namespace db {

namespace {

// An @ is not accepted here, as it begins a variable; inside a name isNamePart allows it, along
// with digits and $.
bool isNameStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('#');
}

bool isNamePart(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('#') || c == QLatin1Char('$') ||
           c == QLatin1Char('@');
}

[[noreturn]] void fail(const QString& why, const QString& sql)
{
    // Both texts go into one arg call, so a %1 or %2 inside the statement itself is not taken for
    // a placeholder.
    throw Error(QStringLiteral("%1 in the statement: %2").arg(why, sql), sql);
}

} // namespace

bool IsKeyword(const QString& word)
{
    // Sorted, for a binary search on a plain ASCII word upper-cased on the stack: the translator asks
    // this of nearly every word of every statement.
    static constexpr std::string_view keywords[] = {
        "ADD",    "ALL",    "ALTER",  "AND",     "ANY",       "AS",     "ASC",      "BEGIN",    "BETWEEN", "BY",
        "CASE",   "CREATE", "CROSS",  "DECLARE", "DEFAULT",   "DELETE", "DESC",     "DISTINCT", "DROP",    "ELSE",
        "END",    "ESCAPE", "EXCEPT", "EXEC",    "EXECUTE",   "EXISTS", "FROM",     "FULL",     "GROUP",   "HAVING",
        "IF",     "IN",     "INNER",  "INSERT",  "INTERSECT", "INTO",   "IS",       "JOIN",     "LEFT",    "LIKE",
        "NOT",    "NULL",   "ON",     "OR",      "ORDER",     "OUTER",  "PERCENT",  "PRINT",    "RETURN",  "RIGHT",
        "SELECT", "SET",    "SOME",   "TABLE",   "THEN",      "TOP",    "TRUNCATE", "UNION",    "UPDATE",  "USE",
        "VALUES", "WHEN",   "WHERE",  "WHILE",   "WITH",
    };
    // The binary search needs this order; a word added out of place stops the build.
    static_assert(std::is_sorted(std::begin(keywords), std::end(keywords)));
    // The length of INTERSECT, the longest entry; a longer keyword added to the list needs this
    // raised, or it would never be found.
    constexpr qsizetype longest = 9;
    const auto listed = [](std::string_view upper) {
        return std::binary_search(std::begin(keywords), std::end(keywords), upper);
    };
    char upper[longest];
    const qsizetype n = word.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = word[i].unicode();
        // A dotless i, for one, upper-cases to a plain I, so such a word can still match a
        // keyword.
        if (c >= 128) {
            // Other letters upper-case as Unicode says, some of them to ASCII ones.
            const QByteArray other = word.toUpper().toUtf8();
            return listed(std::string_view(other.constData(), size_t(other.size())));
        }
        // Longer words run on through the loop, to find any letter beyond ASCII, but write nothing
        // past the buffer.
        if (i < longest)
            upper[i] = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : char(c);
    }
    return n <= longest && listed(std::string_view(upper, size_t(n)));
}

namespace {

// Reads a statement's text from left to right, one token (or blank, or comment) at a time.
class Scanner {
public:
    // Keeps a reference to the text and a pointer into it, so the string must outlive the scanner
    // and stay unchanged.
    explicit Scanner(const QString& sql) : sql_(sql), s_(sql.constData()), n_(int(sql.size()))
    {
        // A guess at the number of tokens to spare reallocations; the vector still grows when
        // there are more.
        tokens_.reserve(size_t(sql.size()) / 2 + 4);
    }

    std::vector<Token> Run()
    {
        while (i_ < n_)
            Next();
        // Moves the tokens out, so a scanner is good for one run.
        return std::move(tokens_);
    }

private:
    // Checks the end of the text first, so callers may look ahead without a test of their own.
    bool At(int k, char c) const { return k < n_ && s_[k] == QLatin1Char(c); }

    void Push(TokenKind kind, QString text, int at, bool national = false)
    {
        tokens_.push_back(Token{kind, std::move(text), national, at});
    }

    void Next()
    {
        // The order of the tests matters. Comments come before punctuation, since - and / are
        // operators too; N' comes before words, since N can begin a name; and a dot with a digit
        // after it is a number, not a Dot. Each branch moves the offset on or throws, so Run comes
        // to an end.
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
        // Stops at the line break, which Next then skips as a blank.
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
        // The text it's, written 'it''s', comes out with one apostrophe: the pair is taken as one
        // character, and the single mark after the s closes the literal. On success the offset is
        // past the closing mark.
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
        const bool national = s_[i_] != QLatin1Char('\'');
        // Skips the opening apostrophe, and the N before it if there is one.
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
            // Looks ahead without moving: the e belongs to the number only when a digit follows
            // it, with or without a sign between. 1.5E-2 is read whole, while 12e leaves the
            // offset at the e and fails below.
            int j = i_ + 1;
            if (At(j, '+') || At(j, '-'))
                ++j;
            if (j < n_ && s_[j].isDigit()) {
                i_ = j;
                Digits();
            }
        }
        // A number running straight into a name is refused: 12abc fails with the message naming
        // 12a. A # is let through and begins the next token.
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
        Push(TokenKind::Variable, sql_.mid(start, i_ - start), start);
    }

    void Word()
    {
        const int start = i_++;
        while (i_ < n_ && isNamePart(s_[i_]))
            ++i_;
        Push(TokenKind::Word, sql_.mid(start, i_ - start), start);
    }

    // parentheses, commas, dots, semicolons and operators
    void Punctuation()
    {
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
        // Pairs are tried before single characters, or <= would come out as two operators. The two
        // must touch: < = with a blank between gives two tokens.
        for (const char* op : twoChar) {
            if (At(i_, op[0]) && At(i_ + 1, op[1])) {
                Push(TokenKind::Operator, QString::fromLatin1(op, 2), start);
                i_ += 2;
                return;
            }
        }
        // A lone ! is not in this list, so it is refused unless it begins one of the pairs above.
        if (!QStringLiteral("+-*/%=<>&|^~").contains(c))
            fail(QStringLiteral("Incorrect syntax near '%1'").arg(c), sql_);
        Push(TokenKind::Operator, QString(c), start);
        ++i_;
    }

    const QString& sql_;
    const QChar* s_;
    const int n_;
    int i_ = 0;
    std::vector<Token> tokens_;
};

} // namespace

std::vector<Token> Tokenize(const QString& sql)
{
    return Scanner(sql).Run();
}

} // namespace db
