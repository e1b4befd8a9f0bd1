#include "ServerFixture.h"
#include "support/QtPrinters.h"

#include "platform/db/Error.h"
#include "platform/localserver/Registry.h"
#include "platform/localserver/dialect/TranslationCache.h"

#include <QDir>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <functional>
#include <thread>
#include <vector>

namespace {

using localserver::LocalConnection;
using localserver::LocalServer;

// The value a column keeps as SQLite holds it, quoted (a date as 'yyyy-mm-dd hh:mm:ss.fff').
QString storedText(LocalConnection& connection, const QString& sql)
{
    return connection.RunNative("SELECT quote((" + sql + "))").results.value(0).rows.value(0).value(0).toString();
}

QString truncated(const QString& table, const QString& column, const QString& kept)
{
    return QStringLiteral("String or binary data would be truncated in table '%1', column '%2'. Truncated value: '%3'.")
        .arg(table, column, kept);
}

// Two workstations on one data folder, each a program of its own with its server and its connection.
class TwoWorkstations : public ::testing::Test {
protected:
    void SetUp() override
    {
        LocalServer::OpenFolder(folder.path());
        b = LocalServer::OpenFolder(folder.path())->Connect();
    }
    std::unique_ptr<LocalConnection> otherWorkstation() { return LocalServer::OpenFolder(folder.path())->Connect(); }
    // A statement of another program on the billing database's file (the upgrade script's, say).
    void otherProgram(const char* sql)
    {
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open_v2(QDir(folder.path()).filePath("Billing.db").toUtf8().constData(), &other,
                                  SQLITE_OPEN_READWRITE, nullptr),
                  SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(other, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(other);
        sqlite3_close_v2(other);
    }

    QTemporaryDir folder;
    std::unique_ptr<LocalConnection> b;
};

// Workstation B is open and has written the refund vouchers (its checks, its statements, their translations all
// made); workstation A adds two columns, as a start-up or the upgrade script does. B's next writes know them: the
// text column is held to its width, the date column reads a typed date as a date, and a statement B kept prepared
// reads the columns as they are now.
TEST_F(TwoWorkstations, AColumnAddedByAnotherWorkstationIsSeenByOneAlreadyOpen)
{
    const QString table = QStringLiteral("Billing.dbo.tbBillRefundVoucher");
    b->Execute("INSERT INTO Billing..tbBillRefundVoucher (VoucherNum, Recipient) VALUES ('00000001R', 'JUAN')");
    const QString everything = "SELECT * FROM Billing..tbBillRefundVoucher WHERE VoucherNum = '00000001R'";
    const int columnsBefore = int(b->Execute(everything).Data().columns.size());
    const QString dated =
        "UPDATE Billing..tbBillRefundVoucher SET Reviewed = '03/02/2026' WHERE VoucherNum = '00000001R'";
    EXPECT_NE(RefusalOf(*b, dated), QString()) << "no such column yet";

    otherWorkstation()->Execute("ALTER TABLE Billing..tbBillRefundVoucher ADD Reviewer varchar(5) NULL");
    otherWorkstation()->Execute("ALTER TABLE Billing..tbBillRefundVoucher ADD Reviewed datetime NULL");

    EXPECT_EQ(RefusalOf(*b, "UPDATE Billing..tbBillRefundVoucher SET Reviewer = 'LINA'"), QString());
    EXPECT_EQ(RefusalOf(*b, "UPDATE Billing..tbBillRefundVoucher SET Reviewer = 'ROSALINDA'"),
              truncated(table, "Reviewer", "ROSAL"));
    EXPECT_EQ(RefusalOf(*b, "INSERT INTO Billing..tbBillRefundVoucher (VoucherNum, Recipient) VALUES ('00000002R', '" +
                                QString(101, 'R') + "')"),
              truncated(table, "Recipient", QString(100, 'R')));
    EXPECT_EQ(RefusalOf(*b, dated), QString());
    EXPECT_EQ(storedText(*b, "SELECT Reviewed FROM Billing.tbBillRefundVoucher"), "'2026-03-02 00:00:00.000'");
    const db::ResultSet now = b->Execute(everything).Data();
    EXPECT_EQ(now.columns.size(), columnsBefore + 2);
    EXPECT_EQ(now.columns.mid(columnsBefore), (QStringList{"Reviewer", "Reviewed"}));
}

// A workstation that logs out leaves its handle for the next log-in; a column added meanwhile on another one is held
// to its width on that handle too.
TEST_F(TwoWorkstations, AHandleKeptFromAnEarlierLogInChecksAColumnAddedMeanwhile)
{
    sqlite3* used = b->Handle();
    b.reset();
    otherProgram("ALTER TABLE tbBillRefundVoucher ADD Reviewer varchar(5) NULL");
    std::unique_ptr<LocalConnection> next = LocalServer::OpenFolder(folder.path())->Connect();
    ASSERT_EQ(next->Handle(), used);
    EXPECT_EQ(
        RefusalOf(*next, "INSERT INTO Billing..tbBillRefundVoucher (VoucherNum, Reviewer) VALUES ('1', 'ROSALINDA')"),
        truncated("Billing.dbo.tbBillRefundVoucher", "Reviewer", "ROSAL"));
}

// B sees the change only inside a save, which is then rolled back: what B made again for it is taken back with the
// save, and made again at B's next statement.
TEST_F(TwoWorkstations, ChecksMadeAgainInsideASaveThatIsRolledBackAreMadeAgainAfter)
{
    b->Execute("SELECT count(*) FROM Billing..tbBillRefundVoucher");
    const auto a = otherWorkstation();
    a->BeginTrans();
    a->Execute("ALTER TABLE Billing..tbBillRefundVoucher ADD Reviewer varchar(5) NULL");
    std::thread commitSoon([&a] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        a->CommitTrans();
    });
    b->BeginTrans(); // waits for A's commit, then sees its column
    commitSoon.join();
    b->Execute("INSERT INTO Billing..tbBillRefundVoucher (VoucherNum, Reviewer) VALUES ('1', 'LINA')");
    b->RollbackTrans();
    EXPECT_EQ(
        RefusalOf(*b, "INSERT INTO Billing..tbBillRefundVoucher (VoucherNum, Reviewer) VALUES ('1', 'ROSALINDA')"),
        truncated("Billing.dbo.tbBillRefundVoucher", "Reviewer", "ROSAL"));
}

// Workstation A is in the middle of a long save on the payroll and holds its file. B reads the billing as it did a
// moment before: nothing was committed anywhere since, so no schema changed, and B goes on without waiting for a file
// it does not read. Once A's save is committed, B's next call reads the schemas again (through the payroll's file).
TEST_F(TwoWorkstations, AReadIsNotHeldByAnotherWorkstationsSaveOnADatabaseItDoesNotRead)
{
    const QString vouchers = QStringLiteral("SELECT count(*) FROM Billing..tbBillRefundVoucher");
    b->Execute(vouchers);
    b->SetCommandTimeout(1);
    sqlite3* a = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QDir(folder.path()).filePath("Payroll.db").toUtf8().constData(), &a,
                              SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(a, "BEGIN EXCLUSIVE; CREATE TABLE tbLongSave (Code varchar(3))", nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(a);
    EXPECT_EQ(RefusalOf(*b, vouchers), QString());
    ASSERT_EQ(sqlite3_exec(a, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(a);
    sqlite3_close_v2(a);
    EXPECT_EQ(RefusalOf(*b, "INSERT INTO Payroll..tbLongSave (Code) VALUES ('ABCD')"),
              truncated("Payroll.dbo.tbLongSave", "Code", "ABC"));
}

// B has written and read through its tables (its checks, its translations, its typed writes all made) when a table
// changes: by another workstation (also while B is inside a transaction of its own text, or just after a save of
// B's), by another program on the file, or by B itself outside a transaction; in the billing database or another, a
// column added (which leaves the file as many pages long), a table made, a table dropped and made again with other
// columns. B's next call holds each column to its width and keeps its dates as dates, as the table stands now.
TEST_F(TwoWorkstations, ATableChangedSinceTheLastCallIsSeenAtTheNext)
{
    const auto a = otherWorkstation();
    const QString dated = QStringLiteral("'2026-03-02 00:00:00.000'");
    struct Case {
        const char* what;
        QString table;                 // as T-SQL names it
        QString columns;               // the table's first columns; none for a table made by the change
        std::function<void()> change;  // the change, after B's calls
        std::function<QString()> read; // what B's next write keeps or is told
        QString expected;
    };
    const std::vector<Case> cases{
        {"a column added by another workstation", "Billing..tbTrialAdded", "(Code varchar(10))",
         [&] { a->Execute("ALTER TABLE Billing..tbTrialAdded ADD Note varchar(4) NULL"); },
         [&] { return RefusalOf(*b, "INSERT INTO Billing..tbTrialAdded (Code, Note) VALUES ('1', 'ABCDE')"); },
         truncated("Billing.dbo.tbTrialAdded", "Note", "ABCD")},
        {"a date column added by another program", "Billing..tbTrialDated", "(Code varchar(10))",
         [&] { otherProgram("ALTER TABLE tbTrialDated ADD Seen datetime NULL"); },
         [&] {
             b->Execute("INSERT INTO Billing..tbTrialDated (Code, Seen) VALUES ('1', '03/02/2026')");
             return storedText(*b, "SELECT Seen FROM Billing.tbTrialDated WHERE Code = '1'");
         },
         dated},
        {"a table made by another program", "Billing..tbTrialMade", QString(),
         [&] { otherProgram("CREATE TABLE tbTrialMade (Code varchar(3), Seen datetime)"); },
         [&] { return RefusalOf(*b, "INSERT INTO Billing..tbTrialMade (Code) VALUES ('ABCD')"); },
         truncated("Billing.dbo.tbTrialMade", "Code", "ABC")},
        {"a payroll table dropped and made again narrower by another workstation", "Payroll..tbTrialNarrowed",
         "(Code varchar(10), Seen varchar(20))",
         [&] {
             a->RunNative("DROP TABLE Payroll.tbTrialNarrowed; "
                          "CREATE TABLE Payroll.tbTrialNarrowed (Code varchar(3), Seen datetime)");
         },
         [&] { return RefusalOf(*b, "INSERT INTO Payroll..tbTrialNarrowed (Code) VALUES ('ABCD')"); },
         truncated("Payroll.dbo.tbTrialNarrowed", "Code", "ABC")},
        {"a patient table dropped and made again with a date by another workstation", "Patient_Data..tbTrialRetyped",
         "(Code varchar(10), Seen varchar(20))",
         [&] {
             a->RunNative("DROP TABLE Patient_Data.tbTrialRetyped; "
                          "CREATE TABLE Patient_Data.tbTrialRetyped (Code varchar(10), Seen datetime)");
         },
         [&] {
             b->Execute("INSERT INTO Patient_Data..tbTrialRetyped (Code, Seen) VALUES ('1', '03/02/2026')");
             return storedText(*b, "SELECT Seen FROM Patient_Data.tbTrialRetyped WHERE Code = '1'");
         },
         dated},
        {"a column added by another workstation while B is inside a transaction of its own text",
         "Station..tbTrialInside", "(Code varchar(10))",
         [&] {
             b->RunNative("BEGIN");
             a->Execute("ALTER TABLE Station..tbTrialInside ADD Note varchar(4) NULL");
         },
         [&] {
             const QString refusal = RefusalOf(*b, "UPDATE Station..tbTrialInside SET Note = 'ABCDE'");
             b->RunNative("COMMIT");
             return refusal;
         },
         truncated("Station.dbo.tbTrialInside", "Note", "ABCD")},
        {"a column added by another workstation just after a save of B's", "Inventory..tbTrialAfterSave",
         "(Code varchar(10))",
         [&] {
             b->BeginTrans();
             b->Execute("UPDATE Inventory..tbTrialAfterSave SET Code = 'Y'");
             b->CommitTrans();
             a->Execute("ALTER TABLE Inventory..tbTrialAfterSave ADD Note varchar(4) NULL");
         },
         [&] { return RefusalOf(*b, "UPDATE Inventory..tbTrialAfterSave SET Note = 'ABCDE'"); },
         truncated("Inventory.dbo.tbTrialAfterSave", "Note", "ABCD")},
        {"a column added by B itself", "Build_File..tbTrialOwn", "(Code varchar(10))",
         [&] { b->Execute("ALTER TABLE Build_File..tbTrialOwn ADD Note varchar(4) NULL"); },
         [&] { return RefusalOf(*b, "UPDATE Build_File..tbTrialOwn SET Note = 'ABCDE'"); },
         truncated("Build_File.dbo.tbTrialOwn", "Note", "ABCD")},
        {"a table dropped and made again by B itself in one call", "ACCOUNTING..tbTrialOwnAgain",
         "(Code varchar(10), Seen varchar(20))",
         [&] {
             b->RunNative("DROP TABLE ACCOUNTING.tbTrialOwnAgain; "
                          "CREATE TABLE ACCOUNTING.tbTrialOwnAgain (Code varchar(3), Seen datetime)");
         },
         [&] { return RefusalOf(*b, "INSERT INTO ACCOUNTING..tbTrialOwnAgain (Code) VALUES ('ABCD')"); },
         truncated("ACCOUNTING.dbo.tbTrialOwnAgain", "Code", "ABC")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString native = QString(c.table).replace("..", ".");
        if (!c.columns.isEmpty()) {
            b->RunNative("CREATE TABLE " + native + " " + c.columns);
            // B's calls outside a transaction: a write, its check, reads.
            b->Execute("INSERT INTO " + c.table + " (Code) VALUES ('0')");
            b->Execute("UPDATE " + c.table + " SET Code = 'Z' WHERE Code = '0'");
        }
        for (int k = 0; k < 3; ++k)
            b->Execute("SELECT count(*) FROM Billing..tbBillRefundVoucher");
        if (!c.columns.isEmpty())
            b->Execute("SELECT * FROM " + c.table);
        c.change();
        EXPECT_EQ(c.read(), c.expected);
    }
}

// B takes back a change of its own: a text of statements that begins a transaction, changes a table and rolls back,
// in one call or in several, a save of the program's rolled back, a savepoint rolled back to (outside a transaction or
// inside a save that is committed), or a procedure's change that a report's read took back. B's next writes find the
// table as it stands: no column the change added, the widths and types of before.
TEST_F(TwoWorkstations, AChangeTakenBackLeavesTheTableAsItWas)
{
    struct Case {
        const char* what;
        std::function<void(const QString& table)> takenBack;
    };
    const auto alter = [](const QString& t) { return "ALTER TABLE Billing." + t + " ADD Note varchar(40)"; };
    const auto remake = [](const QString& t) {
        return "DROP TABLE Billing." + t + "; CREATE TABLE Billing." + t +
               " (Code varchar(40), Seen varchar(20), Note text)";
    };
    const auto written = [](const QString& t) {
        return "INSERT INTO Billing.." + t + " (Code, Seen, Note) VALUES ('1', '03/02/2026', 'x')";
    };
    localserver::Registry::AddProcedure(
        "Billing", "sp_TrialAddNote", [](localserver::ProcedureContext& context, const localserver::Arguments& args) {
            const QString t = args.value(0).toString();
            context.Execute("ALTER TABLE Billing." + t + " ADD Note varchar(40)");
            context.Execute("INSERT INTO Billing." + t + " (Code, Note) VALUES ('W', 'x')");
            return localserver::ProcedureResult();
        });
    struct Removal {
        ~Removal() { localserver::Registry::Remove("Billing", "sp_TrialAddNote"); }
    } removal;
    const std::vector<Case> cases{
        {"added and rolled back in one text",
         [&](const QString& t) { b->RunNative("BEGIN; " + alter(t) + "; ROLLBACK"); }},
        {"made again and rolled back in one text",
         [&](const QString& t) { b->RunNative("BEGIN; " + remake(t) + "; ROLLBACK"); }},
        {"added, written and rolled back in calls of their own",
         [&](const QString& t) {
             b->RunNative("BEGIN");
             b->RunNative(alter(t));
             b->Execute(written(t));
             b->RunNative("ROLLBACK");
         }},
        {"made again, written and rolled back in calls of their own",
         [&](const QString& t) {
             b->RunNative("BEGIN; " + remake(t));
             b->Execute(written(t));
             b->RunNative("ROLLBACK");
         }},
        {"added and written in a save rolled back",
         [&](const QString& t) {
             b->BeginTrans();
             b->Execute("ALTER TABLE Billing.." + t + " ADD Note varchar(40) NULL");
             b->Execute(written(t));
             b->RollbackTrans();
         }},
        {"made again in a savepoint rolled back to and released in one text, outside a transaction",
         [&](const QString& t) { b->RunNative("SAVEPOINT back; " + remake(t) + "; ROLLBACK TO back; RELEASE back"); }},
        {"added and written in a savepoint rolled back to and released in calls of their own",
         [&](const QString& t) {
             b->RunNative("SAVEPOINT back");
             b->Execute("ALTER TABLE Billing.." + t + " ADD Note varchar(40) NULL");
             b->Execute(written(t));
             b->RunNative("ROLLBACK TO back");
             b->RunNative("RELEASE back");
         }},
        {"made again and written in a savepoint inside a save, rolled back to, the save committed",
         [&](const QString& t) {
             b->BeginTrans();
             b->RunNative("SAVEPOINT back; " + remake(t));
             b->Execute(written(t));
             b->RunNative("ROLLBACK TO back; RELEASE back");
             b->CommitTrans();
         }},
        {"added and written by a procedure a report ran",
         [&](const QString& t) { b->ExecuteReadOnly("EXEC sp_TrialAddNote '" + t + "'"); }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString t = QStringLiteral("tbTrialBack%1").arg(++n);
        b->RunNative("CREATE TABLE Billing." + t + " (Code varchar(3), Seen datetime)");
        b->Execute("INSERT INTO Billing.." + t + " (Code) VALUES ('0')");
        b->Execute("SELECT * FROM Billing.." + t);
        c.takenBack(t);
        EXPECT_NE(RefusalOf(*b, "UPDATE Billing.." + t + " SET Note = 'x'"), QString()) << "no such column";
        EXPECT_EQ(RefusalOf(*b, "INSERT INTO Billing.." + t + " (Code) VALUES ('ABCD')"),
                  truncated("Billing.dbo." + t, "Code", "ABC"));
        b->Execute("INSERT INTO Billing.." + t + " (Code, Seen) VALUES ('2', '03/02/2026')");
        EXPECT_EQ(storedText(*b, "SELECT Seen FROM Billing." + t + " WHERE Code = '2'"), "'2026-03-02 00:00:00.000'");
    }
}

// A procedure of the program rebuilds a table in a transaction of its own and writes to it (its typed write made for
// the rebuilt table), and the whole is taken back within the one call: the procedure fails and its save is rolled
// back, or a report ran it read-only. B's next write, through the translator or through a procedure, keeps a date in
// the date column the table has again; the translation B makes serves workstation A too, whose schema is the same.
TEST_F(TwoWorkstations, AProcedureThatRebuildsATableAndIsTakenBackLeavesItsTypesAsTheyWere)
{
    using localserver::Registry;
    const QString row = QStringLiteral("INSERT INTO Billing.tbTrial (Code, Seen) VALUES (?1, ?2)");
    Registry::AddProcedure("Billing", "sp_TrialRebuild",
                           [row](localserver::ProcedureContext& context, const localserver::Arguments& args) {
                               context.Atomically([&] {
                                   context.Execute("DROP TABLE Billing.tbTrial");
                                   context.Execute("CREATE TABLE Billing.tbTrial (Code varchar(40), Seen varchar(20))");
                                   context.Execute(row, {QStringLiteral("WORK"), QStringLiteral("03/02/2026")});
                                   if (args.value(0).toString() == QLatin1String("decline"))
                                       throw db::Error(QStringLiteral("The rebuild was declined."));
                               });
                               return localserver::ProcedureResult();
                           });
    Registry::AddProcedure("Billing", "sp_TrialWrite",
                           [row](localserver::ProcedureContext& context, const localserver::Arguments& args) {
                               context.Execute(row, {args.value(0), args.value(1)});
                               return localserver::ProcedureResult();
                           });
    struct Removal {
        ~Removal()
        {
            Registry::Remove("Billing", "sp_TrialRebuild");
            Registry::Remove("Billing", "sp_TrialWrite");
        }
    } removal;

    const auto a = otherWorkstation();
    struct Case {
        const char* what;
        std::function<void()> takenBack;
    };
    const std::vector<Case> cases{
        {"a save that fails", [&] { EXPECT_NE(RefusalOf(*b, "EXEC sp_TrialRebuild 'decline'"), QString()); }},
        {"a report's read", [&] { b->ExecuteReadOnly("EXEC sp_TrialRebuild 'keep'"); }},
    };
    int n = 0;
    for (const Case& c : cases)
        for (const bool translated : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (translated ? ", then a translated write" : ", then a procedure's"));
            b->RunNative("DROP TABLE IF EXISTS Billing.tbTrial");
            b->RunNative("CREATE TABLE Billing.tbTrial (Code varchar(10), Seen datetime)");
            b->Execute("SELECT count(*) FROM Billing..tbTrial");
            b->Execute("SELECT count(*) FROM Billing..tbTrial");
            c.takenBack();
            EXPECT_EQ(storedText(*b, "SELECT count(*) FROM Billing.tbTrial"), "0");
            const QString code = QStringLiteral("W%1").arg(++n);
            if (translated) {
                // A text translated for the first time, by B, then by A.
                const QString write = "INSERT INTO Billing..tbTrial (Code, Seen) VALUES ('" + code + "', '03/02/2026')";
                b->Execute(write);
                a->Execute(write);
            } else {
                b->Execute("EXEC sp_TrialWrite '" + code + "', '03/02/2026'");
            }
            const QString date = QStringLiteral("2026-03-02 00:00:00.000");
            EXPECT_EQ(storedText(*b, "SELECT group_concat(Seen, ' | ') FROM (SELECT Seen FROM Billing.tbTrial WHERE "
                                     "Code = '" +
                                         code + "' ORDER BY rowid)"),
                      "'" + (translated ? date + " | " + date : date) + "'");
        }
}

// Columns an upgrade adds through the program's ALTER TABLE to a table of the server's own, each held to its width
// as the hospital's server holds it: widths counted in characters (a letter of two bytes is one), blanks at the end
// dropped, a name with a blank or a quote, a char of no width being one character, a width written with a blank
// before it; a row measured itself beside a column named RowID (left empty, or the same as another row's); a table
// the server made without a row id written to at all.
TEST_F(TwoWorkstations, AColumnAddedThroughTheProgramIsHeldToItsWidth)
{
    struct Case {
        const char* what;
        QString made;   // the table's columns, as the server's code makes it
        QString added;  // the columns an ALTER TABLE of the program adds; none for none
        QString before; // a write before the one measured; none for none
        QString write;
        QString column; // the column refused; none when the write is kept
        QString kept;   // the text the refusal names
    };
    const QString enye = QString(QChar(0xD1));
    const std::vector<Case> cases{
        {"three letters of two bytes in an nvarchar(3) named with a blank",
         "(Code varchar(3))",
         "[My Col] nvarchar(3) NULL",
         {},
         "INSERT INTO %1 ([My Col]) VALUES (N'" + enye.repeated(3) + "')",
         {},
         {}},
        {"four letters of two bytes in an nvarchar(3) named with a blank",
         "(Code varchar(3))",
         "[My Col] nvarchar(3) NULL",
         {},
         "INSERT INTO %1 ([My Col]) VALUES (N'" + enye.repeated(4) + "')",
         "My Col",
         enye.repeated(3)},
        {"an nchar(2) named with a quote given its width and blanks",
         "(Code varchar(3))",
         "[It's] nchar(2) NULL",
         {},
         "INSERT INTO %1 ([It's]) VALUES ('AB    ')",
         {},
         {}},
        {"an nchar(2) named with a quote given three letters",
         "(Code varchar(3))",
         "[It's] nchar(2) NULL",
         {},
         "INSERT INTO %1 ([It's]) VALUES ('ABC')",
         "It's",
         "AB"},
        {"a char of no width given two letters",
         "(Code varchar(3))",
         "Flag char NULL",
         {},
         "INSERT INTO %1 (Flag) VALUES ('YN')",
         "Flag",
         "Y"},
        {"a varchar (4) written with a blank given five letters",
         "(Code varchar(3))",
         "Note varchar (4) NULL",
         {},
         "INSERT INTO %1 (Note) VALUES ('ABCDE')",
         "Note",
         "ABCD"},
        {"a text beside a column named RowID left empty",
         "(Code varchar(3))",
         "RowID int NULL",
         {},
         "INSERT INTO %1 (RowID, Code) VALUES (NULL, 'ABCD')",
         "Code",
         "ABC"},
        {"a text beside a column named RowID the same as another row's", "(Code varchar(3))", "RowID int NULL",
         "INSERT INTO %1 (RowID, Code) VALUES (7, 'OK')", "INSERT INTO %1 (RowID, Code) VALUES (7, 'ABCD')", "Code",
         "ABC"},
        {"a fitting text in a table without row ids",
         "(Code varchar(3) PRIMARY KEY, Name varchar(5)) WITHOUT ROWID",
         {},
         {},
         "INSERT INTO %1 (Code, Name) VALUES ('A', 'ABCDE')",
         {},
         {}},
        {"a text too long in a table without row ids",
         "(Code varchar(3) PRIMARY KEY, Name varchar(5)) WITHOUT ROWID",
         {},
         {},
         "INSERT INTO %1 (Code, Name) VALUES ('B', 'ABCDEF')",
         "Name",
         "ABCDE"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString table = QStringLiteral("tbTrialAdded%1").arg(++n);
        const QString named = "Billing.." + table;
        b->RunNative("CREATE TABLE Billing." + table + " " + c.made);
        if (!c.added.isEmpty())
            ASSERT_EQ(RefusalOf(*b, "ALTER TABLE " + named + " ADD " + c.added), QString());
        if (!c.before.isEmpty())
            ASSERT_EQ(RefusalOf(*b, c.before.arg(named)), QString());
        EXPECT_EQ(RefusalOf(*b, c.write.arg(named)),
                  c.column.isEmpty() ? QString() : truncated("Billing.dbo." + table, c.column, c.kept));
        b->RunNative("DROP TABLE Billing." + table);
    }
}

// An upgrade that widens the promissory notes past sixty-odd text columns (the hospital's server takes a thousand
// and twenty-four) leaves every table of every database written and checked as before: a voucher that fits is kept, one
// too long refused, a promissory note too long refused naming its column.
TEST_F(TwoWorkstations, ATableOfManyTextColumnsLeavesEveryWriteChecked)
{
    const QString voucher = QStringLiteral("Billing.dbo.tbBillRefundVoucher");
    int added = 0;
    for (const int more : {15, 16, 17}) {
        SCOPED_TRACE(QStringLiteral("%1 text columns added to the promissory notes' 47").arg(more).toStdString());
        for (; added < more; ++added)
            ASSERT_EQ(
                RefusalOf(
                    *b, QStringLiteral("ALTER TABLE Billing..tbTolvPromisory ADD Extra%1 varchar(5) NULL").arg(added)),
                QString());
        EXPECT_EQ(
            RefusalOf(*b,
                      QStringLiteral("INSERT INTO Billing..tbBillRefundVoucher (VoucherNum) VALUES ('V%1')").arg(more)),
            QString());
        EXPECT_EQ(
            RefusalOf(*b, "INSERT INTO Billing..tbBillRefundVoucher (VoucherNum) VALUES ('" + QString(21, '9') + "')"),
            truncated(voucher, "VoucherNum", QString(20, '9')));
        EXPECT_EQ(RefusalOf(*b, QStringLiteral("INSERT INTO Billing..tbTolvPromisory (IDNum, Extra%1) VALUES "
                                               "('P%2', 'ABCDEF')")
                                    .arg(added - 1)
                                    .arg(more)),
                  truncated("Billing.dbo.tbTolvPromisory", QStringLiteral("Extra%1").arg(added - 1), "ABCDE"));
    }
}

// A statement that writes several rows, one of them too long (an INSERT of a SELECT's rows, an UPDATE of every row),
// is refused whole: none of its rows is written or changed. Inside a save, what the save wrote before stays, and is
// committed with it.
TEST_F(TwoWorkstations, AStatementOfSeveralRowsOneTooLongKeepsNoneOfThem)
{
    b->RunNative("CREATE TABLE Billing.tbTrialRows (Code varchar(3))");
    b->Execute("INSERT INTO Billing..tbTrialRows (Code) VALUES ('A')");
    b->Execute("INSERT INTO Billing..tbTrialRows (Code) VALUES ('ABC')");
    const QString table = QStringLiteral("Billing.dbo.tbTrialRows");
    const auto stored = [&] {
        return storedText(*b, "SELECT group_concat(Code, ',') FROM (SELECT Code FROM Billing.tbTrialRows ORDER BY "
                              "rowid)");
    };
    EXPECT_EQ(RefusalOf(*b, "INSERT INTO Billing..tbTrialRows (Code) SELECT 'B' UNION ALL SELECT 'CDEF' UNION ALL "
                            "SELECT 'G'"),
              truncated(table, "Code", "CDE"));
    EXPECT_EQ(RefusalOf(*b, "UPDATE Billing..tbTrialRows SET Code = Code + 'Z'"), truncated(table, "Code", "ABC"));
    EXPECT_EQ(stored(), "'A,ABC'");

    b->BeginTrans();
    b->Execute("UPDATE Billing..tbTrialRows SET Code = 'X' WHERE Code = 'A'");
    EXPECT_EQ(RefusalOf(*b, "UPDATE Billing..tbTrialRows SET Code = Code + 'Z'"), truncated(table, "Code", "ABC"));
    b->CommitTrans();
    EXPECT_EQ(stored(), "'X,ABC'");
}

// A translation made on one connection serves every other connection of the process whose schema is the same (a
// fresh copy of the databases), never one whose schema differs, nor one whose temporary table of the same name is
// another.
TEST(SharedTranslations, ServeEveryConnectionOfTheSameSchemaAndNoOther)
{
    auto& shared = localserver::dialect::TranslationCache::Shared();
    const auto first = support::FreshInMemoryServer()->Connect();
    const auto second = support::FreshInMemoryServer()->Connect();
    const QString read = "SELECT Recipient FROM Billing..tbBillRefundVoucher WHERE VoucherNum = 'SHARED-1'";
    first->Execute(read);
    const int kept = shared.Size();
    second->Execute(read);
    EXPECT_EQ(shared.Size(), kept) << "found translated";

    // A date typed into a column that is a date on one server and text on another.
    const auto dated = support::FreshInMemoryServer()->Connect();
    const auto plain = support::FreshInMemoryServer()->Connect();
    dated->Execute("ALTER TABLE Billing..tbBillRefundVoucher ADD Reviewed datetime NULL");
    plain->Execute("ALTER TABLE Billing..tbBillRefundVoucher ADD Reviewed varchar(20) NULL");
    const QString write = "INSERT INTO Billing..tbBillRefundVoucher (VoucherNum, Reviewed) VALUES ('1', '03/02/2026')";
    const QString stored = "SELECT Reviewed FROM Billing.tbBillRefundVoucher";
    for (LocalConnection* c : {dated.get(), plain.get()})
        c->Execute(write);
    EXPECT_EQ(storedText(*dated, stored), "'2026-03-02 00:00:00.000'");
    EXPECT_EQ(storedText(*plain, stored), "'03/02/2026'");

    // The same on two connections of one server, by a temporary table of each.
    const auto server = support::FreshInMemoryServer();
    const auto withDate = server->Connect(), withText = server->Connect();
    withDate->RunNative("CREATE TEMP TABLE \"#work\" (Seen datetime)");
    withText->RunNative("CREATE TEMP TABLE \"#work\" (Seen varchar(20))");
    for (LocalConnection* c : {withDate.get(), withText.get()})
        c->Execute("INSERT INTO #work (Seen) VALUES ('03/02/2026')");
    EXPECT_EQ(storedText(*withDate, "SELECT Seen FROM temp.\"#work\""), "'2026-03-02 00:00:00.000'");
    EXPECT_EQ(storedText(*withText, "SELECT Seen FROM temp.\"#work\""), "'03/02/2026'");
}

// Connections on several threads translate and run the same statements at once through the one cache.
TEST(SharedTranslations, ConnectionsOnSeveralThreadsShareTheCacheSafely)
{
    std::vector<std::shared_ptr<LocalServer>> servers;
    for (int t = 0; t < 4; ++t)
        servers.push_back(support::FreshInMemoryServer());
    std::vector<QString> failures(servers.size());
    std::vector<std::thread> threads;
    for (size_t t = 0; t < servers.size(); ++t)
        threads.emplace_back([&, t] {
            try {
                const auto connection = servers[t]->Connect();
                for (int k = 0; k < 200; ++k) {
                    const QString voucher = QStringLiteral("%1-%2").arg(t).arg(k);
                    connection->Execute("INSERT INTO Billing..tbBillRefundVoucher (VoucherNum, Recipient) VALUES ('" +
                                        voucher + "', 'JUAN')");
                }
                const int rows =
                    connection->Execute("SELECT count(*) FROM Billing..tbBillRefundVoucher").Fields(0).Value().toInt();
                if (rows != 200)
                    failures[t] = QStringLiteral("%1 rows").arg(rows);
            } catch (const db::Error& e) {
                failures[t] = e.Description();
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failures, std::vector<QString>(servers.size()));
}

// Whether a statement is a procedure's call (or a test of a procedure's existence) is decided by the names registered:
// a name registered later is a procedure for the statements translated after.
TEST(SharedTranslations, AProcedureRegisteredLaterIsSeenByWhatWasTranslatedBefore)
{
    const auto connection = support::FreshInMemoryServer()->Connect();
    const QString test = "IF EXISTS (SELECT 1 FROM sys.objects WHERE name = 'sp_SchemaProbe' AND type = 'P') SELECT 1 "
                         "AS Found ELSE SELECT 0 AS Found";
    EXPECT_EQ(connection->Execute(test).Fields(0).Value().toInt(), 0);
    localserver::Registry::AddProcedure(
        "Billing", "sp_SchemaProbe",
        [](localserver::ProcedureContext&, const localserver::Arguments&) { return localserver::ProcedureResult(); });
    EXPECT_EQ(connection->Execute(test).Fields(0).Value().toInt(), 1);
    localserver::Registry::Remove("Billing", "sp_SchemaProbe");
    EXPECT_EQ(connection->Execute(test).Fields(0).Value().toInt(), 0);
}

} // namespace
