#include "OwnedFacts.h"

#include "SourceScan.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <unordered_map>

namespace house {

namespace {

// A stretch of a file read as one: a C++ statement, a layout, a batch of a T-SQL file.
struct Passage {
    int line = 0;
    QSet<QString> words; // what its SQL texts name (literals, a layout's text, a batch), lower case
    QSet<QString> names; // what its code names (identifiers, and the words of the constants they stand for)
    QString text;        // its SQL text: its literals joined, then the texts of the constants it names
    QStringList pieces;  // the same apart: its own literals, and each constant's text
    QString code = {};   // a C++ statement's own code, its literals blanked (a rule the code itself decides)
    QString source = {}; // the same with its literals (a rule over the texts the code compares)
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

// A text as the server reads it: its comments ("/* ... */") none, its bracketed names ("[DrCr]", "[tbX]") bare; each
// character where it stood (a line is told by the offset).
QString unbracketed(QString text)
{
    static const QRegularExpression comment(QStringLiteral("/\\*.*?\\*/"),
                                            QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression bracketed(QStringLiteral("\\[([A-Za-z_]\\w*)\\]"));
    auto blank = [&](const QRegularExpression& pattern, bool keepName) {
        for (auto it = pattern.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            for (qsizetype i = m.capturedStart(); i < m.capturedEnd(); ++i)
                if (text[i] != u'\n' && !(keepName && i >= m.capturedStart(1) && i < m.capturedEnd(1)))
                    text[i] = u' ';
        }
    };
    if (text.contains(QLatin1String("/*")))
        blank(comment, false);
    if (text.contains(u'['))
        blank(bracketed, true);
    return text;
}

// A literal as the statement reads it: its escapes are no part of a name.
QString unescaped(const QString& literal)
{
    QString text = literal;
    text.replace(QStringLiteral("\\n"), QStringLiteral(" "));
    text.replace(QStringLiteral("\\t"), QStringLiteral(" "));
    text.replace(u'\\', u' ');
    return unbracketed(text);
}

// The name a C++ statement declares ("const QString table = ...", "QString table(...)", "auto rs{...}"), if any.
QString declaredName(const QString& code)
{
    if (!code.contains(u'=') && !code.contains(u'(') && !code.contains(u'{'))
        return QString();
    static const QRegularExpression declared(
        QStringLiteral("(?:^|[\\s(;{,])(?!return\\b|else\\b|delete\\b)[A-Za-z_][\\w:]*(?:<[^<>;]*>)?\\s*[&*]?\\s+"
                       "([A-Za-z_]\\w*)(?:\\[[^\\]]*\\])?\\s*(?:=(?!=)|\\(\\s*(?:QStringLiteral|QLatin1String|QString|"
                       "u?\")|\\{\\s*$|\\{"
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

// What a name stands for where it is seen (a constant, a variable, a function that returns a text, a macro): the words
// of its text (`words`), what its code names (`names`: a call of a function that returns a table's rows), its text and
// pieces as a passage holds them, and its value as the program makes it (`value`: its literals and the values of the
// names it splices, in the order written, each .arg() argument where its marker stands).
struct Meaning {
    QSet<QString> words, names;
    QString text;
    QStringList pieces;
    QString value;
};

using Names = QHash<QString, Meaning>;

// A C++ file cut into units (what ends at ";", "{" or "}": a statement, a declaration, a function's head), with the
// names the whole file sees.
struct CppFile {
    struct Unit {
        qsizetype from, to;
        QSet<QString> words;
        QString text;
        QSet<QString> identifiers;
        int line;
        QString declared;
        int depth = 0;       // of braces where it starts
        bool global = false; // a name the whole file sees: a constant of the file or a function
        QString code;        // its own code, its literals blanked
        QString source = {}; // the same with its literals (a rule the code decides over the texts it compares)
        QString head = {};   // the function it starts or declares ("QString table() const {")
    };
    QString code;                          // CodeOnly, the preprocessor's lines blanked
    QList<Literal> literals;               // every literal, a directive's too (a macro's value)
    QHash<qsizetype, qsizetype> literalAt; // the offset of a literal's opening quote: its index
    QList<Unit> units;
    Names globals;
    QSet<QString> exported;  // the globals that are functions returning a text, and constants named kX
    QSet<QString> constants; // the globals that are constants, whatever their names
};

// The value the code between `from` and `to` makes: its literals and the values of the names it splices in order, the
// arguments of each .arg() put where their markers stand, the lowest marker first.
template <class Lookup>
QString valueOf(const CppFile& f, qsizetype from, qsizetype to, const Lookup& lookup, const QStringList& skip)
{
    QString out;
    QStringList arguments;
    qsizetype i = from;
    while (i < to) {
        const QChar c = f.code[i];
        if (c == u'"') {
            const auto it = f.literalAt.constFind(i);
            const qsizetype close = f.code.indexOf(u'"', i + 1);
            if (it != f.literalAt.constEnd())
                out += unescaped(f.literals[*it].text);
            i = close < 0 ? to : close + 1;
            continue;
        }
        if ((c.isLetter() || c == u'_') && (i == 0 || !f.code[i - 1].isDigit())) {
            qsizetype end = i;
            while (end < to && (f.code[end].isLetterOrNumber() || f.code[end] == u'_'))
                ++end;
            const QString id = f.code.mid(i, end - i);
            qsizetype open = end;
            while (open < to && f.code[open].isSpace())
                ++open;
            qsizetype dot = i - 1;
            while (dot >= from && f.code[dot].isSpace())
                --dot;
            if (id == QLatin1String("arg") && dot >= from && f.code[dot] == u'.' && open < to && f.code[open] == u'(') {
                for (const auto& [start, stop] : CallArguments(f.code, open))
                    arguments << valueOf(f, start, stop, lookup, skip);
                const qsizetype after = AfterClosing(f.code, open);
                i = after < 0 ? to : after;
                continue;
            }
            if (!skip.contains(id))
                if (const Meaning* m = lookup(id))
                    out += m->value;
            i = end;
            continue;
        }
        ++i;
    }
    if (arguments.isEmpty())
        return out;
    static const QRegularExpression marker(QStringLiteral("%([0-9]{1,2})"));
    QList<int> numbers;
    for (auto it = marker.globalMatch(out); it.hasNext();) {
        const int n = it.next().captured(1).toInt();
        if (!numbers.contains(n))
            numbers << n;
    }
    std::sort(numbers.begin(), numbers.end());
    QString made;
    qsizetype last = 0;
    for (auto it = marker.globalMatch(out); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const qsizetype index = numbers.indexOf(m.captured(1).toInt());
        made += out.mid(last, m.capturedStart() - last) + (index < arguments.size() ? arguments[index] : m.captured());
        last = m.capturedEnd();
    }
    return made + out.mid(last);
}

template <class Lookup>
Meaning meaningOf(const CppFile& f, const CppFile::Unit& unit, const Lookup& lookup)
{
    Meaning m{
        unit.words, {}, unit.text, {unit.text}, valueOf(f, unit.from, unit.to, lookup, {unit.declared, unit.head})};
    for (const QString& id : unit.identifiers) {
        if (id == unit.declared || id == unit.head)
            continue;
        m.names.insert(id.toLower());
        if (const Meaning* seen = lookup(id)) {
            m.words.unite(seen->words);
            m.names.unite(seen->names);
            if (!seen->text.isEmpty())
                m.text += u'\n' + seen->text;
            m.pieces << seen->pieces;
        }
    }
    // the statement as the program makes it, read beside its pieces (a column it reads unqualified is told by the
    // piece that writes it, not by a table some other piece splices in)
    if (!m.value.isEmpty() && !unit.text.startsWith(m.value)) {
        addWords(m.words, m.value);
        m.text = m.value + u'\n' + m.text;
    }
    return m;
}

CppFile cppFile(const QString& text)
{
    CppFile f;
    f.code = CodeOnly(text);
    f.literals = StringLiterals(text);
    for (qsizetype k = 0; k < f.literals.size(); ++k)
        f.literalAt.insert(f.literals[k].at, k);
    // The preprocessor's lines are no statement: a macro that holds a text is a name the whole file sees.
    QString code = f.code;
    QList<std::pair<qsizetype, qsizetype>> directives;
    static const QRegularExpression directive(QStringLiteral("^[ \\t]*#(?:[^\\n]*\\\\\\n)*[^\\n]*"),
                                              QRegularExpression::MultilineOption);
    static const QRegularExpression macro(QStringLiteral("^[ \\t]*#\\s*define\\s+([A-Za-z_]\\w*)(?!\\()"));
    QList<std::pair<QString, std::pair<qsizetype, qsizetype>>> macros;
    for (auto it = directive.globalMatch(f.code); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        directives.append({m.capturedStart(), m.capturedEnd()});
        const QRegularExpressionMatch defined = macro.match(m.captured());
        if (defined.hasMatch())
            macros.append({defined.captured(1), {m.capturedStart() + defined.capturedEnd(), m.capturedEnd()}});
        for (qsizetype i = m.capturedStart(); i < m.capturedEnd(); ++i)
            if (code[i] != u'\n')
                code[i] = u' ';
    }
    // (the literals and the directives both in the text's order)
    qsizetype directiveAt = 0;
    auto onDirective = [&](qsizetype at) {
        while (directiveAt < directives.size() && directives[directiveAt].second <= at)
            ++directiveAt;
        return directiveAt < directives.size() && at >= directives[directiveAt].first;
    };
    // the code with what its literals hold written back
    QString written = code;
    for (const Literal& literal : f.literals) {
        const qsizetype start = text[literal.at] == u'"' && literal.at > 0 && text[literal.at - 1] == u'R'
                                    ? text.indexOf(u'(', literal.at) + 1
                                    : literal.at + 1;
        if (written[literal.at] == u'"')
            for (qsizetype k = start; k < start + literal.text.size() && k < written.size(); ++k)
                written[k] = text[k];
    }
    Lines lines{text};
    int depth = 0;
    // the blocks open, each whether a namespace's (whose names the whole file sees)
    QList<bool> blocks;
    static const QRegularExpression namespaceHead(
        QStringLiteral("\\b(?:namespace(?:\\s+[\\w:]+)?|extern\\s+\"\\s*\")\\s*$"));
    qsizetype from = 0;
    int next = 0;
    for (qsizetype i = 0; i <= code.size(); ++i) {
        if (i < code.size() && code[i] != u';' && code[i] != u'{' && code[i] != u'}')
            continue;
        // a short braced list given as an argument ("Scalar(sql, {stay})") or as a name's value ("QStringList
        // parts{...}", "parts = {...}") is part of its statement, not a block: it holds no statement and no list (a
        // table of rows stays apart)
        if (i < code.size() && code[i] == u'{') {
            qsizetype before = i - 1;
            while (before >= 0 && code[before].isSpace())
                --before;
            qsizetype word = before;
            while (word >= 0 && (code[word].isLetterOrNumber() || code[word] == u'_'))
                --word;
            static const QSet<QString> heads{QStringLiteral("const"),    QStringLiteral("noexcept"),
                                             QStringLiteral("override"), QStringLiteral("final"),
                                             QStringLiteral("else"),     QStringLiteral("try"),
                                             QStringLiteral("do"),       QStringLiteral("mutable")};
            const bool named = word < before && !code[word + 1].isDigit() &&
                               !heads.contains(code.mid(word + 1, before - word)) &&
                               !QStringView(code).mid(0, word + 1).trimmed().endsWith(QLatin1String("namespace"));
            const qsizetype after =
                before >= 0 && (code[before] == u'(' || code[before] == u',' || code[before] == u'=' || named)
                    ? AfterClosing(code, i)
                    : -1;
            const QStringView list = after > 0 ? QStringView(code).mid(i + 1, after - i - 2) : QStringView();
            if (after > 0 && list.size() <= 160 && !list.contains(u';') && !list.contains(u'{') &&
                (!named || !list.trimmed().isEmpty())) {
                i = after - 1;
                continue;
            }
        }
        const QString own = code.mid(from, i - from);
        CppFile::Unit unit{from, i, {}, {}, {}, 0, {}, depth, !blocks.contains(false)};
        if (i < code.size() && code[i] == u'{') {
            ++depth;
            blocks << own.contains(namespaceHead);
        } else if (i < code.size() && code[i] == u'}') {
            depth = std::max(0, depth - 1);
            if (!blocks.isEmpty())
                blocks.removeLast();
        }
        QString tight, loose;
        bool first = true;
        while (next < f.literals.size() && f.literals[next].at < i) {
            if (f.literals[next].at >= from && !onDirective(f.literals[next].at)) {
                if (first)
                    unit.line = lines.of(f.literals[next].at);
                first = false;
                tight += unescaped(f.literals[next].text);
                loose += unescaped(f.literals[next].text) + u' ';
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
        for (auto it = wordPattern().globalMatch(own); it.hasNext();)
            unit.identifiers.insert(it.next().captured());
        unit.declared = declaredName(own);
        // (a constant of the program's, named kX, another file may name too)
        if (unit.global && unit.declared.size() > 1 && unit.declared[0] == u'k' && unit.declared[1].isUpper())
            f.exported.insert(unit.declared);
        if (unit.global && !unit.declared.isEmpty())
            f.constants.insert(unit.declared);
        if (unit.declared.isEmpty() && !f.units.isEmpty() && own.trimmed().startsWith(QLatin1String("return"))) {
            unit.declared = functionBefore(f.units.last().code);
            unit.global = !unit.declared.isEmpty();
            if (unit.global)
                f.exported.insert(unit.declared);
        }
        // a function's head or declaration does not name the function it starts or declares
        if (i < code.size() && (code[i] == u'{' || code[i] == u';'))
            unit.head = functionBefore(own);
        unit.code = own;
        unit.source = written.mid(from, i - from);
        f.units.append(unit);
        from = i + 1;
    }
    for (const auto& [name, range] : macros) {
        const QString value =
            valueOf(f, range.first, range.second, [](const QString&) -> const Meaning* { return nullptr; }, {name});
        Meaning m{{}, {}, value, {value}, value};
        addWords(m.words, value);
        f.globals.insert(name, m);
    }
    return f;
}

// The names a file's constants and functions stand for, read with the functions of other files (`shared`) where the
// file has no name of its own.
void resolveGlobals(CppFile& f, const Names& shared)
{
    const Names macros = f.globals;
    for (int pass = 0; pass < 3; ++pass) {
        Names made = macros;
        auto lookup = [&](const QString& id) -> const Meaning* {
            auto it = f.globals.constFind(id);
            if (it != f.globals.constEnd())
                return &*it;
            it = shared.constFind(id);
            return it == shared.constEnd() ? nullptr : &*it;
        };
        for (const CppFile::Unit& unit : f.units)
            if (unit.global && !unit.declared.isEmpty()) {
                const Meaning m = meaningOf(f, unit, lookup);
                Meaning& g = made[unit.declared];
                g.words.unite(m.words);
                g.names.unite(m.names);
                g.text += (g.text.isEmpty() ? QString() : QStringLiteral("\n")) + m.text;
                g.pieces << m.pieces;
                g.value += (g.value.isEmpty() ? QString() : QStringLiteral("\n")) + m.value;
            }
        f.globals = made;
    }
}

QList<Passage> cppPassages(const CppFile& f, const Names& shared)
{
    QList<Passage> passages;
    struct Local {
        int depth;
        QString name;
        Meaning meaning;
    };
    QList<Local> locals;
    auto lookup = [&](const QString& id) -> const Meaning* {
        for (auto it = locals.crbegin(); it != locals.crend(); ++it)
            if (it->name == id)
                return &it->meaning;
        auto it = f.globals.constFind(id);
        if (it != f.globals.constEnd())
            return &*it;
        it = shared.constFind(id);
        return it == shared.constEnd() ? nullptr : &*it;
    };
    for (const CppFile::Unit& unit : f.units) {
        while (!locals.isEmpty() && locals.last().depth > unit.depth)
            locals.removeLast();
        const Meaning m = meaningOf(f, unit, lookup);
        if (!unit.global && !unit.declared.isEmpty())
            locals.append({unit.depth, unit.declared, m});
        if (!m.words.isEmpty() || !m.names.isEmpty())
            passages.append({unit.line, m.words, m.names, m.text, m.pieces, unit.code, unit.source});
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
    read = unbracketed(read);
    Passage p{1, {}, {}, read, {read}};
    addWords(p.words, p.text);
    p.names = p.words;
    return {p};
}

// The batches of a T-SQL file (between GO lines), or with `statements` (the embedded server's schema) each statement
// but those that declare a table or an index or give a table its first rows: a column declared decides nothing.
QList<Passage> sqlPassages(const QString& text, bool statements = false)
{
    const QString bare = unbracketed(withoutBetween(withoutBetween(text, QStringLiteral("/*"), QStringLiteral("*/")),
                                                    QStringLiteral("--"), QStringLiteral("\n")));
    static const QRegularExpression go(QStringLiteral("^\\s*GO\\s*$"),
                                       QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    QList<Passage> passages;
    qsizetype from = 0;
    Lines lines{text};
    static const QRegularExpression declaration(
        QStringLiteral("^\\s*(?:CREATE\\s+(?:UNIQUE\\s+)?(?:TABLE|INDEX)|INSERT\\s+INTO\\s+[\\w.]+\\s*(?:\\([^()]*\\)"
                       "\\s*)?VALUES)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    auto batch = [&](qsizetype to) {
        if (statements && bare.mid(from, to - from).contains(declaration))
            return;
        qsizetype start = from; // (a statement's line is its first word's)
        while (statements && start < to && bare[start].isSpace())
            ++start;
        Passage p{lines.of(start), {}, {}, bare.mid(from, to - from), {bare.mid(from, to - from)}};
        addWords(p.words, p.text);
        p.names = p.words;
        passages.append(p);
    };
    if (statements) {
        // a statement ends at a ";" outside a trigger's body (BEGIN ... END) and a CASE
        static const QRegularExpression token(QStringLiteral("\\b(?:BEGIN|CASE|END)\\b|;"),
                                              QRegularExpression::CaseInsensitiveOption);
        int depth = 0;
        for (auto it = token.globalMatch(bare); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QString word = m.captured().toUpper();
            if (word == QLatin1String("BEGIN") || word == QLatin1String("CASE"))
                ++depth;
            else if (word == QLatin1String("END"))
                depth = std::max(0, depth - 1);
            else if (depth == 0) {
                batch(m.capturedStart());
                from = m.capturedEnd();
            }
        }
    } else {
        for (auto it = go.globalMatch(bare); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            batch(m.capturedStart());
            from = m.capturedEnd();
        }
    }
    batch(bare.size());
    return passages;
}

// A pattern, read without regard to case, made once (a map's entries stay where they are as it grows).
const QRegularExpression& ruleOf(const QString& pattern)
{
    static std::unordered_map<QString, QRegularExpression> made;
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
    if (text.contains(QLatin1String("location=")))
        for (auto it = located.globalMatch(text); it.hasNext();)
            aliases << table << it.next().captured(1);
    // a common table expression of its rows, read by its name ("WITH S AS (SELECT * FROM tbX) SELECT S.col FROM S")
    const QRegularExpression& common =
        ruleOf(QStringLiteral("\\b([A-Za-z_]\\w*)\\s+AS\\s*\\(\\s*SELECT\\b[^()]*?\\bFROM\\s+[\\w.]*\\b%1\\b")
                   .arg(QRegularExpression::escape(table)));
    if (text.contains(QLatin1String("WITH"), Qt::CaseInsensitive))
        for (auto it = common.globalMatch(text); it.hasNext();)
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
          << FilesUnder(root, QStringLiteral("sql"), QStringLiteral(".sql"))
          << FilesUnder(root, QStringLiteral("src"), QStringLiteral(".sql"));
    // The C++ files first, for the names each exports: a text function of the program's (a capital first), a constant
    // (kX) or any name of a header's namespaces that one file alone defines is read wherever it is named, its statement
    // with it.
    QHash<QString, CppFile> cpp;
    QHash<QString, int> definitions;
    for (const SourceFile& file : files)
        if (!file.path.endsWith(QLatin1String(".rpt")) && !file.path.endsWith(QLatin1String(".part")) &&
            !file.path.endsWith(QLatin1String(".sql"))) {
            CppFile f = cppFile(file.text);
            resolveGlobals(f, {});
            const bool header = file.path.endsWith(QLatin1String(".h"));
            if (header)
                f.exported.unite(f.constants);
            for (const QString& name : f.exported)
                if (header || name.at(0).isUpper() || name.at(0) == u'k')
                    ++definitions[name];
            cpp.insert(file.path, std::move(f));
        }
    // (an owner's names are what the others ask: calling one is no naming; nor is naming what a file kept naming a
    // fact whole exports, for the reason its exemption gives)
    QSet<QString> owners;
    for (const OwnedFact& fact : facts)
        for (const QString& owner : fact.owners)
            owners.insert(owner);
    for (const KeptNaming& entry : kept)
        if (entry.within.isEmpty())
            owners.insert(entry.path);
    Names shared;
    for (auto it = cpp.constBegin(); it != cpp.constEnd(); ++it)
        if (!owners.contains(it.key()))
            for (const QString& name : it->exported)
                if (definitions.value(name) == 1)
                    shared.insert(name, it->globals.value(name));
    // the words a carrier's passage names, one at least (a rule's, any of those it lists)
    QHash<const Carrier*, QStringList> gates;
    for (const OwnedFact& fact : facts)
        for (const Carrier& carrier : fact.carriers)
            gates.insert(&carrier, carrier.rule.isEmpty() && !carrier.name.isEmpty()
                                       ? QStringList{carrier.name.toLower()}
                                       : carrier.name.toLower().split(u'|', Qt::SkipEmptyParts));
    QList<OwnershipFinding> found;
    QSet<int> used;
    for (const SourceFile& file : files) {
        QList<Passage> passages;
        if (file.path.endsWith(QLatin1String(".rpt")) || file.path.endsWith(QLatin1String(".part")))
            passages = layoutPassages(file.text);
        else if (file.path.endsWith(QLatin1String(".sql")))
            passages = sqlPassages(file.text, file.path.startsWith(QLatin1String("src/")));
        else
            passages = cppPassages(cpp[file.path], shared);
        for (const OwnedFact& fact : facts) {
            if (fact.owners.contains(file.path))
                continue;
            for (const Passage& p : passages) {
                for (const Carrier& carrier : fact.carriers) {
                    const QStringList& gate = *gates.constFind(&carrier);
                    if (!gate.isEmpty() && std::none_of(gate.begin(), gate.end(), [&](const QString& name) {
                            return p.words.contains(name) || p.names.contains(name);
                        }))
                        continue;
                    QStringList named;
                    if (!carrier.rule.isEmpty()) {
                        // every form of the rule the passage writes, each once (a rule that names a literal, a
                        // quote in it, reads the code with its literals)
                        const QString& read = !carrier.inCode               ? p.text
                                              : carrier.rule.contains(u'"') ? p.source
                                                                            : p.code;
                        for (auto it = ruleOf(carrier.rule).globalMatch(read); it.hasNext();) {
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
                            (entry.within.isEmpty() || p.words.contains(entry.within.toLower()) ||
                             p.names.contains(entry.within.toLower()))) {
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
