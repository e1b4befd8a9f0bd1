/*
 * Turns the text of one CREATE PROCEDURE into a tree of statements and settles beforehand what a
 * run would otherwise have to look up. Procedure::Read drives it: the Reader tokenizes the text
 * and descends through it, filling in name, parameters, variables and body, then ResolveVariables
 * gives the variables their slots and sizes the per-statement stores. Statements left to the
 * dialect are kept as tokens with a number, and Translated and InsertsIdentity keep their results
 * under that number. Syntax that is not supported is refused with db::Error while reading. Once
 * Read returns, those two stores are what still changes, under a mutex.
 */
#include "platform/localserver/tsql/Procedure.h"

#include "platform/db/Error.h"
#include "platform/localserver/dialect/Operands.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace localserver::tsql {

namespace {

// Counts for the whole process, while the mutex in Translated belongs to one procedure, so the
// counter has to be atomic by itself.
std::atomic<qint64> translationsMade{0};

// The values the server keeps that a statement reads as functions: a call without arguments becomes the variable of
// the same name, bound as any other.
const QSet<QString>& FunctionLikeValues()
{
    // The Reader turns such a call into a variable with @@ in front, so a name added here also
    // needs its @@ form in SystemVariableType and in kSystemNames; without them the variable would
    // have neither a type nor a slot.
    static const QSet<QString> names = {
        QStringLiteral("SCOPE_IDENTITY"),  QStringLiteral("ERROR_MESSAGE"), QStringLiteral("ERROR_NUMBER"),
        QStringLiteral("ERROR_SEVERITY"),  QStringLiteral("ERROR_STATE"),   QStringLiteral("ERROR_LINE"),
        QStringLiteral("ERROR_PROCEDURE"), QStringLiteral("XACT_STATE"),
    };
    return names;
}

// Tells Extent where an unterminated statement stops, since T-SQL does not require semicolons. The
// word must already be in upper case. SELECT and SET are left out because whether they begin a
// statement depends on what came before them; Extent decides those two itself.
bool StartsStatement(const QString& word)
{
    static const QSet<QString> starts = {
        QStringLiteral("INSERT"),    QStringLiteral("UPDATE"),  QStringLiteral("DELETE"),
        QStringLiteral("IF"),        QStringLiteral("BEGIN"),   QStringLiteral("EXEC"),
        QStringLiteral("EXECUTE"),   QStringLiteral("DECLARE"), QStringLiteral("ALTER"),
        QStringLiteral("CREATE"),    QStringLiteral("DROP"),    QStringLiteral("TRUNCATE"),
        QStringLiteral("ELSE"),      QStringLiteral("WHILE"),   QStringLiteral("RETURN"),
        QStringLiteral("PRINT"),     QStringLiteral("END"),     QStringLiteral("BREAK"),
        QStringLiteral("CONTINUE"),  QStringLiteral("COMMIT"),  QStringLiteral("ROLLBACK"),
        QStringLiteral("RAISERROR"), QStringLiteral("THROW"),   QStringLiteral("SAVE"),
        QStringLiteral("GOTO"),      QStringLiteral("MERGE"),   QStringLiteral("OPEN"),
        QStringLiteral("FETCH"),     QStringLiteral("CLOSE"),   QStringLiteral("DEALLOCATE"),
        QStringLiteral("WAITFOR"),   QStringLiteral("USE"),
    };
    return starts.contains(word);
}

// What a statement of a procedure may not do here, named when the procedure is read.
const QSet<QString>& Unsupported()
{
    // Each of these words is in StartsStatement too, so the statement before it ends properly and
    // One then meets the word at the head of a statement, where the failure can name it.
    static const QSet<QString> words = {
        QStringLiteral("GOTO"),  QStringLiteral("MERGE"),      QStringLiteral("OPEN"),    QStringLiteral("FETCH"),
        QStringLiteral("CLOSE"), QStringLiteral("DEALLOCATE"), QStringLiteral("WAITFOR"), QStringLiteral("SAVE"),
        QStringLiteral("ALTER"), QStringLiteral("USE"),
    };
    return words;
}

// The position is that of the source token it stands for, so that TextOf can still cut the
// procedure's text at this token.
Token VariableToken(const QString& name, int position)
{
    Token t;
    t.kind = TokenKind::Variable;
    t.text = name;
    t.position = position;
    return t;
}

// Makes a keyword that the source does not contain at that place, such as the SELECT put before a
// bare expression.
Token WordToken(const QString& word, int position = 0)
{
    Token t;
    t.kind = TokenKind::Word;
    t.text = word;
    t.position = position;
    return t;
}

} // namespace

// The types are spelt as ReadType spells them, in lower case and without spaces, because
// DeclaredType::Of compares them literally. The name is matched in any case; an unknown one gives
// a null string.
QString SystemVariableType(const QString& name)
{
    static const QHash<QString, QString> types = {
        {QStringLiteral("@@ROWCOUNT"), QStringLiteral("int")},
        {QStringLiteral("@@ERROR"), QStringLiteral("int")},
        {QStringLiteral("@@TRANCOUNT"), QStringLiteral("int")},
        {QStringLiteral("@@IDENTITY"), QStringLiteral("numeric(38,0)")},
        {QStringLiteral("@@SCOPE_IDENTITY"), QStringLiteral("numeric(38,0)")},
        {QStringLiteral("@@ERROR_MESSAGE"), QStringLiteral("nvarchar(4000)")},
        {QStringLiteral("@@ERROR_NUMBER"), QStringLiteral("int")},
        {QStringLiteral("@@ERROR_SEVERITY"), QStringLiteral("int")},
        {QStringLiteral("@@ERROR_STATE"), QStringLiteral("int")},
        {QStringLiteral("@@ERROR_LINE"), QStringLiteral("int")},
        {QStringLiteral("@@ERROR_PROCEDURE"), QStringLiteral("nvarchar(128)")},
        {QStringLiteral("@@XACT_STATE"), QStringLiteral("smallint")},
    };
    return types.value(name.toUpper());
}

// A recursive-descent reader over the token list with one cursor, i_. A method that reads a
// statement starts with the cursor on its first word and leaves it just past the statement;
// separating semicolons are skipped by whoever reads next. What it learns is written straight into
// the Procedure, so after a failure that object is half filled and must be dropped, as Read does
// by letting the exception through.
class Procedure::Reader {
public:
    // Keeps a reference to the text, not a copy, so the caller's string must outlive the reader;
    // TextOf cuts from it by token position.
    Reader(Procedure& procedure, const QString& text) : p_(procedure), text_(text)
    {
        const std::vector<Token> raw = db::Tokenize(text);
        tokens_.reserve(raw.size());
        for (size_t i = 0; i < raw.size(); ++i) {
            const Token& t = raw[i];
            // Three tokens become one: SCOPE_IDENTITY ( ) is read as the variable @@SCOPE_IDENTITY
            // at the position of the name. With anything between the parentheses the call is left
            // as it is.
            if (t.kind == TokenKind::Word && i + 2 < raw.size() && raw[i + 1].kind == TokenKind::LParen &&
                raw[i + 2].kind == TokenKind::RParen && FunctionLikeValues().contains(t.text.toUpper())) {
                tokens_.push_back(VariableToken(QStringLiteral("@@") + t.text.toUpper(), t.position));
                i += 2;
                continue;
            }
            tokens_.push_back(t);
        }
        // A file may end its batch with GO, as the upgrade script's sections do.
        if (!tokens_.empty() && Upper(tokens_.size() - 1) == QLatin1String("GO"))
            tokens_.pop_back();
    }

