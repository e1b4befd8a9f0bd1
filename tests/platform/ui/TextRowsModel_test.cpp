#include "platform/db/Error.h"
#include "platform/ui/TextRowsModel.h"

#include <QItemSelectionModel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTreeView>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const ui::ListColumn kColumns[] = {
    {"Hosp #", 1000, "HospNum"},
    {"Last Name", 1800, "lastname"},
    {"Adm Date", 1200, "AdmDate"},
};

db::Recordset rowsOf(const QList<QList<QVariant>>& rows)
{
    return db::Recordset(db::ResultSet{{"HospNum", "LastName", "AdmDate", "PatientType"}, rows});
}

QStringList shown(const ui::TextRowsModel& model, int column)
{
    QStringList texts;
    for (int r = 0; r < model.rowCount(); ++r)
        texts << model.Text(r, column);
    return texts;
}

TEST(TextRowsModel, HoldsEachCellsTextIconAndHeadingAndAddsAFillAtOnce)
{
    ui::TextRowsModel model;
    model.SetColumns(kColumns);
    QProgressBar bar;
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    ui::ListFillOptions fill;
    fill.progress = &bar;
    fill.rowIconKey = [](const db::Recordset& row) { return row.Fields("PatientType").Text() == "IN" ? "In" : "Out"; };
    fill.icons = {{"In", QIcon(QPixmap(4, 4))}, {"Out", QIcon(QPixmap(4, 4))}};
    db::Recordset rs = rowsOf({{"1000", "SANTOS", QDateTime(QDate(2026, 9, 3), QTime(8, 13)), "IN"},
                               {"1001", QVariant(), QVariant(), "OUT"},
                               {"1002", "", QDate(2026, 9, 5), "IN"}});
    fill.releaseRows = true;
    EXPECT_EQ(model.Fill(rs, fill), 3);
    EXPECT_TRUE(rs.Eof());
    EXPECT_EQ(rs.RecordCount(), 3);
    EXPECT_TRUE(rs.Data().rows[0].isEmpty()); // each row let go once listed
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_FALSE(bar.isVisible());

    EXPECT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.HeaderText(1), "Last Name");
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), "Adm Date");
    EXPECT_EQ(shown(model, 0), QStringList({"1000", "1001", "1002"}));
    EXPECT_EQ(shown(model, 1), QStringList({"SANTOS", "", ""}));
    EXPECT_EQ(shown(model, 2), QStringList({"9/3/2026 8:13:00 AM", "", "9/5/2026"}));
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), "SANTOS");
    EXPECT_EQ(model.IconKey(1), "Out");
    EXPECT_EQ(model.data(model.index(2, 0), ui::kIconKeyRole).toString(), "In");
    EXPECT_EQ(model.data(model.index(0, 0), Qt::DecorationRole).value<QIcon>().cacheKey(), fill.icons["In"].cacheKey());
    EXPECT_FALSE(model.data(model.index(0, 1), Qt::DecorationRole).isValid()); // the icon stands in column 1 only
    EXPECT_EQ(model.Text(3, 0), "");                                           // outside the rows

    model.Clear();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 3); // the headings stay
}

TEST(TextRowsModel, AFailingFillAddsNoRowAndKeepsTheRowsBefore)
{
    ui::TextRowsModel model;
    model.SetColumns(kColumns);
    db::Recordset first = rowsOf({{"1000", "SANTOS", QVariant(), "IN"}});
    model.Fill(first);

    db::Recordset unknown(db::ResultSet{{"HospNum"}, {{QString("1")}}});
    EXPECT_THROW(model.Fill(unknown), db::Error);

    ui::ListFillOptions failing;
    failing.rowWanted = [](const db::Recordset& row) {
        if (row.AbsolutePosition() == 2)
            throw db::Error("Connection lost.");
        return true;
    };
    db::Recordset second = rowsOf({{"2000", "REYES", QVariant(), "IN"}, {"2001", "CRUZ", QVariant(), "IN"}});
    EXPECT_THROW(model.Fill(second, failing), db::Error);
    EXPECT_EQ(shown(model, 1), QStringList({"SANTOS"}));

    db::Recordset third = rowsOf({{"3000", "LIM", QVariant(), "IN"}});
    EXPECT_EQ(model.Fill(third), 1);
    EXPECT_EQ(shown(model, 1), QStringList({"SANTOS", "LIM"}));
}

