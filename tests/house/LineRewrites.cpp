#include "LineRewrites.h"

#include "Appends.h"
#include "SourceScan.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace house {

namespace {

constexpr auto lineSqlCaseBlind = QRegularExpression::CaseInsensitiveOption;

// The lines' tables (lower case) and the stamp a document leaves on a line of each.
QString stampOf(const QString& table)
{
    const QString name = table.toLower();
    if (name == u"tbtolvledger" || name == u"tbbilldailybill" || name == u"tbbillopdailyout")
        return QStringLiteral("InvoiceNum");
    if (name == u"tbbilldoctorsfee")
        return QStringLiteral("DisbDocNumber");
    return {};
}

// What a line holds: a statement setting any other column (a stamp, a cut-off, a kind) rewrites no line.
bool rewritesTheLine(const QString& column)
{
    static const QSet<QString> held{
        QStringLiteral("idnum"),     QStringLiteral("accountnum"), QStringLiteral("refnum"),
        QStringLiteral("revenueid"), QStringLiteral("itemid"),     QStringLiteral("drcr"),
        QStringLiteral("quantity"),  QStringLiteral("amount"),     QStringLiteral("doctorid")};
    return held.contains(column.toLower());
}

// The table a statement names, without its database and brackets; a placeholder ("%1") is a bill line's table where
// the source names one of them or LedgerTable, else none.
QString tableNamed(const QString& named, const QString& source)
{
    const QString table = named.split(u'.').last().remove(u'[').remove(u']');
    if (!table.startsWith(u'%'))
        return table;
    static const QRegularExpression billTable(QStringLiteral("tbBillDailyBill|tbBillOPDailyOut|LedgerTable\\("),
                                              lineSqlCaseBlind);
    return billTable.match(source).hasMatch() ? QStringLiteral("tbBillDailyBill") : QString();
}

} // namespace

QList<LineRewrite> UncheckedLineRewrites(const QString& root)
{
    QList<LineRewrite> found;
    for (const SourceFile& source :
         SourcesUnder(root, {QStringLiteral("src")}, {QStringLiteral("src/platform/localserver/demo")})) {
        // The SQL the source holds: its literals one after another, a statement in several literals read whole.
        QString sql;
        QList<qsizetype> starts, at;
        for (const Literal& literal : StringLiterals(source.text)) {
            starts.append(sql.size());
            at.append(literal.at);
            sql += literal.text + u' ';
        }
        const auto line = [&](qsizetype offset) {
            const qsizetype i = std::upper_bound(starts.begin(), starts.end(), offset) - starts.begin() - 1;
            return LineAt(source.text, i < 0 ? 0 : at[i]);
        };
        const auto unchecked = [&](const QString& table) {
            const QString stamp = stampOf(table);
            return !stamp.isEmpty() && !sql.contains(stamp, Qt::CaseInsensitive);
        };
        static const QRegularExpression deletion(QStringLiteral("\\bdelete\\s+(?:from\\s+)?([\\w.%\\[\\]]+)"),
                                                 lineSqlCaseBlind);
        for (auto d = deletion.globalMatch(sql); d.hasNext();) {
            const QRegularExpressionMatch m = d.next();
            const QString table = tableNamed(m.captured(1), source.text);
            if (unchecked(table))
                found.append(
                    {source.path + u':' + QString::number(line(m.capturedStart())), QStringLiteral("DELETE ") + table});
        }
        for (const UpdateAssignment& a : UpdateAssignmentsInLiterals(source)) {
            const QString table = tableNamed(a.table, source.text);
            if (rewritesTheLine(a.column) && unchecked(table))
                found.append({source.path + u':' + QString::number(LineAt(source.text, a.offset)),
                              QStringLiteral("UPDATE ") + table + u'.' + a.column});
        }
    }
    return found;
}

} // namespace house
