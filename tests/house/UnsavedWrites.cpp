#include "UnsavedWrites.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <functional>

namespace house {
namespace unsaved {

struct WritingFunction {
    QString name;
    qsizetype open = 0;  // its body's "{"
    qsizetype close = 0; // just after its "}"
};

struct WritingUnit {
    SourceFile file;
    QString code;
    QList<Literal> literals;
    QList<WritingFunction> functions;
    QList<std::pair<qsizetype, qsizetype>> transactions; // the parentheses of each call that opens one
    struct Execute {
        qsizetype at = 0;   // where the call starts
        qsizetype open = 0; // its "("
        QString receiver;   // "session::Connection()", the name it is called on, or "" for an expression
    };
    QList<Execute> executes; // every call of Execute on any connection
};

const QRegularExpression& writingText()
{
    static const QRegularExpression re(
        // A temporary table (#) or a table variable (@) of a procedure's own is no write of the database.
        QStringLiteral(
            R"(^\s*(INSERT\s+(INTO\s+)?[\w\[]|UPDATE\s+[\w\[][\w.\[\]]*\s+SET\b|UPDATE\s+[\w\[][\w.\[\]]*\s*$|)"
            R"(DELETE\s+(FROM\s+)?[\w\[]|TRUNCATE\s+TABLE\s+[\w\[]|MERGE\s+(INTO\s+)?[\w\[]))"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

const QRegularExpression& procedureName()
{
    static const QRegularExpression re(QStringLiteral(R"(\b[A-Za-z_]\w*\s*\.\s*(?:dbo)?\s*\.\s*([A-Za-z_]\w*))"));
    return re;
}

bool isIdentifierChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// The position of the "(" that the ")" at `close` closes, or -1.
qsizetype OpeningOf(const QString& code, qsizetype close)
{
    int depth = 0;
    for (qsizetype i = close; i >= 0; --i) {
        if (code[i] == u')')
            ++depth;
        else if (code[i] == u'(' && --depth == 0)
            return i;
    }
    return -1;
}

QString WordBefore(const QString& code, qsizetype at)
{
    qsizetype end = at;
    while (end > 0 && code[end - 1].isSpace())
        --end;
    qsizetype start = end;
    while (start > 0 && isIdentifierChar(code[start - 1]))
        --start;
    return code.mid(start, end - start);
}

// The functions of a source: each "{" that follows a parameter list at namespace or class level.
QList<WritingFunction> FunctionsOf(const QString& code)
{
    static const QSet<QString> notFunctions = {"if", "for", "while", "switch", "catch", "return", "sizeof", "decltype"};
    static const QSet<QString> qualifiers = {"const", "override", "noexcept", "final", "mutable"};
    QList<WritingFunction> functions;
    QList<int> stack; // the index in `functions` of each open brace's function, or -1
    bool inFunction = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        if (code[i] == u'}') {
            if (!stack.isEmpty()) {
                const int f = stack.takeLast();
                if (f >= 0) {
                    functions[f].close = i + 1;
                    inFunction = false;
                }
            }
            continue;
        }
        if (code[i] != u'{')
            continue;
        int index = -1;
        if (!inFunction) {
            qsizetype back = i;
            while (true) {
                while (back > 0 && code[back - 1].isSpace())
                    --back;
                const QString word = WordBefore(code, back);
                if (word.isEmpty() || !qualifiers.contains(word))
                    break;
                back -= word.size();
            }
            if (back > 0 && code[back - 1] == u')') {
                const qsizetype open = OpeningOf(code, back - 1);
                const QString name = open > 0 ? WordBefore(code, open) : QString();
                if (!name.isEmpty() && !notFunctions.contains(name) && !name[0].isDigit()) {
                    functions.append({name, i, code.size()});
                    index = int(functions.size()) - 1;
                    inFunction = true;
                }
            }
        }
        stack.append(index);
    }
    return functions;
}

bool Within(const QList<std::pair<qsizetype, qsizetype>>& spans, qsizetype at)
{
    for (const auto& [from, to] : spans)
        if (at > from && at < to)
            return true;
    return false;
}

// Whether the write at `at` sits in a loop of its function: a for, while or do block open around it, a lambda's body an
// algorithm calls for every element (std::for_each), or a for or while whose one statement it is.
bool InALoop(const QString& code, const WritingFunction& f, qsizetype at)
{
    static const QSet<QString> loops = {"for", "while"};
    static const QSet<QString> iterating = {"for_each", "for_each_n", "transform", "accumulate", "reduce",
                                            "generate", "generate_n", "count_if",  "any_of",     "all_of",
                                            "none_of",  "find_if",    "copy_if",   "remove_if",  "erase_if"};
    QList<qsizetype> open;
    for (qsizetype i = f.open + 1; i < at; ++i) {
        if (code[i] == u'{')
            open.append(i);
        else if (code[i] == u'}' && !open.isEmpty())
            open.removeLast();
    }
    auto loopBefore = [&](qsizetype at) {
        qsizetype back = at;
        while (back > 0 && code[back - 1].isSpace())
            --back;
        if (WordBefore(code, back) == QStringLiteral("do"))
            return true;
        if (back > 0 && code[back - 1] == u')') {
            const qsizetype paren = OpeningOf(code, back - 1);
            if (paren <= 0)
                return false;
            if (loops.contains(WordBefore(code, paren)))
                return true;
            // A lambda's body given to an algorithm that calls it for every element: std::for_each(..., [](...) {
            qsizetype capture = paren;
            while (capture > 0 && code[capture - 1].isSpace())
                --capture;
            if (capture == 0 || code[capture - 1] != u']')
                return false;
            for (qsizetype i = capture - 1, depth = 0; i > f.open; --i) {
                const QChar c = code[i];
                if (c == u')')
                    ++depth;
                else if (c == u'(' && depth-- == 0)
                    return iterating.contains(WordBefore(code, i));
                else if (c == u';' || ((c == u'{' || c == u'}') && depth == 0))
                    break;
            }
        }
        return false;
    };
    for (qsizetype brace : open)
        if (loopBefore(brace))
            return true;
    qsizetype statement = at;
    while (statement > f.open && code[statement - 1] != u';' && code[statement - 1] != u'{' &&
           code[statement - 1] != u'}')
        --statement;
    static const QRegularExpression unbraced(QStringLiteral(R"(^\s*(for|while)\s*\()"));
    return unbraced.match(code.mid(statement, at - statement)).hasMatch();
}

// A macro of a unit: `#define NAME(params) body`, its lines joined.
struct Macro {
    QString name;
    QStringList params;
    QString body;
};

QList<Macro> MacrosOf(const QString& code)
{
    static const QRegularExpression define(
        QStringLiteral(R"(^[ \t]*#[ \t]*define[ \t]+([A-Za-z_]\w*)(\(([^)]*)\))?((?:[^\n]*\\\n)*[^\n]*))"),
        QRegularExpression::MultilineOption);
    QList<Macro> macros;
    for (auto m = define.globalMatch(code); m.hasNext();) {
        const auto d = m.next();
        QStringList params;
        for (const QString& p : d.captured(3).split(u',', Qt::SkipEmptyParts))
            params << p.trimmed();
        QString body = d.captured(4);
        body.replace(QStringLiteral("\\\n"), QStringLiteral(" "));
        macros.append({d.captured(1), params, body.trimmed()});
    }
    return macros;
}

// What a use of a macro stands for: its body with the arguments in place of its parameters and its pastes made.
QString Expanded(const Macro& macro, const QString& code, qsizetype open)
{
    QString body = macro.body;
    if (open >= 0) {
        const auto arguments = CallArguments(code, open);
        for (qsizetype i = 0; i < macro.params.size() && i < arguments.size(); ++i) {
            const QString argument = code.mid(arguments[i].first, arguments[i].second - arguments[i].first).trimmed();
            body.replace(
                QRegularExpression(QStringLiteral(R"(\b%1\b)").arg(QRegularExpression::escape(macro.params[i]))),
                argument);
        }
    }
    body.replace(QRegularExpression(QStringLiteral(R"(\s*##\s*)")), QString());
    return body;
}

// Where a function sends a statement: the call's start, its argument list's "(" and just after its ")".
struct Site {
    qsizetype at = 0;
    qsizetype open = 0;
    qsizetype after = 0;
};

// The sends of a unit's function through the session's connection, by whatever way the function reaches it: the
// session's connection itself, a name bound to it (in the function or the unit), a lambda, a function of the unit or
// a macro that sends what it is given. With `anyConnection`, a send on any connection counts.
QList<Site> SendsOf(const WritingUnit& u, const QList<Macro>& macros, const WritingFunction& f, bool anyConnection)
{
    const QString& code = u.code;
    const QList<WritingFunction>& functions = u.functions;
    static const QRegularExpression bound(
        QStringLiteral(R"(\b([A-Za-z_]\w*)\s*(?:=\s*&?\s*|\{\s*&?\s*|\(\s*&?\s*)session::Connection\(\))"));
    auto inFunction = [&](qsizetype at) {
        return std::find_if(functions.begin(), functions.end(),
                            [&](const WritingFunction& g) { return at > g.open && at < g.close; }) != functions.end();
    };
    // The names bound to the session's connection in the function, outside every function, or as a member.
    QSet<QString> names = {QStringLiteral("session::Connection()")};
    for (auto m = bound.globalMatch(code); m.hasNext();) {
        const auto b = m.next();
        if ((b.capturedStart() > f.open && b.capturedStart() < f.close) || !inFunction(b.capturedStart()) ||
            b.captured(1).endsWith(u'_'))
            names << b.captured(1);
    }
    // A connection parameter of the function that a call of it in the unit gives the session's connection.
    qsizetype back = f.open;
    while (back > 0 && code[back - 1] != u')')
        --back;
    if (const qsizetype paren = back > 0 ? OpeningOf(code, back - 1) : -1; paren >= 0) {
        static const QRegularExpression connectionParameter(
            QStringLiteral(R"(\bConnection\s*[&*]\s*([A-Za-z_]\w*)\s*$)"));
        const auto parameters = CallArguments(code, paren);
        const QRegularExpression call(QStringLiteral(R"((?<![\w.>:])%1\s*\()").arg(QRegularExpression::escape(f.name)));
        static const QRegularExpression session(QStringLiteral(R"(^\s*[&*]?\s*session::Connection\(\)\s*$)"));
        for (qsizetype k = 0; k < parameters.size(); ++k) {
            const auto p = connectionParameter.match(
                code.mid(parameters[k].first, parameters[k].second - parameters[k].first).trimmed());
            if (!p.hasMatch())
                continue;
            for (auto c = call.globalMatch(code); c.hasNext();) {
                const qsizetype open = c.next().capturedEnd() - 1;
                if (open == paren)
                    continue;
                const auto arguments = CallArguments(code, open);
                if (k < arguments.size() &&
                    session.match(code.mid(arguments[k].first, arguments[k].second - arguments[k].first)).hasMatch()) {
                    names << p.captured(1);
                    break;
                }
            }
        }
    }
    // The calls of Execute on the session's connection (or on any), in the order of the code.
    QList<WritingUnit::Execute> executes;
    for (const WritingUnit::Execute& e : u.executes)
        if (anyConnection || names.contains(e.receiver))
            executes.append(e);
    // Those within [from, to).
    auto executesIn = [&](qsizetype from, qsizetype to) {
        QList<WritingUnit::Execute> in;
        for (const WritingUnit::Execute& e : executes)
            if (e.at >= from && e.at < to)
                in.append(e);
        return in;
    };
    static const QRegularExpression bareArgument(QStringLiteral(R"(^\(\s*([A-Za-z_]\w*)\s*\)$)"));

    QList<Site> sends;
    QList<std::pair<qsizetype, qsizetype>> wrapperBodies;
    QStringList wrappers;
    // A lambda of the function that sends what it is given.
    static const QRegularExpression lambda(
        QStringLiteral(R"(\b([A-Za-z_]\w*)\s*=\s*\[[^\]]*\]\s*(\([^)]*\))?\s*(?:mutable\s*)?(?:->\s*[\w:<>]+\s*)?\{)"));
    for (auto m = lambda.globalMatch(code, f.open); m.hasNext();) {
        const auto l = m.next();
        if (l.capturedStart() >= f.close)
            break;
        const qsizetype brace = l.capturedEnd() - 1;
        const qsizetype end = AfterClosing(code, brace);
        if (end < 0)
            continue;
        for (const WritingUnit::Execute& x : executesIn(brace, end)) {
            const qsizetype open = x.open;
            const auto bare = bareArgument.match(code.mid(open, AfterClosing(code, open) - open));
            if (bare.hasMatch() &&
                QRegularExpression(QStringLiteral(R"(\b%1\b)").arg(bare.captured(1))).match(l.captured(2)).hasMatch()) {
                wrappers << l.captured(1);
                wrapperBodies.append({brace, end});
                break;
            }
        }
    }
    // A function of the unit that sends what it is given.
    for (const WritingFunction& g : functions) {
        qsizetype back = g.open;
        while (back > 0 && code[back - 1] != u')')
            --back;
        const qsizetype paren = back > 0 ? OpeningOf(code, back - 1) : -1;
        if (paren < 0)
            continue;
        const QString parameters = code.mid(paren, back - paren);
        for (const WritingUnit::Execute& x : executesIn(g.open, g.close)) {
            const qsizetype open = x.open;
            const auto bare = bareArgument.match(code.mid(open, AfterClosing(code, open) - open));
            if (bare.hasMatch() &&
                QRegularExpression(QStringLiteral(R"(\b%1\b)").arg(bare.captured(1))).match(parameters).hasMatch()) {
                if (&g != &f)
                    wrappers << g.name;
                break;
            }
        }
    }
    // A macro that sends.
    for (const Macro& macro : macros)
        if (QRegularExpression(QStringLiteral(R"(\bExecute\s*\()")).match(macro.body).hasMatch())
            wrappers << macro.name;

    for (const WritingUnit::Execute& x : executesIn(f.open, f.close)) {
        if (Within(wrapperBodies, x.at))
            continue;
        sends.append({x.at, x.open, AfterClosing(code, x.open)});
    }
    wrappers.removeDuplicates();
    for (const QString& wrapper : wrappers) {
        const QRegularExpression call(
            QStringLiteral(R"((?<![\w.>:])%1\s*\()").arg(QRegularExpression::escape(wrapper)));
        for (auto c = call.globalMatch(code, f.open); c.hasNext();) {
            const auto x = c.next();
            if (x.capturedStart() >= f.close)
                break;
            const qsizetype open = x.capturedEnd() - 1;
            if (code.mid(std::max<qsizetype>(0, x.capturedStart() - 8), 8).contains(QStringLiteral("define")))
                continue;
            sends.append({x.capturedStart(), open, AfterClosing(code, open)});
        }
    }
    std::sort(sends.begin(), sends.end(), [](const Site& a, const Site& b) { return a.at < b.at; });
    return sends;
}
} // namespace unsaved

namespace unsaved {
QList<UnsavedWrite> Scan(const QString& root, bool noColumnBoxes)
{
    // The procedures of the embedded server that write: a procedure's file holds its name and its statements.
    QSet<QString> writingProcedures;
    for (const SourceFile& p : SourcesUnder(root, {QStringLiteral("src/platform/localserver/procedures")})) {
        bool writes = false;
        const QList<Literal> literals = StringLiterals(p.text);
        for (const Literal& l : literals)
            writes = writes || writingText().match(l.text).hasMatch();
        if (!writes)
            continue;
        writingProcedures.insert(p.path.section(u'/', -1).section(u'.', 0, 0).toLower());
        static const QRegularExpression name(QStringLiteral(R"(^\w+$)"));
        // The names it registers; the database a name is registered in is no procedure's.
        const QString database = p.path.section(u'/', -2, -2);
        for (const Literal& l : literals)
            if (name.match(l.text).hasMatch() && l.text.compare(database, Qt::CaseInsensitive) != 0)
                writingProcedures.insert(l.text.toLower());
    }

    QList<WritingUnit> units;
    static const QRegularExpression opener(
        QStringLiteral(R"(\b(SaveInTransaction|InTransaction|InTransactionHolding|DrawNumber)\s*\()"));
    for (const SourceFile& s : SourcesUnder(root, {QStringLiteral("src")}, {QStringLiteral("src/platform")})) {
        if (!s.path.endsWith(QStringLiteral(".cpp")) || s.path == QStringLiteral("src/core/Session.cpp"))
            continue;
        WritingUnit u{s, CodeOnly(s.text), StringLiterals(s.text), {}, {}, {}};
        u.functions = FunctionsOf(u.code);
        static const QRegularExpression anExecute(
            QStringLiteral(R"((?:(session::Connection\(\))|(?<![\w.>:])([A-Za-z_]\w*))?\s*(?:\.|->)\s*Execute\s*\()"));
        for (auto m = anExecute.globalMatch(u.code); m.hasNext();) {
            const auto e = m.next();
            u.executes.append(
                {e.capturedStart(), e.capturedEnd() - 1, e.captured(1).isEmpty() ? e.captured(2) : e.captured(1)});
        }
        for (auto m = opener.globalMatch(u.code); m.hasNext();) {
            const qsizetype open = m.next().capturedEnd() - 1;
            u.transactions.append({open, AfterClosing(u.code, open)});
        }
        units.append(u);
    }

    // Whether a text writes: a literal of it writes or calls a writing procedure, or a function it calls builds one.
    QHash<QString, QList<std::pair<const WritingUnit*, const WritingFunction*>>> definitions;
    for (const WritingUnit& u : units)
        for (const WritingFunction& f : u.functions)
            definitions[f.name].append({&u, &f});
    QHash<QString, bool> builds;
    std::function<bool(const WritingUnit&, qsizetype, qsizetype, int)> writes =
        [&](const WritingUnit& u, qsizetype from, qsizetype to, int depth) {
            for (const Literal& l : u.literals) {
                if (l.at < from || l.at >= to)
                    continue;
                if (writingText().match(l.text).hasMatch())
                    return true;
                for (auto m = procedureName().globalMatch(l.text); m.hasNext();)
                    if (writingProcedures.contains(m.next().captured(1).toLower()))
                        return true;
                static const QRegularExpression exec(QStringLiteral(R"(^\s*EXEC(?:UTE)?\s+(\w+)\b)"),
                                                     QRegularExpression::CaseInsensitiveOption);
                const auto m = exec.match(l.text);
                if (m.hasMatch() && writingProcedures.contains(m.captured(1).toLower()))
                    return true;
            }
            if (depth == 0)
                return false;
            static const QRegularExpression call(QStringLiteral(R"(\b([A-Za-z_]\w*)\s*\()"));
            for (auto m = call.globalMatch(u.code.mid(from, to - from)); m.hasNext();) {
                const QString name = m.next().captured(1);
                if (name == QStringLiteral("Execute") || !definitions.contains(name))
                    continue;
                if (!builds.contains(name)) {
                    builds[name] = false; // a recursion reads as no write
                    bool any = false;
                    for (const auto& [du, df] : definitions[name])
                        any = any || writes(*du, df->open, df->close, depth - 1);
                    builds[name] = any;
                }
                if (builds[name])
                    return true;
            }
            return false;
        };

    // How many writing statements a text sends: each statement of its literals (cut at ';') that writes, and each
    // function it calls that builds one.
    const auto writesIn = [&](const WritingUnit& u, qsizetype from, qsizetype to) {
        int count = 0;
        for (const Literal& l : u.literals) {
            if (l.at < from || l.at >= to)
                continue;
            for (const QString& statement : l.text.split(u';'))
                if (writingText().match(statement).hasMatch())
                    ++count;
        }
        static const QRegularExpression call(QStringLiteral(R"(\b([A-Za-z_]\w*)\s*\()"));
        for (auto m = call.globalMatch(u.code.mid(from, to - from)); m.hasNext();) {
            const QString name = m.next().captured(1);
            if (name == QStringLiteral("Execute") || !definitions.contains(name))
                continue;
            bool any = false;
            for (const auto& [du, df] : definitions[name])
                any = any || writes(*du, df->open, df->close, 2);
            if (any)
                ++count;
        }
        return count;
    };

    // Whether every call of a function lies in a transaction (a function called nowhere is not).
    auto calledOnlyInTransactions = [&](const QString& name) {
        const QRegularExpression call(QStringLiteral(R"((?<![\w.>])%1\s*\()").arg(QRegularExpression::escape(name)));
        int calls = 0;
        for (const WritingUnit& u : units)
            for (auto m = call.globalMatch(u.code); m.hasNext();) {
                const auto c = m.next();
                const qsizetype open = c.capturedEnd() - 1;
                const qsizetype after = AfterClosing(u.code, open);
                const bool definition =
                    std::any_of(u.functions.begin(), u.functions.end(), [&](const WritingFunction& f) {
                        return f.name == name && f.open >= after &&
                               u.code.mid(after, f.open - after).trimmed().size() < 40;
                    });
                if (definition)
                    continue;
                ++calls;
                if (!Within(u.transactions, c.capturedStart()))
                    return false;
            }
        return calls > 0;
    };

    QList<UnsavedWrite> found;
    if (noColumnBoxes) {
        // The boxes a window declares no save writes, each against the functions of its window that send a writing
        // statement (on any connection) and read the box's text.
        static const QRegularExpression declared(QStringLiteral(R"(\bNoColumn\(\s*([A-Za-z_]\w*(?:\[\w+\])?)\s*\))"));
        for (const WritingUnit& u : units) {
            QStringList boxes;
            for (auto m = declared.globalMatch(u.code); m.hasNext();) {
                const QString box = m.next().captured(1);
                // A name a loop gives each box of a list in turn: for (QLineEdit* shown : {txtA.data(), txtB[1]}).
                const QRegularExpression list(QStringLiteral(R"(\bfor\s*\([^;:()]*\b%1\s*:\s*\{([^{}]*)\}\s*\))")
                                                  .arg(QRegularExpression::escape(box)));
                const auto l = list.match(u.code);
                if (!l.hasMatch()) {
                    boxes << box;
                    continue;
                }
                static const QRegularExpression item(
                    QStringLiteral(R"(([A-Za-z_]\w*(?:\[\w+\])?)\s*(?:\.\s*data\s*\(\s*\))?[\s)]*$)"));
                for (const QString& each : l.captured(1).split(u','))
                    if (const auto i = item.match(each); i.hasMatch())
                        boxes << i.captured(1);
            }
            boxes.removeDuplicates();
            if (boxes.isEmpty())
                continue;
            const QList<Macro> macros = MacrosOf(u.code);
            for (const WritingFunction& f : u.functions) {
                bool writing = false;
                for (const Site& send : SendsOf(u, macros, f, true)) {
                    writing = writes(u, send.open, send.after, 3);
                    static const QRegularExpression bare(QStringLiteral(R"(^\(\s*[A-Za-z_]\w*\s*\)$)"));
                    if (!writing && bare.match(u.code.mid(send.open, send.after - send.open)).hasMatch())
                        writing = writes(u, f.open, send.open, 3);
                    if (writing)
                        break;
                }
                if (!writing)
                    continue;
                const QString body = u.code.mid(f.open, f.close - f.open);
                for (const QString& box : boxes) {
                    const QRegularExpression read(
                        QStringLiteral(
                            R"((?<![\w.>])%1\s*->\s*(text|toPlainText|currentText|displayText|property)\s*\(|)"
                            R"([(,]\s*%1\s*[),])")
                            .arg(QRegularExpression::escape(box)));
                    qsizetype at = -1;
                    if (const auto r = read.match(body); r.hasMatch())
                        at = f.open + r.capturedStart();
                    // A box of an array read by an index a loop runs over it: for (int i = 1; i <= 8; ++i)
                    // txt[i]->text().
                    static const QRegularExpression element(QStringLiteral(R"(^(\w+)\[(\d+)\]$)"));
                    if (const auto e = element.match(box); at < 0 && e.hasMatch()) {
                        const int index = e.captured(2).toInt();
                        const QRegularExpression indexed(
                            QStringLiteral(
                                R"((?<![\w.>])%1\s*\[\s*([A-Za-z_]\w*)\s*\]\s*->\s*(text|toPlainText|currentText|displayText|property)\s*\()")
                                .arg(e.captured(1)));
                        for (auto r = indexed.globalMatch(body); at < 0 && r.hasNext();) {
                            const auto x = r.next();
                            const QRegularExpression range(
                                QStringLiteral(
                                    R"(\bfor\s*\(\s*(?:\w+\s+)?%1\s*=\s*(\d+)\s*;\s*%1\s*(<=|<)\s*(\d+)\s*;)")
                                    .arg(x.captured(1)));
                            // The nearest loop before the read that runs over that index.
                            QRegularExpressionMatch bounds;
                            for (auto b = range.globalMatch(body.left(x.capturedStart())); b.hasNext();)
                                bounds = b.next();
                            // A range it cannot read may reach the box: it is named.
                            const bool reaches = !bounds.hasMatch() || (index >= bounds.captured(1).toInt() &&
                                                                        (bounds.captured(2) == QStringLiteral("<=")
                                                                             ? index <= bounds.captured(3).toInt()
                                                                             : index < bounds.captured(3).toInt()));
                            if (reaches)
                                at = f.open + x.capturedStart();
                        }
                    }
                    // The box found by its name and read: findChild<QLineEdit*>("txtTitle")->text().
                    static const QRegularExpression readAfterName(
                        QStringLiteral(R"(^"(\s*\))+\s*->\s*(text|toPlainText|currentText)\s*\()"));
                    const QString name = box.section(u'[', 0, 0);
                    for (const Literal& l : u.literals)
                        if (at < 0 && l.at > f.open && l.at < f.close && l.text == name &&
                            readAfterName.match(u.code.mid(l.at + l.text.size() + 1, 80)).hasMatch())
                            at = l.at;
                    if (at >= 0)
                        found.append({u.file.path + u':' + QString::number(LineAt(u.file.text, at)), f.name, box});
                }
            }
        }
        return found;
    }
    static const QRegularExpression ownTransaction(QStringLiteral(R"(\b(BeginTrans|CommitTrans|RollbackTrans)\s*\()"));
    static const QRegularExpression transactionText(QStringLiteral(R"(\bBEGIN\s+TRAN(SACTION)?\b)"),
                                                    QRegularExpression::CaseInsensitiveOption);
    for (const WritingUnit& u : units) {
        const QList<Macro> macros = MacrosOf(u.code);
        for (const WritingFunction& f : u.functions) {
            const auto where = [&](qsizetype at) {
                return u.file.path + u':' + QString::number(LineAt(u.file.text, at));
            };
            // A transaction opened its own way, which an error between its beginning and its end leaves open on the
            // session's connection: by the connection's calls, by a macro that makes them, or in a statement's text.
            bool own = false;
            for (auto m = ownTransaction.globalMatch(u.code, f.open); m.hasNext() && !own;) {
                const auto t = m.next();
                if (t.capturedStart() >= f.close)
                    break;
                own = true;
                found.append({where(t.capturedStart()), f.name,
                              QStringLiteral("opens a transaction of its own, which an error leaves open")});
            }
            for (const Macro& macro : macros) {
                const QRegularExpression use(
                    QStringLiteral(R"((?<![\w#])%1\s*\()").arg(QRegularExpression::escape(macro.name)));
                for (auto m = use.globalMatch(u.code, f.open); m.hasNext() && !own;) {
                    const auto t = m.next();
                    if (t.capturedStart() >= f.close)
                        break;
                    if (u.code.mid(std::max<qsizetype>(0, t.capturedStart() - 8), 8).contains(QStringLiteral("define")))
                        continue;
                    if (!ownTransaction.match(Expanded(macro, u.code, t.capturedEnd() - 1)).hasMatch())
                        continue;
                    own = true;
                    found.append({where(t.capturedStart()), f.name,
                                  QStringLiteral("opens a transaction of its own, which an error leaves open")});
                }
            }
            for (const Literal& l : u.literals)
                if (l.at > f.open && l.at < f.close && transactionText.match(l.text).hasMatch()) {
                    found.append({where(l.at), f.name, QStringLiteral("opens a transaction in its statement's text")});
                    break;
                }

            QList<qsizetype> outside;
            bool looped = false;
            for (const Site& send : SendsOf(u, macros, f, false)) {
                if (Within(u.transactions, send.at))
                    continue;
                bool writing = writes(u, send.open, send.after, 3);
                if (!writing) {
                    // A statement held in a variable: what the function wrote into it before.
                    static const QRegularExpression bare(QStringLiteral(R"(^\(\s*[A-Za-z_]\w*\s*\)$)"));
                    if (bare.match(u.code.mid(send.open, send.after - send.open)).hasMatch())
                        writing = writes(u, f.open, send.open, 3);
                }
                if (!writing)
                    continue;
                outside.append(send.at);
                // One text of several writing statements ("DELETE ...; UPDATE ...") is as many writes.
                if (writesIn(u, send.open, send.after) > 1)
                    outside.append(send.at);
                looped = looped || InALoop(u.code, f, send.at);
            }
            if (outside.isEmpty() || (outside.size() == 1 && !looped) || calledOnlyInTransactions(f.name))
                continue;
            found.append({where(outside.first()), f.name,
                          looped ? QStringLiteral("in a loop")
                                 : QStringLiteral("with %1 writing statements").arg(outside.size())});
        }
    }
    return found;
}

} // namespace unsaved

QList<UnsavedWrite> WritesOutsideATransaction(const QString& root)
{
    return unsaved::Scan(root, false);
}

QList<UnsavedWrite> NoColumnBoxesSaved(const QString& root)
{
    return unsaved::Scan(root, true);
}

} // namespace house
