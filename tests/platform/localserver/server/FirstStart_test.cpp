#include "platform/db/Error.h"
#include "platform/localserver/LocalConnection.h"
#include "platform/localserver/LocalServer.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <cstring>

using localserver::LocalServer;

namespace {

qlonglong rowsOf(localserver::LocalConnection& db, const QString& table)
{
    return db.Execute("Select count(*) from " + table).Fields(0).Value().toLongLong();
}

// A disk that fills up: while installed as SQLite's default, every file it opens takes writes until `room`
// bytes have been written in all, and answers "disk full" after that.
class FullDisk {
public:
    explicit FullDisk(qint64 room)
    {
        budget().store(room);
        writes().store(0);
        real() = sqlite3_vfs_find(nullptr);
        vfs_ = *real();
        vfs_.zName = "ar_full_disk";
        vfs_.szOsFile = int(sizeof(File)) + real()->szOsFile;
        vfs_.xOpen = &open;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FullDisk()
    {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real(), 1);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    // What was written until the disk was full.
    static qint64 Written(qint64 room) { return room - budget().load(); }
    // The writes to the disk since the disk was installed.
    static qint64 Writes() { return writes().load(); }

private:
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };

    static std::atomic<qint64>& budget()
    {
        static std::atomic<qint64> left{0};
        return left;
    }
    static std::atomic<qint64>& writes()
    {
        static std::atomic<qint64> count{0};
        return count;
    }
    static sqlite3_vfs*& real()
    {
        static sqlite3_vfs* vfs = nullptr;
        return vfs;
    }
    static sqlite3_file* inner(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
    {
        auto* f = reinterpret_cast<File*>(file);
        f->real = reinterpret_cast<sqlite3_file*>(f + 1);
        const int rc = real()->xOpen(real(), name, f->real, flags, outFlags);
        f->base.pMethods = rc == SQLITE_OK ? &methods() : nullptr;
        return rc;
    }

    static const sqlite3_io_methods& methods()
    {
        static const sqlite3_io_methods io = [] {
            sqlite3_io_methods m;
            std::memset(&m, 0, sizeof m);
            m.iVersion = 1; // no shared memory, no mapping: the rollback journal needs neither
            m.xClose = [](sqlite3_file* f) { return inner(f)->pMethods->xClose(inner(f)); };
            m.xRead = [](sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
                return inner(f)->pMethods->xRead(inner(f), data, amount, offset);
            };
            m.xWrite = [](sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
                writes().fetch_add(1);
                if (budget().fetch_sub(amount) < amount) {
                    budget().store(0);
                    return SQLITE_FULL;
                }
                return inner(f)->pMethods->xWrite(inner(f), data, amount, offset);
            };
            m.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
                return inner(f)->pMethods->xTruncate(inner(f), size);
            };
            m.xSync = [](sqlite3_file* f, int flags) { return inner(f)->pMethods->xSync(inner(f), flags); };
            m.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
                return inner(f)->pMethods->xFileSize(inner(f), size);
            };
            m.xLock = [](sqlite3_file* f, int lock) { return inner(f)->pMethods->xLock(inner(f), lock); };
            m.xUnlock = [](sqlite3_file* f, int lock) { return inner(f)->pMethods->xUnlock(inner(f), lock); };
            m.xCheckReservedLock = [](sqlite3_file* f, int* out) {
                return inner(f)->pMethods->xCheckReservedLock(inner(f), out);
            };
            m.xFileControl = [](sqlite3_file* f, int op, void* arg) {
                return inner(f)->pMethods->xFileControl(inner(f), op, arg);
            };
            m.xSectorSize = [](sqlite3_file* f) { return inner(f)->pMethods->xSectorSize(inner(f)); };
            m.xDeviceCharacteristics = [](sqlite3_file* f) {
                return inner(f)->pMethods->xDeviceCharacteristics(inner(f));
            };
            return m;
        }();
        return io;
    }

    sqlite3_vfs vfs_;
};

QString dataFile(const QTemporaryDir& folder, const QString& name)
{
    return QDir(folder.path()).filePath(name);
}

} // namespace

// A database file that is empty or cut shorter than a database's header is the hospital's file damaged, never
// a new one: the program refuses to start on it, naming it, and writes nothing into it (refilled, it would bring
// back the demo hospital and its users among the hospital's data).
TEST(FirstStart, AnEmptyOrShortDatabaseFileIsRefusedNamingItAndLeftAsItIs)
{
    struct Case {
        const char* file;
        QByteArray content;
    };
    const QByteArray shortHeader = QByteArray("SQLite format 3", 16) + QByteArray(24, '\x01');
    const Case cases[] = {{"Billing.db", {}},          {"Patient_Data.db", {}},      {"Password.db", {}},
                          {"Billing.db", shortHeader}, {"Password.db", shortHeader}, {"Password.db", "not a db"},
                          {"Server.db", shortHeader}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " of " + std::to_string(c.content.size()) + " bytes");
        QTemporaryDir folder;
        LocalServer::OpenFolder(folder.path(), localserver::Seed::Demo);
        const QString path = dataFile(folder, c.file);
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(c.content);
        }
        try {
            LocalServer::OpenFolder(folder.path(), localserver::Seed::Demo);
            ADD_FAILURE() << "the folder opened";
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.Description().contains(QDir::toNativeSeparators(path))) << e.Description().toStdString();
            EXPECT_TRUE(e.Description().contains("damaged")) << e.Description().toStdString();
        }
        EXPECT_EQ(QFileInfo(path).size(), c.content.size());
    }
}

