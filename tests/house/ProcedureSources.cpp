/*
 * Checks the table of procedures in the house rules and the decisions page against the procedures
 * the server holds, and gives each disagreement as a line of text. The table is read into rows and
 * the page into decisions, each with the names it gives in backquotes. Every held procedure is
 * then looked up in the rows by database and name, and in the decisions by name alone; rows that
 * no held procedure answers to come last. Nothing is kept between calls, and a problem found does
 * not stop the check.
 */
#include "ProcedureSources.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace house {

namespace {

// The table's cells are compared with these letter for letter, so a change of wording here must be
// made in the table too.
const QString kOurs = QStringLiteral("ours in T-SQL");
const QString kToPort = QStringLiteral("to port");
const QString kHospitals = QStringLiteral("hospital's");
const QString kClient = QStringLiteral("client does the work");

QString keyOf(const QString& database, const QString& name)
{
    // Lower case on both parts lets "Billing.spX" and "billing.SPX" meet under "billing.spx". Rows
    // and held procedures must both be keyed here.
    return database.toLower() + QLatin1Char('.') + name.toLower();
}

QString cell(QString text)
{
    text = text.trimmed();
    // Without the check on the size, a lone backquote would count as both ends of a pair.
    if (text.size() >= 2 && text.startsWith(u'`') && text.endsWith(u'`'))
        text = text.mid(1, text.size() - 2);
    return text;
}

struct Decision {
    int line = 0;
    QString text;
};

// The rules of the decisions page: each item "- **..." with the lines indented under it.
QList<Decision> decisionsOf(const QString& page)
{
    QList<Decision> out;
    bool open = false;
    const QStringList lines = page.split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.startsWith(QLatin1String("- **"))) {
            out << Decision{i + 1, line};
            open = true;
        } else if (open && line.startsWith(u' ') && !line.trimmed().isEmpty()) {
            out.last().text += u'\n' + line;
        } else {
            // A blank line or a line at the margin closes the item; indented text after it belongs
            // to no decision until the next "- **".
            open = false;
        }
    }
    return out;
}

// The procedures a decision names in backquotes (lower case), alone, behind their database or as their file, but
// those right after "hospital's own" (what the hospital's procedure does).
QSet<QString> namedBy(const QString& decision)
{
    static const QRegularExpression mention(QStringLiteral("(hospital's own\\s+)?`([^`]+)`"));
    // Strips a leading path, a database with one or two dots and "dbo.", and the extension at the
    // end: "Billing.dbo.spX" and "Billing..spX" both leave "spX".
    static const QRegularExpression decoration(QStringLiteral("^([\\w/]*/)?(\\w+\\.\\.?)?(dbo\\.)?|\\.(sql|cpp)$"));
    QSet<QString> out;
    for (auto it = mention.globalMatch(QString(decision).replace(u'\n', u' ')); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // The first group is filled only when "hospital's own" stands right before the backquotes.
        // That one mention is passed over; the same name elsewhere in the decision still counts.
        if (m.captured(1).isEmpty())
            out.insert(m.captured(2).remove(decoration).toLower());
    }
    return out;
}

} // namespace

QList<ListedProcedure> ListedProcedures(const QString& contributing)
{
    QList<ListedProcedure> out;
    const QStringList lines = contributing.split(u'\n');
    bool inList = false;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.startsWith(QLatin1String("## "))) {
            // The heading must match to the letter. The next "## " heading closes the list, while
            // a "### " one leaves it open.
            inList = line == QLatin1String("## Where each procedure is written");
            continue;
        }
        if (!inList || !line.startsWith(u'|') || line.startsWith(QLatin1String("|---")))
            continue;
        const QStringList cells = line.split(u'|');
        // The bars at both ends each give an empty piece, so a row of four cells splits into six:
        // "| a | b | c | d |" gives "", a, b, c, d, "". The row of column titles is known by its
        // first cell.
        if (cells.size() < 6 || cell(cells[1]) == QLatin1String("database"))
            continue;
        out << ListedProcedure{i + 1, cell(cells[1]), cell(cells[2]), cell(cells[3]), cell(cells[4])};
    }
    return out;
}

