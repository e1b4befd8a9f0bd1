/*
 * Fills QTreeWidgets from recordsets built in memory and checks the rows, icons, progress bar and
 * errors that result. The same kColumns array goes first to SetListColumns, which sets up the
 * headings, and then to FillList, which looks up a field for each column. A ListFillOptions adds
 * callbacks that see the current row, to choose it or name its icon, and a bar to move. A fill
 * that throws must leave the list with the rows it had before the call.
 */
#include "platform/db/Error.h"
#include "platform/ui/ListHelpers.h"
#include "platform/ui/Twips.h"

#include <QElapsedTimer>
#include <QProgressBar>
#include <QSignalSpy>
#include <QThread>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The second field is spelled "lastname" while stays() names it "LastName", so a fill also depends
// on field lookup ignoring case.
const ui::ListColumn kColumns[] = {
    {"Hosp #", 1000, "HospNum"},
    {"Last Name", 1800, "lastname"},
    {"Adm Date", 1200, "AdmDate"},
};

// n stays: hospital number, name (NULL for every third), admission date, kind of stay.
db::Recordset stays(int n)
{
    // PatientType has no entry in kColumns, so it never becomes a cell; a row callback can still
    // read it. Even rows are IN and odd rows OUT, and rows 2, 5, 8 and so on have no name.
    db::ResultSet data;
    data.columns = {"HospNum", "LastName", "AdmDate", "PatientType"};
    for (int i = 0; i < n; ++i)
        data.rows.append({QString::number(1000 + i), i % 3 == 2 ? QVariant() : QVariant(QString("SANTOS")),
                          QDateTime(QDate(2026, 9, 3), QTime(8, 13)), QString(i % 2 ? "OUT" : "IN")});
    return db::Recordset(data);
}

QStringList rowTexts(const QTreeWidget& list, int row)
{
    QStringList texts;
    for (int c = 0; c < list.columnCount(); ++c)
        texts << list.topLevelItem(row)->text(c);
    return texts;
}

TEST(ListHelpers, ColumnsAreHeadingsWidthsAndTheFieldsWhoseTextTheCellsShow)
{
    QTreeWidget list;
    // This leftover row shows that setting the columns also empties the list.
    list.addTopLevelItem(new QTreeWidgetItem(QStringList{"old"}));
    ui::SetListColumns(list, kColumns);
    EXPECT_EQ(list.topLevelItemCount(), 0);
    ASSERT_EQ(list.columnCount(), 3);
    EXPECT_EQ(list.headerItem()->text(1), "Last Name");
    EXPECT_EQ(list.columnWidth(1), ui::Twips(1800));

    db::Recordset rs = stays(3);
    EXPECT_EQ(ui::FillList(list, rs, kColumns), 3);
    // The fill reads the recordset to its end, so a second fill needs a fresh one.
    EXPECT_TRUE(rs.Eof());
    EXPECT_EQ(rowTexts(list, 0), QStringList({"1000", "SANTOS", "9/3/2026 8:13:00 AM"}));
    EXPECT_EQ(rowTexts(list, 2), QStringList({"1002", "", "9/3/2026 8:13:00 AM"}));

    // HospNum is found but the other two fields are not. The call must throw and leave the three
    // rows of the earlier fill in place.
    db::Recordset unknown(db::ResultSet{{"HospNum"}, {{QString("1")}}});
    EXPECT_THROW(ui::FillList(list, unknown, kColumns), db::Error);
    EXPECT_EQ(list.topLevelItemCount(), 3);
}

