#include "LineRewrites.h"

#include "Appends.h"
#include "ReversalAccounts.h"
#include "SourceScan.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace house {

namespace {

constexpr auto lineSqlCaseBlind = QRegularExpression::CaseInsensitiveOption;

// A document resting on lines, the lines it rests on and what a source reads of it when it asks for it.
struct Document {
    const char* name;
    bool onBillLines; // receivable and bill lines; else fee lines
    const char* read; // a pattern of the tables or stamp the document is read by
};

const Document documents[] = {
    {"invoice", true, "InvoiceNum"},
    {"receipt", true, "tbCashORMaster|tbCashLumpSum|tbTolvLumpSumCancel"},
    {"partition", true, "tbTolvPartition|PartitionTodaySql|fnTolvStayAccount"},
    {"salary deduction", true, "tbPayrollDeduct\\b"},
    {"disbursement", false, "DisbDocNumber|DisbursedSql"},
};

// Whether a table (lower case) holds receivable or bill lines (1), fee lines (0), or neither (-1).
int linesOf(const QString& table)
{
    const QString name = table.toLower();
    if (name == u"tbtolvledger" || name == u"tbbilldailybill" || name == u"tbbillopdailyout")
        return 1;
    if (name == u"tbbilldoctorsfee")
        return 0;
    return -1;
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

// The table a statement names, without its database and brackets (none for a temporary table); a placeholder ("%1") is
// a bill line's table where the source names one of them or LedgerTable, else none.
QString tableNamed(const QString& named, const QString& source)
{
    const QString table = named.split(u'.').last().remove(u'[').remove(u']');
    // A connection's own temporary table holds no line.
    if (named.startsWith(QLatin1String("temp."), Qt::CaseInsensitive))
        return {};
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
    QList<SourceFile> sources =
        SourcesUnder(root, {QStringLiteral("src")}, {QStringLiteral("src/platform/localserver/demo")});
    sources += FilesUnder(root, QStringLiteral("sql"), QStringLiteral(".sql"));
    for (const SourceFile& source : sources) {
        const bool script = source.path.endsWith(QLatin1String(".sql"));
        // The SQL the source holds: a script whole, else its literals one after another, a statement in several
        // literals read whole; and what it reads, its code beside them (a guard called by its name), comments aside.
        QString sql;
        QList<qsizetype> starts, at;
        if (script) {
            // Comments blanked in place, so that an offset in the script is the same place in the file.
            static const QRegularExpression comment(QStringLiteral("--[^\\n]*"));
            sql = source.text;
            for (auto c = comment.globalMatch(source.text); c.hasNext();) {
                const QRegularExpressionMatch m = c.next();
                sql.replace(m.capturedStart(), m.capturedLength(), QString(m.capturedLength(), u' '));
            }
        } else {
            for (const Literal& literal : StringLiterals(source.text)) {
                starts.append(sql.size());
                at.append(literal.at);
                sql += literal.text + u' ';
            }
        }
        const QString code = script ? QString() : CodeOnly(source.text) + u' ' + sql;
        // What the statement at an offset is read beside: a script's batch (between its GO lines), else the source.
        const auto readAround = [&](qsizetype offset) {
            if (!script)
                return code;
            static const QRegularExpression go(QStringLiteral("^\\s*GO\\s*$"),
                                               QRegularExpression::MultilineOption | lineSqlCaseBlind);
            qsizetype from = 0, to = sql.size();
            for (auto g = go.globalMatch(sql); g.hasNext();) {
                const QRegularExpressionMatch m = g.next();
                if (m.capturedStart() < offset)
                    from = m.capturedEnd();
                else {
                    to = m.capturedStart();
                    break;
                }
            }
            return sql.mid(from, to - from);
        };
        const auto line = [&](qsizetype offset) {
            if (script)
                return LineAt(source.text, offset);
            const qsizetype i = std::upper_bound(starts.begin(), starts.end(), offset) - starts.begin() - 1;
            return LineAt(source.text, i < 0 ? 0 : at[i]);
        };
        const auto missing = [&](const QString& table, qsizetype offset) {
            QStringList names;
            const int lines = linesOf(table);
            if (lines < 0)
                return names;
            const QString read = readAround(offset);
            for (const Document& document : documents)
                if (document.onBillLines == (lines == 1) &&
                    !QRegularExpression(QString::fromLatin1(document.read), lineSqlCaseBlind).match(read).hasMatch())
                    names << QString::fromLatin1(document.name);
            return names;
        };
        static const QRegularExpression deletion(QStringLiteral("\\bdelete\\s+(?:from\\s+)?([\\w.%\\[\\]]+)"),
                                                 lineSqlCaseBlind);
        for (auto d = deletion.globalMatch(sql); d.hasNext();) {
            const QRegularExpressionMatch m = d.next();
            const QString table = tableNamed(m.captured(1), source.text);
            if (const QStringList names = missing(table, m.capturedStart()); !names.isEmpty())
                found.append({source.path + u':' + QString::number(line(m.capturedStart())),
                              QStringLiteral("DELETE ") + table, names});
        }
        const QList<UpdateAssignment> updates =
            script ? UpdateAssignmentsInSql(sql) : UpdateAssignmentsInLiterals(source);
        for (const UpdateAssignment& a : updates) {
            const QString table = tableNamed(a.table, source.text);
            if (!rewritesTheLine(a.column))
                continue;
            // An update's offset is in the script, or where its literal starts in the source.
            if (const QStringList names = missing(table, script ? a.offset : 0); !names.isEmpty())
                found.append({source.path + u':' + QString::number(LineAt(source.text, a.offset)),
                              QStringLiteral("UPDATE ") + table + u'.' + a.column, names});
        }
    }
    return found;
}

QList<UnguardedShareChange> ShareChangesWithoutTheGuard(const QString& root)
{
    QList<DefinedFunction> functions;
    for (const SourceFile& source :
         SourcesUnder(root, {QStringLiteral("src")},
                      {QStringLiteral("src/platform/localserver"), QStringLiteral("src/platform/localserver/demo")}))
        // The guard's own definition asks nothing of itself.
        if (source.path.endsWith(QLatin1String(".cpp")) &&
            !source.path.endsWith(QLatin1String("receivable/PartitionShares.cpp")))
            functions += FunctionsDefinedIn(source);
    static const QRegularExpression changesLines(
        QStringLiteral(
            "\\b(sp_TOLV_SaveCharges\\w*|sp_TOLV_SaveDoctor_Vat|sp_TOLV_SaveDiscount\\w*|sp_Tolv_ManualPosting|"
            "spPre_SavePDeal\\w*|TOLV_UpdateChargeslipAccount|sp_TOLV_UpdateAccountNum|"
            "sp_BILLING_Consolidate\\w*|sp_BILLING_UnConsolidate|spBilling_DeleteDoctorTransaction)\\b|"
            "\\b(?:insert\\s+into|delete\\s+(?:from\\s+)?)\\s*[\\w.]*\\b(tbBillDailyBill|tbBillOPDailyOut|tbTolvLedger)"
            "\\b|"
            "\\bupdate\\s+[\\w.]*\\b(tbBillDailyBill|tbBillOPDailyOut|tbTolvLedger)\\s+set\\s+"
            "(?:(?:(?!\\bwhere\\b)[^;])*?[\\s,])?"
            "(IDNum|AccountNum|RefNum|RevenueID|ItemID|DrCr|Quantity|Amount)\\s*="),
        lineSqlCaseBlind);
    static const QRegularExpression opensATransaction(
        QStringLiteral("\\bSaveInTransaction\\s*\\(|\\bBeginTrans\\s*\\("));
    static const QRegularExpression call(QStringLiteral("\\b([A-Za-z_]\\w*)\\s*\\("));
    const auto shortName = [](const QString& name) { return name.section(QStringLiteral("::"), -1); };
    const auto changeOf = [](const QString& text) {
        const QRegularExpressionMatch m = changesLines.match(text);
        if (!m.hasMatch())
            return QString();
        if (!m.captured(1).isEmpty())
            return m.captured(1);
        return m.captured(0).section(QRegularExpression(QStringLiteral("\\s")), 0, 0).toUpper() + u' ' +
               (m.captured(2).isEmpty() ? m.captured(3) : m.captured(2));
    };
    // What each function changes, itself or through the functions it calls, carried along the calls until nothing more
    // is learnt. A call is followed by its name where one function of the tree has it: a name many define (Save, Load,
    // Show) says nothing of which is called.
    QHash<QString, int> defined;
    for (const DefinedFunction& f : functions)
        ++defined[shortName(f.name)];
    QHash<QString, QString> changes; // short name -> the change first found
    QHash<QString, QStringList> calls;
    for (const DefinedFunction& f : functions) {
        const QString name = shortName(f.name);
        if (const QString change = changeOf(f.text); !change.isEmpty() && !changes.contains(name))
            changes.insert(name, change);
        for (auto c = call.globalMatch(f.code); c.hasNext();)
            if (const QString callee = c.next().captured(1); defined.value(callee) == 1)
                calls[name] << callee;
    }
    for (bool learnt = true; learnt;) {
        learnt = false;
        for (auto it = calls.cbegin(); it != calls.cend(); ++it)
            for (const QString& callee : it.value())
                if (callee != it.key() && changes.contains(callee) && !changes.contains(it.key())) {
                    changes.insert(it.key(), changes.value(callee));
                    learnt = true;
                }
    }
    QList<UnguardedShareChange> found;
    for (const DefinedFunction& f : functions) {
        if (!opensATransaction.match(f.code).hasMatch())
            continue;
        // The function's own text and the functions it calls change the lines; the guard is asked where the
        // transaction is opened, so that it reads before and after the change inside it.
        QString change = changeOf(f.text);
        for (auto c = call.globalMatch(f.code); c.hasNext() && change.isEmpty();)
            if (const QString callee = c.next().captured(1); defined.value(callee) == 1)
                change = changes.value(callee);
        if (!change.isEmpty() && !f.text.contains(QLatin1String("ShareGuard")))
            found.append({f.path + u':' + QString::number(f.line), f.name, change});
    }
    return found;
}

QString ExemptionKey(const LineRewrite& rewrite)
{
    return rewrite.where.section(u':', 0, 0) + QStringLiteral(": ") + rewrite.statement + QStringLiteral(" (") +
           rewrite.missing.join(QStringLiteral(", ")) + u')';
}

} // namespace house
