#include "platform/localserver/dialect/Translator.h"

#include "platform/db/Error.h"
#include "platform/localserver/dialect/DateText.h"
#include "platform/localserver/dialect/Functions.h"
#include "platform/localserver/dialect/Tokenizer.h"

#include <QHash>
#include <QRegularExpression>

#include <functional>
#include <optional>

namespace localserver::dialect {

const QStringList& DatabaseNames()
{
    static const QStringList names = {
        QStringLiteral("Billing"), QStringLiteral("Patient_Data"), QStringLiteral("Build_File"),
        QStringLiteral("Payroll"), QStringLiteral("ACCOUNTING"),   QStringLiteral("Password"),
        QStringLiteral("Prepaid"), QStringLiteral("Station"),      QStringLiteral("Inventory"),
    };
    return names;
}

QString CanonicalDatabase(const QString& name)
{
    for (const QString& known : DatabaseNames()) {
        if (known.compare(name, Qt::CaseInsensitive) == 0)
            return known;
    }
    return QString();
}

QString UserFunctionSqlName(const QString& database, const QString& name)
{
    return QStringLiteral("udf_%1_%2").arg(database.toLower(), name.toLower());
}

namespace {

// What a value is, as far as choosing between adding and concatenating, or reading a literal as a date.
enum class Kind { Unknown, Null, Text, Number, Date };

Kind KindOfDeclaredType(const QString& declared)
{
    const QString t = declared.toLower();
    if (t.isEmpty())
        return Kind::Unknown;
    if (t.contains(QLatin1String("date")) || t.contains(QLatin1String("time")))
        return Kind::Date;
    if (t.contains(QLatin1String("char")) || t.contains(QLatin1String("text")))
        return Kind::Text;
    return Kind::Number;
}

// money and smallmoney: numbers that the server writes as text with two decimals.
bool IsMoneyType(const QString& declared)
{
    return declared.compare(QLatin1String("money"), Qt::CaseInsensitive) == 0
           || declared.compare(QLatin1String("smallmoney"), Qt::CaseInsensitive) == 0;
}

// The decimals of numeric(p,s) and decimal(p,s), which the server writes as text with exactly s decimals;
// -1 for other types.
int DeclaredScale(const QString& declared)
{
    static const QRegularExpression pattern(QStringLiteral("^(?:numeric|decimal)\\(\\s*\\d+\\s*,\\s*(\\d+)\\s*\\)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    if (!declared.startsWith(QLatin1String("numeric("), Qt::CaseInsensitive)
        && !declared.startsWith(QLatin1String("decimal("), Qt::CaseInsensitive))
        return -1;
    const QRegularExpressionMatch m = pattern.match(declared);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString KindCode(Kind kind)
{
    switch (kind) {
    case Kind::Text: return QStringLiteral("t");
    case Kind::Number: return QStringLiteral("n");
    case Kind::Date: return QStringLiteral("d");
    default: return QString();
    }
}

struct Node {
    Token token;
    bool group = false;
    std::vector<Node> kids;  // a group's content, without the parentheses
};

using Nodes = std::vector<Node>;

bool IsWord(const Node& n, const char* upper)
{
    return !n.group && n.token.kind == TokenKind::Word && n.token.text.compare(QLatin1String(upper), Qt::CaseInsensitive) == 0;
}

bool IsNamePart(const Node& n)
{
    return !n.group && ((n.token.kind == TokenKind::Word && !IsKeyword(n.token.text)) || n.token.kind == TokenKind::QuotedName);
}

bool IsToken(const Node& n, TokenKind kind)
{
    return !n.group && n.token.kind == kind;
}

QString Upper(const Node& n)
{
    return n.group ? QString() : n.token.text.toUpper();
}

QString QuoteLiteral(const QString& value)
{
    QString doubled = value;
    doubled.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

QString QuoteName(const QString& name)
{
    bool plain = !name.isEmpty() && (name[0].isLetter() || name[0] == QLatin1Char('_'));
    for (QChar c : name) {
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_')) || c.unicode() > 127) {
            plain = false;
            break;
        }
    }
    if (plain && !IsKeyword(name))
        return name;
    QString doubled = name;
    doubled.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

// Parentheses become groups, so that every later step works on whole sub-expressions.
Nodes BuildTree(const std::vector<Token>& tokens, const QString& sql)
{
    std::vector<Nodes> stack(1);
    std::vector<Token> opens;
    for (const Token& t : tokens) {
        if (t.kind == TokenKind::LParen) {
            stack.emplace_back();
            opens.push_back(t);
        } else if (t.kind == TokenKind::RParen) {
            if (stack.size() == 1)
                throw db::Error(QStringLiteral("Incorrect syntax near ')' in the statement: %1").arg(sql), sql);
            Node g;
            g.group = true;
            g.token = opens.back();
            g.kids = std::move(stack.back());
            stack.pop_back();
            opens.pop_back();
            stack.back().push_back(std::move(g));
        } else {
            stack.back().push_back(Node{t, false, {}});
        }
    }
    if (stack.size() != 1)
        throw db::Error(QStringLiteral("Incorrect syntax: a parenthesis is not closed in the statement: %1").arg(sql), sql);
    return std::move(stack.front());
}

struct TableRef {
    QString database;
    QString table;
    QString alias;
    bool derived = false;             // (SELECT ...) alias
    QHash<QString, QString> columns;  // of a derived table: lower-case name -> declared type ("" unknown)
};

struct Expr {
    QString sql;
    Kind kind = Kind::Unknown;
    bool money = false;  // a money value (a Number)
    int scale = -1;      // the decimals of a numeric(p,s) value
};

// One item of a list level after its names, calls, literals and groups have been rewritten.
struct Item {
    enum Type { Operand, Op, Comma, Keyword } type = Operand;
    QString sql;
    Kind kind = Kind::Unknown;
    bool literal = false;  // a text literal; value holds its text
    QString value;
    bool column = false;   // a bare column reference (carries its own collation)
    bool compound = false; // an expression with operators of its own
    bool money = false;
    int scale = -1;
};

bool IsAsciiDigits(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// A whole number written as such: money with it (added, subtracted, multiplied, divided) stays money,
// where a decimal number would make the result a decimal.
bool IsIntegerLiteral(const Item& it)
{
    return it.type == Item::Operand && it.kind == Kind::Number && IsAsciiDigits(it.sql);
}

// "col >= 'abc' AND col < 'abd'" for a LIKE pattern that begins with the plain text abc; "" for any other
// pattern. The text collation orders ASCII text by its lower case, so the bound is taken from the lower case.
QString PrefixRange(const QString& column, const QString& pattern)
{
    QString prefix;
    for (const QChar c : pattern) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('['))
            break;
        if (c.unicode() < 0x20 || c.unicode() > 0x7d)
            return QString();
        prefix += c;
    }
    if (prefix.isEmpty() || prefix.size() == pattern.size() || prefix.endsWith(QLatin1Char(' ')))
        return QString();
    QString bound = prefix.toLower();
    bound[bound.size() - 1] = QChar(bound.back().unicode() + 1);
    return QStringLiteral("%1 >= %2 AND %1 < %3").arg(column, QuoteLiteral(prefix), QuoteLiteral(bound));
}

bool IsComparison(const QString& op)
{
    return op == QLatin1String("=") || op == QLatin1String("<>") || op == QLatin1String("!=")
           || op == QLatin1String("<") || op == QLatin1String(">") || op == QLatin1String("<=")
           || op == QLatin1String(">=") || op == QLatin1String("!<") || op == QLatin1String("!>");
}

class StatementTranslator {
public:
    StatementTranslator(const Catalog& catalog, QString currentDatabase, QString statement)
        : catalog_(catalog), current_(std::move(currentDatabase)), statement_(std::move(statement))
    {
    }

    [[noreturn]] void Fail(const QString& why) const
    {
        throw db::Error(QStringLiteral("The statement cannot be run on the embedded server (%1): %2").arg(why, statement_),
                        statement_);
    }

    QString Query(const Nodes& nodes);
    QList<Step> AlterTable(const Nodes& nodes);
    QString Condition(const Node& existsGroup);
    // A stand-alone test (IF ...): the expression in SQLite form.
    QString Expression(const Nodes& nodes)
    {
        CollectScope(nodes);
        return List(nodes, 0, nodes.size()).sql;
    }
    ProcedureCall Call(const Nodes& nodes);

private:
    struct NameChain {
        QStringList parts;  // "" where two dots meet
        size_t end = 0;     // index after the chain
    };

    struct ListContext {
        const QList<Kind>* targetKinds = nullptr;  // per comma position: the column each value goes into
    };

    NameChain ReadChain(const Nodes& nodes, size_t i) const;
    QString Database(const QString& written) const;
    TableRef ResolveTable(const QStringList& parts) const;
    QString TableSql(const TableRef& ref) const;
    size_t TableReference(const Nodes& nodes, size_t i, bool write, QString* sql, TableRef* ref);
    void CollectScope(const Nodes& nodes);
    QString ColumnType(const QStringList& parts) const;
    QHash<QString, QString> DerivedColumns(const Nodes& query) const;
    Expr List(const Nodes& nodes, size_t begin, size_t end) { return List(nodes, begin, end, ListContext()); }
    Expr List(const Nodes& nodes, size_t begin, size_t end, const ListContext& context);
    Expr Function(const QStringList& name, const Node& group);
    std::vector<Nodes> SplitArguments(const Nodes& nodes) const;
    QString TypeName(const Nodes& nodes) const;
    Expr Segment(const std::vector<Item>& items, size_t begin, size_t end) const;
    QString DateLiteral(const QString& text) const;
    QString NumberLiteral(const QString& text) const;
    QString SelectQuery(const Nodes& nodes);
    QList<Kind> KindsOfColumns(const TableRef& ref, const QStringList& columns) const;

    const Catalog& catalog_;
    QString current_;
    QString statement_;
    std::vector<TableRef> scope_;
};

StatementTranslator::NameChain StatementTranslator::ReadChain(const Nodes& nodes, size_t i) const
{
    NameChain chain;
    chain.parts << nodes[i].token.text;
    size_t j = i + 1;
    while (j < nodes.size() && IsToken(nodes[j], TokenKind::Dot)) {
        ++j;
        if (j < nodes.size() && (IsNamePart(nodes[j]) || (IsToken(nodes[j], TokenKind::Word)))) {
            chain.parts << nodes[j].token.text;
            ++j;
        } else if (j < nodes.size() && IsToken(nodes[j], TokenKind::Dot)) {
            chain.parts << QString();
        } else if (j < nodes.size() && IsToken(nodes[j], TokenKind::Operator) && nodes[j].token.text == QLatin1String("*")) {
            chain.parts << QStringLiteral("*");
            ++j;
            break;
        } else {
            Fail(QStringLiteral("a name ends with a dot"));
        }
    }
    chain.end = j;
    return chain;
}

QString StatementTranslator::Database(const QString& written) const
{
    const QString canonical = CanonicalDatabase(written);
    if (canonical.isEmpty()) {
        throw db::Error(QStringLiteral("Database '%1' does not exist. Make sure that the name is entered correctly.").arg(written),
                        statement_, 911);
    }
    return canonical;
}

TableRef StatementTranslator::ResolveTable(const QStringList& parts) const
{
    TableRef ref;
    if (parts.size() == 1) {
        ref.database = current_;
        ref.table = parts[0];
    } else if (parts.size() == 2) {
        // schema.table: only dbo exists here
        if (parts[0].compare(QLatin1String("dbo"), Qt::CaseInsensitive) != 0)
            Fail(QStringLiteral("unknown schema '%1'").arg(parts[0]));
        ref.database = current_;
        ref.table = parts[1];
    } else if (parts.size() == 3) {
        if (!parts[1].isEmpty() && parts[1].compare(QLatin1String("dbo"), Qt::CaseInsensitive) != 0)
            Fail(QStringLiteral("unknown schema '%1'").arg(parts[1]));
        ref.database = Database(parts[0]);
        ref.table = parts[2];
    } else {
        Fail(QStringLiteral("a table name has too many parts: %1").arg(parts.join(QLatin1Char('.'))));
    }
    if (ref.table.startsWith(QLatin1Char('#')))
        ref.database = QStringLiteral("temp");
    return ref;
}

QString StatementTranslator::TableSql(const TableRef& ref) const
{
    return ref.database + QLatin1Char('.') + QuoteName(ref.table);
}

// Reads one table of a FROM, JOIN, UPDATE, INTO or DELETE: the name (or a derived table), its alias and any
// locking hints, which the embedded server has no use for. Returns the index after it.
size_t StatementTranslator::TableReference(const Nodes& nodes, size_t i, bool write, QString* sql, TableRef* ref)
{
    if (i >= nodes.size())
        Fail(QStringLiteral("a table name is missing"));
    QString text;
    TableRef found;
    if (nodes[i].group) {
        if (nodes[i].kids.empty() || !IsWord(nodes[i].kids.front(), "SELECT"))
            Fail(QStringLiteral("a table name is missing"));
        if (write) {
            text = QLatin1Char('(') + SelectQuery(nodes[i].kids) + QLatin1Char(')');
        } else {
            CollectScope(nodes[i].kids);
            found.derived = true;
            found.columns = DerivedColumns(nodes[i].kids);
        }
        ++i;
    } else if (IsNamePart(nodes[i])) {
        const NameChain chain = ReadChain(nodes, i);
        found = ResolveTable(chain.parts);
        text = TableSql(found);
        i = chain.end;
    } else {
        Fail(QStringLiteral("a table name is missing before '%1'").arg(nodes[i].token.text));
    }
    auto isHints = [](const Node& g) {
        if (!g.group || g.kids.empty())
            return false;
        for (const Node& k : g.kids) {
            if (!(IsToken(k, TokenKind::Comma) || IsWord(k, "NOLOCK") || IsWord(k, "READUNCOMMITTED")
                  || IsWord(k, "ROWLOCK") || IsWord(k, "UPDLOCK") || IsWord(k, "HOLDLOCK")))
                return false;
        }
        return true;
    };
    for (int round = 0; round < 2; ++round) {
        if (i + 1 < nodes.size() && IsWord(nodes[i], "WITH") && isHints(nodes[i + 1]))
            i += 2;
        else if (i < nodes.size() && isHints(nodes[i]))
            i += 1;
        if (round == 0) {
            size_t j = i;
            if (j < nodes.size() && IsWord(nodes[j], "AS"))
                ++j;
            if (j < nodes.size() && IsNamePart(nodes[j])
                && !(j + 1 < nodes.size() && IsToken(nodes[j + 1], TokenKind::Dot))) {
                found.alias = nodes[j].token.text;
                text += QLatin1Char(' ') + QuoteName(found.alias);
                i = j + 1;
            }
        }
    }
    if (sql)
        *sql = text;
    if (ref)
        *ref = found;
    return i;
}

// Every table the statement names, with its alias, so that a column's declared type can be found wherever
// the column is written (the select list comes before the FROM that names its table).
void StatementTranslator::CollectScope(const Nodes& nodes)
{
    for (size_t i = 0; i < nodes.size(); ++i) {
        const Node& n = nodes[i];
        if (n.group) {
            CollectScope(n.kids);
            continue;
        }
        const QString word = Upper(n);
        const bool tableFollows = word == QLatin1String("FROM") || word == QLatin1String("JOIN")
                                  || word == QLatin1String("UPDATE") || word == QLatin1String("INTO")
                                  || (word == QLatin1String("DELETE") && i + 1 < nodes.size() && !IsWord(nodes[i + 1], "FROM"))
                                  || (word == QLatin1String("INSERT") && i + 1 < nodes.size() && !IsWord(nodes[i + 1], "INTO"));
        if (!tableFollows || i + 1 >= nodes.size())
            continue;
        size_t j = i + 1;
        while (j < nodes.size()) {
            TableRef ref;
            j = TableReference(nodes, j, false, nullptr, &ref);
            if (!ref.table.isEmpty() || (ref.derived && !ref.alias.isEmpty()))
                scope_.push_back(ref);
            if (word == QLatin1String("FROM") && j < nodes.size() && IsToken(nodes[j], TokenKind::Comma)) {
                ++j;
                continue;
            }
            break;
        }
        i = j - 1;
    }
}

// The declared type of a column written as column, alias.column or table.column; "" when unknown.
QString StatementTranslator::ColumnType(const QStringList& parts) const
{
    if (parts.isEmpty() || parts.back() == QLatin1String("*"))
        return QString();
    const QString column = parts.back();
    auto typeIn = [&](const TableRef& ref) {
        return ref.derived ? ref.columns.value(column.toLower()) : catalog_.ColumnType(ref.database, ref.table, column);
    };
    if (parts.size() == 1) {
        for (const TableRef& ref : scope_) {
            const QString type = typeIn(ref);
            if (!type.isEmpty())
                return type;
        }
        return QString();
    }
    const QString owner = parts[parts.size() - 2];
    for (const TableRef& ref : scope_) {
        if (ref.alias.compare(owner, Qt::CaseInsensitive) == 0
            || (ref.alias.isEmpty() && ref.table.compare(owner, Qt::CaseInsensitive) == 0))
            return typeIn(ref);
    }
    return QString();
}

// The columns of a derived table, (SELECT ...) alias, with the declared types of those that are a column
// of a table, an ISNULL of one, or a CAST or CONVERT: so that alias.column meets dates and money as the
// column it stands for. The first part of a UNION names and types the columns.
QHash<QString, QString> StatementTranslator::DerivedColumns(const Nodes& query) const
{
    QHash<QString, QString> columns;
    size_t i = 1;
    if (i < query.size() && (IsWord(query[i], "DISTINCT") || IsWord(query[i], "ALL")))
        ++i;
    if (i < query.size() && IsWord(query[i], "TOP"))
        i += 2;
    std::vector<Nodes> list(1);
    for (; i < query.size(); ++i) {
        const Node& n = query[i];
        if (IsWord(n, "FROM") || IsWord(n, "INTO") || IsWord(n, "WHERE") || IsWord(n, "UNION") || IsWord(n, "GROUP")
            || IsWord(n, "ORDER") || IsWord(n, "EXCEPT") || IsWord(n, "INTERSECT"))
            break;
        if (IsToken(n, TokenKind::Comma))
            list.emplace_back();
        else
            list.back().push_back(n);
    }
    // the declared type of an expression: a column, isnull(column, ...), cast(... as type), convert(type, ...)
    std::function<QString(const Nodes&)> typeOf = [&](const Nodes& e) -> QString {
        if (e.empty() || !IsNamePart(e[0]))
            return QString();
        const NameChain chain = ReadChain(e, 0);
        if (chain.end == e.size())
            return ColumnType(chain.parts);
        if (chain.end + 1 != e.size() || !e[chain.end].group || chain.parts.size() != 1)
            return QString();
        const QString fn = chain.parts[0].toUpper();
        const Nodes& args = e[chain.end].kids;
        std::vector<Nodes> split(1);
        for (const Node& a : args) {
            if (IsToken(a, TokenKind::Comma))
                split.emplace_back();
            else
                split.back().push_back(a);
        }
        if (fn == QLatin1String("ISNULL") || fn == QLatin1String("COALESCE"))
            return typeOf(split[0]);
        if (fn == QLatin1String("CONVERT") && split.size() >= 2)
            return TypeName(split[0]);
        if (fn == QLatin1String("CAST") && split.size() == 1) {
            for (size_t k = 1; k + 1 < split[0].size(); ++k) {
                if (IsWord(split[0][k], "AS"))
                    return TypeName(Nodes(split[0].begin() + long(k) + 1, split[0].end()));
            }
        }
        return QString();
    };
    for (const Nodes& item : list) {
        if (item.empty())
            continue;
        // "expression [AS] alias": the alias follows anything but a dot or an operator
        size_t expressionEnd = item.size();
        QString name;
        if (item.size() >= 2 && IsNamePart(item.back()) && !IsToken(item[item.size() - 2], TokenKind::Dot)
            && !IsToken(item[item.size() - 2], TokenKind::Operator)) {
            name = item.back().token.text;
            expressionEnd = item.size() - 1;
            if (IsWord(item[expressionEnd - 1], "AS"))
                --expressionEnd;
        }
        const Nodes expression(item.begin(), item.begin() + long(expressionEnd));
        try {
            if (name.isEmpty()) {
                if (expression.empty() || !IsNamePart(expression[0]))
                    continue;
                const NameChain chain = ReadChain(expression, 0);
                if (chain.end != expression.size() || chain.parts.back() == QLatin1String("*"))
                    continue;
                name = chain.parts.back();
            }
            if (!columns.contains(name.toLower()))
                columns.insert(name.toLower(), typeOf(expression).toLower());
        } catch (const db::Error&) {
            // what cannot be read here fails, naming the statement, where the query itself is translated
            if (!name.isEmpty() && !columns.contains(name.toLower()))
                columns.insert(name.toLower(), QString());
        }
    }
    return columns;
}

QList<Kind> StatementTranslator::KindsOfColumns(const TableRef& ref, const QStringList& columns) const
{
    QList<Kind> kinds;
    for (const QString& c : columns)
        kinds << KindOfDeclaredType(catalog_.ColumnType(ref.database, ref.table, c));
    return kinds;
}

std::vector<Nodes> StatementTranslator::SplitArguments(const Nodes& nodes) const
{
    std::vector<Nodes> args;
    if (nodes.empty())
        return args;
    args.emplace_back();
    for (const Node& n : nodes) {
        if (IsToken(n, TokenKind::Comma))
            args.emplace_back();
        else
            args.back().push_back(n);
    }
    for (const Nodes& a : args) {
        if (a.empty())
            Fail(QStringLiteral("an argument is missing"));
    }
    return args;
}

QString StatementTranslator::TypeName(const Nodes& nodes) const
{
    if (nodes.empty() || nodes[0].group || nodes[0].token.kind != TokenKind::Word)
        Fail(QStringLiteral("a data type is missing"));
    QString type = nodes[0].token.text.toLower();
    if (nodes.size() >= 2 && nodes[1].group) {
        QStringList sizes;
        for (const Node& k : nodes[1].kids) {
            if (IsToken(k, TokenKind::Number) || IsWord(k, "MAX"))
                sizes << k.token.text.toLower();
            else if (!IsToken(k, TokenKind::Comma))
                Fail(QStringLiteral("a data type size is not a number"));
        }
        type += QLatin1Char('(') + sizes.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    if (nodes.size() > (nodes.size() >= 2 && nodes[1].group ? 2u : 1u))
        Fail(QStringLiteral("unexpected text after the data type %1").arg(type));
    return type;
}

// A text literal that meets a number (a function's result, a sum, a number written as such): the server
// turns the text into the number, '' into 0; text that is no number fails as the server's conversion does.
QString StatementTranslator::NumberLiteral(const QString& text) const
{
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QStringLiteral("0");
    if (!number.match(t).hasMatch())
        return QStringLiteral("tsql_convert('int', %1, NULL, 't')").arg(QuoteLiteral(text));
    QString sql = t.startsWith(QLatin1Char('+')) ? t.mid(1) : t;
    if (sql.endsWith(QLatin1Char('.')))
        sql += QLatin1Char('0');
    const qsizetype point = sql.indexOf(QLatin1Char('.'));
    if (point == 0 || (point == 1 && sql[0] == QLatin1Char('-')))
        sql.insert(point, QLatin1Char('0'));
    return sql;
}

QString StatementTranslator::DateLiteral(const QString& text) const
{
    const std::optional<QDateTime> when = ParseDateTimeText(text);
    if (!when) {
        throw db::Error(QStringLiteral("Conversion failed when converting date and/or time from character string."),
                        statement_, 241);
    }
    return QuoteLiteral(StoredDateTime(*when));
}

Expr StatementTranslator::Function(const QStringList& name, const Node& group)
{
    if (name.size() > 1) {
        // A user function of one of the databases: Billing.dbo.fnX(...) or dbo.fnX(...).
        QString database = current_;
        if (name.size() == 3) {
            database = Database(name[0]);
            if (!name[1].isEmpty() && name[1].compare(QLatin1String("dbo"), Qt::CaseInsensitive) != 0)
                Fail(QStringLiteral("unknown schema '%1'").arg(name[1]));
        } else if (name.size() != 2 || name[0].compare(QLatin1String("dbo"), Qt::CaseInsensitive) != 0) {
            Fail(QStringLiteral("unknown function %1").arg(name.join(QLatin1Char('.'))));
        }
        const QString fn = name.back();
        if (!catalog_.HasFunction(database, fn)) {
            throw db::Error(QStringLiteral("Cannot find either column \"dbo\" or the user-defined function or aggregate \"%1.dbo.%2\", or the name is ambiguous.")
                                .arg(database, fn),
                            statement_, 4121);
        }
        QStringList args;
        for (const Nodes& a : SplitArguments(group.kids))
            args << List(a, 0, a.size()).sql;
        return {UserFunctionSqlName(database, fn) + QLatin1Char('(') + args.join(QLatin1String(", ")) + QLatin1Char(')'),
                Kind::Unknown};
    }

    const QString fn = name[0].toUpper();
    const std::vector<Nodes> rawArgs = SplitArguments(group.kids);
    auto arg = [&](size_t k) { return List(rawArgs[k], 0, rawArgs[k].size()); };
    auto expectArgs = [&](size_t low, size_t high) {
        if (rawArgs.size() < low || rawArgs.size() > high) {
            throw db::Error(QStringLiteral("The %1 function requires %2 argument(s).")
                                .arg(name[0], low == high ? QString::number(low) : QStringLiteral("%1 to %2").arg(low).arg(high)),
                            statement_, 174);
        }
    };
    auto call = [&](const QString& target, Kind kind, size_t low, size_t high) -> Expr {
        expectArgs(low, high);
        QStringList out;
        for (size_t k = 0; k < rawArgs.size(); ++k)
            out << arg(k).sql;
        return {target + QLatin1Char('(') + out.join(QLatin1String(", ")) + QLatin1Char(')'), kind};
    };
    auto datePart = [&](const Nodes& a) {
        static const QHash<QString, QString> parts = {
            {QStringLiteral("YEAR"), QStringLiteral("year")},     {QStringLiteral("YY"), QStringLiteral("year")},
            {QStringLiteral("YYYY"), QStringLiteral("year")},     {QStringLiteral("QUARTER"), QStringLiteral("quarter")},
            {QStringLiteral("QQ"), QStringLiteral("quarter")},    {QStringLiteral("Q"), QStringLiteral("quarter")},
            {QStringLiteral("MONTH"), QStringLiteral("month")},   {QStringLiteral("MM"), QStringLiteral("month")},
            {QStringLiteral("M"), QStringLiteral("month")},       {QStringLiteral("DAYOFYEAR"), QStringLiteral("dayofyear")},
            {QStringLiteral("DY"), QStringLiteral("dayofyear")},  {QStringLiteral("Y"), QStringLiteral("dayofyear")},
            {QStringLiteral("DAY"), QStringLiteral("day")},       {QStringLiteral("DD"), QStringLiteral("day")},
            {QStringLiteral("D"), QStringLiteral("day")},         {QStringLiteral("WEEK"), QStringLiteral("week")},
            {QStringLiteral("WK"), QStringLiteral("week")},       {QStringLiteral("WW"), QStringLiteral("week")},
            {QStringLiteral("WEEKDAY"), QStringLiteral("weekday")}, {QStringLiteral("DW"), QStringLiteral("weekday")},
            {QStringLiteral("HOUR"), QStringLiteral("hour")},     {QStringLiteral("HH"), QStringLiteral("hour")},
            {QStringLiteral("MINUTE"), QStringLiteral("minute")}, {QStringLiteral("MI"), QStringLiteral("minute")},
            {QStringLiteral("N"), QStringLiteral("minute")},      {QStringLiteral("SECOND"), QStringLiteral("second")},
            {QStringLiteral("SS"), QStringLiteral("second")},     {QStringLiteral("S"), QStringLiteral("second")},
            {QStringLiteral("MILLISECOND"), QStringLiteral("millisecond")}, {QStringLiteral("MS"), QStringLiteral("millisecond")},
        };
        if (a.size() != 1 || a[0].group || a[0].token.kind != TokenKind::Word || !parts.contains(a[0].token.text.toUpper()))
            Fail(QStringLiteral("%1 needs a date part such as day, month or year").arg(name[0]));
        return QuoteLiteral(parts.value(a[0].token.text.toUpper()));
    };

    if (fn == QLatin1String("ISNULL") || fn == QLatin1String("COALESCE")) {
        if (fn == QLatin1String("ISNULL"))
            expectArgs(2, 2);
        else
            expectArgs(2, 1000);
        QStringList out;
        Kind kind = Kind::Unknown;
        bool money = false;
        int scale = -1;
        for (size_t k = 0; k < rawArgs.size(); ++k) {
            const Expr e = arg(k);
            // a text written as the replacement of a date or a number is that date or number, as on the
            // hospital's server: isnull(DischargeDate, '') is 01/01/1900, isnull(Qty, '') is 0
            const bool textLiteral = rawArgs[k].size() == 1 && IsToken(rawArgs[k][0], TokenKind::String);
            if (textLiteral && kind == Kind::Date)
                out << DateLiteral(rawArgs[k][0].token.text);
            else if (textLiteral && kind == Kind::Number)
                out << NumberLiteral(rawArgs[k][0].token.text);
            else
                out << e.sql;
            if (kind == Kind::Unknown && e.kind != Kind::Null) {
                kind = e.kind;
                money = e.money;
                scale = e.scale;
            }
        }
        return {QStringLiteral("coalesce(") + out.join(QLatin1String(", ")) + QLatin1Char(')'), kind, money, scale};
    }
    if (fn == QLatin1String("GETDATE") || fn == QLatin1String("CURRENT_TIMESTAMP")) {
        expectArgs(0, 0);
        return {QStringLiteral("tsql_getdate()"), Kind::Date};
    }
    if (fn == QLatin1String("CONVERT") || fn == QLatin1String("CAST")) {
        QString type;
        Expr value;
        QString style = QStringLiteral("NULL");
        if (fn == QLatin1String("CONVERT")) {
            expectArgs(2, 3);
            type = TypeName(rawArgs[0]);
            value = arg(1);
            if (rawArgs.size() == 3) {
                if (rawArgs[2].size() != 1 || !IsToken(rawArgs[2][0], TokenKind::Number))
                    Fail(QStringLiteral("the style of CONVERT must be a number"));
                style = rawArgs[2][0].token.text;
            }
        } else {
            expectArgs(1, 1);
            const Nodes& inner = rawArgs[0];
            size_t as = inner.size();
            for (size_t k = 0; k < inner.size(); ++k) {
                if (IsWord(inner[k], "AS")) {
                    as = k;
                    break;
                }
            }
            if (as == inner.size() || as == 0)
                Fail(QStringLiteral("CAST needs AS and a data type"));
            value = List(inner, 0, as);
            type = TypeName(Nodes(inner.begin() + long(as) + 1, inner.end()));
        }
        const Kind kind = KindOfDeclaredType(type);
        // how a number is written as text: m for money, s<n> for a number of n decimals
        QString valueKind = KindCode(value.kind);
        if (value.money && value.kind == Kind::Number)
            valueKind = QStringLiteral("m");
        else if (value.scale > 0 && value.kind == Kind::Number)
            valueKind = QStringLiteral("s%1").arg(value.scale);
        return {QStringLiteral("tsql_convert(%1, %2, %3, %4)").arg(QuoteLiteral(type), value.sql, style, QuoteLiteral(valueKind)),
                kind, IsMoneyType(type), DeclaredScale(type)};
    }
    if (fn == QLatin1String("DATEDIFF")) {
        expectArgs(3, 3);
        return {QStringLiteral("tsql_datediff(%1, %2, %3)").arg(datePart(rawArgs[0]), arg(1).sql, arg(2).sql), Kind::Number};
    }
    if (fn == QLatin1String("DATEADD")) {
        expectArgs(3, 3);
        return {QStringLiteral("tsql_dateadd(%1, %2, %3)").arg(datePart(rawArgs[0]), arg(1).sql, arg(2).sql), Kind::Date};
    }
    if (fn == QLatin1String("DATEPART")) {
        expectArgs(2, 2);
        return {QStringLiteral("tsql_datepart(%1, %2)").arg(datePart(rawArgs[0]), arg(1).sql), Kind::Number};
    }
    if (fn == QLatin1String("YEAR") || fn == QLatin1String("MONTH") || fn == QLatin1String("DAY")) {
        expectArgs(1, 1);
        return {QStringLiteral("tsql_datepart('%1', %2)").arg(fn.toLower(), arg(0).sql), Kind::Number};
    }
    if (fn == QLatin1String("OBJECT_ID"))
        Fail(QStringLiteral("OBJECT_ID is only understood in a column-exists test"));

    struct Mapping {
        const char* target;
        Kind kind;
        int low;
        int high;
    };
    static const QHash<QString, Mapping> mappings = {
        {QStringLiteral("LEN"), {"tsql_len", Kind::Number, 1, 1}},
        {QStringLiteral("LEFT"), {"tsql_left", Kind::Text, 2, 2}},
        {QStringLiteral("RIGHT"), {"tsql_right", Kind::Text, 2, 2}},
        {QStringLiteral("SUBSTRING"), {"tsql_substring", Kind::Text, 3, 3}},
        {QStringLiteral("CHARINDEX"), {"tsql_charindex", Kind::Number, 2, 3}},
        {QStringLiteral("REPLACE"), {"tsql_replace", Kind::Text, 3, 3}},
        {QStringLiteral("STR"), {"tsql_str", Kind::Text, 1, 3}},
        {QStringLiteral("SPACE"), {"tsql_space", Kind::Text, 1, 1}},
        {QStringLiteral("REPLICATE"), {"tsql_replicate", Kind::Text, 2, 2}},
        {QStringLiteral("ISNUMERIC"), {"tsql_isnumeric", Kind::Number, 1, 1}},
        {QStringLiteral("LTRIM"), {"ltrim", Kind::Text, 1, 1}},
        {QStringLiteral("RTRIM"), {"rtrim", Kind::Text, 1, 1}},
        {QStringLiteral("UPPER"), {"upper", Kind::Text, 1, 1}},
        {QStringLiteral("LOWER"), {"lower", Kind::Text, 1, 1}},
        {QStringLiteral("COUNT"), {"count", Kind::Number, 1, 1}},
    };
    const auto mapping = mappings.constFind(fn);
    if (mapping != mappings.constEnd())
        return call(QString::fromLatin1(mapping->target), mapping->kind, size_t(mapping->low), size_t(mapping->high));
    if (fn == QLatin1String("ROUND") || fn == QLatin1String("ABS") || fn == QLatin1String("MAX") || fn == QLatin1String("MIN")
        || fn == QLatin1String("SUM") || fn == QLatin1String("AVG")) {
        const bool round = fn == QLatin1String("ROUND");
        if (round)
            expectArgs(2, 3);
        else
            expectArgs(1, 1);
        const Expr first = arg(0);
        QStringList out{first.sql};
        for (size_t k = 1; k < rawArgs.size(); ++k)
            out << arg(k).sql;
        const QString target = round ? QStringLiteral("tsql_round") : fn.toLower();
        // a sum or average is a number whatever it adds; each keeps money money
        const bool total = fn == QLatin1String("SUM") || fn == QLatin1String("AVG");
        // an average of decimals has more decimals than they have
        return {target + QLatin1Char('(') + out.join(QLatin1String(", ")) + QLatin1Char(')'), total ? Kind::Number : first.kind,
                first.money, fn == QLatin1String("AVG") ? -1 : first.scale};
    }
    Fail(QStringLiteral("the function %1 is not known to the embedded server").arg(name[0]));
}

// Adds or concatenates a run of operands joined by + and -, by what the operands are: text + text joins
// text, a date plus or minus a number moves the date by days, numbers add, and where neither side is
// known the choice is made on the values themselves.
Expr StatementTranslator::Segment(const std::vector<Item>& items, size_t begin, size_t end) const
{
    if (begin == end)
        Fail(QStringLiteral("an operand is missing"));
    struct Term {
        QString sql;
        Kind kind = Kind::Unknown;
        bool compound = false;
        bool money = false;
        int scale = -1;
        bool whole = false;     // so far a whole number written as such
        bool signOnly = false;  // a sign written, its operand still to come
        bool scaling = false;   // after * or /: money stays money only by an integer
    };
    std::vector<std::pair<QString, Term>> terms;  // operator before the term ("" for the first)
    QString pendingOp;
    Term term;
    bool termStarted = false;
    auto closeTerm = [&]() {
        terms.emplace_back(pendingOp, term);
        term = Term();
        termStarted = false;
    };
    bool expectOperand = true;
    for (size_t k = begin; k < end; ++k) {
        const Item& it = items[k];
        if (it.type == Item::Operand) {
            if (!expectOperand)
                Fail(QStringLiteral("an operator is missing before %1").arg(it.sql));
            if (termStarted) {
                term.sql += it.sql;
                if (term.kind == Kind::Unknown || term.kind == Kind::Null)
                    term.kind = it.kind;
                term.compound = true;
                if (term.signOnly) {
                    term.money = it.money;
                    term.scale = it.scale;
                } else if (term.scaling) {
                    term.money = (term.money && IsIntegerLiteral(it)) || (term.whole && it.money);
                }
                term.whole = false;
                term.signOnly = false;
                term.scaling = false;
            } else {
                term.sql = it.sql;
                term.kind = it.kind;
                term.compound = it.compound;
                term.money = it.money;
                term.scale = it.scale;
                term.whole = IsIntegerLiteral(it);
                termStarted = true;
            }
            expectOperand = false;
            continue;
        }
        const QString op = it.sql;
        if (expectOperand) {
            // a sign before an operand
            if (op != QLatin1String("-") && op != QLatin1String("+") && op != QLatin1String("~"))
                Fail(QStringLiteral("an operand is missing before '%1'").arg(op));
            term.sql += op;
            term.compound = true;
            if (!termStarted)
                term.signOnly = true;
            termStarted = true;
            if (term.kind == Kind::Unknown)
                term.kind = Kind::Number;
            continue;
        }
        if (op == QLatin1String("+") || op == QLatin1String("-")) {
            closeTerm();
            pendingOp = op;
        } else {
            term.sql += QLatin1Char(' ') + op + QLatin1Char(' ');
            term.kind = Kind::Number;
            term.compound = true;
            term.scaling = op == QLatin1String("*") || op == QLatin1String("/");
            term.scale = -1;
            if (!term.scaling)
                term.money = false;
        }
        expectOperand = true;
    }
    if (expectOperand)
        Fail(QStringLiteral("an operand is missing at the end of an expression"));
    closeTerm();

    if (terms.size() == 1)
        return {terms[0].second.sql, terms[0].second.kind, terms[0].second.money, terms[0].second.scale};

    auto wrap = [](const Term& t) { return t.compound ? QLatin1Char('(') + t.sql + QLatin1Char(')') : t.sql; };
    QString acc = terms[0].second.sql;
    Kind kind = terms[0].second.kind;
    bool accCompound = terms[0].second.compound;
    bool money = terms[0].second.money;
    for (size_t k = 1; k < terms.size(); ++k) {
        const QString& op = terms[k].first;
        const Term& t = terms[k].second;
        const QString left = accCompound ? QLatin1Char('(') + acc + QLatin1Char(')') : acc;
        auto known = [](Kind a) { return a == Kind::Text || a == Kind::Number || a == Kind::Date; };
        bool textToMoney = false;
        if (op == QLatin1String("+")) {
            if ((kind == Kind::Text || kind == Kind::Null) && (t.kind == Kind::Text || t.kind == Kind::Null)
                && (kind == Kind::Text || t.kind == Kind::Text)) {
                acc = left + QLatin1String(" || ") + wrap(t);
                kind = Kind::Text;
            } else if (kind == Kind::Number && t.kind == Kind::Number) {
                acc = left + QLatin1String(" + ") + wrap(t);
            } else if (kind == Kind::Date && t.kind == Kind::Number) {
                acc = QStringLiteral("tsql_dateadd('day', %1, %2)").arg(t.sql, acc);
            } else if (kind == Kind::Number && t.kind == Kind::Date) {
                acc = QStringLiteral("tsql_dateadd('day', %1, %2)").arg(acc, t.sql);
                kind = Kind::Date;
            } else if ((kind == Kind::Number && t.kind != Kind::Date) || (t.kind == Kind::Number && kind != Kind::Date)) {
                // T-SQL turns text into the number's type when the other side is a number
                textToMoney = (kind == Kind::Number && money) || (t.kind == Kind::Number && t.money);
                acc = textToMoney ? QStringLiteral("tsql_add(%1, %2, 'money')").arg(acc, t.sql)
                                  : QStringLiteral("tsql_add(%1, %2)").arg(acc, t.sql);
                kind = Kind::Number;
            } else if (known(kind) && known(t.kind)) {
                Fail(QStringLiteral("'+' cannot join these values"));
            } else {
                acc = QStringLiteral("tsql_add(%1, %2)").arg(acc, t.sql);
                kind = (kind == Kind::Text || t.kind == Kind::Text) ? Kind::Unknown : kind;
            }
        } else {
            if (kind == Kind::Date && t.kind == Kind::Number) {
                acc = QStringLiteral("tsql_dateadd('day', -(%1), %2)").arg(t.sql, acc);
            } else if (kind == Kind::Date && t.kind == Kind::Date) {
                acc = QStringLiteral("tsql_datediff('day', %1, %2)").arg(t.sql, acc);
                kind = Kind::Number;
            } else if (kind == Kind::Text && t.kind == Kind::Text) {
                Fail(QStringLiteral("'-' cannot subtract text"));
            } else {
                acc = left + QLatin1String(" - ") + wrap(t);
                kind = Kind::Number;
            }
        }
        // money plus or minus money, or a whole number, is money
        auto whole = [](const Term& x) { return !x.money && x.kind == Kind::Number && IsAsciiDigits(x.sql); };
        const bool accWhole = k == 1 && whole(terms[0].second);
        money = textToMoney || (kind == Kind::Number && ((money && (t.money || whole(t))) || (t.money && accWhole)));
        accCompound = true;
    }
    return {acc, kind, money};
}

Expr StatementTranslator::List(const Nodes& nodes, size_t begin, size_t end, const ListContext& context)
{
    std::vector<Item> items;
    items.reserve(end - begin);
    QString limit;
    QString previousKeyword;
    QString statementKeyword;
    TableRef insertTarget;
    QList<Kind> insertKinds;
    bool insertKindsKnown = false;
    bool inValues = false;  // the rows of INSERT ... VALUES (...), (...)
    std::vector<size_t> selectLists;  // where the select lists of INSERT ... SELECT [UNION SELECT ...] begin

    auto keyword = [&](const QString& sql) {
        Item it;
        it.type = Item::Keyword;
        it.sql = sql;
        items.push_back(it);
        previousKeyword = sql.toUpper();
        inValues = previousKeyword == QLatin1String("VALUES");
    };
    auto flushLimit = [&]() {
        if (!limit.isEmpty()) {
            keyword(QStringLiteral("LIMIT ") + limit);
            limit.clear();
        }
    };
    auto lastIsOperand = [&]() { return !items.empty() && items.back().type == Item::Operand; };
    auto isKeywordItem = [&](size_t back, const char* word) {
        return items.size() > back && items[items.size() - 1 - back].type == Item::Keyword
               && items[items.size() - 1 - back].sql.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    };
    auto afterSetOperator = [&]() {
        return isKeywordItem(0, "UNION") || isKeywordItem(0, "EXCEPT") || isKeywordItem(0, "INTERSECT")
               || (isKeywordItem(0, "ALL") && isKeywordItem(1, "UNION"));
    };
    // The last items are a date operand of its own, then IN or NOT IN.
    auto dateBeforeIn = [&]() {
        if (!isKeywordItem(0, "IN"))
            return false;
        const size_t back = isKeywordItem(1, "NOT") ? 2 : 1;
        if (items.size() <= back)
            return false;
        const size_t at = items.size() - 1 - back;
        if (items[at].type != Item::Operand || items[at].kind != Kind::Date)
            return false;
        return at == 0 || items[at - 1].type != Item::Op || IsComparison(items[at - 1].sql);
    };
    auto setOperatorAt = [&](size_t k) {
        return k < end && (IsWord(nodes[k], "UNION") || IsWord(nodes[k], "EXCEPT") || IsWord(nodes[k], "INTERSECT"));
    };
    // A member of a UNION [ALL], EXCEPT or INTERSECT with a TOP of its own: SQLite puts LIMIT only at the end
    // of the whole compound, so the member becomes a derived table with its limit inside.
    size_t memberStart = 0;  // item where the current SELECT begins
    bool compound = false;
    auto closeMemberWithTop = [&]() {
        Item open;
        open.type = Item::Keyword;
        open.sql = QStringLiteral("SELECT * FROM (");
        items.insert(items.begin() + long(memberStart), open);
        for (size_t& at : selectLists) {
            if (at >= memberStart)
                ++at;
        }
        keyword(QStringLiteral("LIMIT ") + limit + QLatin1Char(')'));
        limit.clear();
    };

    for (size_t i = begin; i < end;) {
        const Node& n = nodes[i];
        if (n.group) {
            Item it;
            const bool query = !n.kids.empty() && IsWord(n.kids.front(), "SELECT");
            if (query && (afterSetOperator() || (items.empty() && setOperatorAt(i + 1)))) {
                // a member written in parentheses, (SELECT TOP 1 ... ORDER BY ...) UNION ...
                keyword(QStringLiteral("SELECT * FROM (") + SelectQuery(n.kids) + QLatin1Char(')'));
                ++i;
                continue;
            }
            if (query) {
                it.sql = QLatin1Char('(') + SelectQuery(n.kids) + QLatin1Char(')');
            } else if (inValues) {
                ListContext values;
                values.targetKinds = insertKindsKnown ? &insertKinds : nullptr;
                it.sql = QLatin1Char('(') + List(n.kids, 0, n.kids.size(), values).sql + QLatin1Char(')');
            } else {
                // the list of "date IN (...)": each value meets the date as in a comparison
                ListContext context;
                QList<Kind> dates;
                if (dateBeforeIn()) {
                    dates.append(Kind::Date);
                    for (const Node& k : n.kids) {
                        if (IsToken(k, TokenKind::Comma))
                            dates.append(Kind::Date);
                    }
                    context.targetKinds = &dates;
                }
                const Expr inner = List(n.kids, 0, n.kids.size(), context);
                it.sql = QLatin1Char('(') + inner.sql + QLatin1Char(')');
                it.kind = inner.kind;
                it.money = inner.money;
                it.scale = inner.scale;
            }
            items.push_back(it);
            ++i;
            continue;
        }
        const Token& t = n.token;
        switch (t.kind) {
        case TokenKind::String: {
            Item it;
            it.sql = QuoteLiteral(t.text);
            it.kind = Kind::Text;
            it.literal = true;
            it.value = t.text;
            items.push_back(it);
            ++i;
            continue;
        }
        case TokenKind::Number: {
            Item it;
            it.sql = t.text;
            it.kind = Kind::Number;
            items.push_back(it);
            ++i;
            continue;
        }
        case TokenKind::Variable: {
            const QString v = t.text.toUpper();
            Item it;
            if (v == QLatin1String("@@ROWCOUNT"))
                it.sql = QStringLiteral("changes()");
            else if (v == QLatin1String("@@IDENTITY"))
                it.sql = QStringLiteral("last_insert_rowid()");
            else
                Fail(QStringLiteral("the variable %1 is not declared").arg(t.text));
            it.kind = Kind::Number;
            items.push_back(it);
            ++i;
            continue;
        }
        case TokenKind::Operator: {
            Item it;
            if (t.text == QLatin1String("*") && !lastIsOperand()) {
                it.sql = QStringLiteral("*");
                items.push_back(it);
            } else {
                it.type = Item::Op;
                it.sql = t.text == QLatin1String("!<") ? QStringLiteral(">=")
                       : t.text == QLatin1String("!>") ? QStringLiteral("<=")
                                                        : t.text;
                items.push_back(it);
            }
            ++i;
            continue;
        }
        case TokenKind::Comma: {
            Item it;
            it.type = Item::Comma;
            it.sql = QStringLiteral(",");
            items.push_back(it);
            previousKeyword = QStringLiteral(",");
            ++i;
            continue;
        }
        case TokenKind::Semicolon:
            ++i;
            continue;
        case TokenKind::Dot:
        case TokenKind::LParen:
        case TokenKind::RParen:
            Fail(QStringLiteral("incorrect syntax near '%1'").arg(t.text));
        case TokenKind::Word:
        case TokenKind::QuotedName:
            break;
        }

        const QString word = t.kind == TokenKind::Word ? t.text.toUpper() : QString();
        const bool isFunctionCall = i + 1 < end && nodes[i + 1].group
                                    && (word == QLatin1String("LEFT") || word == QLatin1String("RIGHT"));
        if (t.kind == TokenKind::Word && IsKeyword(t.text) && !isFunctionCall) {
            if (word == QLatin1String("NULL")) {
                Item it;
                it.sql = QStringLiteral("NULL");
                it.kind = Kind::Null;
                items.push_back(it);
                ++i;
                continue;
            }
            if (statementKeyword.isEmpty())
                statementKeyword = word;
            if (word == QLatin1String("SELECT")) {
                memberStart = items.size();
                keyword(t.text);
                ++i;
                if (i < end && (IsWord(nodes[i], "DISTINCT") || IsWord(nodes[i], "ALL"))) {
                    keyword(nodes[i].token.text);
                    ++i;
                }
                if (i < end && IsWord(nodes[i], "TOP")) {
                    ++i;
                    if (i < end && IsToken(nodes[i], TokenKind::Number)) {
                        limit = nodes[i].token.text;
                    } else if (i < end && nodes[i].group && nodes[i].kids.size() == 1
                               && IsToken(nodes[i].kids[0], TokenKind::Number)) {
                        limit = nodes[i].kids[0].token.text;
                    } else {
                        Fail(QStringLiteral("TOP needs a number"));
                    }
                    ++i;
                    if (i < end && (IsWord(nodes[i], "PERCENT") || IsWord(nodes[i], "WITH")))
                        Fail(QStringLiteral("TOP %1 is not supported").arg(nodes[i].token.text));
                }
                if (insertKindsKnown)
                    selectLists.push_back(items.size());
                continue;
            }
            if (word == QLatin1String("UNION") || word == QLatin1String("EXCEPT") || word == QLatin1String("INTERSECT")) {
                if (!limit.isEmpty())
                    closeMemberWithTop();
                compound = true;
                keyword(t.text);
                ++i;
                continue;
            }
            if (word == QLatin1String("INSERT")) {
                keyword(QStringLiteral("INSERT INTO"));
                ++i;
                if (i < end && IsWord(nodes[i], "INTO"))
                    ++i;
                QString sql;
                i = TableReference(nodes, i, true, &sql, &insertTarget);
                keyword(sql);
                if (i < end && nodes[i].group) {
                    QStringList columns;
                    for (const Node& c : nodes[i].kids) {
                        if (IsToken(c, TokenKind::Comma))
                            continue;
                        if (!IsNamePart(c))
                            Fail(QStringLiteral("the column list of INSERT holds something that is not a name"));
                        columns << c.token.text;
                    }
                    QStringList quoted;
                    for (const QString& c : columns)
                        quoted << QuoteName(c);
                    keyword(QLatin1Char('(') + quoted.join(QLatin1String(", ")) + QLatin1Char(')'));
                    insertKinds = KindsOfColumns(insertTarget, columns);
                    ++i;
                } else {
                    insertKinds = KindsOfColumns(insertTarget, catalog_.Columns(insertTarget.database, insertTarget.table));
                }
                insertKindsKnown = true;
                previousKeyword = QStringLiteral("INSERT");
                continue;
            }
            if (word == QLatin1String("VALUES")) {
                keyword(t.text);
                ++i;
                continue;
            }
            const bool fromLike = word == QLatin1String("FROM") || word == QLatin1String("JOIN")
                                  || word == QLatin1String("UPDATE") || word == QLatin1String("INTO");
            const bool deleteTable = word == QLatin1String("DELETE") && i + 1 < end && !IsWord(nodes[i + 1], "FROM");
            if (fromLike || deleteTable) {
                keyword(deleteTable ? QStringLiteral("DELETE FROM") : t.text);
                ++i;
                while (true) {
                    QString sql;
                    i = TableReference(nodes, i, true, &sql, nullptr);
                    keyword(sql);
                    if (word == QLatin1String("FROM") && i < end && IsToken(nodes[i], TokenKind::Comma)) {
                        keyword(QStringLiteral(","));
                        ++i;
                        continue;
                    }
                    break;
                }
                continue;
            }
            if (word == QLatin1String("EXISTS")) {
                if (i + 1 >= end || !nodes[i + 1].group || nodes[i + 1].kids.empty() || !IsWord(nodes[i + 1].kids.front(), "SELECT"))
                    Fail(QStringLiteral("EXISTS needs a sub-query"));
                Item it;
                it.sql = QStringLiteral("EXISTS (") + SelectQuery(nodes[i + 1].kids) + QLatin1Char(')');
                it.kind = Kind::Number;
                items.push_back(it);
                i += 2;
                continue;
            }
            if (word == QLatin1String("ORDER") || word == QLatin1String("GROUP")) {
                keyword(t.text);
                ++i;
                continue;
            }
            keyword(t.text);
            ++i;
            continue;
        }

        // a name: column, alias.column, or a function call
        const NameChain chain = ReadChain(nodes, i);
        if (lastIsOperand() && chain.parts.size() == 1 && !(chain.end < end && nodes[chain.end].group)) {
            // a column alias written without AS
            keyword(QStringLiteral("AS ") + QuoteName(chain.parts[0]));
            i = chain.end;
            continue;
        }
        if (chain.end < end && nodes[chain.end].group) {
            Expr e = Function(chain.parts, nodes[chain.end]);
            Item it;
            it.sql = e.sql;
            it.kind = e.kind;
            it.money = e.money;
            it.scale = e.scale;
            items.push_back(it);
            i = chain.end + 1;
            continue;
        }
        Item it;
        QStringList parts;
        if (chain.parts.size() == 4 && chain.parts[1].isEmpty()) {
            // db..table.column
            parts << Database(chain.parts[0]) << QuoteName(chain.parts[2]) << QuoteName(chain.parts[3]);
        } else {
            for (const QString& p : chain.parts) {
                if (p.isEmpty())
                    Fail(QStringLiteral("a column name has an empty part"));
                parts << (p == QLatin1String("*") ? p : QuoteName(p));
            }
        }
        it.sql = parts.join(QLatin1Char('.'));
        const QString declared = ColumnType(chain.parts);
        it.kind = KindOfDeclaredType(declared);
        it.money = IsMoneyType(declared);
        it.scale = DeclaredScale(declared);
        it.column = true;
        items.push_back(it);
        i = chain.end;
    }
    if (compound && !limit.isEmpty()) {
        // the last member's TOP: an ORDER BY after it sorts the whole compound, which a limit inside the
        // member cannot express
        for (size_t k = memberStart; k < items.size(); ++k) {
            if (items[k].type == Item::Keyword && items[k].sql.compare(QLatin1String("ORDER"), Qt::CaseInsensitive) == 0)
                Fail(QStringLiteral("TOP in the last part of a UNION followed by ORDER BY is not supported"));
        }
        closeMemberWithTop();
    }
    flushLimit();

    // Dates written as text become the stored form where they meet a date: in a comparison, a BETWEEN, or
    // a value for a date column.
    struct Seg {
        size_t begin;
        size_t end;
    };
    std::vector<Seg> segs;
    std::vector<size_t> boundaryBefore;  // index of the item that precedes each segment, or npos
    {
        size_t k = 0;
        size_t before = size_t(-1);
        while (k < items.size()) {
            const Item& it = items[k];
            const bool boundary = it.type == Item::Keyword || it.type == Item::Comma
                                  || (it.type == Item::Op && IsComparison(it.sql));
            if (boundary) {
                before = k;
                ++k;
                continue;
            }
            size_t j = k;
            while (j < items.size()) {
                const Item& x = items[j];
                if (x.type == Item::Keyword || x.type == Item::Comma || (x.type == Item::Op && IsComparison(x.sql)))
                    break;
                ++j;
            }
            segs.push_back({k, j});
            boundaryBefore.push_back(before);
            k = j;
        }
    }
    auto single = [&](const Seg& s) -> Item* { return s.end - s.begin == 1 ? &items[s.begin] : nullptr; };
    auto kindOf = [&](const Seg& s) {
        if (s.end - s.begin == 1)
            return items[s.begin].kind;
        for (size_t k = s.begin; k < s.end; ++k) {
            if (items[k].type == Item::Operand && items[k].kind == Kind::Date)
                return Kind::Date;
        }
        return Kind::Unknown;
    };
    auto adjacent = [&](size_t a, size_t b) {
        // segment b directly follows segment a across one boundary item
        return boundaryBefore[b] != size_t(-1) && boundaryBefore[b] == segs[a].end;
    };
    // a number other than a bare column (a column converts a text it is compared with by itself)
    auto isNumber = [&](const Seg& seg, const Item* alone) {
        if (alone)
            return alone->kind == Kind::Number && !alone->column;
        return Segment(items, seg.begin, seg.end).kind == Kind::Number;
    };
    // text that is no single literal meets a date: the server converts it when the statement runs
    std::vector<bool> asDate(segs.size(), false);
    for (size_t s = 0; s + 1 < segs.size(); ++s) {
        if (!adjacent(s, s + 1))
            continue;
        const Item& boundary = items[boundaryBefore[s + 1]];
        if (boundary.type == Item::Op && IsComparison(boundary.sql)) {
            Item* left = single(segs[s]);
            Item* right = single(segs[s + 1]);
            const Kind lk = kindOf(segs[s]);
            const Kind rk = kindOf(segs[s + 1]);
            if (lk == Kind::Date && right && right->literal)
                right->sql = DateLiteral(right->value);
            else if (rk == Kind::Date && left && left->literal)
                left->sql = DateLiteral(left->value);
            else if (lk == Kind::Date && !(right && right->literal)
                     && Segment(items, segs[s + 1].begin, segs[s + 1].end).kind == Kind::Text)
                asDate[s + 1] = true;
            else if (rk == Kind::Date && !(left && left->literal) && Segment(items, segs[s].begin, segs[s].end).kind == Kind::Text)
                asDate[s] = true;
            else if (right && right->literal && isNumber(segs[s], left))
                right->sql = NumberLiteral(right->value);
            else if (left && left->literal && isNumber(segs[s + 1], right))
                left->sql = NumberLiteral(left->value);
            else if (right && right->literal && !(left && left->column) && lk != Kind::Number)
                right->sql += QStringLiteral(" COLLATE ") + QLatin1String(kTextCollation);
            else if (left && left->literal && !(right && right->column) && rk != Kind::Number)
                left->sql += QStringLiteral(" COLLATE ") + QLatin1String(kTextCollation);
        } else if (boundary.type == Item::Keyword && boundary.sql.compare(QLatin1String("LIKE"), Qt::CaseInsensitive) == 0) {
            // A text column against a pattern that begins with plain text: the same test with the range of that
            // text added, so that an index of the column serves it. Every match lies in the range, so the
            // parenthesised pair means what the LIKE alone means, under NOT as well.
            Item* column = single(segs[s]);
            Item* pattern = single(segs[s + 1]);
            const size_t after = segs[s + 1].end;
            const bool escaped = after < items.size() && items[after].type == Item::Keyword
                                 && items[after].sql.compare(QLatin1String("ESCAPE"), Qt::CaseInsensitive) == 0;
            const QString range = column && pattern && column->column && column->kind == Kind::Text
                                          && pattern->literal && !escaped
                                      ? PrefixRange(column->sql, pattern->value)
                                      : QString();
            if (!range.isEmpty()) {
                column->sql.prepend(QLatin1Char('('));
                pattern->sql += QStringLiteral(" AND ") + range + QLatin1Char(')');
            }
        } else if (boundary.type == Item::Keyword && boundary.sql.compare(QLatin1String("BETWEEN"), Qt::CaseInsensitive) == 0
                   && kindOf(segs[s]) == Kind::Date) {
            for (size_t r = s + 1; r <= s + 2 && r < segs.size(); ++r) {
                Item* lit = single(segs[r]);
                if (lit && lit->literal)
                    lit->sql = DateLiteral(lit->value);
                else if (!lit && Segment(items, segs[r].begin, segs[r].end).kind == Kind::Text)
                    asDate[r] = true;
            }
        } else if (boundary.type == Item::Keyword && boundary.sql.compare(QLatin1String("BETWEEN"), Qt::CaseInsensitive) == 0
                   && isNumber(segs[s], single(segs[s]))) {
            for (size_t r = s + 1; r <= s + 2 && r < segs.size(); ++r) {
                Item* lit = single(segs[r]);
                if (lit && lit->literal)
                    lit->sql = NumberLiteral(lit->value);
            }
        }
    }
    // Values for date columns, by position: those of a VALUES row, or the select list of INSERT ... SELECT.
    auto applyTargets = [&](const QList<Kind>& kinds, size_t fromItem, size_t toItem) {
        size_t position = 0;
        size_t counted = fromItem;
        for (size_t s = 0; s < segs.size(); ++s) {
            if (segs[s].begin < fromItem || segs[s].end > toItem)
                continue;
            for (; counted < segs[s].begin; ++counted) {
                if (items[counted].type == Item::Comma)
                    ++position;
            }
            if (position >= size_t(kinds.size()) || kinds.at(qsizetype(position)) != Kind::Date)
                continue;
            Item* lit = single(segs[s]);
            if (lit && lit->literal)
                lit->sql = DateLiteral(lit->value);
            else if (!lit && Segment(items, segs[s].begin, segs[s].end).kind == Kind::Text)
                asDate[s] = true;
        }
    };
    if (context.targetKinds)
        applyTargets(*context.targetKinds, 0, items.size());
    for (const size_t selectListBegin : selectLists) {
        size_t selectListEnd = items.size();
        for (size_t k = selectListBegin; k < items.size(); ++k) {
            static const QStringList ends = {QStringLiteral("FROM"), QStringLiteral("WHERE"), QStringLiteral("GROUP"),
                                             QStringLiteral("ORDER"), QStringLiteral("HAVING"), QStringLiteral("UNION"),
                                             QStringLiteral("EXCEPT"), QStringLiteral("INTERSECT")};
            if (items[k].type == Item::Keyword && ends.contains(items[k].sql.section(QLatin1Char(' '), 0, 0).toUpper())) {
                selectListEnd = k;
                break;
            }
        }
        applyTargets(insertKinds, selectListBegin, selectListEnd);
    }

    // Assemble: every segment folded, boundaries as written.
    QString out;
    Kind kind = Kind::Unknown;
    bool money = false;
    int scale = -1;
    size_t k = 0;
    size_t segIndex = 0;
    int segmentCount = 0;
    bool onlyOneSegment = true;
    while (k < items.size()) {
        if (segIndex < segs.size() && segs[segIndex].begin == k) {
            Expr e = Segment(items, segs[segIndex].begin, segs[segIndex].end);
            if (asDate[segIndex]) {
                e.sql = QStringLiteral("tsql_convert('datetime', %1, NULL, 't')").arg(e.sql);
                e.kind = Kind::Date;
            }
            if (!out.isEmpty())
                out += QLatin1Char(' ');
            out += e.sql;
            kind = e.kind;
            money = e.money;
            scale = e.scale;
            ++segmentCount;
            k = segs[segIndex].end;
            ++segIndex;
            continue;
        }
        onlyOneSegment = false;
        const Item& it = items[k];
        if (it.type == Item::Comma)
            out += QLatin1Char(',');
        else {
            if (!out.isEmpty())
                out += QLatin1Char(' ');
            out += it.sql;
        }
        ++k;
    }
    if (!onlyOneSegment || segmentCount != 1) {
        kind = Kind::Unknown;
        money = false;
        scale = -1;
    }
    return {out, kind, money, scale};
}

QString StatementTranslator::SelectQuery(const Nodes& nodes)
{
    return List(nodes, 0, nodes.size()).sql;
}

QString StatementTranslator::Query(const Nodes& nodes)
{
    // T-SQL's UPDATE ... FROM joins the target to itself by name; SQLite's would join a second copy of it
    // and change every row, so it is refused rather than run differently.
    if (!nodes.empty() && IsWord(nodes.front(), "UPDATE")) {
        for (size_t i = 1; i < nodes.size(); ++i) {
            if (IsWord(nodes[i], "FROM"))
                Fail(QStringLiteral("UPDATE ... FROM is not supported"));
        }
    }
    CollectScope(nodes);
    // SELECT ... INTO table FROM ...: the embedded server creates the table from the query.
    if (!nodes.empty() && IsWord(nodes.front(), "SELECT")) {
        for (size_t i = 1; i < nodes.size(); ++i) {
            if (IsWord(nodes[i], "INTO")) {
                if (i + 1 >= nodes.size() || !IsNamePart(nodes[i + 1]))
                    Fail(QStringLiteral("SELECT INTO needs a table name"));
                const NameChain chain = ReadChain(nodes, i + 1);
                const TableRef target = ResolveTable(chain.parts);
                Nodes rest(nodes.begin(), nodes.begin() + long(i));
                rest.insert(rest.end(), nodes.begin() + long(chain.end), nodes.end());
                const QString select = List(rest, 0, rest.size()).sql;
                if (target.database == QLatin1String("temp"))
                    return QStringLiteral("CREATE TEMP TABLE %1 AS %2").arg(QuoteName(target.table), select);
                return QStringLiteral("CREATE TABLE %1 AS %2").arg(TableSql(target), select);
            }
        }
    }
    return List(nodes, 0, nodes.size()).sql;
}

// ALTER TABLE t ADD c type [NULL], ...: one ALTER per column, text columns with the server's collation.
QList<Step> StatementTranslator::AlterTable(const Nodes& nodes)
{
    if (nodes.size() < 4 || !IsWord(nodes[1], "TABLE"))
        Fail(QStringLiteral("only ALTER TABLE is supported"));
    TableRef ref;
    QString table;
    size_t i = TableReference(nodes, 2, true, &table, &ref);
    if (!ref.alias.isEmpty() || i >= nodes.size() || !IsWord(nodes[i], "ADD"))
        Fail(QStringLiteral("only ALTER TABLE ... ADD is supported"));
    ++i;
    QList<Step> steps;
    while (i < nodes.size()) {
        if (!IsNamePart(nodes[i]))
            Fail(QStringLiteral("a column name is missing after ADD"));
        const QString column = nodes[i].token.text;
        ++i;
        size_t typeEnd = i + 1;
        if (typeEnd < nodes.size() && nodes[typeEnd].group)
            ++typeEnd;
        const QString type = TypeName(Nodes(nodes.begin() + long(i), nodes.begin() + long(typeEnd)));
        i = typeEnd;
        QString sql = QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(table, QuoteName(column), type);
        if (KindOfDeclaredType(type) == Kind::Text)
            sql += QStringLiteral(" COLLATE ") + QLatin1String(kTextCollation);
        if (i < nodes.size() && IsWord(nodes[i], "NULL")) {
            sql += QStringLiteral(" NULL");
            ++i;
        } else if (i + 1 < nodes.size() && IsWord(nodes[i], "NOT") && IsWord(nodes[i + 1], "NULL")) {
            sql += QStringLiteral(" NOT NULL");
            i += 2;
        }
        if (i < nodes.size() && IsWord(nodes[i], "DEFAULT")) {
            if (i + 1 >= nodes.size() || !(IsToken(nodes[i + 1], TokenKind::String) || IsToken(nodes[i + 1], TokenKind::Number)))
                Fail(QStringLiteral("DEFAULT needs a literal"));
            sql += QStringLiteral(" DEFAULT ") + (nodes[i + 1].token.kind == TokenKind::String ? QuoteLiteral(nodes[i + 1].token.text)
                                                                                              : nodes[i + 1].token.text);
            i += 2;
        }
        Step step;
        step.kind = Step::Kind::Query;
        step.sql = sql;
        steps << step;
        if (i < nodes.size()) {
            if (!IsToken(nodes[i], TokenKind::Comma))
                Fail(QStringLiteral("unexpected '%1' after a column definition").arg(nodes[i].token.text));
            ++i;
        }
    }
    if (steps.isEmpty())
        Fail(QStringLiteral("ADD names no column"));
    return steps;
}

// The test of IF [NOT] EXISTS (...): a query that yields a row when the test holds. The schema test of
// start-up ("SELECT 1 FROM SYS.columns WHERE name = N'c' AND OBJECT_ID = OBJECT_ID(N'db..t')") reads the
// table's columns from SQLite's own catalogue.
QString StatementTranslator::Condition(const Node& group)
{
    const Nodes& q = group.kids;
    if (q.empty() || !IsWord(q.front(), "SELECT"))
        Fail(QStringLiteral("EXISTS needs a sub-query"));
    size_t from = 0;
    while (from < q.size() && !IsWord(q[from], "FROM"))
        ++from;
    const bool sysColumns = from + 4 < q.size() && IsWord(q[from + 1], "SYS") && IsToken(q[from + 2], TokenKind::Dot)
                            && IsWord(q[from + 3], "COLUMNS");
    if (!sysColumns) {
        // the sub-query's tables, so that its dates and text meet their columns as in any query
        CollectScope(q);
        return SelectQuery(q);
    }
    size_t i = from + 4;
    if (i >= q.size() || !IsWord(q[i], "WHERE"))
        Fail(QStringLiteral("a test of SYS.columns needs a column name and an OBJECT_ID"));
    ++i;
    QString column;
    QString object;
    while (i < q.size()) {
        if (i + 2 < q.size() && IsWord(q[i], "NAME") && IsToken(q[i + 1], TokenKind::Operator) && q[i + 1].token.text == QLatin1String("=")
            && IsToken(q[i + 2], TokenKind::String)) {
            column = q[i + 2].token.text;
            i += 3;
        } else if (i + 3 < q.size() && IsWord(q[i], "OBJECT_ID") && IsToken(q[i + 1], TokenKind::Operator)
                   && q[i + 1].token.text == QLatin1String("=") && IsWord(q[i + 2], "OBJECT_ID") && q[i + 3].group
                   && q[i + 3].kids.size() == 1 && IsToken(q[i + 3].kids[0], TokenKind::String)) {
            object = q[i + 3].kids[0].token.text;
            i += 4;
        } else {
            Fail(QStringLiteral("a test of SYS.columns needs a column name and an OBJECT_ID"));
        }
        if (i < q.size()) {
            if (!IsWord(q[i], "AND"))
                Fail(QStringLiteral("a test of SYS.columns joins its conditions with AND"));
            ++i;
        }
    }
    if (column.isEmpty() || object.isEmpty())
        Fail(QStringLiteral("a test of SYS.columns needs a column name and an OBJECT_ID"));
    const std::vector<Token> nameTokens = Tokenize(object);
    Nodes nameNodes;
    for (const Token& t : nameTokens)
        nameNodes.push_back(Node{t, false, {}});
    if (nameNodes.empty() || !IsNamePart(nameNodes[0]))
        Fail(QStringLiteral("OBJECT_ID needs a table name"));
    const NameChain chain = ReadChain(nameNodes, 0);
    if (chain.end != nameNodes.size())
        Fail(QStringLiteral("OBJECT_ID needs a table name"));
    const TableRef ref = ResolveTable(chain.parts);
    return QStringLiteral("SELECT 1 FROM pragma_table_info(%1, %2) WHERE name = %3 COLLATE NOCASE")
        .arg(QuoteLiteral(ref.table), QuoteLiteral(ref.database), QuoteLiteral(column));
}

// database..procedure 'a', NULL, 12, -3.5 (EXEC optional): positional values only.
ProcedureCall StatementTranslator::Call(const Nodes& nodes)
{
    size_t i = 0;
    if (i < nodes.size() && (IsWord(nodes[i], "EXEC") || IsWord(nodes[i], "EXECUTE")))
        ++i;
    if (i >= nodes.size() || !IsNamePart(nodes[i]))
        Fail(QStringLiteral("a procedure name is missing"));
    const NameChain chain = ReadChain(nodes, i);
    ProcedureCall call;
    const QStringList& p = chain.parts;
    if (p.size() == 1) {
        call.database = current_;
        call.name = p[0];
    } else if (p.size() == 2 && p[0].compare(QLatin1String("dbo"), Qt::CaseInsensitive) == 0) {
        call.database = current_;
        call.name = p[1];
    } else if (p.size() == 3 && (p[1].isEmpty() || p[1].compare(QLatin1String("dbo"), Qt::CaseInsensitive) == 0)) {
        call.database = CanonicalDatabase(p[0]);
        call.name = p[2];
    }
    const QString written = p.join(QLatin1Char('.'));
    if (call.database.isEmpty() || call.name.isEmpty() || !catalog_.HasProcedure(call.database, call.name))
        throw db::Error(QStringLiteral("Could not find stored procedure '%1'.").arg(written), statement_, 2812);
    i = chain.end;
    bool expectValue = true;
    while (i < nodes.size()) {
        const Node& n = nodes[i];
        if (!expectValue) {
            if (!IsToken(n, TokenKind::Comma))
                Fail(QStringLiteral("procedure values must be separated by commas, near '%1'").arg(n.group ? QStringLiteral("(") : n.token.text));
            expectValue = true;
            ++i;
            continue;
        }
        if (n.group)
            Fail(QStringLiteral("a procedure value cannot be an expression"));
        auto number = [&](const QString& text, bool negative) -> QVariant {
            bool ok = false;
            const qlonglong whole = text.toLongLong(&ok);
            if (ok)
                return QVariant(negative ? -whole : whole);
            const double real = text.toDouble(&ok);
            if (!ok)
                Fail(QStringLiteral("'%1' is not a number").arg(text));
            return QVariant(negative ? -real : real);
        };
        if (n.token.kind == TokenKind::String) {
            call.arguments << QVariant(n.token.text);
        } else if (n.token.kind == TokenKind::Number) {
            call.arguments << number(n.token.text, false);
        } else if (n.token.kind == TokenKind::Operator && (n.token.text == QLatin1String("-") || n.token.text == QLatin1String("+"))
                   && i + 1 < nodes.size() && IsToken(nodes[i + 1], TokenKind::Number)) {
            call.arguments << number(nodes[i + 1].token.text, n.token.text == QLatin1String("-"));
            ++i;
        } else if (IsWord(n, "NULL")) {
            call.arguments << QVariant();
        } else if (n.token.kind == TokenKind::Word && !IsKeyword(n.token.text)
                   && !(i + 1 < nodes.size() && (IsToken(nodes[i + 1], TokenKind::Dot) || nodes[i + 1].group))) {
            // a bare word is passed as text, as the server does
            call.arguments << QVariant(n.token.text);
        } else if (n.token.kind == TokenKind::Variable) {
            Fail(QStringLiteral("named or output procedure values are not supported"));
        } else {
            Fail(QStringLiteral("'%1' is not a procedure value").arg(n.token.text));
        }
        expectValue = false;
        ++i;
    }
    if (expectValue && !call.arguments.isEmpty())
        Fail(QStringLiteral("a procedure value is missing after the last comma"));
    return call;
}

// Splits a batch into statements and control flow.
class BatchTranslator {
public:
    BatchTranslator(const QString& text, const Catalog& catalog)
        : text_(text), catalog_(catalog), current_(catalog.CurrentDatabase())
    {
        if (CanonicalDatabase(current_).isEmpty())
            current_ = QStringLiteral("Billing");
        else
            current_ = CanonicalDatabase(current_);
    }

    QList<Step> Run(const Nodes& nodes)
    {
        size_t i = 0;
        QList<Step> steps = Block(nodes, i, false);
        return steps;
    }

private:
    [[noreturn]] void Fail(const QString& why) const
    {
        throw db::Error(QStringLiteral("The statement cannot be run on the embedded server (%1): %2").arg(why, text_), text_);
    }

    static bool StartsStatement(const QString& word)
    {
        static const QSet<QString> starts = {
            QStringLiteral("INSERT"), QStringLiteral("UPDATE"), QStringLiteral("DELETE"), QStringLiteral("USE"),
            QStringLiteral("IF"),     QStringLiteral("BEGIN"),  QStringLiteral("EXEC"),   QStringLiteral("EXECUTE"),
            QStringLiteral("DECLARE"), QStringLiteral("ALTER"), QStringLiteral("CREATE"), QStringLiteral("DROP"),
            QStringLiteral("TRUNCATE"), QStringLiteral("ELSE"), QStringLiteral("WHILE"),  QStringLiteral("RETURN"),
            QStringLiteral("PRINT"),  QStringLiteral("END"),
        };
        return starts.contains(word);
    }

    // The nodes of one statement from i: up to a semicolon, END of a block, or the next statement's first word.
    Nodes Statement(const Nodes& nodes, size_t& i)
    {
        Nodes out;
        const QString first = Upper(nodes[i]);
        int caseDepth = 0;
        bool selectSeen = false;
        QString previous;
        for (; i < nodes.size(); ++i) {
            const Node& n = nodes[i];
            if (IsToken(n, TokenKind::Semicolon))
                break;
            const QString word = (!n.group && n.token.kind == TokenKind::Word) ? n.token.text.toUpper() : QString();
            if (!out.empty() && !word.isEmpty()) {
                if (word == QLatin1String("CASE"))
                    ++caseDepth;
                else if (word == QLatin1String("END") && caseDepth > 0) {
                    --caseDepth;
                    out.push_back(n);
                    previous = word;
                    continue;
                }
                if (StartsStatement(word) && !(caseDepth > 0 && word == QLatin1String("ELSE")))
                    break;
                if (word == QLatin1String("SET") && first != QLatin1String("UPDATE"))
                    break;
                if (word == QLatin1String("SELECT")) {
                    const bool continues = previous == QLatin1String("UNION") || previous == QLatin1String("ALL")
                                           || previous == QLatin1String("EXCEPT") || previous == QLatin1String("INTERSECT")
                                           || (first == QLatin1String("INSERT") && !selectSeen);
                    if (!continues)
                        break;
                }
                if (word == QLatin1String("SELECT") || word == QLatin1String("VALUES"))
                    selectSeen = true;
            }
            previous = word;
            out.push_back(n);
        }
        return out;
    }

    QList<Step> Block(const Nodes& nodes, size_t& i, bool inBlock)
    {
        QList<Step> steps;
        while (i < nodes.size()) {
            const Node& n = nodes[i];
            if (IsToken(n, TokenKind::Semicolon)) {
                ++i;
                continue;
            }
            const QString word = (!n.group && n.token.kind == TokenKind::Word) ? n.token.text.toUpper() : QString();
            if (word == QLatin1String("END")) {
                if (!inBlock)
                    Fail(QStringLiteral("END without BEGIN"));
                ++i;
                return steps;
            }
            steps << One(nodes, i);
        }
        if (inBlock)
            Fail(QStringLiteral("BEGIN without END"));
        return steps;
    }

    QList<Step> One(const Nodes& nodes, size_t& i)
    {
        const Node& n = nodes[i];
        const QString word = (!n.group && n.token.kind == TokenKind::Word) ? n.token.text.toUpper() : QString();
        if (word == QLatin1String("BEGIN")) {
            ++i;
            return Block(nodes, i, true);
        }
        if (word == QLatin1String("USE")) {
            ++i;
            if (i >= nodes.size() || !(IsToken(nodes[i], TokenKind::Word) || IsToken(nodes[i], TokenKind::QuotedName)))
                Fail(QStringLiteral("USE needs a database name"));
            const QString database = CanonicalDatabase(nodes[i].token.text);
            if (database.isEmpty()) {
                throw db::Error(QStringLiteral("Database '%1' does not exist. Make sure that the name is entered correctly.")
                                    .arg(nodes[i].token.text),
                                text_, 911);
            }
            ++i;
            current_ = database;
            Step step;
            step.kind = Step::Kind::Use;
            step.database = database;
            return {step};
        }
        if (word == QLatin1String("IF")) {
            ++i;
            bool negate = false;
            if (i < nodes.size() && IsWord(nodes[i], "NOT")) {
                negate = true;
                ++i;
            }
            StatementTranslator condition(catalog_, current_, text_);
            Step step;
            step.kind = Step::Kind::If;
            step.negate = negate;
            if (i + 1 < nodes.size() && IsWord(nodes[i], "EXISTS") && nodes[i + 1].group
                && (i + 2 >= nodes.size() || IsWord(nodes[i + 2], "BEGIN") || StartsStatement(Upper(nodes[i + 2]))
                    || Upper(nodes[i + 2]) == QLatin1String("SELECT"))) {
                step.sql = condition.Condition(nodes[i + 1]);
                i += 2;
            } else {
                // any other test: a query that yields a row when the test is true (an unknown result is false,
                // so a NULL test takes the ELSE branch, as on the hospital's server)
                size_t end = i;
                while (end < nodes.size() && !IsToken(nodes[end], TokenKind::Semicolon) && !IsWord(nodes[end], "BEGIN")
                       && !StartsStatement(Upper(nodes[end])) && !IsWord(nodes[end], "SELECT"))
                    ++end;
                if (end == i)
                    Fail(QStringLiteral("IF has no test"));
                const Nodes test(nodes.begin() + long(i), nodes.begin() + long(end));
                step.sql = QStringLiteral("SELECT 1 WHERE ") + condition.Expression(test);
                i = end;
            }
            while (i < nodes.size() && IsToken(nodes[i], TokenKind::Semicolon))
                ++i;
            if (i >= nodes.size())
                Fail(QStringLiteral("IF has no statement to run"));
            step.body = One(nodes, i);
            while (i < nodes.size() && IsToken(nodes[i], TokenKind::Semicolon))
                ++i;
            if (i < nodes.size() && IsWord(nodes[i], "ELSE")) {
                ++i;
                while (i < nodes.size() && IsToken(nodes[i], TokenKind::Semicolon))
                    ++i;
                if (i >= nodes.size())
                    Fail(QStringLiteral("ELSE has no statement to run"));
                step.elseBody = One(nodes, i);
            }
            return {step};
        }
        if (word == QLatin1String("ELSE") || word == QLatin1String("DECLARE") || word == QLatin1String("WHILE")
            || word == QLatin1String("RETURN") || word == QLatin1String("PRINT") || word == QLatin1String("CREATE")
            || word == QLatin1String("DROP") || word == QLatin1String("TRUNCATE") || word == QLatin1String("SET"))
            Fail(QStringLiteral("%1 is not supported").arg(n.token.text));

        const size_t start = i;
        const Nodes statement = Statement(nodes, i);
        if (i == start)
            Fail(QStringLiteral("incorrect syntax near '%1'").arg(n.group ? QStringLiteral("(") : n.token.text));
        StatementTranslator translator(catalog_, current_, text_);
        const bool call = word == QLatin1String("EXEC") || word == QLatin1String("EXECUTE")
                          || (!n.group && (n.token.kind == TokenKind::QuotedName || (n.token.kind == TokenKind::Word && !IsKeyword(n.token.text))));
        if (call) {
            Step step;
            step.kind = Step::Kind::Call;
            step.call = translator.Call(statement);
            return {step};
        }
        if (word == QLatin1String("ALTER"))
            return translator.AlterTable(statement);
        const bool memberInParentheses = n.group && !n.kids.empty() && IsWord(n.kids.front(), "SELECT");
        if (word != QLatin1String("SELECT") && word != QLatin1String("INSERT") && word != QLatin1String("UPDATE")
            && word != QLatin1String("DELETE") && !memberInParentheses)
            Fail(QStringLiteral("%1 is not supported").arg(n.group ? QStringLiteral("(") : n.token.text));
        Step step;
        step.kind = Step::Kind::Query;
        step.sql = translator.Query(statement);
        return {step};
    }

    const QString& text_;
    const Catalog& catalog_;
    QString current_;
};

} // namespace

Translation Translate(const QString& tsql, const Catalog& catalog)
{
    const Nodes nodes = BuildTree(Tokenize(tsql), tsql);
    BatchTranslator batch(tsql, catalog);
    Translation translation;
    translation.steps = batch.Run(nodes);
    return translation;
}

} // namespace localserver::dialect