    // Reads the header first, since the body's variables are checked for duplicates against the
    // parameters, then statements until the tokens run out. There is no closing word to look for,
    // so a stray END reaches One and fails there.
    void Run()
    {
        Header();
        while (i_ < tokens_.size()) {
            if (tokens_[i_].kind == TokenKind::Semicolon) {
                ++i_;
                continue;
            }
            p_.body_ << One();
        }
    }

private:
    // Names the token under the cursor, so a caller should leave i_ on the offending token before
    // failing. Until Header has read the name, the procedure is shown as a question mark.
    [[noreturn]] void Fail(const QString& why) const
    {
        const QString where = i_ < tokens_.size() ? QStringLiteral(" near '%1'").arg(tokens_[i_].text) : QString();
        throw db::Error(
            QStringLiteral("Procedure %1: %2%3.").arg(p_.name_.isEmpty() ? QStringLiteral("?") : p_.name_, why, where));
    }

    // Gives an empty string for a token that is not a plain word and for an index past the end, so
    // looking ahead with i_ + 1 or i_ + 2 needs no bounds check. A quoted name is not a word here,
    // so a bracketed or quoted SELECT is never taken for the keyword.
    QString Upper(size_t i) const
    {
        return i < tokens_.size() && tokens_[i].kind == TokenKind::Word ? tokens_[i].text.toUpper() : QString();
    }
    bool Is(size_t i, TokenKind kind) const { return i < tokens_.size() && tokens_[i].kind == kind; }
    bool IsOperator(size_t i, const char* op) const
    {
        return Is(i, TokenKind::Operator) && tokens_[i].text == QLatin1String(op);
    }
    void Expect(const char* word)
    {
        if (Upper(i_) != QLatin1String(word))
            Fail(QStringLiteral("%1 expected").arg(QLatin1String(word)));
        ++i_;
    }

    // The text of tokens [begin, end) as written.
    QString TextOf(size_t begin, size_t end) const
    {
        if (begin >= tokens_.size() || begin >= end)
            return QString();
        // Cuts the source from the start of the first token to the start of the token after the
        // last, so spacing and comments in between are kept as the author of the procedure wrote
        // them.
        const int from = tokens_[begin].position;
        const int to = end < tokens_.size() ? tokens_[end].position : int(text_.size());
        return text_.mid(from, to - from).trimmed();
    }

    std::vector<Token> Slice(size_t begin, size_t end) const
    {
        return std::vector<Token>(tokens_.begin() + long(begin), tokens_.begin() + long(end));
    }

    // Where the statement that begins (first word `first`) before `from` ends: a semicolon, or a word that begins the
    // next statement, outside parentheses and CASE.
    size_t Extent(size_t from, const QString& first) const
    {
        // Counts parentheses and open CASE expressions, and treats words as boundaries only at
        // depth 0. In IF @a = 1 SET @b = 2, read from @a, the extent is the three tokens @a = 1,
        // because SET begins a new statement when the first word is not UPDATE. A subquery's
        // SELECT sits at depth 1 or more and ends nothing.
        int depth = 0, caseDepth = 0;
        bool selectSeen = false;
        QString previous;
        for (size_t i = from; i < tokens_.size(); ++i) {
            const Token& t = tokens_[i];
            if (t.kind == TokenKind::LParen) {
                ++depth;
            } else if (t.kind == TokenKind::RParen) {
                // A closing parenthesis with no opening one inside the extent belongs to something
                // outside it, so the extent stops there.
                if (--depth < 0)
                    return i;
            } else if (depth == 0 && t.kind == TokenKind::Semicolon) {
                return i;
            } else if (depth == 0 && t.kind == TokenKind::Word) {
                const QString word = t.text.toUpper();
                // This test must come before the one for StartsStatement, which also holds END:
                // while a CASE is open, END closes the CASE, and otherwise it closes the enclosing
                // block and so ends the statement.
                if (word == QLatin1String("END") && caseDepth > 0) {
                    --caseDepth;
                } else if (word == QLatin1String("CASE")) {
                    ++caseDepth;
                } else if (StartsStatement(word)) {
                    // An ELSE inside an open CASE is a branch of the expression; any other ELSE
                    // belongs to an IF and ends the statement before it.
                    if (!(caseDepth > 0 && word == QLatin1String("ELSE")))
                        return i;
                } else if (word == QLatin1String("SET")) {
                    // UPDATE has a SET of its own, so there the word is part of the statement;
                    // after any other first word it begins a new one.
                    if (first != QLatin1String("UPDATE"))
                        return i;
                } else if (word == QLatin1String("SELECT")) {
                    // A SELECT goes on with the statement after a set operator, or as the first
                    // row source of an INSERT. INSERT INTO t SELECT 1 SELECT 2 is therefore two
                    // statements: the first SELECT sets selectSeen and the second ends the extent.
                    const bool continues = previous == QLatin1String("UNION") || previous == QLatin1String("ALL") ||
                                           previous == QLatin1String("EXCEPT") ||
                                           previous == QLatin1String("INTERSECT") ||
                                           (first == QLatin1String("INSERT") && !selectSeen);
                    if (!continues)
                        return i;
                    selectSeen = true;
                } else if (word == QLatin1String("VALUES")) {
                    // VALUES is already the row source of the INSERT, so a SELECT that follows it
                    // starts a statement of its own.
                    selectSeen = true;
                }
                previous = word;
                continue;
            }
            // Any other token breaks the link to the previous word: a SELECT continues a UNION
            // only when it stands directly after it, or after its ALL.
            previous.clear();
        }
        return tokens_.size();
    }

    // Returns the type in one normal spelling, lower case with no spaces, so that DECIMAL(18, 2)
    // becomes decimal(18,2). The literal comparisons and the length pattern in DeclaredType::Of
    // depend on this form.
    QString ReadType()
    {
        if (!Is(i_, TokenKind::Word) && !Is(i_, TokenKind::QuotedName))
            Fail(QStringLiteral("a data type expected"));
        QString type = tokens_[i_++].text.toLower();
        if (Is(i_, TokenKind::LParen)) {
            type += QLatin1Char('(');
            ++i_;
            while (i_ < tokens_.size() && !Is(i_, TokenKind::RParen))
                type += tokens_[i_++].text.toLower();
            if (!Is(i_, TokenKind::RParen))
                Fail(QStringLiteral("the data type is not closed"));
            ++i_;
            type += QLatin1Char(')');
        }
        // Checked after the type has been read, so the message names it; these two hold no single
        // value that could be bound to a statement.
        if (type == QLatin1String("table") || type == QLatin1String("cursor"))
            Fail(QStringLiteral("%1 variables are not supported").arg(type));
        return type;
    }

    // One map serves the whole procedure, whatever the block, so a name declared in two branches
    // of an IF is a duplicate. Names are compared without regard to case, and parameters go
    // through here as well, so a local variable cannot repeat one.
    void Declare(const QString& name, const QString& type)
    {
        const QString key = name.toLower();
        if (p_.variables_.contains(key))
            throw db::Error(QStringLiteral("The variable name '%1' has already been declared. Variable names must be "
                                           "unique within a query batch or stored procedure.")
                                .arg(name),
                            QString(), 134);
        p_.variables_.insert(key, type);
    }

