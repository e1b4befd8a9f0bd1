/*
 * Binds a small in-memory recordset to the grid and reads captions, texts and alignment back, both
 * through the grid's getters and through its Qt model. A second test checks the value-to-text rule
 * by itself, through a static function that needs no grid.
 */
#include "platform/ui/DataGrid.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// The second record's NULL date and zero balance sit beside a full first record, so that one bind
// covers both an empty cell and an ordinary one.
db::Recordset sampleRecordset()
{
    db::ResultSet data;
    data.columns = QStringList{QStringLiteral("HospNum"), QStringLiteral("AdmDate"), QStringLiteral("Balance")};
    data.rows = {
        {QStringLiteral("000123"), QDateTime(QDate(2026, 1, 5), QTime(0, 0)), 1500.25},
        {QStringLiteral("000124"), QVariant(), 0.0},
    };
    return db::Recordset(data);
}

TEST(DataGrid, ShowsTheRecordsetsFieldsAndRows)
{
    ui::DataGrid grid;
    grid.SetDataSource(sampleRecordset());
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.Cols(), 3);
    EXPECT_EQ(grid.ColumnCaption(1), QStringLiteral("AdmDate"));
    EXPECT_EQ(grid.Text(0, 1), QStringLiteral("01/05/2026"));
    EXPECT_EQ(grid.Text(1, 1), QString());
    EXPECT_EQ(grid.Text(0, 2), QStringLiteral("1500.25"));
    // A numeric field is aligned to the right without any column setting.
    EXPECT_EQ(grid.model()->index(0, 2).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignRight | Qt::AlignVCenter);
    grid.SetColumnCaption(0, QStringLiteral("Hospital No."));
    EXPECT_EQ(grid.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Hospital No."));
    EXPECT_THROW(grid.Text(2, 0), std::out_of_range);
    EXPECT_EQ(grid.Row(), -1);
    grid.SetRow(1);
    EXPECT_EQ(grid.Row(), 1);

    // Rebinding replaces the whole shape, so nothing of the three earlier columns remains.
    grid.SetDataSource(db::Recordset());
    EXPECT_EQ(grid.Rows(), 0);
    EXPECT_EQ(grid.Cols(), 0);
}

TEST(DataGrid, DisplayTextOfValues)
{
    // An invalid QVariant, which is how the sample's NULL arrives, becomes an empty text.
    const std::pair<QVariant, QString> cases[] = {
        {QVariant(), ""},
        {QDate(2026, 2, 3), "02/03/2026"},
        {QDateTime(QDate(2026, 2, 3), QTime(0, 0)), "02/03/2026"},
        {QDateTime(QDate(2026, 2, 3), QTime(14, 5, 9)), "02/03/2026 2:05:09 PM"},
        {true, "True"},
        {42, "42"},
        {QStringLiteral("text"), "text"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(ui::DataGrid::DisplayText(value), text) << value.toString().toStdString();
}

} // namespace
