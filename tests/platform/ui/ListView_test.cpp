/*
 * Checks ui::ListView's own indexes, which count columns, items and sub-items from 1, both through
 * direct calls and through the signals sent on a click or Enter. Index 0 means no item, whether
 * for a failed search or for an empty selection. The Qt calls inherited from the tree widget still
 * count from 0, so the two numberings meet in the second test.
 */
#include "platform/ui/ListView.h"
#include "support/QtPrinters.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(ListView, ColumnsItemsAndSubItemsFromOne)
{
    ui::ListView list;
    EXPECT_EQ(list.AddColumn(QStringLiteral("Code"), 1500), 1);
    EXPECT_EQ(list.AddColumn(QStringLiteral("Name"), 3000), 2);
    list.AddColumn(QStringLiteral("Amount"), -1, ui::ListView::lvwColumnRight);
    EXPECT_EQ(list.ColumnCaption(2), QStringLiteral("Name"));
    EXPECT_EQ(list.ColumnWidth(1), 1500);

    EXPECT_EQ(
        list.AddItem(QStringLiteral("C001"), {QStringLiteral("ACME"), QStringLiteral("10.00")}, QStringLiteral("k1")),
        1);
    EXPECT_EQ(list.AddItem(QStringLiteral("C002"), {QStringLiteral("BETA")}), 2);
    EXPECT_EQ(list.Count(), 2);
    // Sub-items start at the second column: sub-item 1 is ACME and sub-item 2 is 10.00.
    EXPECT_EQ(list.SubItem(1, 2), QStringLiteral("10.00"));
    // C002 was added with one sub-item; the one left out reads as empty text and can still be set.
    EXPECT_EQ(list.SubItem(2, 2), QString());
    list.SetSubItem(2, 2, QStringLiteral("5.00"));
    EXPECT_EQ(list.SubItem(2, 2), QStringLiteral("5.00"));
    EXPECT_EQ(list.IndexOfKey(QStringLiteral("k1")), 1);
    EXPECT_EQ(list.FindItem(QStringLiteral("C002")), 2);
    EXPECT_EQ(list.FindItem(QStringLiteral("nope")), 0);
    EXPECT_THROW(list.AddItem(QStringLiteral("C003"), {}, QStringLiteral("k1")), std::invalid_argument);
    // Also shows that the item refused for its duplicate key was not added, as there is still no
    // third item.
    EXPECT_THROW(list.Text(3), std::out_of_range);
    // Three columns leave room for two sub-items, so 3 is out of range.
    EXPECT_THROW(list.SubItem(1, 3), std::out_of_range);

    EXPECT_EQ(list.SelectedIndex(), 0);
    list.SetSelectedIndex(2);
    EXPECT_EQ(list.SelectedIndex(), 2);
    list.Remove(1);
    EXPECT_EQ(list.Text(1), QStringLiteral("C002"));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.ColumnCount(), 3) << "Clear keeps the columns";
}

TEST(ListView, ClicksAndCheckBoxesReportItemIndexes)
{
    ui::ListView list;
    list.AddColumn(QStringLiteral("Patient"), 3000);
    list.SetFullRowSelect(true);
    list.SetCheckboxes(true);
    list.AddItem(QStringLiteral("A"));
    list.AddItem(QStringLiteral("B"));
    list.resize(300, 200);
    list.show();
    QSignalSpy clicks(&list, &ui::ListView::ItemClick);
    QSignalSpy enters(&list, &ui::ListView::EnterPressed);
    // topLevelItem(1) is Qt's second item, which the signals report as 2. The list is sized and
    // shown first so that the item has a place on screen to click.
    const QRect second = list.visualItemRect(list.topLevelItem(1));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, second.center());
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks[0][0].toInt(), 2);
    // No item is named here: Enter reports the one the click made current.
    QTest::keyClick(&list, Qt::Key_Return);
    ASSERT_EQ(enters.count(), 1);
    EXPECT_EQ(enters[0][0].toInt(), 2);

    EXPECT_FALSE(list.Checked(1));
    list.SetChecked(1, true);
    EXPECT_TRUE(list.Checked(1));
}

} // namespace
