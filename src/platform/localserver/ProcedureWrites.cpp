/*
 * Rewrites the text of SQLite statements so that values written into typed columns pass through
 * tsql_store. The text is first cut into pieces that carry their character offsets and bracket
 * depth, and a Statement is then made of each run of pieces between top-level semicolons. It finds
 * the verb, looks the written table up in the catalog and answers with edits: ranges of the
 * original text and what replaces them. The edits of all statements are gathered before they are
 * applied in one pass, so every offset refers to the text as it was given.
 */
#include "platform/localserver/ProcedureWrites.h"

#include "platform/db/Error.h"
#include "platform/localserver/LocalServer.h"
#include "platform/localserver/dialect/StoredTypes.h"
#include "platform/localserver/dialect/Translator.h"

#include <QList>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace localserver {

namespace {

// A piece of a SQLite statement as far as its shape goes: names and keywords, literals, brackets and separators.
struct Piece {
    enum Kind {
        Word,
        Name,
        Literal,
        Open,
        Close,
        Comma,
        Semicolon,
        Dot,
        Other
    };
    Kind kind = Other;
    // Character offsets into the SQL text, end exclusive, so neighbouring pieces can be copied
    // together with whatever stands between them.
    qsizetype begin = 0, end = 0;
    int depth = 0; // brackets around it; a bracket has the depth of what stands beside it
    QString name;  // a word upper-cased; a quoted name as it is meant
};

// A digit counts here too, but piecesOf lets no word begin with one; '#' keeps a name such as
// #work in one piece.
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

// The offset just past the closing quote, or the text's end when there is none. A doubled quote is
// part of the content: in 'it''s' the scan steps over the pair and stops after the last quote. A
// bracketed name has no such escape, so its first ']' ends it.
qsizetype closingQuote(const QString& sql, qsizetype from, QChar quote)
{
    for (qsizetype k = from + 1; k < sql.size(); ++k) {
        if (sql[k] != quote)
            continue;
        if (quote != u']' && k + 1 < sql.size() && sql[k + 1] == quote) {
            ++k;
            continue;
        }
        return k + 1;
    }
    return sql.size();
}

// White space and comments yield no piece, so a keyword, bracket or semicolon inside a comment or
// a literal cannot be taken for part of a statement's shape.
std::vector<Piece> piecesOf(const QString& sql)
{
    std::vector<Piece> pieces;
    int depth = 0;
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql[i];
        Piece p;
        p.begin = i;
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c == u'-' && i + 1 < sql.size() && sql[i + 1] == u'-') {
            const qsizetype line = sql.indexOf(u'\n', i);
            i = line < 0 ? sql.size() : line + 1;
            continue;
        }
        if (c == u'/' && i + 1 < sql.size() && sql[i + 1] == u'*') {
            const qsizetype close = sql.indexOf(QLatin1String("*/"), i + 2);
            i = close < 0 ? sql.size() : close + 2;
            continue;
        }
        if (c == u'\'') {
            p.kind = Piece::Literal;
            i = closingQuote(sql, i, u'\'');
        } else if (c == u'"' || c == u'[' || c == u'`') {
            p.kind = Piece::Name;
            i = closingQuote(sql, i, c == u'[' ? QChar(u']') : c);
            p.name = sql.mid(p.begin + 1, i - p.begin - 2);
        } else if (isWordChar(c) && !c.isDigit()) {
            p.kind = Piece::Word;
            while (i < sql.size() && isWordChar(sql[i]))
                ++i;
            p.name = sql.mid(p.begin, i - p.begin).toUpper();
        } else if (c.isDigit() || c == u'?') {
            // ?1 and 2.5 are one piece each, while 1e-5 falls into three (1e, - and 5); that is
            // enough, since a value is copied from its first piece's begin to its last piece's
            // end.
            p.kind = Piece::Literal;
            ++i;
            while (i < sql.size() && (sql[i].isLetterOrNumber() || sql[i] == u'.'))
                ++i;
        } else {
            ++i;
            p.kind = c == u'('   ? Piece::Open
                     : c == u')' ? Piece::Close
                     : c == u',' ? Piece::Comma
                     : c == u';' ? Piece::Semicolon
                     : c == u'.' ? Piece::Dot
                                 : Piece::Other;
        }
        p.end = i;
        // The depth drops before a closing bracket is recorded and rises after an opening one, so
        // a pair shares the depth outside it: in f(a, b) the brackets have 0 and a, the comma and
        // b have 1. A stray closing bracket leaves the depth at 0.
        if (p.kind == Piece::Close)
            depth = std::max(depth - 1, 0);
        p.depth = depth;
        if (p.kind == Piece::Open)
            ++depth;
        pieces.push_back(std::move(p));
    }
    return pieces;
}

