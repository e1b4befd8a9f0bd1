#include "platform/db/Command.h"
#include "platform/db/Error.h"
#include "platform/fees/DoctorsFees.h"
#include "platform/localserver/LocalConnection.h"
#include "platform/localserver/LocalServer.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

using localserver::LocalServer;

namespace {

qlonglong count(localserver::LocalConnection& db, const QString& table)
{
    return db.Execute("Select count(*) from " + table).Fields(0).Value().toLongLong();
}

} // namespace

TEST(Storage, TwoConnectionsOnOneDataFolderSeeEachOthersCommittedWrites)
{
    QTemporaryDir folder;
    auto server = LocalServer::OpenFolder(folder.path());
    for (const QString& name : localserver::DatabaseNames())
        EXPECT_TRUE(QFile::exists(QDir(folder.path()).filePath(name + ".db"))) << name.toStdString();

    auto first = server->Connect();
    first->RunNative("CREATE TABLE Billing.tbShared (Code varchar(10))");
    // A second workstation: its own server object on the same folder.
    auto second = LocalServer::OpenFolder(folder.path())->Connect();

    first->BeginTrans();
    first->Execute("INSERT INTO Billing..tbShared (Code) VALUES ('A')");
    EXPECT_EQ(count(*second, "Billing..tbShared"), 0); // not committed yet: not seen, not blocking
    first->CommitTrans();
    EXPECT_EQ(count(*second, "Billing..tbShared"), 1);

    second->Execute("INSERT INTO Billing..tbShared (Code) VALUES ('B')");
    EXPECT_EQ(count(*first, "Billing..tbShared"), 2);
}

TEST(Storage, InMemoryConnectionsOfOneServerShareItsDatabasesAndNoOtherServers)
{
    auto server = LocalServer::OpenInMemory();
    auto first = server->Connect();
    auto second = server->Connect();
    first->RunNative("CREATE TABLE Billing.tbShared (Code varchar(10))");
    first->Execute("INSERT INTO Billing..tbShared (Code) VALUES ('A')");
    EXPECT_EQ(count(*second, "Billing..tbShared"), 1);

    auto other = LocalServer::OpenInMemory()->Connect();
    EXPECT_THROW(other->Execute("Select count(*) from Billing..tbShared"), db::Error);
}

TEST(Storage, AnOpenTransactionHoldsTheWriteLockAgainstOtherWorkstations)
{
    QTemporaryDir folder;
    auto first = LocalServer::OpenFolder(folder.path())->Connect();
    auto second = LocalServer::OpenFolder(folder.path())->Connect();
    second->SetCommandTimeout(1);
    first->BeginTrans();
    EXPECT_THROW(second->BeginTrans(), db::Error);
    first->CommitTrans();
    second->BeginTrans();
    second->RollbackTrans();
}

namespace {

// What a window is told while a statement waits for another workstation.
struct RecordedWaits final : db::LockWaitListener {
    RecordedWaits() { previous = db::InstallLockWaitListener(this); }
    ~RecordedWaits() override { db::InstallLockWaitListener(previous); }
    void Waiting(qint64 waitedMs) override
    {
        waited.append(waitedMs);
        if (whileWaiting)
            whileWaiting(waitedMs);
    }
    void WaitOver() override { ++over; }

    db::LockWaitListener* previous = nullptr;
    QList<qint64> waited;
    int over = 0;
    std::function<void(qint64)> whileWaiting;
};

void saveTwoRows(localserver::LocalConnection& db)
{
    db.BeginTrans();
    db.Execute("INSERT INTO Billing..tbShared (Code) VALUES ('A')");
    db.Execute("INSERT INTO Billing..tbShared (Code) VALUES ('B')");
    db.CommitTrans();
}

} // namespace

TEST(Storage, ASaveThatWaitsForAnotherWorkstationIsToldAndEndsAtTheTimeOutWithNothingSaved)
{
    // Another workstation's save holds the write lock from the start of ours; its open read keeps ours from
    // committing what it wrote.
    const struct {
        const char* name;
        const char* hold;
    } cases[] = {
        {"its save in progress", "BEGIN IMMEDIATE"},
        {"its read in progress", "BEGIN; SELECT count(*) FROM Billing.tbShared"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        auto other = LocalServer::OpenFolder(folder.path())->Connect();
        other->RunNative("CREATE TABLE Billing.tbShared (Code varchar(10))");
        auto ours = LocalServer::OpenFolder(folder.path())->Connect();
        ours->SetCommandTimeout(1);
        other->RunNative(c.hold);

        RecordedWaits waits;
        try {
            saveTwoRows(*ours);
            ADD_FAILURE() << "the save went through a lock";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.Description(), "Another workstation kept the data busy for more than 1 seconds, so this "
                                       "could not be done. Please try again.");
        }
        ASSERT_FALSE(waits.waited.isEmpty());
        EXPECT_LT(waits.waited.first(), 100);
        EXPECT_GE(waits.waited.last(), 500); // told all along, not only at the start
        EXPECT_LT(waits.waited.last(), 1000);
        EXPECT_EQ(waits.over, 1);
        EXPECT_EQ(ours->TransactionLevel(), 0);

        other->RunNative("ROLLBACK");
        EXPECT_EQ(count(*ours, "Billing..tbShared"), 0);
        saveTwoRows(*ours); // the lock gone, the same save goes through
        EXPECT_EQ(count(*other, "Billing..tbShared"), 2);
        EXPECT_EQ(waits.over, 1);
    }
}

TEST(Storage, ASaveWaitsForAnotherWorkstationsSaveAndGoesThroughWhenItEnds)
{
    QTemporaryDir folder;
    auto other = LocalServer::OpenFolder(folder.path())->Connect();
    other->RunNative("CREATE TABLE Billing.tbShared (Code varchar(10))");
    auto ours = LocalServer::OpenFolder(folder.path())->Connect();
    ours->SetCommandTimeout(120);
    other->BeginTrans();
    other->Execute("INSERT INTO Billing..tbShared (Code) VALUES ('X')");

    RecordedWaits waits;
    waits.whileWaiting = [&](qint64 waited) {
        if (waited >= 300 && other->TransactionLevel() > 0)
            other->CommitTrans();
    };
    saveTwoRows(*ours);
    EXPECT_EQ(count(*ours, "Billing..tbShared"), 3);
    EXPECT_GE(waits.waited.last(), 300);
    EXPECT_EQ(waits.over, 1);
}

