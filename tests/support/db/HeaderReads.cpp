/*
 * Searches SQL text with regular expressions for reads of the receivable header that bypass the
 * rules for a stay's data. One function judges a single statement; two others feed it statements
 * taken from report layouts and from C++ sources, and prefix each finding with where it stood.
 * Nothing is run against a database: the results are lists of text, empty when nothing matched.
 */
#include "support/db/HeaderReads.h"

#include "platform/report/Layout.h"
#include "support/db/LayoutReads.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace support {
namespace {

// A statement without the parenthesised statements and expressions it holds.
QString ownLevel(const QString& statement)
{
    // An opening parenthesis raises the depth before the test and a closing one lowers it after,
    // so both are dropped with what they hold: "A = (SELECT 1) AND B" keeps "A = " and " AND B".
    QString own;
    int depth = 0;
    for (const QChar c : statement) {
        if (c == u'(')
            ++depth;
        if (depth == 0)
            own += c;
        if (c == u')' && depth > 0)
            --depth;
    }
    return own;
}

void collectLayout(const report::LayoutDef& layout, const QString& where, QStringList& found)
{
    // The location is put into a copy of the command, so the layout itself stays as loaded.
    for (const report::TableDef& table : layout.tables)
        for (const QString& read :
             HeaderReadsForTheStays(QString(table.command).replace(QStringLiteral("{Location}"), table.location)))
            found << where + QStringLiteral(" / ") + table.name + QStringLiteral(": ") + read;
    // Sub-reports recurse with their name added to the path, giving "File / Sub / Table: read".
    for (const auto& sub : layout.subreports)
        collectLayout(*sub, where + QStringLiteral(" / ") + sub->name, found);
}

// The statements of a C++ source: the adjacent string literals of each QStringLiteral put together.
QStringList statementsOf(const QString& source)
{
    QStringList statements;
    static const QRegularExpression opening(R"(QStringLiteral\s*\()");
    static const QRegularExpression literal(R"re(\s*"((?:[^"\\]|\\.)*)")re");
    // Anchored at the offset, so a match must start right there after optional white space;
    // otherwise the search would run on to a literal of some later expression.
    const auto pieceAt = [&](qsizetype at) {
        return literal.match(source, at, QRegularExpression::NormalMatch,
                             QRegularExpression::AnchorAtOffsetMatchOption);
    };
    for (auto m = opening.globalMatch(source); m.hasNext();) {
        qsizetype at = m.next().capturedEnd();
        QString text;
        // Joins "SELECT a " "FROM b" into one statement and stops at the first thing that is not a
        // plain literal.
        for (QRegularExpressionMatch piece = pieceAt(at); piece.hasMatch(); piece = pieceAt(at)) {
            text += piece.captured(1);
            at = piece.capturedEnd(0);
        }
        if (!text.isEmpty())
            statements << text;
    }
    return statements;
}

} // namespace

QStringList HeaderReadsForTheStays(const QString& statement)
{
    // Group 3 takes whatever word follows the table, so "FROM tbTolvMaster WHERE" captures WHERE;
    // `keyword` below rejects such words as aliases.
    static const QRegularExpression header(
        R"(\b(FROM|JOIN)\s+([\w.]*\btbTolvMaster)\b(?:\s+INDEXED\s+BY\s+\w+)?(?:\s+(?:AS\s+)?(\w+))?)",
        QRegularExpression::CaseInsensitiveOption);
    // Applied to the text before JOIN, hence the end anchor: it asks whether the join is an outer
    // one, which keeps stays without a header.
    static const QRegularExpression outer(R"(\b(?:LEFT|RIGHT|FULL)(?:\s+OUTER)?\s*$)",
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression lines(
        R"(\b(?:tbTolvLedger|tbBillDailyBill|tbBillOPDailyOut|tbTolvPartition\w*|LedgerAsOf)\b)",
        QRegularExpression::CaseInsensitiveOption);
    // A statement of one stay's header: its own condition (outside the statements it holds) compares a stay number.
    static const QRegularExpression oneStay(R"(\bIDNum\s*=)", QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression deleted(R"(\bDELETE\s*$)", QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression keyword(
        R"(^(?:ON|WHERE|LEFT|RIGHT|FULL|INNER|JOIN|CROSS|GROUP|ORDER|UNION|SET|VALUES|HAVING|LIMIT|RETURNING)$)",
        QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    QStringList aliases;
    for (auto m = header.globalMatch(statement); m.hasNext();) {
        const QRegularExpressionMatch match = m.next();
        const QString alias = match.captured(3);
        const bool named = !alias.isEmpty() && !keyword.match(alias).hasMatch();
        // Noted even for a join or a FROM that is itself allowed, since its columns are checked
        // separately below.
        if (named)
            aliases << alias;
        const QString read = match.captured(1) + u' ' + match.captured(2) + (named ? u' ' + alias : QString());
        if (match.captured(1).compare(u"JOIN", Qt::CaseInsensitive) == 0) {
            if (!outer.match(QStringView(statement).left(match.capturedStart(0))).hasMatch())
                found << read;
        } else if (!deleted.match(QStringView(statement).left(match.capturedStart(0))).hasMatch()) {
            // A FROM is reported when its statement also names a table of lines, or when no "IDNum
            // =" stands at its own level; a comparison inside a nested query does not count.
            const QString enclosing = EnclosingStatement(statement, match.capturedStart(0));
            if (enclosing.contains(lines) || !ownLevel(enclosing).contains(oneStay))
                found << read;
        }
    }
    // With "LEFT JOIN tbTolvMaster T" the join passes, but T.ARDate anywhere in the statement is
    // reported.
    for (const QString& alias : aliases) {
        const QRegularExpression column(
            QStringLiteral(R"(\b%1\.(AccountNum|PatientType|AdmissionDate|DischargeDate|ARDate|HospNum)\b)")
                .arg(QRegularExpression::escape(alias)),
            QRegularExpression::CaseInsensitiveOption);
        for (auto m = column.globalMatch(statement); m.hasNext();)
            found << m.next().captured(0);
    }
    // The same text found twice is listed once, in the place it was first found.
    found.removeDuplicates();
    return found;
}

QStringList LayoutsReadingTheStaysByTheirHeader(const QString& folder)
{
    QStringList found;
    // Only the folder itself is listed, by name, so the findings keep a steady order.
    for (const QString& file : QDir(folder).entryList({QStringLiteral("*.rpt")}, QDir::Files, QDir::Name))
        collectLayout(report::LoadLayout(QDir(folder).filePath(file)), file, found);
    return found;
}

QStringList ProceduresReadingTheStaysByTheirHeader(const QString& folder)
{
    QStringList files;
    for (QDirIterator it(folder, {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        files << it.next();
    // The iterator promises no order, so the paths are sorted to make the result repeatable.
    files.sort();
    QStringList found;
    for (const QString& path : files) {
        QFile file(path);
        // A source that cannot be opened adds nothing to the list.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString name = QDir(folder).relativeFilePath(path);
        for (const QString& statement : statementsOf(QString::fromUtf8(file.readAll())))
            for (const QString& read : HeaderReadsForTheStays(statement))
                found << name + QStringLiteral(": ") + read;
    }
    return found;
}

} // namespace support