    // Reads NULL, a string, or a number with an optional sign, and gives a null QVariant for NULL.
    // It serves parameter defaults and the DEFAULT of a temporary table's column; any other
    // expression is refused, since nothing evaluates one while reading.
    QVariant LiteralValue()
    {
        if (Upper(i_) == QLatin1String("NULL")) {
            ++i_;
            return QVariant();
        }
        bool negative = false;
        if (IsOperator(i_, "-") || IsOperator(i_, "+")) {
            negative = tokens_[i_].text == QLatin1String("-");
            ++i_;
        }
        if (Is(i_, TokenKind::String) && !negative)
            return tokens_[i_++].text;
        if (Is(i_, TokenKind::Number)) {
            const QString number = tokens_[i_++].text;
            bool whole = false;
            // A whole number that fits 64 bits stays an integer; one with a fraction or too large
            // for that becomes a double. So 10 gives the integer 10, and -1.5 gives the double
            // -1.5.
            const qlonglong n = number.toLongLong(&whole);
            if (whole)
                return negative ? -n : n;
            return negative ? -number.toDouble() : number.toDouble();
        }
        Fail(QStringLiteral("a parameter's default must be a constant"));
    }

    void Header()
    {
        Expect("CREATE");
        if (Upper(i_) == QLatin1String("OR")) {
            ++i_;
            Expect("ALTER");
        }
        if (Upper(i_) != QLatin1String("PROC") && Upper(i_) != QLatin1String("PROCEDURE"))
            Fail(QStringLiteral("CREATE PROCEDURE expected"));
        ++i_;
        QStringList parts;
        // A dot opens a new, empty part and a name fills the last one: dbo.Foo goes through [dbo],
        // [dbo, empty] and [dbo, Foo]. A second name with no dot before it ends the loop, which is
        // how the AS after the name is left for later. Only the last part is kept as the
        // procedure's name.
        while (Is(i_, TokenKind::Word) || Is(i_, TokenKind::QuotedName) || Is(i_, TokenKind::Dot)) {
            if (Is(i_, TokenKind::Dot))
                parts << QString();
            else if (!parts.isEmpty() && !parts.last().isEmpty())
                break;
            else if (parts.isEmpty())
                parts << tokens_[i_].text;
            else
                parts.last() = tokens_[i_].text;
            ++i_;
        }
        if (parts.isEmpty() || parts.last().isEmpty())
            Fail(QStringLiteral("the procedure's name expected"));
        p_.name_ = parts.last();
        // The parameter list may stand in parentheses or not; if it was opened, the closing one is
        // required further down.
        const bool parenthesised = Is(i_, TokenKind::LParen);
        if (parenthesised)
            ++i_;
        while (Is(i_, TokenKind::Variable)) {
            Parameter parameter;
            parameter.name = tokens_[i_++].text;
            if (Upper(i_) == QLatin1String("AS"))
                ++i_;
            parameter.type = ReadType();
            if (IsOperator(i_, "=")) {
                ++i_;
                parameter.hasDefault = true;
                parameter.defaultValue = LiteralValue();
            }
            // The words after a parameter may come in any order. READONLY and VARYING are read
            // past without effect, and the first other word ends the loop.
            for (;;) {
                const QString word = Upper(i_);
                if (word == QLatin1String("OUTPUT") || word == QLatin1String("OUT"))
                    parameter.output = true;
                else if (word != QLatin1String("READONLY") && word != QLatin1String("VARYING"))
                    break;
                ++i_;
            }
            Declare(parameter.name, parameter.type);
            p_.parameters_ << parameter;
            if (!Is(i_, TokenKind::Comma))
                break;
            ++i_;
        }
        if (parenthesised) {
            if (!Is(i_, TokenKind::RParen))
                Fail(QStringLiteral("')' expected after the parameters"));
            ++i_;
        }
        if (Upper(i_) == QLatin1String("WITH")) {
            while (i_ < tokens_.size() && Upper(i_) != QLatin1String("AS"))
                ++i_;
        }
        Expect("AS");
    }

    // A statement the dialect translates, numbered for its kept translation.
    Statement Translatable(Statement::Kind kind, std::vector<Token> sql, const QString& text)
    {
        Statement s;
        s.kind = kind;
        s.sql = std::move(sql);
        s.text = text;
        // The number is the statement's place in translations_ and identities_, which
        // ResolveVariables sizes from the final count. Handing numbers out here and in
        // ExecStatement keeps each one unique and below that count.
        s.index = p_.statements_++;
        return s;
    }

    // SELECT <tokens [begin, end)> as a statement of its own: an expression's value, or a test.
    std::vector<Token> SelectOf(size_t begin, size_t end, bool test) const
    {
        std::vector<Token> sql;
        sql.reserve(end - begin + 4);
        const int at = begin < tokens_.size() ? tokens_[begin].position : 0;
        sql.push_back(WordToken(QStringLiteral("SELECT"), at));
        // A condition is not a value in T-SQL and cannot be selected, so a test becomes SELECT 1
        // WHERE condition. It yields a row just when the condition is true; false and unknown, as
        // from a comparison with NULL, both yield none, which is how IF and WHILE treat them.
        if (test) {
            Token one;
            one.kind = TokenKind::Number;
            one.text = QStringLiteral("1");
            one.position = at;
            sql.push_back(one);
            sql.push_back(WordToken(QStringLiteral("WHERE"), at));
        }
        sql.insert(sql.end(), tokens_.begin() + long(begin), tokens_.begin() + long(end));
        return sql;
    }

    // Reads statements up to the closing words and steps past them. The words are the whole of END
    // TRY or END CATCH, or a plain END when second is null. Nested blocks take their own END
    // inside One, so the first match seen here is the right one. Running out of tokens is a
    // failure.
    QList<Statement> Until(const char* endWord, const char* second)
    {
        QList<Statement> body;
        for (;;) {
            while (Is(i_, TokenKind::Semicolon))
                ++i_;
            if (i_ >= tokens_.size())
                Fail(QStringLiteral("END %1 expected").arg(QLatin1String(second ? second : "")));
            // When a second word is wanted, an END without it is not accepted as the close; it
            // goes on to One, which refuses it as incorrect syntax.
            if (Upper(i_) == QLatin1String(endWord) && (!second || Upper(i_ + 1) == QLatin1String(second))) {
                i_ += second ? 2 : 1;
                return body;
            }
            body << One();
        }
    }

    // Reads IF and WHILE alike: the condition runs to the next word that starts a statement, then
    // exactly one statement follows, which may be a BEGIN block. IF @n > 5 RETURN keeps SELECT 1
    // WHERE @n > 5 as its test and the RETURN as its body.
    Statement Conditional(Statement::Kind kind)
    {
        const size_t start = i_;
        ++i_;
        const size_t end = Extent(i_, QStringLiteral("IF"));
        if (end == i_)
            Fail(QStringLiteral("a condition expected"));
        Statement s = Translatable(kind, SelectOf(i_, end, true), TextOf(start, end));
        i_ = end;
        while (Is(i_, TokenKind::Semicolon))
            ++i_;
        if (i_ >= tokens_.size())
            Fail(QStringLiteral("a statement expected after the condition"));
        s.body << One();
        if (kind == Statement::Kind::If) {
            // Looks for ELSE past any semicolons with a separate index, so the cursor does not
            // move when there is none. As the inner IF is read first, through One, an ELSE goes to
            // the nearest IF; ELSE IF becomes an IF nested in elseBody.
            size_t j = i_;
            while (Is(j, TokenKind::Semicolon))
                ++j;
            if (Upper(j) == QLatin1String("ELSE")) {
                i_ = j + 1;
                s.elseBody << One();
            }
        }
        return s;
    }