TEST(Storage, NumbersIssuedByWorkstationsAtTheSameTimeAreAllDifferent)
{
    QTemporaryDir folder;
    LocalServer::OpenFolder(folder.path());
    const int workstations = 4, each = 25;
    std::vector<QStringList> issued(workstations);
    std::vector<std::thread> threads;
    for (int w = 0; w < workstations; ++w)
        threads.emplace_back([&, w] {
            auto db = LocalServer::OpenFolder(folder.path())->Connect();
            for (int i = 0; i < each; ++i) {
                db::Command command;
                command.ActiveConnection = db.get();
                command.CommandType = db::CommandType::StoredProc;
                command.CommandText = "Patient_Data..sp_adm_GetNewHospNum";
                command.Parameters.append(db::Command::CreateParameter("@HospNum", db::DataType::VarChar,
                                                                       db::ParameterDirection::Output, 8, ""));
                command.Execute();
                issued[w].append(command.Parameters[0].Value.toString());
            }
        });
    for (auto& thread : threads)
        thread.join();
    QSet<QString> distinct;
    for (const QStringList& numbers : issued)
        for (const QString& number : numbers)
            distinct.insert(number);
    EXPECT_EQ(distinct.size(), workstations * each);
}

TEST(Storage, ANewDataFolderIsSeededOnceWithTheDemoHospital)
{
    QTemporaryDir folder;
    qlonglong patients = 0;
    {
        auto db = LocalServer::OpenFolder(folder.path(), localserver::Seed::Demo)->Connect();
        patients = count(*db, "Patient_Data..tbMaster");
        EXPECT_GT(patients, 20);
    }
    auto again = LocalServer::OpenFolder(folder.path(), localserver::Seed::Demo)->Connect();
    EXPECT_EQ(count(*again, "Patient_Data..tbMaster"), patients);
}

// Every statement SQLite runs on the handles the server opens while the object lives.
struct Traced {
    QStringList statements;
    Traced()
    {
        localserver::SetStatementTrace([this](const QString& sql) { statements << sql; });
    }
    ~Traced() { localserver::SetStatementTrace({}); }
};

TEST(Storage, AnExistingDataFolderIsNeverSeededAgainAndItsOpeningReadsOnlyTheMarks)
{
    for (const bool olderProgram : {false, true}) {
        SCOPED_TRACE(olderProgram ? "a folder of an older program" : "a folder of this program");
        QTemporaryDir folder;
        qlonglong users = 0;
        {
            auto db = LocalServer::OpenFolder(folder.path(), localserver::Seed::Demo)->Connect();
            db->RunNative("DELETE FROM Password.tbPasswordMaster WHERE EmployeeID = '00102'");
            users = count(*db, "Password..tbPasswordMaster");
            // An older program marked no database, and left Prepaid without a table.
            if (olderProgram)
                for (const QString& name : localserver::DatabaseNames())
                    db->RunNative(
                        QStringLiteral("PRAGMA \"%1\".user_version = 0; PRAGMA \"%1\".application_id = 0").arg(name));
        }
        {
            Traced opening;
            LocalServer::OpenFolder(folder.path(), localserver::Seed::Demo);
            EXPECT_EQ(
                opening.statements.filter(QRegularExpression("^\\s*INSERT", QRegularExpression::CaseInsensitiveOption)),
                QStringList());
        }
        std::shared_ptr<LocalServer> server;
        {
            Traced opening;
            server = LocalServer::OpenFolder(folder.path(), localserver::Seed::Demo);
            // Each database's header read: no statement runs.
            EXPECT_EQ(opening.statements, QStringList());
        }
        EXPECT_EQ(count(*server->Connect(), "Password..tbPasswordMaster"), users);
    }
}

// A journal beside a database may hold a save that did not end, which the next handle rolls back, header and
// all: such a database is opened, its journal mode set and its mark read, whatever its header says.
TEST(Storage, ADatabaseWithAJournalBesideItIsOpenedToBeChecked)
{
    QTemporaryDir folder;
    LocalServer::OpenFolder(folder.path());
    QFile journal(QDir(folder.path()).filePath("Billing.db-journal"));
    ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
    journal.close();
    Traced opening;
    LocalServer::OpenFolder(folder.path());
    EXPECT_EQ(opening.statements.filter("journal_mode").size(), 1) << opening.statements.join('\n').toStdString();
}

TEST(Storage, AnExistingDatabaseGainsTheTablesAndColumnsItsSchemaAddedSince)
{
    QTemporaryDir folder;
    {
        // A data folder of an older program: a table and a column missing, a row and a table of its own.
        auto db = LocalServer::OpenFolder(folder.path())->Connect();
        db->RunNative("DROP TABLE Billing.tbBilling_UserLogin");
        db->RunNative("ALTER TABLE Billing.tbTolvUser DROP COLUMN Position");
        db->RunNative("INSERT INTO Billing.tbTolvUser (EmployeeID, UserName) VALUES ('00901', 'Kept')");
        db->RunNative("CREATE TABLE Billing.tbKeptByTheUser (Code varchar(10))");
        // An older program left no mark of the schema it wrote.
        for (const QString& name : localserver::DatabaseNames())
            db->RunNative(QStringLiteral("PRAGMA \"%1\".user_version = 0; PRAGMA \"%1\".application_id = 0").arg(name));
    }
    auto db = LocalServer::OpenFolder(folder.path())->Connect();
    EXPECT_EQ(count(*db, "Billing..tbBilling_UserLogin"), 0);
    EXPECT_EQ(count(*db, "Billing..tbKeptByTheUser"), 0);
    EXPECT_EQ(db->ColumnType("Billing", "tbTolvUser", "Position"), QStringLiteral("varchar(60)"));
    db->Execute("UPDATE Billing..tbTolvUser SET Position = 'kept' WHERE EmployeeID = '00901'");
    // The added column compares as the schema declares it: case-insensitively.
    EXPECT_EQ(count(*db, "Billing..tbTolvUser where Position = 'KEPT'"), 1);
}