// A replacement for the characters [begin, end) of the original text.
struct Edit {
    qsizetype begin, end;
    QString text;
};

// The range [begin, end) of sql with the edits applied. The edits must lie within that range and
// must not overlap; they may come in any order, as sorting lets one pass copy the untouched text
// between them.
QString edited(const QString& sql, qsizetype begin, qsizetype end, std::vector<Edit> edits)
{
    std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.begin < b.begin; });
    QString out;
    qsizetype at = begin;
    for (const Edit& e : edits) {
        out += sql.mid(at, e.begin - at) + e.text;
        at = e.end;
    }
    return out + sql.mid(at, end - at);
}

QString storedAs(const QString& value, const QString& declared)
{
    // The declared type stands inside a SQL literal, hence the doubled quotes. Both texts go to
    // one arg() call, which fills the places in a single pass, so a "%2" within the value is left
    // alone.
    return QStringLiteral("tsql_store(%1, '%2')").arg(value, QString(declared).replace(u'\'', QStringLiteral("''")));
}

// One statement of the text, pieces [first, last).
class Statement {
public:
    // Keeps references to the text, the pieces and the catalog, which must therefore outlive the
    // object.
    Statement(const QString& sql, const std::vector<Piece>& pieces, size_t first, size_t last,
              const dialect::Catalog& catalog)
        : sql_(sql), p_(pieces), first_(first), last_(last), catalog_(catalog)
    {
    }

    // The edits that type the statement's writes.
    std::vector<Edit> Typed()
    {
        size_t main = first_;
        if (isWord(main, "WITH")) {
            // The common tables' bodies stand in brackets at depth 1, so the first of these words
            // at depth 0 is the verb of the statement proper.
            main = nextAtTop(main + 1, {"INSERT", "REPLACE", "UPDATE", "SELECT", "DELETE", "VALUES"});
            if (main >= last_)
                return {};
        }
        if (isWord(main, "INSERT") || isWord(main, "REPLACE"))
            return Insert(main);
        if (isWord(main, "UPDATE"))
            return Update(main);
        return {};
    }

private:
    bool isWord(size_t i, const char* word) const
    {
        return i < last_ && p_[i].kind == Piece::Word && p_[i].name == QLatin1String(word);
    }
    bool isName(size_t i) const { return i < last_ && (p_[i].kind == Piece::Word || p_[i].kind == Piece::Name); }
    // A name as it is meant: a word as written, a quoted name without its quotes.
    QString nameAt(size_t i) const { return p_[i].kind == Piece::Word ? text(i, i + 1) : p_[i].name; }
    QString text(size_t from, size_t to) const // pieces [from, to) as written
    {
        // Ends with the last piece, so a comment trailing it is left out; a "--" comment copied
        // there would swallow the bracket or comma that the rewriting puts behind the text.
        return from >= to ? QString() : sql_.mid(p_[from].begin, p_[to - 1].end - p_[from].begin);
    }

