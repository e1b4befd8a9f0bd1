#include "platform/db/Recordset.h"
#include "platform/ui/ListHelpers.h"
#include "platform/ui/LongListView.h"
#include "platform/ui/TextRowsModel.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPixmap>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

struct LongList : ::testing::Test {
    QWidget window;
    QLineEdit* before = new QLineEdit(&window);
    ui::LongListView* list = new ui::LongListView(&window);
    QLineEdit* after = new QLineEdit(&window);
    ui::TextRowsModel rows;

    LongList()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        layout->addWidget(list);
        layout->addWidget(after);
        static const ui::ListColumn columns[] = {
            {"Hosp #", 1000, "HospNum"}, {"Adm #", 1000, "IDNum"}, {"Last Name", 1800, "LastName"}};
        rows.SetColumns(columns);
        list->setModel(&rows);
        QList<QList<QVariant>> stays;
        for (int r = 0; r < 50; ++r)
            stays.append({QString::number(1000 + r), QString::number(500 + r), QStringLiteral("NAME %1").arg(r)});
        db::Recordset rs(db::ResultSet{{"HospNum", "IDNum", "LastName"}, stays});
        ui::ListFillOptions fill; // rows with a small icon, higher than a line of text
        fill.rowIconKey = [](const db::Recordset&) { return QStringLiteral("In"); };
        QPixmap icon(16, 16);
        icon.fill(Qt::blue);
        fill.icons = {{"In", QIcon(icon)}};
        rows.Fill(rs, fill);
        for (int c = 0; c < 3; ++c)
            list->setColumnWidth(c, 300);
        window.resize(400, 300);
        window.show();
        list->setFocus();
        list->setCurrentIndex(rows.index(10, 0));
        QApplication::processEvents();
    }
};

// The keys a clerk uses in a list: rows move, the whole row is selected, Home and End reach the ends,
// Left and Right scroll the columns without leaving the row, and Tab leaves the list.
TEST_F(LongList, AnswersTheKeyboardAsTheProgramsListViews)
{
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->currentIndex().row(), 11);
    EXPECT_TRUE(list->selectionModel()->isRowSelected(11, {}));
    QTest::keyClick(list, Qt::Key_End);
    EXPECT_EQ(list->currentIndex().row(), 49);
    QTest::keyClick(list, Qt::Key_Home);
    EXPECT_EQ(list->currentIndex().row(), 0);

    QScrollBar* columns = list->horizontalScrollBar();
    ASSERT_GT(columns->maximum(), 0);
    QTest::keyClick(list, Qt::Key_Right);
    EXPECT_GT(columns->value(), 0);
    EXPECT_EQ(list->currentIndex(), rows.index(0, 0));
    QTest::keyClick(list, Qt::Key_Left);
    EXPECT_EQ(columns->value(), 0);

    QTest::keyClick(list, Qt::Key_Tab);
    EXPECT_TRUE(after->hasFocus());
}

// A click on any cell selects its row; headers are left-aligned and clickable, and rows are as high as
// a list view of the same rows draws them.
TEST_F(LongList, ShowsItsRowsAsAListViewDoes)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(rows.index(3, 2)).center());
    EXPECT_EQ(list->currentIndex().row(), 3);
    EXPECT_TRUE(list->selectionModel()->isRowSelected(3, {}));
    EXPECT_TRUE(list->horizontalHeader()->sectionsClickable());
    EXPECT_EQ(list->horizontalHeader()->defaultAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_FALSE(list->verticalHeader()->isVisible());

    QTreeView tree;
    tree.setUniformRowHeights(true);
    tree.setModel(&rows);
    tree.show();
    QApplication::processEvents();
    EXPECT_EQ(list->rowHeight(0), tree.visualRect(rows.index(0, 0)).height());
}

} // namespace
