#include "platform/db/Error.h"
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
// where the server lacks it.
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

    // What the upgrade script makes: the tables it selects into and the columns it adds.
    void AddUpgrade(const QString& script)
    {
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
    }

    bool HasTable(const QString& table) const { return columns_.contains(table); }
    bool HasColumn(const QString& table, const QString& column) const
    {
        return columns_.value(table).contains(column.toLower()) || added_.value(table).contains(column.toLower());
    }

private:
    QHash<QString, QSet<QString>> columns_; // the tables there, with the columns known
    QHash<QString, QSet<QString>> added_;   // the columns the script adds where they are missing
};

// What a layout reads: "database..table" with a column, or without one for a view, and where it is read.
struct Read {
    QString table, column, where;
};

// SQLite names every column a statement reads while it is prepared; a view's columns come from the view.
int recordRead(void* reads, int action, const char* table, const char* column, const char* database, const char* view)
{
    if (action == SQLITE_READ && database && table) {
        auto* out = static_cast<QList<Read>*>(reads);
        if (view)
            out->append({tableKey(QString::fromUtf8(database), QString::fromUtf8(view)), QString(), QString()});
        else
            out->append({tableKey(QString::fromUtf8(database), QString::fromUtf8(table)),
                         QString::fromUtf8(column ? column : ""), QString()});
    }
    return SQLITE_OK;
}

void readsOfSteps(localserver::LocalConnection& connection, const QList<localserver::dialect::Step>& steps,
                  const QString& where, QList<Read>& out)
{
    for (const localserver::dialect::Step& step : steps) {
        if (step.kind != localserver::dialect::Step::Kind::Call && !step.sql.isEmpty()) {
            QList<Read> reads;
            sqlite3_set_authorizer(connection.Handle(), recordRead, &reads);
            sqlite3_stmt* prepared = nullptr;
            const QByteArray sql = step.sql.toUtf8();
            const int result =
                sqlite3_prepare_v2(connection.Handle(), sql.constData(), int(sql.size()), &prepared, nullptr);
            sqlite3_finalize(prepared);
            sqlite3_set_authorizer(connection.Handle(), nullptr, nullptr);
            EXPECT_EQ(result, SQLITE_OK) << where.toStdString() << ": " << sqlite3_errmsg(connection.Handle());
            for (Read& read : reads)
                out.append({read.table, read.column, where});
        }
        readsOfSteps(connection, step.body, where, out);
        readsOfSteps(connection, step.elseBody, where, out);
    }
}

void readsOfLayout(localserver::LocalConnection& connection, const report::LayoutDef& layout, const QString& where,
                   QList<Read>& out)
{
    for (const report::TableDef& table : layout.tables) {
        // Every table is pointed at the billing database when the report is prepared.
        const QString location = QStringLiteral("Billing") + table.location.mid(table.location.indexOf(u'.'));
        const QString at = where + QStringLiteral(" / ") + table.name;
        try {
            readsOfSteps(
                connection,
                localserver::dialect::Translate(report::CommandText(table, location, layout.parameters, {}), connection)
                    .steps,
                at, out);
        } catch (const db::Error& e) {
            ADD_FAILURE() << at.toStdString() << ": " << e.Description().toStdString();
        }
    }
    for (const auto& sub : layout.subreports)
        readsOfLayout(connection, *sub, where + QStringLiteral(" / ") + sub->name, out);
}

// The text of a source's string literals, its comments left out.
QStringList literalsOf(const QString& source)
{
    QStringList literals;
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
        } else if (source[i] == u'"') {
            QString literal;
            for (++i; i < source.size() && source[i] != u'"'; ++i) {
                if (source[i] == u'\\')
                    ++i;
                literal += source[i];
            }
            literals << literal;
        }
    }
    return literals;
}

// What the hospital's server lacks of what the layouts of `reports` read (each table and column) and of what the
// statements of the program's sources under `sources` name (each table): the embedded server's procedures stand
// for the hospital's own, and what they read is theirs. One finding a table or column, with its first reader.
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
        for (const QString& literal : literalsOf(QString::fromUtf8(source.readAll())))
            for (auto m = named.globalMatch(literal); m.hasNext();) {
                const QRegularExpressionMatch match = m.next();
                // Procedures and functions are called, not read.
                if (connection->HasTable(match.captured(1), match.captured(2)))
                    reads.append({tableKey(match.captured(1), match.captured(2)), QString(), file});
            }
    }
    QMap<QString, QString> missing;
    for (const Read& read : reads) {
        const QString what = !hospital.HasTable(read.table) ? read.table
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
    hospital.AddUpgrade(sourceFile("sql/Upgrade.sql"));
    return hospital;
}

TEST(HospitalServer, EveryTableAndColumnTheReportsAndWindowsReadIsThereOrMadeByTheUpgrade)
{
    const QDir tree(qEnvironmentVariable("AR_SOURCE_DIR"));
    EXPECT_EQ(NotOnTheHospitalServer(TheHospitalsServer(), tree.filePath("reports/REPORTS_DEMO"), tree.filePath("src")),
              QStringList());
}

// The check itself, shown a layout that reads a column the hospital's table lacks and a window's statement that
// reads a table only the embedded server has.
TEST(HospitalServer, TheCheckNamesAColumnAndATableTheHospitalLacks)
{
    const QDir sample(QDir(qEnvironmentVariable("AR_SOURCE_DIR")).filePath("tests/support/hospital"));
    ASSERT_TRUE(sample.exists("reports/ReadsWhatTheHospitalLacks.rpt"));
    HospitalServer hospital;
    hospital.AddCatalog("database\ttable\tcolumns\nBilling\ttbTolvLedger\tIDNum, Amount\n");
    hospital.AddUpgrade("IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'Kind' AND OBJECT_ID = "
                        "OBJECT_ID(N'Billing..tbTolvLedger'))\nBEGIN\n    ALTER TABLE Billing..tbTolvLedger ADD Kind "
                        "varchar(12) NULL\nEND\n");
    EXPECT_EQ(NotOnTheHospitalServer(hospital, sample.filePath("reports"), sample.filePath("src")),
              (QStringList{"billing..tbtolvledger.refnum (ReadsWhatTheHospitalLacks.rpt / L)",
                           "billing..tbtolvsoalines (reportwindows/ReadsAWorkTable.cpp)"}));
}

} // namespace