    // The first piece from `from` at the statement's own depth that is one of the words, or last_.
    size_t nextAtTop(size_t from, std::initializer_list<const char*> words, int depth = 0) const
    {
        // Words within brackets are passed over: the WHERE of a subquery inside an assigned value
        // does not end the SET list.
        for (size_t i = from; i < last_; ++i) {
            if (p_[i].kind != Piece::Word || p_[i].depth != depth)
                continue;
            for (const char* w : words) {
                // "IS [NOT] DISTINCT FROM" compares; it begins no clause
                if (p_[i].name == QLatin1String(w) &&
                    !(p_[i].name == QLatin1String("FROM") && isWord(i - 1, "DISTINCT")))
                    return i;
            }
        }
        return last_;
    }

    // The piece closing the bracket at open, recognised by the equal depth the two share, or last_
    // when it is never closed.
    size_t closing(size_t open) const
    {
        for (size_t i = open + 1; i < last_; ++i) {
            if (p_[i].kind == Piece::Close && p_[i].depth == p_[open].depth)
                return i;
        }
        return last_;
    }

    // The pieces [from, to) cut at the commas of depth `depth`.
    std::vector<std::pair<size_t, size_t>> split(size_t from, size_t to, int depth) const
    {
        // An empty range gives no parts. For "f(a, b), c" at depth 0 there are two, as the comma
        // inside the call lies at depth 1.
        std::vector<std::pair<size_t, size_t>> parts;
        size_t start = from;
        for (size_t i = from; i < to; ++i) {
            if (p_[i].kind == Piece::Comma && p_[i].depth == depth) {
                parts.emplace_back(start, i);
                start = i + 1;
            }
        }
        if (start < to || !parts.empty())
            parts.emplace_back(start, to);
        return parts;
    }

    // Names the table Table() has found, so it is of use only after that call; the error also
    // carries the statement's text.
    [[noreturn]] void Refuse(const QString& why) const
    {
        throw db::Error(QStringLiteral("A procedure's write into %1.%2 is not typed as the hospital's server types "
                                       "it: %3.")
                            .arg(database_, table_, why),
                        text(first_, last_));
    }

    // Reads the written table's name at i; false when it is none of the schema's tables (a procedure's own work
    // table, or no table at all, which SQLite itself refuses).
    bool Table(size_t& i)
    {
        if (!isName(i))
            return false;
        QString database, table = nameAt(i++);
        // On success i is left after the name, which takes three pieces when a database stands
        // before the dot.
        if (i < last_ && p_[i].kind == Piece::Dot && isName(i + 1)) {
            database = table;
            table = nameAt(i + 1);
            i += 2;
        }
        if (database.isEmpty()) {
            // SQLite looks an unqualified name up among the temporary tables first, so a work
            // table hides a schema table of the same name and its writes stay untyped.
            if (catalog_.HasTable(QStringLiteral("temp"), table))
                return false;
            // Otherwise the first database in the order of DatabaseNames() that has the table is
            // taken.
            for (const QString& d : DatabaseNames()) {
                if (catalog_.HasTable(d, table)) {
                    database = d;
                    break;
                }
            }
        }
        database_ = CanonicalDatabaseName(database);
        table_ = table;
        return !database_.isEmpty() && catalog_.HasTable(database_, table_);
    }

    // The declared type of a column that converts what is written into it, "" for the others.
    QString Stored(const QString& column) const
    {
        // Relies on database_ and table_, so Table() must have succeeded before.
        const QString declared = catalog_.ColumnType(database_, table_, column);
        return dialect::StoredTypeOf(declared).Converts() ? declared : QString();
    }

    // "column = value, ..." over [from, to), each value into a typed column given through tsql_store.
    void Assignments(size_t from, size_t to, std::vector<Edit>& edits) const
    {
        if (from >= to)
            Refuse(QStringLiteral("its SET names no column"));
        for (const auto& [begin, end] : split(from, to, p_[from].depth)) {
            if (p_[begin].kind == Piece::Open)
                Refuse(QStringLiteral("a row of values is assigned to several columns at once"));
            // Three pieces are the least an assignment can have: the name, "=" and a value of one
            // piece.
            if (!isName(begin) || begin + 3 > end || p_[begin + 1].kind != Piece::Other ||
                text(begin + 1, begin + 2) != QLatin1String("="))
                Refuse(QStringLiteral("an assignment reads as no \"column = value\""));
            const QString declared = Stored(nameAt(begin));
            // Only the value is replaced: with Price declared numeric(9,2), "Price = ?1 * 2"
            // becomes "Price = tsql_store(?1 * 2, 'numeric(9,2)')".
            if (!declared.isEmpty())
                edits.push_back({p_[begin + 2].begin, p_[end - 1].end, storedAs(text(begin + 2, end), declared)});
        }
    }

