#include "KeptLambdas.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <functional>

namespace house {

namespace {

// Calls that keep the callable they are handed past the call: the modal hooks and the dialogs' answers of the tests,
// connections, queued and timed calls, and the program's own keepers (a box's Enter or focus action, a server clock).
const QSet<QString>& keepingCalls()
{
    static const QSet<QString> calls = {
        QStringLiteral("On"),
        QStringLiteral("OnClass"),
        QStringLiteral("WhileShown"),
        QStringLiteral("singleShot"),
        QStringLiteral("connect"),
        QStringLiteral("invokeMethod"),
        QStringLiteral("callOnTimeout"),
        QStringLiteral("OnEnterKey"),
        QStringLiteral("OnFocusIn"),
        QStringLiteral("SetClock"),
    };
    return calls;
}

// A member container (named as members are, with a trailing '_') keeps what is added to it.
const QSet<QString>& addingCalls()
{
    static const QSet<QString> calls = {QStringLiteral("push_back"), QStringLiteral("emplace_back"),
                                        QStringLiteral("append"),    QStringLiteral("prepend"),
                                        QStringLiteral("insert"),    QStringLiteral("push_front")};
    return calls;
}

const QSet<QString>& testBodies()
{
    static const QSet<QString> names = {QStringLiteral("TEST"), QStringLiteral("TEST_F"), QStringLiteral("TEST_P"),
                                        QStringLiteral("TYPED_TEST")};
    return names;
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// The last character before `i` that is not blank, or -1.
qsizetype before(const QString& code, qsizetype i)
{
    --i;
    while (i >= 0 && code[i].isSpace())
        --i;
    return i;
}

qsizetype after(const QString& code, qsizetype i)
{
    while (i < code.size() && code[i].isSpace())
        ++i;
    return i;
}

// Where the identifier that ends at `end` (its last character) starts, or -1 when none ends there.
qsizetype identifierStart(const QString& code, qsizetype end)
{
    if (end < 0 || !isWordChar(code[end]))
        return -1;
    qsizetype start = end;
    while (start > 0 && isWordChar(code[start - 1]))
        --start;
    return code[start].isDigit() ? -1 : start;
}

// The bracket that opens the one closing at `close` (")", "]", "}" or ">"), or -1.
qsizetype openingOf(const QString& code, qsizetype close)
{
    const QChar closing = code[close];
    const QChar opening = closing == u')' ? u'(' : closing == u']' ? u'[' : closing == u'}' ? u'{' : u'<';
    int depth = 0;
    for (qsizetype i = close; i >= 0; --i) {
        if (code[i] == closing)
            ++depth;
        else if (code[i] == opening && --depth == 0)
            return i;
        else if (closing == u'>' && (code[i] == u';' || code[i] == u'{' || code[i] == u'}'))
            return -1;
    }
    return -1;
}

enum class Body {
    Function,
    Lambda,
    Other // a class, a namespace, a statement's block, a braced list
};

struct Block {
    qsizetype open = 0;
    qsizetype close = 0;
    Body kind = Body::Other;
    QString name; // a function's
};

// What the brace at `open` opens, read from what stands before it.
Block classify(const QString& code, qsizetype open)
{
    static const QSet<QString> qualifiers = {QStringLiteral("const"), QStringLiteral("override"),
                                             QStringLiteral("final"), QStringLiteral("noexcept"),
                                             QStringLiteral("mutable")};
    static const QSet<QString> statements = {QStringLiteral("if"), QStringLiteral("for"), QStringLiteral("while"),
                                             QStringLiteral("switch"), QStringLiteral("catch")};
    Block block{open, -1, Body::Other, {}};
    qsizetype i = before(code, open);
    while (i >= 0) {
        const QChar c = code[i];
        if (c == u')') {
            const qsizetype o = openingOf(code, i);
            if (o < 0)
                return block;
            const qsizetype j = before(code, o);
            if (j >= 0 && code[j] == u']') {
                block.kind = Body::Lambda;
            } else if (const qsizetype s = identifierStart(code, j); s >= 0) {
                const QString name = code.mid(s, j - s + 1);
                if (!statements.contains(name)) {
                    block.kind = Body::Function;
                    block.name = name;
                }
            }
            return block;
        }
        if (c == u']') {
            block.kind = Body::Lambda;
            return block;
        }
        if (c == u'>' && i > 0 && code[i - 1] != u'-') { // a trailing return type's template arguments
            const qsizetype o = openingOf(code, i);
            if (o < 0)
                return block;
            i = before(code, o);
            continue;
        }
        const qsizetype s = identifierStart(code, i);
        if (s < 0)
            return block;
        if (qualifiers.contains(code.mid(s, i - s + 1))) {
            i = before(code, s);
            continue;
        }
        // "-> bool {", "-> lang::Currency {": a lambda's or a function's return type.
        qsizetype k = before(code, s);
        while (k > 0 && code[k] == u':' && code[k - 1] == u':') {
            const qsizetype q = identifierStart(code, before(code, k - 1));
            if (q < 0)
                return block;
            k = before(code, q);
        }
        if (k > 0 && code[k] == u'>' && code[k - 1] == u'-') {
            i = before(code, k - 1);
            continue;
        }
        return block;
    }
    return block;
}

QList<Block> blocksOf(const QString& code)
{
    QList<Block> blocks;
    QList<qsizetype> open;
    for (qsizetype i = 0; i < code.size(); ++i) {
        if (code[i] == u'{') {
            open.append(blocks.size());
            blocks.append(classify(code, i));
        } else if (code[i] == u'}' && !open.isEmpty()) {
            blocks[open.takeLast()].close = i;
        }
    }
    return blocks;
}

// The innermost function or lambda whose body holds `at`.
const Block* scopeOf(const QList<Block>& blocks, qsizetype at)
{
    const Block* scope = nullptr;
    for (const Block& b : blocks) {
        if (b.open > at)
            break;
        if (b.kind != Body::Other && b.close > at)
            scope = &b; // blocks come in the order they open: a later one that holds `at` is nested deeper
    }
    return scope;
}

// The first name of the chain of calls and members the callee at `calleeStart` ends ("modals" of "modals.On<frmX>",
// "dialogs" of "dialogs.Expect(\"...\").WhileShown"), empty when the call has none.
QString chainRoot(const QString& code, qsizetype calleeStart)
{
    QString root;
    qsizetype k = before(code, calleeStart);
    while (k >= 0) {
        if (code[k] == u'.')
            k = before(code, k);
        else if (k > 0 && code[k] == u'>' && code[k - 1] == u'-')
            k = before(code, k - 1);
        else if (k > 0 && code[k] == u':' && code[k - 1] == u':')
            k = before(code, k - 1);
        else
            break;
        while (k >= 0 && (code[k] == u')' || code[k] == u']' || (code[k] == u'>' && k > 0 && code[k - 1] != u'-'))) {
            const qsizetype o = openingOf(code, k);
            if (o < 0)
                return root;
            k = before(code, o);
        }
        const qsizetype s = identifierStart(code, k);
        if (s < 0)
            return root;
        root = code.mid(s, k - s + 1);
        k = before(code, s);
    }
    return root;
}

// The object an argument names ("w" of "&w", "h" of "h.grid"), empty for "this" or none.
QString argumentRoot(const QString& code, std::pair<qsizetype, qsizetype> argument)
{
    qsizetype i = argument.first;
    while (i < argument.second && (code[i].isSpace() || code[i] == u'&' || code[i] == u'*'))
        ++i;
    qsizetype end = i;
    while (end < argument.second && isWordChar(code[end]))
        ++end;
    const QString name = code.mid(i, end - i);
    return name == QLatin1String("this") ? QString() : name;
}

struct Keeper {
    QString what;  // empty: nothing keeps the lambda
    QString owner; // the object whose end ends the keeping, when the code names it
};

// The program's and the tests' own functions that keep a function they are handed (in a hook, a connection...): by
// name, the file that defines each and the places of the arguments it keeps. A call reaches the one its own file
// defines, or one a header defines.
using Keeping = QHash<QString, QHash<QString, QSet<int>>>;

// What keeps the argument that starts at `at`, when it is one of a keeping call's.
Keeper keeperOfArgument(const QString& path, const QString& code, qsizetype at, const Keeping& keeping)
{
    int depth = 0;
    qsizetype open = -1;
    for (qsizetype i = at - 1; i >= 0; --i) {
        const QChar c = code[i];
        if (c == u')' || c == u']' || c == u'}') {
            ++depth;
        } else if (c == u'(' || c == u'[' || c == u'{') {
            if (depth == 0) {
                if (c == u'(')
                    open = i;
                break;
            }
            --depth;
        } else if (c == u';' && depth == 0) {
            break;
        }
    }
    if (open < 0)
        return {};
    qsizetype calleeEnd = before(code, open);
    if (calleeEnd >= 0 && code[calleeEnd] == u'>') {
        const qsizetype o = openingOf(code, calleeEnd);
        if (o < 0)
            return {};
        calleeEnd = before(code, o);
    }
    const qsizetype calleeStart = identifierStart(code, calleeEnd);
    if (calleeStart < 0)
        return {};
    const QString callee = code.mid(calleeStart, calleeEnd - calleeStart + 1);
    const QString root = chainRoot(code, calleeStart);
    if (addingCalls().contains(callee) && root.endsWith(u'_'))
        return {QStringLiteral("added to ") + root, QString()};
    const auto arguments = CallArguments(code, open);
    if (!keepingCalls().contains(callee)) {
        const QHash<QString, QSet<int>> definitions = keeping.value(callee);
        QSet<int> places = definitions.value(path);
        for (auto d = definitions.constBegin(); d != definitions.constEnd(); ++d)
            if (d.key().endsWith(QLatin1String(".h")))
                places.unite(d.value());
        for (int i = 0; i < arguments.size(); ++i)
            if (arguments[i].first <= at && at < arguments[i].second)
                return places.contains(i) ? Keeper{callee, root} : Keeper{};
        return {};
    }
    if (callee == QLatin1String("connect") || callee == QLatin1String("OnEnterKey") ||
        callee == QLatin1String("OnFocusIn"))
        return {callee, argumentRoot(code, arguments.value(0))};
    if (callee == QLatin1String("singleShot") || callee == QLatin1String("invokeMethod"))
        return {callee, arguments.size() >= 3 || callee == QLatin1String("invokeMethod")
                            ? argumentRoot(code, arguments.value(callee == QLatin1String("singleShot") ? 1 : 0))
                            : QString()};
    return {callee, root};
}

// Whether `name` is declared as an object (not a pointer or a reference) in code[from, to).
bool declaredIn(const QString& code, qsizetype from, qsizetype to, const QString& name)
{
    if (name.isEmpty())
        return false;
    static const QSet<QString> notTypes = {QStringLiteral("return"), QStringLiteral("delete"),
                                           QStringLiteral("else"),   QStringLiteral("case"),
                                           QStringLiteral("throw"),  QStringLiteral("co_return")};
    const QRegularExpression declaration(QStringLiteral("([\\w>])\\s+") + QRegularExpression::escape(name) +
                                         QStringLiteral("\\s*[;({=]"));
    const QString part = code.mid(from, to - from);
    for (auto it = declaration.globalMatch(part); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const qsizetype typeEnd = m.capturedStart(1);
        const qsizetype s = identifierStart(part, typeEnd);
        if (s >= 0 && notTypes.contains(part.mid(s, typeEnd - s + 1)))
            continue;
        return true;
    }
    return false;
}

// Where the introducer of a lambda that holds `at` (inside the scope that starts before `after`) starts, when a
// keeper keeps that lambda, or -1.
qsizetype keptLambdaAroundImpl(const QList<Block>& blocks, const QString& code, qsizetype at, qsizetype after,
                               const std::function<bool(qsizetype)>& kept)
{
    for (qsizetype i = blocks.size() - 1; i >= 0; --i) {
        const Block& b = blocks[i];
        if (b.kind != Body::Lambda || b.open > at || b.close < at || b.open < after)
            continue;
        qsizetype k = before(code, b.open);
        while (k >= 0 && isWordChar(code[k])) // "mutable"
            k = before(code, identifierStart(code, k));
        if (k >= 0 && code[k] == u')')
            k = before(code, openingOf(code, k));
        if (k < 0 || code[k] != u']')
            continue;
        const qsizetype introducer = openingOf(code, k);
        if (introducer >= 0 && kept(introducer))
            return introducer;
    }
    return -1;
}

// The names of the std::function members the sources declare (a declaration outside every function's body).
// A source read once for every pass: its path, its code without comments and texts, and its braces.
struct Parsed {
    QString path;
    QString text;
    QString code;
    QList<Block> blocks;
};

QSet<QString> functionMembers(const QList<Parsed>& sources)
{
    static const QRegularExpression declared(QStringLiteral("\\bstd::function\\s*<"));
    QSet<QString> names;
    for (const Parsed& source : sources) {
        const QString& code = source.code;
        const QList<Block>& blocks = source.blocks;
        for (auto it = declared.globalMatch(code); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const qsizetype close = AfterClosing(code, m.capturedEnd() - 1);
            if (close < 0 || scopeOf(blocks, m.capturedStart()))
                continue;
            const qsizetype start = after(code, close);
            qsizetype end = start;
            while (end < code.size() && isWordChar(code[end]))
                ++end;
            const qsizetype next = after(code, end);
            if (end > start && next < code.size() && QStringLiteral(";={").contains(code[next]))
                names.insert(code.mid(start, end - start));
        }
    }
    return names;
}

// The parameters of the function whose body opens at `open` that are functions (std::function), as (place, name).
QList<std::pair<int, QString>> functionParameters(const QString& code, qsizetype open)
{
    QList<std::pair<int, QString>> found;
    qsizetype close = before(code, open);
    while (close >= 0 && code[close] != u')') { // "const", "override"
        const qsizetype s = identifierStart(code, close);
        if (s < 0)
            return found;
        close = before(code, s);
    }
    const qsizetype paren = close < 0 ? -1 : openingOf(code, close);
    if (paren < 0)
        return found;
    static const QRegularExpression name(QStringLiteral("([A-Za-z_]\\w*)\\s*(?:=[^,]*)?$"));
    const auto arguments = CallArguments(code, paren);
    for (int i = 0; i < arguments.size(); ++i) {
        const QString parameter = code.mid(arguments[i].first, arguments[i].second - arguments[i].first).trimmed();
        if (!parameter.contains(QLatin1String("std::function")))
            continue;
        const QRegularExpressionMatch m = name.match(parameter);
        if (m.hasMatch())
            found.append({i, m.captured(1)});
    }
    return found;
}

// The functions that keep a function parameter: hand it by name to what keeps it, or keep a lambda that captures it.
Keeping keepingFunctions(const QList<Parsed>& sources)
{
    static const QRegularExpression introducer(QStringLiteral("\\[([^\\[\\]{};]*)\\]\\s*(?:\\(|\\{|mutable\\b)"));
    Keeping keeping;
    // A helper that hands its parameter to another helper that keeps it keeps it too: twice round reaches the
    // helpers of helpers.
    for (int round = 0; round < 3; ++round) {
        for (const Parsed& source : sources) {
            const QString& code = source.code;
            for (const Block& b : source.blocks) {
                if (b.kind != Body::Function || b.close < 0)
                    continue;
                for (const auto& found : functionParameters(code, b.open)) {
                    const int place = found.first;
                    const QString parameter = found.second;
                    const QRegularExpression use(QStringLiteral("\\b") + QRegularExpression::escape(parameter) +
                                                 QStringLiteral("\\b"));
                    bool kept = false;
                    for (auto u = use.globalMatch(code, b.open); u.hasNext() && !kept;) {
                        const QRegularExpressionMatch um = u.next();
                        if (um.capturedStart() >= b.close)
                            break;
                        // "std::move(script)" hands the parameter on as it stands.
                        qsizetype start = um.capturedStart();
                        qsizetype end = um.capturedEnd();
                        if (const qsizetype open = before(code, start); open >= 0 && code[open] == u'(') {
                            const qsizetype callee = identifierStart(code, before(code, open));
                            const qsizetype close = after(code, end);
                            if (callee >= 0 && close < code.size() && code[close] == u')' &&
                                QStringView(code).mid(callee, open - callee).trimmed() == QLatin1String("move")) {
                                const qsizetype scope = before(code, callee);
                                start = scope > 0 && code[scope] == u':'
                                            ? identifierStart(code, before(code, scope - 1))
                                            : callee;
                                end = close + 1;
                            }
                        }
                        const qsizetype ub = before(code, start);
                        const qsizetype ua = after(code, end);
                        if (ub >= 0 && (code[ub] == u'(' || code[ub] == u',') && ua < code.size() &&
                            (code[ua] == u')' || code[ua] == u','))
                            kept = !keeperOfArgument(source.path, code, start, keeping).what.isEmpty();
                    }
                    for (auto it = introducer.globalMatch(code, b.open); it.hasNext() && !kept;) {
                        const QRegularExpressionMatch m = it.next();
                        if (m.capturedStart() >= b.close)
                            break;
                        const QStringList items = m.captured(1).split(u',');
                        const qsizetype body = code.indexOf(u'{', m.capturedEnd() - 1);
                        const qsizetype end = body < 0 ? -1 : AfterClosing(code, body);
                        const bool usedInside = end > 0 && use.match(code.mid(body, end - body)).hasMatch();
                        const bool captures = std::any_of(items.begin(), items.end(), [&](const QString& item) {
                            const QString t = item.trimmed();
                            // "script", "&script", "kept = script", "kept = std::move(script)"
                            static const QRegularExpression initialized(
                                QStringLiteral("^\\w+\\s*=\\s*(?:std::move\\s*\\(\\s*)?(\\w+)\\s*\\)?$"));
                            const QRegularExpressionMatch init = initialized.match(t);
                            return t == parameter || t == u'&' + parameter ||
                                   (init.hasMatch() && init.captured(1) == parameter) ||
                                   ((t == QLatin1String("=") || t == QLatin1String("&")) && usedInside);
                        });
                        kept =
                            captures && !keeperOfArgument(source.path, code, m.capturedStart(), keeping).what.isEmpty();
                    }
                    if (kept)
                        keeping[b.name][source.path].insert(place);
                }
            }
        }
    }
    return keeping;
}

// Whether `name` is a parameter of the lambda whose body opens at `open`.
bool lambdaParameter(const QString& code, qsizetype open, const QString& name)
{
    const qsizetype close = before(code, open);
    if (close < 0 || code[close] != u')')
        return false;
    const qsizetype paren = openingOf(code, close);
    return paren >= 0 &&
           QRegularExpression(QStringLiteral("\\b") + QRegularExpression::escape(name) + QStringLiteral("\\b"))
               .match(code.mid(paren, close - paren))
               .hasMatch();
}

// Whether `name` is declared as a raw pointer ("T* name", "auto* name", "T *name") between `from` and `to`: a
// parameter or a local of the function that holds the lambda. A QPointer or a shared_ptr is no raw pointer, and
// neither is a "T* const" pointer, the form kept for the address of what outlives the hook (a fixture's member).
bool declaredAsPointer(const QString& code, qsizetype from, qsizetype to, const QString& name)
{
    const QRegularExpression declaration(QStringLiteral("[\\w>]\\s*\\*\\s*") + QRegularExpression::escape(name) +
                                         QStringLiteral("\\s*[,)=;({]"));
    static const QSet<QString> notTypes = {QStringLiteral("return"), QStringLiteral("co_return"),
                                           QStringLiteral("delete"), QStringLiteral("throw"), QStringLiteral("case")};
    const QString part = code.mid(from, to - from);
    for (auto it = declaration.globalMatch(part); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const qsizetype typeEnd = m.capturedStart();
        const qsizetype s = identifierStart(part, typeEnd);
        if (s < 0 || !notTypes.contains(part.mid(s, typeEnd - s + 1))) // "return *amount;" reads, declares nothing
            return true;
    }
    return false;
}

// The raw pointers the lambda whose capture list is `items` and whose body opens at `body` captures by value, named or
// read under a default "=" capture, that its enclosing function declares (its parameters and locals): what they point
// at is the caller's, and may be gone when the kept lambda runs.
QStringList rawPointersCaptured(const QString& code, const QList<Block>& blocks, qsizetype at, qsizetype body,
                                const QStringList& items)
{
    const Block* function = nullptr;
    for (const Block& b : blocks) {
        if (b.open > at)
            break;
        if (b.kind == Body::Function && b.close > at)
            function = &b;
    }
    if (!function)
        return {};
    // The parameter list stands before the body: from the statement's start.
    qsizetype from = function->open;
    while (from > 0 && code[from - 1] != u';' && code[from - 1] != u'}' && code[from - 1] != u'{')
        --from;
    const qsizetype end = body < 0 ? -1 : AfterClosing(code, body);
    QStringList names;
    bool byDefault = false;
    for (const QString& item : items) {
        const QString t = item.trimmed();
        if (t == QLatin1String("="))
            byDefault = true;
        else if (!t.isEmpty() && isWordChar(t[0]) && t != QLatin1String("this") && !t.contains(u'='))
            names << t;
    }
    if (byDefault && end > body) {
        static const QRegularExpression word(QStringLiteral("\\b[A-Za-z_]\\w*\\b"));
        const QString inside = code.mid(body, end - body);
        for (auto it = word.globalMatch(inside); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const qsizetype b = before(inside, m.capturedStart());
            if (b >= 0 && (inside[b] == u'.' || (inside[b] == u'>' && b > 0 && inside[b - 1] == u'-') ||
                           (inside[b] == u':' && b > 0 && inside[b - 1] == u':')))
                continue; // a member or a qualified name
            if (!names.contains(m.captured()))
                names << m.captured();
        }
    }
    QStringList pointers;
    for (const QString& name : names)
        if (declaredAsPointer(code, from, at, name) && !lambdaParameter(code, body, name))
            pointers << name;
    return pointers;
}

// Whether a lambda nested in a test's body captures by reference, by name, only what the body itself declares: what
// lasts until the test ends. A default capture by reference may reach what an enclosing lambda holds, and does not
// pass.
bool capturesOnlyTheTestsOwn(const QString& code, const QList<Block>& blocks, qsizetype at, const QString& capture)
{
    const Block* test = nullptr;
    QList<const Block*> lambdas;
    for (const Block& b : blocks) {
        if (b.open > at)
            break;
        if (b.close > at && b.kind == Body::Function)
            test = &b, lambdas.clear();
        else if (b.close > at && b.kind == Body::Lambda && test)
            lambdas.append(&b);
    }
    if (!test || !testBodies().contains(test->name))
        return false;
    const QStringList items = capture.mid(1, capture.size() - 2).split(u',');
    for (const QString& item : items) {
        const QString t = item.trimmed();
        if (t == QLatin1String("&"))
            return false;
        if (!t.startsWith(u'&'))
            continue;
        const QString name = t.mid(1).trimmed();
        if (!declaredIn(code, test->open, at, name))
            return false;
        for (const Block* lambda : lambdas)
            if (lambdaParameter(code, lambda->open, name) || declaredIn(code, lambda->open, at, name))
                return false;
    }
    return true;
}

bool marked(const QStringList& lines, int line)
{
    const QLatin1String marker(kRunsWithinItsScope);
    for (int l = line; l >= line - 3 && l >= 1; --l)
        if (lines.value(l - 1).contains(marker))
            return true;
    return false;
}

} // namespace

QList<KeptLambda> KeptLambdasCapturingByReference(const QList<SourceFile>& sources)
{
    static const QRegularExpression introducer(QStringLiteral("\\[([^\\[\\]{};]*)\\]\\s*(?:\\(|\\{|mutable\\b)"));
    QList<Parsed> parsed;
    for (const SourceFile& source : sources) {
        const QString code = CodeOnly(source.text);
        parsed.append({source.path, source.text, code, blocksOf(code)});
    }
    const QSet<QString> members = functionMembers(parsed);
    const Keeping keeping = keepingFunctions(parsed);
    QList<KeptLambda> found;
    for (const Parsed& source : parsed) {
        const QString& code = source.code;
        const QStringList lines = source.text.split(u'\n');
        const QList<Block>& blocks = source.blocks;
        const auto keptLambdaAround = [&](const QList<Block>& all, const QString& text, qsizetype use, qsizetype from) {
            return keptLambdaAroundImpl(all, text, use, from, [&](qsizetype introducer) {
                return !keeperOfArgument(source.path, text, introducer, keeping).what.isEmpty();
            });
        };
        // A lambda at `at` kept by `keeper` (handed over at `handed`): noted unless it runs within its scope.
        const auto note = [&](qsizetype at, qsizetype handed, const Keeper& keeper, const QString& capture) {
            const Block* scope = scopeOf(blocks, at);
            if (scope && scope->kind == Body::Function && testBodies().contains(scope->name))
                return;
            if (scope && declaredIn(code, scope->open, handed, keeper.owner))
                return;
            if (capturesOnlyTheTestsOwn(code, blocks, at, capture.left(capture.indexOf(u']') + 1)))
                return;
            const int line = LineAt(code, at);
            if (marked(lines, line))
                return;
            found.append({source.path + ':' + QString::number(line), keeper.what, capture.simplified()});
        };
        for (auto it = introducer.globalMatch(code); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QStringList items = m.captured(1).split(u',');
            const qsizetype at = m.capturedStart();
            if (!std::any_of(items.begin(), items.end(), [](const QString& item) {
                    const QString t = item.trimmed();
                    return t.startsWith(u'&') && !t.startsWith(QLatin1String("&&"));
                })) {
                // A raw pointer captured by value into a kept lambda outlives what it points at as a reference does.
                const qsizetype p = before(code, at);
                if (p < 0 || (code[p] != u'(' && code[p] != u','))
                    continue;
                QStringList pointers =
                    rawPointersCaptured(code, blocks, at, code.indexOf(u'{', m.capturedEnd() - 1), items);
                if (pointers.isEmpty())
                    continue;
                const Keeper keeper = keeperOfArgument(source.path, code, at, keeping);
                // The sender or the context that keeps the lambda ends the keeping when it goes.
                pointers.removeAll(keeper.owner);
                if (!keeper.what.isEmpty() && !pointers.isEmpty())
                    note(at, at, keeper, '[' + m.captured(1) + QStringLiteral("] (raw ") + pointers.join(", ") + ')');
                continue;
            }
            const qsizetype p = before(code, at);
            if (p < 0)
                continue;
            const QString capture = '[' + m.captured(1) + ']';
            const QChar c = code[p];
            if (c == u'(' || c == u',') {
                const Keeper keeper = keeperOfArgument(source.path, code, at, keeping);
                if (!keeper.what.isEmpty())
                    note(at, at, keeper, capture);
                continue;
            }
            if (c != u'=' || (p > 0 && QStringLiteral("=!<>+-*/%&|^").contains(code[p - 1])))
                continue; // a subscript, or a lambda called or handed on where it stands
            const qsizetype e = before(code, p);
            if (e < 0)
                continue;
            if (code[e] == u')') { // "EndProcess() = [&]": stored where a call's reference leads
                const qsizetype o = openingOf(code, e);
                const qsizetype s = o < 0 ? -1 : identifierStart(code, before(code, o));
                note(at, at,
                     {QStringLiteral("stored in ") + (s < 0 ? QString() : code.mid(s, before(code, o) - s + 1)) + "()",
                      {}},
                     capture);
                continue;
            }
            const qsizetype s = identifierStart(code, e);
            if (s < 0)
                continue;
            const QString name = code.mid(s, e - s + 1);
            const qsizetype b = before(code, s);
            if (b >= 0 && (code[b] == u'.' || (code[b] == u'>' && b > 0 && code[b - 1] == u'-'))) {
                note(at, at, {QStringLiteral("stored in ") + name, chainRoot(code, s)}, capture);
                continue;
            }
            if (b >= 0 && (isWordChar(code[b]) || code[b] == u'>' || code[b] == u'&' || code[b] == u'*')) {
                // A local that names the lambda: kept when the local is handed to a keeper.
                const Block* scope = scopeOf(blocks, at);
                const qsizetype end = scope ? scope->close : code.size();
                const QRegularExpression use(QStringLiteral("\\b") + QRegularExpression::escape(name) +
                                             QStringLiteral("\\b"));
                for (auto u = use.globalMatch(code, m.capturedEnd()); u.hasNext();) {
                    const QRegularExpressionMatch um = u.next();
                    if (um.capturedStart() >= end)
                        break;
                    // Read inside a lambda that is kept: kept with it.
                    if (const qsizetype kept = keptLambdaAround(blocks, code, um.capturedStart(), at); kept >= 0) {
                        Keeper keeper = keeperOfArgument(source.path, code, kept, keeping);
                        keeper.what += QStringLiteral(" (as ") + name + QStringLiteral(", read by a kept lambda)");
                        note(at, kept, keeper, capture);
                        break;
                    }
                    const qsizetype ub = before(code, um.capturedStart());
                    const qsizetype ua = after(code, um.capturedEnd());
                    if (ub < 0 || (code[ub] != u'(' && code[ub] != u',') || ua >= code.size() ||
                        (code[ua] != u')' && code[ua] != u','))
                        continue;
                    Keeper keeper = keeperOfArgument(source.path, code, um.capturedStart(), keeping);
                    if (keeper.what.isEmpty())
                        continue;
                    keeper.what += QStringLiteral(" (as ") + name + ')';
                    note(at, um.capturedStart(), keeper, capture);
                    break;
                }
                continue;
            }
            if (name.endsWith(u'_') || members.contains(name))
                note(at, at, {QStringLiteral("stored in ") + name, {}}, capture);
        }
    }
    return found;
}

} // namespace house
