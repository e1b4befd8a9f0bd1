#include "OwnedFacts.h"

#include "SourceScan.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <map>

namespace house {

namespace {

// A stretch of a file read as one: a C++ statement, a layout, a batch of a T-SQL file.
struct Passage {
    int line = 0;
    QSet<QString> words; // what its SQL texts name (literals, a layout's text, a batch), lower case
    QSet<QString> names; // what its code names (identifiers, and the words of the constants they stand for)
    QString text;        // its SQL text: its literals joined, then the texts of the constants it names
    QStringList pieces;  // the same apart: its own literals, and each constant's text
};

const QRegularExpression& wordPattern()
{
    static const QRegularExpression word(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*|[0-9]+"));
    return word;
}

void addWords(QSet<QString>& into, const QString& text)
{
    for (auto it = wordPattern().globalMatch(text); it.hasNext();)
        into.insert(it.next().captured().toLower());
}

// A literal as the statement reads it: its escapes are no part of a name.
QString unescaped(const QString& literal)
{
    QString text = literal;
    text.replace(QStringLiteral("\\n"), QStringLiteral(" "));
    text.replace(QStringLiteral("\\t"), QStringLiteral(" "));
    text.replace(u'\\', u' ');
    return text;
}

// The name a C++ statement declares ("const QString table = ...", "QString table(...)", "auto rs{...}"), if any.
QString declaredName(const QString& code)
{
    if (!code.contains(u'=') && !code.contains(u'(') && !code.contains(u'{'))
        return QString();
    static const QRegularExpression declared(
        QStringLiteral("(?:^|[\\s(;{,])(?!return\\b|else\\b|delete\\b)[A-Za-z_][\\w:]*(?:<[^<>;]*>)?\\s*[&*]?\\s+"
                       "([A-Za-z_]\\w*)\\s*(?:=(?!=)|\\(\\s*(?:QStringLiteral|QLatin1String|QString|u?\")|\\{\\s*$|\\{"
                       "\\s*(?:QStringLiteral|u?\"))"));
    const QRegularExpressionMatch m = declared.match(code);
    return m.hasMatch() ? m.captured(1) : QString();
}

// The name of the text function whose body starts just after `code` ends ("QString table() const"), if any.
QString functionBefore(const QString& code)
{
    static const QRegularExpression function(
        QStringLiteral("\\bQString\\s+(?:\\w+::)*([A-Za-z_]\\w*)\\s*\\([^()]*\\)\\s*(?:const\\s*)?(?:noexcept\\s*)?$"));
    const QString tail = code.trimmed().right(200);
    const QRegularExpressionMatch m = function.match(tail);
    return m.hasMatch() ? m.captured(1) : QString();
}

// The line (from 1) of each offset asked, the offsets asked in increasing order.
struct Lines {
    const QString& text;
    qsizetype at = 0;
    int line = 1;
    int of(qsizetype offset)
    {
        for (; at < offset && at < text.size(); ++at)
            if (text[at] == u'\n')
                ++line;
        return line;
    }
};

QList<Passage> cppPassages(const QString& text)
{
    const QString code = CodeOnly(text);
    Lines lines{text};
    const QList<Literal> literals = StringLiterals(text);
    struct Unit {
        qsizetype from, to;
        QString code;
        QSet<QString> words;
        QString text;
        QSet<QString> identifiers;
        int line;
        QString declared;
        int depth = 0;       // of braces where it starts
        bool global = false; // a name the whole file sees: a constant of the file or a function
    };
    int depth = 0;
    QList<Unit> units;
    qsizetype from = 0;
    int next = 0;
    for (qsizetype i = 0; i <= code.size(); ++i) {
        if (i < code.size() && code[i] != u';' && code[i] != u'{' && code[i] != u'}')
            continue;
        Unit unit{from, i, code.mid(from, i - from), {}, {}, {}, 0, {}, depth, depth == 0};
        if (i < code.size() && code[i] == u'{')
            ++depth;
        else if (i < code.size() && code[i] == u'}')
            depth = std::max(0, depth - 1);
        QString tight, loose;
        bool first = true;
        while (next < literals.size() && literals[next].at < i) {
            if (literals[next].at >= from) {
                if (first)
                    unit.line = lines.of(literals[next].at);
                first = false;
                tight += unescaped(literals[next].text);
                loose += unescaped(literals[next].text) + u' ';
            }
            ++next;
        }
        if (first) {
            qsizetype start = from;
            while (start < i && code[start].isSpace())
                ++start;
            unit.line = lines.of(start);
        }
        addWords(unit.words, tight);
        addWords(unit.words, loose);
        // split literals read as one, and literals given as arguments apart
        unit.text = tight + u'\n' + loose;
        for (auto it = wordPattern().globalMatch(unit.code); it.hasNext();)
            unit.identifiers.insert(it.next().captured());
        unit.declared = declaredName(unit.code);
        if (unit.declared.isEmpty() && !units.isEmpty() && unit.code.trimmed().startsWith(QLatin1String("return"))) {
            unit.declared = functionBefore(units.last().code);
            unit.global = !unit.declared.isEmpty();
        }
        units.append(unit);
        from = i + 1;
    }
    // A name given a text (a constant, a variable, a function that returns it) stands for the words of the text where
    // it is seen: a constant of the file or a function everywhere in it, a variable from its declaration to the end of
    // its block; a name given another such name stands for its words too. Each stands for what its text names (`words`)
    // and for what its code names (`names`: a call of a function that returns a table's rows).
    struct Meaning {
        QSet<QString> words, names;
        QString text;
        QStringList pieces;
    };
    QHash<QString, Meaning> globals;
    auto meaningOf = [&](const Unit& unit, const QHash<QString, Meaning>& seen) {
        Meaning m{unit.words, {}, unit.text, {unit.text}};
        for (const QString& id : unit.identifiers) {
            m.names.insert(id.toLower());
            const auto it = seen.constFind(id);
            if (it != seen.constEnd()) {
                m.words.unite(it->words);
                m.names.unite(it->names);
                if (!it->text.isEmpty())
                    m.text += u'\n' + it->text;
                m.pieces << it->pieces;
            }
        }
        return m;
    };
    for (int pass = 0; pass < 3; ++pass)
        for (const Unit& unit : units)
            if (unit.global && !unit.declared.isEmpty()) {
                const Meaning m = meaningOf(unit, globals);
                globals[unit.declared].words.unite(m.words);
                globals[unit.declared].names.unite(m.names);
                globals[unit.declared].text = m.text;
                globals[unit.declared].pieces = m.pieces;
            }
    QList<Passage> passages;
    struct Local {
        int depth;
        QString name;
        Meaning meaning;
    };
    QList<Local> locals;
    for (const Unit& unit : units) {
        while (!locals.isEmpty() && locals.last().depth > unit.depth)
            locals.removeLast();
        QHash<QString, Meaning> seen = globals;
        for (const Local& local : locals)
            seen[local.name] = local.meaning;
        const Meaning m = meaningOf(unit, seen);
        if (!unit.global && !unit.declared.isEmpty())
            locals.append({unit.depth, unit.declared, m});
        if (!m.words.isEmpty() || !m.names.isEmpty())
            passages.append({unit.line, m.words, m.names, m.text, m.pieces});
    }
    return passages;
}

QString withoutBetween(QString text, const QString& open, const QString& close)
{
    qsizetype at = 0;
    while ((at = text.indexOf(open, at)) >= 0) {
        qsizetype end = text.indexOf(close, at + open.size());
        end = end < 0 ? text.size() : end + close.size();
        for (qsizetype i = at; i < end; ++i)
            if (text[i] != u'\n')
                text[i] = u' ';
        at = end;
    }
    return text;
}

QList<Passage> layoutPassages(const QString& text)
{
    // The statements as the server reads them: a layout writes "<" and "'" as the markup's entities.
    QString read = withoutBetween(text, QStringLiteral("<!--"), QStringLiteral("-->"));
    read.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&apos;"), QStringLiteral("'"))
        .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    Passage p{1, {}, {}, read, {read}};
    addWords(p.words, p.text);
    p.names = p.words;
    return {p};
}

QList<Passage> sqlPassages(const QString& text)
{
    const QString bare = withoutBetween(withoutBetween(text, QStringLiteral("/*"), QStringLiteral("*/")),
                                        QStringLiteral("--"), QStringLiteral("\n"));
    static const QRegularExpression go(QStringLiteral("^\\s*GO\\s*$"),
                                       QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    QList<Passage> passages;
    qsizetype from = 0;
    Lines lines{text};
    auto batch = [&](qsizetype to) {
        Passage p{lines.of(from), {}, {}, bare.mid(from, to - from), {bare.mid(from, to - from)}};
        addWords(p.words, p.text);
        p.names = p.words;
        passages.append(p);
    };
    for (auto it = go.globalMatch(bare); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        batch(m.capturedStart());
        from = m.capturedEnd();
    }
    batch(bare.size());
    return passages;
}

// A pattern, read without regard to case, made once (a map's entries stay where they are as it grows).
const QRegularExpression& ruleOf(const QString& pattern)
{
    static std::map<QString, QRegularExpression> made;
    auto it = made.find(pattern);
    if (it == made.end())
        it = made.emplace(pattern, QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption)).first;
    return it->second;
}

// The names a text gives `table` where it reads it: the table's own name, and each alias it takes ("FROM
// Billing.dbo.tbX AS p", "JOIN tbX x"); none when the text does not name the table.
QStringList aliasesOf(const QString& text, const QStringList& pieces, const QString& table)
{
    static const QSet<QString> keywords{
        QStringLiteral("where"), QStringLiteral("on"),    QStringLiteral("set"),    QStringLiteral("join"),
        QStringLiteral("left"),  QStringLiteral("right"), QStringLiteral("inner"),  QStringLiteral("outer"),
        QStringLiteral("full"),  QStringLiteral("cross"), QStringLiteral("group"),  QStringLiteral("order"),
        QStringLiteral("union"), QStringLiteral("with"),  QStringLiteral("values"), QStringLiteral("select"),
        QStringLiteral("from"),  QStringLiteral("and"),   QStringLiteral("or"),     QStringLiteral("having"),
        QStringLiteral("into"),  QStringLiteral("not"),   QStringLiteral("go"),     QStringLiteral("end"),
        QStringLiteral("as"),    QStringLiteral("where"), QStringLiteral("limit"),  QStringLiteral("except")};
    const QRegularExpression& named =
        ruleOf(QStringLiteral("(?<![\\w])\\[?%1\\]?(?![\\w])(?:\\s+(?:AS\\s+)?([A-Za-z_]\\w*))?")
                   .arg(QRegularExpression::escape(table)));
    QStringList aliases;
    // a layout's table of that location, read by its name ({V.Status})
    const QRegularExpression& located =
        ruleOf(QStringLiteral("\\bname=\"(\\w+)\"\\s+location=\"[^\"]*\\b%1\"").arg(QRegularExpression::escape(table)));
    for (auto it = located.globalMatch(text); it.hasNext();)
        aliases << table << it.next().captured(1);
    // a statement whose table a constant gives, spliced where the statement leaves it out ("FROM %1 X", "FROM " +
    // kTable + " AS X")
    if (!pieces.isEmpty() && !pieces.first().contains(named) && text.contains(named)) {
        static const QRegularExpression& spliced =
            ruleOf(QStringLiteral("\\b(?:FROM|JOIN)\\s+(?:%[0-9]+\\s+)?(?:AS\\s+)?([A-Za-z_]\\w*)(?=\\s+(?"
                                  ":WHERE|ON|JOIN|LEFT|INNER|GROUP|ORDER)\\b|\\s*$)"));
        for (auto it = spliced.globalMatch(pieces.first()); it.hasNext();)
            aliases << table << it.next().captured(1);
    }
    for (auto it = named.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (aliases.isEmpty())
            aliases << table;
        const QString alias = m.captured(1);
        if (!alias.isEmpty() && !keywords.contains(alias.toLower()) && !aliases.contains(alias, Qt::CaseInsensitive))
            aliases << alias;
    }
    return aliases;
}

// Whether a passage reads `column` through one of `aliases` anywhere, or with no qualifier in a piece of it that names
// the table or no table at all (a statement's text whose table a constant gives); a piece that reads another table
// reads its own columns.
bool readsColumn(const Passage& p, const QStringList& aliases, const QString& column)
{
    QStringList qualifiers;
    for (const QString& alias : aliases)
        qualifiers << QRegularExpression::escape(alias);
    const QString name = QRegularExpression::escape(column);
    const QRegularExpression& qualified =
        ruleOf(QStringLiteral("(?<![\\w])(?:%1)\\]?\\.\\[?%2\\]?(?![\\w])").arg(qualifiers.join(u'|'), name));
    if (qualified.match(p.text).hasMatch())
        return true;
    const QRegularExpression& bare = ruleOf(QStringLiteral("(?<![\\w.\\]@#])\\[?%1\\]?(?![\\w])").arg(name));
    static const QRegularExpression& someTable =
        ruleOf(QStringLiteral("\\b(?:FROM|JOIN|UPDATE|INTO)\\s+[\\w.\\[\\]]+"));
    const QRegularExpression& theTable =
        ruleOf(QStringLiteral("(?<![\\w])%1(?![\\w])").arg(QRegularExpression::escape(aliases.first())));
    for (const QString& piece : p.pieces)
        if (bare.match(piece).hasMatch() && (theTable.match(piece).hasMatch() || !someTable.match(piece).hasMatch()))
            return true;
    return false;
}

} // namespace

QList<OwnershipFinding> FactsNamedOutsideTheirOwners(const QString& root, const QList<OwnedFact>& facts,
                                                     const QList<KeptNaming>& kept)
{
    QList<SourceFile> files = SourcesUnder(root, {QStringLiteral("src")});
    files << FilesUnder(root, QStringLiteral("reports"), QStringLiteral(".rpt"))
          << FilesUnder(root, QStringLiteral("reports"), QStringLiteral(".part"))
          << FilesUnder(root, QStringLiteral("sql"), QStringLiteral(".sql"));
    QList<OwnershipFinding> found;
    QSet<int> used;
    for (const SourceFile& file : files) {
        QList<Passage> passages;
        if (file.path.endsWith(QLatin1String(".rpt")) || file.path.endsWith(QLatin1String(".part")))
            passages = layoutPassages(file.text);
        else if (file.path.endsWith(QLatin1String(".sql")))
            passages = sqlPassages(file.text);
        else
            passages = cppPassages(file.text);
        for (const OwnedFact& fact : facts) {
            if (fact.owners.contains(file.path))
                continue;
            for (const Passage& p : passages) {
                for (const Carrier& carrier : fact.carriers) {
                    const QString name = carrier.name.toLower();
                    if (!name.isEmpty() && !p.words.contains(name) && !p.names.contains(name))
                        continue;
                    QStringList named;
                    if (!carrier.rule.isEmpty()) {
                        // every form of the rule the passage writes, each once
                        for (auto it = ruleOf(carrier.rule).globalMatch(p.text); it.hasNext();) {
                            const QString form = it.next().captured(0).simplified();
                            if (!named.contains(form))
                                named << form;
                        }
                    } else if (carrier.columns.isEmpty()) {
                        named << carrier.name;
                    }
                    // A table its text names has its columns read through its aliases or none; one reached through
                    // the code alone (a name given its text elsewhere) by any mention of the column.
                    const QStringList aliases =
                        carrier.inCode ? QStringList() : aliasesOf(p.text, p.pieces, carrier.name);
                    for (const QString& column : carrier.columns)
                        if (named.isEmpty() &&
                            (aliases.isEmpty() ? (p.words.contains(column.toLower()) ||
                                                  (carrier.inCode && p.names.contains(column.toLower())))
                                               : readsColumn(p, aliases, column)))
                            named << carrier.name + u'.' + column;
                    if (named.isEmpty())
                        continue;
                    bool exempt = false;
                    for (qsizetype k = 0; k < kept.size(); ++k) {
                        const KeptNaming& entry = kept[k];
                        if (entry.fact == fact.name && entry.path == file.path &&
                            (entry.within.isEmpty() || p.words.contains(entry.within.toLower()))) {
                            used.insert(int(k));
                            exempt = true;
                        }
                    }
                    if (!exempt)
                        for (const QString& form : named)
                            found.append({QStringLiteral("%1:%2").arg(file.path).arg(p.line), fact.name + ": " + form});
                    break;
                }
            }
        }
    }
    for (qsizetype k = 0; k < kept.size(); ++k)
        if (!used.contains(int(k)))
            found.append({kept[k].path, QStringLiteral("exempts nothing (%1)").arg(kept[k].fact)});
    return found;
}

} // namespace house