    // The comma-separated expressions of tokens [begin, end), outside parentheses.
    QList<std::pair<size_t, size_t>> SplitCommas(size_t begin, size_t end) const
    {
        // Gives half-open token ranges. For 1, ISNULL(@a, 0) the tokens are numbered 0 to 7 and
        // the items are [0, 1) and [2, 8), since the comma inside the parentheses does not count.
        QList<std::pair<size_t, size_t>> items;
        int depth = 0;
        size_t from = begin;
        for (size_t i = begin; i < end; ++i) {
            if (Is(i, TokenKind::LParen))
                ++depth;
            else if (Is(i, TokenKind::RParen))
                --depth;
            else if (depth == 0 && Is(i, TokenKind::Comma)) {
                items << std::pair{from, i};
                from = i + 1;
            }
        }
        // An empty range gives no item at all, and nothing is added after a trailing comma.
        if (from < end)
            items << std::pair{from, end};
        return items;
    }

    // The names are declared while reading, so a run has work only where there is an initial
    // value. DECLARE @a int, @b int = 2 yields a single assignment to @b; several initial values
    // yield a block of assignments in the order written, so a later one can use an earlier
    // variable.
    Statement DeclareStatement()
    {
        const size_t start = i_;
        ++i_;
        const size_t end = Extent(i_, QStringLiteral("DECLARE"));
        Statement block;
        block.kind = Statement::Kind::Block;
        for (const auto& [from, to] : SplitCommas(i_, end)) {
            i_ = from;
            if (!Is(i_, TokenKind::Variable))
                Fail(QStringLiteral("a variable expected (cursors are not supported)"));
            const QString name = tokens_[i_++].text;
            if (Upper(i_) == QLatin1String("AS"))
                ++i_;
            Declare(name, ReadType());
            if (IsOperator(i_, "=")) {
                Statement assign =
                    Translatable(Statement::Kind::Assign, SelectOf(i_ + 1, to, false), TextOf(start, end));
                assign.target = name;
                block.body << assign;
            } else if (i_ != to) {
                // Tokens left over after the type, before the next comma, are neither a value nor
                // anything else known here.
                Fail(QStringLiteral("incorrect syntax in DECLARE"));
            }
        }
        i_ = end;
        // No assignment makes the statement Nothing, one is returned by itself, and two or more
        // stay in the block.
        if (block.body.isEmpty())
            block.kind = Statement::Kind::Nothing;
        return block.body.size() == 1 ? block.body.first() : block;
    }

    // Handles two different statements: SET @variable, which becomes an assignment computed by a
    // SELECT, and SET option, which is kept, ignored or refused according to its name.
    Statement SetStatement()
    {
        const size_t start = i_;
        ++i_;
        const size_t end = Extent(i_, QStringLiteral("SET"));
        if (Is(i_, TokenKind::Variable)) {
            const QString name = tokens_[i_++].text;
            QString op;
            // A compound assignment arrives as two operator tokens, the arithmetic one and then
            // the equals sign; with a plain equals sign op stays empty.
            if (Is(i_, TokenKind::Operator) && tokens_[i_].text != QLatin1String("=") && IsOperator(i_ + 1, "=")) {
                op = tokens_[i_].text;
                ++i_;
            }
            if (!IsOperator(i_, "="))
                Fail(QStringLiteral("'=' expected"));
            ++i_;
            std::vector<Token> sql = SelectOf(i_, end, false);
            if (!op.isEmpty()) { // SET @x += value: @x + (value)
                const int at = sql.front().position;
                Token opToken;
                opToken.kind = TokenKind::Operator;
                opToken.text = op;
                Token open, close;
                open.kind = TokenKind::LParen;
                open.text = QStringLiteral("(");
                close.kind = TokenKind::RParen;
                close.text = QStringLiteral(")");
                // Goes in right after SELECT. The parentheses keep the precedence: with @x at 4,
                // SET @x *= 2 + 3 becomes SELECT @x * (2 + 3), which is 20, where without them it
                // would be 11.
                sql.insert(sql.begin() + 1, {VariableToken(name, at), opToken, open});
                sql.push_back(close);
            }
            Statement s = Translatable(Statement::Kind::Assign, std::move(sql), TextOf(start, end));
            s.target = name;
            i_ = end;
            return s;
        }
        Statement s;
        s.kind = Statement::Kind::SetOption;
        s.text = TextOf(start, end);
        const QString option = Upper(i_);
        // These options are accepted and become Nothing, so they have no effect on a run.
        // TRANSACTION stands for SET TRANSACTION ISOLATION LEVEL. An option in neither group fails
        // the reading, so that a procedure does not run with a setting silently missing.
        static const QSet<QString> harmless = {
            QStringLiteral("ANSI_NULLS"),    QStringLiteral("QUOTED_IDENTIFIER"),
            QStringLiteral("ANSI_WARNINGS"), QStringLiteral("ARITHABORT"),
            QStringLiteral("ANSI_PADDING"),  QStringLiteral("CONCAT_NULL_YIELDS_NULL"),
            QStringLiteral("TRANSACTION"),   QStringLiteral("DEADLOCK_PRIORITY"),
            QStringLiteral("LOCK_TIMEOUT"),
        };
        if (option == QLatin1String("XACT_ABORT") || option == QLatin1String("NOCOUNT")) {
            s.option = option;
            s.on = Upper(i_ + 1) == QLatin1String("ON");
            if (!s.on && Upper(i_ + 1) != QLatin1String("OFF"))
                Fail(QStringLiteral("ON or OFF expected"));
        } else if (harmless.contains(option)) {
            s.kind = Statement::Kind::Nothing;
        } else {
            Fail(QStringLiteral("SET %1 is not supported").arg(tokens_[i_].text));
        }
        i_ = end;
        return s;
    }