// A database file missing from a folder that holds the others is the hospital's file lost, never a new one: the
// log-in is refused naming it, at the folder's opening and at a connection of a server opened before, and no
// empty database takes its place (the saves would go into it, and a removed Password.db would lose every user).
TEST(FirstStart, ADatabaseFileMissingFromAnExistingFolderIsRefusedNamingIt)
{
    for (const char* file : {"Billing.db", "Password.db"}) {
        for (const bool serverOpen : {false, true}) {
            SCOPED_TRACE(std::string(file) + (serverOpen ? " removed under an open server" : " removed"));
            QTemporaryDir folder;
            auto server = LocalServer::OpenFolder(folder.path(), localserver::Seed::Demo);
            server->Connect().reset(); // the handle a log-out keeps for the next log-in
            const QString path = dataFile(folder, file);
            ASSERT_TRUE(QFile::remove(path));
            try {
                if (serverOpen)
                    server->Connect();
                else
                    LocalServer::OpenFolder(folder.path(), localserver::Seed::Demo)->Connect();
                ADD_FAILURE() << "the log-in went through";
            } catch (const db::Error& e) {
                EXPECT_TRUE(e.Description().contains(QDir::toNativeSeparators(path))) << e.Description().toStdString();
                EXPECT_TRUE(e.Description().contains("missing")) << e.Description().toStdString();
            }
            EXPECT_FALSE(QFile::exists(path));
        }
    }
}

// A folder of the hospital's files with stray creation marks beside them is opened as it is: nothing of the
// demo hospital is written into it, whether its databases carry this program's marks or an older program's.
TEST(FirstStart, StrayCreationMarksBesideTheHospitalsFilesNeverBringTheDemo)
{
    for (const bool olderProgram : {false, true}) {
        SCOPED_TRACE(olderProgram ? "the files of an older program" : "the files of this program");
        QTemporaryDir folder;
        qlonglong patients = 0;
        {
            auto db = LocalServer::OpenFolder(folder.path(), localserver::Seed::Demo)->Connect();
            db->RunNative("DELETE FROM Password.tbPasswordMaster");
            db->RunNative("DELETE FROM Patient_Data.tbMaster WHERE rowid % 2 = 0");
            patients = rowsOf(*db, "Patient_Data..tbMaster");
            if (olderProgram)
                for (const QString& name : localserver::DatabaseNames())
                    db->RunNative(
                        QStringLiteral("PRAGMA \"%1\".user_version = 0; PRAGMA \"%1\".application_id = 0").arg(name));
        }
        for (const QString& name : localserver::DatabaseNames()) {
            QFile mark(dataFile(folder, name + ".db-creating"));
            ASSERT_TRUE(mark.open(QIODevice::WriteOnly));
        }
        auto db = LocalServer::OpenFolder(folder.path(), localserver::Seed::Demo)->Connect();
        EXPECT_EQ(rowsOf(*db, "Password..tbPasswordMaster"), 0);
        EXPECT_EQ(rowsOf(*db, "Patient_Data..tbMaster"), patients);
        EXPECT_EQ(QDir(folder.path()).entryList({"*-creating"}), QStringList());
    }
}

// A first start that runs out of disk at any point leaves no database marked settled without its rows: the next
// start builds the demo hospital whole, as a first start that never failed does.
TEST(FirstStart, AFirstStartStoppedByAFullDiskIsRetriedWhole)
{
    qint64 needed = 0;
    qlonglong patients = 0, users = 0;
    {
        QTemporaryDir folder;
        const qint64 plenty = qint64(1) << 40;
        {
            FullDisk disk(plenty);
            LocalServer::OpenFolder(folder.path(), localserver::Seed::Demo);
            needed = FullDisk::Written(plenty);
        }
        auto db = LocalServer::OpenFolder(folder.path())->Connect();
        patients = rowsOf(*db, "Patient_Data..tbMaster");
        users = rowsOf(*db, "Password..tbPasswordMaster");
    }
    ASSERT_GT(needed, 0);
    ASSERT_GT(patients, 20);
    for (const int eighth : {0, 1, 2, 3, 4, 5, 6, 7}) {
        const qint64 room = needed * eighth / 8;
        SCOPED_TRACE(std::to_string(room) + " bytes of room");
        QTemporaryDir folder;
        {
            FullDisk disk(room);
            EXPECT_THROW(LocalServer::OpenFolder(folder.path(), localserver::Seed::Demo), db::Error);
        }
        auto db = LocalServer::OpenFolder(folder.path(), localserver::Seed::Demo)->Connect();
        EXPECT_EQ(rowsOf(*db, "Patient_Data..tbMaster"), patients);
        EXPECT_EQ(rowsOf(*db, "Password..tbPasswordMaster"), users);
        QStringList marks = QDir(folder.path()).entryList({"*-creating"});
        EXPECT_EQ(marks, QStringList());
    }
}

