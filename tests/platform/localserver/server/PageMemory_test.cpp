#include "ServerFixture.h"

#include "platform/localserver/PageMemory.h"
#include <sqlite3.h>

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

// Memory that SQLite moves between a page's size and other sizes keeps its bytes, and the slot it leaves is
// free again.
TEST(PageMemory, MemoryMovedBetweenAPageAndOtherSizesKeepsItsBytesAndFreesItsSlot)
{
    localserver::UsePageMemory();
    const std::size_t before = localserver::PageMemoryInUse().slotsInUse;
    const auto filled = [](const char* bytes, int count) {
        for (int i = 0; i < count; ++i)
            if (bytes[i] != char(i % 251))
                return false;
        return true;
    };
    auto* page = static_cast<char*>(sqlite3_malloc(4300));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(localserver::PageMemoryInUse().slotsInUse, before + 1);
    for (int i = 0; i < 4300; ++i)
        page[i] = char(i % 251);

    auto* large = static_cast<char*>(sqlite3_realloc(page, 100000));
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(localserver::PageMemoryInUse().slotsInUse, before);
    EXPECT_TRUE(filled(large, 4300));

    auto* again = static_cast<char*>(sqlite3_realloc(large, 4200));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(localserver::PageMemoryInUse().slotsInUse, before + 1);
    EXPECT_TRUE(filled(again, 4200));
    EXPECT_EQ(sqlite3_realloc(again, 4400), again); // a page's size stays in its slot
    sqlite3_free(again);
    EXPECT_EQ(localserver::PageMemoryInUse().slotsInUse, before);
}

// The library keeps no count of its memory: a count would lock a mutex and ask each block's size at every allocation
// and release of a statement's values, which no reader of the program uses. The setting holds only if it is made
// before the library starts, as the page memory is.
TEST_F(ServerTest, TheLibraryCountsNoMemoryItAllocates)
{
    db->RunNative(QStringLiteral("CREATE TABLE Billing.tbCounted (Text varchar(100))"));
    db->RunNative(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
                                 "INSERT INTO Billing.tbCounted SELECT printf('%05d', i) FROM n"));
    EXPECT_EQ(db->RunNative(QStringLiteral("SELECT count(DISTINCT Text) FROM Billing.tbCounted"))
                  .results.value(0)
                  .rows.value(0)
                  .value(0)
                  .toLongLong(),
              500);
    EXPECT_EQ(sqlite3_memory_used(), 0);
    EXPECT_EQ(sqlite3_memory_highwater(0), 0);
}

} // namespace