    // Sorts a SELECT into one of three kinds: one that assigns variables, one that fills a
    // temporary table through INTO, and a plain query. The first two are rewritten into ordinary
    // queries, with the variables or the table name kept beside them in the statement.
    Statement SelectStatement()
    {
        const size_t start = i_;
        // Starts after the SELECT itself, which Extent would otherwise take for the beginning of
        // the next statement.
        const size_t end = Extent(i_ + 1, QStringLiteral("SELECT"));
        size_t j = i_ + 1;
        std::vector<Token> head{tokens_[i_]};
        for (;;) {
            const QString word = Upper(j);
            if (word == QLatin1String("DISTINCT") || word == QLatin1String("ALL")) {
                head.push_back(tokens_[j++]);
            } else if (word == QLatin1String("TOP")) {
                head.push_back(tokens_[j++]);
                // Copies TOP (n) up to the closing parenthesis, which the step after this one
                // adds; for TOP n without parentheses that same step adds the number.
                if (Is(j, TokenKind::LParen)) {
                    while (j < end && !Is(j, TokenKind::RParen))
                        head.push_back(tokens_[j++]);
                }
                if (j < end)
                    head.push_back(tokens_[j++]);
            } else {
                break;
            }
        }
        // Where the select list ends.
        static const QSet<QString> after = {
            QStringLiteral("FROM"),   QStringLiteral("INTO"),   QStringLiteral("WHERE"),  QStringLiteral("UNION"),
            QStringLiteral("GROUP"),  QStringLiteral("ORDER"),  QStringLiteral("EXCEPT"), QStringLiteral("INTERSECT"),
            QStringLiteral("HAVING"), QStringLiteral("OPTION"),
        };
        // Finds the end of the select list, stepping over parentheses so that the FROM of a
        // subquery in a column is not mistaken for the statement's own.
        size_t listEnd = j;
        for (int depth = 0; listEnd < end; ++listEnd) {
            if (Is(listEnd, TokenKind::LParen))
                ++depth;
            else if (Is(listEnd, TokenKind::RParen))
                --depth;
            else if (depth == 0 && after.contains(Upper(listEnd)))
                break;
        }
        const QString text = TextOf(start, end);
        // The first column decides: if it has the form @variable = expression, the whole SELECT is
        // an assignment and the other columns must have that form too. SELECT TOP 1 @a = x, @b = y
        // FROM t becomes SELECT TOP 1 x, y FROM t with the targets @a and @b.
        if (Is(j, TokenKind::Variable) && IsOperator(j + 1, "=")) {
            Statement s;
            std::vector<Token> sql = head;
            bool firstItem = true;
            for (const auto& [from, to] : SplitCommas(j, listEnd)) {
                if (!(Is(from, TokenKind::Variable) && IsOperator(from + 1, "=")))
                    Fail(QStringLiteral("a SELECT that assigns a variable assigns one in every column"));
                // Targets are added in column order, so target number n takes the value of column
                // n.
                s.targets << tokens_[from].text;
                if (!firstItem) {
                    Token comma;
                    comma.kind = TokenKind::Comma;
                    comma.text = QStringLiteral(",");
                    sql.push_back(comma);
                }
                firstItem = false;
                // Skips the variable and the equals sign, two tokens, and copies the expression
                // alone.
                sql.insert(sql.end(), tokens_.begin() + long(from + 2), tokens_.begin() + long(to));
            }
            if (Upper(listEnd) == QLatin1String("INTO"))
                Fail(QStringLiteral("a SELECT that assigns variables cannot make a table"));
            sql.insert(sql.end(), tokens_.begin() + long(listEnd), tokens_.begin() + long(end));
            Statement assign = Translatable(Statement::Kind::SelectAssign, std::move(sql), text);
            assign.targets = s.targets;
            i_ = end;
            return assign;
        }
        // Takes INTO and the table's name out of the query: SELECT a INTO #t FROM x is kept as
        // SELECT a FROM x with the table #t. A name that does not begin with # does not match and
        // the statement stays a plain query.
        if (Upper(listEnd) == QLatin1String("INTO") && listEnd + 1 < end &&
            tokens_[listEnd + 1].text.startsWith(QLatin1Char('#'))) {
            std::vector<Token> sql = Slice(start, listEnd);
            sql.insert(sql.end(), tokens_.begin() + long(listEnd + 2), tokens_.begin() + long(end));
            Statement s = Translatable(Statement::Kind::SelectInto, std::move(sql), text);
            s.table = tokens_[listEnd + 1].text;
            i_ = end;
            return s;
        }
        Statement s = Translatable(Statement::Kind::Query, Slice(start, end), text);
        i_ = end;
        return s;
    }

    // The arguments become one SELECT, so that the dialect translates them like any query and they
    // are evaluated together. For EXEC @rc = dbo.Foo 1, @out OUTPUT the target is @rc, the query
    // is SELECT 1, @out, outputs is [-1, 0] and targets is [@out].
    Statement ExecStatement()
    {
        const size_t start = i_;
        ++i_;
        const size_t end = Extent(i_, QStringLiteral("EXEC"));
        QString target;
        if (Is(i_, TokenKind::Variable) && IsOperator(i_ + 1, "=")) {
            target = tokens_[i_].text;
            i_ += 2;
        }
        QStringList parts;
        while (i_ < end && (Is(i_, TokenKind::Word) || Is(i_, TokenKind::QuotedName) || Is(i_, TokenKind::Dot))) {
            if (Is(i_, TokenKind::Dot))
                parts << QString();
            else if (!parts.isEmpty() && !parts.last().isEmpty())
                break;
            else if (parts.isEmpty())
                parts << tokens_[i_].text;
            else
                parts.last() = tokens_[i_].text;
            ++i_;
        }
        if (parts.isEmpty() || parts.last().isEmpty())
            Fail(QStringLiteral("EXEC needs a procedure's name (a procedure named by a variable is not supported)"));
        Statement s;
        s.kind = Statement::Kind::Exec;
        s.text = TextOf(start, end);
        s.procedure = parts.last();
        // A database is taken only from a name of at least three parts: Db..Foo splits into Db, an
        // empty part and Foo. With dbo.Foo the field stays empty.
        s.database = parts.size() >= 3 ? parts.first() : QString();
        s.target = target;
        std::vector<Token> sql{WordToken(QStringLiteral("SELECT"), i_ < tokens_.size() ? tokens_[i_].position : 0)};
        for (const auto& [from, toEnd] : SplitCommas(i_, end)) {
            size_t to = toEnd;
            int output = -1;
            // OUTPUT is the last word of its argument, so it is cut off before the tokens are
            // copied, and what remains must be a single variable, since the value has to be
            // written back to it.
            if (Upper(to - 1) == QLatin1String("OUTPUT") || Upper(to - 1) == QLatin1String("OUT")) {
                --to;
                if (to != from + 1 || !Is(from, TokenKind::Variable))
                    Fail(QStringLiteral("OUTPUT follows a variable"));
                output = int(s.targets.size());
                s.targets << tokens_[from].text;
            } else if (Is(from, TokenKind::Variable) && IsOperator(from + 1, "=")) {
                Fail(QStringLiteral("procedure values by name are not supported; give them in order"));
            }
            // One entry for each argument, in order: the index into targets of the variable that
            // receives the value back, or -1 for an argument that is input alone.
            s.outputs << output;
            // The list starts with the word SELECT, so a size above 1 means that an argument is
            // already there and a comma is needed.
            if (sql.size() > 1) {
                Token comma;
                comma.kind = TokenKind::Comma;
                comma.text = QStringLiteral(",");
                sql.push_back(comma);
            }
            sql.insert(sql.end(), tokens_.begin() + long(from), tokens_.begin() + long(to));
        }
        // A call without arguments has no query to translate, so it gets neither tokens nor a
        // number.
        if (!s.outputs.isEmpty()) {
            s.sql = std::move(sql);
            s.index = p_.statements_++;
        }
        i_ = end;
        return s;
    }

    Statement TransactionEnd(Statement::Kind kind)
    {
        Statement s;
        s.kind = kind;
        s.text = tokens_[i_].text;
        ++i_;
        const QString word = Upper(i_);
        if (word == QLatin1String("TRAN") || word == QLatin1String("TRANSACTION") || word == QLatin1String("WORK")) {
            ++i_;
            // A name after COMMIT TRAN or ROLLBACK TRAN is read past and not kept. As there may be
            // no semicolon, the word is taken for a name only if it cannot begin the next
            // statement; SET and SELECT are tested apart because StartsStatement does not hold
            // them.
            if (Is(i_, TokenKind::Variable) ||
                (Is(i_, TokenKind::Word) && !StartsStatement(Upper(i_)) && !db::IsKeyword(tokens_[i_].text) &&
                 Upper(i_) != QLatin1String("SET") && Upper(i_) != QLatin1String("SELECT")))
                ++i_;
        }
        return s;
    }