    std::vector<Edit> Insert(size_t main)
    {
        size_t i = main + 1;
        // Steps over OR and its action, as in INSERT OR IGNORE INTO.
        if (isWord(i, "OR"))
            i += 2;
        if (!isWord(i, "INTO"))
            return {};
        ++i;
        if (!Table(i))
            return {};
        if (isWord(i, "AS"))
            i += 2;
        // The head stops before the column list, because the rewriting of a query further down
        // writes a list of its own.
        const size_t headEnd = i;
        QStringList columns;
        if (i < last_ && p_[i].kind == Piece::Open) {
            const size_t close = closing(i);
            for (const auto& [begin, end] : split(i + 1, close, p_[i].depth + 1)) {
                if (end != begin + 1 || !isName(begin))
                    Refuse(QStringLiteral("its column list reads as no list of names"));
                columns << nameAt(begin);
            }
            i = close + 1;
        } else {
            // Without a list the values go by position into the table's columns, so the catalog's
            // order decides which type each one gets.
            columns = catalog_.Columns(database_, table_);
        }
        // Runs parallel to columns: the same index gives a column's declared type, or "" when it
        // needs no conversion.
        QStringList stored;
        for (const QString& c : columns)
            stored << Stored(c);
        const bool typed = std::any_of(stored.begin(), stored.end(), [](const QString& s) { return !s.isEmpty(); });

        // an upsert's update and what the statement hands back follow the rows written
        size_t tail = last_;
        // ON counts only together with CONFLICT, since a query's join has an ON at depth 0 as
        // well.
        for (size_t k = i; k < last_; ++k) {
            if (p_[k].depth == 0 && ((isWord(k, "ON") && isWord(k + 1, "CONFLICT")) || isWord(k, "RETURNING"))) {
                tail = k;
                break;
            }
        }
        std::vector<Edit> tailEdits;
        // A lone DO NOTHING has no SET and leaves tailEdits empty.
        if (tail < last_ && isWord(tail, "ON")) {
            const size_t set = nextAtTop(tail, {"SET"});
            if (set < last_ && isWord(set - 1, "UPDATE"))
                Assignments(set + 1, nextAtTop(set + 1, {"WHERE", "RETURNING", "ON"}), tailEdits);
        }
        // The upsert's update may write a typed column even when the inserted columns have none,
        // so its edits are returned here too. DEFAULT VALUES gives no values to convert.
        if (!typed || isWord(i, "DEFAULT"))
            return tailEdits;

        std::vector<Edit> edits = tailEdits;
        if (isWord(i, "VALUES")) {
            size_t row = i + 1;
            while (row < tail && p_[row].kind == Piece::Open) {
                const size_t close = closing(row);
                int k = 0;
                for (const auto& [begin, end] : split(row + 1, close, p_[row].depth + 1)) {
                    // value() answers "" past the end, so a surplus value stays as written and
                    // SQLite reports the wrong count.
                    const QString declared = stored.value(k++);
                    if (!declared.isEmpty() && begin < end)
                        edits.push_back({p_[begin].begin, p_[end - 1].end, storedAs(text(begin, end), declared)});
                }
                row = close + 1;
                if (row < tail && p_[row].kind == Piece::Comma)
                    ++row;
            }
            // Anything left between the last row and the tail, such as a UNION with a query, would
            // bring in untyped rows.
            if (row != tail)
                Refuse(QStringLiteral("its VALUES read as no rows of values"));
            return edits;
        }
        // Rows from a query: the query becomes a common table whose columns are named by position, and each of
        // them is written through the type of the column it goes into.
        QStringList names, values, quoted;
        // Quoting lets a column whose name is a keyword stand in the new list.
        for (qsizetype k = 0; k < columns.size(); ++k) {
            names << QStringLiteral("ar_%1").arg(k + 1);
            values << (stored[k].isEmpty() ? names.last() : storedAs(names.last(), stored[k]));
            quoted << QLatin1Char('"') + QString(columns[k]).replace(u'"', QStringLiteral("\"\"")) + QLatin1Char('"');
        }
        // A WITH of the statement's own is kept in front and extended, so that the query can still
        // read its common tables.
        const QString with = main == first_ ? QStringLiteral("WITH ") : text(first_, main) + QStringLiteral(", ");
        // With B declared numeric(9,2), "INSERT INTO T (A, B) SELECT p, q FROM s" becomes "WITH
        // ar_written(ar_1,ar_2) AS (SELECT p, q FROM s) INSERT INTO T ("A", "B") SELECT
        // ar_1,tsql_store(ar_2, 'numeric(9,2)') FROM ar_written".
        QString statement =
            with + QStringLiteral("ar_written(%1) AS (%2) ").arg(names.join(u','), text(i, tail)) +
            text(main, headEnd) +
            QStringLiteral(" (%1) SELECT %2 FROM ar_written").arg(quoted.join(QStringLiteral(", ")), values.join(u','));
        if (tail < last_) {
            // SQLite reads ON after a query's FROM as a join's unless a WHERE stands between them
            if (isWord(tail, "ON"))
                statement += QStringLiteral(" WHERE true");
            // The tail's edits are applied here because the single edit returned below covers the
            // whole statement; handed back beside it they would overlap.
            statement += QLatin1Char(' ') + edited(sql_, p_[tail].begin, p_[last_ - 1].end, tailEdits);
        }
        return {{p_[first_].begin, p_[last_ - 1].end, statement}};
    }

