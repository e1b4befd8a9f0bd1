/*
 * Finds the places outside a rule's own units that set the rule's fact, either by calling one of
 * its functions or through a statement text in a string literal. Calls are sought in the code
 * without comments and strings, statements in the literals alone, so each pass sees just the text
 * it is meant for.
 */
#include "FactSetters.h"

#include "SourceScan.h"

#include <QRegularExpression>

namespace house {

QList<SourceFile> ProgramSourcesOf(const QString& root)
{
    return SourcesUnder(root, {QStringLiteral("src")}, {QStringLiteral("src/platform/localserver")});
}

QList<FactSetter> FactSetters(const QList<SourceFile>& sources, const OneRule& rule)
{
    QList<QRegularExpression> statements;
    // The dot crosses line breaks too, so one pattern covers a statement laid out over several
    // lines.
    for (const QString& pattern : rule.statements)
        statements.append(QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption |
                                                          QRegularExpression::DotMatchesEverythingOption));
    QList<std::pair<QString, QRegularExpression>> calls;
    for (const QString& function : rule.calls)
        calls.append(
            {function, QRegularExpression(QStringLiteral("\\b%1\\s*\\(").arg(QRegularExpression::escape(function)))});
    QList<FactSetter> found;
    for (const SourceFile& file : sources) {
        // Owners are compared with the whole path, so they must be spelled as the sources give it.
        if (rule.owners.contains(file.path))
            continue;
        // Most files name neither the rule's functions nor its statements: they are passed over unread.
        bool named = false;
        for (const QString& function : rule.calls)
            named = named || file.text.contains(function);
        for (const QRegularExpression& statement : statements)
            named = named || statement.match(file.text).hasMatch();
        if (!named)
            continue;
        const QString code = CodeOnly(file.text);
        for (const auto& [function, call] : calls) {
            for (auto it = call.globalMatch(code); it.hasNext();) {
                // The offset is found in the code but turned into a line of the file's text, so
                // CodeOnly has to leave positions unchanged.
                const qsizetype at = it.next().capturedStart();
                // A declaration is no call.
                const QString before = code.left(at).trimmed();
                if (!before.endsWith(QLatin1String("QString")) && !before.endsWith(QLatin1String(">")) &&
                    !before.endsWith(QLatin1String("bool")))
                    found.append({QStringLiteral("%1:%2").arg(file.path).arg(LineAt(file.text, at)), function});
            }
        }
        for (const Literal& literal : StringLiterals(file.text))
            for (const QRegularExpression& statement : statements)
                if (statement.match(literal.text).hasMatch()) {
                    found.append({QStringLiteral("%1:%2").arg(file.path).arg(LineAt(file.text, literal.at)),
                                  literal.text.left(60)});
                    // One literal is one finding, however many patterns it matches.
                    break;
                }
    }
    return found;
}

} // namespace house