    // The values between the parentheses become one SELECT, in their order. RAISERROR('Bad %d',
    // 16, 1, @id) gives SELECT 'Bad %d', 16, 1, @id, so the message, severity, state and message
    // values come back as columns of a single row.
    Statement RaiserrorStatement()
    {
        const size_t start = i_;
        ++i_;
        if (!Is(i_, TokenKind::LParen))
            Fail(QStringLiteral("RAISERROR needs its values in parentheses"));
        size_t close = i_ + 1;
        // Finds the parenthesis that matches the opening one: depth starts at 1 for it, and nested
        // calls among the values raise and lower it again.
        for (int depth = 1; close < tokens_.size(); ++close) {
            if (Is(close, TokenKind::LParen))
                ++depth;
            else if (Is(close, TokenKind::RParen) && --depth == 0)
                break;
        }
        if (close >= tokens_.size())
            Fail(QStringLiteral("RAISERROR's values are not closed"));
        Statement s = Translatable(Statement::Kind::Raiserror, SelectOf(i_ + 1, close, false), QString());
        i_ = close + 1;
        if (Upper(i_) == QLatin1String("WITH")) {
            ++i_;
            while (Upper(i_) == QLatin1String("NOWAIT") || Upper(i_) == QLatin1String("LOG") ||
                   Upper(i_) == QLatin1String("SETERROR") || Is(i_, TokenKind::Comma))
                ++i_;
        }
        s.text = TextOf(start, i_);
        return s;
    }

    // Writes the embedded server's own CREATE TEMP TABLE text into native while reading, so this
    // statement has no number and does not pass through Translatable. Columns are read one by one,
    // and a constraint that is not known here fails the reading.
    Statement CreateTemp()
    {
        const size_t start = i_;
        if (Upper(i_ + 1) != QLatin1String("TABLE") || !Is(i_ + 2, TokenKind::Word) ||
            !tokens_[i_ + 2].text.startsWith(QLatin1Char('#')))
            Fail(QStringLiteral("a procedure creates temporary tables (#name) only"));
        Statement s;
        s.kind = Statement::Kind::CreateTemp;
        s.table = tokens_[i_ + 2].text;
        i_ += 3;
        if (!Is(i_, TokenKind::LParen))
            Fail(QStringLiteral("the table's columns expected"));
        size_t close = i_ + 1;
        for (int depth = 1; close < tokens_.size(); ++close) {
            if (Is(close, TokenKind::LParen))
                ++depth;
            else if (Is(close, TokenKind::RParen) && --depth == 0)
                break;
        }
        if (close >= tokens_.size())
            Fail(QStringLiteral("the table's columns are not closed"));
        QStringList columns;
        for (const auto& [from, to] : SplitCommas(i_ + 1, close)) {
            i_ = from;
            const QString first = Upper(i_);
            // An item that begins with one of these words is a constraint on the table, not a
            // column. It is copied word by word without CLUSTERED and NONCLUSTERED, so PRIMARY KEY
            // CLUSTERED (a, b) becomes PRIMARY KEY ( a , b ).
            if (first == QLatin1String("PRIMARY") || first == QLatin1String("UNIQUE") ||
                first == QLatin1String("CONSTRAINT")) {
                QStringList words;
                for (size_t k = from; k < to; ++k)
                    if (Upper(k) != QLatin1String("CLUSTERED") && Upper(k) != QLatin1String("NONCLUSTERED"))
                        words << (Is(k, TokenKind::QuotedName) ? QLatin1Char('"') + tokens_[k].text + QLatin1Char('"')
                                                               : tokens_[k].text);
                columns << words.join(QLatin1Char(' '));
                continue;
            }
            if (!Is(i_, TokenKind::Word) && !Is(i_, TokenKind::QuotedName))
                Fail(QStringLiteral("a column's name expected"));
            QString column = QLatin1Char('"') + tokens_[i_++].text + QLatin1Char('"');
            const QString type = ReadType();
            bool identity = false;
            QStringList constraints;
            while (i_ < to) {
                const QString word = Upper(i_);
                if (word == QLatin1String("IDENTITY")) {
                    identity = true;
                    ++i_;
                    // The seed and step in parentheses are read past and do not reach the table's
                    // definition.
                    if (Is(i_, TokenKind::LParen))
                        while (i_ < to && !Is(i_++, TokenKind::RParen)) {
                        }
                } else if (word == QLatin1String("NOT") && Upper(i_ + 1) == QLatin1String("NULL")) {
                    constraints << QStringLiteral("NOT NULL");
                    i_ += 2;
                } else if (word == QLatin1String("NULL")) {
                    // Allowing NULL is what a column does without NOT NULL, so nothing needs to be
                    // written.
                    ++i_;
                } else if (word == QLatin1String("PRIMARY") && Upper(i_ + 1) == QLatin1String("KEY")) {
                    constraints << QStringLiteral("PRIMARY KEY");
                    i_ += 2;
                } else if (word == QLatin1String("CLUSTERED") || word == QLatin1String("NONCLUSTERED")) {
                    ++i_;
                } else if (word == QLatin1String("UNIQUE")) {
                    constraints << QStringLiteral("UNIQUE");
                    ++i_;
                } else if (word == QLatin1String("DEFAULT")) {
                    ++i_;
                    const QVariant value = LiteralValue();
                    // The constant is written into the table's text here, not bound, so a string
                    // is put back in quotes with its own quotes doubled: the value it's is written
                    // as 'it''s'.
                    constraints << QStringLiteral("DEFAULT ") +
                                       (value.isNull() ? QStringLiteral("NULL")
                                        : value.typeId() == QMetaType::QString
                                            ? QLatin1Char('\'') +
                                                  value.toString().replace(QLatin1Char('\''), QLatin1String("''")) +
                                                  QLatin1Char('\'')
                                            : value.toString());
                } else {
                    Fail(QStringLiteral("a column constraint the embedded server does not read"));
                }
            }
            // An identity numbers the rows as the table's row key does.
            if (identity)
                column += QStringLiteral(" integer PRIMARY KEY");
            else
                column += QLatin1Char(' ') + type +
                          (dialect::KindOfDeclaredType(type) == dialect::Kind::Text ? QStringLiteral(" COLLATE TSQL_CI")
                                                                                    : QString());
            // An identity column already carries PRIMARY KEY in its definition; adding its own
            // constraints would state the key twice. Id int IDENTITY(1,1) PRIMARY KEY becomes "Id"
            // integer PRIMARY KEY.
            if (!constraints.isEmpty() && !identity)
                column += QLatin1Char(' ') + constraints.join(QLatin1Char(' '));
            columns << column;
        }
        i_ = close + 1;
        s.native = QStringLiteral("CREATE TEMP TABLE \"%1\" (%2)").arg(s.table, columns.join(QStringLiteral(", ")));
        s.text = TextOf(start, i_);
        return s;
    }

