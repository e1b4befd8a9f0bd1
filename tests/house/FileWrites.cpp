/*
 * Searches the code under src/ for writes that bypass a common function: files opened without
 * ReplaceConfirmed, and workbook dates written outside writeDateCell. Both checks find a call by
 * pattern, cut out the function around it and judge by that function's text or name. This relies
 * on the layout, with a function's closing brace alone at the start of its line.
 */
#include "FileWrites.h"

#include "SourceScan.h"

#include <QRegularExpression>
#include <QSet>

namespace house {

namespace {

// The function around `at` in a source's code: from the closing brace alone on its line before it to the next.
QString enclosing(const QString& code, qsizetype at)
{
    const qsizetype begin = code.lastIndexOf(QStringLiteral("\n}\n"), at);
    const qsizetype end = code.indexOf(QStringLiteral("\n}\n"), at);
    // Without such a brace before or after, the cut reaches to the start or the end of the text;
    // the length counts from wherever the cut begins.
    return code.mid(begin < 0 ? 0 : begin, end < 0 ? -1 : end - (begin < 0 ? 0 : begin));
}

// The name its definition gives the function: the first name followed by its parameters and its body's brace.
QString functionName(const QString& function)
{
    static const QRegularExpression definition(
        QStringLiteral("([A-Za-z_~][\\w:~]*)\\s*\\([^;{}]*\\)\\s*(?:const\\s*)?(?:noexcept\\s*)?(?:->[^{;]*)?\\{"));
    const QRegularExpressionMatch m = definition.match(function);
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace

QStringList FilesWrittenWithoutAsking(const QList<SourceFile>& sources, const QList<WriteExemption>& exempt)
{
    // The flags of an open call must come before the next semicolon, and DiskFileName counts when
    // it is assigned, not when it is compared with ==.
    static const QRegularExpression writes(
        QStringLiteral("\\.open\\s*\\([^;]*\\b(?:WriteOnly|ReadWrite|Append|Truncate)\\b|\\bQSaveFile\\s+\\w+|"
                       "\\bworkbook_new\\s*\\(|\\bDiskFileName\\s*=[^=]|\\bstd::ofstream\\b|\\bfopen\\s*\\("));
    QStringList found;
    QSet<int> used;
    for (const SourceFile& source : sources) {
        if (!source.path.startsWith(QStringLiteral("src/")))
            continue;
        const QString code = CodeOnly(source.text);
        for (auto m = writes.globalMatch(code); m.hasNext();) {
            const qsizetype at = m.next().capturedStart();
            const QString function = enclosing(code, at);
            // One call anywhere in the function covers all the writes in it.
            if (function.contains(QStringLiteral("ReplaceConfirmed(")))
                continue;
            const QString name = functionName(function);
            bool exempted = false;
            // The loop runs on after a match, so an exemption entered twice is marked as used in
            // both entries.
            for (int e = 0; e < exempt.size(); ++e)
                if (exempt[e].path == source.path && exempt[e].function == name) {
                    used.insert(e);
                    exempted = true;
                }
            if (!exempted)
                found << QStringLiteral("%1:%2 %3").arg(source.path).arg(LineAt(code, at)).arg(name);
        }
    }
    // An exemption whose function was renamed or has begun to ask is reported here, so the list
    // cannot go stale unnoticed.
    for (int e = 0; e < exempt.size(); ++e)
        if (!used.contains(e))
            found << exempt[e].path + u' ' + exempt[e].function + QStringLiteral(" exempts nothing");
    return found;
}

QStringList DateCellsWrittenTheirOwnWay(const QList<SourceFile>& sources)
{
    // A date declared by value is caught; a pointer parameter such as const lxw_datetime* is not,
    // since a name must follow the type directly.
    static const QRegularExpression dates(
        QStringLiteral("\\bworksheet_write_(?:datetime|unixtime)\\s*\\(|\\blxw_datetime\\s+\\w+"));
    QStringList found;
    for (const SourceFile& source : sources) {
        if (!source.path.startsWith(QStringLiteral("src/")))
            continue;
        const QString code = CodeOnly(source.text);
        for (auto m = dates.globalMatch(code); m.hasNext();) {
            const qsizetype at = m.next().capturedStart();
            if (functionName(enclosing(code, at)) != u"writeDateCell")
                found << QStringLiteral("%1:%2").arg(source.path).arg(LineAt(code, at));
        }
    }
    return found;
}

} // namespace house
