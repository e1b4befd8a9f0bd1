/*
 * Exercises six widgets on their own, without a host form: a list, a recordset grid, a masked box,
 * a date picker, a tab set and a progress bar. Each test builds its widget, sets it from code or
 * with simulated input, and reads the result back through the widget's own getters, with signal
 * spies where an event matters. Index bases differ between them: the list counts from one, while
 * the grid and the tabs count from zero. Tests that depend on today's date pin the clock before
 * they make the picker.
 */
#include "platform/ui/DataGrid.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/ListView.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/TabbedDialog.h"
#include "support/PinnedClock.h"
#include "support/QtPrinters.h"
#include "support/UiDriver.h"

#include <QCheckBox>
#include <QDateTimeEdit>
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

    EXPECT_EQ(list.AddItem(QStringLiteral("C001"), {QStringLiteral("ACME"), QStringLiteral("10.00")}, QStringLiteral("k1")), 1);
    EXPECT_EQ(list.AddItem(QStringLiteral("C002"), {QStringLiteral("BETA")}), 2);
    EXPECT_EQ(list.Count(), 2);
    // Sub-items count from one after the item's own text, so sub-item 2 is the third column,
    // "Amount".
    EXPECT_EQ(list.SubItem(1, 2), QStringLiteral("10.00"));
    // C002 was added with one sub-item for two columns; the one left out reads as empty and can
    // still be set later.
    EXPECT_EQ(list.SubItem(2, 2), QString());
    list.SetSubItem(2, 2, QStringLiteral("5.00"));
    EXPECT_EQ(list.SubItem(2, 2), QStringLiteral("5.00"));
    EXPECT_EQ(list.IndexOfKey(QStringLiteral("k1")), 1);
    EXPECT_EQ(list.FindItem(QStringLiteral("C002")), 2);
    // Zero can mean "not found" because items start at one.
    EXPECT_EQ(list.FindItem(QStringLiteral("nope")), 0);
    // A key may be used once. The refused item is not added either: the next line finds no item 3.
    EXPECT_THROW(list.AddItem(QStringLiteral("C003"), {}, QStringLiteral("k1")), std::invalid_argument);
    EXPECT_THROW(list.Text(3), std::out_of_range);
    EXPECT_THROW(list.SubItem(1, 3), std::out_of_range);

    // Zero here means that nothing is selected.
    EXPECT_EQ(list.SelectedIndex(), 0);
    list.SetSelectedIndex(2);
    EXPECT_EQ(list.SelectedIndex(), 2);
    // Later items move up, so C002 goes from index 2 to index 1.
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
    // Qt counts top-level items from zero, so its item 1 is the one the list reports as 2. The
    // list is shown first so that the item has a place to click.
    const QRect second = list.visualItemRect(list.topLevelItem(1));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, second.center());
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks[0][0].toInt(), 2);
    // Return reports the item that the click above made current.
    QTest::keyClick(&list, Qt::Key_Return);
    ASSERT_EQ(enters.count(), 1);
    EXPECT_EQ(enters[0][0].toInt(), 2);

    EXPECT_FALSE(list.Checked(1));
    list.SetChecked(1, true);
    EXPECT_TRUE(list.Checked(1));
}

// Two records chosen for their values: a date at midnight, a NULL date, and amounts with and
// without cents.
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
    // The field is a date with a time of midnight, and the time is left out of the text.
    EXPECT_EQ(grid.Text(0, 1), QStringLiteral("01/05/2026"));
    EXPECT_EQ(grid.Text(1, 1), QString());
    EXPECT_EQ(grid.Text(0, 2), QStringLiteral("1500.25"));
    EXPECT_EQ(grid.model()->index(0, 2).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignRight | Qt::AlignVCenter);
    grid.SetColumnCaption(0, QStringLiteral("Hospital No."));
    EXPECT_EQ(grid.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Hospital No."));
    EXPECT_THROW(grid.Text(2, 0), std::out_of_range);
    // Rows count from zero here, so -1 stands for no current row, also right after binding.
    EXPECT_EQ(grid.Row(), -1);
    grid.SetRow(1);
    EXPECT_EQ(grid.Row(), 1);

    // Binding an empty recordset drops the earlier columns as well as the rows.
    grid.SetDataSource(db::Recordset());
    EXPECT_EQ(grid.Rows(), 0);
    EXPECT_EQ(grid.Cols(), 0);
}