// A line saved late in a long transaction writes no more to the disk before the commit than one of the first: what
// a statement may have to undo stays in memory, also after a statement that changed many lines at once, so
// that the two million lines of a hospital's history go in at the cost of their first.
TEST(LongTransaction, LinesAfterAStatementOfManyLinesWriteNothingBeforeTheCommit)
{
    QTemporaryDir folder;
    LocalServer::OpenFolder(folder.path());
    FullDisk disk(qint64(1) << 40);
    auto db = LocalServer::OpenFolder(folder.path())->Connect();
    const auto addLines = [&db](int from, int count) {
        for (int k = from; k < from + count; ++k)
            db->RunNative("INSERT INTO Billing.tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, DrCr, UserID) "
                          "VALUES (?1, ?2, 'LB', ?3, 'D', '00101')",
                          {QStringLiteral("%1").arg(k % 300, 7, 10, QLatin1Char('0')), QStringLiteral("L%1").arg(k),
                           100 + k % 50});
    };
    db->BeginTrans();
    addLines(0, 3000);
    db->RunNative("UPDATE Billing.tbBillDailyBill SET UserID = '00102'");
    const qint64 before = FullDisk::Writes();
    addLines(3000, 500);
    EXPECT_EQ(FullDisk::Writes() - before, 0);
    db->CommitTrans();
    EXPECT_EQ(rowsOf(*db, "Billing..tbTolvLedger"), 3500);
}

// An older folder whose carrying over the disk refuses is refused saying how much room the folder's disk has:
// "database or disk is full" alone left the clerk to guess whether freeing room would let the folder be carried, and
// SQLite says it also of writes it refused for another reason.
TEST(FullDiskCarryingOver, IsRefusedNamingTheRoomTheFoldersDiskHas)
{
    QTemporaryDir folder;
    LocalServer::OpenFolder(folder.path())->Connect()->RunNative("PRAGMA Billing.user_version = 0");
    QString told;
    {
        FullDisk disk(0);
        try {
            LocalServer::OpenFolder(folder.path());
        } catch (const localserver::FolderRefused& refused) {
            told = refused.Description();
        }
    }
    EXPECT_TRUE(
        told.contains(QRegularExpression("\\(database or disk is full; the disk of the folder has \\d+ MB free\\)")))
        << told.toStdString();
}

// A statement inside a transaction that changes more of a file than what it may have to undo is kept in memory for
// (16 MiB) writes that undoing to a file, and a constraint it breaks at its end takes back every page it changed
// from that file, the transaction going on: the file took the undoing whole (it was refused as a full disk).
TEST(LongTransaction, AStatementOfMoreThanTheMemoryKeptForItsUndoingIsUndoneWholeFromItsFile)
{
    QTemporaryDir folder;
    sqlite3* handle = LocalServer::OpenFolder(folder.path())->OpenHandle();
    const auto run = [handle](const char* sql) {
        EXPECT_EQ(sqlite3_exec(handle, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql << sqlite3_errmsg(handle);
    };
    const auto text = [handle](const char* sql) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr);
        QString value;
        if (sqlite3_step(statement) == SQLITE_ROW)
            value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
        return value;
    };
    run("CREATE TABLE Station.Lines (k INTEGER PRIMARY KEY, v TEXT NOT NULL)");
    run("WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 60000) "
        "INSERT INTO Station.Lines SELECT k, printf('%0390d', k) FROM n");
    run("INSERT INTO Station.Lines VALUES (60001, printf('%0390d', 60000))");
    run("CREATE INDEX Station.LinesByText ON Lines (v)");
    run("BEGIN");
    // The index made again as unique over the pages of the one dropped, its last two entries alike.
    run("DROP INDEX Station.LinesByText");
    EXPECT_NE(sqlite3_exec(handle, "CREATE UNIQUE INDEX Station.LinesByText ON Lines (v)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    EXPECT_EQ(sqlite3_extended_errcode(handle), SQLITE_CONSTRAINT_UNIQUE) << sqlite3_errmsg(handle);
    EXPECT_EQ(sqlite3_get_autocommit(handle), 0);
    run("CREATE INDEX Station.LinesByText ON Lines (v)");
    run("COMMIT");
    EXPECT_EQ(text("SELECT group_concat(quick_check) FROM pragma_quick_check(100, 'Station')"), "ok");
    EXPECT_EQ(text("SELECT count(*) FROM Station.Lines"), "60001");
    sqlite3_close_v2(handle);
}
