#include "platform/db/Error.h"
#include "platform/localserver/LocalConnection.h"
#include "platform/localserver/LocalServer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <ctime>
#include <functional>
#include <limits>
#include <thread>
#include <vector>

using localserver::LocalConnection;
using localserver::LocalServer;

namespace login_again_review {

QString reviewValue(LocalConnection& db, const QString& sql)
{
    try {
        return db.Execute(sql).Fields(0).Value().toString();
    } catch (const db::Error& e) {
        return e.Description();
    }
}

QString reviewNativeValue(LocalConnection& db, const QString& sql)
{
    try {
        return db.RunNative(sql).results.value(0).rows.value(0).value(0).toString();
    } catch (const db::Error& e) {
        return e.Description();
    }
}

// The text comparison of a session that made the server's own collation tell letter case apart.
int compareBinary(void*, int leftSize, const void* left, int rightSize, const void* right)
{
    const int common = std::min(leftSize, rightSize);
    const int order = std::memcmp(left, right, size_t(common));
    return order != 0 ? order : leftSize - rightSize;
}

// The name under which the data folder's last database is attached (re-attaching it keeps its place).
QString reviewLastAttached(LocalConnection& db)
{
    const auto rows = db.RunNative("SELECT name FROM pragma_database_list ORDER BY seq DESC").results.value(0).rows;
    return rows.value(0).value(0).toString();
}

QString reviewFile(const QTemporaryDir& folder, const QString& name)
{
    return QDir(folder.path()).filePath(name);
}

} // namespace login_again_review

using login_again_review::reviewFile;
using login_again_review::reviewLastAttached;
using login_again_review::reviewNativeValue;
using login_again_review::reviewValue;

