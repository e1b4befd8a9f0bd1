#include "platform/db/Error.h"
#include "platform/db/WorkRows.h"
#include "platform/localserver/LocalConnection.h"
#include "platform/localserver/LocalServer.h"
#include "platform/localserver/Registry.h"
#include "platform/localserver/dialect/Translator.h"
#include "platform/report/Fill.h"
#include "platform/report/Layout.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <sqlite3.h>

#include <gtest/gtest.h>

// The hospital's SQL Server runs every report the program prints and every statement its windows send: each table
// and column they read is one the hospital's catalog names (sql/HospitalCatalog.tsv) or one sql/Upgrade.sql makes
// where the server lacks it, and each procedure or function a layout calls is one the server has
// (sql/HospitalProcedures.tsv).
namespace {

QString sourceFile(const QString& path)
{
    QFile file(QDir(qEnvironmentVariable("AR_SOURCE_DIR")).filePath(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(file.readAll());
}

QString tableKey(const QString& database, const QString& table)
{
    return (database + QStringLiteral("..") + table).toLower();
}

// The tables of the hospital's server the program may read, with their columns, lower case.
class HospitalServer {
public:
    // The catalog: one table a line, "database<TAB>table<TAB>column, column, ...", under a heading line.
    void AddCatalog(const QString& tsv)
    {
        const QStringList lines = tsv.split(u'\n', Qt::SkipEmptyParts);
        for (const QString& line : lines.mid(1)) {
            const QStringList cells = line.split(u'\t');
            QSet<QString>& columns = columns_[tableKey(cells.value(0), cells.value(1))];
            for (const QString& column : cells.value(2).split(u',', Qt::SkipEmptyParts))
                columns << column.trimmed().toLower();
        }
    }

    // What the upgrade script makes: the tables it selects into, the columns it adds and the procedures and
    // functions it creates (in the database the script uses there).
    void AddUpgrade(const QString& script)
    {
        static const QRegularExpression created(R"(\bCREATE\s+(?:PROC(?:EDURE)?|FUNCTION)\s+(?:dbo\.)?(\w+))",
                                                QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression used(R"(^\s*USE\s+(\w+))", QRegularExpression::CaseInsensitiveOption |
                                                                       QRegularExpression::MultilineOption);
        for (auto m = created.globalMatch(script); m.hasNext();) {
            const QRegularExpressionMatch match = m.next();
            QString database;
            for (auto u = used.globalMatch(script.left(match.capturedStart())); u.hasNext();)
                database = u.next().captured(1);
            procedures_ << tableKey(database, match.captured(1));
        }
        static const QRegularExpression added(R"(ALTER\s+TABLE\s+(\w+)\.(?:dbo)?\.(\w+)\s+ADD\s+(\w+))",
                                              QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression made(R"(SELECT\s+((?:(?!\bSELECT\b).)*?)\s+INTO\s+(\w+)\.(?:dbo)?\.(\w+))",
                                             QRegularExpression::CaseInsensitiveOption |
                                                 QRegularExpression::DotMatchesEverythingOption);
        static const QRegularExpression alias(R"(\bAS\s+(\w+))", QRegularExpression::CaseInsensitiveOption);
        // A column added to a table the server lacks makes no table: the script stops there.
        for (auto m = added.globalMatch(script); m.hasNext();) {
            const QRegularExpressionMatch match = m.next();
            added_[tableKey(match.captured(1), match.captured(2))] << match.captured(3).toLower();
        }
        for (auto m = made.globalMatch(script); m.hasNext();) {
            const QRegularExpressionMatch match = m.next();
            QSet<QString>& columns = columns_[tableKey(match.captured(2), match.captured(3))];
            for (auto a = alias.globalMatch(match.captured(1)); a.hasNext();)
                columns << a.next().captured(1).toLower();
        }
        // A view the script makes: its columns those its first query names.
        static const QRegularExpression view(R"(\bCREATE\s+VIEW\s+(?:dbo\.)?(\w+)\s+AS\s+SELECT\s+(.*?)\s+FROM\b)",
                                             QRegularExpression::CaseInsensitiveOption |
                                                 QRegularExpression::DotMatchesEverythingOption);
        for (auto m = view.globalMatch(script); m.hasNext();) {
            const QRegularExpressionMatch match = m.next();
            QString database;
            for (auto u = used.globalMatch(script.left(match.capturedStart())); u.hasNext();)
                database = u.next().captured(1);
            QSet<QString>& columns = columns_[tableKey(database, match.captured(1))];
            for (const QString& column : match.captured(2).split(u','))
                columns << column.trimmed().section(u'.', -1).section(u' ', -1).toLower();
        }
    }

    // The procedures and functions of the server: one a line, "database<TAB>name", under a heading line.
    void AddProcedures(const QString& tsv)
    {
        const QStringList lines = tsv.split(u'\n', Qt::SkipEmptyParts);
        for (const QString& line : lines.mid(1)) {
            const QStringList cells = line.split(u'\t');
            procedures_ << tableKey(cells.value(0).trimmed(), cells.value(1).trimmed());
        }
    }

    bool HasTable(const QString& table) const { return columns_.contains(table); }
    bool HasProcedure(const QString& procedure) const { return procedures_.contains(procedure); }
    bool HasColumn(const QString& table, const QString& column) const
    {
        return columns_.value(table).contains(column.toLower()) || added_.value(table).contains(column.toLower());
    }

private:
    QHash<QString, QSet<QString>> columns_; // the tables there, with the columns known
    QHash<QString, QSet<QString>> added_;   // the columns the script adds where they are missing
    QSet<QString> procedures_;              // the procedures and functions there
};

// What a layout reads: "database..table" with a column, or without one for a view, and where it is read.
struct Read {
    QString table, column, where;
    bool procedure = false; // a procedure or function called, "database..name"
};

// What a statement reads, and the embedded server's own triggers, whose reads stand for what the hospital's server
// does by itself.
struct Reading {
    QList<Read>* out;
    const QSet<QString>* triggers;
};

// SQLite names every column a statement reads while it is prepared; a view's columns come from the view.
int recordRead(void* reading, int action, const char* table, const char* column, const char* database, const char* view)
{
    const Reading& r = *static_cast<Reading*>(reading);
    if (view && r.triggers->contains(QString::fromUtf8(view).toLower()))
        return SQLITE_OK;
    void* reads = r.out;
    if (action == SQLITE_FUNCTION && column) {
        // A function of the hospital's server is registered as udf_<database>_<name>.
        const QString name = QString::fromUtf8(column);
        for (const QString& db : localserver::dialect::DatabaseNames()) {
            const QString prefix = localserver::dialect::UserFunctionSqlName(db, QString());
            if (name.startsWith(prefix, Qt::CaseInsensitive))
                static_cast<QList<Read>*>(reads)->append({tableKey(db, name.mid(prefix.size())), {}, {}, true});
        }
    } else if (action == SQLITE_READ && database && table) {
        auto* out = static_cast<QList<Read>*>(reads);
        if (view)
            out->append({tableKey(QString::fromUtf8(database), QString::fromUtf8(view)), QString(), QString()});
        else
            out->append({tableKey(QString::fromUtf8(database), QString::fromUtf8(table)),
                         QString::fromUtf8(column ? column : ""), QString()});
    }
    return SQLITE_OK;
}

// The reads of translated steps; false when one does not prepare (a layout's must, a window's text may be a piece of
// a statement the window completes).
bool readsOfSteps(localserver::LocalConnection& connection, const QList<localserver::dialect::Step>& steps,
                  const QString& where, QList<Read>& out)
{
    static const QSet<QString> triggers = [&connection] {
        QSet<QString> names;
        for (const QString& database : localserver::dialect::DatabaseNames() + QStringList{QStringLiteral("temp")}) {
            const QByteArray sql = ("SELECT name FROM " + database + ".sqlite_master WHERE type = 'trigger'").toUtf8();
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(connection.Handle(), sql.constData(), int(sql.size()), &statement, nullptr) ==
                SQLITE_OK)
                while (sqlite3_step(statement) == SQLITE_ROW)
                    names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)))
                                 .toLower();
            sqlite3_finalize(statement);
        }
        return names;
    }();
    bool prepares = true;
    for (const localserver::dialect::Step& step : steps) {
        if (step.kind == localserver::dialect::Step::Kind::Call)
            out.append({tableKey(step.call.database, step.call.name), QString(), where, true});
        else if (!step.sql.isEmpty()) {
            QList<Read> reads;
            Reading reading{&reads, &triggers};
            sqlite3_set_authorizer(connection.Handle(), recordRead, &reading);
            sqlite3_stmt* prepared = nullptr;
            const QByteArray sql = step.sql.toUtf8();
            const int result =
                sqlite3_prepare_v2(connection.Handle(), sql.constData(), int(sql.size()), &prepared, nullptr);
            sqlite3_finalize(prepared);
            sqlite3_set_authorizer(connection.Handle(), nullptr, nullptr);
            if (result != SQLITE_OK)
                return false;
            for (Read& read : reads)
                out.append({read.table, read.column, where, read.procedure});
        }
        prepares = readsOfSteps(connection, step.body, where, out) &&
                   readsOfSteps(connection, step.elseBody, where, out) && prepares;
    }
    return prepares;
}

void readsOfLayout(localserver::LocalConnection& connection, const report::LayoutDef& layout, const QString& where,
                   QList<Read>& out)
{
    for (const report::TableDef& table : layout.tables) {
        // Every table is pointed at the billing database when the report is prepared.
        const QString location = QStringLiteral("Billing") + table.location.mid(table.location.indexOf(u'.'));
        const QString at = where + QStringLiteral(" / ") + table.name;
        try {
            EXPECT_TRUE(readsOfSteps(
                connection,
                localserver::dialect::Translate(report::CommandText(table, location, layout.parameters, {}), connection)
                    .steps,
                at, out))
                << at.toStdString() << ": " << sqlite3_errmsg(connection.Handle());
        } catch (const db::Error& e) {
            ADD_FAILURE() << at.toStdString() << ": " << e.Description().toStdString();
        }
    }
    for (const auto& sub : layout.subreports)
        readsOfLayout(connection, *sub, where + QStringLiteral(" / ") + sub->name, out);
}

// The statements of a source: its string literals, comments left out, each run of literals that one expression joins
// ("Select ... Where IDNum = '" + stay + "'", adjacent literals, QStringLiteral pieces) read as one text with a
// plain value where the program puts one ('0'), and a number for each %1 an arg() fills.
QStringList statementsOf(const QString& source)
{
    static const QRegularExpression joined(
        R"(^\)*\s*\+[^;{}"]*\+\s*(QStringLiteral\(|QString\(|QLatin1String\(|u)?$|^\s*$)");
    static const QRegularExpression argument(R"(%\d)");
    static const QRegularExpression endsWithAValue(R"(^\)*\s*\+[^;{}"]*;)");
    QStringList statements;
    QString gap;
    bool open = false; // the last literal may go on
    for (qsizetype i = 0; i < source.size(); ++i) {
        if (source.mid(i, 2) == u"//") {
            i = source.indexOf(u'\n', i);
            if (i < 0)
                break;
        } else if (source.mid(i, 2) == u"/*") {
            i = source.indexOf(QStringLiteral("*/"), i);
            if (i < 0)
                break;
            ++i;
        } else if (source[i] == u'\'' && i + 2 < source.size()) {
            i += source[i + 1] == u'\\' ? 3 : 2; // a character literal
            open = false;
        } else if (source[i] == u'"') {
            QString literal;
            for (++i; i < source.size() && source[i] != u'"'; ++i) {
                if (source[i] == u'\\')
                    ++i;
                literal += source[i];
            }
            literal.replace(argument, QStringLiteral("0"));
            if (open && gap.size() < 200 && joined.match(gap).hasMatch()) {
                statements.last() += (gap.trimmed().isEmpty() ? QString() : QStringLiteral("0")) + literal;
            } else {
                // A statement that ends with a value the program adds (" + QString::number(n);").
                if (open && gap.contains(endsWithAValue))
                    statements.last() += QStringLiteral("0");
                statements << literal;
            }
            open = true;
            gap.clear();
        } else if (open) {
            gap += source[i];
        }
    }
    if (open && gap.contains(endsWithAValue))
        statements.last() += QStringLiteral("0");
    return statements;
}

// What the hospital's server lacks of what the layouts of `reports` read (each table and column) or call (each
// procedure and function, "name()") and of what the statements of the program's sources under `sources` name (each
// table) and read (each column of a whole statement): the embedded server's procedures stand for the hospital's own,
// and what they read is theirs. One finding a table, column or procedure, with its first reader.
QStringList NotOnTheHospitalServer(const HospitalServer& hospital, const QString& reports, const QString& sources)
{
    const std::shared_ptr<localserver::LocalServer> server = localserver::LocalServer::OpenInMemory();
    const std::unique_ptr<localserver::LocalConnection> connection = server->Connect();
    QList<Read> reads;
    for (const QString& file : QDir(reports).entryList({QStringLiteral("*.rpt")}, QDir::Files, QDir::Name))
        readsOfLayout(*connection, report::LoadLayout(QDir(reports).filePath(file)), file, reads);
    static const QRegularExpression named(
        R"(\b(Billing|Patient_Data|Build_File|Payroll|ACCOUNTING|Password|Prepaid|Station|Inventory)\s*\.\s*(?:dbo)?\s*\.\s*(\w+))",
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression everyColumn(R"(\bSELECT\s+(TOP\s+\d+\s+)?(\w+\.)?\*)",
                                                QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression statementStart(R"(^\s*(SELECT|INSERT|UPDATE|DELETE)\b)",
                                                   QRegularExpression::CaseInsensitiveOption);
    for (QDirIterator it(sources, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString path = it.next();
        const QString file = QDir(sources).relativeFilePath(path);
        if (file.startsWith(QLatin1String("platform/localserver/")))
            continue;
        QFile source(path);
        if (!source.open(QIODevice::ReadOnly))
            continue;
        for (const QString& statement : statementsOf(QString::fromUtf8(source.readAll()))) {
            for (auto m = named.globalMatch(statement); m.hasNext();) {
                const QRegularExpressionMatch match = m.next();
                // Procedures and functions are called, not read.
                if (connection->HasTable(match.captured(1), match.captured(2)))
                    reads.append({tableKey(match.captured(1), match.captured(2)), QString(), file});
            }
            // A whole statement is translated as the server reads it, and its columns are held against the catalog;
            // a piece the window completes elsewhere names its tables alone, and "Select *" reads whatever columns
            // the server's table has.
            if (!statement.contains(named) || !statement.contains(statementStart) || statement.contains(everyColumn))
                continue;
            try {
                QList<Read> columns;
                if (readsOfSteps(*connection, localserver::dialect::Translate(statement, *connection).steps, file,
                                 columns))
                    for (const Read& read : columns)
                        if (!read.procedure)
                            reads.append(read);
            } catch (const db::Error&) {
            }
        }
    }
    QMap<QString, QString> missing;
    for (const Read& read : reads) {
        const QString what = read.procedure
                                 ? (hospital.HasProcedure(read.table) ? QString() : read.table + QStringLiteral("()"))
                             : !hospital.HasTable(read.table) ? read.table
                             : !read.column.isEmpty() && !hospital.HasColumn(read.table, read.column)
                                 ? read.table + u'.' + read.column.toLower()
                                 : QString();
        if (!what.isEmpty() && !missing.contains(what))
            missing.insert(what, what + QStringLiteral(" (") + read.where + u')');
    }
    return missing.values();
}

HospitalServer TheHospitalsServer()
{
    HospitalServer hospital;
    hospital.AddCatalog(sourceFile("sql/HospitalCatalog.tsv"));
    hospital.AddProcedures(sourceFile("sql/HospitalProcedures.tsv"));
    hospital.AddUpgrade(sourceFile("sql/Upgrade.sql"));
    return hospital;
}

TEST(HospitalServer, EveryTableAndColumnTheReportsAndWindowsReadIsThereOrMadeByTheUpgrade)
{
    const QDir tree(qEnvironmentVariable("AR_SOURCE_DIR"));
    EXPECT_EQ(NotOnTheHospitalServer(TheHospitalsServer(), tree.filePath("reports/REPORTS_DEMO"), tree.filePath("src")),
              QStringList());
}

// The check itself, shown a layout that reads a column the hospital's table lacks and calls a procedure the server
// lacks, and a window's statements that read a table only the embedded server has and a column the hospital's table
// lacks.
TEST(HospitalServer, TheCheckNamesAColumnAndATableTheHospitalLacks)
{
    const QDir sample(QDir(qEnvironmentVariable("AR_SOURCE_DIR")).filePath("tests/support/hospital"));
    ASSERT_TRUE(sample.exists("reports/ReadsWhatTheHospitalLacks.rpt"));
    HospitalServer hospital;
    hospital.AddCatalog("database\ttable\tcolumns\nBilling\ttbTolvLedger\tIDNum, Amount\n");
    hospital.AddUpgrade("IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'Kind' AND OBJECT_ID = "
                        "OBJECT_ID(N'Billing..tbTolvLedger'))\nBEGIN\n    ALTER TABLE Billing..tbTolvLedger ADD Kind "
                        "varchar(12) NULL\nEND\n");
    hospital.AddProcedures("database\tprocedure or function\nBilling\tsp_TOLV_ComputeCompleteHospitalBill\n");
    EXPECT_EQ(NotOnTheHospitalServer(hospital, sample.filePath("reports"), sample.filePath("src")),
              (QStringList{"billing..sp_tolv_repagingreport() (ReadsWhatTheHospitalLacks.rpt / A)",
                           "billing..tbtolvledger.refnum (ReadsWhatTheHospitalLacks.rpt / L)",
                           "billing..tbtolvledger.transdate (reportwindows/ReadsAWorkTable.cpp)",
                           "billing..tbtolvsoalines (reportwindows/ReadsAWorkTable.cpp)"}));
    // A procedure the script creates where the server lacks it is there.
    hospital.AddUpgrade(
        "USE Billing\nGO\nIF NOT EXISTS (SELECT 1 FROM SYS.objects WHERE name = N'sp_TOLV_RepAgingReport' "
        "AND type = N'P')\n    EXEC sp_executesql N'CREATE PROCEDURE dbo.sp_TOLV_RepAgingReport\n    "
        "@BeginDate datetime\nAS\nSELECT 1'\nGO\n");
    EXPECT_FALSE(NotOnTheHospitalServer(hospital, sample.filePath("reports"), sample.filePath("src"))
                     .contains("billing..sp_tolv_repagingreport() (ReadsWhatTheHospitalLacks.rpt / A)"));
}

// Each column the upgrade script adds to a table: the table ("database..table", lower case), its name as the script
// writes it and the column (lower case).
struct AddedColumn {
    QString table, name, column;
};
QList<AddedColumn> ColumnsTheScriptAdds(const QString& script)
{
    static const QRegularExpression added(R"(ALTER\s+TABLE\s+(\w+)\.(?:dbo)?\.(\w+)\s+ADD\s+(\w+))",
                                          QRegularExpression::CaseInsensitiveOption);
    QList<AddedColumn> columns;
    for (auto m = added.globalMatch(script); m.hasNext();) {
        const QRegularExpressionMatch match = m.next();
        columns.append(
            {tableKey(match.captured(1), match.captured(2)), match.captured(2), match.captured(3).toLower()});
    }
    return columns;
}

// The tables the program alone fills and reads back, though not named tbTolv...: a stay's charges listed for an HMO
// statement (filled by the program's procedure, marked line by line by its window, printed by its layout) and the
// snapshot of a transmittal kept for its reprint (written when the program generates the transmittal, read when it
// prints it again). No other program of the hospital writes or reads them: they are the program's own.
const QSet<QString>& TheProgramsOwnTables()
{
    static const QSet<QString> tables{"billing..tmphmo", "billing..tbendorsementreprint"};
    return tables;
}

// A column the upgrade adds to a table another program of the hospital owns (billing, cashiering, the doctors'
// module, payroll, the master files: every table not named tbTolv...) changes that program's table under it: an INSERT
// of its own without a column list, or a SELECT * copied into a table of the same shape, fails from then on. The
// script may add to such a table only a column the hospital's catalog names for it (sql/HospitalCatalog.tsv: the
// guarded add then changes nothing on the hospital's server and fills an older server's gap); what the program keeps
// of its own goes into a table of its own (as tbTolvLumpSumCancel keeps when a lump sum was cancelled). Each finding
// "database..table.column", lower case, sorted.
QStringList ColumnsAddedToAPeersTable(const QString& catalog, const QString& script)
{
    QHash<QString, QSet<QString>> named;
    for (const QString& line : catalog.split(u'\n', Qt::SkipEmptyParts).mid(1)) {
        const QStringList cells = line.split(u'\t');
        for (const QString& column : cells.value(2).split(u',', Qt::SkipEmptyParts))
            named[tableKey(cells.value(0), cells.value(1))] << column.trimmed().toLower();
    }
    QStringList found;
    for (const AddedColumn& added : ColumnsTheScriptAdds(script))
        if (!added.name.startsWith(QLatin1String("tbTolv"), Qt::CaseInsensitive) &&
            !TheProgramsOwnTables().contains(added.table) && !named.value(added.table).contains(added.column))
            found << added.table + u'.' + added.column;
    found.removeDuplicates();
    found.sort();
    return found;
}

// What the hospital's own procedures are given for the rows they write, which the catalog cannot name a column for:
// the kind of charge of a bill line (a value of the ledger-line call that writes it, 'PK' for a package's line), the
// control number of a discount's detail row (a value of both calls that save one), the time a user logged in (a
// value of the log-in call that writes the log's row), an itemized allocation's description, amount, PHIC, excess,
// discount and side (values of the call that saves the allocation), a rental assessment line's occupant keys and
// name, date, quantity, item, occupant code and remarks (values of the call that posts it), a lump-sum receipt's
// account, collector and date (values of the call that corrects a receipt's data), a section head's name, title and
// active mark (values of the call that saves one), a patient's sex and barangay (values of the call that updates the
// master file) and a stay's account (the value of the call that changes it). The row holds them on the hospital's
// server; the guarded add fills an older server's gap.
const QMap<QString, QStringList>& GivenToTheRowsOwnProcedure()
{
    static const QMap<QString, QStringList> columns{
        {"billing..tbbilldailybill", {"chargekind"}},
        {"billing..tbbillhmochargesdetailed_temp", {"amount", "description", "discount", "drcr", "excess", "phic"}},
        {"billing..tbbillopdailyout", {"chargekind"}},
        {"billing..tbbilling_userlogin", {"logindate"}},
        {"billing..tbbillingdiscountdetails", {"controlnum"}},
        {"billing..tbcashassessment", {"doctorid", "hospnum", "itemid", "name", "quantity", "remarks", "transdate"}},
        {"billing..tbcashlumpsum", {"accountnum", "collectorid", "transdate"}},
        {"build_file..tbcosectionhead", {"name", "status", "title"}},
        {"patient_data..tbmaster", {"sex"}},
        {"patient_data..tbmaster2", {"address2"}},
        {"patient_data..tbpatient", {"accountnum"}},
    };
    return columns;
}

// The columns of the program's own that the upgrade still adds to other programs' tables, by table: each is to move
// into a table of the program's own, read and written in one place, and leaves this list when it does; the check
// fails on any column added beyond it. A column here is one the hospital's catalog does not name for its table: the
// program's own facts about another program's rows (a lump sum's cancel mark as this program reads it), and the columns
// the program's layouts and windows read of the master files, the cashier's and the doctors' module's tables beyond
// what the catalog names.
const QMap<QString, QStringList>& NotYetMoved()
{
    static const QMap<QString, QStringList> columns{
        // A lump sum's cancel: the cashiering module marks it in this column, and nothing else on the hospital's
        // server holds it (tbTolvLumpSumCancel keeps only the date the mark was set, which its trigger reads here);
        // one rule reads it (documents::ReceiptHoldsMoneySql). It stays, as nothing sound can take its place: no
        // column the catalog names for the cashier's tables holds a cancel (tbCashLumpSum: RefNum, Amount,
        // CheckNum; tbCashORMaster: RefNum, TransDate, Amount), the mark is the module's own writing, which no table
        // of the program's can stand in for (a receipt cancelled before the trigger ran has no row there, and the
        // trigger itself reads the mark), and the guarded add only fills the gap of a server whose module predates
        // the mark.
        {"billing..tbcashlumpsum", {"status"}},
        // A rental assessment line's instant of writing (its trigger gives it), by which a period's rental prints tell
        // a bill charged again after the period's was revoked from a bill the period had. It stays: the line has no
        // key (the cashier's table is not the program's to give one), so no row of a table of the program's own could
        // name the line it dates, and a copy of the line's columns would not tell two lines alike apart.
        {"billing..tbcashassessment", {"enteredon"}},
    };
    return columns;
}

TEST(HospitalServer, TheUpgradeAddsToAnotherProgramsTableOnlyWhatItsCatalogNames)
{
    QStringList expected;
    for (const QMap<QString, QStringList>* list : {&GivenToTheRowsOwnProcedure(), &NotYetMoved()})
        for (auto it = list->cbegin(); it != list->cend(); ++it)
            for (const QString& column : it.value())
                expected << it.key() + u'.' + column;
    expected.sort();
    EXPECT_EQ(ColumnsAddedToAPeersTable(sourceFile("sql/HospitalCatalog.tsv"), sourceFile("sql/Upgrade.sql")),
              expected);
}

// The check itself, shown a script that adds the cancel date to the cashier's lump sums: named, while a column the
// catalog names for its table (the guarded add fills an older server's gap) and a column of a table of the program's
// own (a tbTolv table, the HMO statement's list of charges) are not.
TEST(HospitalServer, TheUpgradeCheckNamesAColumnAddedToAnotherProgramsTable)
{
    const QString catalog = "database\ttable\tcolumns\nBilling\ttbCashLumpSum\tRefNum, Amount, Status\n";
    const QString script =
        "IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'CancelDate' AND OBJECT_ID = "
        "OBJECT_ID(N'Billing..tbCashLumpSum'))\nBEGIN\n    ALTER TABLE Billing..tbCashLumpSum ADD CancelDate datetime "
        "NULL\nEND\nGO\n"
        "ALTER TABLE Billing.dbo.tbCashLumpSum ADD Status varchar(1) NULL\nGO\n"
        "ALTER TABLE Billing..tbTolvLumpSumCancel ADD CancelDate datetime NULL\nGO\n"
        "ALTER TABLE Billing..tmpHMO ADD Description varchar(100) NULL\nGO\n"
        "ALTER TABLE Build_File..tbCoDoctor ADD BankAccount varchar(20) NULL\nGO\n";
    EXPECT_EQ(ColumnsAddedToAPeersTable(catalog, script),
              (QStringList{"billing..tbcashlumpsum.canceldate", "build_file..tbcodoctor.bankaccount"}));
}

// A table the program writes by an INSERT without a column list (its values, or a SELECT's columns, taken by position)
// breaks the moment the upgrade gives it one more column: every such insert is refused from then on, whether the
// catalog names the column or not (a referral posting's header has six columns, the posting date fifth, whatever the
// hospital calls it). Each finding "database..table.column" the script adds to a table one of `sources` writes so.
QStringList ColumnsAddedToATableWrittenByPosition(const QString& script, const QStringList& sources)
{
    static const QRegularExpression byPosition(
        R"(\bINSERT\s+INTO\s+(\w+)\s*\.\s*(?:dbo)?\s*\.\s*(\w+)\s*(?:VALUES\s*\(|SELECT\b))",
        QRegularExpression::CaseInsensitiveOption);
    QSet<QString> written;
    for (const QString& source : sources)
        for (auto m = byPosition.globalMatch(source); m.hasNext();) {
            const QRegularExpressionMatch match = m.next();
            written << tableKey(match.captured(1), match.captured(2));
        }
    QStringList found;
    for (const AddedColumn& added : ColumnsTheScriptAdds(script))
        if (written.contains(added.table))
            found << added.table + u'.' + added.column;
    found.removeDuplicates();
    found.sort();
    return found;
}

// The program's own sources: its windows' statements (the embedded server's procedures stand for the hospital's).
QStringList ProgramSources()
{
    const QString root = QDir(qEnvironmentVariable("AR_SOURCE_DIR")).filePath(QStringLiteral("src"));
    QStringList sources;
    for (QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString path = it.next();
        if (QDir(root).relativeFilePath(path).startsWith(QLatin1String("platform/localserver/")))
            continue;
        QFile source(path);
        if (source.open(QIODevice::ReadOnly))
            sources << QString::fromUtf8(source.readAll());
    }
    EXPECT_FALSE(sources.isEmpty()) << root.toStdString();
    return sources;
}

TEST(HospitalServer, TheUpgradeAddsNoColumnToATableTheProgramWritesByPosition)
{
    EXPECT_EQ(ColumnsAddedToATableWrittenByPosition(sourceFile("sql/Upgrade.sql"), ProgramSources()), QStringList());
}

// The check itself, shown the referral posting's header insert and a script that adds the posting date to it: named,
// while a table written with its column list, or only read, may gain a column.
TEST(HospitalServer, TheUpgradeCheckNamesAColumnAddedToATableWrittenByPosition)
{
    const QStringList sources{
        "return QStringLiteral(\"Insert into Billing..tbDoctorsReferralHeader values(\") + db::Quote(docNum);",
        "\"INSERT INTO Billing.dbo.tbDoctorLastNum SELECT 1\"",
        "\"INSERT INTO Billing..tbCashLumpSum (RefNum, Amount) VALUES (\"",
        "\"SELECT DocNum FROM Billing..TbDoctorsReferral\""};
    const QString script = "ALTER TABLE Billing..tbDoctorsReferralHeader ADD PostedDate datetime NULL\nGO\n"
                           "ALTER TABLE Billing.dbo.tbDoctorLastNum ADD UserID varchar(10) NULL\nGO\n"
                           "ALTER TABLE Billing..tbCashLumpSum ADD Status varchar(1) NULL\nGO\n"
                           "ALTER TABLE Billing..TbDoctorsReferral ADD Amount money NULL\nGO\n";
    EXPECT_EQ(ColumnsAddedToATableWrittenByPosition(script, sources),
              (QStringList{"billing..tbdoctorlastnum.userid", "billing..tbdoctorsreferralheader.posteddate"}));
}

// A company's business class is the hospital's own tbCoCompany.Class, the code of Build_File..tbCoBusinessClass: every
// layout, window, embedded procedure, schema and upgrade procedure that reads it names that column. Each finding
// "file: what" where a text of `texts` (file name to text) reads, adds or declares a class column of the company file
// under another name: a column of an alias the text gives tbCoCompany, a bare column of its WHERE, a column the
// script adds or the schema declares.
QStringList CompanyClassesReadOtherwise(const QMap<QString, QString>& texts)
{
    static const QRegularExpression alias(R"(\btbCoCompany\s+(?:AS\s+)?(\w+))",
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression qualified(R"(\b(\w+)\s*\.\s*(\w*Class\w*)\b)",
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression bare(R"(\btbCoCompany\s+(?:WHERE|ADD)\s+(\w*Class\w*)\b)",
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression declared(R"(\bCREATE\s+TABLE\s+tbCoCompany\s*\((.*?)\n\);)",
                                             QRegularExpression::CaseInsensitiveOption |
                                                 QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression column(R"(^\s*(\w*Class\w*)\s)", QRegularExpression::CaseInsensitiveOption |
                                                                         QRegularExpression::MultilineOption);
    static const QSet<QString> notAnAlias{"where", "on",    "join",  "left",  "inner", "set",
                                          "with",  "group", "order", "using", "add",   "values"};
    QStringList found;
    const auto otherThanClass = [&](const QString& file, const QString& name, const QString& what) {
        if (name.compare(QLatin1String("Class"), Qt::CaseInsensitive) != 0)
            found << file + QStringLiteral(": ") + what;
    };
    for (auto text = texts.cbegin(); text != texts.cend(); ++text) {
        QSet<QString> aliases;
        for (auto m = alias.globalMatch(text.value()); m.hasNext();) {
            const QString name = m.next().captured(1).toLower();
            if (!notAnAlias.contains(name))
                aliases << name;
        }
        for (auto m = qualified.globalMatch(text.value()); m.hasNext();) {
            const QRegularExpressionMatch match = m.next();
            if (aliases.contains(match.captured(1).toLower()))
                otherThanClass(text.key(), match.captured(2), match.captured(0));
        }
        for (auto m = bare.globalMatch(text.value()); m.hasNext();) {
            const QRegularExpressionMatch match = m.next();
            otherThanClass(text.key(), match.captured(1), match.captured(0));
        }
        const QRegularExpressionMatch table = declared.match(text.value());
        for (auto m = column.globalMatch(table.captured(1)); m.hasNext();) {
            const QRegularExpressionMatch match = m.next();
            otherThanClass(text.key(), match.captured(1), match.captured(1));
        }
    }
    return found;
}

TEST(HospitalServer, EveryReaderOfACompanysBusinessClassReadsTheHospitalsClass)
{
    const QDir tree(qEnvironmentVariable("AR_SOURCE_DIR"));
    QMap<QString, QString> texts;
    for (const char* folder : {"reports", "src", "sql"})
        for (QDirIterator it(tree.filePath(QString::fromLatin1(folder)),
                             {"*.rpt", "*.part", "*.cpp", "*.h", "*.inc", "*.sql"}, QDir::Files,
                             QDirIterator::Subdirectories);
             it.hasNext();) {
            const QString path = it.next();
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                texts.insert(tree.relativeFilePath(path), QString::fromUtf8(file.readAll()));
        }
    ASSERT_GT(texts.size(), 500);
    EXPECT_EQ(CompanyClassesReadOtherwise(texts), QStringList());
}

// The check itself, shown a layout that groups by C.BusinessClass, a procedure that filters the company file by it,
// an upgrade that adds it and a schema that declares it: each named; while C.Class, the class file's own columns
// and another table's declared PatientClass are not.
TEST(HospitalServer, TheClassCheckNamesEveryOtherNameOfACompanysClass)
{
    const QMap<QString, QString> texts{
        {"a.rpt", "SELECT ISNULL(C.BusinessClass, '') FROM Build_File.dbo.tbCoCompany C LEFT JOIN "
                  "Build_File.dbo.tbCoBusinessClass K ON K.Code = C.Class GROUP BY C.BusinessClass"},
        {"b.cpp", "SELECT AccountNum FROM Build_File.tbCoCompany WHERE BusinessClass = ?1"},
        {"c.sql", "ALTER TABLE Build_File..tbCoCompany ADD BusinessClass varchar(10) NULL"},
        {"d.sql", "CREATE TABLE tbCoCompany (\n    AccountNum varchar(20),\n    Class varchar(10),\n"
                  "    BusinessClass varchar(10)\n);\nCREATE TABLE tbX (\n    PatientClass varchar(1)\n);"},
        {"e.rpt", "SELECT C.Class, K.Description FROM Build_File.dbo.tbCoCompany C JOIN "
                  "Build_File.dbo.tbCoBusinessClass K ON K.Code = C.Class"},
        {"f.cpp", "SELECT c.Class FROM Build_File.tbCoCompany c WHERE c.Class = ?2"},
    };
    EXPECT_EQ(CompanyClassesReadOtherwise(texts),
              (QStringList{"a.rpt: C.BusinessClass", "a.rpt: C.BusinessClass", "b.cpp: tbCoCompany WHERE BusinessClass",
                           "c.sql: tbCoCompany ADD BusinessClass", "d.sql: BusinessClass"}));
}

} // namespace

namespace {

// A record the program keeps of a change another program may make to the hospital's rows (a line's or a stay's
// account moved, a partition changed, a lump sum cancelled, a disbursed fee unposted) is written by a trigger on the
// changed table, at the change and in its transaction, whoever makes it: the embedded schema's trigger (trTolv...)
// and the upgrade's of the same name on the hospital's server. A record written by the window beside its own
// statement is missing whenever another program, or the procedure called by itself, makes the change, and written
// twice beside a trigger. Each finding "trigger: not made by the upgrade" for a trigger of `schemas` that writes a
// record the script makes no trigger of (a trigger of one event of several, ...Delete or ...Update, is the script's
// one trigger of its stem), and "table (file)" for a statement of `sources` (file name to text) that writes, removes or
// sets a column of what such a trigger records (a later fact of a record, a posting's remittance date, which no
// trigger writes, is the window's own to set).
QStringList RecordsKeptBesideTheirChange(const QStringList& schemas, const QString& script,
                                         const QMap<QString, QString>& sources)
{
    static const QRegularExpression trigger(R"(CREATE TRIGGER (trTolv\w+) AFTER .*?\nBEGIN\n(.*?)\nEND;)",
                                            QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression inserted(R"(\bINSERT INTO (\w+))", QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression made(R"(CREATE TRIGGER dbo\.(\w+))");
    static const QRegularExpression event(R"((Delete|Update)$)");
    static const QRegularExpression written(
        R"(\b(INSERT\s+INTO|UPDATE|DELETE\s+FROM)\s+(\w+)\s*\.\s*(?:dbo)?\s*\.\s*(\w+)(?:\s+SET\s+(.*?)(?:\s+WHERE\b|$))?)",
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression insertedColumns(R"(\bINSERT INTO (\w+) \(([^)]*)\))",
                                                    QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression setColumn(R"((?:^|,)\s*(\w+)\s*=)");
    QSet<QString> scripted;
    for (auto m = made.globalMatch(script); m.hasNext();)
        scripted << m.next().captured(1).toLower();
    QSet<QString> records;
    QHash<QString, QSet<QString>> recorded; // the columns a trigger writes of each record
    QStringList found;
    for (const QString& schema : schemas)
        for (auto m = trigger.globalMatch(schema); m.hasNext();) {
            const QRegularExpressionMatch match = m.next();
            bool keepsARecord = false;
            for (auto t = inserted.globalMatch(match.captured(2)); t.hasNext(); keepsARecord = true)
                records << t.next().captured(1).toLower();
            for (auto t = insertedColumns.globalMatch(match.captured(2)); t.hasNext();) {
                const QRegularExpressionMatch columns = t.next();
                for (const QString& column : columns.captured(2).split(u','))
                    recorded[columns.captured(1).toLower()] << column.trimmed().toLower();
            }
            const QString stem = QString(match.captured(1)).remove(event).toLower();
            if (keepsARecord && !scripted.contains(stem))
                found << match.captured(1) + QStringLiteral(": not made by the upgrade");
        }
    for (auto source = sources.cbegin(); source != sources.cend(); ++source)
        for (const QString& statement : statementsOf(source.value()))
            for (auto m = written.globalMatch(statement); m.hasNext();) {
                const QRegularExpressionMatch match = m.next();
                const QString table = match.captured(3).toLower();
                if (!records.contains(table))
                    continue;
                // An update of a record's later fact (a posting's remittance date) sets no column a trigger writes.
                bool recording = !match.captured(1).startsWith(u"UPDATE", Qt::CaseInsensitive);
                for (auto c = setColumn.globalMatch(match.captured(4)); c.hasNext();)
                    recording = recording || recorded.value(table).contains(c.next().captured(1).toLower());
                if (recording)
                    found << tableKey(match.captured(2), match.captured(3)) + QStringLiteral(" (") + source.key() +
                                 u')';
            }
    found.removeDuplicates();
    return found;
}

// The sources under src, file name (relative to src) to text, those under `under` or the others.
QMap<QString, QString> sourcesOf(const QString& under, bool inside)
{
    const QString root = QDir(qEnvironmentVariable("AR_SOURCE_DIR")).filePath(QStringLiteral("src"));
    QMap<QString, QString> sources;
    for (QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString path = it.next();
        const QString file = QDir(root).relativeFilePath(path);
        QFile source(path);
        if (file.startsWith(under) == inside && source.open(QIODevice::ReadOnly))
            sources.insert(file, QString::fromUtf8(source.readAll()));
    }
    return sources;
}

TEST(HospitalServer, EveryRecordOfAChangeIsWrittenByTheTriggersOfBothServersAlone)
{
    const QMap<QString, QString> sources = sourcesOf(QStringLiteral("platform/localserver/"), false);
    ASSERT_GT(sources.size(), 100);
    const QStringList schemas{sourceFile("src/platform/localserver/schema/Billing.sql"),
                              sourceFile("src/platform/localserver/schema/Patient_Data.sql")};
    // The records so kept, that the check holds every window to.
    int triggers = 0;
    for (const QString& schema : schemas)
        triggers += int(schema.count(QRegularExpression(R"(CREATE TRIGGER trTolv)")));
    EXPECT_GE(triggers, 10);
    EXPECT_EQ(RecordsKeptBesideTheirChange(schemas, sourceFile("sql/Upgrade.sql"), sources), QStringList());
}

// The check itself, shown a record of unposted fees that the embedded schema's trigger keeps and the upgrade does not,
// and a window that writes it beside the unposting: both named, while a trigger of one event whose stem the upgrade
// makes, and a window that only reads the record or sets a later fact of it, are not.
TEST(HospitalServer, TheRecordCheckNamesATriggerTheUpgradeLacksAndAWindowWritingTheRecord)
{
    const QStringList schemas{
        "CREATE TRIGGER trTolvFeeUnposted AFTER UPDATE OF DisbDocNumber ON tbBillDoctorsFee\nBEGIN\n    INSERT INTO "
        "tbTolvFeeUnposted (IDNum) SELECT OLD.IDNum;\nEND;\n"
        "CREATE TRIGGER trTolvPartitionHistoryDelete AFTER DELETE ON tbTolvPartition\nBEGIN\n    INSERT INTO "
        "tbTolvPartitionHistory (IDNum) SELECT OLD.IDNum;\nEND;\n"};
    const QString script = "    EXEC sp_executesql N'CREATE TRIGGER dbo.trTolvPartitionHistory ON dbo.tbTolvPartition "
                           "AFTER INSERT, UPDATE, DELETE\n";
    const QMap<QString, QString> sources{
        {"doctors/Unposting.cpp",
         "connection.Execute(QStringLiteral(\"INSERT INTO Billing..tbTolvFeeUnposted (IDNum) SELECT IDNum FROM \"\n"
         "                                  \"Billing..tbBillDoctorsFee WHERE DisbDocNumber = \") + number);"},
        {"doctors/Reading.cpp", "db.OpenRecordset(\"SELECT IDNum FROM Billing..tbTolvFeeUnposted\");"},
        {"doctors/Remittance.cpp", "db.Execute(\"UPDATE Billing..tbTolvFeeUnposted SET Remarks = 'SEEN' WHERE \"\n"
                                   "           \"IDNum = '1'\");"},
        {"doctors/Moving.cpp", "db.Execute(\"UPDATE Billing..tbTolvFeeUnposted SET Remarks = '', IDNum = '2'\");"}};
    EXPECT_EQ(
        RecordsKeptBesideTheirChange(schemas, script, sources),
        (QStringList{"trTolvFeeUnposted: not made by the upgrade", "billing..tbtolvfeeunposted (doctors/Moving.cpp)",
                     "billing..tbtolvfeeunposted (doctors/Unposting.cpp)"}));
}

} // namespace

namespace {

// The procedures the hospital's server has of its own (sql/HospitalProcedures.tsv: "database<TAB>name", a line naming
// several as "sp_X / _OP / _Cash" or "sp_X / sp_X_AR"), lower case.
QSet<QString> hospitalsOwnProcedures(const QString& tsv)
{
    QSet<QString> names;
    for (const QString& line : tsv.split(u'\n', Qt::SkipEmptyParts).mid(1)) {
        const QStringList named = line.section(u'\t', 1).split(u'/');
        const QString first = named.value(0).trimmed();
        for (const QString& name : named) {
            const QString bare = name.trimmed();
            names << (bare.startsWith(u'_') ? first + bare : bare).toLower();
        }
    }
    return names;
}

// The columns of the program's own tables (tbTolv...) that statements write, "table.column" lower case: the columns
// an INSERT names and those an UPDATE sets.
QSet<QString> tolvColumnsWritten(const QStringList& statements)
{
    static const QRegularExpression insert(
        R"(\bINSERT\s+INTO\s+(?:\w+\s*\.\s*(?:dbo\s*)?\.?\s*)?(tbTolv\w+)\s*\(([^)]*)\))",
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression update(
        R"(\bUPDATE\s+(?:\w+\s*\.\s*(?:dbo\s*)?\.?\s*)?(tbTolv\w+)\s+SET\s+(.*?)(?:\s+WHERE\b|$))",
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression setColumn(R"((?:^|,)\s*(\w+)\s*=)");
    QSet<QString> written;
    for (const QString& statement : statements) {
        for (auto m = insert.globalMatch(statement); m.hasNext();) {
            const QRegularExpressionMatch match = m.next();
            for (const QString& column : match.captured(2).split(u','))
                written << (match.captured(1) + u'.' + column.trimmed()).toLower();
        }
        for (auto m = update.globalMatch(statement); m.hasNext();) {
            const QRegularExpressionMatch match = m.next();
            for (auto c = setColumn.globalMatch(match.captured(2)); c.hasNext();)
                written << (match.captured(1) + u'.' + c.next().captured(1)).toLower();
        }
    }
    return written;
}

// The columns the program makes on the hospital's server for itself, "table.column" lower case: those sql/Upgrade.sql
// makes (its columns added, and its tables selected into after section 0, whose tables are the work tables of the
// hospital's own procedures made empty where the server lacks them) that the hospital's catalog (`catalog`, as
// AddCatalog reads it) does not name as the hospital's own.
QSet<QString> programsOwnColumns(const QString& fullScript, const QString& catalog)
{
    const QString script = fullScript.mid(fullScript.indexOf(QStringLiteral("\n-- 1. ")));
    static const QRegularExpression added(R"(ALTER\s+TABLE\s+\w+\.(?:dbo)?\.(\w+)\s+ADD\s+(\w+))",
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression made(R"(SELECT\s+((?:(?!\bSELECT\b).)*?)\s+INTO\s+\w+\.(?:dbo)?\.(\w+))",
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression alias(R"(\bAS\s+(\w+))", QRegularExpression::CaseInsensitiveOption);
    QSet<QString> hospitals;
    for (const QString& line : catalog.split(u'\n', Qt::SkipEmptyParts).mid(1))
        for (const QString& column : line.section(u'\t', 2).split(u',', Qt::SkipEmptyParts))
            hospitals << (line.section(u'\t', 1, 1) + u'.' + column.trimmed()).toLower();
    QSet<QString> own;
    for (auto m = added.globalMatch(script); m.hasNext();) {
        const QRegularExpressionMatch match = m.next();
        own << (match.captured(1) + u'.' + match.captured(2)).toLower();
    }
    for (auto m = made.globalMatch(script); m.hasNext();) {
        const QRegularExpressionMatch match = m.next();
        for (auto a = alias.globalMatch(match.captured(1)); a.hasNext();)
            own << (match.captured(2) + u'.' + a.next().captured(1)).toLower();
    }
    return own - hospitals;
}

// A column the program makes on the hospital's server (`own`) that only an embedded stand-in of one of the hospital's
// own procedures writes: on the hospital's server that procedure is the hospital's, which never fills it, so what the
// program reads there is empty. Each finding "table.column (file)" for such a column written by a procedure source of
// `standIns` (file name to text) that names one of the hospital's procedures (`hospitals`, lower case), which neither a
// trigger of `schemas` nor a statement of `windows` (file name to text) writes, and which `listed` (lower case, with
// its reason) does not name.
QStringList ColumnsOnlyAStandInWrites(const QSet<QString>& hospitals, const QSet<QString>& own,
                                      const QMap<QString, QString>& standIns, const QStringList& schemas,
                                      const QMap<QString, QString>& windows, const QMap<QString, QString>& listed)
{
    static const QRegularExpression named(R"re("(\w+)")re");
    static const QRegularExpression trigger(R"(CREATE TRIGGER \w+ .*?\nBEGIN\n(.*?)\nEND;)",
                                            QRegularExpression::DotMatchesEverythingOption);
    QSet<QString> elsewhere;
    for (const QString& schema : schemas)
        for (auto m = trigger.globalMatch(schema); m.hasNext();)
            elsewhere += tolvColumnsWritten(m.next().captured(1).split(u';'));
    for (const QString& window : windows)
        elsewhere += tolvColumnsWritten(statementsOf(window));
    QStringList found;
    for (auto source = standIns.cbegin(); source != standIns.cend(); ++source) {
        bool standsIn = false;
        for (auto m = named.globalMatch(source.value()); m.hasNext() && !standsIn;)
            standsIn = hospitals.contains(m.next().captured(1).toLower());
        if (!standsIn)
            continue;
        for (const QString& column : tolvColumnsWritten(statementsOf(source.value())))
            if (own.contains(column) && !elsewhere.contains(column) && !listed.contains(column))
                found << column + QStringLiteral(" (") + source.key() + u')';
    }
    found.sort();
    found.removeDuplicates();
    return found;
}

TEST(HospitalServer, NoColumnOfTheProgramsIsWrittenOnlyByAStandInOfTheHospitalsOwnProcedure)
{
    const QSet<QString> hospitals = hospitalsOwnProcedures(sourceFile("sql/HospitalProcedures.tsv"));
    EXPECT_TRUE(hospitals.contains("sp_report_bankremittance_disk_check"));
    const QMap<QString, QString> standIns = sourcesOf("platform/localserver/procedures/", true);
    ASSERT_GT(standIns.size(), 50);
    const QStringList schemas{sourceFile("src/platform/localserver/schema/Billing.sql"),
                              sourceFile("src/platform/localserver/schema/Patient_Data.sql")};
    // What the hospital's own procedure writes there itself, or what no reading of the program needs from it.
    const QString kHeader = "the receivable header's own column, which the upgrade adds only where the server lacks it "
                            "(section 6): the hospital's procedures write it there";
    const QMap<QString, QString> listed{
        {"tbtolvmaster.accountnum", kHeader},
        {"tbtolvmaster.accountstatus", kHeader},
        {"tbtolvmaster.admissiondate", kHeader},
        {"tbtolvmaster.age", kHeader},
        {"tbtolvmaster.ardate", kHeader},
        {"tbtolvmaster.billingdate", kHeader},
        {"tbtolvmaster.dischargedate", kHeader},
        {"tbtolvmaster.duedate", kHeader},
        {"tbtolvmaster.employeraddress", kHeader},
        {"tbtolvmaster.guarantoraddress", kHeader},
        {"tbtolvmaster.guarantoremployer", kHeader},
        {"tbtolvmaster.guarantorname", kHeader},
        {"tbtolvmaster.guarantortelnum", kHeader},
        {"tbtolvmaster.hospnum", kHeader},
        {"tbtolvmaster.patienttype", kHeader},
        {"tbtolvinvoicemaster.status", "the invoice's own column, added only where the server lacks it (section 12): "
                                       "the hospital's transmittal procedures write it there"},
    };
    EXPECT_EQ(ColumnsOnlyAStandInWrites(
                  hospitals, programsOwnColumns(sourceFile("sql/Upgrade.sql"), sourceFile("sql/HospitalCatalog.tsv")),
                  standIns, schemas, sourcesOf("platform/localserver/", false), listed),
              QStringList());
}

} // namespace

namespace {

// The check itself, shown the bank file's stand-in as it was, writing the lines a file pays and its workstation into
// columns the upgrade added, which nothing else writes: each named; while a column a trigger writes, one a window
// writes, one listed, a source that stands in for no procedure of the hospital's and a column of the hospital's own
// are not.
TEST(HospitalServer, TheStandInCheckNamesAColumnOnlyAStandInOfTheHospitalsProcedureWrites)
{
    const QSet<QString> hospitals{"sp_report_bankremittance_disk"};
    const QSet<QString> own{"tbtolvbankremittance.feelineid", "tbtolvbankremittance.disbposting",
                            "tbtolvbankremittance.spid",      "tbtolvbankremittance.kind",
                            "tbtolvfeeline.bankfile",         "tbtolvfeeline.wtaxrate"};
    const QMap<QString, QString> standIns{
        {"Billing/Bank.cpp",
         "Registry::AddProcedure(billing, QStringLiteral(\"sp_Report_BankRemittance_Disk\"), fn);\n"
         "context.Execute(QStringLiteral(\"INSERT INTO Billing.tbTolvBankRemittance (BankAccount, FeeLineID, \"\n"
         "                               \"DisbPosting, Kind, SPID) SELECT 1\"));\n"
         "context.Execute(QStringLiteral(\"UPDATE Billing.tbTolvFeeLine SET WTaxRate = 1 WHERE 1 = 0\"));"},
        {"Billing/Ours.cpp", "Registry::AddProcedure(billing, QStringLiteral(\"sp_Tolv_Ours\"), fn);\n"
                             "context.Execute(QStringLiteral(\"UPDATE Billing.tbTolvFeeLine SET BankFile = 1\"));"}};
    const QStringList schemas{"CREATE TRIGGER trTolvX AFTER INSERT ON tbTolvBankRemittance\nBEGIN\n    UPDATE "
                              "tbTolvBankRemittance SET SPID = tsql_spid() WHERE SPID IS NULL;\nEND;\n"};
    const QMap<QString, QString> windows{
        {"doctors/Rules.cpp", "connection.Execute(\"UPDATE Billing..tbTolvFeeLine SET WTaxRate = 2\");"}};
    EXPECT_EQ(ColumnsOnlyAStandInWrites(hospitals, own, standIns, schemas, windows,
                                        {{"tbtolvbankremittance.kind", "the hospital's procedure writes it"}}),
              (QStringList{"tbtolvbankremittance.disbposting (Billing/Bank.cpp)",
                           "tbtolvbankremittance.feelineid (Billing/Bank.cpp)"}));
}

} // namespace

namespace {

// The work tables whose rows belong to a workstation: those of the embedded schema (`schema`) with a column SPID.
QStringList workstationsTables(const QString& schema)
{
    static const QRegularExpression table(R"(CREATE TABLE (\w+) \((.*?)\n\);)",
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression spid(R"(\n\s*SPID\s+int\b)");
    QStringList tables;
    for (auto m = table.globalMatch(schema); m.hasNext();) {
        const QRegularExpressionMatch match = m.next();
        if (match.captured(2).contains(spid))
            tables << match.captured(1);
    }
    return tables;
}

// The work tables whose workstation is the program's own that a stand-in of one of the hospital's procedures
// (`standIns`, `hospitals` as above) fills: every table of the embedded schema (`schema`) with a column SPID, wherever
// the upgrade makes it (a column it adds, a table it makes whole), unless the hospital's catalog (`catalog`, as
// sql/HospitalCatalog.tsv) names that column, the hospital's procedure keeping it. On the hospital's server that
// procedure writes no workstation and may empty the whole table, so that the rows stay their workstation's only by the
// table's triggers of db/WorkRows.h, one before a delete on the embedded server (`schema`) and one in place of a delete
// on the hospital's (`script`). Each finding "table (the trigger it lacks)".
QStringList WorkTablesAnotherWorkstationEmpties(const QSet<QString>& hospitals, const QString& catalog,
                                                const QMap<QString, QString>& standIns, const QString& schema,
                                                const QString& script)
{
    QSet<QString> own;
    for (const QString& table : workstationsTables(schema))
        own << table.toLower() + QStringLiteral(".spid");
    for (const QString& line : catalog.split(u'\n', Qt::SkipEmptyParts).mid(1))
        for (const QString& column : line.section(u'\t', 2).split(u',', Qt::SkipEmptyParts))
            own.remove((line.section(u'\t', 1, 1) + u'.' + column.trimmed()).toLower());
    static const QRegularExpression named(R"re("(\w+)")re");
    static const QRegularExpression insert(R"(\bINSERT\s+INTO\s+(?:\w+\s*\.\s*(?:dbo\s*)?\.?\s*)?(tbTolv\w+))",
                                           QRegularExpression::CaseInsensitiveOption);
    QStringList filled;
    for (auto source = standIns.cbegin(); source != standIns.cend(); ++source) {
        bool standsIn = false;
        for (auto m = named.globalMatch(source.value()); m.hasNext() && !standsIn;)
            standsIn = hospitals.contains(m.next().captured(1).toLower());
        for (const QString& statement : standsIn ? statementsOf(source.value()) : QStringList())
            for (auto m = insert.globalMatch(statement); m.hasNext();) {
                const QString table = m.next().captured(1);
                if (own.contains(table.toLower() + QStringLiteral(".spid")))
                    filled << table;
            }
    }
    filled.sort(Qt::CaseInsensitive);
    filled.removeDuplicates();
    const QString another = QRegularExpression::escape(db::AnotherWorkstationsRowSql("OLD.", "tsql_spid()"));
    QStringList found;
    for (const QString& table : filled) {
        const QRegularExpression before(
            QString(R"(CREATE TRIGGER \w+ BEFORE DELETE ON %1\nWHEN %2\nBEGIN\n\s*SELECT RAISE\(IGNORE\);\nEND;)")
                .arg(table, another),
            QRegularExpression::CaseInsensitiveOption);
        const QRegularExpression instead(
            QString(R"(CREATE TRIGGER dbo\.\w+ ON dbo\.%1 INSTEAD OF DELETE\b)").arg(table),
            QRegularExpression::CaseInsensitiveOption);
        if (!schema.contains(before))
            found << table + QStringLiteral(" (the embedded server's trigger before a delete)");
        if (!script.contains(instead))
            found << table + QStringLiteral(" (the upgrade's trigger in place of a delete)");
    }
    return found;
}

TEST(HospitalServer, NoWorkTableOfTheProgramsWorkstationIsEmptiedByAnotherWorkstation)
{
    const QString script = sourceFile("sql/Upgrade.sql");
    EXPECT_EQ(WorkTablesAnotherWorkstationEmpties(hospitalsOwnProcedures(sourceFile("sql/HospitalProcedures.tsv")),
                                                  sourceFile("sql/HospitalCatalog.tsv"),
                                                  sourcesOf("platform/localserver/procedures/", true),
                                                  sourceFile("src/platform/localserver/schema/Billing.sql"), script),
              QStringList());
}

// The check itself, shown the summary of unpaid bills' work table as it was, its workstation added by the program and
// no trigger keeping another workstation's rows, and the comparative's as it was, a table the program makes whole with
// its workstation, beside a table that keeps them on both servers: the two are named on each server; neither a table
// whose workstation the hospital's catalog names, nor one of no workstation, nor one a procedure of the program's own
// fills, nor one that keeps them on both servers is.
TEST(HospitalServer, TheWorkTableCheckNamesATableAnotherWorkstationsDeleteEmpties)
{
    const QSet<QString> hospitals{"sp_tolv_repunpaidbills", "sp_tolv_load_comparative"};
    const QString catalog = "database\ttable\tcolumns\nBilling\ttbTolvTheirs\tIDNum, SPID\n";
    const QMap<QString, QString> standIns{
        {"Billing/Unpaid.cpp",
         "Registry::AddProcedure(billing, QStringLiteral(\"sp_Tolv_RepUnpaidBills\"), fn);\n"
         "context.Execute(QStringLiteral(\"INSERT INTO Billing.tbTolvRepUnpaidBills (IDNum, \"\n"
         "                               \"SPID) SELECT 1, tsql_spid()\"));\n"
         "context.Execute(QStringLiteral(\"INSERT INTO Billing.tbTolvKept (IDNum) SELECT 1\"));\n"
         "context.Execute(QStringLiteral(\"INSERT INTO Billing.tbTolvNoStation (IDNum) SELECT 1\"));\n"
         "context.Execute(QStringLiteral(\"INSERT INTO Billing.tbTolvTheirs (IDNum) SELECT 1\"));"},
        {"Billing/Comparative.cpp",
         "Registry::AddProcedure(billing, QStringLiteral(\"sp_Tolv_Load_Comparative\"), fn);\n"
         "context.Execute(QStringLiteral(\"INSERT INTO Billing.tbTolvComparative (AccountNum) SELECT 1\"));"},
        {"Billing/Ours.cpp", "Registry::AddProcedure(billing, QStringLiteral(\"sp_Tolv_Ours\"), fn);\n"
                             "context.Execute(QStringLiteral(\"INSERT INTO Billing.tbTolvOurs (IDNum) SELECT 1\"));"}};
    QString schema;
    for (const char* table : {"tbTolvRepUnpaidBills", "tbTolvKept", "tbTolvTheirs", "tbTolvComparative", "tbTolvOurs"})
        schema += QString("CREATE TABLE %1 (\n    IDNum varchar(10),\n    SPID int\n);\n").arg(table);
    schema += "CREATE TABLE tbTolvNoStation (\n    IDNum varchar(10)\n);\n";
    schema += "CREATE TRIGGER trTolvKeptKept BEFORE DELETE ON tbTolvKept\nWHEN " +
              db::AnotherWorkstationsRowSql("OLD.", "tsql_spid()") + "\nBEGIN\n    SELECT RAISE(IGNORE);\nEND;\n";
    const QString script =
        "    EXEC sp_executesql N'CREATE TRIGGER dbo.trTolvKeptKept ON dbo.tbTolvKept INSTEAD OF DELETE";
    EXPECT_EQ(WorkTablesAnotherWorkstationEmpties(hospitals, catalog, standIns, schema, script),
              (QStringList{"tbTolvComparative (the embedded server's trigger before a delete)",
                           "tbTolvComparative (the upgrade's trigger in place of a delete)",
                           "tbTolvRepUnpaidBills (the embedded server's trigger before a delete)",
                           "tbTolvRepUnpaidBills (the upgrade's trigger in place of a delete)"}));
}

} // namespace

namespace {

// Each reading of a work table of `tables` by a layout's command (`layouts`: file name to text) that does not keep to
// the rows of the workstation printing, "file: table alias": the query that names the table (up to the parenthesis
// that closes it, or the command's end) compares its rows' SPID with @@SPID. A reading that does not reads every
// workstation's rows: another clerk's print changes what this one prints.
QStringList LayoutReadsOfEveryWorkstationsRows(const QMap<QString, QString>& layouts, const QStringList& tables)
{
    static const QRegularExpression command(R"(<Command>(.*?)</Command>)",
                                            QRegularExpression::DotMatchesEverythingOption);
    static const QSet<QString> keywords{"where", "left", "right", "inner", "outer", "full",  "cross",
                                        "join",  "on",   "group", "order", "union", "having"};
    const QRegularExpression named(
        QString(R"(\b(?:FROM|JOIN)\s+(?:\w+\.(?:dbo)?\.)?(%1)\b(?:\s+(?:AS\s+)?(\w+))?)").arg(tables.join(u'|')),
        QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    for (auto layout = layouts.cbegin(); layout != layouts.cend(); ++layout)
        for (auto c = command.globalMatch(layout.value()); c.hasNext();) {
            QString text = c.next().captured(1);
            text.replace("&lt;", "<").replace("&gt;", ">").replace("&amp;", "&");
            for (auto m = named.globalMatch(text); m.hasNext();) {
                const QRegularExpressionMatch match = m.next();
                const bool aliased = !match.captured(2).isEmpty() && !keywords.contains(match.captured(2).toLower());
                qsizetype end = match.capturedEnd(0);
                for (int depth = 0; end < text.size() && depth >= 0; ++end)
                    depth += text[end] == u'(' ? 1 : text[end] == u')' ? -1 : 0;
                const QRegularExpression ownRows((aliased ? QRegularExpression::escape(match.captured(2)) + R"(\.SPID)"
                                                          : QString(R"((?<![.\w])SPID)")) +
                                                     R"(\s*=\s*@@SPID)",
                                                 QRegularExpression::CaseInsensitiveOption);
                if (!text.mid(match.capturedEnd(0), end - match.capturedEnd(0)).contains(ownRows))
                    found << layout.key() + QStringLiteral(": ") + match.captured(1) +
                                 (aliased ? u' ' + match.captured(2) : QString());
            }
        }
    return found;
}

TEST(HospitalServer, EveryLayoutReadsOnlyThePrintingWorkstationsWorkRows)
{
    const QStringList tables = workstationsTables(sourceFile("src/platform/localserver/schema/Billing.sql"));
    EXPECT_TRUE(tables.contains("tbTolvRepUnpaidBills"));
    const QDir root(QDir(qEnvironmentVariable("AR_SOURCE_DIR")).filePath(QStringLiteral("reports")));
    QMap<QString, QString> layouts;
    for (QDirIterator it(root.path(), {QStringLiteral("*.rpt")}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString path = it.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            layouts.insert(root.relativeFilePath(path), QString::fromUtf8(file.readAll()));
    }
    ASSERT_GT(layouts.size(), 100);
    EXPECT_EQ(LayoutReadsOfEveryWorkstationsRows(layouts, tables), QStringList());
}

// The check itself, shown the summary of unpaid bills' heading as it was, which read the class of every workstation's
// rows in a subquery while its main query kept to its own: the subquery is named; the main query, a table read without
// an alias, and a table of no workstation are not.
TEST(HospitalServer, TheLayoutCheckNamesAReadingOfEveryWorkstationsRows)
{
    const QMap<QString, QString> layouts{
        {"Unpaid.rpt",
         "<Command>SELECT U.IDNum FROM Billing.dbo.tbTolvRepUnpaidBills U WHERE (U.SPID = @@SPID OR U.SPID IS "
         "NULL)</Command>\n<Command>SELECT CASE WHEN (SELECT count(DISTINCT C.Class) FROM "
         "Billing.dbo.tbTolvRepUnpaidBills "
         "U LEFT JOIN Build_File.dbo.tbCoCompany C ON C.AccountNum = U.AccountNum) = 1 THEN 'one' END AS Asked, "
         "(SELECT count(*) FROM Billing.dbo.tbTolvLedger L) AS Lines</Command>"},
        {"Disk.rpt", "<Command>SELECT DoctorID FROM Billing.dbo.tbTolvBankRemittance WHERE (SPID = @@SPID OR SPID IS "
                     "NULL) AND NetAmount &gt; 0</Command>"}};
    EXPECT_EQ(LayoutReadsOfEveryWorkstationsRows(layouts, {"tbTolvRepUnpaidBills", "tbTolvBankRemittance"}),
              QStringList{"Unpaid.rpt: tbTolvRepUnpaidBills U"});
}

} // namespace