// An index an older schema made otherwise (the invoice index over every line, billed or not) is made again as the
// schema makes it now, and a search by an invoice number still reads it, a search of one stay's lines of an invoice
// those lines alone; an index unchanged is left as it was.
TEST(Storage, AnIndexTheSchemaNowMakesOtherwiseIsMadeAgain)
{
    QTemporaryDir folder;
    const auto indexSql = [](localserver::LocalConnection& db, const QString& name) {
        return db.RunNative("SELECT sql FROM Billing.sqlite_master WHERE type = 'index' AND name = ?1", {name})
            .results[0]
            .rows.value(0)
            .value(0)
            .toString();
    };
    QString stay;
    {
        auto db = LocalServer::OpenFolder(folder.path())->Connect();
        stay = indexSql(*db, "ixTolvLedgerStay");
        db->RunNative("DROP INDEX Billing.ixTolvLedgerInvoice");
        db->RunNative("CREATE INDEX Billing.ixTolvLedgerInvoice ON tbTolvLedger (InvoiceNum)");
        db->RunNative("INSERT INTO Billing.tbTolvLedger (IDNum, AccountNum, Amount, InvoiceNum) VALUES "
                      "('IX0001', 'C0001', 100, 'INV-IX1'), ('IX0001', 'C0001', 50, NULL)");
        for (const QString& name : localserver::DatabaseNames())
            db->RunNative(QStringLiteral("PRAGMA \"%1\".user_version = 0; PRAGMA \"%1\".application_id = 0").arg(name));
    }
    auto db = LocalServer::OpenFolder(folder.path())->Connect();
    EXPECT_TRUE(indexSql(*db, "ixTolvLedgerInvoice").endsWith("WHERE InvoiceNum IS NOT NULL"))
        << indexSql(*db, "ixTolvLedgerInvoice").toStdString();
    EXPECT_EQ(indexSql(*db, "ixTolvLedgerStay"), stay);
    const auto plan = [&db](const QString& sql) {
        QString text;
        const db::ExecResult steps = db->RunNative("EXPLAIN QUERY PLAN " + sql, {"inv-ix1", "IX0001"});
        for (const QList<QVariant>& row : steps.results[0].rows)
            text += row.value(3).toString() + '\n';
        return text;
    };
    const QString ofTheStay =
        QStringLiteral("SELECT LineID FROM Billing.tbTolvLedger WHERE LineTable = 'O' AND IDNum = "
                       "?2 AND InvoiceNum = ?1");
    for (const QString& search :
         {QStringLiteral("SELECT IDNum FROM Billing.tbTolvLedger WHERE InvoiceNum = ?1 AND ?2 <> ''"),
          QStringLiteral("SELECT IDNum FROM Billing.tbTolvLedger WHERE InvoiceNum IN (?1, 'X') AND ?2 <> ''"),
          ofTheStay})
        EXPECT_TRUE(plan(search).contains("ixTolvLedgerInvoice")) << plan(search).toStdString();
    EXPECT_TRUE(plan(ofTheStay).contains("(InvoiceNum=? AND IDNum=?)")) << plan(ofTheStay).toStdString();
    EXPECT_EQ(count(*db, "Billing..tbTolvLedger where InvoiceNum = 'inv-ix1'"), 1);
    EXPECT_EQ(count(*db, "Billing..tbTolvLedger where IDNum = 'IX0001' and InvoiceNum is null"), 1);
}

// An older program kept each user's log-in in the password module's table: the folder's next opening carries the
// users with a user name over into the program's own table, hash and all, so that they log in as before, and takes
// the log-in's columns out of the password module's table.
TEST(Storage, AnOlderFoldersLogInsMoveIntoTheProgramsOwnTable)
{
    QTemporaryDir folder;
    {
        auto db = LocalServer::OpenFolder(folder.path())->Connect();
        db->RunNative("DROP TABLE Billing.tbTolvUser");
        for (const char* column : {"UserName varchar(20)", "Position varchar(60)", "PasswordHash varchar(200)",
                                   "DeptCode varchar(10)", "UserSettings bit"})
            db->RunNative(QStringLiteral("ALTER TABLE Password.tbPasswordMaster ADD COLUMN %1").arg(column));
        db->RunNative("INSERT INTO Password.tbPasswordMaster (EmployeeID, LastName, UserName, Position, PasswordHash, "
                      "DeptCode, UserSettings) VALUES ('00901', 'KEPT', 'KEPT', 'Clerk', 'pbkdf2-sha256:1:AA==:AA==', "
                      "'7', 1), ('00902', 'NO LOG-IN', ' ', NULL, NULL, NULL, NULL)");
        for (const QString& name : localserver::DatabaseNames())
            db->RunNative(QStringLiteral("PRAGMA \"%1\".user_version = 0; PRAGMA \"%1\".application_id = 0").arg(name));
    }
    auto db = LocalServer::OpenFolder(folder.path())->Connect();
    const auto rows = db->RunNative("SELECT EmployeeID, UserName, Position, PasswordHash, DeptCode, UserSettings "
                                    "FROM Billing.tbTolvUser")
                          .results.value(0)
                          .rows;
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0], (QList<QVariant>{"00901", "KEPT", "Clerk", "pbkdf2-sha256:1:AA==:AA==", "7", 1}));
    // The password module's table keeps its names and no hash.
    EXPECT_EQ(count(*db, "Password..tbPasswordMaster"), 2);
    EXPECT_EQ(db->ColumnType("Password", "tbPasswordMaster", "PasswordHash"), QString());
}

namespace {

// The rows a native query answers, each row's cells joined by '|' and the rows by a blank.
std::string rowsText(localserver::LocalConnection& db, const QString& sql)
{
    QStringList out;
    for (const QList<QVariant>& row : db.RunNative(sql).results.value(0).rows) {
        QStringList cells;
        for (const QVariant& cell : row)
            cells << cell.toString();
        out << cells.join(u'|');
    }
    return out.join(u' ').toStdString();
}

} // namespace

