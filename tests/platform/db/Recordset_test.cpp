#include "platform/db/Error.h"
#include "platform/db/PackedRows.h"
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

// The same row held as values and packed: every kind of value the servers send, and a few they do not.
TEST(Recordset, APackedListingReadsAsTheSameValuesAndTexts)
{
    db::ResultSet values;
    values.columns = {"AdmDate", "Midnight", "HB",   "Count", "Name",  "Accent",
                      "Empty",   "Nothing",  "Flag", "Bytes", "Manila"};
    values.rows = {{QDateTime(QDate(2026, 12, 13), QTime(8, 5, 10, 120)), QDateTime(QDate(2026, 3, 2), QTime(0, 0)),
                    1234.5, qlonglong(-12), QString(" DELA CRUZ "), QString::fromUtf8("PEÑA 漢"), QString(""),
                    QVariant(), true, QByteArray("\0x", 3),
                    QDateTime(QDate(2026, 12, 13), QTime(8, 5), Qt::OffsetFromUTC, 8 * 3600)},
                   {QVariant(), QVariant(), 0.1 + 0.2, qlonglong(0), QString("O'NEIL"), QVariant(), QVariant(),
                    QVariant(), false, QVariant(), QVariant()}};
    db::ResultSet packed;
    packed.columns = values.columns;
    packed.packed = std::make_shared<db::PackedRows>(int(values.columns.size()));
    for (const QList<QVariant>& row : values.rows) {
        for (const QVariant& value : row)
            packed.packed->AddValue(value);
        packed.packed->EndRow();
    }

    db::Recordset expected(values);
    db::Recordset rs(packed);
    EXPECT_TRUE(rs.Packed());
    ASSERT_EQ(rs.RecordCount(), 2);
    for (; !rs.Eof(); rs.MoveNext(), expected.MoveNext()) {
        for (int c = 0; c < rs.FieldCount(); ++c) {
            const QString name = values.columns[c];
            EXPECT_EQ(rs.Fields(c).Value(), expected.Fields(c).Value()) << name.toStdString();
            EXPECT_EQ(rs.Fields(c).Value().typeId(), expected.Fields(c).Value().typeId()) << name.toStdString();
            EXPECT_EQ(rs.FieldText(c), expected.Fields(c).Text()) << name.toStdString();
            EXPECT_EQ(expected.FieldText(c), expected.Fields(c).Text()) << name.toStdString();
        }
    }
    rs.MoveLast();
    EXPECT_EQ(rs.Fields("Name").Text(), "O'NEIL");
    EXPECT_THROW(rs.FieldText(11), db::Error);

    // A grid that wants every row gets them unpacked once.
    EXPECT_EQ(rs.Data().rows, values.rows);
    EXPECT_FALSE(rs.Packed());
}

TEST(Recordset, AClonedRecordsetMovesOnItsOwnAndOutlivesTheOriginal)
{
    auto rows = std::make_shared<db::PackedRows>(1);
    for (const char* name : {"SANTOS", "REYES", "CRUZ"}) {
        rows->AddValue(QString(name));
        rows->EndRow();
    }
    db::Recordset rs(db::ResultSet{{"Name"}, {}, rows});
    rs.MoveLast();
    db::Recordset clone = rs.Clone();
    EXPECT_EQ(clone.AbsolutePosition(), 1);
    clone.SetAbsolutePosition(2);
    EXPECT_EQ(clone.FieldText(0), "REYES");
    EXPECT_EQ(rs.FieldText(0), "CRUZ");
    for (const int outside : {0, 4})
        EXPECT_THROW(clone.SetAbsolutePosition(outside), db::Error) << outside;
    rs.Close();
    EXPECT_TRUE(clone.IsOpen());
    clone.SetAbsolutePosition(3);
    EXPECT_EQ(clone.FieldText(0), "CRUZ");
}

