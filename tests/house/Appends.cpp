#include "Appends.h"

#include "SourceScan.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace house {

namespace {

constexpr auto caseBlind = QRegularExpression::CaseInsensitiveOption;

// The text columns of the schema, by table and by name alone (lower case).
struct TextColumns {
    QHash<QString, QSet<QString>> byTable;
    QSet<QString> anyTable;

    // A column of a table the schema does not hold counts as text when some table has it as text.
    bool IsText(const QString& table, const QString& column) const
    {
        const auto it = byTable.constFind(table.toLower());
        return it != byTable.constEnd() ? it->contains(column.toLower()) : anyTable.contains(column.toLower());
    }
};

TextColumns textColumnsOf(const QList<SourceFile>& schemas)
{
    static const QRegularExpression table(QStringLiteral("CREATE\\s+TABLE\\s+(\\w+)\\s*\\(([^;]*)\\)\\s*;"), caseBlind);
    static const QRegularExpression column(QStringLiteral("^\\s*(\\w+)\\s+n?(?:var)?char\\b|^\\s*(\\w+)\\s+n?text\\b"),
                                           caseBlind | QRegularExpression::MultilineOption);
    TextColumns columns;
    for (const SourceFile& schema : schemas) {
        for (auto t = table.globalMatch(schema.text); t.hasNext();) {
            const QRegularExpressionMatch m = t.next();
            QSet<QString>& of = columns.byTable[m.captured(1).toLower()];
            for (auto c = column.globalMatch(m.captured(2)); c.hasNext();) {
                const QRegularExpressionMatch cm = c.next();
                const QString name = (cm.captured(1).isEmpty() ? cm.captured(2) : cm.captured(1)).toLower();
                of.insert(name);
                columns.anyTable.insert(name);
            }
        }
    }
    return columns;
}

// The SQL a source holds: its literals one after another, each at its place in the text, so that a statement
// written in several literals reads whole and a match maps back to a line.
struct SqlText {
    QString text;
    QList<qsizetype> starts; // where each literal begins in `text`, none for a text of SQL itself
    QList<qsizetype> at;     // and in the source
    qsizetype SourceOffset(qsizetype offset) const
    {
        if (starts.isEmpty())
            return offset;
        qsizetype i = std::upper_bound(starts.begin(), starts.end(), offset) - starts.begin() - 1;
        return i < 0 ? 0 : at[i];
    }
};

SqlText sqlOf(const SourceFile& source)
{
    SqlText sql;
    for (const Literal& literal : StringLiterals(source.text)) {
        sql.starts.append(sql.text.size());
        sql.at.append(literal.at);
        sql.text += literal.text + u' ';
    }
    return sql;
}

using Assignment = UpdateAssignment;

// The column assignments of the UPDATE statements of a source's SQL.
QList<Assignment> assignmentsOf(const SqlText& sql)
{
    static const QRegularExpression update(
        QStringLiteral("\\bupdate\\s+([\\w.\\[\\]]+)\\s+set\\s+(.+?)(?=\\bwhere\\b|;|\\bupdate\\b|\\binsert\\b|"
                       "\\bselect\\b|\\bdelete\\b|\\breturning\\b|$)"),
        caseBlind | QRegularExpression::DotMatchesEverythingOption);
    QList<Assignment> assignments;
    for (auto u = update.globalMatch(sql.text); u.hasNext();) {
        const QRegularExpressionMatch m = u.next();
        const QString table = m.captured(1).split(u'.').last().remove(u'[').remove(u']');
        const QString clause = m.captured(2);
        // The assignments are the clause's parts between commas outside brackets.
        int depth = 0;
        qsizetype from = 0;
        for (qsizetype i = 0; i <= clause.size(); ++i) {
            const QChar c = i < clause.size() ? clause[i] : QChar(u',');
            depth += c == u'(' ? 1 : c == u')' ? -1 : 0;
            if (c != u',' || depth > 0)
                continue;
            static const QRegularExpression assignment(QStringLiteral("^\\s*(?:\\w+\\.)?(\\w+)\\s*(\\+?=)\\s*(.*)$"),
                                                       QRegularExpression::DotMatchesEverythingOption);
            const QRegularExpressionMatch a = assignment.match(clause.mid(from, i - from));
            if (a.hasMatch())
                assignments.append({table, a.captured(1),
                                    a.captured(2) == QLatin1String("+=")
                                        ? a.captured(1) + QStringLiteral(" + ") + a.captured(3)
                                        : a.captured(3).trimmed(),
                                    sql.SourceOffset(m.capturedStart(2) + from)});
            from = i + 1;
        }
    }
    return assignments;
}

// Whether a value is the column itself (through ISNULL and the like) with more added to it.
bool addsToItself(const Assignment& a)
{
    const QRegularExpression grows(
        QStringLiteral("^(?:(?:isnull|ifnull|coalesce|rtrim|ltrim|trim)\\s*\\(\\s*)*(?:\\w+\\.)?%1\\b\\s*"
                       "(?:,[^)]*)?\\)*\\s*(?:\\+|\\|\\|)")
            .arg(QRegularExpression::escape(a.column)),
        caseBlind);
    return grows.match(a.value).hasMatch();
}

} // namespace