// An older program kept its record of each doctors' fee posting in columns of the posted header, a row per posting:
// the folder's next opening carries every posting over into the program's own table, remittance date and all, and
// the header takes back the doctors' module's shape, a row per document with the fees of the postings that share it.
TEST(Storage, AnOlderFoldersPostingRecordsMoveIntoTheProgramsOwnTable)
{
    QTemporaryDir folder;
    {
        auto db = LocalServer::OpenFolder(folder.path())->Connect();
        db->RunNative("DROP TABLE Billing.tbTolvDisbPosting");
        for (const char* column : {"DisbPosting varchar(16)", "StartDate datetime", "EndDate datetime",
                                   "Kind varchar(2)", "PatientClass varchar(1)", "CopyType int", "DatePosted datetime"})
            db->RunNative(QStringLiteral("ALTER TABLE Billing.tbbillPostedDisbHeader ADD COLUMN %1").arg(column));
        // Two postings that end on one day, and one the hospital's own procedures wrote without a key.
        db->RunNative(
            "INSERT INTO Billing.tbbillPostedDisbHeader (DocNumber, DisbPosting, StartDate, EndDate, DoctorID, "
            "CopyType, PatientClass, Kind, Amount, DatePosted, RemittanceDate) VALUES ('I261210CC', "
            "'I261201261210CC', '2026-12-01 00:00:00.000', '2026-12-10 00:00:00.000', '', 3, 'I', 'CC', "
            "6300, '2026-12-11 09:00:00.000', '2026-12-15 00:00:00.000'), ('I261210CC', 'I261205261210CC', "
            "'2026-12-05 00:00:00.000', '2026-12-10 00:00:00.000', '1001', 1, 'I', 'CC', 500, "
            "'2026-12-12 09:00:00.000', NULL), ('O261210CC', NULL, NULL, NULL, '1002', NULL, NULL, NULL, "
            "200, NULL, NULL)");
        for (const QString& name : localserver::DatabaseNames())
            db->RunNative(QStringLiteral("PRAGMA \"%1\".user_version = 0; PRAGMA \"%1\".application_id = 0").arg(name));
    }
    auto db = LocalServer::OpenFolder(folder.path())->Connect();
    const auto rows = [&db](const QString& sql) { return rowsText(*db, sql); };
    EXPECT_EQ(rows("SELECT DisbPosting, DocNumber, date(StartDate), date(EndDate), Kind, PatientClass, CopyType, "
                   "datetime(DatePosted), ifnull(date(RemittanceDate), '-') FROM Billing.tbTolvDisbPosting ORDER BY "
                   "DisbPosting"),
              "I261201261210CC|I261210CC|2026-12-01|2026-12-10|CC|I|3|2026-12-11 09:00:00|2026-12-15 "
              "I261205261210CC|I261210CC|2026-12-05|2026-12-10|CC|I|1|2026-12-12 09:00:00|-");
    EXPECT_EQ(rows("SELECT DocNumber, DoctorID, Amount, ifnull(date(RemittanceDate), '-') FROM "
                   "Billing.tbbillPostedDisbHeader ORDER BY DocNumber"),
              "I261210CC||6800|2026-12-15 O261210CC|1002|200|-");
    for (const char* column : {"DisbPosting", "StartDate", "EndDate", "Kind", "PatientClass", "CopyType", "DatePosted"})
        EXPECT_EQ(db->ColumnType("Billing", "tbbillPostedDisbHeader", column), QString()) << column;
}

// An older program kept what it knows of each disbursed fee line (its posting, the rate withheld, the bank file that
// paid it) in columns of the doctors' module's table, keyed by a row key of its own there: the folder's next opening
// carries the facts over into the program's own table, a row per line as its values tell it (two lines alike in
// every value as one; a line no document took has none), points a prepared bank file's rows at the new rows, and
// gives the module's table back its shape, rows, order and index kept, so that its insert without a column list goes
// in and the layouts read the same facts.
TEST(Storage, AnOlderFoldersFeeLineFactsMoveIntoTheProgramsOwnTable)
{
    QTemporaryDir folder;
    QStringList shape;
    {
        auto db = LocalServer::OpenFolder(folder.path())->Connect();
        for (const QList<QVariant>& row :
             db->RunNative("SELECT name FROM pragma_table_info('tbBillDoctorsFee', 'Billing') ORDER BY cid")
                 .results.value(0)
                 .rows)
            shape << row.value(0).toString();
        db->RunNative("DROP TABLE Billing.tbBillDoctorsFee");
        db->RunNative("CREATE TABLE Billing.tbBillDoctorsFee (FeeLineID integer PRIMARY KEY, TransDate datetime, "
                      "DoctorID varchar(10) COLLATE TSQL_CI, IDNum varchar(10) COLLATE TSQL_CI, PatientName "
                      "varchar(100), PatientClass varchar(1), PaymentType varchar(2), Amount money, Rate numeric(9,2), "
                      "PaidDate datetime, ClearingDays int, Remarks varchar(100), PostingDate datetime, DisbDocNumber "
                      "varchar(10), DisbPosting varchar(16), WTaxRate numeric(9,2), BankFile varchar(16))");
        db->RunNative("CREATE INDEX Billing.ixDoctorsFeeTransDate ON tbBillDoctorsFee (TransDate)");
        db->RunNative("CREATE INDEX Billing.ixDoctorsFeePosting ON tbBillDoctorsFee (DisbPosting)");
        db->RunNative(
            "INSERT INTO Billing.tbBillDoctorsFee (FeeLineID, TransDate, DoctorID, IDNum, PatientClass, PaymentType, "
            "Amount, Rate, DisbDocNumber, DisbPosting, WTaxRate, BankFile) VALUES "
            "(4, '2026-12-01 10:00:00.000', '1001', 'S1', 'I', 'CC', 100, 0, 'I261210CC', 'I261201261210CC', 10, "
            "'I261201261210CC'), "
            "(7, '2026-12-01 10:00:00.000', '1001', 'S1', 'I', 'CC', 100, 0, 'I261210CC', 'I261201261210CC', 10, "
            "'I261201261210CC'), "
            "(9, '2026-12-02 10:00:00.000', '1002', 'S2', 'I', 'CD', 200, 3, 'I261210CD', 'I261201261210CD', 15, "
            "NULL), "
            "(12, '2026-12-03 10:00:00.000', '1002', 'S3', 'I', 'CC', 300, 0, NULL, NULL, NULL, NULL)");
        db->RunNative("INSERT INTO Billing.tbTolvBankRemittance (DoctorID, NetAmount, FeeLineID, DisbPosting, SPID) "
                      "VALUES ('1002', 194, 9, 'I261201261210CD', 7)");
        for (const QString& name : localserver::DatabaseNames())
            db->RunNative(QStringLiteral("PRAGMA \"%1\".user_version = 0; PRAGMA \"%1\".application_id = 0").arg(name));
    }
    auto db = LocalServer::OpenFolder(folder.path())->Connect();
    const auto rows = [&db](const QString& sql) { return rowsText(*db, sql); };
    EXPECT_EQ(rows("SELECT IDNum, DisbDocNumber, DisbPosting, WTaxRate, ifnull(BankFile, '-') FROM "
                   "Billing.tbTolvFeeLine ORDER BY IDNum"),
              "S1|I261210CC|I261201261210CC|10|I261201261210CC S2|I261210CD|I261201261210CD|15|-");
    EXPECT_EQ(rows("SELECT r.FeeLineID = l.FeeLineID FROM Billing.tbTolvBankRemittance r, Billing.tbTolvFeeLine l "
                   "WHERE l.IDNum = 'S2'"),
              "1");
    EXPECT_EQ(rows("SELECT name FROM pragma_table_info('tbBillDoctorsFee', 'Billing') ORDER BY cid"),
              shape.join(u' ').toStdString());
    EXPECT_EQ(rows("SELECT IDNum FROM Billing.tbBillDoctorsFee ORDER BY rowid"), "S1 S1 S2 S3");
    EXPECT_EQ(rows("SELECT name FROM Billing.sqlite_master WHERE type = 'index' AND tbl_name = 'tbBillDoctorsFee'"),
              "ixDoctorsFeeTransDate");
    // The rate each line was disbursed at, as the layouts read it; the line no document took has the doctor's.
    EXPECT_EQ(rows("SELECT f.IDNum, " + fees::RateSql("f.", "d.", fees::kFeeLinesNative) +
                   " FROM Billing.tbBillDoctorsFee f LEFT JOIN (SELECT 5 AS WithholdingTax) d ORDER BY f.rowid"),
              "S1|10 S1|10 S2|15 S3|5");
    EXPECT_NO_THROW(
        db->Execute("INSERT INTO Billing..tbBillDoctorsFee VALUES ('12/20/2026', '1001', 'S4', 'CRUZ, LEA', "
                    "'I', 'CC', 100, 0, NULL, 0, '', NULL, NULL)"));
}

