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
    EXPECT_EQ(rs.FieldIndex("lastname"), 1);
    EXPECT_THROW(rs.FieldIndex("NoSuchColumn"), db::Error);

    // Closing any copy closes the rows for all, and gives their memory back.
    const db::Recordset copy = rs;
    const QString name = copy.Data().rows[0][1].toString();
    EXPECT_FALSE(name.isDetached()); // shared with the row
    rs.Close();
    EXPECT_EQ(copy.State(), db::ObjectState::Closed);
    EXPECT_TRUE(copy.Eof());
    EXPECT_TRUE(copy.Data().rows.isEmpty());
    EXPECT_TRUE(name.isDetached()); // the row let it go
}

TEST(Recordset, AReleasedRowGivesBackItsValuesAndReadsAsNull)
{
    db::Recordset rs(twoRows());
    const db::Recordset copy = rs;
    const QString name = rs.Fields("LastName").Value().toString();
    rs.ReleaseRow();
    EXPECT_TRUE(name.isDetached()); // the row let its text go
    EXPECT_TRUE(copy.Fields("LastName").IsNull());
    EXPECT_TRUE(copy.Fields("HospNum").IsNull());
    rs.MoveNext();
    EXPECT_EQ(rs.Fields("HospNum").Text(), "00001235"); // the next row is whole
    EXPECT_EQ(rs.RecordCount(), 2);
    rs.MoveNext();
    rs.ReleaseRow(); // at the end: nothing to let go
    EXPECT_TRUE(rs.Eof());
}

TEST(Recordset, TextOfAValueIsWhatTheWindowsShow)
{
    db::ResultSet data;
    data.columns = {"AdmDate", "Midnight", "HB", "Sum", "Flag", "Count", "Name", "Nothing"};
    data.rows = {{QDateTime(QDate(2026, 12, 13), QTime(8, 5, 10)), QDateTime(QDate(2026, 3, 2), QTime(0, 0)), 1234.5,
                  0.1 + 0.2, true, qlonglong(12), QString(" DELA CRUZ "), QVariant()}};
    const db::Recordset rs(data);
    const QStringList expected = {"12/13/2026 8:05:10 AM", "3/2/2026", "1234.5", "0.3", "True", "12",
                                  " DELA CRUZ ",           ""};
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(rs.Fields(i).Text(), expected[i]) << data.columns[i].toStdString();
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
