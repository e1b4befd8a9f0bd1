#include "platform/localserver/dialect/Translator.h"

#include "platform/db/Error.h"
#include "platform/localserver/dialect/DateText.h"
#include "platform/localserver/dialect/Functions.h"
#include "platform/localserver/dialect/InlineFunctions.h"
#include "platform/localserver/dialect/Operands.h"
#include "platform/localserver/dialect/StatementShape.h"
#include "platform/localserver/dialect/StoredTypes.h"
#include "platform/localserver/dialect/Tokenizer.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <iterator>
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

QString VariableSlot(const QString& name)
{
    // @name and @@name apart; any character a slot's name cannot hold as its code.
    int i = 0;
    while (i < name.size() && name[i] == QLatin1Char('@'))
        ++i;
    QString slot = i > 1 ? QStringLiteral("@s_") : QStringLiteral("@v_");
    for (const QChar c : QStringView(name).mid(i)) {
        if (c.isLetterOrNumber() && c.unicode() < 128)
            slot += c.toLower();
        else
            slot += QStringLiteral("_%1_").arg(c.unicode());
    }
    return slot;
}

QString UserFunctionSqlName(const QString& database, const QString& name)
{
    return QStringLiteral("udf_%1_%2").arg(database.toLower(), name.toLower());
}