TEST(Storage, AFolderOfWriteAheadLogsMovesToRollbackJournalsWithItsRows)
{
    QTemporaryDir folder;
    {
        auto db = LocalServer::OpenFolder(folder.path(), localserver::Seed::None, localserver::Journal::Wal)->Connect();
        db->RunNative("CREATE TABLE Billing.tbKept (Code varchar(10))");
        db->Execute("INSERT INTO Billing..tbKept (Code) VALUES ('A')");
    }
    auto db = LocalServer::OpenFolder(folder.path())->Connect();
    EXPECT_EQ(count(*db, "Billing..tbKept"), 1);
    EXPECT_EQ(db->RunNative("PRAGMA Billing.journal_mode").results.value(0).rows.value(0).value(0).toString(),
              "delete");
    EXPECT_FALSE(QFile::exists(QDir(folder.path()).filePath("Billing.db-wal")));
}

TEST(Storage, ReceivableLinesOfAnOlderProgramLearnWhatTheyCountAs)
{
    QTemporaryDir folder;
    const QString kinds = QStringLiteral("SELECT group_concat(LineTable || ':' || rowid || ':' || Kind, ' ') FROM "
                                         "(SELECT ifnull(LineTable, '-') AS LineTable, rowid, Kind FROM "
                                         "Billing.tbTolvLedger ORDER BY rowid)");
    QString written;
    {
        auto db = LocalServer::OpenFolder(folder.path(), localserver::Seed::Demo)->Connect();
        written = db->RunNative(kinds).results.value(0).rows.value(0).value(0).toString();
        // An older program's lines: the same lines, none saying what it counts as.
        db->RunNative("UPDATE Billing.tbTolvLedger SET Kind = NULL");
        db->RunNative("PRAGMA Billing.user_version = 0; PRAGMA Billing.application_id = 0");
    }
    for (const char* kind : {"I:", "P:", ":CHARGE", ":MOVE"})
        EXPECT_TRUE(written.contains(QLatin1String(kind))) << kind << " in " << written.toStdString();
    auto db = LocalServer::OpenFolder(folder.path())->Connect();
    EXPECT_EQ(db->RunNative(kinds).results.value(0).rows.value(0).value(0).toString(), written);
}

// A table whose schema gained a row key (a column INTEGER PRIMARY KEY, as the fee lines' facts' FeeLineID) is made
// again with its rows numbered: no column added later could be the key.
TEST(Storage, AnOlderTableGainsItsRowKeyWithItsRowsNumbered)
{
    QTemporaryDir folder;
    {
        auto db = LocalServer::OpenFolder(folder.path())->Connect();
        db->RunNative("DROP TABLE Billing.tbTolvFeeLine");
        db->RunNative("CREATE TABLE Billing.tbTolvFeeLine (DoctorID varchar(10), IDNum varchar(10), Amount money)");
        db->RunNative("INSERT INTO Billing.tbTolvFeeLine VALUES ('1001', 'S1', 100), ('1002', 'S2', 200)");
        db->RunNative("PRAGMA Billing.user_version = 0; PRAGMA Billing.application_id = 0");
    }
    auto db = LocalServer::OpenFolder(folder.path())->Connect();
    db->Execute("INSERT INTO Billing..tbTolvFeeLine (DoctorID, IDNum, Amount) VALUES ('1003', 'S3', 300)");
    EXPECT_EQ(db->RunNative("SELECT group_concat(FeeLineID || ':' || IDNum, ' ') FROM (SELECT FeeLineID, IDNum FROM "
                            "Billing.tbTolvFeeLine ORDER BY FeeLineID)")
                  .results.value(0)
                  .rows.value(0)
                  .value(0)
                  .toString(),
              "1:S1 2:S2 3:S3");
}

TEST(Storage, AnOlderDatabaseKeepingDischargeDatesAsTextGetsThemAsDates)
{
    QTemporaryDir folder;
    {
        // The stays table of an older program: DcrDate a varchar of "dd-mm-yyyy" text, a column of its own.
        auto db = LocalServer::OpenFolder(folder.path())->Connect();
        db->RunNative("DROP TABLE Patient_Data.tbPatient");
        db->RunNative("CREATE TABLE Patient_Data.tbPatient (IDNum varchar(10) PRIMARY KEY, HospNum varchar(8), "
                      "DcrDate varchar(10), Kept varchar(5))");
        db->RunNative("CREATE INDEX Patient_Data.ixPatientStays ON tbPatient (HospNum)");
        db->RunNative("INSERT INTO Patient_Data.tbPatient VALUES ('1', 'H1', '05-09-2026', 'a'), ('2', 'H2', '', 'b'), "
                      "('3', 'H3', NULL, 'c'), ('4', 'H4', 'unreadable', 'd')");
        db->RunNative(
            "PRAGMA Patient_Data.user_version = 0; PRAGMA Patient_Data.application_id = 0"); // an older program marked
                                                                                             // no schema
    }
    auto db = LocalServer::OpenFolder(folder.path())->Connect();
    EXPECT_EQ(db->ColumnType("Patient_Data", "tbPatient", "DcrDate"), QStringLiteral("datetime"));
    db::Recordset rows = db->Execute("Select IDNum, DcrDate, Kept From Patient_Data..tbPatient Order By IDNum");
    const QList<QVariant> expected = {QDateTime(QDate(2026, 9, 5), QTime(0, 0)), QVariant(), QVariant(),
                                      QStringLiteral("unreadable")};
    for (const QVariant& dcrDate : expected) {
        ASSERT_FALSE(rows.Eof());
        EXPECT_EQ(rows.Fields("DcrDate").Value(), dcrDate) << rows.Fields("IDNum").Text().toStdString();
        rows.MoveNext();
    }
    EXPECT_EQ(count(*db, "Patient_Data..tbPatient where Kept = 'a' and BillingDate is null"), 1);
    EXPECT_EQ(db->RunNative("SELECT count(*) FROM Patient_Data.sqlite_master WHERE name = 'ixPatientStays'")
                  .results.value(0)
                  .rows.value(0)
                  .value(0)
                  .toInt(),
              1);
}