    // Reads its words directly instead of asking Extent, which would stop at the IF of IF EXISTS
    // as the start of another statement.
    Statement DropTemp()
    {
        const size_t start = i_;
        if (Upper(i_ + 1) != QLatin1String("TABLE"))
            Fail(QStringLiteral("a procedure drops temporary tables (#name) only"));
        i_ += 2;
        Statement s;
        s.kind = Statement::Kind::DropTemp;
        if (Upper(i_) == QLatin1String("IF") && Upper(i_ + 1) == QLatin1String("EXISTS")) {
            s.ifExists = true;
            i_ += 2;
        }
        if (!Is(i_, TokenKind::Word) || !tokens_[i_].text.startsWith(QLatin1Char('#')))
            Fail(QStringLiteral("a procedure drops temporary tables (#name) only"));
        s.table = tokens_[i_++].text;
        s.text = TextOf(start, i_);
        return s;
    }

    // Reads one statement of any kind by its first word and is called again by the methods that
    // hold bodies, which is how nesting is followed. It either moves the cursor past a statement
    // or throws, so the loops in Run and Until cannot stand still.
    Statement One()
    {
        while (Is(i_, TokenKind::Semicolon))
            ++i_;
        if (i_ >= tokens_.size())
            Fail(QStringLiteral("a statement expected"));
        const size_t start = i_;
        const QString word = Upper(i_);
        if (word == QLatin1String("BEGIN")) {
            // BEGIN opens four different things, so the next word is looked at before a plain
            // block is assumed; otherwise TRY or TRAN would be read as the block's first
            // statement.
            const QString next = Upper(i_ + 1);
            if (next == QLatin1String("TRY")) {
                Statement s;
                s.kind = Statement::Kind::Try;
                s.text = QStringLiteral("BEGIN TRY");
                i_ += 2;
                s.body = Until("END", "TRY");
                while (Is(i_, TokenKind::Semicolon))
                    ++i_;
                // A TRY block must be followed directly by its CATCH, with at most semicolons
                // between. The CATCH statements go into elseBody, as the ELSE of an IF does.
                if (Upper(i_) != QLatin1String("BEGIN") || Upper(i_ + 1) != QLatin1String("CATCH"))
                    Fail(QStringLiteral("BEGIN CATCH expected after END TRY"));
                i_ += 2;
                s.elseBody = Until("END", "CATCH");
                return s;
            }
            if (next == QLatin1String("TRAN") || next == QLatin1String("TRANSACTION")) {
                ++i_;
                Statement s = TransactionEnd(Statement::Kind::BeginTran);
                s.text = TextOf(start, i_);
                return s;
            }
            if (next == QLatin1String("DISTRIBUTED"))
                Fail(QStringLiteral("distributed transactions are not supported"));
            Statement s;
            s.kind = Statement::Kind::Block;
            ++i_;
            s.body = Until("END", nullptr);
            return s;
        }
        if (word == QLatin1String("IF"))
            return Conditional(Statement::Kind::If);
        if (word == QLatin1String("WHILE"))
            return Conditional(Statement::Kind::While);
        if (word == QLatin1String("BREAK") || word == QLatin1String("CONTINUE")) {
            Statement s;
            s.kind = word == QLatin1String("BREAK") ? Statement::Kind::Break : Statement::Kind::Continue;
            s.text = word;
            ++i_;
            return s;
        }
        // RETURN and THROW: the word, then an expression the statement may leave out.
        const auto withOptionalExpression = [&](Statement::Kind kind) {
            // Starts after the keyword, since RETURN and THROW are themselves words that end an
            // extent.
            const size_t end = Extent(i_ + 1, word);
            // RETURN 5 keeps SELECT 5 as its query, and THROW 50001, 'x', 1 a SELECT of three
            // columns. With no expression the statement has no query and takes no number. The kind
            // is set afterwards for both cases.
            Statement s = end > i_ + 1 ? Translatable(kind, SelectOf(i_ + 1, end, false), QString()) : Statement{};
            s.kind = kind;
            s.text = TextOf(start, end);
            i_ = end;
            return s;
        };
        if (word == QLatin1String("RETURN"))
            return withOptionalExpression(Statement::Kind::Return);
        if (word == QLatin1String("DECLARE"))
            return DeclareStatement();
        if (word == QLatin1String("SET"))
            return SetStatement();
        if (word == QLatin1String("SELECT"))
            return SelectStatement();
        if (word == QLatin1String("INSERT") || word == QLatin1String("UPDATE") || word == QLatin1String("DELETE") ||
            word == QLatin1String("TRUNCATE") || word == QLatin1String("WITH")) {
            // TRUNCATE and WITH are handled as queries like the data changes; the tokens are kept
            // as written and the rewriting is left to the dialect.
            const size_t end = Extent(i_ + 1, word);
            Statement s = Translatable(Statement::Kind::Query, Slice(i_, end), TextOf(start, end));
            i_ = end;
            return s;
        }
        if (word == QLatin1String("EXEC") || word == QLatin1String("EXECUTE"))
            return ExecStatement();
        if (word == QLatin1String("COMMIT"))
            return TransactionEnd(Statement::Kind::Commit);
        if (word == QLatin1String("ROLLBACK"))
            return TransactionEnd(Statement::Kind::Rollback);
        if (word == QLatin1String("RAISERROR"))
            return RaiserrorStatement();
        if (word == QLatin1String("THROW"))
            return withOptionalExpression(Statement::Kind::Throw);
        if (word == QLatin1String("CREATE"))
            return CreateTemp();
        if (word == QLatin1String("DROP"))
            return DropTemp();
        if (word == QLatin1String("PRINT")) {
            // The message of a PRINT is read past and dropped, so its expression is never
            // evaluated.
            i_ = Extent(i_ + 1, word);
            return Statement{};
        }
        if (Unsupported().contains(word))
            Fail(QStringLiteral("%1 is not supported in a procedure").arg(word));
        Fail(QStringLiteral("incorrect syntax"));
    }

    Procedure& p_;
    // Refers to the procedure's own copy of the text, which Read fills before it makes the reader.
    const QString& text_;
    std::vector<Token> tokens_;
    // The cursor: the index of the next token to read. It may equal the number of tokens, which
    // means the end.
    size_t i_ = 0;
};

namespace {

// ResolveVariables adds these before the others, so they take the first kSystemSlots places in the
// variable list, and a place below that number marks a value of the server's. Each name needs its
// type in SystemVariableType.
const char* const kSystemNames[kSystemSlots] = {
    "@@ROWCOUNT",      "@@ERROR",        "@@TRANCOUNT",      "@@IDENTITY",    "@@SCOPE_IDENTITY", "@@XACT_STATE",
    "@@ERROR_MESSAGE", "@@ERROR_NUMBER", "@@ERROR_SEVERITY", "@@ERROR_STATE", "@@ERROR_LINE",     "@@ERROR_PROCEDURE",
};

} // namespace