TEST(TextRowsModel, KeepsEveryCellWhole)
{
    // Enough text for many blocks, with cells of every length up to one longer than a block.
    QList<QList<QVariant>> rows;
    for (int i = 0; i < 3000; ++i)
        rows.append({QString::number(i), QString(i % 97, QChar(u'A' + i % 26)), QVariant(), "IN"});
    rows.append({"long", QString(40000, u'Z'), QVariant(), "IN"});
    rows.append({"after", "X", QVariant(), "IN"});
    ui::TextRowsModel model;
    model.SetColumns(kColumns);
    db::Recordset rs = rowsOf(rows);
    ASSERT_EQ(model.Fill(rs), int(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i) {
        ASSERT_EQ(model.Text(i, 0), rows[i][0].toString());
        ASSERT_EQ(model.Text(i, 1), rows[i][1].toString()) << i;
    }
}

TEST(TextRowsModel, SortsByTextStablyAndTheCurrentRowFollowsItsRow)
{
    ui::TextRowsModel model;
    model.SetColumns(kColumns);
    db::Recordset rs = rowsOf({{"4", "b", QVariant(), "IN"},
                               {"1", "B", QVariant(), "IN"},
                               {"3", "a", QVariant(), "OUT"},
                               {"2", "B", QVariant(), "IN"}});
    model.Fill(rs);
    QTreeView view;
    view.setModel(&model);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setCurrentIndex(model.index(3, 0)); // "2"

    model.sort(1, Qt::AscendingOrder); // upper case first, equal names keep their order
    EXPECT_EQ(shown(model, 0), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(view.currentIndex().row(), 1);
    EXPECT_TRUE(view.selectionModel()->isRowSelected(1, {}));
    EXPECT_EQ(model.IconKey(2), "");

    model.sort(1, Qt::DescendingOrder);
    EXPECT_EQ(shown(model, 1), QStringList({"b", "a", "B", "B"}));
    EXPECT_EQ(model.Text(view.currentIndex().row(), 0), "2");

    bool descending[4] = {};
    const auto icon = [](const QString&) { return QIcon(QPixmap(2, 2)); };
    ui::SortByClickedColumn(model, 1, descending, icon);
    EXPECT_EQ(shown(model, 0), QStringList({"4", "3", "2", "1"}));
    EXPECT_EQ(model.HeaderIconKey(0), "ArrowDown");
    EXPECT_EQ(model.HeaderIconKey(2), "Blank");
    ui::SortByClickedColumn(model, 1, descending, icon);
    EXPECT_EQ(model.HeaderIconKey(0), "ArrowUp");
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, ui::kIconKeyRole).toString(), "ArrowUp");

    model.SetColumns(kColumns); // new headings: no rows, no arrows
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.HeaderIconKey(0), "");
}

// Texts that share their first eight characters, are shorter than eight, are empty or hold characters beyond
// Latin-1 come in the order a comparison of the whole texts gives, ascending and descending.
TEST(TextRowsModel, SortsLongShortAndWideTextsAsTheirWholeTextsCompare)
{
    const QStringList texts = {"DELA CRUZ, JUAN", "DELA CRUZ, ANA", "DELA CRU", "DELA", "",     "500007B",   "1000123",
                               "1000123",         "10001230",       "PEÑA",     "PEZ",  "中村", "DELA CRUZ", "Z"};
    ui::TextRowsModel model;
    model.SetColumns(kColumns);
    QList<QList<QVariant>> rows;
    for (int i = 0; i < texts.size(); ++i)
        rows.append({QString::number(i), texts[i], QVariant(), "IN"});
    db::Recordset rs = rowsOf(rows);
    model.Fill(rs);

    QStringList ascending = texts;
    std::stable_sort(ascending.begin(), ascending.end(),
                     [](const QString& a, const QString& b) { return QStringView(a).compare(b) < 0; });
    model.sort(1, Qt::AscendingOrder);
    EXPECT_EQ(shown(model, 1), ascending);
    // Equal texts keep the order they had.
    EXPECT_LT(shown(model, 0).indexOf("6"), shown(model, 0).indexOf("7"));

    model.sort(1, Qt::DescendingOrder);
    QStringList descending = ascending;
    std::reverse(descending.begin(), descending.end());
    EXPECT_EQ(shown(model, 1), descending);
}

} // namespace
