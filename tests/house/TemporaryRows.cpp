#include "TemporaryRows.h"

#include <QRegularExpression>

namespace house {

namespace {

enum class Held {
    Named,         // an object that outlives the statement (a variable, a member, what a pointer points to)
    Temporary,     // a call's result, kept alive by a reference to it or to a member of it
    IntoTemporary, // a reference into a temporary, which dies at the end of the full expression
};

qsizetype skipBlanks(const QString& code, qsizetype i)
{
    while (i < code.size() && code[i].isSpace())
        ++i;
    return i;
}

// The identifier at i, empty when there is none.
QString identifierAt(const QString& code, qsizetype i)
{
    qsizetype end = i;
    while (end < code.size() && (code[end].isLetterOrNumber() || code[end] == u'_'))
        ++end;
    return end > i && !code[i].isDigit() ? code.mid(i, end - i) : QString();
}

// After the template arguments at i, if any.
qsizetype afterTemplateArguments(const QString& code, qsizetype i)
{
    if (i < code.size() && code[i] == u'<') {
        const qsizetype after = AfterClosing(code, i);
        if (after > 0)
            return skipBlanks(code, after);
    }
    return i;
}

// Where the range of the range-for whose head starts at `open` begins, or -1 for a plain for.
qsizetype rangeOf(const QString& code, qsizetype open, qsizetype close)
{
    int depth = 0;
    for (qsizetype i = open + 1; i < close - 1; ++i) {
        const QChar c = code[i];
        if (c == u'(' || c == u'[' || c == u'{')
            ++depth;
        else if (c == u')' || c == u']' || c == u'}')
            --depth;
        else if (depth == 0 && c == u';')
            return -1;
        else if (depth == 0 && c == u':') {
            if (code[i + 1] == u':') {
                ++i;
                continue;
            }
            return i + 1;
        }
    }
    return -1;
}

} // namespace

QSet<QString> ReferenceAccessors(const QList<SourceFile>& sources)
{
    QSet<QString> names = {QStringLiteral("first"),    QStringLiteral("last"), QStringLiteral("front"),
                           QStringLiteral("back"),     QStringLiteral("at"),   QStringLiteral("constFirst"),
                           QStringLiteral("constLast")};
    // "const ResultSet& Data() const", "StatementLog& Log()": a type, one '&' and a name called.
    static const QRegularExpression declared(QStringLiteral("[\\w>]\\s*(?<!&)&(?!&)\\s*([A-Za-z_]\\w*)\\s*\\("));
    for (const SourceFile& source : sources) {
        const QString code = CodeOnly(source.text);
        for (auto it = declared.globalMatch(code); it.hasNext();)
            names.insert(it.next().captured(1));
    }
    return names;
}

bool RefersIntoATemporary(const QString& expression, const QSet<QString>& accessors)
{
    const QString code = expression.trimmed();
    qsizetype i = 0;
    // The first name, qualified or not: a variable, or a function called.
    QString name;
    while (true) {
        i = skipBlanks(code, i);
        if (code.mid(i, 2) == QLatin1String("::"))
            i = skipBlanks(code, i + 2);
        name = identifierAt(code, i);
        if (name.isEmpty())
            return false; // a literal, a braced list, a parenthesized or unary expression: not a chain of calls
        i = skipBlanks(code, i + name.size());
        if (code.mid(i, 2) != QLatin1String("::"))
            break;
        i += 2;
    }
    i = afterTemplateArguments(code, i);
    Held held = Held::Named;
    if (i < code.size() && (code[i] == u'(' || code[i] == u'{')) {
        i = AfterClosing(code, i);
        if (i < 0)
            return false;
        held = accessors.contains(name) ? Held::Named : Held::Temporary;
    }
    while ((i = skipBlanks(code, i)) < code.size()) {
        if (code[i] == u'[') {
            i = AfterClosing(code, i);
            if (i < 0)
                return false;
            if (held != Held::Named)
                held = Held::IntoTemporary;
            continue;
        }
        const bool arrow = code.mid(i, 2) == QLatin1String("->");
        if (!arrow && code[i] != u'.')
            return false; // an operator: the expression is not one chain
        i = skipBlanks(code, i + (arrow ? 2 : 1));
        const QString member = identifierAt(code, i);
        if (member.isEmpty())
            return false;
        i = afterTemplateArguments(code, skipBlanks(code, i + member.size()));
        // What a pointer points to is not the temporary pointer's to end.
        const Held object = arrow ? Held::Named : held;
        if (i < code.size() && code[i] == u'(') {
            i = AfterClosing(code, i);
            if (i < 0)
                return false;
            if (!accessors.contains(member))
                held = Held::Temporary; // a copy
            else
                held = object == Held::Named ? Held::Named : Held::IntoTemporary;
        } else {
            held = object; // a member of a temporary keeps the whole temporary alive; of a reference, it does not
        }
    }
    return held == Held::IntoTemporary;
}

QList<Finding> ReferencesIntoTemporaries(const QList<SourceFile>& sources, const QSet<QString>& accessors)
{
    static const QRegularExpression loop(QStringLiteral("\\bfor\\s*\\("));
    // "const auto& rows = ...;" and "const QList<Row>& rows{...}" (not "&&", which is the same case but rare).
    static const QRegularExpression reference(
        QStringLiteral("[\\w>]\\s*(?<!&)&(?!&)\\s*[A-Za-z_]\\w*\\s*=\\s*([^;{}]*);"));
    QList<Finding> found;
    for (const SourceFile& source : sources) {
        const QString code = CodeOnly(source.text);
        const auto note = [&](qsizetype at, const QString& expression) {
            if (RefersIntoATemporary(expression, accessors))
                found.append({source.path + ':' + QString::number(LineAt(code, at)), expression.simplified()});
        };
        for (auto it = loop.globalMatch(code); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const qsizetype open = m.capturedEnd() - 1;
            const qsizetype close = AfterClosing(code, open);
            if (close < 0)
                continue;
            const qsizetype range = rangeOf(code, open, close);
            if (range > 0)
                note(m.capturedStart(), code.mid(range, close - 1 - range));
        }
        for (auto it = reference.globalMatch(code); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            note(m.capturedStart(), m.captured(1));
        }
    }
    return found;
}

} // namespace house