QList<Append> AppendsToTextColumns(const QString& root)
{
    const TextColumns text =
        textColumnsOf(FilesUnder(root, QStringLiteral("src/platform/localserver/schema"), QStringLiteral(".sql")));
    const QList<SourceFile> sources = SourcesUnder(root, {QStringLiteral("src")});

    // The procedures of the embedded server that write a text column with a value they are handed.
    static const QRegularExpression registered(QStringLiteral(
        "AddProcedure\\s*\\(\\s*QStringLiteral\\(\\s*\"\\w+\"\\s*\\)\\s*,\\s*QStringLiteral\\(\\s*\"(\\w+)\"\\)"));
    static const QRegularExpression argument(QStringLiteral("^\\?\\d+$"));
    struct Rewriter {
        QString procedure;
        QSet<QString> columns; // lower case
    };
    QList<Rewriter> rewriters;
    QHash<QString, QList<Assignment>> assignments;
    for (const SourceFile& source : sources) {
        assignments[source.path] = assignmentsOf(sqlOf(source));
        const QRegularExpressionMatch name = registered.match(source.text);
        if (!name.hasMatch())
            continue;
        Rewriter rewriter{name.captured(1), {}};
        for (const Assignment& a : assignments[source.path])
            if (argument.match(a.value).hasMatch() && text.IsText(a.table, a.column))
                rewriter.columns.insert(a.column.toLower());
        if (!rewriter.columns.isEmpty())
            rewriters.append(rewriter);
    }

    // A field of a record read by name: Fields("Remarks"), rs["Remarks"], FieldText("Remarks").
    static const QRegularExpression field(QStringLiteral(
        "(?:\\b(?:Fields|FieldText|Value)\\s*\\(|\\[)\\s*(?:(?:QStringLiteral|QLatin1String)\\s*\\(\\s*)?"
        "\"(\\w+)\"\\s*\\)?\\s*[)\\]]"));
    QList<Append> appends;
    for (const SourceFile& source : sources) {
        const QString& path = source.path;
        for (const Assignment& a : assignments[path])
            if (addsToItself(a) && text.IsText(a.table, a.column))
                appends.append({path + u':' + QString::number(LineAt(source.text, a.offset)), a.column,
                                QStringLiteral("set to itself and more in ") + a.table});
        const QString code = CodeOnly(source.text);
        const QString sql = sqlOf(source).text;
        for (auto f = field.globalMatch(source.text); f.hasNext();) {
            const QRegularExpressionMatch read = f.next();
            const QString column = read.captured(1);
            if (!text.anyTable.contains(column.toLower()))
                continue;
            // Written back by this source: an update of the column, or a procedure that sets it.
            QString through;
            for (const Assignment& a : assignments[path])
                if (a.column.compare(column, Qt::CaseInsensitive) == 0 && text.IsText(a.table, a.column) &&
                    a.value.compare(a.column, Qt::CaseInsensitive) != 0) // "Set Remarks = Remarks" only locks
                    through = QStringLiteral("an update of ") + a.table;
            for (const Rewriter& r : rewriters)
                if (through.isEmpty() && r.columns.contains(column.toLower()) &&
                    QRegularExpression(QStringLiteral("\\b%1\\b").arg(r.procedure), caseBlind).match(sql).hasMatch())
                    through = QStringLiteral("the procedure ") + r.procedure;
            if (through.isEmpty())
                continue;
            // Extended where it is read (Fields("Remarks").Text() + ...), or kept in a variable that is extended.
            static const QRegularExpression extendedHere(
                QStringLiteral("^(?:\\s*\\.\\s*\\w+\\s*\\(\\s*\\))*\\s*\\+(?![+])"));
            static const QRegularExpression keptIn(QStringLiteral("\\b(\\w+)\\s*=\\s*[^;=]*$"));
            const qsizetype statement = code.lastIndexOf(u';', read.capturedStart()) + 1;
            const QRegularExpressionMatch kept = keptIn.match(code.mid(statement, read.capturedStart() - statement));
            qsizetype at = -1;
            if (extendedHere.match(code.mid(read.capturedEnd())).hasMatch())
                at = read.capturedStart();
            else if (kept.hasMatch())
                at = code.indexOf(QRegularExpression(QStringLiteral("\\b%1\\s*\\+(?![+])").arg(kept.captured(1))),
                                  read.capturedEnd());
            const Append append{path + u':' + QString::number(LineAt(source.text, at)), column,
                                QStringLiteral("read, extended and written back through ") + through};
            if (at >= 0 && !std::any_of(appends.begin(), appends.end(), [&](const Append& a) {
                    return a.where == append.where && a.column == append.column;
                }))
                appends.append(append);
        }
    }
    return appends;
}

QList<UpdateAssignment> UpdateAssignmentsInLiterals(const SourceFile& source)
{
    return assignmentsOf(sqlOf(source));
}

QList<UpdateAssignment> UpdateAssignmentsInSql(const QString& sql)
{
    return assignmentsOf({sql, {}, {}});
}

} // namespace house