TEST(DataGrid, DisplayTextOfValues)
{
    // The two date-times differ only in their time: midnight shows the date alone, 14:05:09 adds
    // "2:05:09 PM".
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

TEST(MaskedEdit, QtMasksOfBoxMasks)
{
    // Each box placeholder turns into a Qt one and the blank after the semicolon is the prompt
    // character. An escaped # stays a literal, and an empty mask gets no suffix at all. The
    // backslash inside "?\?-" only stops the compiler from reading a trigraph; the mask holds two
    // plain question marks.
    const std::pair<QString, QString> cases[] = {
        {"##/##/####", "00/00/0000; "},
        {"###-####", "000-0000; "},
        {"?\?-&&", "aa-xx; "},
        {"AA\\#9", "nn\\#0; "},
        {"", ""},
    };
    for (const auto& [mask, qt] : cases)
        EXPECT_EQ(ui::MaskedEdit::QtInputMask(mask, QLatin1Char(' ')), qt) << mask.toStdString();
}

TEST(MaskedEdit, EmptyTypedAndClipText)
{
    ui::MaskedEdit box;
    box.SetMask(QStringLiteral("##/##/####"));
    // Text keeps the slashes and shows a prompt character for each empty place, ten characters in
    // all; ClipText holds only what was filled in.
    EXPECT_EQ(box.Text(), QStringLiteral("  /  /    "));
    EXPECT_EQ(box.ClipText(), QString());

    box.show();
    // The "a" is dropped without using up a place, so 31 lands in the second group.
    support::Type(&box, QStringLiteral("12a31"));
    EXPECT_EQ(box.Text(), QStringLiteral("12/31/    ")) << "a letter has no place in a date mask";
    EXPECT_EQ(box.ClipText(), QStringLiteral("1231"));

    box.SetText(QStringLiteral("01/02/2026"));
    EXPECT_EQ(box.Text(), QStringLiteral("01/02/2026"));
    EXPECT_EQ(box.ClipText(), QStringLiteral("01022026"));

    box.SetPromptChar(QLatin1Char('_'));
    box.clear();
    EXPECT_EQ(box.Text(), QStringLiteral("__/__/____"));
}

TEST(DatePicker, CheckBoxMakesTheValueOptional)
{
    // Pinned before the picker is made, because the picker takes its first value from the clock.
    support::PinnedClock clock(QDate(2026, 12, 14));
    ui::DatePicker picker;
    EXPECT_EQ(picker.Value(), QDate(2026, 12, 14)) << "starts on the workstation's today";
    picker.SetCustomFormat(QStringLiteral("MM/dd/yyyy"));
    EXPECT_EQ(picker.Editor()->text(), QStringLiteral("12/14/2026"));

    QSignalSpy changes(&picker, &ui::DatePicker::Change);
    picker.SetCheckBox(true);
    // A null date clears the check box instead of storing a date, and a valid one ticks it again.
    picker.SetValue(QDate());
    EXPECT_EQ(picker.Value(), QDate());
    EXPECT_FALSE(picker.Checked());
    picker.SetValue(QDate(2026, 1, 31));
    EXPECT_TRUE(picker.Checked());
    EXPECT_EQ(picker.Value(), QDate(2026, 1, 31));
    // Clearing and setting must each be reported; a lower bound leaves room for further signals
    // from the same two steps.
    EXPECT_GE(changes.count(), 2);

    picker.SetCheckBox(false);
    picker.SetValue(QDate());
    EXPECT_EQ(picker.Value(), QDate(2026, 1, 31)) << "without a check box there is always a date";
}

TEST(DatePicker, TimePicker)
{
    support::PinnedClock clock(QDateTime(QDate(2026, 12, 14), QTime(14, 30, 5)));
    ui::DatePicker picker;
    picker.SetFormat(ui::DatePicker::dtpTime);
    EXPECT_EQ(picker.Time(), QTime(14, 30, 5));
    EXPECT_EQ(picker.Editor()->text(), QStringLiteral("2:30:05 PM"));
    picker.SetTime(QTime(8, 0));
    EXPECT_EQ(picker.Time(), QTime(8, 0));
    EXPECT_EQ(picker.Value(), QDate(2026, 12, 14)) << "the date part stays";
}

TEST(TabbedDialog, TabsAndTheClickWithThePreviousTab)
{
    ui::TabbedDialog tabs;
    tabs.AddTab(QStringLiteral("General"));
    QWidget* page = tabs.AddTab(QStringLiteral("Rights"));
    tabs.AddTab(QStringLiteral("Logs"));
    EXPECT_EQ(tabs.Page(1), page);
    QSignalSpy clicks(&tabs, &ui::TabbedDialog::Click);
    tabs.SetTab(2);
    ASSERT_EQ(clicks.count(), 1);
    // The signal carries the tab that was left, 0, while Tab() already gives the new one. A change
    // made from code raises it too.
    EXPECT_EQ(clicks[0][0].toInt(), 0);
    EXPECT_EQ(tabs.Tab(), 2);
    tabs.SetTabEnabled(1, false);
    EXPECT_FALSE(tabs.TabEnabled(1));
    // Three tabs are numbered 0 to 2.
    EXPECT_THROW(tabs.SetTab(3), std::out_of_range);
}

TEST(ProgressBar, ValueStaysInRange)
{
    ui::ProgressBar bar;
    EXPECT_EQ(bar.Min(), 0);
    EXPECT_EQ(bar.Max(), 100);
    bar.SetMax(5);
    // Values outside 0 to 5 are pulled to the nearer end: 9 becomes 5 and -2 becomes 0.
    const std::pair<int, int> cases[] = {{3, 3}, {9, 5}, {-2, 0}, {5, 5}};
    for (auto [set, shown] : cases) {
        bar.SetValue(set);
        EXPECT_EQ(bar.Value(), shown) << set;
    }
    bar.SetMax(2);
    EXPECT_EQ(bar.Value(), 2) << "a smaller range keeps the value inside it";
}

} // namespace
