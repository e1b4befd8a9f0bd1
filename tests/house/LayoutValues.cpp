/*
 * Searches report layouts, SQL and C++ sources as plain text with regular expressions and returns
 * the places where a wanted pattern is present or its required companion is absent. Functions
 * given a folder read the layouts from disk, and two of them join a layout with the parts it
 * includes; functions given a list of SourceFile work on text already loaded. The calls share no
 * changing state, so they can run in any order. The matching is textual: the spelling of a query
 * or call, and sometimes its line breaks, decides whether it is seen. An empty result means that
 * nothing matched, which is also what an unreadable layout gives.
 */
#include "LayoutValues.h"

#include "SourceScan.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace house {

namespace {

// A file that can't be opened reads as empty text, the same as an empty file, so callers find
// nothing in it and get no error.
QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The file's text followed by the texts of the parts it includes, theirs in turn, each once.
QString withIncludes(const QDir& folder, const QString& name, QSet<QString>& seen)
{
    // The name goes into the set before the file is read, so parts that include each other in a
    // circle end here instead of recursing forever. Lower case makes "Head.part" and "head.part"
    // one part.
    if (seen.contains(name.toLower()))
        return {};
    seen.insert(name.toLower());
    // Nested parts are looked up in the same folder as the layout, whatever part names them.
    QString text = readText(folder.filePath(name));
    static const QRegularExpression include(QStringLiteral("<Include\\s+file=\"([^\"]+)\""));
    // The parts' texts are gathered apart and put after the file's own text, so an offset in the
    // own text stays valid in the joined one.
    QString included;
    for (auto m = include.globalMatch(text); m.hasNext();)
        included += withIncludes(folder, m.next().captured(1), seen);
    return text + included;
}

// The widths of the schema's text columns: "table.column" (lower case) to its length.
QHash<QString, int> columnWidths(const QString& schema)
{
    // If the schema creates the same table and column twice, the later width replaces the earlier
    // one.
    QHash<QString, int> widths;
    // The body runs to a closing parenthesis directly before the first semicolon, so the
    // parentheses of varchar(20) don't end it. One schema prefix is skipped: dbo.tbX is kept as
    // "tbx".
    static const QRegularExpression table(QStringLiteral("CREATE TABLE\\s+(?:\\w+\\.)?(\\w+)\\s*\\(([^;]*)\\);"),
                                          QRegularExpression::CaseInsensitiveOption);
    // A column is seen only where its name begins a line of the body, and only with a length in
    // digits; varchar(max) gets no entry.
    static const QRegularExpression column(QStringLiteral("^\\s*(\\w+)\\s+n?(?:var)?char\\s*\\((\\d+)\\)"),
                                           QRegularExpression::CaseInsensitiveOption |
                                               QRegularExpression::MultilineOption);
    for (auto t = table.globalMatch(schema); t.hasNext();) {
        const QRegularExpressionMatch tm = t.next();
        for (auto c = column.globalMatch(tm.captured(2)); c.hasNext();) {
            const QRegularExpressionMatch cm = c.next();
            widths.insert(tm.captured(1).toLower() + u'.' + cm.captured(1).toLower(), cm.captured(2).toInt());
        }
    }
    return widths;
}

} // namespace