namespace {

// A file system over the real one that ends the process at a chosen step of a save: every write, sync,
// truncation and deletion of a file counts as one step once the switch is armed. A save killed at each
// step in turn shows what a workstation that dies half way through leaves behind.
struct KillSwitch {
    static inline sqlite3_vfs* real = nullptr;
    static inline sqlite3_vfs vfs{};
    static inline sqlite3_io_methods methods{};
    static inline int killAt = 0; // the step that ends the process; 0: disarmed
    static inline int steps = 0;

    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };

    static void step()
    {
        if (killAt > 0 && ++steps == killAt)
            _exit(KilledCode);
    }
    static sqlite3_file* inner(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags)
    {
        File* file = reinterpret_cast<File*>(f);
        file->real = reinterpret_cast<sqlite3_file*>(file + 1);
        const int rc = real->xOpen(real, name, file->real, flags, outFlags);
        file->base.pMethods = file->real->pMethods ? &methods : nullptr;
        return rc;
    }
    static int remove(sqlite3_vfs*, const char* name, int syncDir)
    {
        step();
        return real->xDelete(real, name, syncDir);
    }

    static void install()
    {
        if (real)
            return;
        real = sqlite3_vfs_find(nullptr);
        vfs = *real;
        vfs.zName = "killswitch";
        vfs.szOsFile = int(sizeof(File)) + real->szOsFile;
        vfs.xOpen = open;
        vfs.xDelete = remove;
        vfs.pAppData = nullptr;
        methods.iVersion = 3;
        methods.xClose = [](sqlite3_file* f) {
            const int rc = inner(f)->pMethods->xClose(inner(f));
            f->pMethods = nullptr;
            return rc;
        };
        methods.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 o) {
            return inner(f)->pMethods->xRead(inner(f), p, n, o);
        };
        methods.xWrite = [](sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
            step();
            return inner(f)->pMethods->xWrite(inner(f), p, n, o);
        };
        methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            step();
            return inner(f)->pMethods->xTruncate(inner(f), size);
        };
        methods.xSync = [](sqlite3_file* f, int flags) {
            step();
            return inner(f)->pMethods->xSync(inner(f), flags);
        };
        methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
            return inner(f)->pMethods->xFileSize(inner(f), size);
        };
        methods.xLock = [](sqlite3_file* f, int lock) { return inner(f)->pMethods->xLock(inner(f), lock); };
        methods.xUnlock = [](sqlite3_file* f, int lock) { return inner(f)->pMethods->xUnlock(inner(f), lock); };
        methods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return inner(f)->pMethods->xCheckReservedLock(inner(f), out);
        };
        methods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return inner(f)->pMethods->xFileControl(inner(f), op, arg);
        };
        methods.xSectorSize = [](sqlite3_file* f) { return inner(f)->pMethods->xSectorSize(inner(f)); };
        methods.xDeviceCharacteristics = [](sqlite3_file* f) {
            return inner(f)->pMethods->xDeviceCharacteristics(inner(f));
        };
        methods.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** p) {
            return inner(f)->pMethods->xShmMap(inner(f), page, size, extend, p);
        };
        methods.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
            return inner(f)->pMethods->xShmLock(inner(f), offset, n, flags);
        };
        methods.xShmBarrier = [](sqlite3_file* f) { inner(f)->pMethods->xShmBarrier(inner(f)); };
        methods.xShmUnmap = [](sqlite3_file* f, int drop) { return inner(f)->pMethods->xShmUnmap(inner(f), drop); };
        methods.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
            return inner(f)->pMethods->xFetch(inner(f), o, n, p);
        };
        methods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) {
            return inner(f)->pMethods->xUnfetch(inner(f), o, p);
        };
        sqlite3_vfs_register(&vfs, 1);
    }

    static constexpr int KilledCode = 86;
};

enum class SaveEnd {
    Killed,
    Finished
};

// Runs one save of a stay in a child process on the server's folder: a row in Billing and its twin in
// Patient_Data in one transaction, the process ended at step killAt (0: never). The parent holds no open
// database when it forks: the child opens its own.
SaveEnd runSave(LocalServer& server, const QString& key, int killAt)
{
    const pid_t child = fork();
    if (child == 0) {
        int code = 1;
        try {
            KillSwitch::install();
            auto db = server.Connect();
            KillSwitch::killAt = killAt;
            db->BeginTrans();
            db->Execute("INSERT INTO Billing..tbSaveA (Code) VALUES ('" + key + "')");
            db->Execute("INSERT INTO Patient_Data..tbSaveB (Code) VALUES ('" + key + "')");
            db->CommitTrans();
            code = 0;
        } catch (...) {
        }
        _exit(code);
    }
    // Bounded: a child that neither finishes nor dies in time is ended and counts as a failure.
    int status = 0;
    for (int waited = 0; waitpid(child, &status, WNOHANG) == 0; waited += 5) {
        if (waited > 30000) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            ADD_FAILURE() << "a save did not end within 30 s";
            return SaveEnd::Killed;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(WIFEXITED(status));
    const int code = WEXITSTATUS(status);
    EXPECT_TRUE(code == 0 || code == KillSwitch::KilledCode) << "the save failed with " << code;
    return code == KillSwitch::KilledCode ? SaveEnd::Killed : SaveEnd::Finished;
}

// Kills a save at every step in turn, reopening the folder after each death as the next workstation
// would; returns how many deaths left the stay in one database and not the other (up to stopAfter).
int tornSaves(localserver::Journal journal, int stopAfter)
{
    QTemporaryDir folder;
    auto server = LocalServer::OpenFolder(folder.path(), localserver::Seed::None, journal);
    {
        auto db = server->Connect();
        db->RunNative("CREATE TABLE Billing.tbSaveA (Code varchar(10))");
        db->RunNative("CREATE TABLE Patient_Data.tbSaveB (Code varchar(10))");
    }
    int torn = 0;
    for (int killAt = 1; killAt < 200; ++killAt) {
        const QString key = QString::number(killAt);
        const SaveEnd end = runSave(*server, key, killAt);
        // The next workstation to open the folder finds what the dead one left.
        auto db = server->Connect();
        const qlonglong billing = count(*db, "Billing..tbSaveA where Code = '" + key + "'");
        const qlonglong patient = count(*db, "Patient_Data..tbSaveB where Code = '" + key + "'");
        if (billing != patient && ++torn == stopAfter)
            break;
        if (end == SaveEnd::Finished) {
            EXPECT_EQ(billing + patient, 2) << "a save that finished is whole";
            break;
        }
    }
    return torn;
}

} // namespace