// What a session leaves behind that a look at its handle's settings may miss, yet changes what the next session
// gets: the server's text collation replaced under its own name, the last database attached again under its name
// and path but read-only, a journal made a write-ahead log in the file itself, the program's memory limits set by a
// statement, and a file lock kept by a locking mode set back to normal without touching the file again.
TEST(LogInAgainReview, WhatASessionLeavesBehindASettingThatReadsAsNewNeverReachesTheNextLogIn)
{
    struct Case {
        const char* leftover;
        std::function<void(LocalConnection&, const QString& folder)> leave;
        std::function<QString(LocalConnection&, const QString& folder)> read;
    };
    const Case cases[] = {
        {"the text collation replaced by one that tells case apart",
         [](LocalConnection& db, const QString&) {
             ASSERT_EQ(sqlite3_create_collation_v2(db.Handle(), "TSQL_CI", SQLITE_UTF8, nullptr,
                                                   &login_again_review::compareBinary, nullptr),
                       SQLITE_OK);
         },
         [](LocalConnection& db, const QString&) {
             return reviewValue(db, "Select count(*) from Billing..tbShared where Code = 'a'");
         }},
        {"the last database attached again read-only",
         [](LocalConnection& db, const QString& folder) {
             const QString name = reviewLastAttached(db);
             db.RunNative("DETACH DATABASE \"" + name + "\"");
             db.RunNative("ATTACH DATABASE ?1 AS \"" + name + "\"",
                          {"file:" + QDir(folder).filePath(name + ".db") + "?mode=ro"});
         },
         [](LocalConnection& db, const QString&) {
             const QString name = reviewLastAttached(db);
             return reviewNativeValue(db, "CREATE TABLE \"" + name + "\".tbReviewProbe (Code text)") + "|" +
                    reviewNativeValue(db, "DROP TABLE IF EXISTS \"" + name + "\".tbReviewProbe");
         }},
        {"the billing database's journal made a write-ahead log",
         [](LocalConnection& db, const QString&) { db.RunNative("PRAGMA Billing.journal_mode = WAL"); },
         [](LocalConnection& db, const QString&) { return reviewNativeValue(db, "PRAGMA Billing.journal_mode"); }},
        // Limits of the whole program's memory, set by a statement on the session's handle.
        {"hard_heap_limit",
         [](LocalConnection& db, const QString&) { db.RunNative("PRAGMA hard_heap_limit = 50000000"); },
         [](LocalConnection& db, const QString&) { return reviewNativeValue(db, "PRAGMA hard_heap_limit"); }},
        {"soft_heap_limit",
         [](LocalConnection& db, const QString&) { db.RunNative("PRAGMA soft_heap_limit = 50000000"); },
         [](LocalConnection& db, const QString&) { return reviewNativeValue(db, "PRAGMA soft_heap_limit"); }},
        {"an exclusive lock kept after the locking mode went back to normal",
         [](LocalConnection& db, const QString&) {
             db.RunNative("PRAGMA Billing.locking_mode = EXCLUSIVE");
             db.Execute("INSERT INTO Billing..tbShared (Code) VALUES ('B')");
             db.RunNative("PRAGMA Billing.locking_mode = NORMAL");
         },
         // Another workstation's program reads the billing database while this one sits logged out.
         [](LocalConnection&, const QString& folder) {
             sqlite3* other = nullptr;
             sqlite3_open_v2(QDir(folder).filePath("Billing.db").toUtf8().constData(), &other, SQLITE_OPEN_READONLY,
                             nullptr);
             const int rc = sqlite3_exec(other, "SELECT count(*) FROM tbShared", nullptr, nullptr, nullptr);
             sqlite3_close_v2(other);
             return QString::fromUtf8(sqlite3_errstr(rc));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leftover);
        QTemporaryDir folder;
        {
            auto db = LocalServer::OpenFolder(folder.path())->Connect();
            db->RunNative("CREATE TABLE Billing.tbShared (Code varchar(10) COLLATE TSQL_CI)");
            db->Execute("INSERT INTO Billing..tbShared (Code) VALUES ('A')");
        }
        auto server = LocalServer::OpenFolder(folder.path());
        QString fresh;
        {
            auto session = server->Connect();
            fresh = c.read(*session, folder.path());
            c.leave(*session, folder.path());
            EXPECT_NE(c.read(*session, folder.path()).toStdString(), fresh.toStdString()) << "the session left nothing";
        }
        // The next log-in on the folder: the handle the last session gave back, if it was kept.
        auto next = server->Connect();
        EXPECT_EQ(c.read(*next, folder.path()).toStdString(), fresh.toStdString());
        sqlite3_hard_heap_limit64(0);
        sqlite3_soft_heap_limit64(0);
    }
}

// A session that read and saved as a window does, and one that only read a report, leave their handle for the
// next log-in, which then starts with no last row id and no changed rows.
TEST(LogInAgainReview, ACleanSessionsHandleIsTakenByTheNextLogInAndStartsWithNoCounts)
{
    QTemporaryDir folder;
    auto server = LocalServer::OpenFolder(folder.path());
    server->Connect()->RunNative("CREATE TABLE Billing.tbShared (ID integer PRIMARY KEY, Code varchar(10))");
    sqlite3* used = nullptr;
    QString freshIdentity, freshRowCount;
    {
        auto session = server->Connect();
        freshIdentity = reviewValue(*session, "Select @@IDENTITY");
        freshRowCount = reviewValue(*session, "Select @@ROWCOUNT");
        used = session->Handle();
        session->BeginTrans();
        for (int k = 0; k < 5; ++k)
            session->Execute("INSERT INTO Billing..tbShared (Code) VALUES ('A')");
        session->CommitTrans();
        session->Execute("UPDATE Billing..tbShared SET Code = 'B'");
        session->ExecuteReadOnly("SELECT Code FROM Billing..tbShared");
    }
    auto next = server->Connect();
    EXPECT_EQ(next->Handle(), used);
    EXPECT_EQ(reviewValue(*next, "Select @@IDENTITY"), freshIdentity);
    EXPECT_EQ(reviewValue(*next, "Select @@ROWCOUNT"), freshRowCount);
}

// Folders that are not the hospital's whole set of databases: a killed first start left only empty files with
// their creation marks (built again whole), and a database missing beside a stray mark of its own among the
// hospital's other files (refused naming it; the mark makes no first start of one database).
TEST(LogInAgainReview, AFolderOfEmptyMarkedFilesIsBuiltAgainAndOneMissingFileBesideItsMarkIsRefused)
{
    qlonglong patients = 0;
    {
        QTemporaryDir folder;
        patients = LocalServer::OpenFolder(folder.path(), localserver::Seed::Demo)
                       ->Connect()
                       ->Execute("Select count(*) from Patient_Data..tbMaster")
                       .Fields(0)
                       .Value()
                       .toLongLong();
        ASSERT_GT(patients, 0);
    }
    {
        SCOPED_TRACE("every file empty and marked");
        QTemporaryDir folder;
        for (const QString& name : localserver::DatabaseNames()) {
            QFile file(reviewFile(folder, name + ".db"));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            QFile mark(reviewFile(folder, name + ".db-creating"));
            ASSERT_TRUE(mark.open(QIODevice::WriteOnly));
        }
        auto db = LocalServer::OpenFolder(folder.path(), localserver::Seed::Demo)->Connect();
        EXPECT_EQ(db->Execute("Select count(*) from Patient_Data..tbMaster").Fields(0).Value().toLongLong(), patients);
        EXPECT_EQ(QDir(folder.path()).entryList({"*-creating"}), QStringList());
    }
    for (const bool everyMark : {false, true}) {
        SCOPED_TRACE(everyMark ? "Billing.db missing, every database marked"
                               : "Billing.db missing beside its own mark");
        QTemporaryDir folder;
        LocalServer::OpenFolder(folder.path(), localserver::Seed::Demo)
            ->Connect()
            ->RunNative("DELETE FROM Patient_Data.tbMaster WHERE rowid % 2 = 0");
        const QString billing = reviewFile(folder, "Billing.db");
        ASSERT_TRUE(QFile::remove(billing));
        for (const QString& name : localserver::DatabaseNames())
            if (everyMark || name == "Billing") {
                QFile mark(reviewFile(folder, name + ".db-creating"));
                ASSERT_TRUE(mark.open(QIODevice::WriteOnly));
            }
        try {
            auto db = LocalServer::OpenFolder(folder.path(), localserver::Seed::Demo)->Connect();
            ADD_FAILURE() << "the log-in went through; patients now "
                          << reviewValue(*db, "Select count(*) from Patient_Data..tbMaster").toStdString() << " (of "
                          << (patients + 1) / 2 << " kept), the new billing database's settings rows "
                          << reviewValue(*db, "Select count(*) from Billing..tbHospitalInfo").toStdString();
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.Description().contains(QDir::toNativeSeparators(billing))) << e.Description().toStdString();
        }
        EXPECT_FALSE(QFile::exists(billing));
    }
}

