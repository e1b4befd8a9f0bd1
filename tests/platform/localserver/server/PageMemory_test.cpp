#include "ServerFixture.h"
#include "platform/localserver/PageMemory.h"

namespace {

// A cache that fills with a table's pages takes them in slots and holds them whole (each page read back as
// written, none overlapping another); the slots come back with the handles that held them.
TEST_F(ServerTest, CachedPagesTakeSlotsAndGiveThemBackWithTheirHandles)
{
    const std::size_t before = localserver::PageMemoryInUse().slotsInUse;
    db->RunNative(QStringLiteral("CREATE TABLE Billing.tbPages (Id int, Text varchar(4000))"));
    db->RunNative(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                                 "INSERT INTO Billing.tbPages SELECT i, printf('%04d', i) || "
                                 "replace(hex(zeroblob(500)), '0', 'x') || printf('%04d', i) FROM n"));
    std::unique_ptr<localserver::LocalConnection> reader = server->Connect();
    const QList<QVariant> read =
        reader
            ->RunNative(QStringLiteral("SELECT count(*), sum(substr(Text, 1, 4) = printf('%04d', Id) AND "
                                       "substr(Text, length(Text) - 3) = printf('%04d', Id) AND length(Text) = 1008) "
                                       "FROM Billing.tbPages"))
            .results.value(0)
            .rows.value(0);
    EXPECT_EQ(read.value(0).toLongLong(), 2000);
    EXPECT_EQ(read.value(1).toLongLong(), 2000); // every row whole
    EXPECT_GT(localserver::PageMemoryInUse().slotsInUse, before + 500);

    reader.reset();
    db.reset();
    server.reset();
    EXPECT_LE(localserver::PageMemoryInUse().slotsInUse, before);
}

} // namespace
