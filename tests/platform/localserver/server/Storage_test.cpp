#include "platform/db/Command.h"
#include "platform/db/Error.h"
#include "platform/localserver/LocalConnection.h"
#include "platform/localserver/LocalServer.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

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
    EXPECT_EQ(count(*second, "Billing..tbShared"), 0);  // not committed yet: not seen, not blocking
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
    Traced() { localserver::SetStatementTrace([this](const QString& sql) { statements << sql; }); }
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
            db->RunNative("DELETE FROM Password.tbPasswordMaster WHERE UserName = 'CLERK'");
            users = count(*db, "Password..tbPasswordMaster");
            // An older program marked no database, and left Prepaid without a table.
            if (olderProgram)
                for (const QString& name : localserver::DatabaseNames())
                    db->RunNative(QStringLiteral("PRAGMA \"%1\".user_version = 0").arg(name));
        }
        {
            Traced opening;
            LocalServer::OpenFolder(folder.path(), localserver::Seed::Demo);
            EXPECT_EQ(opening.statements.filter(QRegularExpression("^\\s*INSERT", QRegularExpression::CaseInsensitiveOption)),
                      QStringList());
        }
        std::shared_ptr<LocalServer> server;
        {
            Traced opening;
            server = LocalServer::OpenFolder(folder.path(), localserver::Seed::Demo);
            EXPECT_LE(opening.statements.size(), localserver::DatabaseNames().size())
                << opening.statements.join('\n').toStdString();
        }
        EXPECT_EQ(count(*server->Connect(), "Password..tbPasswordMaster"), users);
    }
}

TEST(Storage, AnExistingDatabaseGainsTheTablesAndColumnsItsSchemaAddedSince)
{
    QTemporaryDir folder;
    {
        // A data folder of an older program: a table and a column missing, a row and a table of its own.
        auto db = LocalServer::OpenFolder(folder.path())->Connect();
        db->RunNative("DROP TABLE Billing.tbBilling_UserLogin");
        db->RunNative("ALTER TABLE Password.tbPasswordMaster DROP COLUMN UserName");
        db->RunNative("INSERT INTO Password.tbPasswordMaster (EmployeeID, LastName) VALUES ('00901', 'Kept')");
        db->RunNative("CREATE TABLE Billing.tbKeptByTheUser (Code varchar(10))");
        // An older program left no mark of the schema it wrote.
        for (const QString& name : localserver::DatabaseNames())
            db->RunNative(QStringLiteral("PRAGMA \"%1\".user_version = 0").arg(name));
    }
    auto db = LocalServer::OpenFolder(folder.path())->Connect();
    EXPECT_EQ(count(*db, "Billing..tbBilling_UserLogin"), 0);
    EXPECT_EQ(count(*db, "Billing..tbKeptByTheUser"), 0);
    EXPECT_EQ(db->ColumnType("Password", "tbPasswordMaster", "UserName"), QStringLiteral("varchar(20)"));
    db->Execute("UPDATE Password..tbPasswordMaster SET UserName = 'kept' WHERE EmployeeID = '00901'");
    // The added column compares as the schema declares it: case-insensitively.
    EXPECT_EQ(count(*db, "Password..tbPasswordMaster where UserName = 'KEPT'"), 1);
}
