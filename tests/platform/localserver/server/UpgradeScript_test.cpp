#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/db/WorkRows.h"
#include "platform/documents/CashierDocuments.h"
#include "platform/documents/DocumentsAsOf.h"
#include "platform/fees/DoctorsFees.h"
#include "platform/localserver/LocalConnection.h"
#include "platform/localserver/LocalServer.h"
#include "platform/localserver/Registry.h"
#include "platform/localserver/tsql/Installed.h"
#include "platform/receivable/LineMeaning.h"
#include "platform/receivable/PartitionShares.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include "support/db/FreshServer.h"
#include "support/db/KeptFolders.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <sqlite3.h>

// The upgrade script that brings the hospital's SQL Server up to what the program reads (sql/Upgrade.sql),
// read as sqlcmd reads it and run through the embedded server's translator.
namespace {

QString sourceFile(const QString& path)
{
    QFile file(QDir(qEnvironmentVariable("AR_SOURCE_DIR")).filePath(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(file.readAll());
}

// The script's lines, each ":r file" line replaced by the lines of the file it takes in (its path from the source
// folder, where the script is run from), as sqlcmd reads them.
QStringList linesOf(const QString& script)
{
    static const QRegularExpression takenIn(R"(^\s*:r\s+(\S+)\s*$)", QRegularExpression::CaseInsensitiveOption);
    QStringList lines;
    for (const QString& line : script.split(u'\n')) {
        const QRegularExpressionMatch file = takenIn.match(line);
        lines << (file.hasMatch() ? linesOf(sourceFile(file.captured(1))) : QStringList{line});
    }
    return lines;
}

// The script's batches: the text between the lines that hold GO alone.
QStringList batchesOf(const QString& script)
{
    QStringList batches{QString()};
    for (const QString& line : linesOf(script)) {
        if (line.trimmed().compare(u"GO", Qt::CaseInsensitive) == 0)
            batches << QString();
        else
            batches.last() += line + u'\n';
    }
    batches.removeIf(
        [](const QString& batch) { return batch.split(u'\n').filter(QRegularExpression(R"(^\s*[^-\s])")).isEmpty(); });
    return batches;
}

// The catalogue tests of the script that look in another database than the one the script is using: SQL Server's
// SYS.columns and sys.indexes hold the objects of the current database alone, so a test of
// OBJECT_ID(N'Build_File..tbCoDoctor') run in Billing never finds the column, and its ALTER TABLE fails on a server
// that has it (the embedded server reads any database's catalogue, so only this check sees it). Each finding
// "table tested (database in use)".
QStringList CatalogTestsOfAnotherDatabase(const QString& script)
{
    static const QRegularExpression used(R"(^\s*USE\s+(\w+)\s*$)", QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tested(
        R"(\bSYS\.(?:columns|indexes)\b[^;]*?OBJECT_ID\(N'(\w+)\.(?:dbo)?\.(\w+)'\))",
        QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    QString database;
    for (const QString& batch : batchesOf(script)) {
        static const QRegularExpression comment(R"(^\s*--.*$)", QRegularExpression::MultilineOption);
        const QRegularExpressionMatch use = used.match(QString(batch).remove(comment).trimmed());
        if (use.hasMatch()) {
            database = use.captured(1);
            continue;
        }
        for (auto m = tested.globalMatch(batch); m.hasNext();) {
            const QRegularExpressionMatch match = m.next();
            if (match.captured(1).compare(database, Qt::CaseInsensitive) != 0)
                found << QStringLiteral("%1..%2 (%3)").arg(match.captured(1), match.captured(2), database);
        }
    }
    return found;
}

TEST(UpgradeScript, EachCatalogueTestLooksInTheDatabaseInUse)
{
    EXPECT_EQ(CatalogTestsOfAnotherDatabase(sourceFile("sql/Upgrade.sql")), QStringList());
    // The check itself, shown a column of the doctors' file tested from the billing database.
    EXPECT_EQ(CatalogTestsOfAnotherDatabase(
                  "USE Billing\nGO\nIF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'Status' AND OBJECT_ID = "
                  "OBJECT_ID(N'Build_File..tbCoDoctor'))\n    ALTER TABLE Build_File..tbCoDoctor ADD Status varchar(1) "
                  "NULL\nGO\nUSE Build_File\nGO\nIF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'TelNo' AND "
                  "OBJECT_ID = OBJECT_ID(N'Build_File..tbCoDoctor'))\n    ALTER TABLE Build_File..tbCoDoctor ADD TelNo "
                  "varchar(20) NULL\nGO\n"),
              QStringList{"Build_File..tbCoDoctor (Billing)"});
}

bool createsIndex(const QString& batch)
{
    return batch.contains(QLatin1String("CREATE INDEX"), Qt::CaseInsensitive);
}

// The script makes each of the receivable lines' indexes of the embedded server's schema by the same name and
// columns, and fills a line's kind by the definition of a line's meaning, so that a change of either fails here
// until the script follows.
TEST(UpgradeScript, AddsTheReceivableLinesIndexesAndKindAsTheProgramDefinesThem)
{
    const QString script = sourceFile("sql/Upgrade.sql");
    EXPECT_TRUE(script.contains("SET Kind = " + receivable::ReceivableKindSql(QString()) + "\nWHERE Kind IS NULL"))
        << "the script fills Kind with " << receivable::ReceivableKindSql(QString()).toStdString();
    static const QRegularExpression index(R"(CREATE INDEX (\w+) ON tbTolvLedger \(([^)]*)\))");
    int indexes = 0;
    for (auto m = index.globalMatch(sourceFile("src/platform/localserver/schema/Billing.sql")); m.hasNext();
         ++indexes) {
        const QRegularExpressionMatch match = m.next();
        EXPECT_TRUE(script.contains(
            QString("CREATE INDEX %1 ON Billing.dbo.tbTolvLedger (%2)").arg(match.captured(1), match.captured(2))))
            << match.captured(0).toStdString();
        EXPECT_TRUE(script.contains(QString("sys.indexes WHERE name = N'%1'").arg(match.captured(1))))
            << match.captured(1).toStdString() << " is made only where it is missing";
    }
    EXPECT_GE(indexes, 5);
    for (const QString& batch : batchesOf(script))
        if (createsIndex(batch))
            EXPECT_EQ(batch.count("CREATE INDEX"), 1) << batch.toStdString();
}

// A data folder whose receivable lines have no Kind, LineTable nor LineID nor their indexes, as the hospital's
// tables are: every batch of the script translates and runs, adds the columns and indexes and gives every line the
// kind the embedded server's trigger gives a line written without one; run again, it changes nothing.
TEST(UpgradeScript, AnOlderFolderLearnsTheKindTheTriggerGivesALineWrittenWithoutOne)
{
    QTemporaryDir folder;
    auto db = localserver::LocalServer::OpenFolder(folder.path(), localserver::Seed::Demo)->Connect();
    // One line of each code and sign the program writes, without a kind: the trigger says what each counts as.
    const struct {
        const char* code; // nullptr: a share moved between accounts
        int amount;
    } lines[] = {{"RB", 500}, {"RB", -200}, {"MD", 700},  {"MD", -300}, {"FP", -400}, {"FP", 400},
                 {"WD", -50}, {"PY", -900}, {"MC", -600}, {"SD", -100}, {"SF", -80},  {"FD", 60},
                 {"FD", -60}, {"EP", -150}, {"VT", -20},  {"66", -10},  {"RD", 30},   {nullptr, 250}};
    int n = 0;
    for (const auto& line : lines)
        db->Execute(
            QString("INSERT INTO Billing..tbTolvLedger (IDNum, AccountNum, RefNum, RevenueID, Amount, TransDate) "
                    "VALUES ('UPG0001', 'C0001', 'UPG%1', %2, %3, '12/01/2026')")
                .arg(++n, 2, 10, QChar('0'))
                .arg(line.code ? QString("'%1'").arg(line.code) : QString("NULL"))
                .arg(line.amount));
    const auto kinds = [&db](const QString& where) {
        QMap<QString, QString> byRef;
        for (const QList<QVariant>& row :
             db->RunNative("SELECT RefNum, Kind FROM Billing.tbTolvLedger WHERE " + where).results.value(0).rows)
            byRef[row.value(0).toString()] = row.value(1).toString();
        return byRef;
    };
    const QMap<QString, QString> byTrigger = kinds("IDNum = 'UPG0001'");
    ASSERT_EQ(byTrigger.size(), n);
    EXPECT_EQ(QSet<QString>(byTrigger.cbegin(), byTrigger.cend()).size(), 8) << "every kind a line counts as";

    // The hospital's table: the program's columns and their indexes gone (with this connection's triggers, which
    // write them), every line kept.
    const int before = db->RunNative("SELECT count(*) FROM Billing.tbTolvLedger").results[0].rows[0][0].toInt();
    for (const QList<QVariant>& trigger :
         db->RunNative("SELECT name FROM temp.sqlite_master WHERE type = 'trigger'").results.value(0).rows)
        db->RunNative("DROP TRIGGER temp." + trigger.value(0).toString());
    // (SQLite drops no column of a table whose definition carries comments: the table is made again. It keeps the
    // line's key, LedgerID, which SQLite cannot add to a table that has rows; the script adds it on the hospital's
    // server as an identity.)
    db->RunNative("CREATE TABLE Billing.tbTolvLedgerOfTheHospital (LedgerID INTEGER PRIMARY KEY, IDNum varchar(10) "
                  "COLLATE TSQL_CI, AccountNum "
                  "varchar(20) COLLATE TSQL_CI, RefNum varchar(20) COLLATE TSQL_CI, RevenueID varchar(10) COLLATE "
                  "TSQL_CI, Amount money, TransDate datetime, InvoiceNum varchar(20) COLLATE TSQL_CI, ControlNum "
                  "varchar(20) COLLATE TSQL_CI)");
    db->RunNative(
        "INSERT INTO Billing.tbTolvLedgerOfTheHospital SELECT LedgerID, IDNum, AccountNum, RefNum, RevenueID, "
        "Amount, TransDate, InvoiceNum, ControlNum FROM Billing.tbTolvLedger ORDER BY rowid");
    // The embedded server's own triggers on the table (the records of a line's accounts and stamps), which its schema
    // makes, go with the table: made again.
    const QList<QList<QVariant>> recordTriggers =
        db->RunNative(
              "SELECT name, sql FROM Billing.sqlite_master WHERE type = 'trigger' AND tbl_name = 'tbTolvLedger'")
            .results[0]
            .rows;
    ASSERT_EQ(recordTriggers.size(), 2);
    // A view that reads the table (the whole record of the lines' stamps) is set aside while the table is away, as
    // SQLite renames no table while a view names one that is not there.
    const QList<QList<QVariant>> views =
        db->RunNative("SELECT name, sql FROM Billing.sqlite_master WHERE type = 'view' AND sql LIKE '%tbTolvLedger %'")
            .results[0]
            .rows;
    for (const QList<QVariant>& view : views)
        db->RunNative("DROP VIEW Billing." + view.value(0).toString());
    db->RunNative("DROP TABLE Billing.tbTolvLedger");
    db->RunNative("ALTER TABLE Billing.tbTolvLedgerOfTheHospital RENAME TO tbTolvLedger");
    for (const QList<QVariant>& view : views) {
        const QString name = view.value(0).toString();
        db->RunNative(view.value(1).toString().replace("CREATE VIEW " + name, "CREATE VIEW Billing." + name));
    }
    for (const QList<QVariant>& trigger : recordTriggers) {
        const QString name = trigger.value(0).toString();
        db->RunNative(trigger.value(1).toString().replace("CREATE TRIGGER " + name, "CREATE TRIGGER Billing." + name));
    }

    const QStringList batches = batchesOf(sourceFile("sql/Upgrade.sql"));
    ASSERT_GE(batches.size(), 5);
    for (int run = 0; run < 2; ++run)
        for (const QString& batch : batches) {
            SCOPED_TRACE(batch.toStdString());
            EXPECT_NO_THROW(db->Execute(batch));
        }
    EXPECT_EQ(db->RunNative("SELECT count(*) FROM Billing.tbTolvLedger").results[0].rows[0][0].toInt(), before);
    for (const char* column : {"Kind", "LineTable", "LineID"})
        EXPECT_EQ(db->RunNative(QString("SELECT count(*) FROM pragma_table_info('tbTolvLedger', 'Billing') WHERE name "
                                        "= '%1'")
                                    .arg(column))
                      .results[0]
                      .rows[0][0]
                      .toInt(),
                  1)
            << column;
    // The indexes the table lost with its columns are there again, each once.
    EXPECT_EQ(db->RunNative("SELECT group_concat(name, ' ') FROM (SELECT name FROM Billing.sqlite_master WHERE type = "
                            "'index' AND tbl_name = 'tbTolvLedger' ORDER BY name)")
                  .results[0]
                  .rows[0][0]
                  .toString(),
              "ixTolvLedgerAccount ixTolvLedgerDate ixTolvLedgerInvoice ixTolvLedgerLine ixTolvLedgerStay "
              "ixTolvLedgerStayLines");
    EXPECT_EQ(kinds("IDNum = 'UPG0001'"), byTrigger);
    // Every other line too, by the definition's reading of a line written without a kind.
    EXPECT_EQ(db->RunNative("SELECT count(*) FROM Billing.tbTolvLedger WHERE Kind IS NULL OR Kind <> " +
                            receivable::ReceivableKindSql(QString()))
                  .results[0]
                  .rows[0][0]
                  .toInt(),
              0);
}

// A folder without the stays' zoning, the receivable header's guarantor, the remark's approver and the clerks'
// marks of doctors' fees for salary deduction, as the hospital's tables may be: the script makes them, and run again
// it changes nothing.
TEST(UpgradeScript, AnOlderFolderLearnsTheZoningTheHeadersGuarantorAndTheApprover)
{
    QTemporaryDir folder;
    auto db = localserver::LocalServer::OpenFolder(folder.path(), localserver::Seed::Demo)->Connect();
    db->RunNative("DROP TABLE Billing.tbTolvZoning");
    db->RunNative("ALTER TABLE Billing.tbTolvMaster DROP COLUMN GuarantorEmployer");
    db->RunNative("DROP TABLE Billing.tbTolvRemarkApproval");
    db->RunNative("DROP TABLE Billing.tbTolvProfSalaryDeduction");
    const char* reads[] = {"DELETE FROM Billing..tbTolvProfSalaryDeduction WHERE EmployeeID = '00123'",
                           "Select Zone, DcrDate, HospitalBill, MedicalFee From Billing..tbTolvZoning",
                           "Select GuarantorEmployer From Billing..tbTolvMaster",
                           "Select IDNum, ApprovedBy From Billing..tbTolvRemarkApproval"};
    for (const char* read : reads)
        EXPECT_ANY_THROW(db->Execute(read)) << read;
    for (int run = 0; run < 2; ++run)
        for (const QString& batch : batchesOf(sourceFile("sql/Upgrade.sql"))) {
            SCOPED_TRACE(batch.toStdString());
            EXPECT_NO_THROW(db->Execute(batch));
        }
    for (const char* read : reads)
        EXPECT_NO_THROW(db->Execute(read)) << read;
}

// Runs every batch of the script on the embedded server, with the carrying over of an earlier version's columns into
// the program's table `into`: the embedded server runs no text given to sp_executesql, so the text runs in its
// place, as the server runs it (a text that reads columns the folder lacks, which the server never runs, is left).
void runCarryingOver(localserver::LocalConnection& db, const QString& into)
{
    static const QRegularExpression dynamic(R"(EXEC Billing\.\.sp_executesql N'((?:[^']|'')*)')");
    for (QString batch : batchesOf(sourceFile("sql/Upgrade.sql"))) {
        const QRegularExpressionMatch text = dynamic.match(batch);
        if (text.hasMatch() && !into.isEmpty() && text.captured(1).contains("INSERT INTO Billing.." + into + " "))
            batch.replace(text.capturedStart(), text.capturedLength(), text.captured(1).replace("''", "'"));
        SCOPED_TRACE(batch.toStdString());
        EXPECT_NO_THROW(db.Execute(batch));
    }
}

QStringList nativeRows(localserver::LocalConnection& db, const QString& sql)
{
    QStringList rows;
    for (const QList<QVariant>& row : db.RunNative(sql).results.value(0).rows) {
        QStringList cells;
        for (const QVariant& cell : row)
            cells << cell.toString();
        rows << cells.join(u'|');
    }
    return rows;
}

// A server where an earlier version of the script kept the users' log-ins in columns of the password module's table:
// the script makes the program's own table of them, carries each employee it kept anything of over once, hash and
// all (one without a user name yet keeps his department), and empties the hashes left there; run again, it carries
// nothing more and overwrites no log-in the table holds.
TEST(UpgradeScript, AnOlderServersLogInsMoveOnceIntoTheProgramsOwnTable)
{
    QTemporaryDir folder;
    auto db = localserver::LocalServer::OpenFolder(folder.path(), localserver::Seed::Demo)->Connect();
    db->RunNative("DROP TABLE Billing.tbTolvUser");
    for (const char* column : {"UserName varchar(20)", "Position varchar(60)", "PasswordHash varchar(200)",
                               "DeptCode varchar(10)", "UserSettings bit"})
        db->RunNative(QStringLiteral("ALTER TABLE Password.tbPasswordMaster ADD COLUMN %1").arg(column));
    db->RunNative("UPDATE Password.tbPasswordMaster SET UserName = 'ADMIN', Position = 'Head', PasswordHash = "
                  "'pbkdf2-sha256:1:AA==:AA==', DeptCode = '7', UserSettings = 1 WHERE EmployeeID = '00101'");
    db->RunNative("UPDATE Password.tbPasswordMaster SET UserName = '  ', DeptCode = '7' WHERE EmployeeID = '00102'");
    const auto logIns = [&db] {
        QStringList rows;
        for (const QList<QVariant>& row :
             db->RunNative("SELECT EmployeeID, UserName, Position, PasswordHash, DeptCode, UserSettings FROM "
                           "Billing.tbTolvUser ORDER BY EmployeeID")
                 .results.value(0)
                 .rows) {
            QStringList cells;
            for (const QVariant& cell : row)
                cells << cell.toString();
            rows << cells.join(u'|');
        }
        return rows;
    };
    for (int run = 0; run < 2; ++run) {
        runCarryingOver(*db, "tbTolvUser");
        EXPECT_EQ(logIns(), (QStringList{"00101|ADMIN|Head|pbkdf2-sha256:1:AA==:AA==|7|1", "00102|  |||7|"})) << run;
        // No hash stays in the password module's table.
        EXPECT_EQ(db->RunNative("SELECT count(*) FROM Password.tbPasswordMaster WHERE PasswordHash IS NOT NULL")
                      .results[0]
                      .rows[0][0]
                      .toInt(),
                  0)
            << run;
        db->RunNative("UPDATE Password.tbPasswordMaster SET PasswordHash = 'changed' WHERE EmployeeID = '00101'");
    }
}

// A server where an earlier version of the script kept the program's record of each doctors' fee posting in columns
// of the posted header: the script makes the program's own table of them and carries each posting that kept its key
// over once, remittance date and all (a header the hospital's own procedures wrote, without a key, is no posting of
// the program's); run again, it carries nothing more and overwrites no record the table holds.
TEST(UpgradeScript, AnOlderServersPostingRecordsMoveOnceIntoTheProgramsOwnTable)
{
    QTemporaryDir folder;
    auto db = localserver::LocalServer::OpenFolder(folder.path(), localserver::Seed::Demo)->Connect();
    db->RunNative("DROP TABLE Billing.tbTolvDisbPosting");
    for (const char* column : {"DisbPosting varchar(16)", "StartDate datetime", "EndDate datetime", "Kind varchar(2)",
                               "PatientClass varchar(1)", "CopyType int", "DatePosted datetime"})
        db->RunNative(QStringLiteral("ALTER TABLE Billing.tbbillPostedDisbHeader ADD COLUMN %1").arg(column));
    db->RunNative("UPDATE Billing.tbbillPostedDisbHeader SET DisbPosting = 'I261101261130CC', StartDate = "
                  "'2026-11-01 00:00:00.000', EndDate = '2026-11-30 00:00:00.000', Kind = 'CC', PatientClass = 'I', "
                  "CopyType = 3, DatePosted = '2026-12-01 09:00:00.000', RemittanceDate = '2026-12-05 00:00:00.000'");
    db->RunNative("INSERT INTO Billing.tbbillPostedDisbHeader (DocNumber, Amount) VALUES ('O261130CC', 200)");
    const QString records = "SELECT DisbPosting, DocNumber, date(StartDate), date(EndDate), Kind, PatientClass, "
                            "CopyType, datetime(DatePosted), date(RemittanceDate) FROM Billing.tbTolvDisbPosting";
    for (int run = 0; run < 2; ++run) {
        runCarryingOver(*db, "tbTolvDisbPosting");
        EXPECT_EQ(nativeRows(*db, records).join(u' ').toStdString(),
                  "I261101261130CC|I261130CC|2026-11-01|2026-11-30|CC|I|3|2026-12-01 09:00:00|2026-12-05")
            << run;
        db->RunNative("UPDATE Billing.tbbillPostedDisbHeader SET CopyType = 1");
    }
}

// The tables of the doctors' module the program reads and its posting procedures write keep their shape through the
// script: an INSERT of the module's own without a column list, or a copy of a row by SELECT *, still goes in.
TEST(UpgradeScript, TheDoctorsModulesPostedHeaderKeepsItsShape)
{
    QTemporaryDir folder;
    auto db = localserver::LocalServer::OpenFolder(folder.path(), localserver::Seed::Demo)->Connect();
    const QString columns = "SELECT name FROM pragma_table_info('tbbillPostedDisbHeader', 'Billing') ORDER BY cid";
    const QStringList before = nativeRows(*db, columns);
    runCarryingOver(*db, QString());
    EXPECT_EQ(nativeRows(*db, columns).join(u' ').toStdString(), before.join(u' ').toStdString());
    EXPECT_NO_THROW(db->Execute("INSERT INTO Billing..tbbillPostedDisbHeader VALUES ('I261231CC', '', 100, NULL)"));
    EXPECT_NO_THROW(db->Execute("INSERT INTO Billing..tbbillPostedDisbHeader SELECT * FROM "
                                "Billing..tbbillPostedDisbHeader WHERE DocNumber = 'I261231CC'"));
}

// The doctors' module's table of fee lines keeps its shape through the script, so that its own insert without a column
// list goes in. A server where an earlier version of the script kept what the program knows of each disbursed line
// in columns of that table: the script carries each line's posting, rate withheld and bank file over once into the
// program's own table (lines alike in every value as one row; a line no document took has none); run again, it
// carries nothing more. (The columns then leave the module's table on the hospital's server; the embedded server
// drops none, an older folder losing them when it is opened.)
TEST(UpgradeScript, TheDoctorsModulesFeeLinesKeepTheirShapeAndAnOlderServersFactsMoveOnce)
{
    QTemporaryDir folder;
    auto db = localserver::LocalServer::OpenFolder(folder.path(), localserver::Seed::Demo)->Connect();
    const QString columns = "SELECT name FROM pragma_table_info('tbBillDoctorsFee', 'Billing') ORDER BY cid";
    const QStringList shape = nativeRows(*db, columns);
    runCarryingOver(*db, QString());
    EXPECT_EQ(nativeRows(*db, columns), shape);
    EXPECT_NO_THROW(db->Execute("INSERT INTO Billing..tbBillDoctorsFee VALUES ('12/20/2026', '1001', '26000109', "
                                "'CRUZ, LEA', 'I', 'CC', 100, 0, NULL, 0, '', NULL, NULL)"));

    db->RunNative("DROP TABLE Billing.tbTolvFeeLine");
    for (const char* column : {"DisbPosting varchar(16)", "WTaxRate numeric(9,2)", "BankFile varchar(16)"})
        db->RunNative(QStringLiteral("ALTER TABLE Billing.tbBillDoctorsFee ADD COLUMN %1").arg(column));
    // November's two lines, as the earlier script kept them; a December line alike to the first in every value but
    // its document, taken by no document.
    db->RunNative("UPDATE Billing.tbBillDoctorsFee SET DisbPosting = 'I261101261130CC', WTaxRate = 10, BankFile = "
                  "'I261101261130CC' WHERE DisbDocNumber = 'I261130CC'");
    db->RunNative(
        "INSERT INTO Billing.tbBillDoctorsFee (TransDate, DoctorID, IDNum, PatientClass, PaymentType, Amount) "
        "SELECT TransDate, DoctorID, IDNum, PatientClass, PaymentType, Amount FROM Billing.tbBillDoctorsFee "
        "WHERE IDNum = '26000090'");
    const QString facts = "SELECT IDNum, DisbDocNumber, DisbPosting, WTaxRate, BankFile FROM Billing.tbTolvFeeLine "
                          "ORDER BY IDNum";
    for (int run = 0; run < 2; ++run) {
        runCarryingOver(*db, "tbTolvFeeLine");
        EXPECT_EQ(nativeRows(*db, facts).join(u' ').toStdString(),
                  "26000090|I261130CC|I261101261130CC|10|I261101261130CC "
                  "26000091|I261130CC|I261101261130CC|10|I261101261130CC")
            << run;
        db->RunNative("UPDATE Billing.tbBillDoctorsFee SET WTaxRate = 12");
    }
}

// A folder without the interest window's record of its charges and without the workstation of the commission run's
// paid stays and of the consolidated receivable, as the hospital's tables may be: the script makes them, and run
// again it changes nothing.
TEST(UpgradeScript, AnOlderFolderLearnsTheInterestChargesAndTheWorkstationsOfTwoWorkTables)
{
    QTemporaryDir folder;
    auto db = localserver::LocalServer::OpenFolder(folder.path(), localserver::Seed::Demo)->Connect();
    db->RunNative("DROP TABLE Billing.tbTolvInterestCharge");
    // The triggers that keep each workstation's rows name the column: they go while it goes, and come again as the
    // embedded server makes them when it opens the folder.
    QStringList triggers;
    for (const QString trigger : {"trTolvReceivableMorvikWorkstation", "trTolvReceivableMorvikKept",
                                  "trTolvRepConsolidatedARWorkstation", "trTolvRepConsolidatedARKept"}) {
        const QRegularExpression made("CREATE TRIGGER " + trigger + R"(\b.*?\nEND;)",
                                      QRegularExpression::DotMatchesEverythingOption);
        triggers << made.match(sourceFile("src/platform/localserver/schema/Billing.sql"))
                        .captured(0)
                        .replace("CREATE TRIGGER ", "CREATE TRIGGER Billing.");
        db->RunNative("DROP TRIGGER Billing." + trigger);
    }
    db->RunNative("ALTER TABLE Billing.tbTolvReceivableMorvik DROP COLUMN SPID");
    db->RunNative("ALTER TABLE Billing.tbTolvRepConsolidatedAR DROP COLUMN SPID");
    for (const QString& trigger : triggers)
        db->RunNative(trigger);
    const char* reads[] = {"Select AccountNum, InterestDate From Billing..tbTolvInterestCharge",
                           "Select SPID From Billing..tbTolvReceivableMorvik",
                           "Select SPID From Billing..tbTolvRepConsolidatedAR"};
    for (const char* read : reads)
        EXPECT_ANY_THROW(db->Execute(read)) << read;
    for (int run = 0; run < 2; ++run)
        for (const QString& batch : batchesOf(sourceFile("sql/Upgrade.sql"))) {
            SCOPED_TRACE(batch.toStdString());
            EXPECT_NO_THROW(db->Execute(batch));
        }
    for (const char* read : reads)
        EXPECT_NO_THROW(db->Execute(read)) << read;
}

// A folder that lacks every table the script makes and every column it adds that SQLite lets go (one an index holds
// stays): the script makes each table again with the columns the program reads and writes, and adds each column.
TEST(UpgradeScript, AnOlderFolderGetsEveryTableAndColumnItLacks)
{
    QTemporaryDir folder;
    auto db = localserver::LocalServer::OpenFolder(folder.path(), localserver::Seed::Demo)->Connect();
    const QString script = sourceFile("sql/Upgrade.sql");
    // The hospital's tables carry none of the embedded server's triggers, which read the tables dropped here.
    for (const QList<QVariant>& trigger :
         db->RunNative("SELECT name FROM temp.sqlite_master WHERE type = 'trigger'").results.value(0).rows)
        db->RunNative("DROP TRIGGER temp." + trigger.value(0).toString());
    const auto columnsOf = [&db](const QString& database, const QString& table) {
        QStringList names;
        for (const QList<QVariant>& row :
             db->RunNative(QString("SELECT name FROM pragma_table_info('%1', '%2') ORDER BY cid").arg(table, database))
                 .results.value(0)
                 .rows)
            names << row.value(0).toString().toLower();
        return names;
    };
    QList<QList<QVariant>> schemaTriggers;
    for (const QList<QVariant>& database : db->RunNative("PRAGMA database_list").results.value(0).rows) {
        const QString name = database.value(1).toString();
        if (name == "temp")
            continue;
        for (QList<QVariant> trigger :
             db->RunNative(
                   QString("SELECT name, sql, tbl_name FROM \"%1\".sqlite_master WHERE type = 'trigger'").arg(name))
                 .results.value(0)
                 .rows) {
            db->RunNative(QString("DROP TRIGGER \"%1\".\"%2\"").arg(name, trigger.value(0).toString()));
            trigger[1] = trigger.value(1).toString().replace(
                QRegularExpression(R"(^\s*CREATE\s+TRIGGER\s+)", QRegularExpression::CaseInsensitiveOption),
                QString("CREATE TRIGGER \"%1\".").arg(name));
            trigger[2] = name + "." + trigger.value(2).toString();
            schemaTriggers << trigger;
        }
    }
    static const QRegularExpression made(R"(\bINTO (\w+)\.\.(\w+))");
    static const QRegularExpression added(R"(ALTER TABLE (\w+)\.\.(\w+) ADD (\w+))");
    QMap<QString, QStringList> tables;
    for (auto m = made.globalMatch(script); m.hasNext();) {
        const QRegularExpressionMatch match = m.next();
        const QString table = match.captured(1) + "." + match.captured(2);
        if (tables.contains(table))
            continue; // a made table named again, as the approvals carried over are inserted into it
        tables[table] = columnsOf(match.captured(1), match.captured(2));
        ASSERT_FALSE(tables[table].isEmpty()) << table.toStdString();
        db->RunNative("DROP TABLE " + table);
    }
    EXPECT_GE(tables.size(), 30);
    // A view that reads a table the script makes (the whole record of the lines' stamps) is set aside while its
    // columns go, as SQLite drops no column while a view names a table that is not there, and made again before the
    // script runs: the script asks for it as the embedded server's own.
    QList<QList<QVariant>> views;
    for (const QList<QVariant>& database : db->RunNative("PRAGMA database_list").results.value(0).rows) {
        const QString name = database.value(1).toString();
        if (name == "temp")
            continue;
        for (const QList<QVariant>& view :
             db->RunNative(QString("SELECT name, sql FROM \"%1\".sqlite_master WHERE type = 'view'").arg(name))
                 .results.value(0)
                 .rows) {
            QString sql = view.value(1).toString();
            if (std::none_of(tables.keyBegin(), tables.keyEnd(), [&sql](const QString& table) {
                    return sql.contains(QRegularExpression("\\b" + table.section('.', 1) + "\\b"));
                }))
                continue;
            db->RunNative(QString("DROP VIEW \"%1\".\"%2\"").arg(name, view.value(0).toString()));
            views << QList<QVariant>{
                sql.replace(QRegularExpression(R"(^\s*CREATE\s+VIEW\s+)", QRegularExpression::CaseInsensitiveOption),
                            QString("CREATE VIEW \"%1\".").arg(name))};
        }
    }
    QStringList dropped;
    for (auto m = added.globalMatch(script); m.hasNext();) {
        const QRegularExpressionMatch match = m.next();
        const QString table = match.captured(1) + "." + match.captured(2);
        if (tables.contains(table))
            continue;
        try {
            db->RunNative("ALTER TABLE " + table + " DROP COLUMN " + match.captured(3));
            dropped << table + "." + match.captured(3).toLower();
        } catch (const db::Error&) {
        }
    }
    EXPECT_GE(dropped.size(), 30);
    for (const QList<QVariant>& view : views)
        db->RunNative(view.value(0).toString());
    // The embedded server's own triggers on the tables that stay, which its schema makes where the script makes the
    // hospital's (they were set aside so that a column could go from a table one of them reads); a trigger of a table
    // the script makes is made again once the script has made its table, before the script asks for the trigger.
    QList<QList<QVariant>> awaitingTheirTables;
    for (const QList<QVariant>& trigger : schemaTriggers) {
        if (tables.contains(trigger.value(2).toString()))
            awaitingTheirTables << trigger;
        else
            db->RunNative(trigger.value(1).toString());
    }
    const auto tableMade = [&db](const QString& table) {
        return db->RunNative(QString("SELECT count(*) FROM \"%1\".sqlite_master WHERE type = 'table' AND name = '%2'")
                                 .arg(table.section('.', 0, 0), table.section('.', 1)))
                   .results[0]
                   .rows[0][0]
                   .toInt() == 1;
    };
    for (int run = 0; run < 2; ++run)
        for (const QString& batch : batchesOf(script)) {
            SCOPED_TRACE(batch.toStdString());
            EXPECT_NO_THROW(db->Execute(batch));
            awaitingTheirTables.removeIf([&](const QList<QVariant>& trigger) {
                if (!tableMade(trigger.value(2).toString()))
                    return false;
                db->RunNative(trigger.value(1).toString());
                return true;
            });
        }
    EXPECT_TRUE(awaitingTheirTables.isEmpty());
    for (auto it = tables.cbegin(); it != tables.cend(); ++it)
        EXPECT_EQ(columnsOf(it.key().section('.', 0, 0), it.key().section('.', 1)), it.value())
            << it.key().toStdString();
    for (const QString& column : dropped)
        EXPECT_TRUE(columnsOf(column.section('.', 0, 0), column.section('.', 1, 1)).contains(column.section('.', 2)))
            << column.toStdString();
}

// An older server's partitions, standing when the script first runs, are recorded as standing from before the record
// began, each row once, however often the script runs.
TEST(UpgradeScript, AnOlderServersStandingPartitionsAreRecordedAsStandingFromBefore)
{
    auto server = localserver::LocalServer::OpenInMemory(localserver::Seed::Demo);
    auto db = server->Connect();
    const auto count = [&db](const QString& sql) { return db->RunNative(sql).results[0].rows[0][0].toInt(); };
    for (const char* partition : {"tbTolvPartition", "tbTolvPartitionPF"}) {
        SCOPED_TRACE(partition);
        const QString history = QString("%1History").arg(partition);
        db->RunNative("DROP TABLE Billing." + history);
        for (int run = 0; run < 2; ++run)
            for (const QString& batch : batchesOf(sourceFile("sql/Upgrade.sql")))
                if (batch.contains("INTO Billing.." + history + "\n"))
                    EXPECT_NO_THROW(db->Execute(batch)) << batch.toStdString();
        const int standing = count(QString("SELECT count(*) FROM Billing.%1").arg(partition));
        EXPECT_GT(standing, 0);
        EXPECT_EQ(count("SELECT count(*) FROM Billing." + history), standing);
        EXPECT_EQ(count(QString("SELECT count(*) FROM Billing.%1 P WHERE NOT EXISTS (SELECT 1 FROM Billing.%2 H WHERE "
                                "H.IDNum = P.IDNum AND H.AccountNum IS P.AccountNum AND H.Amount IS P.Amount AND "
                                "H.Since IS NULL AND H.Until IS NULL)")
                            .arg(partition, history)),
                  0);
    }
}

// The script's triggers on a stay's partition and its fee lines keep, statement by statement, the very records the
// embedded server's triggers keep row by row, and the one definition of a partition at an instant reads from them the
// rows that stood then: a save (its rows deleted and written again at one instant) leaves no record of the instant
// between, a reset and an emptied partition close the rows that stood, and another stay's rows are left alone.
TEST(UpgradeScript, ThePartitionTriggersItMakesKeepWhatTheEmbeddedServersKeep)
{
    const QString script = sourceFile("sql/Upgrade.sql");
    const struct {
        const char* table;
        const char* history;
        const char* trigger;
        QString (*asOf)(const QString&, const QString&);
    } partitions[] = {
        {"tbTolvPartition", "tbTolvPartitionHistory", "trTolvPartitionHistory", &receivable::PartitionAsOfSql},
        {"tbTolvPartitionPF", "tbTolvPartitionPFHistory", "trTolvPartitionPFHistory",
         &receivable::PartitionFeesAsOfSql},
    };
    // Each change at its minute past 10:00 on 01/01/2027, the rows it changes, and the sum of stay H1's Amount that
    // stands after it.
    const struct {
        int minute;
        const char* change;
        const char* rows;
        int standing;
    } changes[] = {
        {0,
         "INSERT INTO Billing.%1 (IDNum, AccountNum, Amount) VALUES ('H1', 'C0002', 300), ('H1', 'E0777', 1200), "
         "('H2', 'C0005', 80)",
         "IDNum IN ('H1', 'H2')", 1500},
        {10, "UPDATE Billing.%1 SET Amount = 500 WHERE IDNum = 'H1' AND AccountNum = 'C0002'",
         "IDNum = 'H1' AND AccountNum = 'C0002'", 1700},
        {20, "DELETE FROM Billing.%1 WHERE IDNum = 'H1'", "IDNum = 'H1'", 0},
        // A save: its rows deleted and written again one by one at one instant.
        {20, "INSERT INTO Billing.%1 (IDNum, AccountNum, Amount) VALUES ('H1', 'C0002', 600)",
         "IDNum = 'H1' AND AccountNum = 'C0002'", 600},
        {20, "INSERT INTO Billing.%1 (IDNum, AccountNum, Amount) VALUES ('H1', 'E0777', 900)",
         "IDNum = 'H1' AND AccountNum = 'E0777'", 1500},
        {30, "DELETE FROM Billing.%1 WHERE IDNum = 'H1' AND AccountNum = 'C0002'",
         "IDNum = 'H1' AND AccountNum = 'C0002'", 900},
        {40, "DELETE FROM Billing.%1 WHERE IDNum = 'H1'", "IDNum = 'H1'", 0},
    };
    for (const auto& partition : partitions) {
        SCOPED_TRACE(partition.trigger);
        const QString table = QString::fromLatin1(partition.table);
        const QString history = QString::fromLatin1(partition.history);
        // The trigger's statements after it reads the clock, @now the server's clock as GETDATE() reads it.
        const QRegularExpression body(
            QString(R"(CREATE TRIGGER dbo\.%1 ON dbo\.%2 AFTER INSERT, UPDATE, DELETE\s+AS\s+)"
                    R"(BEGIN\s+SET NOCOUNT ON\s+DECLARE @now datetime\s+SET @now = GETDATE\(\)\s+)"
                    R"(((?:[^']|'')*?)\s+END')")
                .arg(partition.trigger, table));
        const QRegularExpressionMatch match = body.match(script);
        ASSERT_TRUE(match.hasMatch());
        QStringList statements;
        for (const QString& line : match.captured(1).replace("''", "'").replace("@now", "GETDATE()").split('\n')) {
            if (line.contains(QRegularExpression(R"(^\s*(DELETE|UPDATE|INSERT)\b)")))
                statements << QString();
            statements.last() += line + '\n';
        }
        ASSERT_EQ(statements.size(), 3);

        auto embeddedServer = localserver::LocalServer::OpenInMemory(localserver::Seed::Demo);
        auto scriptedServer = localserver::LocalServer::OpenInMemory(localserver::Seed::Demo);
        auto embedded = embeddedServer->Connect();
        auto scripted = scriptedServer->Connect();
        for (const char* event : {"", "Delete", "Update"})
            scripted->RunNative(QString("DROP TRIGGER Billing.%1%2").arg(partition.trigger, event));
        for (const char* changed : {"inserted", "deleted"})
            scripted->RunNative(
                QString("CREATE TABLE Billing.%1 AS SELECT * FROM Billing.%2 WHERE 0").arg(changed, table));
        scripted->Execute("USE Billing");
        for (const auto& change : changes) {
            SCOPED_TRACE(change.change);
            const QDateTime now(QDate(2027, 1, 1), QTime(10, change.minute));
            embeddedServer->SetClock(now);
            scriptedServer->SetClock(now);
            const QString sql = QString(change.change).arg(table);
            embedded->RunNative(sql);
            // The rows the statement changes, before and after it, as the hospital's server hands them to its trigger.
            const QString rows = QString("SELECT * FROM Billing.%1 WHERE %2").arg(table, change.rows);
            for (const char* changed : {"inserted", "deleted"})
                scripted->RunNative(QString("DELETE FROM Billing.%1").arg(changed));
            if (!sql.startsWith("INSERT"))
                scripted->RunNative("INSERT INTO Billing.deleted " + rows);
            scripted->RunNative(sql);
            if (!sql.startsWith("DELETE"))
                scripted->RunNative("INSERT INTO Billing.inserted " + rows);
            for (const QString& statement : statements)
                scripted->Execute(statement);

            const auto kept = [&](localserver::LocalConnection* db) {
                QStringList records;
                for (const QList<QVariant>& row :
                     db->RunNative(QString("SELECT IDNum, AccountNum, Amount, Since, Until FROM Billing.%1 WHERE "
                                           "IDNum IN ('H1', 'H2') ORDER BY IDNum, Since, Until, AccountNum")
                                       .arg(history))
                         .results.value(0)
                         .rows)
                    records << QStringList{row.value(0).toString(), row.value(1).toString(),
                                           QString::number(row.value(2).toDouble()), row.value(3).toString(),
                                           row.value(4).toString()}
                                   .join(' ');
                return records.join('\n').toStdString();
            };
            EXPECT_EQ(kept(scripted.get()), kept(embedded.get()));
            // What stands just after the change, and for the other stay what it was given at first.
            for (auto* db : {embedded.get(), scripted.get()}) {
                const auto standing = [&](const QString& stay, int minute) {
                    const QString before =
                        QString("CAST('01/01/2027 10:%1:30' AS datetime)").arg(minute, 2, 10, QChar('0'));
                    return db
                        ->Execute(QString("SELECT sum(X.Amount) FROM (%1) X WHERE X.IDNum = '%2'")
                                      .arg(partition.asOf("Billing.dbo." + history, before), stay))
                        .Fields(0)
                        .Value()
                        .toInt();
                };
                EXPECT_EQ(standing("H1", change.minute), change.standing);
                EXPECT_EQ(standing("H2", change.minute), 80);
            }
        }
        // What stood just before each instant is read as it stood then, whatever came after: a change made at the
        // very instant is not yet in it.
        const struct {
            const char* before;
            int standing;
        } then[] = {{"10:00:00", 0},    {"10:00:30", 1500}, {"10:10:00", 1500}, {"10:10:30", 1700},
                    {"10:20:00", 1700}, {"10:30:30", 900},  {"10:40:00", 900}};
        for (const auto& at : then)
            EXPECT_EQ(
                embedded
                    ->Execute(QString("SELECT coalesce(sum(X.Amount), 0) FROM (%1) X WHERE X.IDNum = 'H1'")
                                  .arg(partition.asOf("Billing.dbo." + history,
                                                      QString("CAST('01/01/2027 %1' AS datetime)").arg(at.before))))
                    .Fields(0)
                    .Value()
                    .toInt(),
                at.standing)
                << at.before;
    }
}

// The procedures the script makes where the hospital's server lacks them, by name: each one's text as the server is
// given it (the script's literal, its quotes undoubled).
QMap<QString, QString> proceduresOf(const QString& script)
{
    static const QRegularExpression created(
        R"(EXEC sp_executesql N'(CREATE PROCEDURE dbo\.(\w+)\s(?:[^']|'')*)'\s*\n)");
    QMap<QString, QString> procedures;
    for (auto m = created.globalMatch(script); m.hasNext();) {
        const QRegularExpressionMatch match = m.next();
        procedures[match.captured(2).toLower()] = match.captured(1).replace("''", "'");
    }
    return procedures;
}

// The SELECT of a procedure's text as a call with these values runs it: each parameter replaced by its value as the
// parameter's declared type takes it (a date, a whole number, a text), a value not given by the parameter's default.
QString selectCalled(const QString& procedure, const QList<QVariant>& values)
{
    const qsizetype as = procedure.indexOf("\nAS\n");
    static const QRegularExpression parameter(R"(@(\w+) (\w+(?:\(\d+\))?)(?: = (NULL|'[^']*'))?)");
    QString select = procedure.mid(as + 4);
    int position = 0;
    for (auto m = parameter.globalMatch(procedure.left(as)); m.hasNext(); ++position) {
        const QRegularExpressionMatch match = m.next();
        const QVariant value = values.value(position);
        const QString type = match.captured(2).toLower();
        QString literal = match.captured(3).isEmpty() ? QString("NULL") : match.captured(3);
        if (!value.isNull())
            literal = type == "int"        ? QString::number(value.toString().trimmed().toInt())
                      : type == "datetime" ? QString("CAST(%1 AS datetime)").arg(db::Quote(value.toString()))
                                           : db::Quote(value.toString());
        select.replace(QRegularExpression("@" + match.captured(1) + R"(\b)"), literal);
    }
    return select;
}

// A value as both readings give it: an amount or a count to the ten-thousandth, a date as the stored text.
QStringList comparable(const QList<QVariant>& row)
{
    QStringList cells;
    for (const QVariant& value : row) {
        bool number = false;
        const double d = value.toDouble(&number);
        if (value.metaType().id() == QMetaType::QDateTime)
            cells << value.toDateTime().toString("yyyy-MM-dd hh:mm:ss.zzz");
        else if (number && value.metaType().id() != QMetaType::QString)
            cells << QString::number(d, 'f', 4);
        else
            cells << value.toString();
    }
    return cells;
}

// The aging procedures the script makes give, on the demo hospital's ledger, the very rows of the embedded server's
// procedures of the same names for every option the layouts pass: the script's text run through the embedded
// server's reading of the hospital's SQL, and each line's kind read by the program's one definition of it.
TEST(UpgradeScript, TheAgingProceduresItMakesGiveTheEmbeddedServersRows)
{
    const QString script = sourceFile("sql/Upgrade.sql");
    const QMap<QString, QString> procedures = proceduresOf(script);
    ASSERT_EQ(procedures.keys(), (QStringList{"sp_tolv_repagingreport", "tolv_repreceivableaging_zuq"}));
    const auto doubled = [](QString sql) { return sql.replace("'", "''"); };
    EXPECT_EQ(script.count(doubled("ISNULL(L.Kind, " + receivable::ReceivableKindSql("L.") + ") NOT IN " +
                                   receivable::DoctorsSideKinds())),
              2);

    auto db = localserver::LocalServer::OpenInMemory(localserver::Seed::Demo)->Connect();
    // Every invoice received by the payer ten days after its date.
    db->RunNative("INSERT INTO Billing.tbTolvInvoiceReceived (InvoiceNum, DateReceived) SELECT InvoiceNum, "
                  "strftime('%Y-%m-%d %H:%M:%f', InvoiceDate, '+10 days') FROM Billing.tbTolvInvoiceMaster");
    const QString first =
        db->RunNative("SELECT min(TransDate) FROM Billing.tbTolvLedger").results[0].rows[0][0].toString();
    const QString last =
        db->RunNative("SELECT max(TransDate) FROM Billing.tbTolvLedger").results[0].rows[0][0].toString();
    const QDate from = QDate::fromString(first.left(10), Qt::ISODate);
    const QDate to = QDate::fromString(last.left(10), Qt::ISODate);
    ASSERT_TRUE(from.isValid() && to.isValid());
    const QString day = from.toString("MM/dd/yyyy");
    const QDate middleDay = from.addDays(from.daysTo(to) / 2);
    const QString middle = middleDay.toString("MM/dd/yyyy");
    const QString end = to.toString("MM/dd/yyyy") + " 23:59:59.99";
    const QString account =
        db->RunNative("SELECT AccountNum FROM Billing.tbTolvLedger L JOIN Build_File.tbCoCompany C USING (AccountNum) "
                      "GROUP BY AccountNum ORDER BY count(*) DESC LIMIT 1")
            .results[0]
            .rows[0][0]
            .toString();
    const QString businessClass =
        db->RunNative("SELECT Class FROM Billing.tbTolvLedger L JOIN Build_File.tbCoCompany C USING (AccountNum) "
                      "WHERE ifnull(Class, '') <> '' GROUP BY Class ORDER BY count(*) DESC LIMIT 1")
            .results[0]
            .rows[0][0]
            .toString();
    // Stays of the account received on each side of every bucket's first day by the end, one a fee alone, one
    // received before the middle of the ledger's days with a line after it, and one received late on the last day and
    // paid just after it.
    int stays = 0;
    const auto line = [&db, &account](const QString& stay, const QString& code, int amount, const QDateTime& when) {
        db->Execute(QString("INSERT INTO Billing..tbTolvLedger (IDNum, AccountNum, RevenueID, Amount, TransDate) "
                            "VALUES (%1, %2, %3, %4, '%5')")
                        .arg(db::Quote(stay), db::Quote(account), db::Quote(code))
                        .arg(amount)
                        .arg(when.toString("MM/dd/yyyy hh:mm:ss")));
    };
    for (const int age : {30, 31, 60, 61, 90, 91, 120, 121})
        line(QString("AGE%1").arg(++stays, 4, 10, QChar('0')), "RB", 100 + age,
             QDateTime(to.addDays(-age), QTime(8, 0)));
    line("AGEFEE", "MD", 450, QDateTime(to.addDays(-45), QTime(9, 0)));
    line("AGEOLD", "RB", 300, QDateTime(middleDay.addDays(-5), QTime(10, 0)));
    line("AGEOLD", "LB", 50, QDateTime(middleDay.addDays(5), QTime(10, 0)));
    line("AGELATE", "RB", 800, QDateTime(to, QTime(23, 30)));
    line("AGELATE", "PY", -800, QDateTime(to.addDays(1), QTime(0, 0)));
    // An admission with no receivable header yet ages under its patient, read from the admission itself.
    db->Execute("INSERT INTO Patient_Data..tbPatient (IDNum, HospNum) SELECT TOP 1 '7009991', HospNum FROM "
                "Patient_Data..tbMaster ORDER BY HospNum");
    line("7009991", "RB", 1850, QDateTime(to.addDays(-10), QTime(9, 0)));
    // A stay of the account given another two days after the middle: the agings as of the middle read it under the
    // account, those as of the end or to this day under the other.
    line("AGEMOVED", "RB", 640, QDateTime(middleDay.addDays(-3), QTime(9, 0)));
    db->Execute("UPDATE Billing..tbTolvLedger SET AccountNum = 'MOVEDTO' WHERE IDNum = 'AGEMOVED'");
    db->Execute(QString("UPDATE Billing..tbTolvLedgerAccount SET Until = '%1' WHERE LedgerID IN (SELECT LedgerID FROM "
                        "Billing..tbTolvLedger WHERE IDNum = 'AGEMOVED')")
                    .arg(QDateTime(middleDay.addDays(2), QTime(10, 0)).toString("MM/dd/yyyy hh:mm:ss")));
    // A stay billed by an invoice the day before the middle and freed by its cancellation two days after it: the
    // agings by the invoice's date as of the middle age it from that invoice, those as of the end from its first line.
    line("AGESTAMPED", "RB", 520, QDateTime(middleDay.addDays(-60), QTime(9, 0)));
    db->Execute(QString("INSERT INTO Billing..tbTolvInvoiceMaster (InvoiceNum, InvoiceDate) VALUES ('INVAGE1', '%1')")
                    .arg(QDateTime(middleDay.addDays(-1), QTime(9, 0)).toString("MM/dd/yyyy hh:mm:ss")));
    db->Execute("UPDATE Billing..tbTolvLedger SET InvoiceNum = 'INVAGE1' WHERE IDNum = 'AGESTAMPED'");
    db->Execute("DELETE FROM Billing..tbTolvLedgerInvoiceKept WHERE LedgerID IN (SELECT LedgerID FROM "
                "Billing..tbTolvLedger WHERE IDNum = 'AGESTAMPED')");
    db->Execute("UPDATE Billing..tbTolvLedger SET InvoiceNum = NULL WHERE IDNum = 'AGESTAMPED'");
    db->Execute(QString("UPDATE Billing..tbTolvLedgerInvoiceKept SET Since = NULL, Until = '%1' WHERE InvoiceNum = "
                        "'INVAGE1'")
                    .arg(QDateTime(middleDay.addDays(2), QTime(10, 0)).toString("MM/dd/yyyy hh:mm:ss")));
    const QVariant none;
    const struct {
        const char* procedure;
        QList<QVariant> values;
    } calls[] = {
        {"sp_TOLV_RepAgingReport", {day, end, "", "", "0"}},
        {"sp_TOLV_RepAgingReport", {"01/01/1900", middle, "", "", "0"}},
        {"sp_TOLV_RepAgingReport", {"01/01/1900", middle, "", "", "0", "1", "N"}},
        {"sp_TOLV_RepAgingReport", {"01/01/1900", middle + " 23:59:59.99", "", "", "0", "0", "1", "0", "0"}},
        {"sp_TOLV_RepAgingReport", {day, middle + " 23:59:59.99", "", "", "0", "1", "0", "1", "0"}},
        {"sp_TOLV_RepAgingReport", {day, end, "", "", "0", "0", "0", "0", "1"}},
        {"sp_TOLV_RepAgingReport", {day, end, "", "", "0", "1", "1", "1", "1"}},
        {"sp_TOLV_RepAgingReport", {day, end, account, "", "0", "0", "1", "0", "0"}},
        {"sp_TOLV_RepAgingReport", {day, end, "", businessClass, "0", "1", "1", "0", "1"}},
        {"sp_TOLV_RepAgingReport", {day, middle, "", "", "1", "1", "1", "0", "0"}},
        {"sp_TOLV_RepAgingReport", {day, end, "", "", "1", none, none, none, none}},
        {"sp_TOLV_RepAgingReport", {middle, end, "", "", "0", "1", "1", "0", "0"}},
        {"sp_TOLV_RepAgingReport", {middle, end, "", "", "0", "0", "0", "0", "0"}},
        {"sp_TOLV_RepAgingReport", {"12/31/2099", "12/31/2099", "", "", "0"}},
    };
    QList<std::pair<QString, QList<QVariant>>> every;
    for (const auto& call : calls)
        every.append({call.procedure, call.values});
    for (int kind = 1; kind <= 12; ++kind) {
        const QString code = kind == 6 || kind == 12 ? businessClass : account;
        every.append({"TOLV_RepReceivableAging_ZUQ", {code, day, end, QString::number(kind)}});
        every.append({"TOLV_RepReceivableAging_ZUQ", {code, middle, end, QString::number(kind)}});
    }
    every.append({"TOLV_RepReceivableAging_ZUQ", {"", day, end, "4"}});

    int listed = 0;
    for (const auto& [procedure, values] : every) {
        QStringList arguments;
        for (const QVariant& value : values)
            arguments << (value.isNull() ? QString("NULL") : db::Quote(value.toString()));
        const QString call = "Billing.." + procedure + " " + arguments.join(", ");
        SCOPED_TRACE(call.toStdString());
        const auto read = [&db](const QString& sql) {
            QList<QStringList> rows;
            const db::Recordset result = db->Execute(sql);
            for (const QList<QVariant>& row : result.Data().rows)
                rows << comparable(row);
            return rows;
        };
        const QList<QStringList> embedded = read(call);
        const QList<QStringList> made = read(selectCalled(procedures.value(procedure.toLower()), values));
        EXPECT_EQ(made, embedded);
        listed += int(embedded.size());
    }
    EXPECT_GE(listed, 100) << "the calls list the demo's stays";
    const auto accountOfTheMovedStay = [&db](const QString& asOf, const QString& cutOff) {
        const db::Recordset aging = db->Execute("Billing..sp_TOLV_RepAgingReport '01/01/1900', " + db::Quote(asOf) +
                                                ", '', '', '0', '1', " + db::Quote(cutOff));
        for (const QList<QVariant>& row : aging.Data().rows)
            if (row.value(1).toString().trimmed() == "AGEMOVED")
                return row.value(0).toString();
        return QString();
    };
    EXPECT_EQ(accountOfTheMovedStay(middle, "1"), account);
    EXPECT_EQ(accountOfTheMovedStay(middle, "N"), "MOVEDTO");
    EXPECT_EQ(accountOfTheMovedStay(end, "1"), "MOVEDTO");
    // The stay's invoice and age by the invoice's date, through the script's procedure.
    const auto ageOfTheFreedStay = [&](const QString& asOf) {
        const db::Recordset aging = db->Execute(selectCalled(procedures.value("sp_tolv_repagingreport"),
                                                             {"01/01/1900", asOf, "", "", "0", "1", "1", "0", "1"}));
        for (const QList<QVariant>& row : aging.Data().rows)
            if (row.value(1).toString().trimmed() == "AGESTAMPED")
                return row.value(3).toString().trimmed() + " " + row.value(6).toString();
        return QString("not listed");
    };
    EXPECT_EQ(ageOfTheFreedStay(middle), "INVAGE1 1");
    EXPECT_EQ(ageOfTheFreedStay(end), QString(" %1").arg(middleDay.addDays(-60).daysTo(to)));
}

} // namespace

namespace {

// The trigger the script makes on the cashiering module's lump sums keeps in the program's own table what the
// embedded server's trigger of the same name keeps there: the script's statements, run through the embedded server's
// reading of the hospital's SQL over the rows an update changed (inserted, deleted), beside the embedded trigger,
// through a cancel, a second cancel within an update of many rows, a mark taken back and a cancel after it.
TEST(UpgradeScript, TheLumpSumCancelTriggerItMakesKeepsWhatTheEmbeddedServersKeeps)
{
    static const QRegularExpression body(
        R"(CREATE TRIGGER dbo\.trTolvLumpSumCancelDate ON dbo\.tbCashLumpSum AFTER UPDATE\s+AS\s+BEGIN\s+)"
        R"(SET NOCOUNT ON\s+IF UPDATE\(Status\)\s+BEGIN\s+((?:[^']|'')*?)\s+END\s+END')");
    const QRegularExpressionMatch match = body.match(sourceFile("sql/Upgrade.sql"));
    ASSERT_TRUE(match.hasMatch());
    const QString statements = match.captured(1).replace("''", "'");
    const qsizetype deleteAt = statements.indexOf(QRegularExpression(R"(\n\s*DELETE\b)"));
    ASSERT_GT(deleteAt, 0);

    auto embeddedServer = localserver::LocalServer::OpenInMemory(localserver::Seed::Demo);
    auto scriptedServer = localserver::LocalServer::OpenInMemory(localserver::Seed::Demo);
    auto embedded = embeddedServer->Connect();
    auto scripted = scriptedServer->Connect();
    scripted->RunNative("DROP TRIGGER Billing.trTolvLumpSumCancelDate");
    // The rows the hospital's server hands its trigger, in the columns of its own tbCashLumpSum.
    for (const char* changed : {"inserted", "deleted"})
        scripted->RunNative(QString("CREATE TABLE Billing.%1 (RefNum varchar(20) COLLATE TSQL_CI, "
                                    "Status varchar(10) COLLATE TSQL_CI)")
                                .arg(changed));
    for (auto* db : {embedded.get(), scripted.get()}) {
        // The cashiering module's Status may hold more than the one character the embedded server declares: a
        // status stored with a leading blank reaches the triggers there.
        db->RunNative("DROP TRIGGER IF EXISTS temp.\"TextWidth_Billing_tbCashLumpSum_UPDATE\"");
        db->RunNative("DELETE FROM Billing.tbCashLumpSum");
        db->RunNative("DELETE FROM Billing.tbTolvLumpSumCancel");
        db->RunNative("INSERT INTO Billing.tbCashLumpSum (RefNum, Amount, Status) VALUES ('LS1', 100, ''), "
                      "('LS3', 300, NULL), ('LS4', 400, 'C')");
    }
    const auto kept = [](localserver::LocalConnection* db) {
        QStringList dates;
        const auto read = db->Execute("SELECT RefNum, CancelDate FROM Billing..tbTolvLumpSumCancel ORDER BY RefNum");
        for (const QList<QVariant>& row : read.Data().rows)
            dates << row.value(0).toString() + " " + row.value(1).toDateTime().toString("hh:mm");
        return dates.join(", ");
    };
    struct Update {
        const char* set;
        const char* where;
        const char* kept;
    };
    const Update updates[] = {
        {"Status = 'C'", "RefNum = 'LS3'", "LS3 00:10"},
        {"Status = 'C'", "RefNum IN ('LS1', 'LS3', 'LS4')", "LS1 00:20, LS3 00:10"},
        {"Status = 'c'", "RefNum = 'LS1'", "LS1 00:20, LS3 00:10"},
        {"Status = NULL", "RefNum IN ('LS1', 'LS3')", ""},
        {"Status = 'C'", "RefNum = 'LS1'", "LS1 00:50"},
        {"Amount = 50", "RefNum = 'LS1'", "LS1 00:50"},
        // Cancelled as every reader of the receipts asks (Status = 'C'): a trailing blank is a cancel, a leading
        // blank none, and turning ' C' takes the mark back.
        {"Status = ' C'", "RefNum = 'LS3'", "LS1 00:50"},
        {"Status = 'C '", "RefNum = 'LS3'", "LS1 00:50, LS3 01:20"},
        {"Status = ' C'", "RefNum IN ('LS1', 'LS3')", ""},
    };
    int minute = 0;
    for (const Update& update : updates) {
        SCOPED_TRACE(QString("SET %1 WHERE %2").arg(update.set, update.where).toStdString());
        minute += 10;
        const QDateTime now(QDate(2027, 1, 1), QTime(minute / 60, minute % 60));
        embeddedServer->SetClock(now);
        scriptedServer->SetClock(now);
        embedded->Execute(QString("UPDATE Billing..tbCashLumpSum SET %1 WHERE %2").arg(update.set, update.where));
        const QString changed = QString("SELECT RefNum, Status FROM Billing.tbCashLumpSum WHERE %1").arg(update.where);
        scripted->RunNative("DELETE FROM Billing.inserted");
        scripted->RunNative("DELETE FROM Billing.deleted");
        scripted->RunNative("INSERT INTO Billing.deleted " + changed);
        scripted->RunNative(QString("UPDATE Billing.tbCashLumpSum SET %1 WHERE %2").arg(update.set, update.where));
        scripted->RunNative("INSERT INTO Billing.inserted " + changed);
        scripted->Execute("USE Billing");
        scripted->Execute(statements.left(deleteAt));
        scripted->Execute(statements.mid(deleteAt));
        EXPECT_EQ(kept(embedded.get()), QString(update.kept));
        EXPECT_EQ(kept(scripted.get()), QString(update.kept));
    }
    // The allocation window's reading of a lump sum's status says what the readers' condition says.
    for (const char* status : {"C", "c", "C ", " C", "", "X"}) {
        embedded->RunNative(QString("UPDATE Billing.tbCashLumpSum SET Status = '%1' WHERE RefNum = 'LS4'").arg(status));
        const bool holds =
            embedded->Execute("SELECT 1 WHERE " + documents::ReceiptHoldsMoneySql("'LS4'", "Billing..tbCashLumpSum"))
                .Data()
                .rows.size() == 1;
        EXPECT_EQ(documents::ReceiptHoldsMoney(status), holds) << "'" << status << "'";
    }
}

} // namespace

namespace {

// The statements of a trigger the script makes on the doctors' module's fee lines for an update of their document, as
// the hospital's server runs them (empty when the script makes none of the name).
QString feeLinesTrigger(const QString& name)
{
    const QRegularExpression body(
        R"(CREATE TRIGGER dbo\.)" + name +
        R"( ON dbo\.tbBillDoctorsFee AFTER UPDATE\s+AS\s+BEGIN\s+SET NOCOUNT ON\s+IF UPDATE\(DisbDocNumber\)\s+BEGIN\s+)"
        R"(((?:[^']|'')*?)\s+END\s+END')");
    // The text the script makes last: a later section makes an earlier one's trigger again.
    QString last;
    for (auto made = body.globalMatch(sourceFile("sql/Upgrade.sql")); made.hasNext();)
        last = made.next().captured(1);
    return last.replace("''", "'");
}

// The trigger the script makes on the doctors' module's fee lines keeps, whoever frees a disbursed line, what the
// embedded server's unposting procedure keeps: the script's statements, run through the embedded server's reading of
// the hospital's SQL over the rows an update changed (inserted, deleted), beside the procedure. November's posting is
// unposted while a later posting of the same end day (November 15 to 30) shares its document: the lines of November
// are recorded as disbursed when their posting was made and unposted now, November's record and facts go, the later
// posting's stay; an update that leaves a line its document records nothing. (The embedded server records through its
// own trigger of the same name, which its unposting procedure fires.)
TEST(UpgradeScript, TheUnpostingTriggerItMakesKeepsWhatTheEmbeddedProcedureKeeps)
{
    const QString statements = feeLinesTrigger("trTolvFeeUnposted");
    ASSERT_FALSE(statements.isEmpty());
    // The record is the one definition's on both servers: over the rows the update freed, and over the row the
    // embedded server's trigger of the same name is given.
    EXPECT_TRUE(statements.startsWith(fees::RecordUnpostedSql("deleted", QString(), "GETDATE()")))
        << fees::RecordUnpostedSql("deleted", QString(), "GETDATE()").toStdString();
    EXPECT_TRUE(sourceFile("src/platform/localserver/schema/Billing.sql")
                    .contains("CREATE TRIGGER trTolvFeeUnposted AFTER UPDATE OF DisbDocNumber ON tbBillDoctorsFee\n"
                              "BEGIN\n    INSERT INTO tbTolvFeeUnposted (" +
                              fees::kFeeLineValues + ", Disbursed, Unposted) SELECT " + fees::FeeLineValuesSql("f.") +
                              ", " + fees::DisbursedOnSql("f.", QString()) + ", tsql_getdate() FROM (SELECT OLD."));
    QStringList each;
    for (const QString& line : statements.split('\n')) {
        if (line.contains(QRegularExpression(R"(^\s*(DELETE|INSERT)\b)")))
            each << QString();
        each.last() += line + '\n';
    }
    ASSERT_EQ(each.size(), 3);

    auto embeddedServer = localserver::LocalServer::OpenInMemory(localserver::Seed::Demo);
    auto scriptedServer = localserver::LocalServer::OpenInMemory(localserver::Seed::Demo);
    auto embedded = embeddedServer->Connect();
    auto scripted = scriptedServer->Connect();
    for (auto* db : {embedded.get(), scripted.get()}) {
        db->RunNative("INSERT INTO Billing.tbBillDoctorsFee (TransDate, DoctorID, IDNum, PatientName, PatientClass, "
                      "PaymentType, Amount, Rate, DisbDocNumber) VALUES ('2026-11-25 10:00:00.000', '1003', "
                      "'26000092', 'REYES, ANA', 'I', 'CC', 800, 0, 'I261130CC')");
        db->RunNative("INSERT INTO Billing.tbTolvFeeLine (TransDate, DoctorID, IDNum, PatientClass, PaymentType, "
                      "Amount, DisbDocNumber, DisbPosting, WTaxRate) VALUES ('2026-11-25 10:00:00.000', '1003', "
                      "'26000092', 'I', 'CC', 800, 'I261130CC', 'I261115261130CC', 10)");
        db->RunNative("INSERT INTO Billing.tbTolvDisbPosting (DisbPosting, DocNumber, StartDate, EndDate, Kind, "
                      "PatientClass, CopyType, DatePosted) VALUES ('I261115261130CC', 'I261130CC', '2026-11-15 "
                      "00:00:00.000', '2026-11-30 00:00:00.000', 'CC', 'I', 3, '2026-12-02T15:00:00.000')");
    }
    scripted->RunNative("DROP TRIGGER Billing.trTolvFeeUnposted");
    for (const char* changed : {"inserted", "deleted"})
        scripted->RunNative(
            QString("CREATE TABLE Billing.%1 AS SELECT * FROM Billing.tbBillDoctorsFee WHERE 0").arg(changed));
    scripted->Execute("USE Billing");
    // An update of the rows `where` selects, as the hospital's server hands them to its trigger.
    const auto update = [&scripted, &each](const QString& set, const QString& where) {
        const QString rows = "SELECT * FROM Billing.tbBillDoctorsFee WHERE " + where;
        scripted->RunNative("DELETE FROM Billing.inserted");
        scripted->RunNative("DELETE FROM Billing.deleted");
        scripted->RunNative("INSERT INTO Billing.deleted " + rows);
        scripted->RunNative("CREATE TEMP TABLE changed AS SELECT rowid AS line FROM Billing.tbBillDoctorsFee WHERE " +
                            where);
        scripted->RunNative("UPDATE Billing.tbBillDoctorsFee SET " + set +
                            " WHERE rowid IN (SELECT line FROM changed)");
        scripted->RunNative(
            "INSERT INTO Billing.inserted SELECT * FROM Billing.tbBillDoctorsFee WHERE rowid IN (SELECT line FROM "
            "changed)");
        scripted->RunNative("DROP TABLE temp.changed");
        for (const QString& statement : each)
            scripted->Execute(statement);
    };
    const auto kept = [](localserver::LocalConnection* db) {
        return nativeRows(*db, "SELECT 'unposted', IDNum, Amount, DisbDocNumber, Disbursed, Unposted FROM "
                               "Billing.tbTolvFeeUnposted ORDER BY IDNum") +
               nativeRows(*db, "SELECT 'posting', DisbPosting, DatePosted FROM Billing.tbTolvDisbPosting ORDER BY "
                               "DisbPosting") +
               nativeRows(*db, "SELECT 'line', IDNum, DisbPosting, WTaxRate FROM Billing.tbTolvFeeLine ORDER BY IDNum");
    };
    const QStringList before = kept(scripted.get());

    const QDateTime now(QDate(2027, 1, 4), QTime(9, 30));
    embeddedServer->SetClock(now);
    scriptedServer->SetClock(now);
    update("Remarks = 'CHECKED', DisbDocNumber = DisbDocNumber", "DisbDocNumber = 'I261130CC'");
    EXPECT_EQ(kept(scripted.get()).join('\n').toStdString(), before.join('\n').toStdString())
        << "a line its document keeps is no unposting";

    embedded->Execute("Billing..sp_Tolv_UnpostDisbursement '11/01/2026', '11/30/2026', 'CLERK', 'CC', 'I'");
    update("DisbDocNumber = NULL", "DisbDocNumber = 'I261130CC' AND IDNum IN ('26000090', '26000091')");
    const std::string unposted = kept(embedded.get()).join('\n').toStdString();
    EXPECT_EQ(kept(scripted.get()).join('\n').toStdString(), unposted);
    EXPECT_EQ(unposted,
              QStringList({"unposted|26000090|6000|I261130CC|2026-12-01T09:00:00.000|2027-01-04T09:30:00.000",
                           "unposted|26000091|4500|I261130CC|2026-12-01T09:00:00.000|2027-01-04T09:30:00.000",
                           "posting|I261115261130CC|2026-12-02T15:00:00.000", "line|26000092|I261115261130CC|10"})
                  .join('\n')
                  .toStdString());
}

} // namespace

namespace {

// The trigger the script makes for the record of a posting keeps, whoever gives fee lines their document, what the
// embedded server's trigger of the same name keeps: the script's statements, run through the embedded server's reading
// of the hospital's SQL over the rows an update changed, beside an update of the embedded server. A posting the
// session asked for is recorded by its key, period and copy once it takes a line, made both copies by a part of
// another copy; a document no session asked for (another program calling a posting procedure) is recorded once by its
// document alone; an update that gives no line a new document records nothing.
TEST(UpgradeScript, ThePostingTriggerItMakesKeepsWhatTheEmbeddedTriggerKeeps)
{
    const QString statements = feeLinesTrigger("trTolvFeePosted");
    ASSERT_FALSE(statements.isEmpty());
    // The lines of the update whose document is new: none of the rows it changed had it before (a line without a date
    // is the row without one).
    const QString newly =
        "NOT EXISTS (SELECT 1 FROM deleted o WHERE o.DisbDocNumber = f.DisbDocNumber AND (o.TransDate = f.TransDate "
        "OR o.TransDate IS NULL AND f.TransDate IS NULL) AND COALESCE(o.DoctorID, '') = COALESCE(f.DoctorID, '') AND "
        "COALESCE(o.IDNum, '') = COALESCE(f.IDNum, '') AND COALESCE(o.Amount, 0) = COALESCE(f.Amount, 0))";
    const QStringList each = fees::RecordPostedSql("inserted", newly, "GETDATE()", "@@SPID");
    EXPECT_EQ(statements.toStdString(), each.join("\n        ").toStdString());
    EXPECT_TRUE(sourceFile("src/platform/localserver/schema/Billing.sql")
                    .contains("CREATE TRIGGER trTolvFeePosted AFTER UPDATE OF DisbDocNumber ON tbBillDoctorsFee\n"
                              "WHEN NEW.DisbDocNumber IS NOT NULL\nBEGIN\n    " +
                              fees::RecordPostedSql("(SELECT NEW.DisbDocNumber AS DisbDocNumber)",
                                                    "(OLD.DisbDocNumber IS NULL OR OLD.DisbDocNumber <> "
                                                    "f.DisbDocNumber)",
                                                    "tsql_getdate()", "tsql_spid()", QString())
                                  .join(";\n    ") +
                              ";\nEND;"));

    auto embeddedServer = localserver::LocalServer::OpenInMemory(localserver::Seed::Demo);
    auto scriptedServer = localserver::LocalServer::OpenInMemory(localserver::Seed::Demo);
    auto embedded = embeddedServer->Connect();
    auto scripted = scriptedServer->Connect();
    for (auto* db : {embedded.get(), scripted.get()})
        for (const char* stay : {"T1", "T2", "T3", "T4"})
            db->RunNative(QString("INSERT INTO Billing.tbBillDoctorsFee (TransDate, DoctorID, IDNum, PatientClass, "
                                  "PaymentType, Amount, Rate) VALUES ('2026-12-1%1 10:00:00.000', '1003', '%2', 'I', "
                                  "'CC', 100, 0)")
                              .arg(stay[1])
                              .arg(stay));
    scripted->RunNative("DROP TRIGGER Billing.trTolvFeePosted");
    for (const char* changed : {"inserted", "deleted"})
        scripted->RunNative(
            QString("CREATE TABLE Billing.%1 AS SELECT * FROM Billing.tbBillDoctorsFee WHERE 0").arg(changed));
    scripted->Execute("USE Billing");
    // An update of the rows `where` selects, on the embedded server and as the hospital's server hands them to its
    // trigger.
    const auto update = [&](const QString& set, const QString& where) {
        embedded->Execute("UPDATE Billing..tbBillDoctorsFee SET " + set + " WHERE " + where);
        const QString rows = "SELECT * FROM Billing.tbBillDoctorsFee WHERE " + where;
        scripted->RunNative("DELETE FROM Billing.inserted");
        scripted->RunNative("DELETE FROM Billing.deleted");
        scripted->RunNative("INSERT INTO Billing.deleted " + rows);
        scripted->RunNative("UPDATE Billing.tbBillDoctorsFee SET " + set + " WHERE " + where);
        scripted->RunNative("INSERT INTO Billing.inserted " + rows);
        for (const QString& statement : each)
            scripted->Execute(statement);
    };
    // The session asks for a posting of December 16 to 20 of a copy.
    const auto ask = [&](int copy) {
        for (auto* db : {embedded.get(), scripted.get()}) {
            db->Execute("DELETE FROM Billing..tbTolvDisbPostingAsked WHERE SPID = @@SPID");
            db->Execute(QString("INSERT INTO Billing..tbTolvDisbPostingAsked (SPID, DisbPosting, DocNumber, StartDate, "
                                "EndDate, Kind, PatientClass, CopyType) VALUES (@@SPID, 'I261216261220CC', "
                                "'I261220CC', '12/16/2026', '12/20/2026', 'CC', 'I', %1)")
                            .arg(copy));
        }
    };
    const auto kept = [](localserver::LocalConnection* db) {
        return nativeRows(*db, "SELECT ifnull(DisbPosting, '-'), DocNumber, ifnull(StartDate, '-'), ifnull(CopyType, "
                               "'-'), DatePosted FROM Billing.tbTolvDisbPosting WHERE DocNumber IN ('I261220CC', "
                               "'I261225CC') ORDER BY DocNumber")
            .join('\n')
            .toStdString();
    };
    const auto at = [&](int minute) {
        embeddedServer->SetClock(QDateTime(QDate(2027, 1, 4), QTime(9, minute)));
        scriptedServer->SetClock(QDateTime(QDate(2027, 1, 4), QTime(9, minute)));
    };

    at(10);
    ask(1);
    update("DisbDocNumber = 'I261220CC'", "IDNum = 'T1'");
    const std::string first = "I261216261220CC|I261220CC|2026-12-16T00:00:00.000|1|2027-01-04T09:10:00.000";
    EXPECT_EQ(kept(embedded.get()), first);
    EXPECT_EQ(kept(scripted.get()), first);
    at(20);
    ask(2);
    update("DisbDocNumber = 'I261220CC'", "IDNum = 'T2'");
    const std::string both = "I261216261220CC|I261220CC|2026-12-16T00:00:00.000|3|2027-01-04T09:10:00.000";
    EXPECT_EQ(kept(embedded.get()), both);
    EXPECT_EQ(kept(scripted.get()), both);
    at(30);
    for (auto* db : {embedded.get(), scripted.get()})
        db->Execute("DELETE FROM Billing..tbTolvDisbPostingAsked WHERE SPID = @@SPID");
    update("DisbDocNumber = 'I261225CC'", "IDNum IN ('T3', 'T4')");
    const std::string another = both + "\n-|I261225CC|-|-|2027-01-04T09:30:00.000";
    EXPECT_EQ(kept(embedded.get()), another);
    EXPECT_EQ(kept(scripted.get()), another);
    at(40);
    update("Remarks = 'CHECKED', DisbDocNumber = DisbDocNumber", "IDNum IN ('T1', 'T3')");
    EXPECT_EQ(kept(embedded.get()), another) << "a line its document keeps is no posting";
    EXPECT_EQ(kept(scripted.get()), another) << "a line its document keeps is no posting";
}

} // namespace

namespace {

// The trigger the script makes on a bank file's rows keeps, whoever writes them, what the embedded server's trigger of
// the same name keeps: the script's statements, run through the embedded server's reading of the hospital's SQL over
// the rows an insert wrote, beside an insert of the embedded server. The rows are written as the hospital's own
// procedure writes them, a row per doctor, with no workstation: they are given the session's, and the lines of each
// row's doctor that the period's postings of the file's kind took are recorded for the session, those of another
// class's posting, of another period or of a doctor not in the file are not; the session's next file replaces them.
TEST(UpgradeScript, TheBankFileTriggerItMakesKeepsWhatTheEmbeddedTriggerKeeps)
{
    const QRegularExpression body(
        R"(CREATE TRIGGER dbo\.trTolvBankFileLines ON dbo\.tbTolvBankRemittance AFTER INSERT\s+AS\s+BEGIN\s+)"
        R"(SET NOCOUNT ON\s+((?:[^']|'')*?)\s+END')");
    const QString statements = body.match(sourceFile("sql/Upgrade.sql")).captured(1).replace("''", "'");
    ASSERT_FALSE(statements.isEmpty());
    const QStringList each = fees::RecordBankFileLinesSql("inserted", "@@SPID");
    EXPECT_EQ(statements.toStdString(), each.join("\n    ").toStdString());
    EXPECT_TRUE(sourceFile("src/platform/localserver/schema/Billing.sql")
                    .contains("CREATE TRIGGER trTolvBankFileLines AFTER INSERT ON tbTolvBankRemittance\nBEGIN\n    " +
                              fees::RecordBankFileLinesSql("(SELECT NEW.DoctorID AS DoctorID, NEW.Kind AS Kind, "
                                                           "NEW.StartDate AS StartDate, NEW.EndDate AS EndDate)",
                                                           "tsql_spid()", QString())
                                  .join(";\n    ") +
                              ";\nEND;"));

    auto embeddedServer = localserver::LocalServer::OpenInMemory(localserver::Seed::Demo);
    auto scriptedServer = localserver::LocalServer::OpenInMemory(localserver::Seed::Demo);
    auto embedded = embeddedServer->Connect();
    auto scripted = scriptedServer->Connect();
    for (auto* db : {embedded.get(), scripted.get()}) {
        // Doctor 2001's in-patients' cash lines of December 1 to 10 and his card line of the same period, doctor
        // 2002's cash line, and doctor 2001's cash line of the posting of December 11 to 20.
        const struct {
            const char* stay;
            const char* doctor;
            const char* posting;
        } lines[] = {{"S1", "2001", "I261201261210CC"},
                     {"S2", "2001", "I261201261210CC"},
                     {"S3", "2001", "I261201261210CD"},
                     {"S4", "2002", "I261201261210CC"},
                     {"S5", "2001", "I261211261220CC"}};
        for (const auto& line : lines)
            db->RunNative(QString("INSERT INTO Billing.tbTolvFeeLine (TransDate, DoctorID, IDNum, PatientClass, "
                                  "PaymentType, Amount, DisbDocNumber, DisbPosting) VALUES ('2026-12-05 10:00:00.000', "
                                  "'%1', '%2', 'I', 'CC', 100, 'I261210CC', '%3')")
                              .arg(line.doctor, line.stay, line.posting));
        for (const char* posting : {"I261201261210CC", "I261201261210CD", "I261211261220CC"})
            db->RunNative(
                QString("INSERT INTO Billing.tbTolvDisbPosting (DisbPosting, DocNumber, StartDate, EndDate, Kind, "
                        "PatientClass, CopyType) VALUES ('%1', 'I2612%2%3', '2026-12-%4 00:00:00.000', '2026-12-%2 "
                        "00:00:00.000', '%3', 'I', 3)")
                    .arg(posting, QString(posting).mid(11, 2), QString(posting).right(2), QString(posting).mid(5, 2)));
    }
    scripted->RunNative("DROP TRIGGER Billing.trTolvBankFileLines");
    scripted->RunNative("CREATE TABLE Billing.inserted AS SELECT * FROM Billing.tbTolvBankRemittance WHERE 0");
    scripted->Execute("USE Billing");
    // A file's rows written by one insert, a row per doctor, as the hospital's procedure writes them.
    const auto write = [&](const char* kind, const QStringList& doctors) {
        QStringList values;
        for (const QString& doctor : doctors)
            values << QString("('0012', '%1', 'DR. %1', 90, '%2', '12/01/2026', '12/10/2026')").arg(doctor, kind);
        const QString insert = "INSERT INTO Billing..tbTolvBankRemittance (BankAccount, DoctorID, DoctorName, "
                               "NetAmount, Kind, StartDate, EndDate) VALUES " +
                               values.join(", ");
        embedded->Execute(insert);
        scripted->Execute(insert);
        scripted->RunNative("DELETE FROM Billing.inserted");
        scripted->RunNative(
            "INSERT INTO Billing.inserted SELECT * FROM Billing.tbTolvBankRemittance WHERE SPID IS NULL");
        for (const QString& statement : each)
            scripted->Execute(statement);
    };
    const auto kept = [](localserver::LocalConnection* db) {
        return (nativeRows(*db, "SELECT 'row', DoctorID, Kind, SPID = tsql_spid() FROM Billing.tbTolvBankRemittance "
                                "ORDER BY DoctorID, Kind") +
                nativeRows(*db, "SELECT 'line', x.Kind, x.DoctorID, l.IDNum, x.DisbPosting, x.SPID = tsql_spid() FROM "
                                "Billing.tbTolvBankFileLine x JOIN Billing.tbTolvFeeLine l ON l.FeeLineID = "
                                "x.FeeLineID ORDER BY l.IDNum"))
            .join('\n')
            .toStdString();
    };

    write("I", {"2001"});
    const std::string cash = "row|2001|I|1\nline|I|2001|S1|I261201261210CC|1\nline|I|2001|S2|I261201261210CC|1";
    EXPECT_EQ(kept(embedded.get()), cash);
    EXPECT_EQ(kept(scripted.get()), cash);
    write("CD", {"2001", "2002"});
    const std::string card = "row|2001|CD|1\nrow|2001|I|1\nrow|2002|CD|1\nline|CD|2001|S3|I261201261210CD|1";
    EXPECT_EQ(kept(embedded.get()), card);
    EXPECT_EQ(kept(scripted.get()), card);
}

// The script's trigger on a bank file's rows keeps another workstation's rows from a procedure that empties the whole
// table, as the embedded server's trigger of the same name does: the rows of the session and the rows no workstation
// wrote go, another workstation's stay.
TEST(UpgradeScript, ABankFilesRowsStayTheirWorkstationsOnBothServers)
{
    const QRegularExpression body(
        R"(CREATE TRIGGER dbo\.trTolvBankRemittanceKept ON dbo\.tbTolvBankRemittance INSTEAD OF DELETE\s+AS\s+)"
        R"(BEGIN\s+SET NOCOUNT ON\s+((?:[^']|'')*?)\s+END')");
    const QString statement = body.match(sourceFile("sql/Upgrade.sql")).captured(1).replace("''", "'");
    ASSERT_FALSE(statement.isEmpty());

    auto embeddedServer = localserver::LocalServer::OpenInMemory(localserver::Seed::Demo);
    auto scriptedServer = localserver::LocalServer::OpenInMemory(localserver::Seed::Demo);
    auto embedded = embeddedServer->Connect();
    auto scripted = scriptedServer->Connect();
    scripted->RunNative("DROP TRIGGER Billing.trTolvBankRemittanceKept");
    for (auto* db : {embedded.get(), scripted.get()})
        for (const char* spid : {"tsql_spid()", "tsql_spid() + 1", "NULL"})
            db->RunNative(QString("INSERT INTO Billing.tbTolvBankRemittance (DoctorID, NetAmount, Kind, SPID) SELECT "
                                  "'2001', 90, 'I', %1")
                              .arg(spid));
    scripted->RunNative("CREATE TABLE Billing.deleted AS SELECT * FROM Billing.tbTolvBankRemittance");
    scripted->Execute("USE Billing");
    embedded->Execute("DELETE FROM Billing..tbTolvBankRemittance");
    scripted->Execute(statement);
    const QString left = "SELECT SPID - tsql_spid() FROM Billing.tbTolvBankRemittance";
    EXPECT_EQ(nativeRows(*embedded, left), QStringList{"1"});
    EXPECT_EQ(nativeRows(*scripted, left), QStringList{"1"});
}

// The statement of the script's trigger `trigger` on `table` made for `event` (AFTER INSERT, INSTEAD OF DELETE): the
// text between SET NOCOUNT ON and the END of the text the script gives sp_executesql.
QString scriptedTrigger(const QString& script, const QString& trigger, const QString& table, const QString& event)
{
    const QRegularExpression body(QString(R"(CREATE TRIGGER dbo\.%1 ON dbo\.%2 %3\s+AS\s+BEGIN\s+SET NOCOUNT ON\s+)"
                                          R"(((?:[^']|'')*?)\s+END')")
                                      .arg(trigger, table, event));
    return body.match(script).captured(1).replace("''", "'");
}

// The work rows of the reports and of the commission run stay their workstation's on both servers, whoever writes
// them: each table's triggers, the script's and the embedded server's of the same names, are the statements of one
// definition (db/WorkRows.h), which the bank file's rows keep too. Rows written as the hospital's own procedure writes
// them, with no workstation, become the session's; a delete of the whole table, as the hospital's procedure empties
// it, removes the session's rows and the rows of no workstation, and leaves another workstation's.
TEST(UpgradeScript, AWorkTablesRowsStayTheirWorkstationsOnBothServers)
{
    const QString script = sourceFile("sql/Upgrade.sql");
    const QString schema = sourceFile("src/platform/localserver/schema/Billing.sql");
    auto embeddedServer = localserver::LocalServer::OpenInMemory(localserver::Seed::None);
    auto scriptedServer = localserver::LocalServer::OpenInMemory(localserver::Seed::None);
    auto embedded = embeddedServer->Connect();
    auto scripted = scriptedServer->Connect();
    scripted->Execute("USE Billing");
    const auto columnsOf = [&](const QString& table) {
        return nativeRows(*embedded, "SELECT name FROM pragma_table_info('" + table + "', 'Billing') ORDER BY cid");
    };
    EXPECT_EQ(scriptedTrigger(script, "trTolvBankRemittanceKept", "tbTolvBankRemittance", "INSTEAD OF DELETE"),
              db::WorkRowsDeletedSql("Billing.dbo.tbTolvBankRemittance", columnsOf("tbTolvBankRemittance"), "@@SPID"));

    for (const QString table : {"tbTolvRepUnpaidBills", "tbTolvRepAgingByAccount", "tbTolvRepConsolidatedAR",
                                "tbTolvReceivableMorvik", "tbTolvCreditCollectionComparative"}) {
        SCOPED_TRACE(table.toStdString());
        const QString trigger = QString(table).replace("tbTolv", "trTolv");
        const QStringList columns = columnsOf(table);
        ASSERT_TRUE(columns.contains("SPID"));
        const QString stamp = scriptedTrigger(script, trigger + "Workstation", table, "AFTER INSERT");
        const QString kept = scriptedTrigger(script, trigger + "Kept", table, "INSTEAD OF DELETE");
        EXPECT_EQ(stamp, db::WorkRowsTakeTheSessionSql("Billing.dbo." + table, "@@SPID"));
        EXPECT_EQ(kept, db::WorkRowsDeletedSql("Billing.dbo." + table, columns, "@@SPID"));
        EXPECT_TRUE(schema.contains(QString("CREATE TRIGGER %1Workstation AFTER INSERT ON %2\nWHEN NEW.SPID IS NULL\n"
                                            "BEGIN\n    %3;\nEND;")
                                        .arg(trigger, table, db::WorkRowsTakeTheSessionSql(table, "tsql_spid()"))));
        EXPECT_TRUE(schema.contains(QString("CREATE TRIGGER %1Kept BEFORE DELETE ON %2\nWHEN %3\nBEGIN\n    SELECT "
                                            "RAISE(IGNORE);\nEND;")
                                        .arg(trigger, table, db::AnotherWorkstationsRowSql("OLD.", "tsql_spid()"))));

        // The scripted server runs the script's statements where the embedded server's triggers run.
        scripted->RunNative(QString("DROP TRIGGER Billing.%1Workstation").arg(trigger));
        scripted->RunNative(QString("DROP TRIGGER Billing.%1Kept").arg(trigger));
        const QString first = columns.first();
        for (auto* db : {embedded.get(), scripted.get()}) {
            db->RunNative(
                QString("INSERT INTO Billing.%1 (%2, SPID) SELECT 'THEIRS', tsql_spid() + 1").arg(table, first));
            db->Execute(QString("INSERT INTO Billing..%1 (%2) VALUES ('MINE')").arg(table, first));
            db->Execute(QString("INSERT INTO Billing..%1 (%2) SELECT 'MINE TOO'").arg(table, first));
        }
        scripted->Execute(stamp);
        const QString rows = QString("SELECT %1, SPID - tsql_spid() FROM Billing.%2 ORDER BY %1").arg(first, table);
        const QStringList written{"MINE|0", "MINE TOO|0", "THEIRS|1"};
        EXPECT_EQ(nativeRows(*embedded, rows), written);
        EXPECT_EQ(nativeRows(*scripted, rows), written);

        embedded->Execute("DELETE FROM Billing.." + table);
        scripted->RunNative("DROP TABLE IF EXISTS Billing.deleted");
        scripted->RunNative("CREATE TABLE Billing.deleted AS SELECT * FROM Billing." + table);
        scripted->Execute(kept);
        EXPECT_EQ(nativeRows(*embedded, rows), QStringList{"THEIRS|1"});
        EXPECT_EQ(nativeRows(*scripted, rows), QStringList{"THEIRS|1"});
    }
}

} // namespace

namespace {

// The program's mark on the text of a procedure the script makes: a line after AS naming the text it stands in.
const QString kMadeBy = QStringLiteral("-- Made by the receivables program: text ");

// The mark of a procedure's text: the first twelve hex digits of the SHA-1 of the text without its mark line.
QString markOf(QString text)
{
    text.remove(QRegularExpression("^" + QRegularExpression::escape(kMadeBy) + R"(\w*\n)",
                                   QRegularExpression::MultilineOption));
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex().left(12));
}

// The billing database's procedures of the embedded server as the test found them, given back when it ends: the test
// makes and drops procedures there as an older hospital's server holds them.
class RegisteredAsFound {
public:
    explicit RegisteredAsFound(const QStringList& names)
    {
        for (const QString& name : names)
            found_.insert(name, localserver::Registry::FindProcedure("Billing", name));
    }
    ~RegisteredAsFound()
    {
        for (auto it = found_.cbegin(); it != found_.cend(); ++it)
            if (it.value())
                localserver::Registry::AddProcedure("Billing", it.key(), it.value());
            else
                localserver::Registry::Remove("Billing", it.key());
    }
    RegisteredAsFound(const RegisteredAsFound&) = delete;
    RegisteredAsFound& operator=(const RegisteredAsFound&) = delete;

private:
    QMap<QString, localserver::ProcedureFn> found_;
};

// The script's batches that make procedure `name` (its drop and its creation), run twice on a server that holds
// `held` of the name (empty: none) through the embedded server's reading of the hospital's SQL, the server's procedure
// of the name being the text the script gives sp_executesql, which OBJECT_DEFINITION reads: what the server holds
// after, and how often its procedure was dropped.
struct ScriptRun {
    QString kept;
    int drops = 0;
};
ScriptRun RunProcedureBatches(const QString& script, const QString& name, const QString& heldBefore)
{
    QStringList batches;
    for (const QString& batch : batchesOf(script))
        if (batch.contains("PROCEDURE dbo." + name + "\n") || batch.contains("PROCEDURE dbo." + name + "'"))
            batches << batch;
    EXPECT_EQ(batches.size(), 2);
    const RegisteredAsFound registered({name, "sp_executesql"});
    const auto held = std::make_shared<QString>(heldBefore);
    const auto drops = std::make_shared<int>(0);
    const localserver::ProcedureFn stub = [](localserver::ProcedureContext&, const localserver::Arguments&) {
        return localserver::ProcedureResult{};
    };
    if (held->isEmpty())
        localserver::Registry::Remove("Billing", name);
    else
        localserver::Registry::AddProcedure("Billing", name, stub);
    localserver::Registry::AddProcedure(
        "Billing", "sp_executesql",
        [held, drops, name, stub](localserver::ProcedureContext&, const localserver::Arguments& args) {
            const QString text = args.value(0).toString();
            if (text == "DROP PROCEDURE dbo." + name) {
                localserver::Registry::Remove("Billing", name);
                held->clear();
                ++*drops;
            } else if (text.startsWith("CREATE PROCEDURE dbo." + name + "\n")) {
                localserver::Registry::AddProcedure("Billing", name, stub);
                *held = text;
            } else {
                ADD_FAILURE() << text.toStdString();
            }
            return localserver::ProcedureResult{};
        });
    auto db = localserver::LocalServer::OpenInMemory()->Connect();
    db->Execute("USE Billing");
    for (int run = 0; run < 2; ++run)
        for (QString batch : batches) {
            batch.replace(QString("OBJECT_DEFINITION(OBJECT_ID(N'dbo.%1'))").arg(name),
                          held->isEmpty() ? QString("NULL") : db::Quote(*held));
            EXPECT_NO_THROW(db->Execute(batch)) << batch.toStdString();
        }
    return {*held, *drops};
}

// A server that holds a procedure of an aging procedure's name gets the script's copy only where its own is an earlier
// copy of the program's, as an earlier version of the script made it (it read the company's class from a column of
// its own and every line under today's account); a procedure of the hospital's of the name (which reads the hospital's
// receivable lines, tbTolvLedger, too) is kept, and so is the script's own copy, run again. The script's batches run
// through the embedded server's reading of the hospital's SQL, the server's procedures of the name being the texts
// the script gives sp_executesql, which OBJECT_DEFINITION reads.
TEST(UpgradeScript, AnEarlierCopyOfTheProgramsAgingProcedureIsReplacedAndTheHospitalsOwnKept)
{
    const QString script = sourceFile("sql/Upgrade.sql");
    QMap<QString, QString> made = proceduresOf(script);
    QMap<QString, QString> earlier;
    for (const QString& text : sourceFile("tests/support/hospital/EarlierAgingProcedures.sql").split("\nGO\n")) {
        const QRegularExpressionMatch name = QRegularExpression(R"(CREATE PROCEDURE dbo\.(\w+)\s)").match(text);
        if (name.hasMatch())
            earlier.insert(name.captured(1).toLower(), text.mid(name.capturedStart()));
    }
    for (auto it = made.cbegin(); it != made.cend(); ++it)
        EXPECT_TRUE(it.value().contains("\nAS\n" + kMadeBy + markOf(it.value()) + "\n"))
            << it.key().toStdString() << "'s text is marked " << markOf(it.value()).toStdString();
    made.remove("sp_billing_unconsolidate"); // the hospital's own of its name is replaced (the test after this one)
    ASSERT_EQ(earlier.keys(), made.keys());

    for (auto it = made.cbegin(); it != made.cend(); ++it) {
        const QString name = QRegularExpression(R"(CREATE PROCEDURE dbo\.(\w+))").match(it.value()).captured(1);
        SCOPED_TRACE(name.toStdString());
        const QString hospitals =
            QString("CREATE PROCEDURE dbo.%1 @BeginDate datetime, @EndDate datetime\nAS\nSELECT L.AccountNum, "
                    "L.IDNum, SUM(L.Amount) AS Balance FROM Billing.dbo.tbTolvLedger L WHERE L.TransDate < "
                    "DATEADD(day, 1, @EndDate) GROUP BY L.AccountNum, L.IDNum")
                .arg(name);
        // What the server holds, what it keeps after the script ran twice, and how often its procedure was dropped.
        const struct {
            QString held, kept;
            int drops;
        } cases[] = {{earlier.value(it.key()), it.value(), 1},
                     {hospitals, hospitals, 0},
                     {it.value(), it.value(), 0},
                     {QString(), it.value(), 0}};
        for (const auto& server : cases) {
            const ScriptRun run = RunProcedureBatches(script, name, server.held);
            EXPECT_EQ(run.kept.toStdString(), server.kept.toStdString())
                << "held: " << server.held.left(200).toStdString();
            EXPECT_EQ(run.drops, server.drops) << "held: " << server.held.left(200).toStdString();
        }
    }
}

} // namespace

// The hospital's own procedure that undoes a consolidation deleted the carried lines, so that a period printed
// before the undo lost them: the script makes the program's one text of it, whose CREATE OR ALTER replaces the
// hospital's and an earlier copy of the program's alike, from its file alone (no procedure of the name is made or
// dropped by another batch). The text takes the lines back by lines dated the undo and deletes no bill line.
TEST(UpgradeScript, TheHospitalsUnconsolidationIsReplacedByOneThatTakesTheCarriedLinesBack)
{
    QStringList making;
    for (const QString& batch : batchesOf(sourceFile("sql/Upgrade.sql")))
        if (!batch.split(u'\n').filter(QRegularExpression(R"(^\s*[^-\s].*\bsp_BILLING_UnConsolidate\b)")).isEmpty())
            making << batch;
    ASSERT_EQ(making.size(), 1);
    const QString made = making.first();
    EXPECT_TRUE(made.contains("CREATE OR ALTER PROCEDURE dbo.sp_BILLING_UnConsolidate\n")) << made.toStdString();
    EXPECT_FALSE(made.contains(QRegularExpression(R"(DELETE\s+(FROM\s+)?Billing\.(dbo)?\.tbBill(DailyBill|OPDailyOut))",
                                                  QRegularExpression::CaseInsensitiveOption)));
    EXPECT_EQ(made.count("GETDATE()"), 1);
}

namespace {

// The statements of a trigger the script makes for an update of `column` of the program's table `table`, as the
// hospital's server runs them (empty when the script makes none of the name).
QString recordTrigger(const QString& name, const QString& table, const QString& column)
{
    const QRegularExpression body(R"(CREATE TRIGGER dbo\.)" + name + R"( ON dbo\.)" + table +
                                  R"( AFTER UPDATE\s+AS\s+BEGIN\s+SET NOCOUNT ON\s+IF UPDATE\()" + column +
                                  R"(\)\s+((?:[^']|'')*?)\s+END')");
    // The text the script makes last: a later section makes an earlier one's trigger again.
    QString last;
    for (auto made = body.globalMatch(sourceFile("sql/Upgrade.sql")); made.hasNext();)
        last = made.next().captured(1);
    return last.replace("''", "'");
}

// The triggers the script makes for the record of a stay's status and of a line's transmittal stamp keep what the
// embedded server's triggers of the same names keep: the script's statements, run through the embedded server's
// reading of the hospital's SQL over the rows an update changed (inserted, deleted), beside the embedded trigger. Each
// change records what it replaced from the end of the row's last record (none: from before the record began) until
// the change, a status or stamp of none among them; an update that leaves the value as it was (its case, a blank
// aside) or changes another column records nothing.
TEST(UpgradeScript, TheStatusAndStampTriggersItMakesKeepWhatTheEmbeddedServersKeep)
{
    struct Update {
        const char* set;
        const char* where;
        const char* kept;
    };
    const struct {
        const char* trigger;
        const char* table;
        const char* key;
        const char* column;
        const char* record;
        const char* mine; // the test's rows among the demo's
        const char* rows; // the changed table's rows, inserted alike on both servers
        QList<Update> updates;
    } triggers[] = {
        {"trTolvStayStatusSet",
         "tbTolvMaster",
         "IDNum",
         "AccountStatus",
         "tbTolvStayStatus",
         "IDNum LIKE 'UPG%'",
         "INSERT INTO Billing.tbTolvMaster (IDNum, HospNum, AccountNum, AccountStatus) VALUES ('UPG0001', 'H1', "
         "'C0001', '0'), ('UPG0002', 'H2', 'C0001', NULL)",
         {{"AccountStatus = '1'", "IDNum = 'UPG0001'", "UPG0001 0 -00:10"},
          {"AccountStatus = '2'", "IDNum IN ('UPG0001', 'UPG0002')",
           "UPG0001 0 -00:10, UPG0001 1 00:10-00:20, UPG0002 (none) -00:20"},
          {"AccountStatus = '2 '", "IDNum = 'UPG0001'",
           "UPG0001 0 -00:10, UPG0001 1 00:10-00:20, UPG0002 (none) -00:20"},
          {"ARCollectorID = 'HD01'", "IDNum = 'UPG0001'",
           "UPG0001 0 -00:10, UPG0001 1 00:10-00:20, UPG0002 (none) -00:20"},
          {"AccountStatus = NULL", "IDNum = 'UPG0002'",
           "UPG0001 0 -00:10, UPG0001 1 00:10-00:20, UPG0002 (none) -00:20, UPG0002 2 00:20-00:50"}}},
        {"trTolvLedgerInvoiceStamped",
         "tbTolvLedger",
         "LedgerID",
         "InvoiceNum",
         "tbTolvLedgerInvoice",
         "LedgerID >= 900001",
         "INSERT INTO Billing.tbTolvLedger (LedgerID, IDNum, AccountNum, RefNum, RevenueID, Amount, TransDate) "
         "VALUES (900001, 'UPG0001', 'C0001', 'UPG1', 'LB', 100, '2026-11-19 09:00:00.000'), (900002, 'UPG0001', "
         "'C0001', 'UPG2', 'LB', 200, '2026-11-19 09:00:00.000')",
         {{"InvoiceNum = 'INV1'", "LedgerID IN (900001, 900002)", "900001 (none) -00:10, 900002 (none) -00:10"},
          {"InvoiceNum = NULL, ControlNum = NULL", "LedgerID = 900001",
           "900001 (none) -00:10, 900001 INV1 00:10-00:20, 900002 (none) -00:10"},
          {"InvoiceNum = 'inv1'", "LedgerID = 900002",
           "900001 (none) -00:10, 900001 INV1 00:10-00:20, 900002 (none) -00:10"},
          {"Amount = 150", "LedgerID = 900002", "900001 (none) -00:10, 900001 INV1 00:10-00:20, 900002 (none) -00:10"},
          {"InvoiceNum = 'INV2'", "LedgerID = 900001",
           "900001 (none) -00:10, 900001 INV1 00:10-00:20, 900001 (none) 00:20-00:50, 900002 (none) -00:10"}}},
    };
    for (const auto& t : triggers) {
        SCOPED_TRACE(t.trigger);
        const QString statements = recordTrigger(t.trigger, t.table, t.column);
        ASSERT_FALSE(statements.isEmpty());
        auto embeddedServer = localserver::LocalServer::OpenInMemory(localserver::Seed::Demo);
        auto scriptedServer = localserver::LocalServer::OpenInMemory(localserver::Seed::Demo);
        auto embedded = embeddedServer->Connect();
        auto scripted = scriptedServer->Connect();
        scripted->RunNative(QString("DROP TRIGGER Billing.%1").arg(t.trigger));
        for (const char* changed : {"inserted", "deleted"})
            scripted->RunNative(QString("CREATE TABLE Billing.%1 AS SELECT %2, %3 FROM Billing.%4 WHERE 0")
                                    .arg(changed, t.key, t.column, t.table));
        for (auto* db : {embedded.get(), scripted.get()})
            db->RunNative(t.rows);
        const auto kept = [&t](localserver::LocalConnection* db) {
            QStringList records;
            const auto read =
                db->RunNative(QString("SELECT %1, %2, Since, Until FROM Billing.%3 WHERE %4 ORDER BY %1, Until")
                                  .arg(t.key, t.column, t.record, t.mine));
            for (const QList<QVariant>& row : read.results.value(0).rows) {
                const auto at = [](const QVariant& v) {
                    if (v.isNull())
                        return QString();
                    return v.metaType().id() == QMetaType::QDateTime ? v.toDateTime().toString("hh:mm")
                                                                     : v.toString().mid(11, 5);
                };
                records << QString("%1 %2 %3-%4")
                               .arg(row.value(0).toString(),
                                    row.value(1).isNull() ? QString("(none)") : row.value(1).toString(),
                                    at(row.value(2)), at(row.value(3)));
            }
            return records.join(", ");
        };
        int minute = 0;
        for (const Update& update : t.updates) {
            SCOPED_TRACE(QString("SET %1 WHERE %2").arg(update.set, update.where).toStdString());
            minute += 10;
            const QDateTime now(QDate(2027, 1, 1), QTime(minute / 60, minute % 60));
            embeddedServer->SetClock(now);
            scriptedServer->SetClock(now);
            const QString changed =
                QString("SELECT %1, %2 FROM Billing.%3 WHERE %4").arg(t.key, t.column, t.table, update.where);
            embedded->RunNative(QString("UPDATE Billing.%1 SET %2 WHERE %3").arg(t.table, update.set, update.where));
            scripted->RunNative("DELETE FROM Billing.inserted");
            scripted->RunNative("DELETE FROM Billing.deleted");
            scripted->RunNative("INSERT INTO Billing.deleted " + changed);
            scripted->RunNative(QString("UPDATE Billing.%1 SET %2 WHERE %3").arg(t.table, update.set, update.where));
            scripted->RunNative("INSERT INTO Billing.inserted " + changed);
            // The hospital's server runs the trigger's statement when the update names the column.
            if (QString(update.set).contains(t.column)) {
                scripted->Execute("USE Billing");
                scripted->Execute(statements);
            }
            EXPECT_EQ(kept(embedded.get()).toStdString(), update.kept);
            EXPECT_EQ(kept(scripted.get()).toStdString(), update.kept);
        }
    }
}

} // namespace

namespace {

// The triggers the script makes for a period's transmittals keep what the embedded server's triggers of the same names
// keep, the script's statements run as the lump-sum cancel's are: a transmittal row deleted (one stay's part, then the
// rest of its invoice) is kept with the instant it went; an invoice's first cancel keeps its instant, a second cancel
// or an invoice cancelled already keeps it, taking the mark back removes it, and an update of another column changes
// nothing.
TEST(UpgradeScript, TheTransmittalTriggersItMakesKeepWhatTheEmbeddedServersKeep)
{
    const QString script = sourceFile("sql/Upgrade.sql");
    const QString removed =
        QRegularExpression(
            R"(CREATE TRIGGER dbo\.trTolvTransmittalRemoved ON dbo\.tbTolvTransmittal AFTER DELETE\s+AS\s+)"
            R"(BEGIN\s+SET NOCOUNT ON\s+((?:[^']|'')*?)\s+END')")
            .match(script)
            .captured(1)
            .replace("''", "'");
    const QString cancelled =
        QRegularExpression(
            R"(CREATE TRIGGER dbo\.trTolvInvoiceCancelDate ON dbo\.tbTolvInvoiceMaster AFTER UPDATE\s+)"
            R"(AS\s+BEGIN\s+SET NOCOUNT ON\s+IF UPDATE\(Status\)\s+BEGIN\s+((?:[^']|'')*?)\s+END\s+END')")
            .match(script)
            .captured(1)
            .replace("''", "'");
    ASSERT_FALSE(removed.isEmpty());
    const qsizetype deleteAt = cancelled.indexOf(QRegularExpression(R"(\n\s*DELETE\b)"));
    ASSERT_GT(deleteAt, 0);

    auto embeddedServer = localserver::LocalServer::OpenInMemory(localserver::Seed::Demo);
    auto scriptedServer = localserver::LocalServer::OpenInMemory(localserver::Seed::Demo);
    auto embedded = embeddedServer->Connect();
    auto scripted = scriptedServer->Connect();
    for (const char* trigger : {"trTolvTransmittalRemoved", "trTolvInvoiceCancelDate"})
        scripted->RunNative(QString("DROP TRIGGER Billing.%1").arg(trigger));
    for (auto* db : {embedded.get(), scripted.get()}) {
        for (const char* table :
             {"tbTolvTransmittal", "tbTolvTransmittalRemoved", "tbTolvInvoiceMaster", "tbTolvInvoiceCancel"})
            db->RunNative(QString("DELETE FROM Billing.%1").arg(table));
        db->RunNative("INSERT INTO Billing.tbTolvTransmittal (InvoiceNum, IDNum, AccountNum, PatientType, "
                      "TransmittalDate, Amount) VALUES ('IV1', 'S1', 'C0001', 'I', '2026-11-25 09:00:00.000', 100), "
                      "('IV1', 'S2', 'C0001', 'I', '2026-11-25 09:00:00.000', 200), ('IV2', 'S3', 'C0001', 'O', "
                      "'2026-11-26 09:00:00.000', 300)");
        db->RunNative("INSERT INTO Billing.tbTolvInvoiceMaster (InvoiceNum, Status, Amount) VALUES ('IV1', 'A', 300), "
                      "('IV2', 'A', 300), ('IV3', 'C', 50)");
    }
    const auto kept = [](localserver::LocalConnection* db) {
        QStringList records;
        const auto at = [](const QVariant& v) { return v.toString().mid(11, 5); };
        for (const QList<QVariant>& row : db->RunNative("SELECT InvoiceNum, IDNum, Amount, TransmittalDate, Removed "
                                                        "FROM Billing.tbTolvTransmittalRemoved ORDER BY Removed, IDNum")
                                              .results.value(0)
                                              .rows)
            records << QString("%1 %2 %3 %4 gone %5")
                           .arg(row.value(0).toString(), row.value(1).toString(), row.value(2).toString(),
                                row.value(3).toString().left(10), at(row.value(4)));
        for (const QList<QVariant>& row :
             db->RunNative("SELECT InvoiceNum, CancelDate FROM Billing.tbTolvInvoiceCancel ORDER BY InvoiceNum")
                 .results.value(0)
                 .rows)
            records << QString("%1 cancelled %2").arg(row.value(0).toString(), at(row.value(1)));
        return records.join(", ").toStdString();
    };
    const struct {
        const char* statement;
        const char* kept;
    } changes[] = {
        {"DELETE FROM Billing.tbTolvTransmittal WHERE InvoiceNum = 'IV1' AND IDNum = 'S1'",
         "IV1 S1 100 2026-11-25 gone 00:10"},
        {"DELETE FROM Billing.tbTolvTransmittal WHERE InvoiceNum = 'IV1'",
         "IV1 S1 100 2026-11-25 gone 00:10, IV1 S2 200 2026-11-25 gone 00:20"},
        {"UPDATE Billing.tbTolvInvoiceMaster SET Status = 'C' WHERE InvoiceNum = 'IV1'",
         "IV1 S1 100 2026-11-25 gone 00:10, IV1 S2 200 2026-11-25 gone 00:20, IV1 cancelled 00:30"},
        {"UPDATE Billing.tbTolvInvoiceMaster SET Status = 'C' WHERE InvoiceNum IN ('IV1', 'IV2', 'IV3')",
         "IV1 S1 100 2026-11-25 gone 00:10, IV1 S2 200 2026-11-25 gone 00:20, IV1 cancelled 00:30, IV2 cancelled "
         "00:40"},
        {"UPDATE Billing.tbTolvInvoiceMaster SET Status = 'A' WHERE InvoiceNum IN ('IV1', 'IV3')",
         "IV1 S1 100 2026-11-25 gone 00:10, IV1 S2 200 2026-11-25 gone 00:20, IV2 cancelled 00:40"},
        {"UPDATE Billing.tbTolvInvoiceMaster SET Amount = 10 WHERE InvoiceNum = 'IV2'",
         "IV1 S1 100 2026-11-25 gone 00:10, IV1 S2 200 2026-11-25 gone 00:20, IV2 cancelled 00:40"},
    };
    int minute = 0;
    for (const auto& change : changes) {
        SCOPED_TRACE(change.statement);
        minute += 10;
        const QDateTime now(QDate(2027, 1, 1), QTime(minute / 60, minute % 60));
        embeddedServer->SetClock(now);
        scriptedServer->SetClock(now);
        embedded->RunNative(change.statement);
        const QString statement = change.statement;
        const bool deletes = statement.startsWith("DELETE");
        const QString table = deletes ? "tbTolvTransmittal" : "tbTolvInvoiceMaster";
        const QString changed =
            QString("SELECT * FROM Billing.%1 WHERE %2").arg(table, statement.section(" WHERE ", 1));
        for (const char* rows : {"inserted", "deleted"})
            scripted->RunNative(QString("DROP TABLE IF EXISTS Billing.%1").arg(rows));
        scripted->RunNative("CREATE TABLE Billing.deleted AS " + changed);
        scripted->RunNative(statement);
        scripted->RunNative("CREATE TABLE Billing.inserted AS " + changed);
        scripted->Execute("USE Billing");
        if (deletes) {
            scripted->Execute(removed);
        } else if (statement.contains("Status")) {
            scripted->Execute(cancelled.left(deleteAt));
            scripted->Execute(cancelled.mid(deleteAt));
        }
        EXPECT_EQ(kept(embedded.get()), change.kept);
        EXPECT_EQ(kept(scripted.get()), change.kept);
    }
}

} // namespace

namespace {

// The triggers the script makes for a period's cashier documents keep what the embedded server's triggers of the same
// names keep, the script's statements run as the transmittals' are: a rental line revoked or removed, a salary
// deduction's preparation revoked by its status or removed, and a referral posting cancelled with its lines removed
// each keep the row as it was with the instants it held that state; a rental line paid keeps nothing and one whose
// revocation is taken back loses its copy; the same status written again (its case or a trailing blank apart) and an
// update of another column keep nothing. The one definition of a document at an instant then reads from them the rows
// that stood at each instant.
TEST(UpgradeScript, TheCashierDocumentTriggersItMakesKeepWhatTheEmbeddedServersKeep)
{
    const QString script = sourceFile("sql/Upgrade.sql");
    // The trigger's statements as the script makes it last (a later section makes an earlier one's trigger again),
    // and whether they run only on an update that names the state's column.
    struct Trigger {
        QString statements;
        bool onTheStateAlone = false;
    };
    const auto body = [&script](const QString& trigger, const QString& table, const QString& column) {
        const QString update = column.isEmpty() ? QString() : QString(R"((IF UPDATE\(%1\)\s+)?)").arg(column);
        Trigger found;
        for (auto made = QRegularExpression(
                             QString(R"(CREATE TRIGGER dbo\.%1 ON dbo\.%2 AFTER %3\s+AS\s+BEGIN\s+SET NOCOUNT ON\s+)"
                                     R"(%4((?:[^']|'')*?)\s+END')")
                                 .arg(trigger, table, column.isEmpty() ? "DELETE" : "UPDATE", update))
                             .globalMatch(script);
             made.hasNext();) {
            const QRegularExpressionMatch match = made.next();
            found = {match.captured(match.lastCapturedIndex()).replace("''", "'"),
                     !column.isEmpty() && !match.captured(1).isEmpty()};
        }
        return found;
    };
    const struct {
        const char* table;
        const char* record;
        const char* key;
        const char* state;
        const char* setTrigger;     // none for a table whose rows are only removed
        const char* removedTrigger; // none for one whose rows are never removed
        const char* rows;
        struct Change {
            const char* statement;
            const char* kept;
        } changes[5];
        // The rows that stood at 00:05, 00:25 and 01:00, by the one definition, as "key state".
        const char* standing;
    } tables[] = {
        {"tbCashAssessment",
         "tbCashAssessmentRevoked",
         "RevenueID",
         "RecordStatus",
         "trCashAssessmentRevoked",
         "trCashAssessmentRemoved",
         "INSERT INTO Billing.tbCashAssessment (RefNum, RevenueID, TransDate, Amount, ORNumber, RecordStatus) VALUES "
         "('RA1', '28', '2026-11-05 10:00:00.000', 5000, NULL, '0'), ('RA1', 'WT', '2026-11-05 10:00:00.000', -250, "
         "NULL, '0'), ('RA1', '13', '2026-11-05 10:00:00.000', 800, NULL, '0')",
         {{"UPDATE Billing.tbCashAssessment SET ORNumber = 'REVOKED', RecordStatus = 'R' WHERE RevenueID IN ('28', "
           "'WT')",
           "28 0 00:00-00:10, WT 0 00:00-00:10"},
          {"UPDATE Billing.tbCashAssessment SET ORNumber = 'OR1', RecordStatus = '1' WHERE RevenueID = '13'",
           "28 0 00:00-00:10, WT 0 00:00-00:10"},
          {"UPDATE Billing.tbCashAssessment SET ORNumber = 'OR1', RecordStatus = '1' WHERE RevenueID = 'WT'",
           "28 0 00:00-00:10"},
          {"UPDATE Billing.tbCashAssessment SET Remarks = 'X' WHERE RevenueID = '28'", "28 0 00:00-00:10"},
          {"DELETE FROM Billing.tbCashAssessment WHERE RevenueID = '13'", "13 1 00:00-00:50, 28 0 00:00-00:10"}},
         "13 1, 28 0, WT 1 | 13 1, WT 1 | WT 1"},
        {"tbPayrollDeduct",
         "tbPayrollDeductStatus",
         "SequenceNum",
         "Status",
         "trPayrollDeductStatusSet",
         "trPayrollDeductStatusRemoved",
         "INSERT INTO Billing.tbPayrollDeduct (SequenceNum, IDNum, Amortization, Status) VALUES (1, 'S1', 100, '1'), "
         "(2, 'S2', 200, '1'), (3, 'S3', 300, '1')",
         {{"UPDATE Billing.tbPayrollDeduct SET Status = '0' WHERE SequenceNum = 1", "1 1 -00:10"},
          {"DELETE FROM Billing.tbPayrollDeduct WHERE SequenceNum = 2", "1 1 -00:10, 2 1 -00:20"},
          // An amount given where there was none is a change too.
          {"UPDATE Billing.tbPayrollDeduct SET AmountGranted = 450 WHERE SequenceNum = 3",
           "1 1 -00:10, 2 1 -00:20, 3 1 -00:30"},
          {"DELETE FROM Billing.tbPayrollDeduct WHERE SequenceNum = 1",
           "1 1 -00:10, 1 0 00:10-00:40, 2 1 -00:20, 3 1 -00:30"},
          {"UPDATE Billing.tbPayrollDeduct SET Status = '1', AmountGranted = 450 WHERE SequenceNum = 3",
           "1 1 -00:10, 1 0 00:10-00:40, 2 1 -00:20, 3 1 -00:30"}},
         "1 1, 2 1, 3 1 | 1 0, 3 1 | 3 1"},
        {"tbDoctorsReferralHeader",
         "tbDoctorsReferralHeaderStatus",
         "DocNum",
         "Status",
         "trDoctorsReferralHeaderStatusSet",
         nullptr,
         "INSERT INTO Billing.tbDoctorsReferralHeader (DocNum, PostedDate, Status) VALUES ('91', "
         "'2026-11-10 10:00:00.000', 'P'), ('92', '2026-11-12 10:00:00.000', 'P')",
         {{"UPDATE Billing.tbDoctorsReferralHeader SET Status = 'C' WHERE DocNum = '91'", "91 P -00:10"},
          {"UPDATE Billing.tbDoctorsReferralHeader SET Status = 'p' WHERE DocNum = '92'", "91 P -00:10"},
          {"UPDATE Billing.tbDoctorsReferralHeader SET Status = 'C' WHERE DocNum IN ('91', '92')",
           "91 P -00:10, 92 p -00:30"}},
         "91 P, 92 p | 91 C, 92 p | 91 C, 92 C"},
        {"TbDoctorsReferral",
         "tbDoctorsReferralRemoved",
         "DocNum",
         "DoctorID",
         nullptr,
         "trDoctorsReferralRemoved",
         "INSERT INTO Billing.TbDoctorsReferral (DocNum, DoctorID, Discount) VALUES ('91', '1001', 250), ('91', "
         "'1002', "
         "100), ('92', '1001', 90)",
         {{"DELETE FROM Billing.TbDoctorsReferral WHERE DocNum = '91'", "91 1001 -00:10, 91 1002 -00:10"},
          {"UPDATE Billing.TbDoctorsReferral SET Discount = 80 WHERE DocNum = '92'", "91 1001 -00:10, 91 1002 -00:10"}},
         "91 1001, 91 1002, 92 1001 | 92 1001 | 92 1001"},
    };
    for (const auto& t : tables) {
        SCOPED_TRACE(t.table);
        const Trigger setTrigger = t.setTrigger ? body(t.setTrigger, t.table, t.state) : Trigger();
        QString set = setTrigger.statements;
        // A block of statements runs as its statements one by one.
        if (set.startsWith("BEGIN"))
            set = set.mid(5, set.lastIndexOf("END") - 5).trimmed();
        const QString removed = t.removedTrigger ? body(t.removedTrigger, t.table, QString()).statements : QString();
        ASSERT_EQ(set.isEmpty(), t.setTrigger == nullptr);
        ASSERT_EQ(removed.isEmpty(), t.removedTrigger == nullptr);
        auto embeddedServer = localserver::LocalServer::OpenInMemory(localserver::Seed::Demo);
        auto scriptedServer = localserver::LocalServer::OpenInMemory(localserver::Seed::Demo);
        auto embedded = embeddedServer->Connect();
        auto scripted = scriptedServer->Connect();
        for (const char* trigger : {t.setTrigger, t.removedTrigger})
            if (trigger)
                scripted->RunNative(QString("DROP TRIGGER Billing.%1").arg(trigger));
        // The rows are written at midnight: a rental line keeps the instant it was written, its copies' Since.
        for (auto* server : {embeddedServer.get(), scriptedServer.get()})
            server->SetClock(QDateTime(QDate(2027, 1, 1), QTime(0, 0)));
        for (auto* db : {embedded.get(), scripted.get()}) {
            for (const char* table : {t.table, t.record})
                db->RunNative(QString("DELETE FROM Billing.%1").arg(table));
            db->RunNative(t.rows);
        }
        const auto kept = [&t](localserver::LocalConnection* db) {
            QStringList records;
            const auto at = [](const QVariant& v) { return v.isNull() ? QString() : v.toString().mid(11, 5); };
            for (const QList<QVariant>& row :
                 db->RunNative(QString("SELECT %1, %2, Since, Until FROM Billing.%3 ORDER BY %1, Until, %2")
                                   .arg(t.key, t.state, t.record))
                     .results.value(0)
                     .rows)
                records << QString("%1 %2 %3-%4")
                               .arg(row.value(0).toString(), row.value(1).toString(), at(row.value(2)),
                                    at(row.value(3)));
            return records.join(", ").toStdString();
        };
        int minute = 0;
        for (const auto& change : t.changes) {
            if (!change.statement)
                break;
            SCOPED_TRACE(change.statement);
            minute += 10;
            const QDateTime now(QDate(2027, 1, 1), QTime(0, minute));
            embeddedServer->SetClock(now);
            scriptedServer->SetClock(now);
            embedded->RunNative(change.statement);
            const QString statement = change.statement;
            const QString changed =
                QString("SELECT * FROM Billing.%1 WHERE %2").arg(t.table, statement.section(" WHERE ", 1));
            for (const char* rows : {"inserted", "deleted"})
                scripted->RunNative(QString("DROP TABLE IF EXISTS Billing.%1").arg(rows));
            scripted->RunNative("CREATE TABLE Billing.deleted AS " + changed);
            scripted->RunNative(statement);
            scripted->RunNative("CREATE TABLE Billing.inserted AS " + changed);
            scripted->Execute("USE Billing");
            // The hospital's server runs the update's trigger on every update, the trigger's statements asking
            // IF UPDATE(<the state>) only when the update names the state's column.
            if (statement.startsWith("DELETE"))
                scripted->Execute(removed);
            else if (!set.isEmpty() && (!setTrigger.onTheStateAlone ||
                                        statement.section(" WHERE ", 0, 0).contains(QString(t.state) + " =")))
                for (const QString& part : set.split(QRegularExpression(R"(\n\s*(?=DELETE\b))")))
                    scripted->Execute(part);
            EXPECT_EQ(kept(embedded.get()), change.kept);
            EXPECT_EQ(kept(scripted.get()), change.kept);
        }
        const std::optional<documents::KeptDocuments> documents = documents::KeptDocumentsOf(t.table);
        ASSERT_TRUE(documents);
        QStringList standing;
        for (const char* instant : {"CAST('01/01/2027 00:05' AS datetime)", "CAST('01/01/2027 00:25' AS datetime)",
                                    "CAST('01/01/2027 01:00' AS datetime)"}) {
            QStringList rows;
            // The rentals' readers leave out a line revoked now.
            const QString read = QString(t.table) == "tbCashAssessment" ? "WHERE ISNULL(RecordStatus, '') <> 'R'" : "";
            db::Recordset rs =
                embedded->Execute(QString("SELECT %1, %2 FROM (%3) D %4 ORDER BY %1, %2")
                                      .arg(t.key, t.state, documents::DocumentsAsOfSql(*documents, instant), read));
            for (; !rs.Eof(); rs.MoveNext())
                rows << rs.Fields(0).Value().toString() + " " + rs.Fields(1).Value().toString().trimmed();
            standing << rows.join(", ");
        }
        EXPECT_EQ(standing.join(" | ").toStdString(), t.standing);
    }
}

} // namespace

namespace {

// The pairings of a trigger's rows by a value that may be NULL: in each trigger the script makes (its last text), a
// comparison "X.col = Y.col" of two of the rows its statement wrote or removed (inserted, deleted, their aliases, and
// the trigger's table read beside them) on a column that is no key of the table and that the trigger does not require
// (X.col IS NOT NULL), with no IS NULL pair beside it: a row without the value matches no row, and is taken for one
// its statement removed or did not touch. Each finding "trigger: X.col = Y.col".
QStringList NullBlindPairings(const QString& script)
{
    // The tables whose triggers pair rows by their key, which is never NULL, or by an invoice's number, which a line
    // without one shares with no other (it belongs to no invoice).
    static const QMap<QString, QStringList> keys{{"tbTolvLedger", {"LedgerID", "InvoiceNum"}},
                                                 {"tbPatient", {"IDNum"}},
                                                 {"tbOutPatient", {"IDNum"}},
                                                 {"tbTolvMaster", {"IDNum"}},
                                                 {"tbTolvInvoiceMaster", {"InvoiceNum"}},
                                                 {"tbPayrollDeduct", {"SequenceNum"}},
                                                 {"tbDoctorsReferralHeader", {"DocNum"}}};
    static const QRegularExpression made(
        R"(CREATE TRIGGER dbo\.(\w+) ON dbo\.(\w+) (?:AFTER|INSTEAD OF) [A-Z, ]+\s+AS\s+((?:[^']|'')*?)\s+END')");
    static const QRegularExpression rows(R"(\b(?:inserted|deleted)\s+(?:AS\s+)?(\w+))",
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression pairing(R"(\b(\w+)\.(\w+)\s*=\s*(\w+)\.(\w+)\b)");
    QMap<QString, std::pair<QString, QString>> last;
    for (auto m = made.globalMatch(script); m.hasNext();) {
        const QRegularExpressionMatch trigger = m.next();
        last[trigger.captured(1)] = {trigger.captured(2), trigger.captured(3)};
    }
    QStringList found;
    for (auto it = last.cbegin(); it != last.cend(); ++it) {
        const QString table = it.value().first, body = it.value().second;
        QSet<QString> sources{"inserted", "deleted", table.toLower()};
        for (auto r = rows.globalMatch(body); r.hasNext();)
            sources.insert(r.next().captured(1).toLower());
        for (auto p = pairing.globalMatch(body); p.hasNext();) {
            const QRegularExpressionMatch pair = p.next();
            const QString x = pair.captured(1), column = pair.captured(2), y = pair.captured(3);
            if (column.compare(pair.captured(4), Qt::CaseInsensitive) != 0 || x.compare(y, Qt::CaseInsensitive) == 0 ||
                !sources.contains(x.toLower()) || !sources.contains(y.toLower()) ||
                keys.value(table).contains(column, Qt::CaseInsensitive))
                continue;
            const auto holds = [&body](const QString& pattern) {
                return QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption).match(body).hasMatch();
            };
            const QString a = QRegularExpression::escape(x + "." + column),
                          b = QRegularExpression::escape(y + "." + column);
            if (holds(QString(R"(%1\s+IS\s+NOT\s+NULL|%2\s+IS\s+NOT\s+NULL)").arg(a, b)) ||
                holds(QString(R"(%1\s+IS\s+NULL\s+AND\s+%2\s+IS\s+NULL|%2\s+IS\s+NULL\s+AND\s+%1\s+IS\s+NULL)")
                          .arg(a, b)))
                continue;
            const QString finding = it.key() + ": " + pair.captured(0);
            if (!found.contains(finding))
                found << finding;
        }
    }
    return found;
}

// Every trigger the script makes pairs the rows its statement wrote or removed with a NULL matching a NULL, where the
// rows have no key: shown failing on a rental line's entry trigger paired by its values alone.
TEST(UpgradeScript, EveryTriggerPairsTheRowsItWroteWithANullMatchingANull)
{
    EXPECT_EQ(NullBlindPairings(sourceFile("sql/Upgrade.sql")), QStringList());
    const QString sample = R"(IF NOT EXISTS (SELECT 1 FROM SYS.objects WHERE name = N'trLineEntered' AND type = N'TR')
    EXEC sp_executesql N'CREATE TRIGGER dbo.trLineEntered ON dbo.tbCashAssessment AFTER INSERT
AS
BEGIN
    SET NOCOUNT ON
    UPDATE dbo.tbCashAssessment SET EnteredOn = GETDATE()
    WHERE EXISTS (SELECT 1 FROM inserted I WHERE I.RefNum = tbCashAssessment.RefNum
                    AND (I.Amount = tbCashAssessment.Amount OR I.Amount IS NULL AND tbCashAssessment.Amount IS NULL)
                    AND I.TransDate = tbCashAssessment.TransDate)
END')";
    EXPECT_EQ(NullBlindPairings(sample), QStringList({"trLineEntered: I.RefNum = tbCashAssessment.RefNum",
                                                      "trLineEntered: I.TransDate = tbCashAssessment.TransDate"}));
}

} // namespace

namespace {

// A rental line has no key, so the triggers find the line written or revoked by its values: a line written without a
// date or an amount is matched all the same, a NULL to a NULL, on both servers. Written, it keeps the instant; revoked,
// its copy holds that instant as its Since; its revocation taken back, the copy goes.
TEST(UpgradeScript, ARentalLineWithoutADateOrAnAmountIsMatchedByTheTriggersOnBothServers)
{
    const QString script = sourceFile("sql/Upgrade.sql");
    // The statements of the trigger as the script makes it last.
    const auto body = [&script](const QString& trigger, const QString& after) {
        QString found;
        for (auto made =
                 QRegularExpression(QString(R"(CREATE TRIGGER dbo\.%1 ON dbo\.tbCashAssessment AFTER %2\s+AS\s+)"
                                            R"(BEGIN\s+SET NOCOUNT ON\s+(?:IF UPDATE\(RecordStatus\)\s+)?)"
                                            R"(((?:[^']|'')*?)\s+END')")
                                        .arg(trigger, after))
                     .globalMatch(script);
             made.hasNext();)
            found = made.next().captured(1).replace("''", "'");
        return found;
    };
    const QString entered = body("trCashAssessmentEntered", "INSERT");
    QString revoked = body("trCashAssessmentRevoked", "UPDATE");
    ASSERT_FALSE(entered.isEmpty());
    ASSERT_TRUE(revoked.startsWith("BEGIN"));
    revoked = revoked.mid(5, revoked.lastIndexOf("END") - 5).trimmed();
    const qsizetype deleteAt = revoked.indexOf(QRegularExpression(R"(\n\s*DELETE\b)"));
    ASSERT_GT(deleteAt, 0);

    auto embeddedServer = localserver::LocalServer::OpenInMemory(localserver::Seed::Demo);
    auto scriptedServer = localserver::LocalServer::OpenInMemory(localserver::Seed::Demo);
    auto embedded = embeddedServer->Connect();
    auto scripted = scriptedServer->Connect();
    for (const char* trigger : {"trCashAssessmentEntered", "trCashAssessmentRevoked"})
        scripted->RunNative(QString("DROP TRIGGER Billing.%1").arg(trigger));
    const QString line = "SELECT * FROM Billing.tbCashAssessment WHERE RefNum = 'RA9'";
    // The hospital's server runs a trigger over the rows its statement wrote (inserted) and the rows as they were
    // (deleted).
    const auto run = [&](const QString& statement, const QStringList& trigger, int minute) {
        const QDateTime now(QDate(2027, 1, 1), QTime(0, minute));
        embeddedServer->SetClock(now);
        scriptedServer->SetClock(now);
        embedded->RunNative(statement);
        for (const char* rows : {"inserted", "deleted"})
            scripted->RunNative(QString("DROP TABLE IF EXISTS Billing.%1").arg(rows));
        scripted->RunNative("CREATE TABLE Billing.deleted AS " + line);
        scripted->RunNative(statement);
        scripted->RunNative("CREATE TABLE Billing.inserted AS " + line);
        scripted->Execute("USE Billing");
        for (const QString& part : trigger)
            scripted->Execute(part);
    };
    const auto kept = [&line](localserver::LocalConnection* db) {
        QStringList found;
        for (const QString& sql :
             {"SELECT RecordStatus, EnteredOn FROM (" + line + ")",
              QString("SELECT RecordStatus, Since FROM Billing.tbCashAssessmentRevoked WHERE RefNum = 'RA9'")})
            for (const QList<QVariant>& row : db->RunNative(sql).results.value(0).rows)
                found << row.value(0).toString() + " " + row.value(1).toString().mid(11, 5);
        return found.join(", ").toStdString();
    };
    const struct {
        const char* statement;
        QStringList trigger;
        const char* kept; // the line's status and when it was written, then its copies' status and Since
    } steps[] = {
        {"INSERT INTO Billing.tbCashAssessment (RefNum, RevenueID, TransDate, Amount, RecordStatus) VALUES ('RA9', "
         "'MC', NULL, NULL, '0')",
         {entered},
         "0 00:00"},
        {"UPDATE Billing.tbCashAssessment SET RecordStatus = 'R' WHERE RefNum = 'RA9'",
         {revoked.left(deleteAt), revoked.mid(deleteAt)},
         "R 00:00, 0 00:00"},
        {"UPDATE Billing.tbCashAssessment SET RecordStatus = '0' WHERE RefNum = 'RA9'",
         {revoked.left(deleteAt), revoked.mid(deleteAt)},
         "0 00:00"},
    };
    int minute = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.statement);
        run(step.statement, step.trigger, minute);
        minute += 10;
        EXPECT_EQ(kept(embedded.get()), step.kept);
        EXPECT_EQ(kept(scripted.get()), step.kept);
    }
}

} // namespace

namespace {

// Every procedure written in T-SQL (sql/procedures) is taken in by the script, once, and is the text the program
// carries; the script takes in no other file. Run on the embedded server, the procedure's batch changes nothing, and a
// text other than the one carried is refused.
TEST(UpgradeScript, TakesInEveryProcedureFileTheProgramCarries)
{
    static const QRegularExpression takenIn(R"(^\s*:r\s+(\S+)\s*$)", QRegularExpression::CaseInsensitiveOption |
                                                                         QRegularExpression::MultilineOption);
    QStringList named;
    for (auto m = takenIn.globalMatch(sourceFile("sql/Upgrade.sql")); m.hasNext();)
        named << m.next().captured(1);
    QStringList files;
    const QDir source(qEnvironmentVariable("AR_SOURCE_DIR"));
    QDirIterator it(source.filePath("sql/procedures"), {"*.sql"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << source.relativeFilePath(it.next());
    QStringList carried = localserver::tsql::InstalledFiles();
    carried.replaceInStrings(QRegularExpression("^:/tsql/"), "sql/");
    files.sort();
    QStringList sortedNames = named;
    sortedNames.sort();
    EXPECT_FALSE(files.isEmpty());
    EXPECT_EQ(sortedNames, files);
    EXPECT_EQ(carried, files);
    EXPECT_EQ(QStringList(named).removeDuplicates(), 0);

    auto db = support::FreshInMemoryServer()->Connect();
    for (const QString& file : files) {
        const QString text = sourceFile(file);
        EXPECT_NO_THROW(db->Execute(text)) << file.toStdString();
        QString changed = text;
        changed.replace(QRegularExpression(R"(\bBEGIN\b)"), "BEGIN SET NOCOUNT OFF;");
        EXPECT_THROW(db->Execute(changed), db::Error) << file.toStdString();
    }
}

// ---- The script and the embedded carrying over on the folders earlier releases made ----

// The script's batches as the hospital's server runs them, each text given to sp_executesql run in its place (the
// embedded server runs no such text itself). A text that reads columns the folder lacks is one the server never runs:
// its catalogue tests keep it from running, so the batch runs without it.
void runAsTheServerRunsIt(localserver::LocalConnection& db)
{
    static const QRegularExpression dynamic(R"(EXEC Billing\.\.sp_executesql N'((?:[^']|'')*)')");
    for (const QString& batch : batchesOf(sourceFile("sql/Upgrade.sql"))) {
        QString run = batch, without = batch;
        for (QRegularExpressionMatch text = dynamic.match(run); text.hasMatch(); text = dynamic.match(run))
            run.replace(text.capturedStart(), text.capturedLength(),
                        "BEGIN\n" + text.captured(1).replace("''", "'") + "\nEND");
        without.replace(dynamic, "SELECT 0 WHERE 1 = 0");
        try {
            db.Execute(run);
        } catch (const db::Error& error) {
            const QString told = error.Description();
            if (told.contains("runs no statements given as text")) // a trigger made as text: the server's own already
                continue;
            // SQLite adds no column of an identity (a row key) to a table that has rows: the hospital's server does.
            if (told.contains("Cannot add a PRIMARY KEY column") && batch.contains("ADD LedgerID int IDENTITY"))
                continue;
            if (run != batch && told.contains("no such column")) {
                EXPECT_NO_THROW(db.Execute(without)) << without.toStdString();
                continue;
            }
            ADD_FAILURE() << told.toStdString() << "\n" << batch.toStdString();
        }
    }
}

// Marks every database file of a data folder as this release's own (the marks a new folder's files carry), so that
// the embedded server opens it as it stands and carries nothing: the hospital's server, whose tables only the script
// changes.
void markAsThisRelease(const QString& dataFolder)
{
    QTemporaryDir fresh;
    auto made = localserver::LocalServer::OpenFolder(fresh.path())->Connect();
    for (const QString& database : localserver::DatabaseNames()) {
        const auto pragma = [&made, &database](const char* name) {
            return made->RunNative(QString("PRAGMA \"%1\".%2").arg(database, QLatin1String(name)))
                .results.value(0)
                .rows.value(0)
                .value(0)
                .toInt();
        };
        const int mark = pragma("user_version");
        const int id = pragma("application_id");
        sqlite3* handle = nullptr;
        const QByteArray file = QFile::encodeName(QDir(dataFolder).filePath(database + ".db"));
        ASSERT_EQ(sqlite3_open_v2(file.constData(), &handle, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        const QByteArray sql =
            QString("PRAGMA user_version = %1; PRAGMA application_id = %2").arg(mark).arg(id).toUtf8();
        EXPECT_EQ(sqlite3_exec(handle, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK)
            << database.toStdString();
        sqlite3_close(handle);
    }
}

// A column the two servers deliberately hold otherwise after carrying an earlier release's folder ("Database.table" or
// "Database.table.column"), in every row or in the rows `where` picks, and why.
struct HeldApart {
    const char* what;
    const char* where;
    const char* why;
};

// Every value of a row as the hospital's server keeps it: a number to the ten-thousandth (money's scale there, so
// that 2700 and 2700.0 are one amount), any other value as SQLite tells it, its type shown ('100' is no number). A
// column held apart in some rows is compared in the others.
QStringList rowsAsStored(localserver::LocalConnection& db, const QString& table, const QStringList& columns,
                         const QList<HeldApart>& apart)
{
    QStringList cells;
    for (const QString& column : columns) {
        QString value = QString("CASE WHEN typeof(\"%1\") IN ('integer', 'real') THEN printf('%.4f', \"%1\") ELSE "
                                "quote(\"%1\") END")
                            .arg(column);
        for (const HeldApart& held : apart)
            if (QString(held.what).compare(table + "." + column, Qt::CaseInsensitive) == 0 && *held.where)
                value = QString("CASE WHEN %1 THEN 'apart' ELSE %2 END").arg(QLatin1String(held.where), value);
        cells << value;
    }
    QStringList rows = nativeRows(db, QString("SELECT %1 FROM %2").arg(cells.join(", "), table));
    rows.sort();
    return rows;
}

QStringList tablesOf(localserver::LocalConnection& db, const QString& database)
{
    QStringList tables =
        nativeRows(db, QString("SELECT name FROM \"%1\".sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'")
                           .arg(database));
    for (QString& table : tables)
        table = table.toLower();
    return tables;
}

QStringList columnsOf(localserver::LocalConnection& db, const QString& table)
{
    QStringList columns = nativeRows(
        db,
        QString("SELECT name FROM pragma_table_info('%1', '%2')").arg(table.section('.', 1), table.section('.', 0, 0)));
    for (QString& column : columns)
        column = column.toLower();
    return columns;
}

// What the two servers hold differently, table by table ("Database.table"), column by column and row by row; a
// column ("Database.table.column") or table named in `apart` is left out of the comparison.
QStringList tablesHeldDifferently(localserver::LocalConnection& embedded, localserver::LocalConnection& script,
                                  const QList<HeldApart>& apart)
{
    QStringList found;
    const auto isApart = [&apart](const QString& name) {
        for (const HeldApart& held : apart)
            if (QString(held.what).compare(name, Qt::CaseInsensitive) == 0 && !*held.where)
                return true;
        return false;
    };
    for (const QString& database : localserver::DatabaseNames()) {
        const QStringList byEmbedded = tablesOf(embedded, database);
        const QStringList byScript = tablesOf(script, database);
        for (const QString& name : QSet<QString>(byEmbedded.cbegin(), byEmbedded.cend()) |
                                       QSet<QString>(byScript.cbegin(), byScript.cend())) {
            const QString table = database + "." + name;
            if (isApart(table))
                continue;
            if (!byScript.contains(name) || !byEmbedded.contains(name)) {
                found << table + ": made by " + (byScript.contains(name) ? "the script" : "the embedded server") +
                             " alone";
                continue;
            }
            const QStringList embeddedColumns = columnsOf(embedded, table);
            const QStringList scriptColumns = columnsOf(script, table);
            QStringList common;
            for (const QString& column : embeddedColumns) {
                if (isApart(table + "." + column))
                    continue;
                if (scriptColumns.contains(column))
                    common << column;
                else
                    found << table + "." + column + ": added by the embedded server alone";
            }
            for (const QString& column : scriptColumns)
                if (!embeddedColumns.contains(column) && !isApart(table + "." + column))
                    found << table + "." + column + ": added by the script alone";
            const QStringList rowsEmbedded = rowsAsStored(embedded, table, common, apart);
            const QStringList rowsScript = rowsAsStored(script, table, common, apart);
            if (rowsEmbedded == rowsScript)
                continue;
            QStringList onlyEmbedded = rowsEmbedded, onlyScript = rowsScript;
            for (const QString& row : rowsScript)
                onlyEmbedded.removeOne(row);
            for (const QString& row : rowsEmbedded)
                onlyScript.removeOne(row);
            const QString shown = " (" + common.join('|') + ")";
            for (const QString& row : onlyEmbedded.mid(0, 5))
                found << table + ": the embedded server alone holds " + row + shown;
            for (const QString& row : onlyScript.mid(0, 5))
                found << table + ": the script alone holds " + row + shown;
            if (onlyEmbedded.size() + onlyScript.size() > 10)
                found << table +
                             QString(": %1 rows held by one alone in all").arg(onlyEmbedded.size() + onlyScript.size());
        }
    }
    found.sort();
    return found;
}

// What the two servers deliberately hold otherwise after carrying an earlier release's folder, each with why.
const QList<HeldApart> kHeldApart = {
    // The script drops nothing from another program's table (the hospital's administrator drops the columns once the
    // module's own inserts need it): the columns an earlier release kept the program's facts in stand there, the
    // log-ins' hashes emptied; the embedded server gives each module's table the shape a new folder gives it.
    {"Password.tbPasswordMaster.UserName", "", "left in the password module's table"},
    {"Password.tbPasswordMaster.Position", "", "left in the password module's table"},
    {"Password.tbPasswordMaster.PasswordHash", "", "left in the password module's table, emptied"},
    {"Password.tbPasswordMaster.DeptCode", "", "left in the password module's table"},
    {"Password.tbPasswordMaster.UserSettings", "", "left in the password module's table"},
    {"Billing.tbbillPostedDisbHeader.DisbPosting", "", "left in the doctors' module's table"},
    {"Billing.tbbillPostedDisbHeader.StartDate", "", "left in the doctors' module's table"},
    {"Billing.tbbillPostedDisbHeader.EndDate", "", "left in the doctors' module's table"},
    {"Billing.tbbillPostedDisbHeader.Kind", "", "left in the doctors' module's table"},
    {"Billing.tbbillPostedDisbHeader.PatientClass", "", "left in the doctors' module's table"},
    {"Billing.tbbillPostedDisbHeader.CopyType", "", "left in the doctors' module's table"},
    {"Billing.tbbillPostedDisbHeader.DatePosted", "", "left in the doctors' module's table"},
    {"Billing.tbBillDoctorsFee.FeeLineID", "", "left in the doctors' module's table"},
    {"Billing.tbBillDoctorsFee.DisbPosting", "", "left in the doctors' module's table"},
    {"Billing.tbBillDoctorsFee.WTaxRate", "", "left in the doctors' module's table"},
    {"Billing.tbBillDoctorsFee.BankFile", "", "left in the doctors' module's table"},
    {"Patient_Data.tbPatient2.ApprovedBy", "", "left in the admitting module's table"},
    // A work table of the hospital's own procedures, made by the script empty only where the server lacks it: on the
    // hospital's server its shape is those procedures' (sql/HospitalCatalog.tsv), and the program's own column of the
    // embedded server's procedures standing in for them is no column the script adds to it.
    {"Billing.tbBillPostedDoctorsReport.DoctorID", "", "a work table of the hospital's own procedures"},
    {"Billing.tbTolvUnpaidBills.AccountNum", "", "a work table of the hospital's own procedures"},
    // The line's key is an identity the script adds on the hospital's server, numbering the lines; SQLite adds no row
    // key to a table that has rows, so the translator's run leaves it out.
    {"Billing.tbTolvLedger.LedgerID", "", "an identity SQLite cannot add to a table with rows"},
    // A receivable line the embedded server mirrored from a bill line (LineTable, LineID: the bill line's rowid) by an
    // earlier reading takes its bill line's amount and kind again as the folder is carried (docs/DECISIONS.md, "How a
    // doctor's payment is stored"); on the hospital's server the hospital's procedures write the lines and no bill
    // line's rowid names them, so the script reads none again.
    {"Billing.tbTolvLedger.Amount", "LineTable IS NOT NULL", "an embedded line mirrored by an earlier reading"},
    {"Billing.tbTolvLedger.Kind", "LineTable IS NOT NULL", "an embedded line mirrored by an earlier reading"},
};

class KeptFolderCarried : public ::testing::TestWithParam<QString> {};

// A copy of each folder an earlier release made is carried by the embedded server as it opens it, another copy by the
// script's steps run through the embedded server's translator: every table holds the same rows, value for value, but
// for the columns named above with the reason the two differ.
TEST_P(KeptFolderCarried, TheScriptsStepsGiveTheTablesTheEmbeddedCarryingOverGives)
{
    support::KeptFolder byEmbedded(GetParam()), byScript(GetParam());
    ASSERT_TRUE(byEmbedded.IsValid()) << byEmbedded.Error().toStdString();
    ASSERT_TRUE(byScript.IsValid()) << byScript.Error().toStdString();
    auto embedded = localserver::LocalServer::OpenFolder(byEmbedded.DataFolder())->Connect();
    markAsThisRelease(byScript.DataFolder());
    auto script = localserver::LocalServer::OpenFolder(byScript.DataFolder())->Connect();
    // Run twice, as a hospital may run it again: the second run changes nothing.
    for (int run = 0; run < 2; ++run)
        runAsTheServerRunsIt(*script);
    EXPECT_EQ(tablesHeldDifferently(*embedded, *script, kHeldApart).join('\n').toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(KeptFolders, KeptFolderCarried, ::testing::ValuesIn(support::KeptReleases()),
                         [](const ::testing::TestParamInfo<QString>& info) { return "r" + info.param.toStdString(); });

// A demo folder with two disbursed fee lines kept without their row of the program's own table, as an earlier release
// left them: one of a document that is the record of the program's one posting (November's), one of a document that
// two postings share, the program's and another program's (a record without a key). Every database is marked as an
// earlier release left it unless `marked`, for a run of the script.
void withFeeLinesWithoutTheirPosting(const QString& folder, bool marked)
{
    auto db = localserver::LocalServer::OpenFolder(folder, localserver::Seed::Demo)->Connect();
    db->RunNative("INSERT INTO Billing.tbBillDoctorsFee (TransDate, DoctorID, IDNum, PatientName, PatientClass, "
                  "PaymentType, Amount, Rate, ClearingDays, Remarks, DisbDocNumber) VALUES ('2026-11-25 10:00:00.000', "
                  "'1003', '26000092', 'RAMOS, ELENA C', 'I', 'CC', 1500, 0, 0, '', 'I261130CC'), ('2026-12-05 "
                  "10:00:00.000', '1003', '26000093', 'CRUZ, LEA', 'I', 'CC', 800, 0, 0, '', 'I261215CC')");
    db->RunNative(
        "INSERT INTO Billing.tbTolvDisbPosting (DisbPosting, DocNumber, StartDate, EndDate, Kind, PatientClass, "
        "CopyType, DatePosted) VALUES ('I261201261215CC', 'I261215CC', '2026-12-01 00:00:00.000', '2026-12-15 "
        "00:00:00.000', 'CC', 'I', 3, '2026-12-16 09:00:00.000'), (NULL, 'I261215CC', NULL, NULL, NULL, "
        "NULL, NULL, '2026-12-16 10:00:00.000')");
    db->RunNative("DELETE FROM Billing.tbTolvFeeLine WHERE IDNum IN ('26000092', '26000093')");
    if (!marked)
        for (const QString& name : localserver::DatabaseNames())
            db->RunNative(QStringLiteral("PRAGMA \"%1\".user_version = 0; PRAGMA \"%1\".application_id = 0").arg(name));
}

// A disbursed fee line kept without its posting takes, on both servers, the posting its document records alone; a
// line of a document another program's posting shares takes none (that program's lines are no posting of the
// program's), and the other lines keep their rows.
TEST(UpgradeScript, AFeeLineKeptWithoutItsPostingTakesItsDocumentsOnePostingOnBothServers)
{
    const QString lines =
        "SELECT IDNum, DisbDocNumber, ifnull(DisbPosting, 'none') FROM Billing.tbTolvFeeLine ORDER BY "
        "IDNum";
    const QStringList expected{"26000090|I261130CC|I261101261130CC", "26000091|I261130CC|I261101261130CC",
                               "26000092|I261130CC|I261101261130CC"};
    QTemporaryDir embedded, hospital;
    withFeeLinesWithoutTheirPosting(embedded.path(), false);
    withFeeLinesWithoutTheirPosting(hospital.path(), true);
    auto byEmbedded = localserver::LocalServer::OpenFolder(embedded.path())->Connect();
    EXPECT_EQ(nativeRows(*byEmbedded, lines), expected);
    auto byScript = localserver::LocalServer::OpenFolder(hospital.path())->Connect();
    for (int run = 0; run < 2; ++run) {
        runAsTheServerRunsIt(*byScript);
        EXPECT_EQ(nativeRows(*byScript, lines), expected) << run;
    }
}

} // namespace
