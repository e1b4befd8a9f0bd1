#include "WorkTables.h"

#include "SourceScan.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace house {

namespace {

// A statement as a file sends it, and where it starts.
struct Statement {
    QString path;
    qsizetype at = 0; // in the file's text
    QString text;
    bool sql = false; // read from a T-SQL file or a layout, not put together by C++
};

const QRegularExpression::PatternOption blind = QRegularExpression::CaseInsensitiveOption;

// Where the literal that starts at `at` (its opening quote) ends in the code, just after its closing quote.
qsizetype literalEnd(const QString& code, qsizetype at)
{
    const qsizetype close = code.indexOf(u'"', at + 1);
    return close < 0 ? code.size() : close + 1;
}

// What the code between two literals of one statement adds to its text: nothing (a literal's wrapper, "+"), a name
// ("{table}"), or an expression ("{?}").
QString between(const QString& code)
{
    static const QRegularExpression wrappers(
        QStringLiteral(R"(\b(QStringLiteral|QLatin1String|QLatin1StringView|QString|QStringView|u8|u|L|R)\b|[()+\s])"));
    QString rest = code;
    rest.remove(wrappers);
    if (rest.isEmpty())
        return {};
    static const QRegularExpression name(QStringLiteral(R"(^[A-Za-z_]\w*$)"));
    return name.match(rest).hasMatch() ? '{' + rest + '}' : QStringLiteral("{?}");
}

// The texts the literals of a C++ source put together, statement by statement: the literals of one argument joined
// as the code adds them, a name added to them kept as "{name}".
QList<Statement> statementsOfCpp(const SourceFile& file, const QString& code, const QList<Literal>& literals,
                                 qsizetype from = 0, qsizetype to = -1)
{
    if (to < 0)
        to = code.size();
    QList<Statement> found;
    Statement current{file.path, -1, {}, false};
    qsizetype previousEnd = -1;
    auto boundary = [&](qsizetype a, qsizetype b) {
        for (qsizetype i = a; i < b; ++i)
            if (code[i] == u';' || code[i] == u'{' || code[i] == u'}' || code[i] == u',')
                return i;
        return qsizetype(-1);
    };
    auto close = [&](qsizetype spanEnd) {
        if (current.at < 0)
            return;
        // A name added after the last literal: "DELETE FROM " + table.
        static const QRegularExpression tail(QStringLiteral(R"(^[\s)]*\+\s*([A-Za-z_]\w*)\s*(?=[)+;,]|$))"));
        static const QRegularExpression tailExpression(QStringLiteral(R"(^[\s)]*\+)"));
        const QString after = code.mid(previousEnd, std::max<qsizetype>(0, spanEnd - previousEnd)).trimmed();
        if (const auto m = tail.match(after); m.hasMatch())
            current.text += '{' + m.captured(1) + '}';
        else if (tailExpression.match(after).hasMatch())
            current.text += QStringLiteral("{?}");
        found.append(current);
        current = {file.path, -1, {}, false};
    };
    for (const Literal& l : literals) {
        if (l.at < from || l.at >= to)
            continue;
        if (current.at >= 0) {
            const qsizetype stop = boundary(previousEnd, l.at);
            if (stop >= 0)
                close(stop);
            else
                current.text += between(code.mid(previousEnd, l.at - previousEnd));
        }
        if (current.at < 0)
            current.at = l.at;
        current.text += l.text;
        previousEnd = literalEnd(code, l.at);
    }
    if (current.at >= 0) {
        const qsizetype stop = boundary(previousEnd, to);
        close(stop < 0 ? to : stop);
    }
    return found;
}

// A T-SQL file's or a layout's text without its comments, each line kept.
QString withoutSqlComments(const QString& text)
{
    QString out = text;
    static const QRegularExpression comment(QStringLiteral(R"(--[^\n]*|/\*.*?\*/)"),
                                            QRegularExpression::DotMatchesEverythingOption);
    for (auto it = comment.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        for (qsizetype i = m.capturedStart(); i < m.capturedEnd(); ++i)
            if (out[i] != u'\n')
                out[i] = u' ';
    }
    return out;
}

// The name of a table as written, without brackets, database and schema.
QString bareName(const QString& written)
{
    QString name = written;
    name.remove(u'[').remove(u']');
    name = name.section(u'.', -1).toLower();
    // A database put in before the name ("%1tbTolvBankFileLine") leaves the name.
    static const QRegularExpression placedBefore(QStringLiteral(R"(^(%\d+|\{[^}]*\})+(?=\w))"));
    return name.remove(placedBefore);
}

// The statements the source sends with a name given by an argument ("{table}" in `text`) filled in from each call that
// gives it a literal: the lambda's or function's call, at the call's place. Empty when no call gives one.
QList<Statement> byTheCallsThatGiveTheName(const SourceFile& file, const QString& code, const QList<Literal>& literals,
                                           const Statement& statement, const QString& name)
{
    QList<Statement> resolved;
    // The blocks open around the statement, innermost first.
    QList<qsizetype> open;
    for (qsizetype i = 0; i < statement.at; ++i) {
        if (code[i] == u'{')
            open.append(i);
        else if (code[i] == u'}' && !open.isEmpty())
            open.removeLast();
    }
    static const QRegularExpression beforeBody(
        QStringLiteral(R"(\)\s*(?:(?:mutable|const|noexcept|override)\s*)*(?:->\s*[\w:<>,\s*&]+?)?\s*$)"));
    const QRegularExpression parameter(QStringLiteral(R"(\b%1\s*(=[^,]*)?$)").arg(QRegularExpression::escape(name)));
    for (qsizetype k = open.size() - 1; k >= 0; --k) {
        const qsizetype brace = open[k];
        const qsizetype start = std::max<qsizetype>(0, brace - 200);
        const auto m = beforeBody.match(code.mid(start, brace - start));
        if (!m.hasMatch())
            continue;
        const qsizetype closeParen = start + m.capturedStart();
        int depth = 0;
        qsizetype openParen = -1;
        for (qsizetype i = closeParen; i >= 0; --i) {
            if (code[i] == u')')
                ++depth;
            else if (code[i] == u'(' && --depth == 0) {
                openParen = i;
                break;
            }
        }
        if (openParen < 0)
            continue;
        const auto parameters = CallArguments(code, openParen);
        qsizetype index = -1;
        for (qsizetype p = 0; p < parameters.size(); ++p)
            if (parameter.match(code.mid(parameters[p].first, parameters[p].second - parameters[p].first).trimmed())
                    .hasMatch())
                index = p;
        if (index < 0)
            continue;
        // The callable: a lambda kept in a name ("auto clear = [&](...)") or a function.
        qsizetype back = openParen;
        while (back > 0 && code[back - 1].isSpace())
            --back;
        QString callable;
        if (back > 0 && code[back - 1] == u']') {
            const qsizetype capture = code.lastIndexOf(u'[', back - 1);
            static const QRegularExpression kept(QStringLiteral(R"(\b([A-Za-z_]\w*)\s*=\s*$)"));
            const auto n = kept.match(code.left(capture));
            if (n.hasMatch())
                callable = n.captured(1);
        } else {
            qsizetype s = back;
            while (s > 0 && (code[s - 1].isLetterOrNumber() || code[s - 1] == u'_'))
                --s;
            callable = code.mid(s, back - s);
        }
        if (callable.isEmpty())
            return resolved;
        const QRegularExpression call(
            QStringLiteral(R"((?<![\w.>:])%1\s*\()").arg(QRegularExpression::escape(callable)));
        for (auto c = call.globalMatch(code); c.hasNext();) {
            const auto x = c.next();
            const qsizetype paren = x.capturedEnd() - 1;
            if (paren == openParen)
                continue; // the definition
            const auto arguments = CallArguments(code, paren);
            if (index >= arguments.size())
                continue;
            const QList<Statement> given =
                statementsOfCpp(file, code, literals, arguments[index].first, arguments[index].second);
            if (given.size() != 1 || given.first().text.contains(u'{'))
                continue;
            Statement filled = statement;
            filled.at = x.capturedStart();
            filled.text.replace('{' + name + '}', given.first().text);
            resolved.append(filled);
        }
        return resolved;
    }
    return resolved;
}

struct Emptying {
    QString table;    // as the check names it: bare, lower case
    QString written;  // as the statement writes it
    QString sentence; // the statement, from DELETE or TRUNCATE to its end
    qsizetype at = 0; // where the statement sits in its text
};

// Every DELETE and TRUNCATE TABLE of a statement's text, each read to the end of its statement.
QList<Emptying> emptyingsOf(const QString& text)
{
    static const QRegularExpression verb(
        QStringLiteral(
            R"(\b(?:DELETE\s+(?:TOP\s*\(\s*\d+\s*\)\s*)?(FROM\s+)?|TRUNCATE\s+TABLE\s+)([#@\w\[\]{}%?]+(?:\s*\.\s*[#@\w\[\]{}%?]*)*))"),
        blind);
    static const QRegularExpression nextStatement(
        QStringLiteral(
            R"(;|\n\s*\n|\n\s*(INSERT|UPDATE|DELETE|TRUNCATE|MERGE|DECLARE|IF|END|BEGIN|COMMIT|RETURN|EXEC|SET)\b)"),
        blind);
    static const QSet<QString> notTables = {"on", "as", "cascade", "no", "set", "of", "trigger", "from"};
    QList<Emptying> found;
    for (auto it = verb.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        QString written = m.captured(2);
        written.remove(u' ');
        const bool from = !m.captured(1).isEmpty();
        const bool truncate = m.captured(0).startsWith(QStringLiteral("TRUNCATE"), Qt::CaseInsensitive);
        if (notTables.contains(written.toLower()))
            continue;
        const auto end = nextStatement.match(text, m.capturedEnd());
        const QString sentence =
            text.mid(m.capturedStart(), (end.hasMatch() ? end.capturedStart() : text.size()) - m.capturedStart());
        QString table = written;
        if (!from && !truncate) {
            // DELETE alias FROM table alias ...: the table the alias names; DELETE table WHERE ... otherwise.
            static const QRegularExpression aliasFrom(QStringLiteral(R"(^\s*FROM\b)"), blind);
            const QString rest = text.mid(m.capturedEnd(), sentence.size() - (m.capturedEnd() - m.capturedStart()));
            if (aliasFrom.match(rest).hasMatch()) {
                const QRegularExpression aliased(
                    QStringLiteral(R"(([#\w\[\].]+)\s+(?:AS\s+)?%1\b)").arg(QRegularExpression::escape(written)),
                    blind);
                const auto a =
                    aliased.match(rest.mid(rest.indexOf(QStringLiteral("FROM"), 0, Qt::CaseInsensitive) + 4));
                if (a.hasMatch() && a.captured(1).compare(QStringLiteral("FROM"), Qt::CaseInsensitive) != 0)
                    table = a.captured(1);
            } else if (!written.contains(u'.')) {
                // DELETE of a name alone is a statement only when a condition or its end follows: "Delete Doctor"
                // on a button is none.
                static const QRegularExpression condition(QStringLiteral(R"(^\s*WHERE\b)"), blind);
                if (!condition.match(rest).hasMatch())
                    continue;
            }
        }
        found.append({bareName(table), table, sentence.simplified(), m.capturedStart()});
    }
    return found;
}

// The names a text puts together from pieces and a value ("tbTolv%1ByAccount", "tbTolv{kind}ByAccount"), each as the
// names it may make: the value may make a work table's name outside its owner. A name must have letters of its own
// ("DELETE FROM %1" names whatever table it is given, which its callers show).
struct PutTogether {
    qsizetype at;
    QRegularExpression fits;
};
QList<PutTogether> namesPutTogether(const QString& text)
{
    static const QRegularExpression token(
        QStringLiteral(R"((?<![\w#@%}])(?:\w|%\d+|\{[^}\s]*\})*(?:%\d+|\{[^}\s]*\})(?:\w|%\d+|\{[^}\s]*\})*)"));
    static const QRegularExpression placeholder(QStringLiteral(R"(%\d+|\{[^}\s]*\})"));
    QList<PutTogether> found;
    if (!text.contains(u'%') && !text.contains(u'{'))
        return found;
    for (QRegularExpressionMatchIterator it = token.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QStringList pieces = m.captured().split(placeholder);
        if (pieces.join(QString()).size() < 6)
            continue;
        QStringList escaped;
        for (const QString& piece : pieces)
            escaped << QRegularExpression::escape(piece);
        found.append(
            {m.capturedStart(),
             QRegularExpression(QRegularExpression::anchoredPattern(escaped.join(QStringLiteral(R"(\w*)"))), blind)});
    }
    return found;
}

// Whether an OR beside the key (in the key's own parentheses) lets rows through that the key keeps out: "SPID = ?1 OR
// ?1 IS NOT NULL" holds always. Only the rows no workstation marked ("OR SPID IS NULL", rows kept before the key was)
// may join the key; an OR inside a condition ANDed with the key only narrows it.
bool widened(const QString& sentence, qsizetype at)
{
    qsizetype open = -1;
    for (qsizetype i = at - 1, depth = 0; i >= 0; --i) {
        if (sentence[i] == u')')
            ++depth;
        else if (sentence[i] == u'(' && depth-- == 0) {
            open = i;
            break;
        }
    }
    qsizetype close = sentence.size();
    for (qsizetype i = at, depth = 0; i < sentence.size(); ++i) {
        if (sentence[i] == u'(')
            ++depth;
        else if (sentence[i] == u')' && depth-- == 0) {
            close = i;
            break;
        }
    }
    // The key's group with every inner parenthesis blanked, so that only its own ANDs and ORs are left.
    QString group = sentence.mid(open + 1, close - open - 1);
    for (qsizetype i = 0, depth = 0; i < group.size(); ++i) {
        const QChar c = group[i];
        if (c == u'(')
            ++depth;
        if (depth > 0)
            group[i] = u' ';
        if (c == u')')
            --depth;
    }
    static const QRegularExpression joint(QStringLiteral(R"(\b(AND|OR)\b)"), blind);
    static const QRegularExpression unmarked(QStringLiteral(R"(^\s*(\w+\.)?SPID\s+IS\s+NULL\s*$)"), blind);
    const QStringList terms = group.split(joint);
    QList<QString> joints;
    for (QRegularExpressionMatchIterator it = joint.globalMatch(group); it.hasNext();)
        joints.append(it.next().captured(1).toUpper());
    for (qsizetype i = 0; i < joints.size(); ++i)
        if (joints[i] == QStringLiteral("OR") && !unmarked.match(terms[i + 1]).hasMatch())
            return true;
    return false;
}

// Whether the statement names a clerk's key that keeps every other clerk's rows out.
bool keyed(const QString& sentence)
{
    // The key compared with a value the statement is given (a parameter, a variable, the connection's own number, a
    // literal, a value put in): a comparison with a column ("UserID = UserID") keeps every clerk's rows.
    static const QRegularExpression key(
        QStringLiteral(R"(\b(SPID|UserID|EmployeeID)\s*=\s*(\?\d*|@@SPID\b|@\w+|tsql_spid\s*\(|N?'|\{|%\d|:\w+))"),
        blind);
    static const QRegularExpression everyone(
        QStringLiteral(R"(\bOR\s*\(?\s*(\w+\.)?(UserID|EmployeeID)\s*\)?\s+IS\s+NULL|\bOR\s*\(?\s*1\s*=\s*1\b|)"
                       R"(\b(IFNULL|ISNULL|COALESCE|NULLIF)\s*\(\s*(\w+\.)?(SPID|UserID|EmployeeID)\s*,)"),
        blind);
    if (sentence.startsWith(QStringLiteral("TRUNCATE"), Qt::CaseInsensitive))
        return false;
    const QRegularExpressionMatch k = key.match(sentence);
    return k.hasMatch() && !everyone.match(sentence).hasMatch() && !widened(sentence, k.capturedStart());
}

} // namespace