TEST(Storage, ASaveAcrossTwoDatabasesIsWholeOrAbsentAfterTheProcessDiesAtAnyStep)
{
    EXPECT_EQ(tornSaves(localserver::Journal::Rollback, 1), 0);
    // The same deaths tear a save when each database keeps a write-ahead log of its own: the switch does
    // reach the moment between the two databases' commits.
    EXPECT_EQ(tornSaves(localserver::Journal::Wal, 1), 1);
}

TEST(Storage, AWorkstationReadingWhileAnotherSavesWaitsOutEachCommitAndSeesEverySaveWholeOrNotAtAll)
{
    QTemporaryDir folder;
    {
        auto db = LocalServer::OpenFolder(folder.path())->Connect();
        db->RunNative("CREATE TABLE Billing.tbSaveA (Code varchar(10))");
        db->RunNative("CREATE TABLE Patient_Data.tbSaveB (Code varchar(10))");
    }
    const int saves = 25;
    std::atomic<bool> saving{true};
    std::thread writer([&] {
        auto db = LocalServer::OpenFolder(folder.path())->Connect();
        for (int i = 0; i < saves; ++i) {
            db->BeginTrans();
            db->Execute(QStringLiteral("INSERT INTO Billing..tbSaveA (Code) VALUES ('%1')").arg(i));
            db->Execute(QStringLiteral("INSERT INTO Patient_Data..tbSaveB (Code) VALUES ('%1')").arg(i));
            db->CommitTrans();
        }
        saving = false;
    });
    auto reader = LocalServer::OpenFolder(folder.path())->Connect();
    int reads = 0, torn = 0, failed = 0;
    while (saving || reads == 0) {
        try {
            const QVariant difference = reader
                                            ->Execute("Select (Select count(*) From Billing..tbSaveA) - "
                                                      "(Select count(*) From Patient_Data..tbSaveB)")
                                            .Fields(0)
                                            .Value();
            torn += difference.toInt() != 0;
        } catch (const db::Error&) {
            ++failed;
        }
        ++reads;
    }
    writer.join();
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(count(*reader, "Patient_Data..tbSaveB"), saves);
}

// A log-out and a new log-in on the same folder: the new connection takes the handle the last one left, and
// starts as on a new handle whatever the last session did with it.
TEST(Storage, AConnectionAfterAnotherClosedStartsAsOnANewHandle)
{
    QTemporaryDir folder;
    LocalServer::OpenFolder(folder.path())->Connect()->RunNative("CREATE TABLE Billing.tbShared (Code varchar(10))");
    sqlite3* used = nullptr;
    {
        auto server = LocalServer::OpenFolder(folder.path());
        server->SetClock(QDateTime(QDate(2026, 2, 28), QTime(8, 0)));
        auto session = server->Connect();
        used = session->Handle();
        session->Execute("INSERT INTO Billing..tbShared (Code) VALUES ('A')");
    }
    auto server = LocalServer::OpenFolder(folder.path());
    server->SetClock(QDateTime(QDate(2026, 3, 1), QTime(9, 30)));
    {
        auto next = server->Connect();
        EXPECT_EQ(next->Handle(), used);
        EXPECT_EQ(count(*next, "Billing..tbShared"), 1);
        // The clock is the new server's.
        EXPECT_EQ(next->Execute("Select GetDate()").Fields(0).Value(),
                  QVariant(QDateTime(QDate(2026, 3, 1), QTime(9, 30))));
    }

    // What a session leaves unfinished does not pass to the next one: its transaction is rolled back and its
    // temporary table is gone.
    server->Connect()->RunNative("CREATE TEMP TABLE tbScratch (Code varchar(10))");
    EXPECT_THROW(server->Connect()->RunNative("SELECT count(*) FROM tbScratch"), db::Error);
    {
        auto session = server->Connect();
        session->BeginTrans();
        session->Execute("INSERT INTO Billing..tbShared (Code) VALUES ('B')");
    }
    EXPECT_EQ(count(*server->Connect(), "Billing..tbShared"), 1);
}

// A database file put back from a copy between two log-ins (a restore) is the one the next log-in reads, not
// the file the last one had open.
TEST(Storage, ADatabaseFileReplacedBetweenTwoConnectionsIsReadAsItNowIs)
{
    QTemporaryDir folder;
    const QString billing = QDir(folder.path()).filePath("Billing.db");
    const QString copy = QDir(folder.path()).filePath("Billing.copy");
    auto server = LocalServer::OpenFolder(folder.path());
    {
        auto session = server->Connect();
        session->RunNative("CREATE TABLE Billing.tbShared (Code varchar(10))");
        session->Execute("INSERT INTO Billing..tbShared (Code) VALUES ('A')");
    }
    ASSERT_TRUE(QFile::copy(billing, copy));
    server->Connect()->Execute("INSERT INTO Billing..tbShared (Code) VALUES ('B')");
    ASSERT_TRUE(QFile::remove(billing));
    ASSERT_TRUE(QFile::copy(copy, billing));
    EXPECT_EQ(count(*server->Connect(), "Billing..tbShared"), 1);
}

namespace {

// The first value of a statement run as it is, or the error it gives.
QString nativeValue(localserver::LocalConnection& db, const QString& sql)
{
    try {
        return db.RunNative(sql).results.value(0).rows.value(0).value(0).toString();
    } catch (const db::Error& e) {
        return e.Description();
    }
}

QString sqlValue(localserver::LocalConnection& db, const QString& sql)
{
    try {
        return db.Execute(sql).Fields(0).Value().toString();
    } catch (const db::Error& e) {
        return e.Description();
    }
}

void negate(sqlite3_context* context, int, sqlite3_value** values)
{
    sqlite3_result_double(context, -sqlite3_value_double(values[0]));
}

} // namespace

