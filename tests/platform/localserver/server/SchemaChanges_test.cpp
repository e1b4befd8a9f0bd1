#include "ServerFixture.h"

#include "platform/db/Error.h"
#include "platform/localserver/Registry.h"
#include "platform/localserver/dialect/TranslationCache.h"

#include <QDir>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <thread>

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