TEST(ListHelpers, ALongFillAddsItsRowsAtOnceSharesItsIconsAndLeavesTheBarFull)
{
    QTreeWidget list;
    ui::SetListColumns(list, kColumns);
    QProgressBar bar;
    // Adding 1000 rows one by one would emit this signal 1000 times; a single signal shows they
    // went in as one batch.
    QSignalSpy inserted(list.model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy moved(&bar, &QProgressBar::valueChanged);

    ui::ListFillOptions fill;
    fill.progress = &bar;
    // Position 3, counted from 0, is PatientType in the column order of stays().
    fill.rowIconKey = [type = 3](const db::Recordset& row) { return row.Fields(type).Text() == "IN" ? "In" : "Out"; };
    fill.icons = {{"In", QIcon(QPixmap(4, 4))}, {"Out", QIcon(QPixmap(4, 4))}};
    db::Recordset rs = stays(1000);
    QElapsedTimer filling;
    filling.start();
    EXPECT_EQ(ui::FillList(list, rs, kColumns, fill), 1000);

    EXPECT_EQ(inserted.count(), 1);
    // A fill quicker than a step of the bar moves it from 0 straight to full, not through every hundredth.
    EXPECT_LE(moved.count(), 2 + filling.elapsed() / ui::kProgressStepMs);
    EXPECT_EQ(bar.value(), bar.maximum());
    EXPECT_FALSE(bar.isVisible());
    EXPECT_EQ(list.topLevelItem(2)->data(0, ui::kIconKeyRole).toString(), "In");
    EXPECT_EQ(list.topLevelItem(3)->data(0, ui::kIconKeyRole).toString(), "Out");
    // Copies of one QIcon keep its cacheKey, so equal keys on rows 0 and 998, both IN, mean they
    // share one icon.
    EXPECT_EQ(list.topLevelItem(0)->icon(0).cacheKey(), list.topLevelItem(998)->icon(0).cacheKey());
    EXPECT_EQ(list.topLevelItem(1)->icon(0).cacheKey(), fill.icons["Out"].cacheKey());
}

// A slow fill moves the bar while it reads, in hundredths, each move a step's time after the last.
TEST(ListHelpers, ASlowFillMovesTheBarAsItReadsNoOftenerThanAStep)
{
    QTreeWidget list;
    ui::SetListColumns(list, kColumns);
    QProgressBar bar;
    QList<qint64> movedAt;
    QList<int> values;
    QElapsedTimer clock;
    clock.start();
    // A new QProgressBar holds a value below its minimum, so setting it to 0 counts as a change
    // and is recorded as the first move.
    QObject::connect(&bar, &QProgressBar::valueChanged, [&](int value) {
        movedAt << clock.elapsed();
        values << value;
    });
    ui::ListFillOptions fill;
    fill.progress = &bar;
    // Sleeping in the row callback slows the read itself: 100 rows at 3 ms or more take at least
    // 300 ms.
    fill.rowWanted = [](const db::Recordset&) {
        QThread::msleep(3);
        return true;
    };
    db::Recordset rs = stays(100);
    EXPECT_EQ(ui::FillList(list, rs, kColumns, fill), 100);

    ASSERT_GE(values.size(), 4); // 0, then a move at least every 40 ms of 300, and full
    EXPECT_EQ(values.first(), 0);
    EXPECT_EQ(values.last(), 100);
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    for (qsizetype i = 2; i + 1 < movedAt.size(); ++i) // the first move after 0 and the full bar aside
        EXPECT_GE(movedAt[i] - movedAt[i - 1], ui::kProgressStepMs);
}

TEST(ListHelpers, AChoiceOfRowsListsOnlyThoseAndAFailingChoiceAddsNone)
{
    QTreeWidget list;
    ui::SetListColumns(list, kColumns);
    ui::ListFillOptions fill;
    fill.rowWanted = [](const db::Recordset& row) { return !row.Fields("LastName").IsNull(); };
    db::Recordset rs = stays(6);
    // Rows 2 and 5 have no name, which leaves 1000, 1001, 1003 and 1004; the third listed is
    // therefore 1003.
    EXPECT_EQ(ui::FillList(list, rs, kColumns, fill), 4);
    EXPECT_EQ(list.topLevelItem(2)->text(0), "1003");

    ui::ClearList(list);
    // The error comes after earlier rows were already accepted, so an empty list afterwards proves
    // that none of them was added.
    fill.rowWanted = [](const db::Recordset& row) {
        if (row.AbsolutePosition() == 4)
            throw db::Error("Connection lost.");
        return true;
    };
    rs = stays(6);
    EXPECT_THROW(ui::FillList(list, rs, kColumns, fill), db::Error);
    EXPECT_EQ(list.topLevelItemCount(), 0);
}

} // namespace
