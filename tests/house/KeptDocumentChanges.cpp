#include "KeptDocumentChanges.h"

#include "Appends.h"
#include "SourceScan.h"
#include "platform/documents/DocumentsAsOf.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace house {

namespace {

QSet<QString> namesIn(const QString& list)
{
    QSet<QString> names;
    // A column read through an expression is named by its alias ("CASE ... END AS Amount").
    static const QRegularExpression alias(QStringLiteral("\\s+AS\\s+(\\w+)\\s*$"),
                                          QRegularExpression::CaseInsensitiveOption);
    for (const QString& name : list.split(u',', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = alias.match(name);
        names.insert((m.hasMatch() ? m.captured(1) : name).trimmed().toLower());
    }
    return names;
}

// The schema's SQL with its comments blanked, so that an offset in it is the same place in the text.
QString withoutComments(const QString& sql)
{
    static const QRegularExpression comment(QStringLiteral("--[^\\n]*"));
    QString code = sql;
    for (auto c = comment.globalMatch(sql); c.hasNext();) {
        const QRegularExpressionMatch m = c.next();
        code.replace(m.capturedStart(), m.capturedLength(), QString(m.capturedLength(), u' '));
    }
    return code;
}

} // namespace

QList<UnkeptChange> UnkeptDocumentChanges(const QString& root)
{
    const QList<SourceFile> schemas =
        FilesUnder(root, QStringLiteral("src/platform/localserver/schema"), QStringLiteral(".sql"));
    // The columns a trigger keeps a copy on a change of, by table (lower case).
    static const QRegularExpression watching(
        QStringLiteral("CREATE\\s+TRIGGER\\s+\\w+\\s+AFTER\\s+UPDATE\\s+OF\\s+([\\w\\s,]+?)\\s+ON\\s+(\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    QHash<QString, QSet<QString>> watched;
    for (const SourceFile& schema : schemas)
        for (auto t = watching.globalMatch(withoutComments(schema.text)); t.hasNext();) {
            const QRegularExpressionMatch m = t.next();
            watched[m.captured(2).toLower()].unite(namesIn(m.captured(1)));
        }

    QList<UnkeptChange> found;
    const auto check = [&](const QString& path, const QString& text, const QList<UpdateAssignment>& assignments) {
        for (const UpdateAssignment& a : assignments) {
            const std::optional<documents::KeptDocuments> kept = documents::KeptDocumentsOf(a.table);
            // "SET Status = Status" only locks the row.
            if (!kept || a.value.compare(a.column, Qt::CaseInsensitive) == 0)
                continue;
            const QString column = a.column.toLower();
            if (namesIn(kept->columns).contains(column) && !watched.value(a.table.toLower()).contains(column))
                found.append({path + u':' + QString::number(LineAt(text, a.offset)), a.table, a.column});
        }
    };
    for (const SourceFile& source : SourcesUnder(root, {QStringLiteral("src")}))
        check(source.path, source.text, UpdateAssignmentsInLiterals(source));
    for (const SourceFile& schema : schemas)
        check(schema.path, schema.text, UpdateAssignmentsInSql(withoutComments(schema.text)));
    return found;
}

} // namespace house