    std::vector<Edit> Update(size_t main)
    {
        size_t i = main + 1;
        if (isWord(i, "OR"))
            i += 2;
        if (!Table(i))
            return {};
        // Searching for SET also passes over an alias after the table's name.
        const size_t set = nextAtTop(i, {"SET"});
        if (set >= last_)
            Refuse(QStringLiteral("it has no SET"));
        std::vector<Edit> edits;
        Assignments(set + 1, nextAtTop(set + 1, {"FROM", "WHERE", "RETURNING", "ORDER", "LIMIT"}), edits);
        return edits;
    }

    const QString& sql_;
    const std::vector<Piece>& p_;
    size_t first_, last_;
    const dialect::Catalog& catalog_;
    QString database_, table_;
};

} // namespace

QString TypedProcedureWrite(const QString& sql, const dialect::Catalog& catalog)
{
    // A cheap test that spares other statements the cutting into pieces. A match inside a literal
    // or comment only costs time, as the pieces decide what is a write.
    static const QRegularExpression writes(QStringLiteral("\\b(INSERT|UPDATE|REPLACE)\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (!sql.contains(writes))
        return sql;
    const std::vector<Piece> pieces = piecesOf(sql);
    std::vector<Edit> edits;
    size_t first = 0;
    // The turn at pieces.size() ends the last statement, which needs no semicolon.
    for (size_t i = 0; i <= pieces.size(); ++i) {
        if (i < pieces.size() && !(pieces[i].kind == Piece::Semicolon && pieces[i].depth == 0))
            continue;
        if (first < i) {
            std::vector<Edit> typed = Statement(sql, pieces, first, i, catalog).Typed();
            edits.insert(edits.end(), typed.begin(), typed.end());
        }
        first = i + 1;
    }
    return edits.empty() ? sql : edited(sql, 0, sql.size(), std::move(edits));
}

} // namespace localserver