// Works out once what a run needs to know of a type. It expects the spelling that ReadType gives;
// in other cases or with spaces the comparisons below would not match.
DeclaredType DeclaredType::Of(const QString& type)
{
    // Matches char, nchar, varchar and nvarchar with a number: nvarchar(50) gives the length 50,
    // while varchar(max), a bare varchar or int gives -1, no stated length.
    static const QRegularExpression length(QStringLiteral("^n?(?:var)?char\\((\\d+)\\)$"));
    DeclaredType declared;
    declared.type = type;
    declared.kind = dialect::KindOfDeclaredType(type);
    const QRegularExpressionMatch m = length.match(type);
    declared.length = m.hasMatch() ? m.captured(1).toInt() : -1;
    declared.whole = type == QLatin1String("int") || type == QLatin1String("bigint") ||
                     type == QLatin1String("smallint") || type == QLatin1String("tinyint") ||
                     type == QLatin1String("bit");
    declared.money = dialect::IsMoneyType(type);
    declared.scale = dialect::DeclaredScale(type);
    return declared;
}

// The one way from text to a usable procedure. It is shared as const afterwards, so the same
// object can serve several runs. A failure while reading leaves as an exception, and no partly
// read procedure is returned.
std::shared_ptr<const Procedure> Procedure::Read(const QString& database, const QString& text)
{
    auto procedure = std::make_shared<Procedure>();
    procedure->database_ = database;
    procedure->text_ = text;
    // Given the procedure's copy of the text, not the argument, because the reader keeps a
    // reference to it. The copy must therefore be in place before this line.
    Reader reader(*procedure, procedure->text_);
    reader.Run();
    // Has to follow the whole reading: it needs the complete set of variables, the finished body
    // and the final number of statements.
    procedure->ResolveVariables();
    return procedure;
}

void Procedure::ResolveVariables()
{
    // Each variable is given its slot here, once, so that a run keeps its values in an array and never looks a name
    // up; variables whose slot names are the same share the slot, as they share the value bound by that name.
    QHash<QString, int> byName;
    const auto add = [&](const QString& name, const QString& type) {
        const QByteArray bound = dialect::VariableSlot(name).toUtf8();
        // The slot is where the value lives and is found by the name the dialect binds; the place
        // in variableList_ is something else, and two variables may have different places there
        // and the same slot.
        int slot = boundSlots_.value(bound, -1);
        if (slot < 0) {
            slot = slotCount_++;
            boundSlots_.insert(bound, slot);
        }
        byName.insert(name.toLower(), int(variableList_.size()));
        variableList_.push_back(Variable{name.toLower(), slot, DeclaredType::Of(type)});
    };
    for (const char* name : kSystemNames)
        add(QLatin1String(name), SystemVariableType(QLatin1String(name)));
    // Parameters follow the server's values in the order of the procedure's header, and each one
    // remembers its place in the variable list.
    for (Parameter& parameter : parameters_) {
        if (!byName.contains(parameter.name.toLower()))
            add(parameter.name, variables_.value(parameter.name.toLower(), parameter.type));
        parameter.variable = byName.value(parameter.name.toLower());
    }
    // Declare put the parameters into this map as well; they have their place already and are
    // passed over.
    for (auto it = variables_.cbegin(); it != variables_.cend(); ++it)
        if (!byName.contains(it.key()))
            add(it.key(), it.value());
    for (auto it = boundSlots_.cbegin(); it != boundSlots_.cend(); ++it)
        boundNames_.emplace_back(it.key(), it.value());
    // SlotOfBound searches with the same strcmp order, so the list must be sorted this way and not
    // changed afterwards.
    std::sort(boundNames_.begin(), boundNames_.end(),
              [](const auto& a, const auto& b) { return std::strcmp(a.first.constData(), b.first.constData()) < 0; });
    // The server's own values are not variables a statement assigns.
    const auto declared = [&](const QString& name) {
        // Gives -1 for a name that is not declared and for one of the server's own values, which
        // hold the places below kSystemSlots.
        const int variable = byName.value(name.toLower(), -1);
        return variable >= kSystemSlots ? variable : -1;
    };
    const std::function<void(QList<Statement>&)> resolve = [&](QList<Statement>& statements) {
        // Goes down through bodies and ELSE or CATCH parts, so nested statements are resolved as
        // well. The targets keep their order, with -1 standing in place of a name that does not
        // resolve, so they still line up with the columns.
        for (Statement& s : statements) {
            s.targetVariable = s.target.isEmpty() ? -1 : declared(s.target);
            s.targetVariables.clear();
            for (const QString& target : std::as_const(s.targets))
                s.targetVariables << declared(target);
            // The first word of the query that will be translated, not of the source: for SET @x =
            // 1 it is SELECT, and for a statement without a query it is empty.
            s.verb = s.sql.empty() ? QString() : s.sql.front().text.toUpper();
            resolve(s.body);
            resolve(s.elseBody);
        }
    };
    resolve(body_);
    // Kept by the statement's number: a run finds what is kept of a statement without a search.
    translations_.resize(size_t(statements_));
    // Sized once, here. The methods that use these stores change entries under the mutex but never
    // the size, which is why they can check the index before taking it.
    identities_.resize(size_t(statements_));
}

int Procedure::SlotOfBound(const char* bound) const
{
    // Looked up for every value of every statement a run binds: a search of the sorted names, no hashing.
    size_t low = 0, high = boundNames_.size();
    // The range searched is from low up to but not including high. With five names the first look
    // is at number 2; if that sorts before the wanted name, low becomes 3 and the next look is at
    // number 4. The name must be a non-null, zero-terminated string; one that is not bound gives
    // -1.
    while (low < high) {
        const size_t middle = (low + high) / 2;
        const int order = std::strcmp(boundNames_[middle].first.constData(), bound);
        if (order == 0)
            return boundNames_[middle].second;
        if (order < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return -1;
}

// Keeps the answer of find for each statement, together with the schema it was found for. An index
// outside the store, as of a statement without a number, is answered by find each time and not
// kept.
bool Procedure::InsertsIdentity(int index, const QString& schema, const std::function<bool()>& find) const
{
    if (index < 0 || size_t(index) >= identities_.size())
        return find();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const KeptIdentity& kept = identities_[size_t(index)];
        if (kept.known && kept.schema == schema)
            return kept.identity;
    }
    // Runs without the mutex, which is not recursive: find may take its time or come back to this
    // procedure without blocking. Two threads may therefore both work out the same answer, and the
    // later one stored stays. If find throws, nothing is kept.
    const bool identity = find();
    std::lock_guard<std::mutex> lock(mutex_);
    identities_[size_t(index)] = KeptIdentity{schema, identity, true};
    return identity;
}

// Works as InsertsIdentity does, for the statement's translation. One translation is kept for each
// statement, that of the schema last asked for; a call with another schema translates again and
// replaces it, so two schemas used in turn translate every time.
dialect::Translation Procedure::Translated(int index, const QString& schema,
                                           const std::function<dialect::Translation()>& translate) const
{
    if (index < 0 || size_t(index) >= translations_.size())
        return translate();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const Kept& kept = translations_[size_t(index)];
        // The copy is made while the lock is still held, so another thread cannot replace the
        // entry in the middle of it.
        if (kept.made && kept.schema == schema)
            return kept.translation;
    }
    dialect::Translation made = translate();
    // Counts the translations made for the store; one made for an index outside it returned
    // earlier and is not counted.
    ++translationsMade;
    std::lock_guard<std::mutex> lock(mutex_);
    translations_[size_t(index)] = Kept{schema, made, true};
    return made;
}

// A total over the procedures of the process since it started, so a caller measures by comparing
// two readings. An unchanged total between them means that kept translations were used for the
// numbered statements.
qint64 Procedure::TranslationsMade()
{
    return translationsMade.load();
}

} // namespace localserver::tsql