namespace {

QString KindCode(Kind kind)
{
    switch (kind) {
    case Kind::Text:
        return QStringLiteral("t");
    case Kind::Number:
        return QStringLiteral("n");
    case Kind::Date:
        return QStringLiteral("d");
    default:
        return QString();
    }
}

struct Node {
    Token token;
    bool group = false;
    std::vector<Node> kids; // a group's content, without the parentheses
};

using Nodes = std::vector<Node>;

bool IsWord(const Node& n, const char* upper)
{
    return !n.group && n.token.kind == TokenKind::Word &&
           n.token.text.compare(QLatin1String(upper), Qt::CaseInsensitive) == 0;
}

bool IsNamePart(const Node& n)
{
    return !n.group &&
           ((n.token.kind == TokenKind::Word && !IsKeyword(n.token.text)) || n.token.kind == TokenKind::QuotedName);
}

bool IsToken(const Node& n, TokenKind kind)
{
    return !n.group && n.token.kind == kind;
}

// The keyword a node spells; "" for anything but a word, so that a text or a quoted name spelling FROM
// or INSERT is never read as one.
const QString& Upper(const Node& n)
{
    static const QString none;
    return n.group || n.token.kind != TokenKind::Word ? none : n.token.upper;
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

// How deep parentheses, and IF and BEGIN blocks, may nest: as deep as the hospital's server nests
// sub-queries, far beyond what the program writes, and well within what the translator's recursion and
// SQLite's parser can take.
constexpr int kMaxNesting = 32;

[[noreturn]] void FailTooDeep(const QString& statement)
{
    FailUntranslatable(QStringLiteral("it nests more than %1 levels deep").arg(kMaxNesting), statement);
}

// A token as a node of the tree; a word with its upper-cased text, which every pass looking for keywords reads.
Node NodeOf(const Token& t)
{
    Node n{t, false, {}};
    if (t.kind == TokenKind::Word)
        n.token.upper = t.text.toUpper();
    return n;
}

// Parentheses become groups, so that every later step works on whole sub-expressions.
Nodes BuildTree(const std::vector<Token>& tokens, const QString& sql)
{
    std::vector<Nodes> stack(1);
    stack.front().reserve(tokens.size());
    std::vector<Token> opens;
    for (const Token& t : tokens) {
        if (t.kind == TokenKind::LParen) {
            if (stack.size() > size_t(kMaxNesting))
                FailTooDeep(sql);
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
            stack.back().push_back(NodeOf(t));
        }
    }
    if (stack.size() != 1)
        throw db::Error(QStringLiteral("Incorrect syntax: a parenthesis is not closed in the statement: %1").arg(sql),
                        sql);
    return std::move(stack.front());
}

struct TableRef {
    QString database;
    QString table;
    QString alias;
    bool derived = false;            // (SELECT ...) alias
    QHash<QString, QString> columns; // of a derived table: lower-case name -> declared type ("" unknown)
};

// The words that end a select list.
constexpr const char* kAfterSelectList[] = {"FROM", "INTO", "WHERE", "UNION", "GROUP", "ORDER", "EXCEPT", "INTERSECT"};

// The hospital's server computes an aggregate over values it reads row by row, and groups by such values: an
// expression holding a sub-query or another aggregate is neither, and it refuses both (its messages 130 and 144).
// SQLite runs them, so a statement the embedded server took would fail at the hospital: the translator refuses
// them as the server does.
bool IsAggregateName(const QString& upper)
{
    return upper == QLatin1String("SUM") || upper == QLatin1String("AVG") || upper == QLatin1String("MAX") ||
           upper == QLatin1String("MIN") || upper == QLatin1String("COUNT") || upper == QLatin1String("COUNT_BIG");
}

bool HoldsAggregateOrQuery(const Nodes& nodes, size_t begin = 0, size_t end = size_t(-1))
{
    end = std::min(end, nodes.size());
    for (size_t i = begin; i < end; ++i) {
        const Node& n = nodes[i];
        if (n.group) {
            if (!n.kids.empty() && IsWord(n.kids.front(), "SELECT"))
                return true;
            if (HoldsAggregateOrQuery(n.kids))
                return true;
        } else if (n.token.kind == TokenKind::Word && i + 1 < end && nodes[i + 1].group &&
                   IsAggregateName(n.token.text.toUpper())) {
            return true;
        }
    }
    return false;
}

// The items of a list written between commas; one empty item for no text.
std::vector<Nodes> SplitAtCommas(const Nodes& nodes)
{
    std::vector<Nodes> parts(1);
    for (const Node& n : nodes) {
        if (IsToken(n, TokenKind::Comma))
            parts.emplace_back();
        else
            parts.back().push_back(n);
    }
    return parts;
}

// The select list of a query (after SELECT, DISTINCT and TOP n, up to FROM or whatever follows it).
std::vector<Nodes> SelectList(const Nodes& query)
{
    size_t i = 1;
    if (i < query.size() && (IsWord(query[i], "DISTINCT") || IsWord(query[i], "ALL")))
        ++i;
    if (i < query.size() && IsWord(query[i], "TOP"))
        i += 2;
    const size_t from = std::min(i, query.size());
    size_t end = from;
    auto endsList = [&](const Node& n) {
        return std::any_of(std::begin(kAfterSelectList), std::end(kAfterSelectList),
                           [&](const char* w) { return IsWord(n, w); });
    };
    while (end < query.size() && !endsList(query[end]))
        ++end;
    return SplitAtCommas(Nodes(query.begin() + long(from), query.begin() + long(end)));
}

// "expression [AS] alias": the alias follows anything but a dot or an operator.
struct AliasedItem {
    Nodes expression;
    QString alias;
};

AliasedItem SplitAlias(const Nodes& item)
{
    if (item.size() < 2 || !IsNamePart(item.back()) || IsToken(item[item.size() - 2], TokenKind::Dot) ||
        IsToken(item[item.size() - 2], TokenKind::Operator))
        return {item, QString()};
    size_t expressionEnd = item.size() - 1;
    if (IsWord(item[expressionEnd - 1], "AS"))
        --expressionEnd;
    return {Nodes(item.begin(), item.begin() + long(expressionEnd)), item.back().token.text};
}

class StatementTranslator {
public:
    StatementTranslator(const Catalog& catalog, QString currentDatabase, QString statement)
        : catalog_(catalog), current_(std::move(currentDatabase)), statement_(std::move(statement))
    {
    }

    [[noreturn]] void Fail(const QString& why) const { FailUntranslatable(why, statement_); }

    QString Query(const Nodes& nodes);
    QList<int> TextColumns(const Nodes& query) const;
    QList<Step> AlterTable(const Nodes& nodes);
    QString EmptyKeyedTable(const Nodes& items, const TableRef& target, const Nodes& rest) const;
    QList<Step> CreateIndex(const Nodes& nodes);
    QString Condition(const Node& existsGroup);
    QString ObjectTest(const Nodes& query, size_t where);
    QHash<QString, QString> CatalogTest(const Nodes& query, size_t where, const QString& view, const QString& usage);
    // A stand-alone test (IF ...): the expression in SQLite form.
    QString Expression(const Nodes& nodes)
    {
        CollectScope(nodes);
        return List(nodes, 0, nodes.size()).sql;
    }
    ProcedureCall Call(const Nodes& nodes);
    ProcedureCall CalledProcedure(const QStringList& parts) const;
    QVariant ProcedureValue(const Nodes& nodes, size_t& i) const;
    QVariant NumberValue(const QString& text, bool negative) const;

private:
    struct NameChain {
        QStringList parts; // "" where two dots meet
        size_t end = 0;    // index after the chain
    };

    struct ListContext {
        const QList<Kind>* targetKinds = nullptr;     // per comma position: the column each value goes into
        const QList<QString>* targetStored = nullptr; // per comma position: the type that converts it, or ""
    };
    class LevelReader;

    NameChain ReadChain(const Nodes& nodes, size_t i) const;
    QString Database(const QString& written) const;
    TableRef ResolveTable(const QStringList& parts) const;
    QString TableSql(const TableRef& ref) const;
    size_t TableReference(const Nodes& nodes, size_t i, bool write, QString* sql, TableRef* ref);
    void CollectScope(const Nodes& nodes);
    QString ColumnType(const QStringList& parts) const;
    QHash<QString, QString> DerivedColumns(const Nodes& query) const;
    QString DeclaredTypeOf(const Nodes& expression) const;
    QString BareColumnName(const Nodes& expression) const;
    Expr List(const Nodes& nodes, size_t begin, size_t end) { return List(nodes, begin, end, ListContext()); }
    Expr List(const Nodes& nodes, size_t begin, size_t end, const ListContext& context);
    Expr Function(const QStringList& name, const Node& group);
    Expr UserFunction(const QStringList& name, const Node& group);
    Expr Inlined(const InlineFunction& function, const Node& group);
    class BuiltInCall;
    std::vector<Nodes> SplitArguments(const Nodes& nodes) const;
    QString TypeName(const Nodes& nodes) const;
    QString SelectQuery(const Nodes& nodes);
    QList<Kind> KindsOfColumns(const TableRef& ref, const QStringList& columns) const;
    QList<QString> StoredColumns(const TableRef& ref, const QStringList& columns) const;

    const Catalog& catalog_;
    QString current_;
    QString statement_;
    std::vector<TableRef> scope_;
    // How many inline functions' expressions the one being read stands in: a function that reads itself, or two that
    // read each other, would be put in place without end.
    int inlining_ = 0;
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
        } else if (j < nodes.size() && IsToken(nodes[j], TokenKind::Operator) &&
                   nodes[j].token.text == QLatin1String("*")) {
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
        throw db::Error(
            QStringLiteral("Database '%1' does not exist. Make sure that the name is entered correctly.").arg(written),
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
        // The hospital's server names the accounting vendor file in every database (a synonym): a bare VEND
        // that the current database lacks is that file.
        if (ref.table.compare(QLatin1String("VEND"), Qt::CaseInsensitive) == 0 &&
            !catalog_.HasTable(current_, ref.table))
            ref.database = QStringLiteral("ACCOUNTING");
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
            if (!(IsToken(k, TokenKind::Comma) || IsWord(k, "NOLOCK") || IsWord(k, "READUNCOMMITTED") ||
                  IsWord(k, "ROWLOCK") || IsWord(k, "UPDLOCK") || IsWord(k, "HOLDLOCK")))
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
            if (j < nodes.size() && IsNamePart(nodes[j]) &&
                !(j + 1 < nodes.size() && IsToken(nodes[j + 1], TokenKind::Dot))) {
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
        const bool tableFollows =
            word == QLatin1String("FROM") || word == QLatin1String("JOIN") || word == QLatin1String("UPDATE") ||
            word == QLatin1String("INTO") ||
            (word == QLatin1String("DELETE") && i + 1 < nodes.size() && !IsWord(nodes[i + 1], "FROM")) ||
            (word == QLatin1String("INSERT") && i + 1 < nodes.size() && !IsWord(nodes[i + 1], "INTO"));
        if (!tableFollows || i + 1 >= nodes.size())
            continue;
        // the server's catalogue (SYS.columns ...) is read by a test of its own (Condition), no table of the scope
        if (i + 2 < nodes.size() && IsWord(nodes[i + 1], "SYS") && IsToken(nodes[i + 2], TokenKind::Dot))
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
        if (ref.alias.compare(owner, Qt::CaseInsensitive) == 0 ||
            (ref.alias.isEmpty() && ref.table.compare(owner, Qt::CaseInsensitive) == 0))
            return typeIn(ref);
    }
    return QString();
}

// The declared type of an expression that is a column, isnull(column, ...), cast(... as type) or
// convert(type, ...); "" for any other.
QString StatementTranslator::DeclaredTypeOf(const Nodes& e) const
{
    if (e.empty() || !IsNamePart(e[0]))
        return QString();
    const NameChain chain = ReadChain(e, 0);
    if (chain.end == e.size())
        return ColumnType(chain.parts);
    if (chain.end + 1 != e.size() || !e[chain.end].group || chain.parts.size() != 1)
        return QString();
    const QString fn = chain.parts[0].toUpper();
    const std::vector<Nodes> args = SplitAtCommas(e[chain.end].kids);
    if (fn == QLatin1String("ISNULL") || fn == QLatin1String("COALESCE"))
        return DeclaredTypeOf(args[0]);
    if (fn == QLatin1String("CONVERT") && args.size() >= 2)
        return TypeName(args[0]);
    if (fn != QLatin1String("CAST") || args.size() != 1)
        return QString();
    const Nodes& inner = args[0];
    for (size_t k = 1; k + 1 < inner.size(); ++k) {
        if (IsWord(inner[k], "AS"))
            return TypeName(Nodes(inner.begin() + long(k) + 1, inner.end()));
    }
    return QString();
}

// The name a select-list expression without an alias gives its column: that of a bare column; "" for
// any other.
QString StatementTranslator::BareColumnName(const Nodes& expression) const
{
    if (expression.empty() || !IsNamePart(expression[0]))
        return QString();
    const NameChain chain = ReadChain(expression, 0);
    if (chain.end != expression.size() || chain.parts.back() == QLatin1String("*"))
        return QString();
    return chain.parts.back();
}

// The columns of a derived table, (SELECT ...) alias, with the declared types of those that are a column
// of a table, an ISNULL of one, or a CAST or CONVERT: so that alias.column meets dates and money as the
// column it stands for. The first part of a UNION names and types the columns.
QHash<QString, QString> StatementTranslator::DerivedColumns(const Nodes& query) const
{
    QHash<QString, QString> columns;
    for (const Nodes& item : SelectList(query)) {
        if (item.empty())
            continue;
        const AliasedItem aliased = SplitAlias(item);
        QString name = aliased.alias;
        try {
            if (name.isEmpty())
                name = BareColumnName(aliased.expression);
            if (!name.isEmpty() && !columns.contains(name.toLower()))
                columns.insert(name.toLower(), DeclaredTypeOf(aliased.expression).toLower());
        } catch (const db::Error&) {
            // what cannot be read here fails, naming the statement, where the query itself is translated
            if (!name.isEmpty() && !columns.contains(name.toLower()))
                columns.insert(name.toLower(), QString());
        }
    }
    return columns;
}

// The columns of a query's result that are text by their expression: a CONVERT or CAST to a character type, or an
// ISNULL of one. A star stops the count: the columns after it are not known by their place.
QList<int> StatementTranslator::TextColumns(const Nodes& query) const
{
    QList<int> text;
    const std::vector<Nodes> items = SelectList(query);
    for (size_t c = 0; c < items.size(); ++c) {
        const Nodes& item = items[c];
        if (item.empty())
            break;
        const AliasedItem aliased = SplitAlias(item);
        if (aliased.expression.empty() || aliased.expression.back().token.text == QLatin1String("*"))
            break;
        try {
            const QString type = DeclaredTypeOf(aliased.expression);
            if (!type.isEmpty() && KindOfDeclaredType(type) == Kind::Text)
                text << int(c);
        } catch (const db::Error&) {
            // what cannot be read here fails, naming the statement, where the query itself is translated
        }
    }
    return text;
}

QList<Kind> StatementTranslator::KindsOfColumns(const TableRef& ref, const QStringList& columns) const
{
    QList<Kind> kinds;
    for (const QString& c : columns)
        kinds << KindOfDeclaredType(catalog_.ColumnType(ref.database, ref.table, c));
    return kinds;
}

// The declared type of each column that converts what is written into it (a number, a bit, a date...), "" for the
// others: decided once for the statement, so that no row asks again.
QList<QString> StatementTranslator::StoredColumns(const TableRef& ref, const QStringList& columns) const
{
    QList<QString> stored;
    for (const QString& c : columns) {
        const QString declared = catalog_.ColumnType(ref.database, ref.table, c);
        stored << (StoredTypeOf(declared).Converts() ? declared : QString());
    }
    return stored;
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

// A user function of one of the databases: Billing.dbo.fnX(...) or dbo.fnX(...).
Expr StatementTranslator::UserFunction(const QStringList& name, const Node& group)
{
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
        throw db::Error(QStringLiteral("Cannot find either column \"dbo\" or the user-defined function or aggregate "
                                       "\"%1.dbo.%2\", or the name is ambiguous.")
                            .arg(database, fn),
                        statement_, 4121);
    }
    if (const std::shared_ptr<const InlineFunction> inlined = FindInlineFunction(database, fn))
        return Inlined(*inlined, group);
    QStringList args;
    for (const Nodes& a : SplitArguments(group.kids))
        args << List(a, 0, a.size()).sql;
    return {UserFunctionSqlName(database, fn) + QLatin1Char('(') + args.join(QLatin1String(", ")) + QLatin1Char(')'),
            Kind::Unknown};
}

// A function written in T-SQL as one RETURN of an expression: the expression in the call's place, each parameter
// replaced by its argument in parentheses, read as the rest of the statement is.
Expr StatementTranslator::Inlined(const InlineFunction& function, const Node& group)
{
    const std::vector<Nodes> args = SplitArguments(group.kids);
    if (args.size() != size_t(function.parameters.size()))
        throw db::Error(
            QStringLiteral("An insufficient number of arguments were supplied for the procedure or function "
                           "%1.dbo.%2.")
                .arg(function.database, function.name),
            statement_, 313);
    const std::function<void(Nodes&)> substitute = [&](Nodes& nodes) {
        for (Node& n : nodes) {
            if (n.group) {
                substitute(n.kids);
                continue;
            }
            if (n.token.kind != TokenKind::Variable)
                continue;
            const qsizetype at = function.parameters.indexOf(n.token.text.toLower());
            if (at < 0)
                Fail(QStringLiteral("the function %1 reads %2, which is none of its parameters")
                         .arg(function.name, n.token.text));
            Node argument;
            argument.group = true;
            argument.token = Token{TokenKind::LParen, QStringLiteral("(")};
            argument.kids = args[size_t(at)];
            n = std::move(argument);
        }
    };
    Nodes body = BuildTree(function.body, statement_);
    substitute(body);
    if (inlining_ >= kMaxNesting)
        FailTooDeep(statement_);
    ++inlining_;
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{inlining_};
    const Expr e = List(body, 0, body.size());
    return {QLatin1Char('(') + e.sql + QLatin1Char(')'), e.kind, e.money, e.scale};
}

// One call of a built-in function: its name as written and its arguments, each translated on demand.
class StatementTranslator::BuiltInCall {
public:
    BuiltInCall(StatementTranslator& translator, const QString& name, const Node& group)
        : st_(translator), name_(name), fn_(name.toUpper()), args_(translator.SplitArguments(group.kids))
    {
    }

    Expr Translate()
    {
        if (IsAggregateName(fn_)) {
            for (const Nodes& arg : args_)
                if (HoldsAggregateOrQuery(arg))
                    throw db::Error(QStringLiteral("Cannot perform an aggregate function on an expression containing "
                                                   "an aggregate or a subquery."),
                                    st_.statement_, 130);
        }
        using Handler = Expr (BuiltInCall::*)();
        static const QHash<QString, Handler> handlers = {
            {QStringLiteral("ISNULL"), &BuiltInCall::Coalesce},
            {QStringLiteral("COALESCE"), &BuiltInCall::Coalesce},
            {QStringLiteral("NULLIF"), &BuiltInCall::NullIf},
            {QStringLiteral("GETDATE"), &BuiltInCall::GetDate},
            {QStringLiteral("CURRENT_TIMESTAMP"), &BuiltInCall::GetDate},
            {QStringLiteral("CONVERT"), &BuiltInCall::Convert},
            {QStringLiteral("CAST"), &BuiltInCall::Cast},
            {QStringLiteral("DATEDIFF"), &BuiltInCall::DateDiff},
            {QStringLiteral("DATEADD"), &BuiltInCall::DateAdd},
            {QStringLiteral("DATEPART"), &BuiltInCall::DatePart},
            {QStringLiteral("YEAR"), &BuiltInCall::DatePartOf},
            {QStringLiteral("MONTH"), &BuiltInCall::DatePartOf},
            {QStringLiteral("DAY"), &BuiltInCall::DatePartOf},
            {QStringLiteral("ROUND"), &BuiltInCall::Round},
            {QStringLiteral("ABS"), &BuiltInCall::Aggregate},
            {QStringLiteral("MAX"), &BuiltInCall::Aggregate},
            {QStringLiteral("MIN"), &BuiltInCall::Aggregate},
            {QStringLiteral("SUM"), &BuiltInCall::Aggregate},
            {QStringLiteral("AVG"), &BuiltInCall::Aggregate},
            {QStringLiteral("OBJECT_DEFINITION"), &BuiltInCall::ObjectDefinition},
        };
        const auto handler = handlers.constFind(fn_);
        if (handler != handlers.constEnd())
            return (this->*handler.value())();
        if (fn_ == QLatin1String("OBJECT_ID"))
            st_.Fail(QStringLiteral("OBJECT_ID is only understood in a column-exists test"));
        return Mapped();
    }

private:
    Expr Arg(size_t k) { return st_.List(args_[k], 0, args_[k].size()); }

    void ExpectArgs(size_t low, size_t high) const
    {
        if (args_.size() < low || args_.size() > high) {
            throw db::Error(
                QStringLiteral("The %1 function requires %2 argument(s).")
                    .arg(name_, low == high ? QString::number(low) : QStringLiteral("%1 to %2").arg(low).arg(high)),
                st_.statement_, 174);
        }
    }

    QStringList Args()
    {
        QStringList out;
        for (size_t k = 0; k < args_.size(); ++k)
            out << Arg(k).sql;
        return out;
    }

    static QString CallSql(const QString& target, const QStringList& args)
    {
        return target + QLatin1Char('(') + args.join(QLatin1String(", ")) + QLatin1Char(')');
    }

    bool IsTextLiteral(size_t k) const { return args_[k].size() == 1 && IsToken(args_[k][0], TokenKind::String); }

    // The date part named by argument k, as the dialect's date functions take it.
    QString DatePartArg(size_t k) const
    {
        static const QHash<QString, QString> parts = {
            {QStringLiteral("YEAR"), QStringLiteral("year")},
            {QStringLiteral("YY"), QStringLiteral("year")},
            {QStringLiteral("YYYY"), QStringLiteral("year")},
            {QStringLiteral("QUARTER"), QStringLiteral("quarter")},
            {QStringLiteral("QQ"), QStringLiteral("quarter")},
            {QStringLiteral("Q"), QStringLiteral("quarter")},
            {QStringLiteral("MONTH"), QStringLiteral("month")},
            {QStringLiteral("MM"), QStringLiteral("month")},
            {QStringLiteral("M"), QStringLiteral("month")},
            {QStringLiteral("DAYOFYEAR"), QStringLiteral("dayofyear")},
            {QStringLiteral("DY"), QStringLiteral("dayofyear")},
            {QStringLiteral("Y"), QStringLiteral("dayofyear")},
            {QStringLiteral("DAY"), QStringLiteral("day")},
            {QStringLiteral("DD"), QStringLiteral("day")},
            {QStringLiteral("D"), QStringLiteral("day")},
            {QStringLiteral("WEEK"), QStringLiteral("week")},
            {QStringLiteral("WK"), QStringLiteral("week")},
            {QStringLiteral("WW"), QStringLiteral("week")},
            {QStringLiteral("WEEKDAY"), QStringLiteral("weekday")},
            {QStringLiteral("DW"), QStringLiteral("weekday")},
            {QStringLiteral("HOUR"), QStringLiteral("hour")},
            {QStringLiteral("HH"), QStringLiteral("hour")},
            {QStringLiteral("MINUTE"), QStringLiteral("minute")},
            {QStringLiteral("MI"), QStringLiteral("minute")},
            {QStringLiteral("N"), QStringLiteral("minute")},
            {QStringLiteral("SECOND"), QStringLiteral("second")},
            {QStringLiteral("SS"), QStringLiteral("second")},
            {QStringLiteral("S"), QStringLiteral("second")},
            {QStringLiteral("MILLISECOND"), QStringLiteral("millisecond")},
            {QStringLiteral("MS"), QStringLiteral("millisecond")},
        };
        const Nodes& a = args_[k];
        if (a.size() != 1 || a[0].group || a[0].token.kind != TokenKind::Word ||
            !parts.contains(a[0].token.text.toUpper()))
            st_.Fail(QStringLiteral("%1 needs a date part such as day, month or year").arg(name_));
        return QuoteLiteral(parts.value(a[0].token.text.toUpper()));
    }

    Expr Coalesce()
    {
        if (fn_ == QLatin1String("ISNULL"))
            ExpectArgs(2, 2);
        else
            ExpectArgs(2, 1000);
        QStringList out;
        Expr first;
        for (size_t k = 0; k < args_.size(); ++k) {
            const Expr e = Arg(k);
            // a text written as the replacement of a date or a number is that date or number, as on the
            // hospital's server: isnull(DischargeDate, '') is 01/01/1900, isnull(Qty, '') is 0
            if (IsTextLiteral(k) && first.kind == Kind::Date)
                out << DateLiteral(args_[k][0].token.text, st_.statement_);
            else if (IsTextLiteral(k) && first.kind == Kind::Number)
                out << NumberLiteral(args_[k][0].token.text);
            else
                out << e.sql;
            if (first.kind == Kind::Unknown && e.kind != Kind::Null)
                first = e;
        }
        return {CallSql(QStringLiteral("coalesce"), out), first.kind, first.money, first.scale};
    }

    // NULLIF(a, b): a, or NULL where it equals b; texts compare as the hospital's server compares them (case and
    // trailing blanks aside), so that NULLIF(LTRIM(RTRIM(AccountNum)), '') reads a blank account as none. An amount
    // is compared by its value on the hospital's server, which the money kept here as text is not: refused.
    Expr NullIf()
    {
        ExpectArgs(2, 2);
        const Expr first = Arg(0);
        const Expr second = Arg(1);
        if (first.money || second.money)
            st_.Fail(QStringLiteral("NULLIF of an amount is not read here"));
        const QString other = first.kind == Kind::Text || second.kind == Kind::Text || IsTextLiteral(1)
                                  ? second.sql + QStringLiteral(" COLLATE ") + QLatin1String(kTextCollation)
                                  : second.sql;
        return {CallSql(QStringLiteral("nullif"), {first.sql, other}), first.kind, false, first.scale};
    }

    // OBJECT_DEFINITION(OBJECT_ID(N'name')): the text an object of the database was made from, which the upgrade
    // script reads to tell an earlier copy of the program's own procedure from the hospital's. The embedded server's
    // procedures, functions and triggers are the program's own of this very version and keep no such text: NULL, as
    // SQL Server answers for an object whose text it does not show, so the script replaces nothing here.
    Expr ObjectDefinition()
    {
        ExpectArgs(1, 1);
        const Nodes& object = args_[0];
        if (object.size() != 2 || !IsWord(object[0], "OBJECT_ID") || !object[1].group || object[1].kids.size() != 1 ||
            !IsToken(object[1].kids[0], TokenKind::String))
            st_.Fail(QStringLiteral("OBJECT_DEFINITION reads the OBJECT_ID of a name"));
        return {QStringLiteral("CAST(NULL AS TEXT)"), Kind::Text};
    }

    Expr GetDate()
    {
        ExpectArgs(0, 0);
        return {QStringLiteral("tsql_getdate()"), Kind::Date};
    }

    Expr Convert()
    {
        ExpectArgs(2, 3);
        const QString type = st_.TypeName(args_[0]);
        const Expr value = Arg(1);
        QString style = QStringLiteral("NULL");
        if (args_.size() == 3) {
            if (args_[2].size() != 1 || !IsToken(args_[2][0], TokenKind::Number))
                st_.Fail(QStringLiteral("the style of CONVERT must be a number"));
            style = args_[2][0].token.text;
        }
        return Converted(type, value, style);
    }

    Expr Cast()
    {
        ExpectArgs(1, 1);
        const Nodes& inner = args_[0];
        size_t as = 0;
        while (as < inner.size() && !IsWord(inner[as], "AS"))
            ++as;
        if (as == inner.size() || as == 0)
            st_.Fail(QStringLiteral("CAST needs AS and a data type"));
        const Expr value = st_.List(inner, 0, as);
        return Converted(st_.TypeName(Nodes(inner.begin() + long(as) + 1, inner.end())), value, QStringLiteral("NULL"));
    }

    static Expr Converted(const QString& type, const Expr& value, const QString& style)
    {
        // how a number is written as text: m for money, s<n> for a number of n decimals
        QString valueKind = KindCode(value.kind);
        if (value.money && value.kind == Kind::Number)
            valueKind = QStringLiteral("m");
        else if (value.scale > 0 && value.kind == Kind::Number)
            valueKind = QStringLiteral("s%1").arg(value.scale);
        return {QStringLiteral("tsql_convert(%1, %2, %3, %4)")
                    .arg(QuoteLiteral(type), value.sql, style, QuoteLiteral(valueKind)),
                KindOfDeclaredType(type), IsMoneyType(type), DeclaredScale(type)};
    }

    Expr DateDiff()
    {
        ExpectArgs(3, 3);
        return {QStringLiteral("tsql_datediff(%1, %2, %3)").arg(DatePartArg(0), Arg(1).sql, Arg(2).sql), Kind::Number};
    }

    Expr DateAdd()
    {
        ExpectArgs(3, 3);
        return {QStringLiteral("tsql_dateadd(%1, %2, %3)").arg(DatePartArg(0), Arg(1).sql, Arg(2).sql), Kind::Date};
    }

    Expr DatePart()
    {
        ExpectArgs(2, 2);
        return {QStringLiteral("tsql_datepart(%1, %2)").arg(DatePartArg(0), Arg(1).sql), Kind::Number};
    }

    // YEAR(d), MONTH(d), DAY(d)
    Expr DatePartOf()
    {
        ExpectArgs(1, 1);
        return {QStringLiteral("tsql_datepart('%1', %2)").arg(fn_.toLower(), Arg(0).sql), Kind::Number};
    }

    Expr Round()
    {
        ExpectArgs(2, 3);
        const Expr first = Arg(0);
        QStringList out{first.sql};
        for (size_t k = 1; k < args_.size(); ++k)
            out << Arg(k).sql;
        return {CallSql(QStringLiteral("tsql_round"), out), first.kind, first.money, first.scale};
    }

    // ABS, MAX, MIN, SUM, AVG: a sum or average is a number whatever it adds; each keeps money money, and
    // an average of decimals has more decimals than they have. The server's sum adds amounts exactly; an
    // average of money is money again, rounded to the ten-thousandth.
    Expr Aggregate()
    {
        ExpectArgs(1, 1);
        const Expr first = Arg(0);
        const bool average = fn_ == QLatin1String("AVG");
        const bool total = fn_ == QLatin1String("SUM") || average;
        const QString function = average && first.money                       ? QStringLiteral("tsql_mavg")
                                 : fn_ == QLatin1String("SUM") && first.money ? QStringLiteral("tsql_msum")
                                                                              : fn_.toLower();
        // The sum of an int column is an int on the hospital's server: past 2^31 - 1 it is its overflow error.
        if (fn_ == QLatin1String("SUM") && !first.money) {
            const QString declared = st_.DeclaredTypeOf(args_[0]).toLower();
            if (declared == QLatin1String("int") || declared == QLatin1String("smallint") ||
                declared == QLatin1String("tinyint"))
                return {QStringLiteral("tsql_int(%1)").arg(CallSql(function, {first.sql})), Kind::Number, false,
                        first.scale, true};
        }
        return {CallSql(function, {first.sql}), total ? Kind::Number : first.kind, first.money,
                average && !first.money ? -1 : first.scale};
    }

    // Functions with a function of the dialect or of SQLite of their own.
    Expr Mapped()
    {
        struct Mapping {
            const char* target;
            Kind kind;
            size_t low;
            size_t high;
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
        const auto mapping = mappings.constFind(fn_);
        if (mapping == mappings.constEnd())
            st_.Fail(QStringLiteral("the function %1 is not known to the embedded server").arg(name_));
        ExpectArgs(mapping->low, mapping->high);
        return {CallSql(QString::fromLatin1(mapping->target), Args()), mapping->kind};
    }

    StatementTranslator& st_;
    QString name_;
    QString fn_;
    std::vector<Nodes> args_;
};

Expr StatementTranslator::Function(const QStringList& name, const Node& group)
{
    if (name.size() > 1)
        return UserFunction(name, group);
    return BuiltInCall(*this, name[0], group).Translate();
}

// Reads one list level into items: names, calls, literals, groups and table references rewritten, and
// the TOP of each SELECT turned into a LIMIT.
class StatementTranslator::LevelReader {
public:
    LevelReader(StatementTranslator& translator, const Nodes& nodes, size_t end)
        : st_(translator), nodes_(nodes), end_(end)
    {
    }

    Expr Translate(size_t begin, const ListContext& context)
    {
        items_.reserve(end_ - begin);
        for (size_t i = begin; i < end_;)
            i = Read(i);
        if (compound_ && !limit_.isEmpty())
            CloseLastMemberWithTop();
        if (!limit_.isEmpty())
            Keyword(QStringLiteral("LIMIT ") + limit_);
        return JoinItems(items_, TargetsOf(context), st_.statement_);
    }

private:
    // Reads what begins at i; returns the index after it.
    size_t Read(size_t i)
    {
        const Node& n = nodes_[i];
        if (n.group)
            return ReadGroup(i);
        if (n.token.kind != TokenKind::Word && n.token.kind != TokenKind::QuotedName)
            return ReadToken(i);
        const bool functionCall = i + 1 < end_ && nodes_[i + 1].group && (IsWord(n, "LEFT") || IsWord(n, "RIGHT"));
        if (n.token.kind == TokenKind::Word && IsKeyword(n.token.text) && !functionCall)
            return ReadKeyword(i);
        return ReadName(i);
    }

    void Keyword(const QString& sql)
    {
        Item it;
        it.type = Item::Keyword;
        it.sql = sql;
        items_.push_back(it);
        inValues_ = sql.compare(QLatin1String("VALUES"), Qt::CaseInsensitive) == 0;
    }

    void Operand(const QString& sql, Kind kind)
    {
        Item it;
        it.sql = sql;
        it.kind = kind;
        items_.push_back(it);
    }

    void Operand(const Expr& e)
    {
        Item it;
        it.sql = e.sql;
        it.kind = e.kind;
        it.money = e.money;
        it.scale = e.scale;
        it.integer = e.integer && e.kind == Kind::Number;
        items_.push_back(it);
    }

    bool LastIsOperand() const { return !items_.empty() && items_.back().type == Item::Operand; }

    bool IsKeywordItem(size_t back, const char* word) const
    {
        return items_.size() > back && items_[items_.size() - 1 - back].type == Item::Keyword &&
               items_[items_.size() - 1 - back].sql.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }

    bool AfterSetOperator() const
    {
        return IsKeywordItem(0, "UNION") || IsKeywordItem(0, "EXCEPT") || IsKeywordItem(0, "INTERSECT") ||
               (IsKeywordItem(0, "ALL") && IsKeywordItem(1, "UNION"));
    }

    bool SetOperatorAt(size_t k) const
    {
        return k < end_ &&
               (IsWord(nodes_[k], "UNION") || IsWord(nodes_[k], "EXCEPT") || IsWord(nodes_[k], "INTERSECT"));
    }

    // The last items are a date operand of its own, then IN or NOT IN.
    bool DateBeforeIn() const
    {
        if (!IsKeywordItem(0, "IN"))
            return false;
        const size_t back = IsKeywordItem(1, "NOT") ? 2 : 1;
        if (items_.size() <= back)
            return false;
        const size_t at = items_.size() - 1 - back;
        if (items_[at].type != Item::Operand || items_[at].kind != Kind::Date)
            return false;
        return at == 0 || items_[at - 1].type != Item::Op || IsComparison(items_[at - 1].sql);
    }

    size_t ReadGroup(size_t i)
    {
        const Node& n = nodes_[i];
        const bool query = !n.kids.empty() && IsWord(n.kids.front(), "SELECT");
        if (query && (AfterSetOperator() || (items_.empty() && SetOperatorAt(i + 1)))) {
            // a member written in parentheses, (SELECT TOP 1 ... ORDER BY ...) UNION ...
            Keyword(QStringLiteral("SELECT * FROM (") + st_.SelectQuery(n.kids) + QLatin1Char(')'));
            return i + 1;
        }
        if (query) {
            Operand(QLatin1Char('(') + st_.SelectQuery(n.kids) + QLatin1Char(')'), Kind::Unknown);
            return i + 1;
        }
        ListContext context;
        QList<Kind> dates;
        if (inValues_) {
            context.targetKinds = insertKindsKnown_ ? &insertKinds_ : nullptr;
            context.targetStored = insertKindsKnown_ ? &insertStored_ : nullptr;
        } else if (DateBeforeIn()) {
            // the list of "date IN (...)": each value meets the date as in a comparison
            dates.append(Kind::Date);
            for (const Node& k : n.kids) {
                if (IsToken(k, TokenKind::Comma))
                    dates.append(Kind::Date);
            }
            context.targetKinds = &dates;
        }
        Expr inner = st_.List(n.kids, 0, n.kids.size(), context);
        inner.sql = QLatin1Char('(') + inner.sql + QLatin1Char(')');
        if (inValues_)
            inner = Expr{inner.sql};
        Operand(inner);
        return i + 1;
    }

    size_t ReadToken(size_t i)
    {
        const Token& t = nodes_[i].token;
        switch (t.kind) {
        case TokenKind::String: {
            Item it;
            it.sql = QuoteLiteral(t.text);
            it.kind = Kind::Text;
            it.literal = true;
            it.value = t.text;
            items_.push_back(it);
            break;
        }
        case TokenKind::Number:
            Operand(t.text, Kind::Number);
            break;
        case TokenKind::Variable:
            if (const QString declared = st_.catalog_.VariableType(t.text); !declared.isEmpty()) {
                Expr e;
                e.kind = KindOfDeclaredType(declared);
                e.money = IsMoneyType(declared);
                e.scale = DeclaredScale(declared);
                e.integer = IsIntType(declared);
                // Text compares as the server's text does, as a column's would.
                e.sql = e.kind == Kind::Text
                            ? VariableSlot(t.text) + QStringLiteral(" COLLATE ") + QLatin1String(kTextCollation)
                            : VariableSlot(t.text);
                Operand(e);
                break;
            }
            Operand(Variable(t.text), Kind::Number);
            break;
        case TokenKind::Operator:
            ReadOperator(t.text);
            break;
        case TokenKind::Comma: {
            Item it;
            it.type = Item::Comma;
            it.sql = QStringLiteral(",");
            items_.push_back(it);
            break;
        }
        case TokenKind::Semicolon:
            break;
        default:
            st_.Fail(QStringLiteral("incorrect syntax near '%1'").arg(t.text));
        }
        return i + 1;
    }

    QString Variable(const QString& name) const
    {
        const QString v = name.toUpper();
        if (v == QLatin1String("@@ROWCOUNT"))
            return QStringLiteral("changes()");
        if (v == QLatin1String("@@IDENTITY"))
            return QStringLiteral("last_insert_rowid()");
        if (v == QLatin1String("@@SPID"))
            return QStringLiteral("tsql_spid()");
        st_.Fail(QStringLiteral("the variable %1 is not declared").arg(name));
    }

    void ReadOperator(const QString& op)
    {
        if (op == QLatin1String("*") && !LastIsOperand()) {
            Operand(op, Kind::Unknown);
            return;
        }
        Item it;
        it.type = Item::Op;
        it.sql = op == QLatin1String("!<")   ? QStringLiteral(">=")
                 : op == QLatin1String("!>") ? QStringLiteral("<=")
                                             : op;
        items_.push_back(it);
    }

    size_t ReadKeyword(size_t i)
    {
        const Token& t = nodes_[i].token;
        const QString& word = t.upper; // a keyword is a word
        if (word == QLatin1String("NULL")) {
            Operand(QStringLiteral("NULL"), Kind::Null);
            return i + 1;
        }
        if (word == QLatin1String("SELECT"))
            return ReadSelect(i);
        if (word == QLatin1String("UNION") || word == QLatin1String("EXCEPT") || word == QLatin1String("INTERSECT")) {
            if (!limit_.isEmpty())
                CloseMemberWithTop();
            compound_ = true;
            Keyword(t.text);
            return i + 1;
        }
        if (word == QLatin1String("INSERT"))
            return ReadInsert(i + 1);
        const bool fromLike = word == QLatin1String("FROM") || word == QLatin1String("JOIN") ||
                              word == QLatin1String("UPDATE") || word == QLatin1String("INTO");
        const bool deleteTable = word == QLatin1String("DELETE") && i + 1 < end_ && !IsWord(nodes_[i + 1], "FROM");
        if (fromLike || deleteTable) {
            Keyword(deleteTable ? QStringLiteral("DELETE FROM") : t.text);
            return ReadTables(i + 1, word == QLatin1String("FROM"));
        }
        if (word == QLatin1String("EXISTS"))
            return ReadExists(i);
        if (word == QLatin1String("GROUP"))
            RefuseComputedGroups(i + 1);
        Keyword(t.text);
        return i + 1;
    }

    // The list of a GROUP BY that begins at i runs to the clause or the member that follows it.
    void RefuseComputedGroups(size_t i) const
    {
        size_t end = i;
        while (end < end_) {
            const QString& w = Upper(nodes_[end]);
            if (w == QLatin1String("HAVING") || w == QLatin1String("ORDER") || w == QLatin1String("UNION") ||
                w == QLatin1String("EXCEPT") || w == QLatin1String("INTERSECT") || w == QLatin1String("OPTION"))
                break;
            ++end;
        }
        if (HoldsAggregateOrQuery(nodes_, i, end))
            throw db::Error(QStringLiteral("Cannot use an aggregate or a subquery in an expression used for the group "
                                           "by list of a GROUP BY clause."),
                            st_.statement_, 144);
    }

    size_t ReadSelect(size_t i)
    {
        memberStart_ = items_.size();
        Keyword(nodes_[i].token.text);
        ++i;
        if (i < end_ && (IsWord(nodes_[i], "DISTINCT") || IsWord(nodes_[i], "ALL"))) {
            Keyword(nodes_[i].token.text);
            ++i;
        }
        if (i < end_ && IsWord(nodes_[i], "TOP"))
            i = ReadTop(i + 1);
        if (insertKindsKnown_)
            selectLists_.push_back(items_.size());
        return i;
    }

    size_t ReadTop(size_t i)
    {
        if (i < end_ && IsToken(nodes_[i], TokenKind::Number))
            limit_ = nodes_[i].token.text;
        else if (i < end_ && nodes_[i].group && nodes_[i].kids.size() == 1 &&
                 IsToken(nodes_[i].kids[0], TokenKind::Number))
            limit_ = nodes_[i].kids[0].token.text;
        else
            st_.Fail(QStringLiteral("TOP needs a number"));
        ++i;
        if (i < end_ && (IsWord(nodes_[i], "PERCENT") || IsWord(nodes_[i], "WITH")))
            st_.Fail(QStringLiteral("TOP %1 is not supported").arg(nodes_[i].token.text));
        return i;
    }

    // A member of a UNION [ALL], EXCEPT or INTERSECT with a TOP of its own: SQLite puts LIMIT only at the
    // end of the whole compound, so the member becomes a derived table with its limit inside.
    void CloseMemberWithTop()
    {
        Item open;
        open.type = Item::Keyword;
        open.sql = QStringLiteral("SELECT * FROM (");
        items_.insert(items_.begin() + long(memberStart_), open);
        for (size_t& at : selectLists_) {
            if (at >= memberStart_)
                ++at;
        }
        Keyword(QStringLiteral("LIMIT ") + limit_ + QLatin1Char(')'));
        limit_.clear();
    }

    // The last member's TOP: an ORDER BY after it sorts the whole compound, which a limit inside the
    // member cannot express.
    void CloseLastMemberWithTop()
    {
        for (size_t k = memberStart_; k < items_.size(); ++k) {
            if (items_[k].type == Item::Keyword &&
                items_[k].sql.compare(QLatin1String("ORDER"), Qt::CaseInsensitive) == 0)
                st_.Fail(QStringLiteral("TOP in the last part of a UNION followed by ORDER BY is not supported"));
        }
        CloseMemberWithTop();
    }

    size_t ReadInsert(size_t i)
    {
        Keyword(QStringLiteral("INSERT INTO"));
        if (i < end_ && IsWord(nodes_[i], "INTO"))
            ++i;
        QString sql;
        i = st_.TableReference(nodes_, i, true, &sql, &insertTarget_);
        Keyword(sql);
        QStringList columns;
        if (i < end_ && nodes_[i].group) {
            QStringList quoted;
            for (const Node& c : nodes_[i].kids) {
                if (IsToken(c, TokenKind::Comma))
                    continue;
                if (!IsNamePart(c))
                    st_.Fail(QStringLiteral("the column list of INSERT holds something that is not a name"));
                columns << c.token.text;
                quoted << QuoteName(c.token.text);
            }
            Keyword(QLatin1Char('(') + quoted.join(QLatin1String(", ")) + QLatin1Char(')'));
            ++i;
        } else {
            columns = st_.catalog_.Columns(insertTarget_.database, insertTarget_.table);
        }
        insertKinds_ = st_.KindsOfColumns(insertTarget_, columns);
        insertStored_ = st_.StoredColumns(insertTarget_, columns);
        insertKindsKnown_ = true;
        return i;
    }

    // The tables after FROM (a list of them), JOIN, UPDATE, INTO or DELETE.
    size_t ReadTables(size_t i, bool list)
    {
        while (true) {
            QString sql;
            i = st_.TableReference(nodes_, i, true, &sql, nullptr);
            Keyword(sql);
            if (!list || i >= end_ || !IsToken(nodes_[i], TokenKind::Comma))
                return i;
            Keyword(QStringLiteral(","));
            ++i;
        }
    }

    size_t ReadExists(size_t i)
    {
        if (i + 1 >= end_ || !nodes_[i + 1].group || nodes_[i + 1].kids.empty() ||
            !IsWord(nodes_[i + 1].kids.front(), "SELECT"))
            st_.Fail(QStringLiteral("EXISTS needs a sub-query"));
        // A test of the server's catalogue (FROM SYS.columns, SYS.indexes, SYS.objects) reads SQLite's own, as the
        // test of an IF of a batch does: a procedure's IF makes a table on its first run so.
        const Nodes& q = nodes_[i + 1].kids;
        size_t from = 0;
        while (from < q.size() && !IsWord(q[from], "FROM"))
            ++from;
        const bool catalog = from + 3 < q.size() && IsWord(q[from + 1], "SYS") && IsToken(q[from + 2], TokenKind::Dot);
        Operand(QStringLiteral("EXISTS (") + (catalog ? st_.Condition(nodes_[i + 1]) : st_.SelectQuery(q)) +
                    QLatin1Char(')'),
                Kind::Number);
        return i + 2;
    }

    // a name: column, alias.column, a column alias, or a function call
    size_t ReadName(size_t i)
    {
        const NameChain chain = st_.ReadChain(nodes_, i);
        const bool call = chain.end < end_ && nodes_[chain.end].group;
        if (LastIsOperand() && chain.parts.size() == 1 && !call) {
            // a column alias written without AS
            Keyword(QStringLiteral("AS ") + QuoteName(chain.parts[0]));
            return chain.end;
        }
        if (call) {
            Operand(st_.Function(chain.parts, nodes_[chain.end]));
            return chain.end + 1;
        }
        Item it;
        it.sql = ColumnSql(chain.parts);
        const QString declared = st_.ColumnType(chain.parts);
        it.kind = KindOfDeclaredType(declared);
        it.money = IsMoneyType(declared);
        it.scale = DeclaredScale(declared);
        it.integer = IsIntType(declared);
        if (it.kind != Kind::Text && !declared.isEmpty() && StoredTypeOf(declared).Converts())
            it.stored = declared;
        it.column = true;
        items_.push_back(it);
        return chain.end;
    }

    QString ColumnSql(const QStringList& chain) const
    {
        QStringList parts;
        if (chain.size() == 4 && chain[1].isEmpty()) {
            // db..table.column
            parts << st_.Database(chain[0]) << QuoteName(chain[2]) << QuoteName(chain[3]);
            return parts.join(QLatin1Char('.'));
        }
        for (const QString& p : chain) {
            if (p.isEmpty())
                st_.Fail(QStringLiteral("a column name has an empty part"));
            parts << (p == QLatin1String("*") ? p : QuoteName(p));
        }
        return parts.join(QLatin1Char('.'));
    }

    // Where values meet date columns: the level's own targets, then the select lists of INSERT ... SELECT.
    std::vector<Targets> TargetsOf(const ListContext& context) const
    {
        std::vector<Targets> targets;
        if (context.targetKinds)
            targets.push_back({*context.targetKinds, 0, items_.size(),
                               context.targetStored ? *context.targetStored : QList<QString>()});
        for (const size_t from : selectLists_)
            targets.push_back({insertKinds_, from, SelectListEnd(from), insertStored_});
        return targets;
    }

    size_t SelectListEnd(size_t from) const
    {
        static const QStringList ends = {QStringLiteral("FROM"),   QStringLiteral("WHERE"),    QStringLiteral("GROUP"),
                                         QStringLiteral("ORDER"),  QStringLiteral("HAVING"),   QStringLiteral("UNION"),
                                         QStringLiteral("EXCEPT"), QStringLiteral("INTERSECT")};
        for (size_t k = from; k < items_.size(); ++k) {
            if (items_[k].type == Item::Keyword &&
                ends.contains(items_[k].sql.section(QLatin1Char(' '), 0, 0).toUpper()))
                return k;
        }
        return items_.size();
    }

    StatementTranslator& st_;
    const Nodes& nodes_;
    size_t end_;
    std::vector<Item> items_;
    QString limit_;
    TableRef insertTarget_;
    QList<Kind> insertKinds_;
    QList<QString> insertStored_;
    bool insertKindsKnown_ = false;
    bool inValues_ = false;           // the rows of INSERT ... VALUES (...), (...)
    std::vector<size_t> selectLists_; // where the select lists of INSERT ... SELECT [UNION SELECT ...] begin
    size_t memberStart_ = 0;          // the item where the current SELECT begins
    bool compound_ = false;
};

Expr StatementTranslator::List(const Nodes& nodes, size_t begin, size_t end, const ListContext& context)
{
    return LevelReader(*this, nodes, end).Translate(begin, context);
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
                const QString keyed = EmptyKeyedTable(Nodes(nodes.begin() + 1, nodes.begin() + long(i)), target,
                                                      Nodes(nodes.begin() + long(chain.end), nodes.end()));
                if (!keyed.isEmpty())
                    return keyed;
                const QString select = List(rest, 0, rest.size()).sql;
                if (target.database == QLatin1String("temp"))
                    return QStringLiteral("CREATE TEMP TABLE %1 AS %2").arg(QuoteName(target.table), select);
                return QStringLiteral("CREATE TABLE %1 AS %2").arg(TableSql(target), select);
            }
        }
    }
    return List(nodes, 0, nodes.size()).sql;
}

// SELECT IDENTITY(int, 1, 1) AS key, CAST(NULL AS type) AS column, ... INTO table WHERE 1 = 0: the empty table of
// those columns whose key numbers its rows, as the hospital's server makes it. The key is the table's row key here
// (INTEGER PRIMARY KEY), which no table made from a query can have, so the table is declared column by column; each
// other column needs its declared type. "" when no column is an identity.
QString StatementTranslator::EmptyKeyedTable(const Nodes& items, const TableRef& target, const Nodes& rest) const
{
    QStringList columns;
    bool keyed = false;
    bool untyped = false;
    for (const Nodes& item : SplitAtCommas(items)) {
        if (item.size() < 3 || !IsWord(item[item.size() - 2], "AS") || !IsNamePart(item.back()))
            return QString();
        const Nodes expression(item.begin(), item.end() - 2);
        QString column = QuoteName(item.back().token.text) + QLatin1Char(' ');
        if (expression.size() == 2 && IsWord(expression[0], "IDENTITY") && expression[1].group) {
            const std::vector<Nodes> args = SplitAtCommas(expression[1].kids);
            if (args.empty() || KindOfDeclaredType(TypeName(args[0])) != Kind::Number)
                Fail(QStringLiteral("IDENTITY needs a whole number column"));
            column += QStringLiteral("integer PRIMARY KEY");
            keyed = true;
        } else {
            // a computed column without a declared type is what the query makes it, unless the table is declared
            // column by column for its identity
            const QString type = DeclaredTypeOf(expression);
            untyped = untyped || type.isEmpty();
            column += type;
            if (KindOfDeclaredType(type) == Kind::Text)
                column += QStringLiteral(" COLLATE ") + QLatin1String(kTextCollation);
        }
        columns << column;
    }
    if (!keyed)
        return QString();
    if (untyped)
        Fail(QStringLiteral("SELECT INTO with IDENTITY needs a data type for each column"));
    QStringList tail;
    for (const Node& n : rest)
        tail << (n.group ? QStringLiteral("(...)") : n.token.text);
    if (tail.join(QLatin1Char(' ')).compare(QLatin1String("WHERE 1 = 0"), Qt::CaseInsensitive) != 0)
        Fail(QStringLiteral("SELECT INTO with IDENTITY makes an empty table only (WHERE 1 = 0)"));
    if (target.database == QLatin1String("temp"))
        return QStringLiteral("CREATE TEMP TABLE %1 (%2)")
            .arg(QuoteName(target.table), columns.join(QStringLiteral(", ")));
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(TableSql(target), columns.join(QStringLiteral(", ")));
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
        // a name that ends the statement has no type: TypeName refuses the empty one
        size_t typeEnd = std::min(i + 1, nodes.size());
        if (typeEnd < nodes.size() && nodes[typeEnd].group)
            ++typeEnd;
        QString type = TypeName(Nodes(nodes.begin() + long(i), nodes.begin() + long(typeEnd)));
        i = typeEnd;
        // An identity is the table's row key here (INTEGER PRIMARY KEY), which SQLite adds to no table that exists:
        // the statement reads as written and is refused by SQLite if it ever runs.
        QString identity;
        if (i < nodes.size() && IsWord(nodes[i], "IDENTITY")) {
            if (KindOfDeclaredType(type) != Kind::Number)
                Fail(QStringLiteral("IDENTITY needs a whole number column"));
            type = QStringLiteral("integer");
            identity = QStringLiteral(" PRIMARY KEY");
            i += (i + 1 < nodes.size() && nodes[i + 1].group) ? 2 : 1;
        }
        QString sql = QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(table, QuoteName(column), type) + identity;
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
            if (i + 1 >= nodes.size() ||
                !(IsToken(nodes[i + 1], TokenKind::String) || IsToken(nodes[i + 1], TokenKind::Number)))
                Fail(QStringLiteral("DEFAULT needs a literal"));
            sql += QStringLiteral(" DEFAULT ") + (nodes[i + 1].token.kind == TokenKind::String
                                                      ? QuoteLiteral(nodes[i + 1].token.text)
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
    const bool sysCatalog = from + 4 < q.size() && IsWord(q[from + 1], "SYS") && IsToken(q[from + 2], TokenKind::Dot);
    const bool sysColumns = sysCatalog && IsWord(q[from + 3], "COLUMNS");
    const bool sysIndexes = sysCatalog && IsWord(q[from + 3], "INDEXES");
    if (sysCatalog && IsWord(q[from + 3], "OBJECTS"))
        return ObjectTest(q, from + 4);
    if (!sysColumns && !sysIndexes) {
        // the sub-query's tables, so that its dates and text meet their columns as in any query
        CollectScope(q);
        return SelectQuery(q);
    }
    const QString usage = QStringLiteral("a test of SYS.columns needs a column name and an OBJECT_ID");
    const QHash<QString, QString> tested = CatalogTest(q, from + 4, QStringLiteral("SYS.columns"), usage);
    const QString column = tested.value(QStringLiteral("NAME"));
    const QString object = tested.value(QStringLiteral("OBJECT_ID"));
    if (column.isEmpty() || object.isEmpty() || tested.contains(QStringLiteral("TYPE")))
        Fail(usage);
    const std::vector<Token> nameTokens = Tokenize(object);
    Nodes nameNodes;
    for (const Token& t : nameTokens)
        nameNodes.push_back(NodeOf(t));
    if (nameNodes.empty() || !IsNamePart(nameNodes[0]))
        Fail(QStringLiteral("OBJECT_ID needs a table name"));
    const NameChain chain = ReadChain(nameNodes, 0);
    if (chain.end != nameNodes.size())
        Fail(QStringLiteral("OBJECT_ID needs a table name"));
    const TableRef ref = ResolveTable(chain.parts);
    // The upgrade script's test of an index ("SELECT 1 FROM sys.indexes WHERE name = N'ix' AND object_id =
    // OBJECT_ID(N'db..t')") reads the database's own catalogue.
    if (sysIndexes)
        return QStringLiteral("SELECT 1 FROM %1.sqlite_master WHERE type = 'index' AND tbl_name = %2 COLLATE NOCASE "
                              "AND name = %3 COLLATE NOCASE")
            .arg(QuoteName(ref.database), QuoteLiteral(ref.table), QuoteLiteral(column));
    return QStringLiteral("SELECT 1 FROM pragma_table_info(%1, %2) WHERE name = %3 COLLATE NOCASE")
        .arg(QuoteLiteral(ref.table), QuoteLiteral(ref.database), QuoteLiteral(column));
}

// The conditions of a test of the server's catalogue from its WHERE at i ("WHERE name = N'c' AND object_id =
// OBJECT_ID(N'db..t')", "... AND type = N'P'"): each compared text by its column upper-cased, OBJECT_ID giving the
// object's name. Each text is read as it stands, so no statement testing another object stands for this one. A
// condition of another form fails with `usage`.
QHash<QString, QString> StatementTranslator::CatalogTest(const Nodes& q, size_t i, const QString& view,
                                                         const QString& usage)
{
    if (i >= q.size() || !IsWord(q[i], "WHERE"))
        Fail(usage);
    ++i;
    QHash<QString, QString> tested;
    while (i < q.size()) {
        const bool compared =
            i + 2 < q.size() && IsToken(q[i + 1], TokenKind::Operator) && q[i + 1].token.text == QLatin1String("=");
        if (compared && (IsWord(q[i], "NAME") || IsWord(q[i], "TYPE")) && IsToken(q[i + 2], TokenKind::String)) {
            tested.insert(q[i].token.text.toUpper(), q[i + 2].token.text);
            SpoilShapeIfMarked(q[i + 2].token.text);
            i += 3;
        } else if (compared && i + 3 < q.size() && IsWord(q[i], "OBJECT_ID") && IsWord(q[i + 2], "OBJECT_ID") &&
                   q[i + 3].group && q[i + 3].kids.size() == 1 && IsToken(q[i + 3].kids[0], TokenKind::String)) {
            tested.insert(QStringLiteral("OBJECT_ID"), q[i + 3].kids[0].token.text);
            SpoilShapeIfMarked(q[i + 3].kids[0].token.text);
            i += 4;
        } else {
            Fail(usage);
        }
        if (i < q.size()) {
            if (!IsWord(q[i], "AND"))
                Fail(QStringLiteral("a test of %1 joins its conditions with AND").arg(view));
            ++i;
        }
    }
    return tested;
}

// The upgrade script's test of a procedure, function or trigger ("SELECT 1 FROM SYS.objects WHERE name = N'p' AND
// type = N'P'", in the database in use): the embedded server's own procedures and functions are its registered ones
// and its triggers those of its schema, so the test holds for those alone and the script's definition of one is never
// run here.
QString StatementTranslator::ObjectTest(const Nodes& q, size_t i)
{
    const QHash<QString, QString> tested = CatalogTest(q, i, QStringLiteral("SYS.objects"),
                                                       QStringLiteral("a test of SYS.objects reads a name and a type"));
    if (tested.contains(QStringLiteral("OBJECT_ID")))
        Fail(QStringLiteral("a test of SYS.objects reads a name and a type"));
    const QString name = tested.value(QStringLiteral("NAME"));
    const QString type = tested.value(QStringLiteral("TYPE")).trimmed();
    if (name.isEmpty())
        Fail(QStringLiteral("a test of SYS.objects needs a name"));
    // A trigger (type TR), a view (V) or a table (U) is one of the database's own, made by its schema.
    for (const auto& [server, sqlite] : {std::pair{"TR", "trigger"}, std::pair{"V", "view"}, std::pair{"U", "table"}})
        if (type.compare(QLatin1String(server), Qt::CaseInsensitive) == 0)
            return QStringLiteral("SELECT 1 FROM %1.sqlite_master WHERE type = '%3' AND name = %2 COLLATE NOCASE")
                .arg(QuoteName(current_), QuoteLiteral(name), QLatin1String(sqlite));
    const bool registered = catalog_.HasProcedure(current_, name) || catalog_.HasFunction(current_, name);
    return registered ? QStringLiteral("SELECT 1") : QStringLiteral("SELECT 1 WHERE 0");
}

// CREATE [UNIQUE] INDEX ix ON db..t (column [ASC|DESC], ...): the index in the table's database, as the upgrade
// script of the hospital's server makes it.
QList<Step> StatementTranslator::CreateIndex(const Nodes& nodes)
{
    size_t i = 1;
    const bool unique = i < nodes.size() && IsWord(nodes[i], "UNIQUE");
    if (unique)
        ++i;
    if (i >= nodes.size() || !IsWord(nodes[i], "INDEX"))
        Fail(QStringLiteral("only CREATE INDEX is supported"));
    ++i;
    if (i >= nodes.size() || !IsNamePart(nodes[i]))
        Fail(QStringLiteral("CREATE INDEX needs an index name"));
    const QString name = nodes[i].token.text;
    ++i;
    if (i + 1 >= nodes.size() || !IsWord(nodes[i], "ON") || !IsNamePart(nodes[i + 1]))
        Fail(QStringLiteral("CREATE INDEX needs ON and a table"));
    const NameChain chain = ReadChain(nodes, i + 1);
    const TableRef ref = ResolveTable(chain.parts);
    i = chain.end;
    if (i + 1 != nodes.size() || !nodes[i].group || nodes[i].kids.empty())
        Fail(QStringLiteral("CREATE INDEX needs the table's columns in parentheses"));
    QStringList columns;
    const Nodes& kids = nodes[i].kids;
    for (size_t k = 0; k < kids.size();) {
        if (!IsNamePart(kids[k]))
            Fail(QStringLiteral("CREATE INDEX names its columns by name"));
        QString column = QuoteName(kids[k].token.text);
        ++k;
        if (k < kids.size() && (IsWord(kids[k], "ASC") || IsWord(kids[k], "DESC"))) {
            column += QLatin1Char(' ') + Upper(kids[k]);
            ++k;
        }
        columns << column;
        if (k < kids.size()) {
            if (!IsToken(kids[k], TokenKind::Comma))
                Fail(QStringLiteral("CREATE INDEX separates its columns by commas"));
            ++k;
        }
    }
    Step step;
    step.kind = Step::Kind::Query;
    step.sql = QStringLiteral("CREATE %1INDEX %2.%3 ON %4 (%5)")
                   .arg(unique ? QStringLiteral("UNIQUE ") : QString(), QuoteName(ref.database), QuoteName(name),
                        QuoteName(ref.table), columns.join(QStringLiteral(", ")));
    return {step};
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
    ProcedureCall call = CalledProcedure(chain.parts);
    i = chain.end;
    bool expectValue = true;
    while (i < nodes.size()) {
        const Node& n = nodes[i];
        if (expectValue) {
            call.arguments << ProcedureValue(nodes, i);
        } else if (!IsToken(n, TokenKind::Comma)) {
            Fail(QStringLiteral("procedure values must be separated by commas, near '%1'")
                     .arg(n.group ? QStringLiteral("(") : n.token.text));
        }
        expectValue = !expectValue;
        ++i;
    }
    if (expectValue && !call.arguments.isEmpty())
        Fail(QStringLiteral("a procedure value is missing after the last comma"));
    return call;
}

// The procedure a name written as procedure, dbo.procedure or database..procedure calls.
ProcedureCall StatementTranslator::CalledProcedure(const QStringList& p) const
{
    ProcedureCall call;
    auto isDbo = [](const QString& part) { return part.compare(QLatin1String("dbo"), Qt::CaseInsensitive) == 0; };
    if (p.size() == 1) {
        call.database = current_;
        call.name = p[0];
    } else if (p.size() == 2 && isDbo(p[0])) {
        call.database = current_;
        call.name = p[1];
    } else if (p.size() == 3 && (p[1].isEmpty() || isDbo(p[1]))) {
        call.database = CanonicalDatabase(p[0]);
        call.name = p[2];
    }
    if (call.database.isEmpty() || call.name.isEmpty() || !catalog_.HasProcedure(call.database, call.name))
        throw db::Error(QStringLiteral("Could not find stored procedure '%1'.").arg(p.join(QLatin1Char('.'))),
                        statement_, 2812);
    return call;
}

// One value of a procedure call: a text, a number (with its sign), NULL or a bare word, which the server
// passes as text. i ends on the value's last node.
QVariant StatementTranslator::ProcedureValue(const Nodes& nodes, size_t& i) const
{
    const Node& n = nodes[i];
    if (n.group)
        Fail(QStringLiteral("a procedure value cannot be an expression"));
    const bool signedNumber = n.token.kind == TokenKind::Operator &&
                              (n.token.text == QLatin1String("-") || n.token.text == QLatin1String("+")) &&
                              i + 1 < nodes.size() && IsToken(nodes[i + 1], TokenKind::Number);
    const bool bareWord = n.token.kind == TokenKind::Word && !IsKeyword(n.token.text) &&
                          !(i + 1 < nodes.size() && (IsToken(nodes[i + 1], TokenKind::Dot) || nodes[i + 1].group));
    if (n.token.kind == TokenKind::String || bareWord)
        return QVariant(n.token.text);
    if (n.token.kind == TokenKind::Number)
        return NumberValue(n.token.text, false);
    if (signedNumber)
        return NumberValue(nodes[++i].token.text, n.token.text == QLatin1String("-"));
    if (IsWord(n, "NULL"))
        return QVariant();
    if (n.token.kind == TokenKind::Variable)
        Fail(QStringLiteral("named or output procedure values are not supported"));
    Fail(QStringLiteral("'%1' is not a procedure value").arg(n.token.text));
}

QVariant StatementTranslator::NumberValue(const QString& text, bool negative) const
{
    bool ok = false;
    const qlonglong whole = text.toLongLong(&ok);
    if (ok)
        return QVariant(negative ? -whole : whole);
    const double real = text.toDouble(&ok);
    if (!ok)
        Fail(QStringLiteral("'%1' is not a number").arg(text));
    return QVariant(negative ? -real : real);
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
    [[noreturn]] void Fail(const QString& why) const { FailUntranslatable(why, text_); }

    // Counts the IF and BEGIN levels the translation is in.
    class Level {
    public:
        explicit Level(const BatchTranslator& batch) : batch_(batch)
        {
            if (++batch_.depth_ > kMaxNesting)
                FailTooDeep(batch_.text_);
        }
        ~Level() { --batch_.depth_; }
        Level(const Level&) = delete;
        Level& operator=(const Level&) = delete;

    private:
        const BatchTranslator& batch_;
    };

    static bool StartsStatement(const QString& word)
    {
        static const QSet<QString> starts = {
            QStringLiteral("INSERT"),   QStringLiteral("UPDATE"), QStringLiteral("DELETE"), QStringLiteral("USE"),
            QStringLiteral("IF"),       QStringLiteral("BEGIN"),  QStringLiteral("EXEC"),   QStringLiteral("EXECUTE"),
            QStringLiteral("DECLARE"),  QStringLiteral("ALTER"),  QStringLiteral("CREATE"), QStringLiteral("DROP"),
            QStringLiteral("TRUNCATE"), QStringLiteral("ELSE"),   QStringLiteral("WHILE"),  QStringLiteral("RETURN"),
            QStringLiteral("PRINT"),    QStringLiteral("END"),
        };
        return starts.contains(word);
    }

    // Whether word, met inside a statement that began with first, begins the next statement.
    static bool BeginsNext(const QString& word, const QString& first, const QString& previous, int caseDepth,
                           bool selectSeen)
    {
        if (StartsStatement(word))
            return !(caseDepth > 0 && word == QLatin1String("ELSE"));
        if (word == QLatin1String("SET"))
            return first != QLatin1String("UPDATE");
        if (word != QLatin1String("SELECT"))
            return false;
        const bool continues = previous == QLatin1String("UNION") || previous == QLatin1String("ALL") ||
                               previous == QLatin1String("EXCEPT") || previous == QLatin1String("INTERSECT") ||
                               (first == QLatin1String("INSERT") && !selectSeen);
        return !continues;
    }

    // The nodes of one statement from i: up to a semicolon, END of a block, or the next statement's first word.
    Nodes Statement(const Nodes& nodes, size_t& i)
    {
        Nodes out;
        out.reserve(nodes.size() - i);
        const QString first = Upper(nodes[i]);
        int caseDepth = 0;
        bool selectSeen = false;
        QString previous;
        for (; i < nodes.size() && !IsToken(nodes[i], TokenKind::Semicolon); ++i) {
            const QString word = Upper(nodes[i]);
            if (!out.empty() && !word.isEmpty()) {
                if (word == QLatin1String("END") && caseDepth > 0) {
                    --caseDepth;
                } else {
                    if (word == QLatin1String("CASE"))
                        ++caseDepth;
                    if (BeginsNext(word, first, previous, caseDepth, selectSeen))
                        break;
                    selectSeen = selectSeen || word == QLatin1String("SELECT") || word == QLatin1String("VALUES");
                }
            }
            previous = word;
            out.push_back(nodes[i]);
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
            const QString& word = Upper(n);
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

    // Transactions are begun and ended by the program through its connection (BeginTrans, CommitTrans,
    // RollbackTrans), which keeps their levels; sent as text they are refused by name, as is MERGE.
    void RefuseTransactionStatement(const Nodes& nodes, size_t i) const
    {
        const QString word = Upper(nodes[i]);
        const QString next = i + 1 < nodes.size() ? Upper(nodes[i + 1]) : QString();
        const bool transactionFollows = next == QLatin1String("TRAN") || next == QLatin1String("TRANSACTION");
        if ((word == QLatin1String("BEGIN") || word == QLatin1String("SAVE")) && transactionFollows)
            Fail(QStringLiteral(
                     "%1 TRANSACTION is not supported; the program begins and ends transactions through its connection")
                     .arg(word));
        if (word == QLatin1String("COMMIT") || word == QLatin1String("ROLLBACK"))
            Fail(QStringLiteral("%1 is not supported; the program begins and ends transactions through its connection")
                     .arg(word));
        if (word == QLatin1String("MERGE"))
            Fail(QStringLiteral("MERGE is not supported"));
    }

    QList<Step> One(const Nodes& nodes, size_t& i)
    {
        const Level level(*this);
        RefuseTransactionStatement(nodes, i);
        const Node& n = nodes[i];
        const QString word = Upper(n);
        if (word == QLatin1String("BEGIN")) {
            ++i;
            return Block(nodes, i, true);
        }
        if (word == QLatin1String("USE"))
            return {Use(nodes, i)};
        if (word == QLatin1String("IF"))
            return {If(nodes, i)};
        static const QSet<QString> unsupported = {
            QStringLiteral("ELSE"),   QStringLiteral("DECLARE"),  QStringLiteral("WHILE"),
            QStringLiteral("RETURN"), QStringLiteral("PRINT"),    QStringLiteral("CREATE"),
            QStringLiteral("DROP"),   QStringLiteral("TRUNCATE"), QStringLiteral("SET"),
        };
        const bool createsIndex = word == QLatin1String("CREATE") && i + 1 < nodes.size() &&
                                  (IsWord(nodes[i + 1], "INDEX") || IsWord(nodes[i + 1], "UNIQUE"));
        if (unsupported.contains(word) && !createsIndex)
            Fail(QStringLiteral("%1 is not supported").arg(n.token.text));
        return {Simple(nodes, i)};
    }

    // USE database
    Step Use(const Nodes& nodes, size_t& i)
    {
        ++i;
        if (i >= nodes.size() || !(IsToken(nodes[i], TokenKind::Word) || IsToken(nodes[i], TokenKind::QuotedName)))
            Fail(QStringLiteral("USE needs a database name"));
        const QString database = CanonicalDatabase(nodes[i].token.text);
        if (database.isEmpty()) {
            throw db::Error(
                QStringLiteral("Database '%1' does not exist. Make sure that the name is entered correctly.")
                    .arg(nodes[i].token.text),
                text_, 911);
        }
        ++i;
        current_ = database;
        Step step;
        step.kind = Step::Kind::Use;
        step.database = database;
        return step;
    }

    void SkipSemicolons(const Nodes& nodes, size_t& i) const
    {
        while (i < nodes.size() && IsToken(nodes[i], TokenKind::Semicolon))
            ++i;
    }

    // IF [NOT] test statement [ELSE statement]
    Step If(const Nodes& nodes, size_t& i)
    {
        ++i;
        Step step;
        step.kind = Step::Kind::If;
        if (i < nodes.size() && IsWord(nodes[i], "NOT")) {
            step.negate = true;
            ++i;
        }
        step.sql = IfTest(nodes, i);
        SkipSemicolons(nodes, i);
        if (i >= nodes.size())
            Fail(QStringLiteral("IF has no statement to run"));
        step.body = One(nodes, i);
        SkipSemicolons(nodes, i);
        if (i < nodes.size() && IsWord(nodes[i], "ELSE")) {
            ++i;
            SkipSemicolons(nodes, i);
            if (i >= nodes.size())
                Fail(QStringLiteral("ELSE has no statement to run"));
            step.elseBody = One(nodes, i);
        }
        return step;
    }

    // what follows the test of an IF: the statement it runs
    static bool BeginsBody(const Node& n)
    {
        return IsWord(n, "BEGIN") || StartsStatement(Upper(n)) || IsWord(n, "SELECT");
    }

    // The test of an IF as a query that yields a row when it holds.
    QString IfTest(const Nodes& nodes, size_t& i)
    {
        StatementTranslator condition(catalog_, current_, text_);
        if (i + 1 < nodes.size() && IsWord(nodes[i], "EXISTS") && nodes[i + 1].group &&
            (i + 2 >= nodes.size() || BeginsBody(nodes[i + 2]))) {
            i += 2;
            return condition.Condition(nodes[i - 1]);
        }
        // any other test: a query that yields a row when the test is true (an unknown result is false,
        // so a NULL test takes the ELSE branch, as on the hospital's server)
        size_t end = i;
        while (end < nodes.size() && !IsToken(nodes[end], TokenKind::Semicolon) && !BeginsBody(nodes[end]))
            ++end;
        if (end == i)
            Fail(QStringLiteral("IF has no test"));
        const Nodes test(nodes.begin() + long(i), nodes.begin() + long(end));
        i = end;
        return QStringLiteral("SELECT 1 WHERE ") + condition.Expression(test);
    }

    // A procedure call, ALTER TABLE, or a query.
    QList<Step> Simple(const Nodes& nodes, size_t& i)
    {
        const Node& n = nodes[i];
        const QString word = Upper(n);
        const size_t start = i;
        const Nodes statement = Statement(nodes, i);
        if (i == start)
            Fail(QStringLiteral("incorrect syntax near '%1'").arg(n.group ? QStringLiteral("(") : n.token.text));
        StatementTranslator translator(catalog_, current_, text_);
        const bool call = word == QLatin1String("EXEC") || word == QLatin1String("EXECUTE") ||
                          (!n.group && (n.token.kind == TokenKind::QuotedName ||
                                        (n.token.kind == TokenKind::Word && !IsKeyword(n.token.text))));
        if (call) {
            Step step;
            step.kind = Step::Kind::Call;
            step.call = translator.Call(statement);
            return {step};
        }
        if (word == QLatin1String("ALTER"))
            return translator.AlterTable(statement);
        if (word == QLatin1String("CREATE"))
            return translator.CreateIndex(statement);
        const bool memberInParentheses = n.group && !n.kids.empty() && IsWord(n.kids.front(), "SELECT");
        static const QSet<QString> queries = {QStringLiteral("SELECT"), QStringLiteral("INSERT"),
                                              QStringLiteral("UPDATE"), QStringLiteral("DELETE")};
        if (!queries.contains(word) && !memberInParentheses)
            Fail(QStringLiteral("%1 is not supported").arg(n.group ? QStringLiteral("(") : n.token.text));
        Step step;
        step.kind = Step::Kind::Query;
        step.sql = translator.Query(statement);
        if (word == QLatin1String("SELECT"))
            step.textColumns = translator.TextColumns(statement);
        return {step};
    }

    const QString& text_;
    const Catalog& catalog_;
    QString current_;
    mutable int depth_ = 0;
};

} // namespace

Translation Translate(const QString& tsql, const Catalog& catalog)
{
    return TranslateTokens(Tokenize(tsql), tsql, catalog);
}

namespace {

bool IsArithmetic(const Token& t)
{
    return t.kind == TokenKind::Operator &&
           (t.text == QLatin1String("+") || t.text == QLatin1String("-") || t.text == QLatin1String("*") ||
            t.text == QLatin1String("/") || t.text == QLatin1String("%"));
}

bool IsWord(const Token& t, const char* word)
{
    return t.kind == TokenKind::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// A CASE ... END written as an operand of arithmetic (x - CASE ... END, CASE ... END * 2) is one value on the
// hospital's server, as if bracketed: it is given its brackets here, so that the operands are folded as they are for
// (CASE ... END). A CASE met elsewhere is left as written.
std::vector<Token> BracketCaseOperands(const std::vector<Token>& tokens)
{
    std::vector<Token> out;
    out.reserve(tokens.size());
    const auto bracket = [](const Token& at, TokenKind kind, const char* text) {
        Token t;
        t.kind = kind;
        t.text = QLatin1String(text);
        t.position = at.position;
        return t;
    };
    // The END closing each CASE from i, or tokens.size() where none does.
    const auto endOf = [&](size_t i) {
        int depth = 0;
        for (size_t k = i; k < tokens.size(); ++k) {
            if (IsWord(tokens[k], "CASE"))
                ++depth;
            else if (IsWord(tokens[k], "END") && --depth == 0)
                return k;
        }
        return tokens.size();
    };
    std::vector<size_t> closes; // the ENDs after which a bracket closes, innermost last
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (IsWord(tokens[i], "CASE")) {
            const size_t end = endOf(i);
            const bool after = i > 0 && IsArithmetic(tokens[i - 1]);
            const bool before = end + 1 < tokens.size() && IsArithmetic(tokens[end + 1]);
            if (end < tokens.size() && (after || before)) {
                out.push_back(bracket(tokens[i], TokenKind::LParen, "("));
                closes.push_back(end);
            }
        }
        out.push_back(tokens[i]);
        while (!closes.empty() && closes.back() == i) {
            out.push_back(bracket(tokens[i], TokenKind::RParen, ")"));
            closes.pop_back();
        }
    }
    return out;
}

} // namespace

Translation TranslateTokens(const std::vector<Token>& tokens, const QString& tsql, const Catalog& catalog)
{
    const Nodes nodes = BuildTree(BracketCaseOperands(tokens), tsql);
    BatchTranslator batch(tsql, catalog);
    Translation translation;
    translation.steps = batch.Run(nodes);
    return translation;
}

} // namespace localserver::dialect