// A database file whose header is whole but whose pages are not (a copy cut off and filled with other bytes) is
// refused at log-in naming it, and is left as it was.
TEST(LogInAgainReview, ADatabaseWithAWholeHeaderAndDamagedPagesIsRefusedNamingIt)
{
    QTemporaryDir folder;
    LocalServer::OpenFolder(folder.path(), localserver::Seed::Demo);
    const QString path = reviewFile(folder, "Patient_Data.db");
    QByteArray content;
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        content = file.readAll();
    }
    ASSERT_GT(content.size(), 8192);
    for (qsizetype at = 100; at < content.size(); ++at)
        content[at] = char(0xA5 ^ (at * 31));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }
    try {
        auto db = LocalServer::OpenFolder(folder.path(), localserver::Seed::Demo)->Connect();
        db->Execute("Select count(*) from Patient_Data..tbMaster");
        ADD_FAILURE() << "the folder opened and was read";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.Description().contains(QDir::toNativeSeparators(path))) << e.Description().toStdString();
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), content);
}

// A layout's command on the embedded server: one query or one call, nothing that writes, whatever hides it.
TEST(LogInAgainReview, ALayoutsCommandThatHidesAWriteIsRefusedAndChangesNothing)
{
    QTemporaryDir folder;
    auto server = LocalServer::OpenFolder(folder.path());
    auto db = server->Connect();
    db->RunNative("CREATE TABLE Billing.tbTestItem (Code varchar(10) COLLATE TSQL_CI, Amount money)");
    db->Execute("INSERT INTO Billing..tbTestItem (Code, Amount) VALUES ('A', 10)");
    const char* refused[] = {
        "SELECT Code FROM Billing..tbTestItem -- a note\nDELETE FROM Billing..tbTestItem",
        "SELECT Code FROM Billing..tbTestItem /* ; */ DELETE FROM Billing..tbTestItem",
        "SELECT '/*' AS Code DELETE FROM Billing..tbTestItem /* */",
        "SELECT [it's] = Code FROM Billing..tbTestItem DELETE FROM Billing..tbTestItem --'",
        "SELECT Code INTO Billing..tbCopy FROM Billing..tbTestItem",
        "SELECT Code FROM Billing..tbTestItem UNION SELECT Code INTO tbCopy FROM Billing..tbTestItem",
        "SELECT Code FROM Billing..tbTestItem\nGO\nDELETE FROM Billing..tbTestItem",
        "UPDATE Billing..tbTestItem SET Amount = 0",
        "SELECT Code FROM Billing..tbTestItem; UPDATE Billing..tbTestItem SET Amount = 0",
        "EXEC sp_executesql N'DELETE FROM Billing..tbTestItem'",
    };
    for (const char* sql : refused) {
        SCOPED_TRACE(sql);
        EXPECT_THROW(db->ExecuteReadOnly(sql), db::Error);
        EXPECT_EQ(reviewValue(*db, "Select count(*) from Billing..tbTestItem where Amount = 10"), "1");
    }
    // A comment within a comment closes at its first end mark here, at the last one on the hospital's server:
    // whichever way the command is read, nothing is deleted.
    try {
        db->ExecuteReadOnly("SELECT Code FROM Billing..tbTestItem /* /* */ ; DELETE FROM Billing..tbTestItem; "
                            "RELEASE x; COMMIT; DELETE FROM Billing..tbTestItem; /* */ */");
    } catch (const db::Error&) {
    }
    EXPECT_EQ(reviewValue(*db, "Select count(*) from Billing..tbTestItem"), "1");
    // Text that only looks like a second statement is one query.
    EXPECT_EQ(db->ExecuteReadOnly("SELECT count(*) FROM Billing..tbTestItem WHERE Code <> 'a''; DELETE --'")
                  .Fields(0)
                  .Value()
                  .toInt(),
              1);
    // Inside a save's transaction the command's own work is undone and the save's is kept.
    db->BeginTrans();
    db->Execute("INSERT INTO Billing..tbTestItem (Code, Amount) VALUES ('B', 20)");
    EXPECT_EQ(db->ExecuteReadOnly("SELECT count(*) FROM Billing..tbTestItem").Fields(0).Value().toInt(), 2);
    db->CommitTrans();
    EXPECT_EQ(reviewValue(*db, "Select count(*) from Billing..tbTestItem"), "2");
}