// Compares the characters a field has room for with those its value can need. The need comes from
// a fixed length in the query or, for account columns, from the schema's widths; for other fields
// it stays 0 and nothing is reported.
QList<LayoutFinding> NarrowBankFields(const QString& folder, const QString& schema)
{
    const QHash<QString, int> widths = columnWidths(schema);
    const QDir dir(folder);
    QList<LayoutFinding> found;
    // The dot must cross line breaks because a command spans several lines, and the lazy match
    // ends each command at its own closing tag.
    static const QRegularExpression command(QStringLiteral("<Command>(.*?)</Command>"),
                                            QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tableName(QStringLiteral("\\w+\\.dbo\\.(\\w+)"));
    static const QRegularExpression field(
        QStringLiteral("<Field\\s+x=\"\\d+\"\\s+w=\"(\\d+)\"\\s+source=\"\\w+\\.(\\w+)\""));
    for (const QString& name : dir.entryList({QStringLiteral("DiskString*.rpt")}, QDir::Files, QDir::Name)) {
        QSet<QString> seen;
        const QString text = withIncludes(dir, name, seen);
        // The space after each command keeps the last word of one from running into the first word
        // of the next.
        QString sql;
        for (auto m = command.globalMatch(text); m.hasNext();)
            sql += m.next().captured(1) + u' ';
        // Aliases aren't resolved to their tables, so a column is later tried against every table
        // named here. A table named twice does no harm, since only the largest width counts.
        QStringList tables;
        for (auto m = tableName.globalMatch(text); m.hasNext();)
            tables << m.next().captured(1).toLower();
        for (auto m = field.globalMatch(text); m.hasNext();) {
            const QRegularExpressionMatch fm = m.next();
            const QString source = fm.captured(2);
            // Integer division drops a part of a character: a width of 1300 gives 10.
            const int chars = fm.captured(1).toInt() / 120;
            int needed = 0;
            // The patterns are built anew for each field because they hold its name, which needs
            // no escaping as it was captured by \w+. The dot doesn't cross a line break here, so
            // RIGHT( and its alias must share a line: RIGHT('0000' + X, 10) AS Acct gives 10 for
            // the field Acct.
            const QRegularExpression fixed(QStringLiteral("RIGHT\\(.*,\\s*(\\d+)\\)\\s+AS\\s+%1\\b").arg(source),
                                           QRegularExpression::CaseInsensitiveOption);
            // Finds the stored column behind an alias: ISNULL(A.AccountNo, '') AS Acct gives
            // AccountNo. The width must be looked up under that name, as the schema doesn't know
            // the alias.
            const QRegularExpression over(
                QStringLiteral("(?:REPLACE|ISNULL|LTRIM|RTRIM)\\(\\s*(?:\\w+\\.)?(\\w+)\\s*,[^)]*\\)\\s+AS\\s+%1\\b")
                    .arg(source),
                QRegularExpression::CaseInsensitiveOption);
            // Stays empty when the query fixes the length, so the schema lookup below is skipped
            // and can't raise that length.
            QString column;
            if (const QRegularExpressionMatch f = fixed.match(sql); f.hasMatch())
                needed = f.captured(1).toInt();
            else if (const QRegularExpressionMatch o = over.match(sql); o.hasMatch())
                column = o.captured(1);
            else
                column = source;
            // The widest column of that name wins, and a table without it counts as 0. With widths
            // of 16 and 20 and a field of 1800, 20 is more than 15 and the field is reported as
            // holding 15 characters of 20; an exact fit is not reported.
            if (column.contains(QStringLiteral("Account"), Qt::CaseInsensitive))
                for (const QString& t : tables)
                    needed = std::max(needed, widths.value(t + u'.' + column.toLower()));
            if (needed > chars)
                found.append({QStringLiteral("%1:%2").arg(name).arg(LineAt(text, fm.capturedStart())),
                              QStringLiteral("%1 holds %2 characters of %3").arg(source).arg(chars).arg(needed)});
        }
    }
    return found;
}

// Finds groups and sort orders on a date that the query turned into text whose order isn't that of
// the days. In style 101, 01/05/2024 sorts before 12/31/2023.
QList<LayoutFinding> DatesGroupedAsText(const QString& folder)
{
    const QDir dir(folder);
    QList<LayoutFinding> found;
    // Captures the style and the alias: CONVERT(varchar(10), A.TransDate, 101) AS Day gives 101
    // and Day. A conversion without a style number, or of an expression instead of a plain column,
    // doesn't match.
    static const QRegularExpression asText(
        QStringLiteral(
            "CONVERT\\(\\s*n?(?:var)?char\\s*\\(\\s*\\d+\\s*\\)\\s*,\\s*[\\w.]+\\s*,\\s*(\\d+)\\s*\\)\\s+AS\\s+(\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression ordered(QStringLiteral("<(Group|By)\\s+source=\"\\w+\\.(\\w+)\""));
    for (const QString& name :
         dir.entryList({QStringLiteral("*.rpt"), QStringLiteral("*.part")}, QDir::Files, QDir::Name)) {
        QSet<QString> seen;
        // Conversions are looked up in the joined text, since an included part may hold the query,
        // but groups only in the file's own text. The parts are listed by this loop too, so a
        // part's group is reported once, under the part's name and line.
        const QString own = readText(dir.filePath(name));
        const QString text = withIncludes(dir, name, seen);
        QSet<QString> dayTexts;
        // The styles that write the year first (yyyy-mm-dd, yyyymmdd, yyyy/mm/dd...) keep the days' order as text.
        static const QSet<int> yearFirst{20, 21, 23, 102, 111, 112, 120, 121, 126, 127};
        for (auto m = asText.globalMatch(text); m.hasNext();) {
            const QRegularExpressionMatch dm = m.next();
            if (!yearFirst.contains(dm.captured(1).toInt()))
                dayTexts.insert(dm.captured(2).toLower());
        }
        for (auto m = ordered.globalMatch(own); m.hasNext();) {
            const QRegularExpressionMatch om = m.next();
            if (dayTexts.contains(om.captured(2).toLower()))
                found.append({QStringLiteral("%1:%2").arg(name).arg(LineAt(own, om.capturedStart())),
                              QStringLiteral("%1 on %2").arg(om.captured(1), om.captured(2))});
        }
    }
    return found;
}

// Includes aren't followed, because the parts are files of the same listing and would otherwise be
// reported again for each layout that uses them.
QList<LayoutFinding> UnwrappedPatientNames(const QString& folder)
{
    const QDir dir(folder);
    QList<LayoutFinding> found;
    // Two forms show the name: a Text with the parameter inside its words, and a self-closing
    // Field with the parameter as its source.
    static const QRegularExpression shown(QStringLiteral(
        "<Text\\s[^>]*>[^<]*\\{\\?PatientName\\}[^<]*</Text>|<Field\\s[^>]*source=\"\\?PatientName\"[^>]*/>"));
    for (const QString& name :
         dir.entryList({QStringLiteral("*.rpt"), QStringLiteral("*.part")}, QDir::Files, QDir::Name)) {
        const QString text = readText(dir.filePath(name));
        for (auto m = shown.globalMatch(text); m.hasNext();) {
            const QRegularExpressionMatch sm = m.next();
            // An element with no wrap attribute is reported just like one with another value. The
            // finding keeps only the opening tag, cut at the first closing bracket.
            if (!sm.captured(0).contains(QStringLiteral("wrap=\"true\"")))
                found.append({QStringLiteral("%1:%2").arg(name).arg(LineAt(text, sm.capturedStart())),
                              sm.captured(0).section(u'>', 0, 0) + u'>'});
        }
    }
    return found;
}

// Finds date columns compared by > or <= with a parameter. Where the column holds a time and the
// parameter is a midnight, <= loses the last day after 00:00 and > lets in the rest of a day meant
// to be left out; >= and < don't match.
QList<LayoutFinding> DayBoundsOnMoments(const QString& folder)
{
    const QDir dir(folder);
    QList<LayoutFinding> found;
    // Both the escaped and the plain signs are accepted, and the lookahead keeps >= from being
    // read as >. A bound moved by years or months still matches, as it stays at the parameter's
    // time of day; one moved by DATEADD(day, ...) doesn't.
    static const QRegularExpression bound(
        QStringLiteral("([\\w.]*Date\\w*)\\s*(&gt;|&lt;=|>|<=)(?!=)\\s*(DATEADD\\(\\s*(?:year|month)\\s*,\\s*-?\\d+\\s*"
                       ",\\s*\\{\\?\\w+\\}\\s*\\)|"
                       "\\{\\?\\w+\\})"));
    for (const QString& name :
         dir.entryList({QStringLiteral("*.rpt"), QStringLiteral("*.part")}, QDir::Files, QDir::Name)) {
        const QString text = readText(dir.filePath(name));
        for (auto m = bound.globalMatch(text); m.hasNext();) {
            const QRegularExpressionMatch bm = m.next();
            QString how = bm.captured(0);
            // Unescaped so that the finding reads as SQL: TransDate &lt;= {?To} is shown as
            // TransDate <= {?To}.
            how.replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                .replace(QStringLiteral("&lt;"), QStringLiteral("<"));
            found.append({QStringLiteral("%1:%2").arg(name).arg(LineAt(text, bm.capturedStart())), how});
        }
    }
    return found;
}

// Lists each file under src/ once, however often it names one of the procedures. Files below a
// localserver folder are left out.
QStringList RentalChargePosters(const QList<SourceFile>& sources)
{
    static const QRegularExpression posting(QStringLiteral("sp_Tolv_Save(?:Bill|ReAssessBill|LightBill)\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList files;
    for (const SourceFile& source : sources)
        if (source.path.startsWith(QStringLiteral("src/")) && !source.path.contains(QStringLiteral("/localserver/")) &&
            posting.match(source.text).hasMatch())
            files << source.path;
    return files;
}

// Reports updates of the assessments' table whose condition tests neither RecordStatus nor an
// empty ORNumber. The second test is sought as exact text, so other spacing inside it isn't
// recognised.
QStringList MarksReachingRevokedLines(const QList<SourceFile>& sources)
{
    static const QRegularExpression update(QStringLiteral("update\\s+billing\\.\\.tbCashAssessment\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    for (const SourceFile& source : sources) {
        if (!source.path.startsWith(QStringLiteral("src/")) || source.path.contains(QStringLiteral("/localserver/")))
            continue;
        for (auto m = update.globalMatch(source.text); m.hasNext();) {
            const QRegularExpressionMatch um = m.next();
            // A statement runs to the next semicolon or, without one, to the end of the file.
            const qsizetype end = source.text.indexOf(u';', um.capturedEnd());
            const QString statement = source.text.mid(um.capturedStart(), end < 0 ? -1 : end - um.capturedStart());
            // Only what follows the first " where " counts, so a RecordStatus that is merely set
            // doesn't pass for a test of it. Without a where the condition is empty and the update
            // is reported.
            const QString condition =
                statement.section(QStringLiteral(" where "), 1, -1, QString::SectionCaseInsensitiveSeps);
            if (!condition.contains(QStringLiteral("RecordStatus"), Qt::CaseInsensitive) &&
                !condition.contains(QStringLiteral("isnull(ORNumber,'') = ''"), Qt::CaseInsensitive))
                found << QStringLiteral("%1:%2").arg(source.path).arg(LineAt(source.text, um.capturedStart()));
        }
    }
    return found;
}

// The file is judged as a whole: a procedure that inserts assessments and names the doctors' table
// is listed unless a status test stands anywhere in it.
QStringList ChargesOfDoctorsWhoLeft(const QList<SourceFile>& sources)
{
    static const QRegularExpression status(QStringLiteral("\\bD\\.Status\\b|\\bStatus\\s*,\\s*'A'"),
                                           QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    for (const SourceFile& source : sources)
        if (source.path.contains(QStringLiteral("/localserver/procedures/")) &&
            source.text.contains(QStringLiteral("INSERT INTO Billing.tbCashAssessment"), Qt::CaseInsensitive) &&
            source.text.contains(QStringLiteral("tbCoDoctor"), Qt::CaseInsensitive) &&
            !status.match(source.text).hasMatch())
            found << source.path;
    return found;
}

// A file with a PHIC column is listed for any one of three reasons: the column is a bare number,
// the shares' table is never named, or the file lists charges without PhilHealthBeyondSharesSql.
QStringList LinesWithoutPhilHealth(const QList<SourceFile>& sources)
{
    static const QRegularExpression column(QStringLiteral("\\bAS\\s+PHIC\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    // The character before the digits must not belong to a name or number, so 0.00 AS PHIC matches
    // while A.Share1 AS PHIC doesn't.
    static const QRegularExpression constant(QStringLiteral("(^|[^\\w.])[0-9.]+\\s+AS\\s+PHIC\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    for (const SourceFile& source : sources)
        if (source.path.contains(QStringLiteral("/localserver/procedures/")) && column.match(source.text).hasMatch() &&
            (constant.match(source.text).hasMatch() ||
             !source.text.contains(QStringLiteral("tbBillingPHICShare"), Qt::CaseInsensitive) ||
             // A list of the hospital's charges: PhilHealth's payment credited to the stay is on their side.
             (source.text.contains(QStringLiteral("LineKind::Charge")) &&
              !source.text.contains(QStringLiteral("PhilHealthBeyondSharesSql")))))
            found << source.path;
    return found;
}

// A match runs from the sum through its FROM, and the search goes on after it, so several sums
// before one FROM give a single finding, at the first. At most 300 characters may lie between the
// column and the FROM.
QStringList AssessmentAmountsSummedAsStored(const QList<SourceFile>& files)
{
    // A sum (or total) of an Amount column whose nearest FROM, before the statement ends, is the assessments' table.
    static const QRegularExpression sum(
        QStringLiteral("\\b(?:sum|total)\\s*\\(\\s*(?:(?:isnull|ifnull|coalesce)\\s*\\(\\s*)?(?:\\w+\\.)?Amount\\b"
                       "(?:(?!\\bfrom\\b)[^;]){0,300}?\\bfrom\\s+[\\w.]*tbCashAssessment\\b"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    for (const SourceFile& file : files)
        for (auto m = sum.globalMatch(file.text); m.hasNext();) {
            const QRegularExpressionMatch match = m.next();
            found << QStringLiteral("%1:%2").arg(file.path).arg(file.text.left(match.capturedStart()).count(u'\n') + 1);
        }
    return found;
}

// Matches R.Remarks = 'MONTHLY RENTAL' as well as ISNULL(R.Remarks, '') = 'MONTHLY RENTALS'. In an
// IN list only the first value is compared with the remark.
QStringList RentToldByTheBatchsRemark(const QList<SourceFile>& files)
{
    // Remarks compared (=, <>, IN, LIKE), qualified, bracketed or in a null's default, with the batch's remark; the
    // batch's own INSERT lists its remark among the values and compares nothing.
    static const QRegularExpression compared(
        QStringLiteral("\\bRemarks\\b\\]?(?:\\s*,\\s*'[^']*'\\s*\\))?\\s*(?:=|<>|!=|\\bIN\\s*\\(|\\bLIKE\\b)\\s*"
                       "'MONTHLY RENTALS?'"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    for (const SourceFile& file : files)
        for (auto m = compared.globalMatch(file.text); m.hasNext();) {
            const QRegularExpressionMatch match = m.next();
            found << QStringLiteral("%1:%2").arg(file.path).arg(file.text.left(match.capturedStart()).count(u'\n') + 1);
        }
    return found;
}

// Compares two counts per layout, so the finding tells how many readings lack a refund mark but
// not which ones. Only layouts with Revenue or Income in the file name are looked at.
QStringList RevenueCountingRefunds(const QList<SourceFile>& layouts)
{
    QStringList found;
    for (const SourceFile& layout : layouts) {
        const QString name = layout.path.section(u'/', -1);
        if (!name.contains(QStringLiteral("Revenue"), Qt::CaseInsensitive) &&
            !name.contains(QStringLiteral("Income"), Qt::CaseInsensitive))
            continue;
        // The charges are taken by their kind, or by every line of the bill's tables that the carried balance leaves.
        static const QRegularExpression billLines(
            QStringLiteral("\\b(?:FROM|JOIN)\\s+Billing\\.dbo\\.tbBill(?:DailyBill|OPDailyOut)\\b"),
            QRegularExpression::CaseInsensitiveOption);
        // Only the number of matches is needed, so the loop's step takes each match and drops it.
        qsizetype readings = 0;
        for (auto m = billLines.globalMatch(layout.text); m.hasNext(); m.next())
            ++readings;
        // The larger count is used, not the sum, because one query can both name the kind and read
        // the bill's table. With three 'CHARGE', two readings and one refund mark the finding says
        // 2 of 3.
        const qsizetype charges = std::max(layout.text.count(QStringLiteral("'CHARGE'")), readings);
        const qsizetype refunds = layout.text.count(QStringLiteral("{Refunded:"), Qt::CaseInsensitive);
        if (charges > refunds)
            found << QStringLiteral("%1: %2 of %3").arg(layout.path).arg(charges - refunds).arg(charges);
    }
    return found;
}

// A function that offers a plain text file must name both afterWrite and CleanExportFile; either
// one missing is reported at the offer's line.
QStringList PlainTextFilesWithoutTheBanksLineEnds(const QList<SourceFile>& sources)
{
    static const QString offer = QStringLiteral("FileOffer(report::FormatPlainText");
    QStringList found;
    for (const SourceFile& source : sources) {
        if (!source.path.startsWith(QStringLiteral("src/")))
            continue;
        // Searching on from at + 1 moves past the offer just found; from at itself the loop would
        // find it forever.
        for (qsizetype at = source.text.indexOf(offer); at >= 0; at = source.text.indexOf(offer, at + 1)) {
            // The enclosing function: from the end of the one before to its own end, each a closing brace alone.
            const qsizetype begin = source.text.lastIndexOf(QStringLiteral("\n}\n"), at);
            // Only a brace alone in the first column ends a function here. One closed in another
            // way runs together with its neighbour, whose words then count for both.
            const qsizetype end = source.text.indexOf(QStringLiteral("\n}\n"), at);
            // With no such brace before the offer the text starts at the file's beginning, and
            // with none after it the length -1 takes everything to the end.
            const QString function = source.text.mid(begin < 0 ? 0 : begin, end < 0 ? -1 : end - begin);
            if (!function.contains(QStringLiteral("afterWrite")) ||
                !function.contains(QStringLiteral("CleanExportFile")))
                found << QStringLiteral("%1:%2").arg(source.path).arg(source.text.left(at).count(u'\n') + 1);
        }
    }
    return found;
}

// The call to refusedUnbanked( may stand anywhere in the enclosing function; its place before or
// after the preparation isn't checked.
QStringList BankFilesWrittenWithoutAnAccount(const QList<SourceFile>& sources)
{
    // The equals sign limits the search to places that assign the result, which leaves out the
    // function's own definition.
    static const QRegularExpression prepared(QStringLiteral("=\\s*prepareRemittance\\("));
    QStringList found;
    for (const SourceFile& source : sources) {
        if (!source.path.startsWith(QStringLiteral("src/")))
            continue;
        for (auto m = prepared.globalMatch(source.text); m.hasNext();) {
            const qsizetype at = m.next().capturedStart();
            const qsizetype begin = source.text.lastIndexOf(QStringLiteral("\n}\n"), at);
            const qsizetype end = source.text.indexOf(QStringLiteral("\n}\n"), at);
            if (!source.text.mid(begin < 0 ? 0 : begin, end < 0 ? -1 : end - begin)
                     .contains(QStringLiteral("refusedUnbanked(")))
                found << QStringLiteral("%1:%2").arg(source.path).arg(source.text.left(at).count(u'\n') + 1);
        }
    }
    return found;
}

// A layout named for revenue or income that takes charges and names the companies' table must hold
// a {ShareLine: or a {PartitionAsOf: mark. One mark anywhere clears the whole layout.
QStringList IncomeByCompanyWithoutShares(const QList<SourceFile>& layouts)
{
    QStringList found;
    for (const SourceFile& layout : layouts) {
        const QString name = layout.path.section(u'/', -1);
        if (!name.contains(QStringLiteral("Revenue"), Qt::CaseInsensitive) &&
            !name.contains(QStringLiteral("Income"), Qt::CaseInsensitive))
            continue;
        if (layout.text.contains(QStringLiteral("'CHARGE'")) &&
            layout.text.contains(QStringLiteral("tbCoCompany"), Qt::CaseInsensitive) &&
            !layout.text.contains(QStringLiteral("{ShareLine:"), Qt::CaseInsensitive) &&
            !layout.text.contains(QStringLiteral("{PartitionAsOf:"), Qt::CaseInsensitive))
            found << layout.path;
    }
    return found;
}

// Lists layouts that show a balance from the ledger beside sums dated from the period's start, but
// have no mark for the ledger at that start. The colon in "{LedgerAsOf:" matters: without it,
// "{LedgerAsOfStart:" would match too.
QStringList MovementsWithoutTheirOpening(const QList<SourceFile>& layouts)
{
    // A sum of the lines dated from the period's start: the period's charges or credits.
    static const QRegularExpression byTheStart(
        QStringLiteral("SUM\\(\\s*CASE\\s+WHEN[^\\n]*TransDate\\s*&gt;=\\s*\\{\\?"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    for (const SourceFile& layout : layouts)
        if (layout.text.contains(QStringLiteral("{LedgerAsOf:"), Qt::CaseInsensitive) &&
            byTheStart.match(layout.text).hasMatch() && layout.text.contains(QStringLiteral("AS Balance")) &&
            !layout.text.contains(QStringLiteral("{LedgerAsOfStart:"), Qt::CaseInsensitive))
            found << layout.path.section(u'/', -1);
    return found;
}

// In layouts that read the assessments, finds a DoctorID or HospNum compared directly with a
// parameter, outside a subselect that picks the lines by RefNum.
QStringList OccupantsLinesTakenByTheirOwnCode(const QList<SourceFile>& layouts)
{
    static const QRegularExpression byCode(QStringLiteral("(?:DoctorID|HospNum)\\s*=\\s*\\{\\?"),
                                           QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    for (const SourceFile& layout : layouts) {
        if (!layout.text.contains(QStringLiteral("tbCashAssessment"), Qt::CaseInsensitive))
            continue;
        for (auto m = byCode.globalMatch(layout.text); m.hasNext();) {
            const qsizetype at = m.next().capturedStart();
            // The nearest subselect and the nearest WHERE before the comparison are taken, and the
            // WHERE must follow the subselect by at most 120 characters to count as its own. With
            // the subselect at 500, a WHERE at 560 is accepted and one at 640 is reported. A
            // missing WHERE is -1, so it lies before the subselect and is reported as well.
            const qsizetype assessments = layout.text.lastIndexOf(QStringLiteral("RefNum IN (SELECT"), at);
            const qsizetype condition = layout.text.lastIndexOf(QStringLiteral("WHERE"), at);
            if (assessments < 0 || assessments > condition || condition - assessments > 120) {
                found << layout.path.section(u'/', -1);
                // One finding is enough, since the result names the layout and not the line.
                break;
            }
        }
    }
    return found;
}

// A procedure that fills a Billing.tmp table and names one of the bill's tables must use both
// KindSql( and OwedSql(; having only one of them still lists the file.
QStringList WorkListsOfLinesAsStored(const QList<SourceFile>& sources)
{
    static const QRegularExpression workList(QStringLiteral("INSERT\\s+INTO\\s+Billing\\.tmp"),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression billLines(QStringLiteral("Billing\\.tbBill(?:DailyBill|OPDailyOut)\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    for (const SourceFile& source : sources)
        if (source.path.contains(QStringLiteral("/localserver/procedures/")) &&
            workList.match(source.text).hasMatch() && billLines.match(source.text).hasMatch() &&
            !(source.text.contains(QStringLiteral("KindSql(")) && source.text.contains(QStringLiteral("OwedSql("))))
            found << source.path;
    return found;
}

} // namespace house
