#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"

#include <gtest/gtest.h>

namespace {

db::ResultSet twoRows()
{
    db::ResultSet data;
    data.columns = {"HospNum", "LastName"};
    data.rows = {{QString("00001234"), QString("DELA CRUZ")}, {QString("00001235"), QVariant()}};
    return data;
}

TEST(Recordset, WalksRowsAndReadsFieldsByNameInAnyCase)
{
    db::Recordset rs(twoRows());
    EXPECT_EQ(rs.RecordCount(), 2);
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Fields("hospnum").Text(), "00001234");
    rs.MoveNext();
    EXPECT_TRUE(rs.Fields("LASTNAME").IsNull());
    EXPECT_EQ(rs.Fields(1).Text(), "");
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    EXPECT_THROW(rs.Fields("HospNum"), db::Error);
    rs.MoveFirst();
    EXPECT_EQ(rs.Fields("HospNum").Text(), "00001234");
    EXPECT_THROW(rs.Fields("NoSuchColumn"), db::Error);
    rs.Close();
    EXPECT_EQ(rs.State(), db::ObjectState::Closed);
}

TEST(Recordset, EmptyResultIsAtBothEnds)
{
    db::ResultSet data;
    data.columns = {"x"};
    db::Recordset rs(data);
    EXPECT_TRUE(rs.Eof());
    EXPECT_TRUE(rs.Bof());
    EXPECT_EQ(rs.RecordCount(), 0);
}

TEST(SqlText, QuoteDoublesApostrophesOnly)
{
    EXPECT_EQ(db::Quote("DELA CRUZ"), "'DELA CRUZ'");
    EXPECT_EQ(db::Quote("O'NEIL"), "'O''NEIL'");
    EXPECT_EQ(db::Quote("x'; DROP TABLE t --"), "'x''; DROP TABLE t --'");
    EXPECT_EQ(db::Quote(""), "''");
}

} // namespace