// A database file that SQLite opens but that is not the hospital's database of that name (a new empty file made
// by a database tool after the file was lost, another database's file copied under its name) is refused at log-in
// naming it, and gains none of the database's tables.
TEST(LogInAgainReview, AnotherDatabaseInPlaceOfALostOneIsRefusedNamingIt)
{
    const auto emptyByATool = [](const QString& path, const QTemporaryDir&) {
        sqlite3* tool = nullptr;
        sqlite3_open(path.toUtf8().constData(), &tool);
        sqlite3_exec(tool, "CREATE TABLE t (a); DROP TABLE t;", nullptr, nullptr, nullptr);
        sqlite3_close(tool);
    };
    const auto copyOf = [](const char* other) {
        return [other](const QString& path, const QTemporaryDir& folder) {
            ASSERT_TRUE(QFile::copy(reviewFile(folder, other), path));
        };
    };
    // A copy of another database as an older program left it: no mark naming a database or a schema.
    const auto olderCopyOf = [](const char* other) {
        return [other](const QString& path, const QTemporaryDir& folder) {
            ASSERT_TRUE(QFile::copy(reviewFile(folder, other), path));
            sqlite3* tool = nullptr;
            sqlite3_open(path.toUtf8().constData(), &tool);
            sqlite3_exec(tool, "PRAGMA user_version = 0; PRAGMA application_id = 0", nullptr, nullptr, nullptr);
            sqlite3_close(tool);
        };
    };
    struct Case {
        const char* file;
        const char* table; // one of its tables
        const char* put;
        std::function<void(const QString& path, const QTemporaryDir& folder)> make;
    };
    const Case cases[] = {
        {"Billing.db", "tbBillDailyBill", "an empty database made by a tool", emptyByATool},
        {"Billing.db", "tbBillDailyBill", "the prepaid database's copy", copyOf("Prepaid.db")},
        {"Password.db", "tbPasswordMaster", "an empty database made by a tool", emptyByATool},
        {"Password.db", "tbPasswordMaster", "the station database's copy", copyOf("Station.db")},
        {"Password.db", "tbPasswordMaster", "an older program's station database", olderCopyOf("Station.db")},
        {"Patient_Data.db", "tbMaster", "an older program's billing database", olderCopyOf("Billing.db")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.put);
        QTemporaryDir folder;
        LocalServer::OpenFolder(folder.path(), localserver::Seed::Demo);
        const QString path = reviewFile(folder, c.file);
        ASSERT_TRUE(QFile::remove(path));
        c.make(path, folder);
        try {
            LocalServer::OpenFolder(folder.path(), localserver::Seed::Demo)->Connect();
            ADD_FAILURE() << "the log-in went through";
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.Description().contains(QDir::toNativeSeparators(path))) << e.Description().toStdString();
        }
        sqlite3* tool = nullptr;
        sqlite3_open_v2(path.toUtf8().constData(), &tool, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(
            tool,
            (QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = '") + c.table + "'").toUtf8().constData(),
            -1, &stmt, nullptr);
        sqlite3_step(stmt);
        EXPECT_EQ(sqlite3_column_int(stmt, 0), 0) << "the database's tables were made in it";
        sqlite3_finalize(stmt);
        sqlite3_close(tool);
    }
}

// Workstation sessions that log in and out on many threads at once never share a handle: each reads and saves
// its own rows.
TEST(LogInAgainReview, LogInsAndLogOutsOnManyThreadsNeverShareAHandle)
{
    QTemporaryDir folder;
    auto server = LocalServer::OpenFolder(folder.path());
    server->Connect()->RunNative("CREATE TABLE Billing.tbShared (Code varchar(10))");
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t)
        threads.emplace_back([&, t] {
            for (int k = 0; k < 20; ++k) {
                try {
                    auto db = server->Connect();
                    db->SetCommandTimeout(0);
                    db->BeginTrans();
                    db->Execute(QStringLiteral("INSERT INTO Billing..tbShared (Code) VALUES ('T%1')").arg(t));
                    if (db->Execute(QStringLiteral("Select count(*) from Billing..tbShared where Code = 'T%1'").arg(t))
                            .Fields(0)
                            .Value()
                            .toInt() != k + 1)
                        ++failures;
                    db->CommitTrans();
                } catch (const db::Error&) {
                    ++failures;
                }
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(reviewValue(*server->Connect(), "Select count(*) from Billing..tbShared"), "120");
}
