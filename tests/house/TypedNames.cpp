/*
 * Scans the embedded server's procedures line by line for SQL that compares a name column with a
 * bound value, and reports the lines where no helper for typed names stands on that line or the
 * next. It reads the raw text, not CodeOnly's result, because the SQL lies inside string literals.
 */
#include "TypedNames.h"

#include "SourceScan.h"

#include <QRegularExpression>

namespace house {

QStringList NamesComparedAsStored(const QList<SourceFile>& sources)
{
    static const QRegularExpression compared(QStringLiteral("(\\bWHERE|\\bAND|\\bOR|\\(|\")\\s*(\\w+\\.)?(LastName|"
                                                            "FirstName|MiddleName|Company|Name)\\s*(LIKE|=)\\s*\\?|"
                                                            "substr\\(\\s*(\\w+\\.)?LastName\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression typable(
        QStringLiteral("TypedNameCondition|TypedNameEqualsCondition|TypableNameSql|TypableFullNameSql"));
    QStringList found;
    for (const SourceFile& source : sources) {
        if (!source.path.contains(QStringLiteral("/localserver/procedures/")))
            continue;
        const QStringList lines = source.text.split(QLatin1Char('\n'));
        // AND p.LastName LIKE ? is a match, while a comparison with a fixed text is not, for want
        // of the question mark. The last line has no next one to look at.
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (compared.match(lines[i]).hasMatch() && !typable.match(lines[i]).hasMatch() &&
                !(i + 1 < lines.size() && typable.match(lines[i + 1]).hasMatch()))
                found << source.path + QLatin1Char(':') + QString::number(i + 1) + QStringLiteral(": ") +
                             lines[i].trimmed();
    }
    return found;
}

} // namespace house
