/*
 * Scans sources with regular expressions for two things that fail on long lists: 16-bit integer
 * types, and joins that put one term per list element into a statement. Both scans match on what
 * CodeOnly returns, then use the same offsets in the original text for line numbers and for
 * reading literals, so CodeOnly must keep every character's position. Findings follow the order of
 * the sources and, within one, of the matches.
 */
#include "GrowingLists.h"

#include <QRegularExpression>

namespace house {

namespace {

QString lineOf(const QString& text, qsizetype at)
{
    // On the first line lastIndexOf gives -1, so the line starts at 0; on a last line without a
    // newline it runs to the end of the text.
    const qsizetype start = text.lastIndexOf(u'\n', at) + 1;
    const qsizetype end = text.indexOf(u'\n', at);
    return text.mid(start, (end < 0 ? text.size() : end) - start).trimmed();
}

// What a literal argument holds (its text between the quotes, a character's included), or nothing for another
// expression.
QString literalText(const QString& written)
{
    // The wrapper is optional and escapes stay as written: QStringLiteral(" OR ") gives OR with
    // its spaces, while a variable gives an empty string, which no separator pattern matches.
    static const QRegularExpression literal(
        QStringLiteral("^\\s*(?:QStringLiteral\\s*\\(|QLatin1String\\s*\\(|QLatin1Char\\s*\\(|QChar\\s*\\()?\\s*u?"
                       "[\"']((?:[^\"'\\\\]|\\\\.)*)[\"']\\s*\\)?\\s*$"));
    const QRegularExpressionMatch match = literal.match(written);
    return match.hasMatch() ? match.captured(1) : QString();
}

// The literals of the statement around `at`: from the end of the statement before it to the end of its own.
QStringList literalsAround(const QString& text, const QString& code, qsizetype at)
{
    qsizetype start = at;
    // Stopping at a semicolon or brace keeps an earlier statement's literals from making a plain
    // comma join look like an IN list.
    while (start > 0 && code[start - 1] != u';' && code[start - 1] != u'{' && code[start - 1] != u'}')
        --start;
    qsizetype end = code.indexOf(u';', at);
    if (end < 0)
        end = code.size();
    QStringList found;
    for (const Literal& literal : StringLiterals(text))
        if (literal.at >= start && literal.at < end)
            found << literal.text;
    return found;
}

} // namespace

QList<GrowingListFinding> SixteenBitIntegers(const QList<SourceFile>& sources)
{
    static const QRegularExpression sixteen(
        QStringLiteral("\\b(?:short|qint16|quint16|u?int16_t|ushort|Q_INT16|Q_UINT16)\\b"));
    QList<GrowingListFinding> found;
    for (const SourceFile& source : sources) {
        const QString code = CodeOnly(source.text);
        qsizetype lastLine = -1;
        for (auto it = sixteen.globalMatch(code); it.hasNext();) {
            const qsizetype at = it.next().capturedStart();
            const int line = LineAt(source.text, at);
            // Matches come in ascending order, so comparing with the last line is enough to report
            // a line once, however many 16-bit types it names.
            if (line == lastLine)
                continue;
            lastLine = line;
            found.append({source.path + ":" + QString::number(line), lineOf(code, at)});
        }
    }
    return found;
}

QList<GrowingListFinding> TermListsJoinedIntoStatements(const QList<SourceFile>& sources)
{
    // Captures the word before the join, with its call if the arguments hold no parentheses:
    // db.names(x).join( captures names(x).
    static const QRegularExpression join(QStringLiteral("(\\w+(?:\\s*\\([^()]*\\))?)\\s*\\.\\s*join\\s*\\("));
    static const QRegularExpression chained(QStringLiteral("^\\s*(?:OR|UNION(?:\\s+ALL)?)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression comma(QStringLiteral("^\\s*,\\s*$"));
    // An IN list whose terms come in after it: "IN (%1)", or a literal ending in "IN (" that the list follows.
    static const QRegularExpression inList(QStringLiteral("\\bIN\\s*\\(\\s*(?:%\\d+\\s*\\)|$)"),
                                           QRegularExpression::CaseInsensitiveOption);
    // The rows of one VALUES list: "), (" between them.
    static const QRegularExpression rows(QStringLiteral("^\\s*\\)\\s*,\\s*\\(\\s*$"));
    QList<GrowingListFinding> found;
    for (const SourceFile& source : sources) {
        const QString code = CodeOnly(source.text);
        for (auto it = join.globalMatch(code); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            const qsizetype open = match.capturedEnd() - 1;
            const QList<std::pair<qsizetype, qsizetype>> arguments = CallArguments(code, open);
            if (arguments.size() != 1)
                continue;
            const QString separator =
                literalText(source.text.mid(arguments[0].first, arguments[0].second - arguments[0].first));
            // A comma alone proves nothing, since other lists use it too; it counts when a literal
            // of the same statement opens an IN list, as in "IDNum IN (" + ids.join(","). That
            // test comes last because it goes through the literals of the whole file.
            QString how;
            if (chained.match(separator).hasMatch())
                how = QStringLiteral("joined by \"%1\"").arg(separator);
            else if (rows.match(separator).hasMatch())
                how = QStringLiteral("joined as the rows of one VALUES list");
            else if (comma.match(separator).hasMatch() &&
                     !literalsAround(source.text, code, match.capturedStart()).filter(inList).isEmpty())
                how = QStringLiteral("joined by commas into an IN list");
            if (how.isEmpty())
                continue;
            found.append({source.path + ":" + QString::number(LineAt(source.text, match.capturedStart())),
                          match.captured(1).simplified() + " " + how});
        }
    }
    return found;
}

} // namespace house
