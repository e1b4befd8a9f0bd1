#include "platform/db/Error.h"
#include "platform/localserver/LocalConnection.h"
#include "platform/localserver/LocalServer.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using localserver::LocalServer;

namespace {

// What a server's databases hold, database by database: their marks, every object's definition and every table's
// count of rows.
QStringList Contents(LocalServer& server)
{
    std::unique_ptr<localserver::LocalConnection> db = server.Connect();
    const auto values = [&db](const QString& sql) {
        QStringList found;
        for (const QList<QVariant>& row : db->RunNative(sql).results.value(0).rows) {
            QStringList cells;
            for (const QVariant& cell : row)
                cells << cell.toString();
            found << cells.join('|');
        }
        return found;
    };
    QStringList contents;
    for (const QString& database : localserver::DatabaseNames()) {
        const QString schema = '"' + database + '"';
        contents << database + " marks " + values("PRAGMA " + schema + ".user_version").join(',') + " " +
                        values("PRAGMA " + schema + ".application_id").join(',');
        for (const QString& object : values("SELECT type || ' ' || name || ' ' || ifnull(sql, '') FROM " + schema +
                                            ".sqlite_master ORDER BY type, name"))
            contents << database + " " + object;
        for (const QString& table :
             values("SELECT name FROM " + schema +
                    ".sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY name"))
            contents << database + "." + table + " rows " +
                            values("SELECT count(*) FROM " + schema + ".\"" + table + '"').join(',');
    }
    return contents;
}

qlonglong TestRows(LocalServer& server)
{
    return server.Connect()
        ->RunNative("SELECT count(*) FROM Billing.tbTestCopy")
        .results.value(0)
        .rows.value(0)
        .value(0)
        .toLongLong();
}

} // namespace

// A copy starts as the server it was copied from stands, schema, marks and the demo's rows alike, and shares nothing
// with it or with another copy after: each test's fresh databases are made this way.
TEST(CopyInMemory, ACopyStartsAsTheOriginalStandsAndSharesNothingAfter)
{
    for (const localserver::Seed seed : {localserver::Seed::None, localserver::Seed::Demo}) {
        SCOPED_TRACE(seed == localserver::Seed::Demo ? "the demo hospital" : "the schema alone");
        const std::shared_ptr<LocalServer> original = LocalServer::OpenInMemory(seed);
        original->Connect()->RunNative("CREATE TABLE Billing.tbTestCopy (Name varchar(5))");
        original->Connect()->RunNative("INSERT INTO Billing.tbTestCopy VALUES ('first')");
        const QStringList before = Contents(*original);
        ASSERT_GT(before.size(), 100);

        const std::shared_ptr<LocalServer> copy = original->CopyInMemory();
        const std::shared_ptr<LocalServer> another = original->CopyInMemory();
        EXPECT_EQ(Contents(*copy), before);
        // A copy outlives its original, and is what a new server would be.
        EXPECT_EQ(Contents(*LocalServer::OpenInMemory(seed)->CopyInMemory()),
                  Contents(*LocalServer::OpenInMemory(seed)));

        copy->Connect()->RunNative("INSERT INTO Billing.tbTestCopy VALUES ('copy')");
        EXPECT_EQ(TestRows(*copy), 2);
        EXPECT_EQ(TestRows(*original), 1);
        EXPECT_EQ(TestRows(*another), 1);
        // The copy's tables are measured as the original's: a text beyond its column is refused there too.
        EXPECT_THROW(copy->Connect()->RunNative("INSERT INTO Billing.tbTestCopy VALUES ('too long')"), db::Error);
    }
}

TEST(CopyInMemory, ADataFolderIsNotCopied)
{
    QTemporaryDir folder;
    const std::shared_ptr<LocalServer> server = LocalServer::OpenFolder(folder.path());
    EXPECT_THROW(server->CopyInMemory(), db::Error);
}