QStringList ProcedureListProblems(const QList<HeldProcedure>& held, const QString& contributing,
                                  const QString& decisions)
{
    QStringList problems;
    QHash<QString, ListedProcedure> listed;
    for (const ListedProcedure& row : ListedProcedures(contributing)) {
        const QString where = QStringLiteral("list line %1: %2.%3").arg(row.line).arg(row.database, row.name);
        // The first row stands for the procedure. A repeated one still has its status checked
        // below, but is not compared with what the server holds.
        if (listed.contains(keyOf(row.database, row.name)))
            problems << where + QStringLiteral(" is listed twice");
        else
            listed.insert(keyOf(row.database, row.name), row);
        if (row.status != kOurs && row.status != kToPort && row.status != kHospitals && row.status != kClient)
            problems << where + QStringLiteral(": no such status \"%1\"").arg(row.status);
        else if ((row.status == kToPort || row.status == kClient) && row.reason.isEmpty())
            problems << where + QStringLiteral(": %1 without its reason").arg(row.status);
    }

    const QList<Decision> rules = decisionsOf(decisions);
    // named[i] holds the names given by rules[i], so the two lists must stay in step.
    QList<QSet<QString>> named;
    for (const Decision& d : rules)
        named << namedBy(d.text);
    QSet<QString> heldKeys;
    for (const HeldProcedure& p : held) {
        const QString key = keyOf(p.database, p.name);
        heldKeys.insert(key);
        const QString what = QStringLiteral("%1.%2 (%3)").arg(p.database, p.name, p.source);
        const auto row = listed.constFind(key);
        if (row == listed.constEnd()) {
            problems << what + QStringLiteral(" is not listed");
            continue;
        }
        const bool tsql = p.source.startsWith(QLatin1String("sql/procedures/"));
        // Catches both directions: a T-SQL file listed under another status, and a C++ source
        // listed as ours in T-SQL.
        if (tsql != (row->status == kOurs))
            problems << what + QStringLiteral(" is listed as %1").arg(row->status);
        if (row->status == kClient)
            problems << what + QStringLiteral(" is held by the server, though the client does its work");
        QList<int> namingLines;
        // The database plays no part here: a decision naming spX counts for the spX of each
        // database that holds one.
        for (qsizetype i = 0; i < rules.size(); ++i)
            if (named[i].contains(p.name.toLower())) {
                const Decision& d = rules[i];
                namingLines << d.line;
                // A procedure the upgrade script makes beside its C++ twin holds on both servers, by two texts.
                const QString holds = row->reason.contains(QLatin1String("two sources"))
                                          ? QStringLiteral("both servers by two texts")
                                          : QStringLiteral("embedded server alone");
                // The decision's text keeps its line breaks and indents, so the phrase is found
                // only where it stands unbroken on one line.
                if (row->status == kToPort && !d.text.contains(holds))
                    problems << QStringLiteral("decision line %1 names %2.%3, still to port, and does not say \"%4\"")
                                    .arg(d.line)
                                    .arg(p.database, p.name, holds);
                if (row->status == kOurs && !d.text.contains(QLatin1String("both servers")))
                    problems << QStringLiteral("decision line %1 names %2.%3, ours in T-SQL, and does not say \"both "
                                               "servers\"")
                                    .arg(d.line)
                                    .arg(p.database, p.name);
            }
        if (!tsql && !namingLines.isEmpty() && row->status != kToPort)
            problems << what + QStringLiteral(" carries the rule of decision line %1 and is not ours in T-SQL: write "
                                              "it in T-SQL, or list it as to port with the reason")
                                   .arg(namingLines.first());
        if (row->status == kToPort && (tsql || namingLines.isEmpty()))
            problems << what + QStringLiteral(" is listed as to port and exempts nothing: no decision names it");
    }
    // Rows whose work the client does are passed over, since the server is not meant to hold them.
    for (const ListedProcedure& row : std::as_const(listed))
        if (row.status != kClient && !heldKeys.contains(keyOf(row.database, row.name)))
            problems << QStringLiteral("list line %1: %2.%3 is listed but the server holds no such procedure")
                            .arg(row.line)
                            .arg(row.database, row.name);
    problems.sort();
    return problems;
}

} // namespace house
