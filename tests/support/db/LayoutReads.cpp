#include "support/db/LayoutReads.h"

#include "platform/receivable/LineAccount.h"
#include "platform/receivable/LineMeaning.h"
#include "platform/receivable/StayKind.h"
#include "platform/report/Layout.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace support {
namespace {

QList<const report::SectionDef*> sectionsOf(const report::LayoutDef& layout)
{
    QList<const report::SectionDef*> sections{&layout.reportHeader, &layout.pageHeader, &layout.detail,
                                              &layout.reportFooter, &layout.pageFooter};
    for (const report::GroupDef& group : layout.groups)
        sections << &group.header << &group.footer;
    return sections;
}

// Every text of the layout that can name a source: commands, items' texts, sources and conditions,
// the title and the subtitle.
QStringList textsOf(const report::LayoutDef& layout)
{
    QStringList texts{layout.title, layout.subtitle};
    for (const report::TableDef& table : layout.tables)
        texts << table.command;
    for (const report::SectionDef* section : sectionsOf(layout))
        for (const report::RowDef& row : section->rows)
            for (const report::ItemDef& item : row.items)
                texts << item.text << item.source << item.when;
    return texts;
}

void collectCommands(const report::LayoutDef& layout, const QString& where, QList<QPair<QString, QString>>& out)
{
    for (const report::TableDef& table : layout.tables)
        out.append({where + QStringLiteral(" / ") + table.name, table.command});
    for (const auto& sub : layout.subreports)
        collectCommands(*sub, where + QStringLiteral(" / ") + sub->name, out);
}

// The definition's condition that a line lowers what is owed, over a line of any qualifier.
const QRegularExpression& writtenOutLowers()
{
    static const QRegularExpression lowers = [] {
        QStringList parts = receivable::LowersSql(QStringLiteral("@")).split(u'@');
        for (QString& part : parts)
            part = QRegularExpression::escape(part);
        return QRegularExpression(parts.join(QStringLiteral(R"((?:\w+\.)?)")));
    }();
    return lowers;
}

// Whether a statement names one of the parameters of the period's end.
bool namesAnEnd(const QString& statement, const QStringList& ends)
{
    return std::any_of(ends.begin(), ends.end(), [&](const QString& end) {
        return statement.contains(QStringLiteral("{?") + end + u'}', Qt::CaseInsensitive);
    });
}

// A fee's disbursement read by its mark as it stands today: whether it holds a document number.
QStringList disbursementMarksOfCommand(const QString& command)
{
    static const QRegularExpression disbursed(
        R"(\b(\w+\.)?DisbDocNumber\s+IS\s+(NOT\s+)?NULL)"
        R"(|\b(?:ISNULL|COALESCE)\s*\(\s*(\w+\.)?DisbDocNumber\s*,\s*'[^']*'\s*\)\s*(?:=|<>|!=)\s*'[^']*')"
        R"(|\b(\w+\.)?DisbDocNumber\s*(?:=|<>|!=)\s*'')",
        QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    for (auto m = disbursed.globalMatch(command); m.hasNext();)
        found << m.next().captured(0);
    return found;
}

// What the receipts of a period paid out (their allocations: the lines under a receipt's number, read through the
// one rule of what a receipt paid out) read in a statement with no bound at the period's end.
QStringList allocationsOfCommand(const QString& command, const QStringList& ends)
{
    static const QRegularExpression paidOut(R"(\{\s*ReceiptPaidOut\s*:[^}]*\})",
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    for (auto m = paidOut.globalMatch(command); m.hasNext();) {
        const QRegularExpressionMatch match = m.next();
        if (!namesAnEnd(EnclosingStatement(command, match.capturedStart()), ends))
            found << match.captured(0);
    }
    return found;
}

QStringList periodEndsOfCommand(const QString& command, const QStringList& dates, const QStringList& ends)
{
    QStringList found;
    // An inclusive upper bound on a date parameter.
    for (const QString& date : dates) {
        const QString slot = QRegularExpression::escape(QStringLiteral("{?") + date + u'}');
        const QRegularExpression inclusive(QStringLiteral(R"((\bBETWEEN\s+\S+\s+AND\s+|<=\s*)%1(?!\s*\+))").arg(slot),
                                           QRegularExpression::CaseInsensitiveOption);
        for (auto m = inclusive.globalMatch(command); m.hasNext();)
            found << m.next().captured(0);
    }
    // The payments made on a period's documents, read with no bound at the period's end.
    static const QRegularExpression payments(R"(\bFROM\s+[\w.]*\b(tbRentalLumpSum|tbhsalarydeduction)\b)",
                                             QRegularExpression::CaseInsensitiveOption);
    for (auto m = payments.globalMatch(command); m.hasNext();) {
        const QRegularExpressionMatch match = m.next();
        if (!namesAnEnd(EnclosingStatement(command, match.capturedStart()), ends))
            found << match.captured(0);
    }
    return found + allocationsOfCommand(command, ends);
}

void collectPeriodEnds(const report::LayoutDef& layout, const QString& where, QStringList& found)
{
    QStringList dates, ends, days;
    for (const report::ParameterDef& parameter : layout.parameters) {
        if (parameter.type == report::ParameterType::Date || parameter.type == report::ParameterType::DateTime)
            dates << parameter.name;
        if (parameter.name.contains(QLatin1String("End"), Qt::CaseInsensitive))
            ends << parameter.name;
        if (parameter.name.contains(QLatin1String("Date"), Qt::CaseInsensitive))
            days << parameter.name;
    }
    for (const report::TableDef& table : layout.tables) {
        QStringList reads = disbursementMarksOfCommand(table.command);
        if (!ends.isEmpty())
            reads += periodEndsOfCommand(table.command, dates, ends);
        else if (!days.isEmpty())
            reads += allocationsOfCommand(table.command, days);
        for (const QString& read : reads)
            found << where + QStringLiteral(" / ") + table.name + QStringLiteral(": ") + read.simplified();
    }
    for (const auto& sub : layout.subreports)
        collectPeriodEnds(*sub, where + QStringLiteral(" / ") + sub->name, found);
}

// Whether a layout declares a period's end, or the one day it is as of.
bool ofAPeriod(const report::LayoutDef& layout)
{
    return std::any_of(layout.parameters.begin(), layout.parameters.end(), [](const report::ParameterDef& p) {
        return p.name.contains(QLatin1String("End"), Qt::CaseInsensitive) ||
               p.name.contains(QLatin1String("AsOf"), Qt::CaseInsensitive);
    });
}

// Whether a statement is of a period: it bounds a date column of the hospital's tables by a last moment it is given (a
// parameter: @End, ?1, :end, %2, {?EndDate}; a value the code writes in; an expression of one, as
// DATEADD(day, 1, @End) is) by <, <= or BETWEEN, or the same the other way round. A date compared with another column,
// with a constant or with the clock bounds no period.
bool statementOfAPeriod(const QString& text)
{
    static const QRegularExpression bound = [] {
        QStringList names;
        for (const QString& column : HospitalsDateColumns(qEnvironmentVariable("AR_SOURCE_DIR")))
            names << QRegularExpression::escape(column);
        const QString dates = QStringLiteral("(?:%1)").arg(names.join(u'|'));
        const QString column = QStringLiteral(R"((?<![@%\w.])(?:\w+\.)?%1\b)").arg(dates);
        // What is no moment given to the statement: a column (qualified, or a date column bare), a constant, the
        // clock.
        const QString notGiven =
            QStringLiteral(
                R"((?:\w+\.)+\w+|%1\b(?!\s*\()|N?'|\d|(?:GETDATE|tsql_getdate|SYSDATETIME)\s*\(|CURRENT_TIMESTAMP\b)")
                .arg(dates);
        const QString given = QStringLiteral(R"((?:@\w+|\?\d*|(?<!:):\w+|%\d+|\{\?\s*\w+\s*\}))");
        const QString ofGiven = QStringLiteral(R"((?:%1|\w+\s*\((?:[^()]|\((?:[^()]|\([^()]*\))*\))*?%1))").arg(given);
        return QRegularExpression(
            QStringLiteral(R"(%1\s*(?:<=?(?![>=])|\bBETWEEN\s+(?:(?!\bAND\b).)*?\bAND\b)(?!\s*(?:%2)))"
                           R"(|%3\s*>=?\s*%1)")
                .arg(column, notGiven, ofGiven),
            QRegularExpression::CaseInsensitiveOption);
    }();
    return text.contains(bound);
}

// A command that bounds a line's date: what it reads of the lines stops at a moment.
bool boundsALinesDate(const QString& command)
{
    static const QRegularExpression bound(R"(\bTransDate\s*(?:<=?|BETWEEN\b))",
                                          QRegularExpression::CaseInsensitiveOption);
    return command.contains(bound);
}

void collectTodaysAccountsUnder(const report::LayoutDef& layout, const QString& where, bool toThisDay,
                                QStringList& found);

// A layout that says it prints what is owed to this day reads the lines as they stand, each under the account that
// owes it today: its commands that bound no line's date read today's accounts as they should. A command of it that
// does bound them reads the lines of a moment under today's accounts, and is named. Whether the command is of a
// period (its stays chosen by their discharge in it) does not matter here: the lines themselves are what is read.
void collectTodaysAccounts(const report::LayoutDef& layout, const QString& where, QStringList& found)
{
    collectTodaysAccountsUnder(layout, where, SaysToThisDay(layout), found);
}

void collectTodaysAccountsUnder(const report::LayoutDef& layout, const QString& where, bool toThisDay,
                                QStringList& found)
{
    static const QRegularExpression lines(R"(\b(?:FROM|JOIN)\s+[\w.]*\btbTolvLedger\b)",
                                          QRegularExpression::CaseInsensitiveOption);
    // The partition's record of earlier shares read by a command of its own is a second definition of the shares at
    // an instant.
    static const QRegularExpression partition(R"(\b(?:FROM|JOIN)\s+[\w.]*\btbTolvPartition(?:PF)?(?:History)?\b)",
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression account(R"(\bAccountNum\b)", QRegularExpression::CaseInsensitiveOption);
    if (ofAPeriod(layout))
        for (const report::TableDef& table : layout.tables) {
            QStringList reads;
            if (table.command.contains(account) && !(toThisDay && !boundsALinesDate(table.command)))
                for (auto m = lines.globalMatch(table.command); m.hasNext();)
                    reads << m.next().captured(0);
            for (auto m = partition.globalMatch(table.command); m.hasNext();)
                reads << m.next().captured(0);
            for (const QString& read : reads)
                found << where + QStringLiteral(" / ") + table.name + QStringLiteral(": ") + read.simplified();
        }
    for (const auto& sub : layout.subreports)
        collectTodaysAccountsUnder(*sub, where + QStringLiteral(" / ") + sub->name, toThisDay, found);
}

// A period's last day in a range a layout names From and To (FromDate and ToDate, InterestFrom and InterestTo).
bool endsARange(const QString& name)
{
    static const QRegularExpression to(R"((^|[a-z])To(Date)?$)");
    return to.match(name).hasMatch();
}

// A year a layout prints, named by a parameter of its year (Year, ReportYear): a period that ends at the year's end.
bool namesAYear(const QString& name)
{
    return name.endsWith(QLatin1String("Year"), Qt::CaseInsensitive);
}

void collectTodaysStays(const report::LayoutDef& layout, const QString& where, QStringList& found)
{
    const bool period = ofAPeriod(layout) || std::any_of(layout.parameters.begin(), layout.parameters.end(),
                                                         [](const report::ParameterDef& p) {
                                                             return endsARange(p.name) || namesAYear(p.name);
                                                         });
    // The stays' table of today with their accounts, through the one definition's slot.
    static const QRegularExpression stays(R"(\{\s*Stays\s*:[^}]*\bAccountNum\b[^}]*\})",
                                          QRegularExpression::CaseInsensitiveOption);
    // The account that holds a stay's bill today, through its one definition's slot.
    static const QRegularExpression stayAccount(R"(\{\s*StayAccount\s*:[^}]*\})",
                                                QRegularExpression::CaseInsensitiveOption);
    // An admission's, a visit's or a receivable header's own table, under the alias whose account the command reads.
    static const QRegularExpression tables(
        R"(\b(?:FROM|JOIN)\s+[\w.]*\b(?:tbPatient|tbOutPatient|tbTolvMaster)\b(?:\s+(?:AS\s+)?(\w+))?)",
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression keyword(R"(^(ON|WHERE|JOIN|LEFT|RIGHT|INNER|FULL|CROSS|GROUP|ORDER|UNION|WITH)$)",
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression bareAccount(R"((^|[^.\w])AccountNum\b)", QRegularExpression::CaseInsensitiveOption);
    if (period)
        for (const report::TableDef& table : layout.tables) {
            QStringList reads;
            for (auto m = stays.globalMatch(table.command); m.hasNext();)
                reads << m.next().captured(0);
            for (auto m = stayAccount.globalMatch(table.command); m.hasNext();)
                reads << m.next().captured(0);
            for (auto m = tables.globalMatch(table.command); m.hasNext();) {
                const QRegularExpressionMatch match = m.next();
                const QString alias = match.captured(1);
                const bool named = !alias.isEmpty() && !keyword.match(alias).hasMatch();
                const bool readsAccount =
                    named ? table.command.contains(QRegularExpression(
                                QStringLiteral(R"(\b%1\.AccountNum\b)").arg(QRegularExpression::escape(alias)),
                                QRegularExpression::CaseInsensitiveOption))
                          : EnclosingStatement(table.command, match.capturedStart()).contains(bareAccount);
                if (readsAccount)
                    reads << (named ? match.captured(0)
                                    : match.captured(0).section(QRegularExpression(R"(\s+)"), 0, 1));
            }
            for (const QString& read : reads)
                found << where + QStringLiteral(" / ") + table.name + QStringLiteral(": ") + read.simplified();
        }
    for (const auto& sub : layout.subreports)
        collectTodaysStays(*sub, where + QStringLiteral(" / ") + sub->name, found);
}

} // namespace

bool ReadsParameter(const report::LayoutDef& layout, const QString& name)
{
    const QString slot = QStringLiteral("{?") + name + u'}';
    const QString source = u'?' + name;
    for (const QString& text : textsOf(layout))
        if (text.contains(slot, Qt::CaseInsensitive) || text.trimmed().compare(source, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QStringList UnreadParameters(const report::LayoutDef& layout)
{
    QStringList unread;
    for (const report::ParameterDef& parameter : layout.parameters)
        if (!ReadsParameter(layout, parameter.name))
            unread << parameter.name;
    for (const auto& sub : layout.subreports)
        for (const QString& name : UnreadParameters(*sub))
            unread << sub->name + u'/' + name;
    return unread;
}

bool PrintsHeaderTexts(const report::LayoutDef& layout)
{
    for (const QString& text : textsOf(layout))
        if (text.contains(QLatin1String("#HeaderText"), Qt::CaseInsensitive))
            return true;
    for (const auto& sub : layout.subreports)
        if (PrintsHeaderTexts(*sub))
            return true;
    return false;
}

QStringList SidesBySign(const QString& command, const QString& location)
{
    static const QRegularExpression lineTable(R"(\b(?:tbTolvLedger|tbBillDailyBill|tbBillOPDailyOut)\b)",
                                              QRegularExpression::CaseInsensitiveOption);
    const bool locationIsLines = location.contains(lineTable);
    // Each read of the lines, with the qualifier it gives them (none when a keyword or the statement's end follows).
    static const QRegularExpression read(
        R"((\{Location\}|\{LedgerAsOf:[^}]*\}\s*\)|\b[\w.]*\b(?:tbTolvLedger|tbBillDailyBill|tbBillOPDailyOut)\b)(?:\s+(?:AS\s+)?(\w+))?)",
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression keyword(
        R"(^(?:WHERE|JOIN|LEFT|RIGHT|INNER|OUTER|CROSS|FULL|ON|GROUP|ORDER|UNION|HAVING|WITH)$)",
        QRegularExpression::CaseInsensitiveOption);
    QStringList qualifiers;
    bool bare = false;
    for (auto m = read.globalMatch(command); m.hasNext();) {
        const QRegularExpressionMatch match = m.next();
        if (match.captured(1).compare(QLatin1String("{Location}"), Qt::CaseInsensitive) == 0 && !locationIsLines)
            continue;
        const QString alias = match.captured(2);
        if (alias.isEmpty() || keyword.match(alias).hasMatch())
            bare = true;
        else
            qualifiers << QRegularExpression::escape(alias) + QStringLiteral(R"(\.)");
    }
    if (bare)
        qualifiers << QStringLiteral(R"((?:[\w.]*\b(?:tbTolvLedger|tbBillDailyBill|tbBillOPDailyOut)\.)?)");
    QStringList found;
    if (qualifiers.isEmpty())
        return found;
    // The amount itself, not a sum or another column of it: "L.Amount" not preceded by a qualifier's own dot.
    const QString amount = QStringLiteral(R"((?<![\w.])(?:%1)Amount\b)").arg(qualifiers.join(u'|'));
    const QRegularExpression bySign(
        QStringLiteral(R"(%1\s*(?:<=|>=|<(?!>)|>)\s*0(?![\w.])|(?<![\w.])0\s*(?:<=|>=|<(?!>)|>)\s*%1|\bSIGN\s*\(\s*%1)")
            .arg(amount),
        QRegularExpression::CaseInsensitiveOption);
    for (auto m = bySign.globalMatch(command); m.hasNext();)
        found << m.next().captured(0);
    return found;
}

namespace {

void collectSidesBySign(const report::LayoutDef& layout, const QString& where, QStringList& found)
{
    for (const report::TableDef& table : layout.tables)
        for (const QString& split : SidesBySign(table.command, table.location))
            found << where + QStringLiteral(" / ") + table.name + QStringLiteral(": ") + split;
    for (const auto& sub : layout.subreports)
        collectSidesBySign(*sub, where + QStringLiteral(" / ") + sub->name, found);
}

} // namespace

QStringList LayoutsSidingLinesBySign(const QString& folder)
{
    QStringList found;
    for (const QString& file : QDir(folder).entryList({QStringLiteral("*.rpt")}, QDir::Files, QDir::Name))
        collectSidesBySign(report::LoadLayout(QDir(folder).filePath(file)), file, found);
    return found;
}

namespace {

const QString kKeepsPersonalPayments = QStringLiteral("keeps the personal payments");
const QString kLeavesOutLowering = QStringLiteral("leaves out every line that lowers the balance");

void collectPaymentsLeftOut(const report::LayoutDef& layout, const QString& where, bool withoutPersonalPayment,
                            QStringList& found)
{
    static const QRegularExpression lines(R"(\b(?:tbBillDailyBill|tbBillOPDailyOut|tbTolvSOALines|tbTolvLedger)\b)",
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression personalPayments(
        R"(\b(?:\w+\.)?RevenueID(?:\s*,\s*''\s*\))?\s*(?:<>|!=)\s*'PY')"
        R"(|\bNOT\s*\(\s*(?:\w+\.)?Section\s*=\s*'PY'\s+AND\s+(?:\w+\.)?RevenueID\s*=\s*'PY'\s*\))",
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression oneOtherCode(R"(\b(?:\w+\.)?RevenueID\s*=\s*'(?!PY')[^']*')",
                                                 QRegularExpression::CaseInsensitiveOption);
    // A sub-report that takes the choice reads it where it leaves the personal payments out.
    const bool takesTheChoice =
        std::any_of(layout.parameters.begin(), layout.parameters.end(), [](const report::ParameterDef& p) {
            return p.name.compare(QStringLiteral("PersonalPayment"), Qt::CaseInsensitive) == 0;
        });
    const bool checked = withoutPersonalPayment || takesTheChoice;
    if (checked)
        for (const report::TableDef& table : layout.tables) {
            if (!table.command.contains(lines))
                continue;
            const QString at = where + QStringLiteral(" / ") + table.name + QStringLiteral(": ");
            // A command of the lines of one code other than PY holds no personal payment.
            const bool leftOut = (table.command.contains(personalPayments) || table.command.contains(oneOtherCode)) &&
                                 (!takesTheChoice || table.command.contains(QStringLiteral("{?PersonalPayment}")));
            if (!leftOut)
                found << at + kKeepsPersonalPayments;
            // The definition's condition that a line lowers what is owed, negated (its slot or written out): every
            // such line left out.
            const QRegularExpression negated(QStringLiteral(R"(\bNOT\s*(?:\(\s*)?(?:\{Lowers:|)") +
                                                 writtenOutLowers().pattern() + QStringLiteral(")"),
                                             QRegularExpression::CaseInsensitiveOption);
            if (table.command.contains(negated))
                found << at + kLeavesOutLowering;
        }
    // The first sub-report of a name is the one printed: a part included first stands in for a later one's.
    QStringList seen;
    for (const auto& sub : layout.subreports) {
        if (seen.contains(sub->name, Qt::CaseInsensitive))
            continue;
        seen << sub->name;
        collectPaymentsLeftOut(*sub, where + QStringLiteral(" / ") + sub->name, withoutPersonalPayment, found);
    }
}

} // namespace

QStringList OtherThanPersonalPaymentsLeftOut(const report::LayoutDef& layout, const QString& file)
{
    QStringList found;
    const bool named = file.contains(QStringLiteral("NoPayment"), Qt::CaseInsensitive) ||
                       layout.name.contains(QStringLiteral("NoPayment"), Qt::CaseInsensitive);
    collectPaymentsLeftOut(layout, file, named, found);
    return found;
}

QStringList LayoutsLeavingOutOtherThanPersonalPayments(const QString& folder)
{
    QStringList found;
    for (const QString& file : QDir(folder).entryList({QStringLiteral("*.rpt")}, QDir::Files, QDir::Name))
        found << OtherThanPersonalPaymentsLeftOut(report::LoadLayout(QDir(folder).filePath(file)), file);
    return found;
}

QStringList PeriodEndsReadByItself(const report::LayoutDef& layout)
{
    QStringList found;
    collectPeriodEnds(layout, layout.name, found);
    return found;
}

namespace {

// What `collect` finds in every layout of a folder (*.rpt), each finding under its file's name.
QStringList acrossFolder(const QString& folder, void (*collect)(const report::LayoutDef&, const QString&, QStringList&))
{
    QStringList found;
    for (const QString& file : QDir(folder).entryList({QStringLiteral("*.rpt")}, QDir::Files, QDir::Name))
        collect(report::LoadLayout(QDir(folder).filePath(file)), file, found);
    return found;
}

} // namespace

namespace {

void collectMovesAmongCredits(const report::LayoutDef& layout, const QString& where, QStringList& found)
{
    static const QRegularExpression asOf(R"(\{\s*LedgerAsOf\s*:)", QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression lowers(R"(\{\s*LedgerLowers\s*:[^}]*\})",
                                           QRegularExpression::CaseInsensitiveOption);
    for (const report::TableDef& table : layout.tables) {
        if (!table.command.contains(asOf))
            continue;
        QStringList reads;
        for (auto m = lowers.globalMatch(table.command); m.hasNext();)
            reads << m.next().captured(0);
        reads.removeDuplicates();
        for (const QString& read : reads)
            found << where + QStringLiteral(" / ") + table.name + QStringLiteral(": ") + read;
    }
    for (const auto& sub : layout.subreports)
        collectMovesAmongCredits(*sub, where + QStringLiteral(" / ") + sub->name, found);
}

} // namespace

QStringList LayoutsPuttingMovesAmongAPeriodsCredits(const QString& folder)
{
    return acrossFolder(folder, collectMovesAmongCredits);
}

namespace {

// Whether a layout is of a period: an end or a day it is as of, a range's last day, or a year.
bool ofAPeriodOrRange(const report::LayoutDef& layout)
{
    return ofAPeriod(layout) ||
           std::any_of(layout.parameters.begin(), layout.parameters.end(),
                       [](const report::ParameterDef& p) { return endsARange(p.name) || namesAYear(p.name); });
}

// The part of `statement` around `at` between the UNIONs that bound it.
QString unionBranchAt(const QString& statement, qsizetype at)
{
    static const QRegularExpression unionWord(R"(\bUNION\b)", QRegularExpression::CaseInsensitiveOption);
    qsizetype start = 0, end = statement.size();
    for (auto m = unionWord.globalMatch(statement); m.hasNext();) {
        const QRegularExpressionMatch match = m.next();
        if (match.capturedStart() < at)
            start = match.capturedEnd();
        else {
            end = match.capturedStart();
            break;
        }
    }
    return statement.mid(start, end - start);
}

void collectCarriedCharges(const report::LayoutDef& layout, const QString& where, QStringList& found)
{
    // A statement that tells the charges: by their kind, or as the gross of what does not lower the balance.
    static const QRegularExpression charges(
        R"(\{\s*Kind\s*:[^}]*\}\s*(?:IN\s*\(\s*'CHARGE'|=\s*'CHARGE')|WHEN\s+\{\s*Lowers\s*:[^}]*\}\s+THEN\s+0\s+ELSE)",
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression keyword(R"(^(ON|WHERE|JOIN|LEFT|RIGHT|INNER|FULL|CROSS|GROUP|ORDER|UNION)$)",
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression bills(
        R"(\bFROM\s+[\w.]*\b(tbBillDailyBill|tbBillOPDailyOut)\b(?:\s+(?:AS\s+)?(\w+))?)",
        QRegularExpression::CaseInsensitiveOption);
    if (ofAPeriodOrRange(layout))
        for (const report::TableDef& table : layout.tables) {
            if (!table.command.contains(charges))
                continue;
            QStringList reads, families;
            for (auto m = bills.globalMatch(table.command); m.hasNext();) {
                const QRegularExpressionMatch match = m.next();
                const QString alias = keyword.match(match.captured(2)).hasMatch() ? QString() : match.captured(2);
                const qsizetype at = match.capturedStart();
                const QString statement = EnclosingStatement(table.command, at);
                const qsizetype offset = at - table.command.indexOf(statement);
                const QRegularExpression leftOut(
                    QStringLiteral(R"(\bNOT\s+\{\s*Carried\s*:\s*%1\s*\})")
                        .arg(alias.isEmpty() ? QString() : QRegularExpression::escape(alias + u'.')),
                    QRegularExpression::CaseInsensitiveOption);
                // The definition reads the line's number and reference, which a line of no qualifier cannot name.
                if (alias.isEmpty() || !unionBranchAt(statement, offset).contains(leftOut))
                    reads << QStringLiteral("charges what was carried: ") +
                                 (alias.isEmpty() ? match.captured(1) : match.captured(1) + u' ' + alias);
                families << match.captured(1);
            }
            families.removeDuplicates();
            if (families.size() == 1)
                reads << QStringLiteral("one family: ") + families[0];
            reads.removeDuplicates();
            for (const QString& read : reads)
                found << where + QStringLiteral(" / ") + table.name + QStringLiteral(": ") + read;
        }
    for (const auto& sub : layout.subreports)
        collectCarriedCharges(*sub, where + QStringLiteral(" / ") + sub->name, found);
}

void collectWholeStaysOfAnAccount(const report::LayoutDef& layout, const QString& where, QStringList& found)
{
    static const QRegularExpression asOf(R"(\(\s*\{\s*LedgerAsOf\s*:[^}]*\}\s*\)\s*(?:AS\s+)?(\w+))",
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression account(R"(\{\?\s*(?:Company|Account\w*)\s*\})",
                                            QRegularExpression::CaseInsensitiveOption);
    if (ofAPeriodOrRange(layout))
        for (const report::TableDef& table : layout.tables) {
            if (!table.command.contains(account))
                continue;
            QStringList reads;
            for (auto m = asOf.globalMatch(table.command); m.hasNext();) {
                const QRegularExpressionMatch match = m.next();
                const QString alias = QRegularExpression::escape(match.captured(1));
                const auto names = [&](const char* column) {
                    return table.command.contains(QRegularExpression(QStringLiteral(R"(\b%1\.%2\b)").arg(alias, column),
                                                                     QRegularExpression::CaseInsensitiveOption));
                };
                if (names("Amount") && !names("AccountNum"))
                    reads << match.captured(0).simplified();
            }
            reads.removeDuplicates();
            for (const QString& read : reads)
                found << where + QStringLiteral(" / ") + table.name + QStringLiteral(": ") + read;
        }
    for (const auto& sub : layout.subreports)
        collectWholeStaysOfAnAccount(*sub, where + QStringLiteral(" / ") + sub->name, found);
}

} // namespace

namespace {

// The qualifier a command reads `table` under at each FROM or JOIN of it (empty where it reads it bare), with the text
// of that read.
QList<QPair<QString, QString>> tableReads(const QString& command, const QString& table)
{
    static const QRegularExpression keyword(
        R"(^(ON|WHERE|JOIN|LEFT|RIGHT|INNER|FULL|CROSS|GROUP|ORDER|UNION|WITH|HAVING|SELECT|ALL|SET|VALUES|OUTER)$)",
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression read(QStringLiteral(R"(\b(?:FROM|JOIN)\s+[\w.]*\b%1\b(?:\s+(?:AS\s+)?(\w+))?)").arg(table),
                                  QRegularExpression::CaseInsensitiveOption);
    QList<QPair<QString, QString>> reads;
    for (auto m = read.globalMatch(command); m.hasNext();) {
        const QRegularExpressionMatch match = m.next();
        const QString alias = keyword.match(match.captured(1)).hasMatch() ? QString() : match.captured(1);
        reads.append({alias, alias.isEmpty() ? match.captured(0).section(QRegularExpression(R"(\s+)"), 0, 1)
                                             : match.captured(0)});
    }
    return reads;
}

// Whether `command` names `column` of the table read at `at` under `alias`: qualified by the alias, or bare in the
// statement that reads the table bare.
bool readsColumn(const QString& command, qsizetype at, const QString& alias, const QString& column)
{
    if (!alias.isEmpty())
        return command.contains(
            QRegularExpression(QStringLiteral(R"(\b%1\.%2\b)").arg(QRegularExpression::escape(alias), column),
                               QRegularExpression::CaseInsensitiveOption));
    return EnclosingStatement(command, at)
        .contains(QRegularExpression(QStringLiteral(R"((^|[^.\w])%1\b)").arg(column),
                                     QRegularExpression::CaseInsensitiveOption));
}

// Each read of a state the program changes after a period, as it stands today, in `command`.
QStringList todaysStateReads(const QString& command)
{
    // Each state, the tables that hold it and the column that holds it.
    static const struct {
        const char* table;
        const char* column;
    } states[] = {
        {"tbTolvMaster", "AccountStatus"},     // the stay's receivable status (doubtful, bad debt)
        {"tbPatient", "BadDebt"},              // the ledger's bad-debt mark of an admission
        {"tbOutPatient", "BadDebt"},           // ... and of a visit
        {"tbTolvLedger", "InvoiceNum"},        // a receivable line's transmittal stamp
        {"tbBillDailyBill", "InvoiceNum"},     // a bill line's
        {"tbBillOPDailyOut", "InvoiceNum"},    // an out-patient line's
        {"tbTolvInvoiceMaster", "Status"},     // an invoice's cancel
        {"tbCashLumpSum", "Status"},           // a lump-sum receipt's cancel
        {"tbCashAssessment", "RecordStatus"},  // a rental assessment's line revoked or paid
        {"tbCashAssessment", "ORNumber"},      // the receipt of the line's latest payment
        {"tbCashAssessment", "isPartial"},     // the line's mark of a payment
        {"tbDoctorsReferralHeader", "Status"}, // a referral discount's posting revoked
    };
    QStringList reads;
    for (const auto& state : states) {
        const QString name = QLatin1String(state.table);
        const QRegularExpression at(QStringLiteral(R"(\b(?:FROM|JOIN)\s+[\w.]*\b%1\b)").arg(name),
                                    QRegularExpression::CaseInsensitiveOption);
        qsizetype from = 0;
        for (const auto& [alias, read] : tableReads(command, name)) {
            const qsizetype position = command.indexOf(at, from);
            from = position + 1;
            if (readsColumn(command, position, alias, QLatin1String(state.column)))
                reads << read.simplified() + QStringLiteral(": ") + QLatin1String(state.column);
        }
    }
    // A payment's receipt and mark on an assessment's line read through the slot of the lines as of a day: the line's
    // copies date its revocation, and a payment writes on the line itself, so they are today's (the slot's own listing
    // of the columns is no read).
    static const QRegularExpression assessmentsAsOf(
        R"(\(\s*\{\s*DocumentsAsOf\s*:[^}]*:\s*tbCashAssessment\s*\}\s*\)\s*(?:AS\s+)?(\w+))",
        QRegularExpression::CaseInsensitiveOption);
    for (auto m = assessmentsAsOf.globalMatch(command); m.hasNext();) {
        const QRegularExpressionMatch match = m.next();
        for (const char* column : {"ORNumber", "isPartial"})
            if (readsColumn(command, match.capturedStart(), match.captured(1), QLatin1String(column)))
                reads << match.captured(0).simplified() + QStringLiteral(": ") + QLatin1String(column);
    }
    // The rows a cancellation or a revocation removes: the transmittal rows, a salary deduction's preparations and a
    // referral discount's posted lines.
    for (const char* removed : {"tbTolvTransmittal", "tbPayrollDeduct", "TbDoctorsReferral"})
        for (const auto& [alias, read] : tableReads(command, QLatin1String(removed)))
            reads << read.simplified();
    // An examination's commission decided by the tag a run stamps on its line, as the tag stands today: the tag
    // compared or tested outside the slot that reads it as of a day (a line only listing the column decides nothing).
    static const QRegularExpression givenAsOf(R"(\{\s*CommissionGivenBy\s*:[^}]*\})",
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tagTested(
        R"((?:\b(?:ISNULL|COALESCE|LEN|LTRIM|RTRIM)\s*\(\s*)(?:\w+\.)?CommissionNum\b|\b(?:\w+\.)?CommissionNum\s*(?:=|<>|!=|\bIS\b|\bNOT\b|\bIN\b|\bLIKE\b|>|<))",
        QRegularExpression::CaseInsensitiveOption);
    const QString untagged = QString(command).remove(givenAsOf);
    for (auto m = tagTested.globalMatch(untagged); m.hasNext();)
        reads << m.next().captured(0).simplified();
    // What the payroll took, read from the preparations as they stand (the slot names no day).
    static const QRegularExpression deducted(R"(\{\s*SalaryDeducted\s*:[^,}]*\})",
                                             QRegularExpression::CaseInsensitiveOption);
    for (auto m = deducted.globalMatch(command); m.hasNext();)
        reads << m.next().captured(0).remove(u' ');
    reads.removeDuplicates();
    return reads;
}

void collectTodaysStates(const report::LayoutDef& layout, const QString& where, QStringList& found)
{
    if (ofAPeriodOrRange(layout))
        for (const report::TableDef& table : layout.tables)
            for (const QString& read : todaysStateReads(table.command))
                found << where + QStringLiteral(" / ") + table.name + QStringLiteral(": ") + read;
    for (const auto& sub : layout.subreports)
        collectTodaysStates(*sub, where + QStringLiteral(" / ") + sub->name, found);
}

} // namespace

QStringList LayoutsReadingTodaysStatesInAPeriod(const QString& folder)
{
    return acrossFolder(folder, collectTodaysStates);
}

QStringList LayoutsCountingCarriedLinesAsCharges(const QString& folder)
{
    return acrossFolder(folder, collectCarriedCharges);
}

QStringList LayoutsOfAnAccountReadingAStaysLinesWhole(const QString& folder)
{
    return acrossFolder(folder, collectWholeStaysOfAnAccount);
}

QStringList LayoutsReadingPastTheirPeriod(const QString& folder)
{
    return acrossFolder(folder, collectPeriodEnds);
}

QStringList LayoutsReadingTodaysAccountsInAPeriod(const QString& folder)
{
    return acrossFolder(folder, collectTodaysAccounts);
}

QStringList LayoutsChoosingStaysByTodaysAccountsInAPeriod(const QString& folder)
{
    return acrossFolder(folder, collectTodaysStays);
}

bool SaysToThisDay(const report::LayoutDef& layout)
{
    static const QRegularExpression toThisDay(R"(\bto\s+this\s+day\b)", QRegularExpression::CaseInsensitiveOption);
    QStringList heading{layout.title, layout.subtitle};
    for (const report::SectionDef* section : sectionsOf(layout))
        for (const report::RowDef& row : section->rows)
            for (const report::ItemDef& item : row.items)
                heading << item.text;
    return std::any_of(heading.begin(), heading.end(), [](const QString& text) { return text.contains(toThisDay); });
}

namespace {

// The start and the end of the innermost parenthesised statement around `at` of a command (EnclosingStatement's text).
QPair<qsizetype, qsizetype> enclosingSpan(const QString& command, qsizetype at)
{
    qsizetype start = at, end = at;
    for (int depth = 0; start > 0; --start) {
        const QChar c = command[start - 1];
        if (c == u')')
            ++depth;
        else if (c == u'(' && depth-- == 0)
            break;
    }
    for (int depth = 0; end < command.size(); ++end) {
        const QChar c = command[end];
        if (c == u'(')
            ++depth;
        else if (c == u')' && depth-- == 0)
            break;
    }
    return {start, end};
}

// The start and the end of the statement around `at` of a command: the innermost parentheses around it that hold a
// statement of their own (a sub-query's SELECT), or the whole command; a group of conditions is no statement.
QPair<qsizetype, qsizetype> statementSpan(const QString& command, qsizetype at)
{
    static const QRegularExpression select(R"(^\s*(?:SELECT|WITH)\b)", QRegularExpression::CaseInsensitiveOption);
    auto span = enclosingSpan(command, at);
    while (span.first > 0 && !command.mid(span.first, span.second - span.first).contains(select))
        span = enclosingSpan(command, span.first - 1);
    return span;
}

// The depth of parentheses at each character of a statement, a quoted text's own parentheses left aside.
QList<int> parenthesisDepths(const QString& statement)
{
    QList<int> depths(statement.size() + 1, 0);
    int depth = 0;
    bool quoted = false;
    for (qsizetype i = 0; i < statement.size(); ++i) {
        const QChar c = statement[i];
        if (c == u'\'')
            quoted = !quoted;
        else if (!quoted && c == u')')
            --depth;
        depths[i] = depth;
        if (!quoted && c == u'(')
            ++depth;
    }
    depths[statement.size()] = depth;
    return depths;
}

// Where the clause stands that a condition at `at` of a statement (a text of balanced parentheses: a statement, or
// the inside of a sub-query's) bounds every row of: the position of its WHERE, or of its ON, where the condition
// stands in the clause's top-level AND chain once the parentheses that only group an AND chain are resolved; -1 where
// it stands beside an OR, under a NOT, in a CASE, in a function's or a sub-query's parentheses, or in another clause
// (a select list, a HAVING), where it bounds only some of the rows or none.
qsizetype boundingClause(const QString& statement, qsizetype at)
{
    static const QRegularExpression word(R"(\b\w+\b)");
    static const QRegularExpression clause(
        R"(^(?:SELECT|FROM|WHERE|ON|JOIN|LEFT|RIGHT|INNER|FULL|CROSS|OUTER|GROUP|ORDER|HAVING|UNION)$)",
        QRegularExpression::CaseInsensitiveOption);
    // Words that make what follows them in a term of an AND chain hold for only some rows.
    static const QRegularExpression partial(R"(^(?:NOT|CASE|WHEN|THEN|ELSE|EXISTS|SELECT)$)",
                                            QRegularExpression::CaseInsensitiveOption);
    const QList<int> depth = parenthesisDepths(statement);
    // The words at the depth of `level` in [from, to), each with its position.
    const auto wordsAt = [&](qsizetype from, qsizetype to, int level) {
        QList<QPair<qsizetype, QString>> words;
        for (auto m = word.globalMatch(statement.mid(from, to - from)); m.hasNext();) {
            const QRegularExpressionMatch match = m.next();
            if (depth[from + match.capturedStart()] == level)
                words.append({from + match.capturedStart(), match.captured(0).toUpper()});
        }
        return words;
    };
    // Whether the words of one level of an AND chain leave `position` under every row: no OR outside a CASE among
    // them, and nothing that holds for some rows only in its own term (since the AND before it).
    const auto aChainAround = [&](const QList<QPair<qsizetype, QString>>& words, qsizetype position) {
        int cases = 0;
        bool ownTerm = false;
        for (qsizetype i = words.size() - 1; i >= 0; --i)
            if (words[i].first < position) {
                if (words[i].second == QLatin1String("AND") &&
                    !(i > 1 && words[i - 2].second == QLatin1String("BETWEEN")))
                    break;
                if (partial.match(words[i].second).hasMatch())
                    ownTerm = true;
            }
        if (ownTerm)
            return false;
        for (const auto& [at0, text] : words) {
            if (text == QLatin1String("CASE"))
                ++cases;
            else if (text == QLatin1String("END") && cases > 0)
                --cases;
            else if (text == QLatin1String("OR") && cases == 0)
                return false;
        }
        return true;
    };
    const auto previousWord = [&](qsizetype before) {
        qsizetype i = before;
        while (i > 0 && statement[i - 1].isSpace())
            --i;
        if (i > 0 && statement[i - 1] == u'(')
            return QStringLiteral("(");
        qsizetype start = i;
        while (start > 0 && (statement[start - 1].isLetterOrNumber() || statement[start - 1] == u'_'))
            --start;
        return statement.mid(start, i - start).toUpper();
    };
    const auto nextWord = [&](qsizetype after) {
        qsizetype i = after;
        while (i < statement.size() && statement[i].isSpace())
            ++i;
        if (i >= statement.size() || statement[i] == u')')
            return QStringLiteral(")");
        qsizetype end = i;
        while (end < statement.size() && (statement[end].isLetterOrNumber() || statement[end] == u'_'))
            ++end;
        return statement.mid(i, end - i).toUpper();
    };
    qsizetype position = at;
    // Each group of parentheses around the condition: an AND chain of its own, standing as one term of an AND chain.
    while (depth[position] > 0) {
        const int level = depth[position];
        qsizetype open = position;
        while (open > 0 && !(statement[open] == u'(' && depth[open] == level - 1))
            --open;
        qsizetype close = position;
        while (close < statement.size() && !(statement[close] == u')' && depth[close] == level - 1))
            ++close;
        if (!aChainAround(wordsAt(open + 1, close, level), position))
            return -1;
        const QString before = previousWord(open), after = nextWord(close + 1);
        if (!(before == u'(' || before == QLatin1String("AND") || before == QLatin1String("WHERE") ||
              before == QLatin1String("ON")) ||
            !(after == u')' || after == QLatin1String("AND") || clause.match(after).hasMatch()))
            return -1;
        position = open;
    }
    // The clause at the statement's own level: the last clause word before the condition, an AND chain up to the next.
    const QList<QPair<qsizetype, QString>> words = wordsAt(0, statement.size(), 0);
    qsizetype keyword = -1, next = statement.size();
    QString kind;
    for (const auto& [at0, text] : words)
        if (clause.match(text).hasMatch()) {
            if (at0 < position) {
                keyword = at0;
                kind = text;
            } else {
                next = at0;
                break;
            }
        }
    if (kind != QLatin1String("WHERE") && kind != QLatin1String("ON"))
        return -1;
    return aChainAround(wordsAt(keyword + kind.size(), next, 0), position) ? keyword : -1;
}

// Whether a bound at `at` of `command` bounds every row of the read at `read` of the same statement: it stands in the
// top-level AND chain of that statement's WHERE (of the read's branch of a UNION) or of the ON of the read's own join.
bool boundsTheRead(const QString& command, qsizetype read, qsizetype at)
{
    const auto [start, end] = statementSpan(command, read);
    if (at < start || at >= end)
        return false;
    const QString statement = command.mid(start, end - start);
    const qsizetype keyword = boundingClause(statement, at - start);
    if (keyword < 0)
        return false;
    const QList<int> depth = parenthesisDepths(statement);
    static const QRegularExpression unionOrJoin(R"(\b(UNION|JOIN)\b)", QRegularExpression::CaseInsensitiveOption);
    const qsizetype from = std::min(keyword, read - start), to = std::max(keyword, read - start);
    qsizetype lastJoin = -1;
    for (auto m = unionOrJoin.globalMatch(statement); m.hasNext();) {
        const QRegularExpressionMatch match = m.next();
        if (depth[match.capturedStart()] != 0)
            continue;
        const bool between = match.capturedStart() > from && match.capturedStart() < to;
        if (between && match.captured(1).compare(QLatin1String("UNION"), Qt::CaseInsensitive) == 0)
            return false;
        if (match.captured(1).compare(QLatin1String("JOIN"), Qt::CaseInsensitive) == 0 &&
            match.capturedStart() < keyword)
            lastJoin = match.capturedStart();
    }
    // An ON bounds the rows of the read it joins, alone.
    if (statement.mid(keyword, 2).compare(QLatin1String("ON"), Qt::CaseInsensitive) == 0)
        return lastJoin >= 0 && lastJoin < read - start && read - start < keyword;
    return true;
}

// Whether a text bounds the receivable lines' date where every row of the statement that bounds it is under the bound
// (TransDate compared by <, <= or BETWEEN in the top-level AND chain of a WHERE or an ON).
bool boundsEveryLinesDate(const QString& text)
{
    static const QRegularExpression bound(R"(\bTransDate\s*(?:<=?|BETWEEN\b))",
                                          QRegularExpression::CaseInsensitiveOption);
    for (auto m = bound.globalMatch(text); m.hasNext();) {
        const qsizetype at = m.next().capturedStart();
        const auto [start, end] = statementSpan(text, at);
        if (boundingClause(text.mid(start, end - start), at - start) >= 0)
            return true;
    }
    return false;
}

void collectLinesPastTheirMoment(const report::LayoutDef& layout, const QString& where, QStringList& found)
{
    static const QRegularExpression asOf(R"(\(\s*\{\s*LedgerAsOf\s*:([^}]*)\}\s*\)\s*(?:AS\s+)?(\w+))",
                                         QRegularExpression::CaseInsensitiveOption);
    for (const report::TableDef& table : layout.tables)
        for (auto m = asOf.globalMatch(table.command); m.hasNext();) {
            const QRegularExpressionMatch match = m.next();
            const QRegularExpression bound(
                QStringLiteral(R"(\b%1\.TransDate\s*<\s*DATEADD\s*\(\s*day\s*,\s*1\s*,\s*\{\?\s*%2\s*\}\s*\))")
                    .arg(QRegularExpression::escape(match.captured(2)),
                         QRegularExpression::escape(match.captured(1).trimmed())),
                QRegularExpression::CaseInsensitiveOption);
            // The bound counts where every line the read returns is under it.
            bool bounded = false;
            for (auto b = bound.globalMatch(table.command); b.hasNext() && !bounded;)
                bounded = boundsTheRead(table.command, match.capturedStart(), b.next().capturedStart());
            if (!bounded)
                found << where + QStringLiteral(" / ") + table.name + QStringLiteral(": ") +
                             match.captured(0).simplified();
        }
    for (const auto& sub : layout.subreports)
        collectLinesPastTheirMoment(*sub, where + QStringLiteral(" / ") + sub->name, found);
}

} // namespace

QStringList LayoutsReadingLinesPastTheirMoment(const QString& folder)
{
    return acrossFolder(folder, collectLinesPastTheirMoment);
}

QString EnclosingStatement(const QString& command, qsizetype at)
{
    const auto [start, end] = enclosingSpan(command, at);
    return command.mid(start, end - start);
}

namespace {

// The definition's own reading of the lines at an instant, written out whatever the tables' names and the moment: with
// the record of stamps (each line's stamp as of the instant) or without it (today's stamp).
const QRegularExpression& writtenOutLedgerAsOf(bool withStamps)
{
    const auto pattern = [](bool stamps) {
        QString text = QRegularExpression::escape(receivable::LedgerAsOfSql(
            QStringLiteral("LedgerTable0"), QStringLiteral("MovesTable0"), QStringLiteral("Moment0"), QString(),
            stamps ? QStringLiteral("StampsTable0") : QString()));
        text.replace(QStringLiteral("LedgerTable0"), QStringLiteral(R"([\w.]+)"))
            .replace(QStringLiteral("MovesTable0"), QStringLiteral(R"([\w.]+)"))
            .replace(QStringLiteral("StampsTable0"), QStringLiteral(R"([\w.]+)"))
            .replace(QStringLiteral("Moment0"), QStringLiteral(".*?"));
        return QRegularExpression(text, QRegularExpression::CaseInsensitiveOption);
    };
    static const QRegularExpression stamped = pattern(true), plain = pattern(false);
    return withStamps ? stamped : plain;
}

} // namespace

QStringList PeriodReadsOfTodaysAccounts(const QString& sql)
{
    static const QRegularExpression read(
        R"(\b(?:FROM|JOIN)\s+[\w.]*\b(tbTolvLedger|tbTolvMaster|tbPatient|tbOutPatient|tbTolvPartition)\s+(?:AS\s+)?(\w+))",
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression keyword(R"(^(WHERE|ON|GROUP|ORDER|INNER|LEFT|JOIN|UNION|SELECT|HAVING)$)",
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression summed(R"(\bsum\s*\()", QRegularExpression::CaseInsensitiveOption);
    QString text = sql.simplified();
    if (!statementOfAPeriod(text))
        return {};
    text.remove(writtenOutLedgerAsOf(true)).remove(writtenOutLedgerAsOf(false));
    QStringList found;
    for (auto m = read.globalMatch(text); m.hasNext();) {
        const QRegularExpressionMatch match = m.next();
        const QString row = QRegularExpression::escape(match.captured(2));
        if (keyword.match(match.captured(2)).hasMatch() ||
            !text.contains(QRegularExpression(QStringLiteral(R"(\b%1\.AccountNum\b)").arg(row),
                                              QRegularExpression::CaseInsensitiveOption)))
            continue;
        const bool lines = match.captured(1).compare(QLatin1String("tbTolvLedger"), Qt::CaseInsensitive) == 0;
        if (lines || text.contains(summed))
            found << match.captured(0).simplified();
    }
    return found;
}

namespace {

// The text of a C++ source's string literals, each followed by a blank, its comments left out.
QString literalsOf(const QString& source)
{
    QString text;
    const auto at = [&source](qsizetype i) { return i < source.size() ? source[i] : QChar(); };
    qsizetype i = 0;
    while (i >= 0 && i < source.size()) {
        const QChar c = source[i];
        if (c == u'/' && at(i + 1) == u'/') {
            i = source.indexOf(u'\n', i);
        } else if (c == u'/' && at(i + 1) == u'*') {
            const qsizetype end = source.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? end : end + 2;
        } else if (c == u'\'') {
            // A character: 'x' or '\x'.
            i += at(i + 1) == u'\\' ? 4 : 3;
        } else if (c == u'"' && i > 0 && source[i - 1] == u'R') {
            // A raw literal R"delimiter(...)delimiter".
            const qsizetype open = source.indexOf(u'(', i);
            const QString close = u')' + source.mid(i + 1, open - i - 1) + u'"';
            const qsizetype end = source.indexOf(close, open);
            if (open < 0 || end < 0)
                break;
            text += source.mid(open + 1, end - open - 1) + u' ';
            i = end + close.size();
        } else if (c == u'"') {
            for (++i; i < source.size() && source[i] != u'"'; ++i) {
                if (source[i] == u'\\')
                    ++i;
                else
                    text += source[i];
            }
            text += u' ';
            ++i;
        } else {
            ++i;
        }
    }
    return text;
}

// The definition's kind of a line written without one, written out over a line of any qualifier, its apostrophes
// as written (`quote` "'", or "''" inside a text the script executes).
QRegularExpression writtenOutReceivableKind(const QString& quote)
{
    QStringList parts =
        receivable::ReceivableKindSql(QStringLiteral("@")).replace(u'\'', QStringLiteral("`")).split(u'@');
    for (QString& part : parts)
        part = QRegularExpression::escape(part).replace(u'`', quote);
    return QRegularExpression(parts.join(QStringLiteral(R"((?:\w+\.)?)")));
}

} // namespace

namespace {

// A statement's unit of a source: a C++ function's string literals read together with its code, or a script's batch.
struct SourceUnit {
    QString name; // the path within the folder
    QString sql;
    QString code;
};

QList<SourceUnit> sourceUnits(const QString& folder, const QStringList& nameFilters)
{
    QDirIterator it(folder, nameFilters, QDir::Files, QDirIterator::Subdirectories);
    QStringList files;
    while (it.hasNext())
        files << it.next();
    files.sort();
    QList<SourceUnit> units;
    for (const QString& path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString source = QString::fromUtf8(file.readAll());
        const QString name = QDir(folder).relativeFilePath(path);
        // A script's batches each on its own; a C++ source's functions each on its own (a function ends at a brace
        // of the first column), its literals read together, as its statements are assembled from them.
        if (name.contains(QLatin1String(".sql")))
            for (const QString& batch : source.split(QRegularExpression(QStringLiteral(R"(\n\s*GO\s*\n)"))))
                units.append({name, batch, QString()});
        else
            for (const QString& function : source.split(QRegularExpression(QStringLiteral(R"(\n\}[^\n]*)"))))
                units.append({name, literalsOf(function), function});
    }
    return units;
}

} // namespace

QStringList SourcesReadingTodaysAccountsInAPeriod(const QString& folder, const QStringList& nameFilters)
{
    QStringList found;
    for (const SourceUnit& unit : sourceUnits(folder, nameFilters))
        for (const QString& read : PeriodReadsOfTodaysAccounts(unit.sql))
            found << unit.name + QStringLiteral(": ") + read;
    return found;
}

QStringList PeriodStayReadsOfTodaysAccounts(const QString& sql, const QString& code)
{
    // The definition's own reading of a stay's account at an instant, written out, whatever its tables and moment.
    static const QRegularExpression definition = [] {
        QString pattern = QRegularExpression::escape(
            staykind::StayAccountAtSql(QStringLiteral("RecordTable0"), QStringLiteral("Stay0"),
                                       QStringLiteral("Account0"), QStringLiteral("Moment0")));
        pattern.replace(QStringLiteral("RecordTable0"), QStringLiteral(R"([\w.]+)"))
            .replace(QStringLiteral("Stay0"), QStringLiteral(R"([\w.]+)"))
            .replace(QStringLiteral("Account0"), QStringLiteral(R"([\w.]+)"))
            .replace(QStringLiteral("Moment0"), QStringLiteral(".*?"));
        return QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption);
    }();
    QString text = sql.simplified();
    if (!statementOfAPeriod(text))
        return {};
    text.remove(definition);
    static const QRegularExpression tables(
        R"(\b(?:FROM|JOIN)\s+[\w.]*\b(?:tbPatient|tbOutPatient|tbTolvMaster)\b(?:\s+(?:AS\s+)?(\w+))?)",
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression keyword(
        R"(^(ON|WHERE|JOIN|LEFT|RIGHT|INNER|FULL|CROSS|GROUP|ORDER|UNION|WITH|HAVING|SELECT|ALL|SET|VALUES)$)",
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression bareAccount(R"((^|[^.\w])AccountNum\b)", QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    for (auto m = tables.globalMatch(text); m.hasNext();) {
        const QRegularExpressionMatch match = m.next();
        const QString alias = match.captured(1);
        const bool named = !alias.isEmpty() && !keyword.match(alias).hasMatch();
        const bool readsAccount =
            named ? text.contains(QRegularExpression(
                        QStringLiteral(R"(\b%1\.AccountNum\b)").arg(QRegularExpression::escape(alias)),
                        QRegularExpression::CaseInsensitiveOption))
                  : EnclosingStatement(text, match.capturedStart()).contains(bareAccount);
        if (readsAccount)
            found << (named ? match.captured(0) : match.captured(0).section(QLatin1Char(' '), 0, 1));
    }
    // The code that writes in a stay's account of today: the stays' table with their accounts, or the account of a
    // stay's bill.
    static const QRegularExpression written(
        R"(\b(?:(?:Embedded)?StaysSql\s*\(\s*\{[^}]*"AccountNum"|(?:RemainderAccountSql|StayAccountSql|AccountOfLineSql)\s*\())");
    static const QRegularExpression comments(R"(//[^\n]*|/\*.*?\*/)", QRegularExpression::DotMatchesEverythingOption);
    for (auto m = written.globalMatch(QString(code).remove(comments)); m.hasNext();) {
        const QString call = m.next().captured(0);
        found << call.left(call.indexOf(QLatin1Char('('))).trimmed() + QStringLiteral("(");
    }
    return found;
}

QStringList SourcesChoosingStaysByTodaysAccountsInAPeriod(const QString& folder, const QStringList& nameFilters)
{
    QStringList found;
    for (const SourceUnit& unit : sourceUnits(folder, nameFilters))
        for (const QString& read : PeriodStayReadsOfTodaysAccounts(unit.sql, unit.code))
            found << unit.name + QStringLiteral(": ") + read;
    return found;
}

QStringList HospitalsDateColumns(const QString& root)
{
    // A column's definition at the start of a line or after a parenthesis or a comma (CREATE TABLE's list, a
    // parameter's @ left aside), one that ALTER TABLE adds, and one the upgrade makes from a template
    // (CAST(NULL AS datetime) AS Column).
    static const QRegularExpression dated(
        R"((?:^|[(,]|\bADD\b)\s*(\w+)\s+(?:small)?date(?:time2?)?\b|\bAS\s+(?:small)?date(?:time2?)?\s*\)\s*AS\s+(\w+))",
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    const QDir tree(root);
    QStringList files{tree.filePath(QStringLiteral("sql/Upgrade.sql"))};
    const QDir schema(tree.filePath(QStringLiteral("src/platform/localserver/schema")));
    for (const QString& file : schema.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        files << schema.filePath(file);
    QStringList columns;
    for (const QString& path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QString text = QString::fromUtf8(file.readAll());
        text.remove(QRegularExpression(QStringLiteral("--[^\n]*")));
        for (auto m = dated.globalMatch(text); m.hasNext();) {
            const QRegularExpressionMatch match = m.next();
            const QString column = match.captured(1).isEmpty() ? match.captured(2) : match.captured(1);
            if (!columns.contains(column, Qt::CaseInsensitive))
                columns << column;
        }
    }
    columns.sort(Qt::CaseInsensitive);
    return columns;
}

QStringList TodaysStampReaders(const QString& code)
{
    // A function's definition: its name before its parameters, where a brace opens its body.
    static const QRegularExpression definition(R"(^\w[\w:<>,&*\s]*?\b(\w+)\s*\([^;{}]*\)\s*(?:const\s*)?\{)",
                                               QRegularExpression::MultilineOption);
    QStringList readers;
    if (!PeriodStateReadsOfToday(QStringLiteral("SELECT InvoiceNum WHERE TransDate <= ?1"), code).isEmpty())
        for (auto m = definition.globalMatch(code); m.hasNext();)
            readers << m.next().captured(1);
    return readers;
}

QStringList PeriodStateReadsOfToday(const QString& sql, const QString& code, const QStringList& todaysStampReaders)
{
    // The receivable lines at an instant written out with their stamps of today (no record of stamps named): a read
    // of the lines themselves, their select list up to the ledger's table.
    static const QRegularExpression todaysStamps = [] {
        const QString definition = receivable::LedgerAsOfSql(QStringLiteral("LedgerTable0"),
                                                             QStringLiteral("MovesTable0"), QStringLiteral("Moment0"));
        QString pattern =
            QRegularExpression::escape(definition.left(definition.indexOf(QStringLiteral("LedgerTable0")) + 14));
        pattern.replace(QStringLiteral("LedgerTable0"), QStringLiteral(R"([\w.]+)"));
        return QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption);
    }();
    QString text = sql.simplified();
    if (!statementOfAPeriod(text))
        return {};
    // The lines read with the stamps they had at the instant, written out, read no stamp of today.
    text.replace(writtenOutLedgerAsOf(true), QStringLiteral("SELECT 1 AS AsOfTheEnd"));
    text.replace(todaysStamps, QStringLiteral("SELECT L.* FROM Billing.dbo.tbTolvLedger L"));
    QStringList found = todaysStateReads(text);
    // The code that reads the lines at an instant with their stamps of today: a call of the definition that names no
    // record of stamps (fewer than five arguments), or of a function that makes such a call (`todaysStampReaders`).
    static const QRegularExpression comments(R"(//[^\n]*|/\*.*?\*/)", QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression call(
        QStringLiteral(R"(\b(LedgerAsOfSql%1)\s*\()")
            .arg(todaysStampReaders.isEmpty() ? QString() : u'|' + todaysStampReaders.join(u'|')));
    static const QRegularExpression stamp(R"(\bInvoiceNum\b)", QRegularExpression::CaseInsensitiveOption);
    const QString plain = QString(code).remove(comments);
    if (text.contains(stamp))
        for (auto m = call.globalMatch(plain); m.hasNext();) {
            const QRegularExpressionMatch match = m.next();
            int depth = 0, commas = 0;
            for (qsizetype i = match.capturedEnd() - 1; i < plain.size(); ++i) {
                const QChar c = plain[i];
                if (c == u'(')
                    ++depth;
                else if (c == u')' && --depth == 0)
                    break;
                else if (c == u',' && depth == 1)
                    ++commas;
            }
            if (match.captured(1) != QLatin1String("LedgerAsOfSql") || commas < 4)
                found << match.captured(1) + QStringLiteral("(: InvoiceNum");
        }
    found.removeDuplicates();
    return found;
}

QStringList SourcesReadingTodaysStatesInAPeriod(const QString& folder, const QStringList& nameFilters)
{
    const QList<SourceUnit> units = sourceUnits(folder, nameFilters);
    QStringList readers;
    for (const SourceUnit& unit : units)
        readers << TodaysStampReaders(unit.code);
    readers.removeDuplicates();
    QStringList found;
    for (const SourceUnit& unit : units)
        for (const QString& read : PeriodStateReadsOfToday(unit.sql, unit.code, readers))
            found << unit.name + QStringLiteral(": ") + read;
    return found;
}

namespace {

// The functions a C++ source's `code` (one function, as the checks split a source) defines.
QStringList definedFunctions(const QString& code)
{
    static const QRegularExpression definition(R"(^\w[\w:<>,&*\s]*?\b(\w+)\s*\([^;{}]*\)\s*(?:const\s*)?\{)",
                                               QRegularExpression::MultilineOption);
    QStringList names;
    for (auto m = definition.globalMatch(code); m.hasNext();)
        names << m.next().captured(1);
    return names;
}

const QRegularExpression& codeComments()
{
    static const QRegularExpression comments(R"(//[^\n]*|/\*.*?\*/)", QRegularExpression::DotMatchesEverythingOption);
    return comments;
}

} // namespace

QStringList LineReadsPastTheirMoment(const QString& sql, const QString& code, const QStringList& readersAtAMoment)
{
    const QString text = sql.simplified();
    static const QRegularExpression statement(R"(\bFROM\b)", QRegularExpression::CaseInsensitiveOption);
    if (!text.contains(statement) || boundsEveryLinesDate(text))
        return {};
    QStringList found;
    static const QRegularExpression record(R"(\bJOIN\s+[\w.]*\btbTolvLedgerAccount\b(?:\s+(?:AS\s+)?(?!ON\b)\w+)?)",
                                           QRegularExpression::CaseInsensitiveOption);
    for (auto m = record.globalMatch(text); m.hasNext();)
        found << m.next().captured(0);
    const QRegularExpression call(
        QStringLiteral(R"(\b(LedgerAsOfSql%1)\s*\()")
            .arg(readersAtAMoment.isEmpty() ? QString() : u'|' + readersAtAMoment.join(u'|')));
    const QString plain = QString(code).remove(codeComments());
    const QStringList defined = definedFunctions(plain);
    for (auto m = call.globalMatch(plain); m.hasNext();) {
        const QString called = m.next().captured(1);
        if (!defined.contains(called))
            found << called + QStringLiteral("(");
    }
    found.removeDuplicates();
    return found;
}

QStringList SourcesReadingLinesPastTheirMoment(const QString& folder, const QStringList& nameFilters)
{
    QList<SourceUnit> units = sourceUnits(folder, nameFilters);
    units.removeIf(
        [](const SourceUnit& unit) { return unit.name.endsWith(QLatin1String("receivable/LineAccount.cpp")); });
    // The functions that read the lines at a moment for their callers: those that call the definition.
    static const QRegularExpression definitionCalled(R"(\bLedgerAsOfSql\s*\()");
    QStringList readers;
    for (const SourceUnit& unit : units) {
        const QString plain = QString(unit.code).remove(codeComments());
        if (plain.contains(definitionCalled))
            for (const QString& name : definedFunctions(plain))
                if (name != QLatin1String("LedgerAsOfSql"))
                    readers << name;
    }
    readers.removeDuplicates();
    QStringList found;
    for (const SourceUnit& unit : units)
        for (const QString& read : LineReadsPastTheirMoment(unit.sql, unit.code, readers))
            found << unit.name + QStringLiteral(": ") + read;
    return found;
}

QStringList MovesToldByHand(const QString& root)
{
    static const QRegularExpression byHand(R"('MOVE'|"MOVE"|\bRevenueID\s+IS\s+(?:NOT\s+)?NULL\b)",
                                           QRegularExpression::CaseInsensitiveOption);
    const QList<QRegularExpression> definitionForms{writtenOutReceivableKind(QStringLiteral("'")),
                                                    writtenOutReceivableKind(QStringLiteral("''"))};
    const QString definition = QStringLiteral("src/platform/receivable/LineMeaning.");
    const struct {
        const char* folder;
        QStringList names;
    } places[] = {{"reports", {QStringLiteral("*.rpt"), QStringLiteral("*.part")}},
                  {"sql", {QStringLiteral("*.sql")}},
                  {"src", {QStringLiteral("*.cpp"), QStringLiteral("*.h")}}};
    QStringList found;
    const QDir tree(root);
    for (const auto& place : places) {
        QStringList files;
        for (QDirIterator it(tree.filePath(QLatin1String(place.folder)), place.names, QDir::Files,
                             QDirIterator::Subdirectories);
             it.hasNext();)
            files << tree.relativeFilePath(it.next());
        files.sort();
        for (const QString& path : files) {
            if (path.startsWith(definition))
                continue;
            QFile file(tree.filePath(path));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
            for (qsizetype n = 0; n < lines.size(); ++n) {
                QString line = lines[n];
                for (const QRegularExpression& form : definitionForms)
                    line.replace(form, QString());
                for (auto m = byHand.globalMatch(line); m.hasNext();)
                    found << QStringLiteral("%1:%2: %3").arg(path).arg(n + 1).arg(m.next().captured(0));
            }
        }
    }
    return found;
}

namespace {

void collectPartialBalances(const report::LayoutDef& layout, const QString& where, QStringList& found)
{
    static const QRegularExpression balance(
        R"((?:\bROUND\s*\(\s*)?\bsum\s*\(\s*(\w+)\.Amount\s*\)(?:\s*,\s*\d+\s*\))?\s+AS\s+Balance\b)",
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression oneKind(
        R"(\{\s*(?:LedgerKind|LedgerCredit|LedgerLowers|PaidInMoney|Kind)\s*:|\bAS\s+Charges\b)",
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression groupBy(R"(\bGROUP\s+BY\b)", QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression whereWord(R"(\bWHERE\b)", QRegularExpression::CaseInsensitiveOption);
    for (const report::TableDef& table : layout.tables) {
        QStringList reads;
        for (auto m = balance.globalMatch(table.command); m.hasNext();) {
            const QRegularExpressionMatch match = m.next();
            const QString statement = EnclosingStatement(table.command, match.capturedStart());
            const qsizetype from = statement.indexOf(whereWord);
            if (from < 0)
                continue;
            const qsizetype to = statement.indexOf(groupBy, from);
            const QString condition = statement.mid(from, to < 0 ? -1 : to - from);
            const QString alias = QRegularExpression::escape(match.captured(1));
            const QRegularExpression start(
                QStringLiteral(R"(\b%1\.TransDate\s*>=?\s*\{\?\s*\w*(?:Begin|Start|From)\w*\s*\})").arg(alias),
                QRegularExpression::CaseInsensitiveOption);
            const QRegularExpression stamp(
                QStringLiteral(
                    R"(LTRIM\s*\(\s*RTRIM\s*\(\s*ISNULL\s*\(\s*%1\.InvoiceNum\s*,\s*''\s*\)\s*\)\s*\)\s*(?:=|<>)\s*'')")
                    .arg(alias),
                QRegularExpression::CaseInsensitiveOption);
            if (const auto bound = start.match(condition); bound.hasMatch() && !statement.contains(oneKind))
                reads << QStringLiteral("from the period's start: ") + bound.captured(0);
            if (const auto chosen = stamp.match(condition); chosen.hasMatch())
                reads << QStringLiteral("by a line's stamp: ") + chosen.captured(0);
        }
        reads.removeDuplicates();
        for (const QString& read : reads)
            found << where + QStringLiteral(" / ") + table.name + QStringLiteral(": ") + read;
    }
    for (const auto& sub : layout.subreports)
        collectPartialBalances(*sub, where + QStringLiteral(" / ") + sub->name, found);
}

} // namespace

QStringList LayoutsSummingPartOfABalance(const QString& folder)
{
    return acrossFolder(folder, collectPartialBalances);
}

} // namespace support