// Whatever a session changes in its handle, the next log-in on the folder sees none of it: it finds what a new
// handle gives, while a session that changed nothing leaves its handle for the next log-in.
TEST(Storage, NothingASessionChangesInItsHandleReachesTheNextLogIn)
{
    using localserver::LocalConnection;
    struct Case {
        const char* leftover;
        std::function<void(LocalConnection&, const QString& folder)> leave;
        std::function<QString(LocalConnection&)> read;
    };
    const auto native = [](QStringList statements) {
        return [statements](LocalConnection& db, const QString&) {
            for (const QString& sql : statements)
                db.RunNative(sql);
        };
    };
    const auto reads = [](const QString& sql) { return [sql](LocalConnection& db) { return nativeValue(db, sql); }; };
    // A bill line saved as a window saves it: what it stores, and the receivable line the server adds.
    const auto savedLine = [](LocalConnection& db) {
        db.RunNative("DELETE FROM Billing.tbBillDailyBill");
        db.Execute("INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, DrCr) "
                   "VALUES ('0000001', 'R1', 'LB', 250, 'D')");
        return sqlValue(db, "Select Amount from Billing..tbBillDailyBill") + " / " +
               sqlValue(db, "Select count(*) from Billing..tbTolvLedger where RefNum = 'R1'");
    };
    const Case cases[] = {
        {"a temporary trigger",
         native({"CREATE TEMP TRIGGER tgLeftOver AFTER INSERT ON Billing.tbBillDailyBill BEGIN "
                 "UPDATE tbBillDailyBill SET Amount = -999 WHERE rowid = NEW.rowid; END"}),
         savedLine},
        {"one of the server's triggers dropped", native({"DROP TRIGGER temp.ReceivableOftbBillDailyBillInsert"}),
         savedLine},
        {"a temporary table", native({"CREATE TEMP TABLE tbScratch (Code varchar(10))"}),
         reads("SELECT count(*) FROM temp.sqlite_master WHERE name = 'tbScratch'")},
        {"a database detached and another file attached under its name",
         [](LocalConnection& db, const QString& folder) {
             db.RunNative("DETACH DATABASE Prepaid");
             db.RunNative("ATTACH DATABASE ?1 AS Prepaid", {QDir(folder).filePath("Other.db")});
             db.RunNative("CREATE TABLE Prepaid.tbOther (Code varchar(10))");
         },
         reads("SELECT count(*) FROM Prepaid.sqlite_master WHERE name = 'tbOther'")},
        {"query_only", native({"PRAGMA query_only = 1"}), reads("PRAGMA query_only")},
        {"locking_mode=EXCLUSIVE",
         native({"PRAGMA Billing.locking_mode = EXCLUSIVE", "SELECT count(*) FROM Billing.tbTolvLedger"}),
         reads("PRAGMA Billing.locking_mode")},
        {"synchronous", native({"PRAGMA Billing.synchronous = OFF"}), reads("PRAGMA Billing.synchronous")},
        {"cache_size", native({"PRAGMA Patient_Data.cache_size = 5"}), reads("PRAGMA Patient_Data.cache_size")},
        {"journal_mode", native({"PRAGMA Billing.journal_mode = MEMORY"}), reads("PRAGMA Billing.journal_mode")},
        {"foreign_keys", native({"PRAGMA foreign_keys = 1"}), reads("PRAGMA foreign_keys")},
        {"recursive_triggers", native({"PRAGMA recursive_triggers = 1"}), reads("PRAGMA recursive_triggers")},
        {"reverse_unordered_selects", native({"PRAGMA reverse_unordered_selects = 1"}),
         reads("PRAGMA reverse_unordered_selects")},
        {"ignore_check_constraints", native({"PRAGMA ignore_check_constraints = 1"}),
         reads("PRAGMA ignore_check_constraints")},
        {"temp_store", native({"PRAGMA temp_store = MEMORY"}), reads("PRAGMA temp_store")},
        {"max_page_count", native({"PRAGMA Billing.max_page_count = 1"}), reads("PRAGMA Billing.max_page_count")},
        {"secure_delete", native({"PRAGMA Billing.secure_delete = 1"}), reads("PRAGMA Billing.secure_delete")},
        {"busy_timeout", native({"PRAGMA busy_timeout = 1"}), reads("PRAGMA busy_timeout")},
        {"case_sensitive_like", native({"PRAGMA case_sensitive_like = 1"}), reads("SELECT 'abc' LIKE 'ABC'")},
        {"a registered function",
         [](LocalConnection& db, const QString&) {
             sqlite3_create_function_v2(db.Handle(), "abs", 1, SQLITE_UTF8, nullptr, &negate, nullptr, nullptr,
                                        nullptr);
         },
         reads("SELECT abs(-5)")},
        {"a lowered limit",
         [](LocalConnection& db, const QString&) { sqlite3_limit(db.Handle(), SQLITE_LIMIT_LENGTH, 4); },
         reads("SELECT length('a longer text')")},
        {"the last row id",
         [](LocalConnection& db, const QString&) {
             for (int i = 0; i < 3; ++i)
                 db.Execute("INSERT INTO Billing..tbShared (Code) VALUES ('A')");
         },
         [](LocalConnection& db) { return sqlValue(db, "Select @@IDENTITY"); }},
        {"the rows the last statement changed",
         [](LocalConnection& db, const QString&) {
             db.Execute("INSERT INTO Billing..tbShared (Code) VALUES ('A')");
             db.Execute("INSERT INTO Billing..tbShared (Code) VALUES ('B')");
             db.Execute("UPDATE Billing..tbShared SET Code = 'C'");
         },
         [](LocalConnection& db) { return sqlValue(db, "Select @@ROWCOUNT"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leftover);
        QTemporaryDir folder;
        LocalServer::OpenFolder(folder.path())
            ->Connect()
            ->RunNative("CREATE TABLE Billing.tbShared (Code varchar(10))");
        QString fresh;
        {
            auto session = LocalServer::OpenFolder(folder.path())->Connect();
            fresh = c.read(*session);
            c.leave(*session, folder.path());
        }
        auto next = LocalServer::OpenFolder(folder.path())->Connect();
        EXPECT_EQ(c.read(*next), fresh);
    }
    // A session that only read and wrote rows leaves its handle for the next log-in.
    QTemporaryDir folder;
    sqlite3* used = nullptr;
    {
        auto session = LocalServer::OpenFolder(folder.path())->Connect();
        used = session->Handle();
        savedLine(*session);
    }
    EXPECT_EQ(LocalServer::OpenFolder(folder.path())->Connect()->Handle(), used);
}
