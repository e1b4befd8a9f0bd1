/*
 * Holds a decisions text against the tests and against its own index. DefinedTests gathers the
 * names from the test sources, and UndefinedCitations looks each citation up in that set;
 * IndexGaps needs the text alone and compares headings with links in both directions.
 */
#include "DecisionCitations.h"

#include "SourceScan.h"

#include <QRegularExpression>

namespace house {

QSet<QString> DefinedTests(const QString& root)
{
    static const QRegularExpression declared(
        QStringLiteral("\\b(?:TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)\\s*\\(\\s*(\\w+)\\s*,\\s*(\\w+)\\s*\\)"));
    QSet<QString> defined;
    for (const SourceFile& file : SourcesUnder(root, {QStringLiteral("tests")})) {
        // A test named only in a comment or a string must not count as defined, so the search runs
        // over the code alone.
        const QString code = CodeOnly(file.text);
        for (auto it = declared.globalMatch(code); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            defined.insert(m.captured(1) + QLatin1Char('.') + m.captured(2));
            // This entry lets the citation of a whole suite be looked up like a single test; the
            // set absorbs the repeats.
            defined.insert(m.captured(1) + QStringLiteral(".*"));
        }
    }
    return defined;
}

QStringList UndefinedCitations(const QString& decisions, const QSet<QString>& defined)
{
    static const QRegularExpression cited(QStringLiteral("`([A-Z]\\w+)\\.([A-Z]\\w*|\\*)`"));
    QStringList undefined;
    for (auto it = cited.globalMatch(decisions); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString name = m.captured(1) + QLatin1Char('.') + m.captured(2);
        if (!defined.contains(name))
            undefined << QStringLiteral("line %1: %2").arg(LineAt(decisions, m.capturedStart())).arg(name);
    }
    return undefined;
}

namespace {

// The anchor a heading gets: lower case, letters, digits, blanks as hyphens.
QString anchorOf(const QString& heading)
{
    // Other characters vanish without joining the blanks around them: "Refunds & Credits" gives
    // refunds--credits.
    QString anchor;
    for (const QChar c : heading.toLower())
        if (c.isLetterOrNumber() || c == u'-')
            anchor += c;
        else if (c == u' ')
            anchor += u'-';
    return anchor;
}

} // namespace

QStringList IndexGaps(const QString& decisions)
{
    static const QRegularExpression heading(QStringLiteral("^## (.+)$"), QRegularExpression::MultilineOption);
    static const QRegularExpression link(QStringLiteral("\\]\\(#([^)]+)\\)"));
    const QString indexHeading = QStringLiteral("Index by subject");
    QStringList areas;
    QString index;
    for (auto it = heading.globalMatch(decisions); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(1) != indexHeading) {
            areas << m.captured(1);
            continue;
        }
        // The search starts at the line break that ends the heading, so a heading directly below
        // still closes the index. Without a later heading the index runs to the end of the text.
        const qsizetype end = decisions.indexOf(QStringLiteral("\n## "), m.capturedEnd());
        index = decisions.mid(m.capturedEnd(), end < 0 ? -1 : end - m.capturedEnd());
    }
    QSet<QString> linked;
    for (auto it = link.globalMatch(index); it.hasNext();)
        linked.insert(it.next().captured(1));
    QStringList gaps;
    QSet<QString> anchors;
    for (const QString& area : areas) {
        anchors.insert(anchorOf(area));
        if (!linked.contains(anchorOf(area)))
            gaps << QStringLiteral("unlisted: ") + area;
    }
    for (const QString& anchor : linked)
        if (!anchors.contains(anchor))
            gaps << QStringLiteral("no such area: #") + anchor;
    // The links come out of a set in no fixed order; sorting makes the result repeatable.
    gaps.sort();
    return gaps;
}

} // namespace house