TEST(Recordset, APackedListingLetsItsRowsGoAsTheyAreRead)
{
    // Enough long rows to fill several blocks.
    const QString name = QString(400, QLatin1Char('N'));
    auto rows = std::make_shared<db::PackedRows>(2);
    for (int r = 0; r < 6000; ++r) {
        rows->AddValue(qlonglong(r));
        rows->AddValue(name);
        rows->EndRow();
    }
    EXPECT_THROW(rows->EndRow(), std::logic_error); // a row needs every cell
    db::ResultSet data;
    data.columns = {"Row", "Name"};
    data.packed = rows;
    db::Recordset rs(data);
    int read = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        ASSERT_EQ(rs.Fields("Row").Value().toLongLong(), read);
        ASSERT_EQ(rs.FieldText(1), name);
        rs.ReleaseRow();
        ++read;
    }
    EXPECT_EQ(read, 6000);
    rs.MoveFirst();
    EXPECT_TRUE(rs.Fields("Row").IsNull());
    rs.MoveLast();
    EXPECT_EQ(rs.FieldText(1), "");
    EXPECT_EQ(rs.RecordCount(), 6000);
}

// Texts of every length keep their bytes: the short ones carry their length in their cell's first byte, the
// longer ones (from 128 bytes) after it, and a row longer than a block of rows gets a block of its own.
TEST(PackedRows, KeepsTextsOfEveryLengthAcrossBlocks)
{
    const QList<qsizetype> lengths = {0, 1, 127, 128, 129, 5000, qsizetype(3) << 20, 7};
    auto textOf = [](qsizetype length, int row) { return QByteArray(length, char('A' + row % 26)); };
    db::PackedRows rows(3);
    const int count = 400;
    for (int r = 0; r < count; ++r) {
        const QByteArray text = textOf(lengths[r % lengths.size()], r);
        rows.AddText(text.constData(), text.size());
        rows.AddValue(qlonglong(r));
        rows.AddText("IN", 2);
        rows.EndRow();
    }
    ASSERT_EQ(rows.RowCount(), count);
    for (int r = 0; r < count; ++r) {
        const QByteArray text = textOf(lengths[r % lengths.size()], r);
        ASSERT_EQ(rows.TextBytes(r, 0)->toByteArray(), text) << r;
        ASSERT_EQ(rows.Value(r, 1).toLongLong(), r) << r;
        ASSERT_EQ(rows.Text(r, 2), "IN") << r;
    }
}

// A reader may let rows go while the listing is still being written, even every row of the block being
// written and in the middle of a row: the rows written after, and the half-written one, keep their cells.
TEST(PackedRows, RowsWrittenAfterTheirBlockWasLetGoKeepTheirCells)
{
    const QByteArray text(20000, 'X'); // blocks of the largest size, given back to the system when let go
    db::PackedRows rows(3);
    auto addRow = [&](int r) {
        rows.AddValue(qlonglong(r));
        rows.AddText(text.constData(), text.size());
        rows.AddDateTime(QDate(2026, 9, 1), QTime(8, 0));
        rows.EndRow();
    };
    int written = 0;
    for (; written < 300; ++written) // several blocks
        addRow(written);
    for (qsizetype r = 0; r < rows.RowCount(); ++r)
        rows.ReleaseRow(r);
    addRow(written++);
    rows.AddValue(qlonglong(written));
    rows.ReleaseRow(written - 1); // the only row of its block, the next one half written there
    rows.AddText(text.constData(), text.size());
    rows.AddDateTime(QDate(2026, 9, 1), QTime(8, 0));
    rows.EndRow();
    ++written;
    for (; written < 400; ++written)
        addRow(written);

    ASSERT_EQ(rows.RowCount(), 400);
    for (const auto& [row, column] : {std::pair(-1, 0), std::pair(400, 0), std::pair(0, -1), std::pair(0, 3)})
        EXPECT_THROW(rows.Value(row, column), std::out_of_range) << row << " " << column;
    for (int r = 0; r < 400; ++r) {
        SCOPED_TRACE(r);
        if (r <= 300) {
            EXPECT_TRUE(rows.IsNull(r, 1));
            continue;
        }
        EXPECT_EQ(rows.Value(r, 0).toLongLong(), r);
        EXPECT_EQ(rows.TextBytes(r, 1)->toByteArray(), text);
        EXPECT_EQ(rows.Value(r, 2), QVariant(QDateTime(QDate(2026, 9, 1), QTime(8, 0))));
    }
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