QStringList WorkTableFindings(const QString& root, const QList<WorkTable>& work, const QStringList& made,
                              const QStringList& records)
{
    QStringList findings;
    QList<Statement> statements;
    QList<Statement> texts; // what is searched for a work table's name: every literal and statement, every SQL text

    for (const SourceFile& file : SourcesUnder(root, {QStringLiteral("src")})) {
        const QString code = CodeOnly(file.text);
        const QList<Literal> literals = StringLiterals(file.text);
        for (const Literal& l : literals)
            texts.append({file.path, l.at, l.text, false});
        for (const Statement& s : statementsOfCpp(file, code, literals)) {
            texts.append(s);
            static const QRegularExpression name(QStringLiteral(R"(\{([A-Za-z_]\w*)\})"));
            bool filled = false;
            for (auto m = name.globalMatch(s.text); m.hasNext() && !filled;) {
                const QString given = m.next().captured(1);
                if (!emptyingsOf(s.text).isEmpty() || s.text.contains(QStringLiteral("UPDATE"), Qt::CaseInsensitive)) {
                    const QList<Statement> resolved = byTheCallsThatGiveTheName(file, code, literals, s, given);
                    for (const Statement& r : resolved) {
                        statements.append(r);
                        texts.append(r);
                    }
                    filled = !resolved.isEmpty();
                }
            }
            if (!filled)
                statements.append(s);
        }
    }
    for (const auto& [folder, suffixes] : QList<std::pair<QString, QStringList>>{
             {QStringLiteral("sql"), {QStringLiteral(".sql")}},
             {QStringLiteral("reports"), {QStringLiteral(".rpt"), QStringLiteral(".part")}}})
        for (const QString& suffix : suffixes)
            for (const SourceFile& file : FilesUnder(root, folder, suffix)) {
                const Statement whole{file.path, 0, withoutSqlComments(file.text), true};
                statements.append(whole);
                texts.append(whole);
            }

    QHash<QString, QString> read;
    auto where = [&](const Statement& s, qsizetype offset) {
        if (!read.contains(s.path)) {
            QFile f(QDir(root).filePath(s.path));
            read[s.path] = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
        }
        const qsizetype at = s.sql ? offset : s.at;
        return s.path + u':' + QString::number(LineAt(read[s.path], at));
    };

    // Emptied without the clerk's key, or by a key of a table no one declares a work table.
    QSet<QString> workNames;
    for (const WorkTable& w : work)
        workNames.insert(w.table.toLower());
    QSet<QString> usedRecords;
    for (const Statement& s : statements) {
        const QString base = s.path.section(u'/', -1).toLower();
        for (const Emptying& e : emptyingsOf(s.text)) {
            if (e.written.toLower().startsWith(QStringLiteral("temp.")) || e.table.startsWith(u'#') ||
                e.table.startsWith(u'@'))
                continue; // the connection's own
            const QString byFile = base + u':' + e.table;
            const bool record =
                records.contains(byFile, Qt::CaseInsensitive) || records.contains(e.table, Qt::CaseInsensitive);
            if (record) {
                usedRecords.insert(records.contains(byFile, Qt::CaseInsensitive) ? byFile : e.table);
                continue;
            }
            if (!keyed(e.sentence))
                findings << where(s, e.at) + QStringLiteral(": empties %1 of every clerk's rows: %2")
                                                 .arg(e.written, e.sentence.left(160));
            else if (!workNames.contains(e.table) && !e.table.contains(u'%') && !e.table.contains(u'{'))
                findings << where(s, e.at) + QStringLiteral(": empties %1 by a clerk's key, a work table no owner "
                                                            "is declared for")
                                                 .arg(e.written);
        }
    }
    for (const QString& r : records)
        if (!usedRecords.contains(r.toLower()))
            findings << r + QStringLiteral(": a record's table that no statement empties exempts nothing");

    // Named outside its owners.
    auto globs = [](const QStringList& patterns) {
        QList<QRegularExpression> compiled;
        for (const QString& p : patterns) {
            QString pattern = QRegularExpression::escape(p);
            pattern.replace(QStringLiteral("\\*"), QStringLiteral("[^/]*"));
            compiled.append(QRegularExpression(QRegularExpression::anchoredPattern(pattern)));
        }
        return compiled;
    };
    const QList<QRegularExpression> madeGlobs = globs(made);
    QList<QList<PutTogether>> putTogether;
    for (const Statement& t : texts)
        putTogether.append(namesPutTogether(t.text));
    QHash<QString, int> ownerOfPath; // per table: the owner's index a path matches, -1 for none, -2 for a made file
    for (const WorkTable& w : work) {
        const QRegularExpression named(QStringLiteral(R"((?<![\w#@])%1\b)").arg(QRegularExpression::escape(w.table)),
                                       blind);
        const QList<QRegularExpression> ownerGlobs = globs(w.owners);
        ownerOfPath.clear();
        auto ownerOf = [&](const QString& path) {
            if (const auto it = ownerOfPath.constFind(path); it != ownerOfPath.constEnd())
                return it.value();
            int index = -1;
            if (std::any_of(madeGlobs.begin(), madeGlobs.end(),
                            [&](const QRegularExpression& g) { return g.match(path).hasMatch(); }))
                index = -2;
            for (int o = 0; o < ownerGlobs.size() && index == -1; ++o)
                if (ownerGlobs[o].match(path).hasMatch())
                    index = o;
            ownerOfPath.insert(path, index);
            return index;
        };
        QSet<int> owning;
        bool anywhere = false;
        QSet<QString> told;
        for (qsizetype n = 0; n < texts.size(); ++n) {
            const Statement& t = texts[n];
            qsizetype at = -1;
            if (t.text.contains(w.table, Qt::CaseInsensitive))
                if (const auto m = named.match(t.text); m.hasMatch())
                    at = m.capturedStart();
            for (qsizetype p = 0; at < 0 && p < putTogether[n].size(); ++p)
                if (putTogether[n][p].fits.match(w.table).hasMatch())
                    at = putTogether[n][p].at;
            if (at < 0)
                continue;
            anywhere = true;
            const int owner = ownerOf(t.path);
            owning.insert(owner);
            if (owner != -1 || told.contains(t.path))
                continue;
            told.insert(t.path);
            findings << where(t, at) + QStringLiteral(": names %1, a work table its owner alone reaches (%2)")
                                           .arg(w.table, w.owners.first());
        }
        if (!anywhere)
            findings << w.table + QStringLiteral(": a work table the tree names nowhere");
        for (int o = 0; o < w.owners.size(); ++o)
            if (!owning.contains(o))
                findings << w.table + QStringLiteral(": its owner %1 does not name it").arg(w.owners[o]);
    }
    findings.removeDuplicates();
    return findings;
}

} // namespace house
