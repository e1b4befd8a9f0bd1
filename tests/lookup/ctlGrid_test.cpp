#include "lookup/ctlGrid.h"
#include "support/Painting.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace ctlGridRules;

// ---- rules without a widget ----

TEST(ctlGridRules, FilterKeyByKind)
{
    struct Case {
        const char* name;
        int kind;
        char key;
        const char* text;
        int expected;
    };
    const Case cases[] = {
        {"any kind passes a letter", 0, 'a', "", 'a'},
        {"unknown kind passes", 9, 'x', "", 'x'},
        {"upper case", 1, 'a', "", 'A'},
        {"upper case keeps digits", 1, '7', "", '7'},
        {"signed number digit", 2, '5', "", '5'},
        {"signed number minus anywhere", 2, '-', "12", '-'},
        {"signed number plus", 2, '+', "", '+'},
        {"signed number letter refused", 2, 'a', "", 0},
        {"first point passes", 2, '.', "12", '.'},
        {"second point refused (whole text read)", 2, '.', "1.5", 0},
        {"unsigned refuses minus", 3, '-', "", 0},
        {"unsigned plus", 3, '+', "", '+'},
        {"unsigned second point refused", 3, '.', "1.", 0},
        {"date slash", 4, '/', "12", '/'},
        {"date letter refused", 4, 'a', "", 0},
        {"date minus refused", 4, '-', "", 0},
        {"space passes in a number column", 2, ' ', "", ' '},
        {"space passes in a date column", 4, ' ', "", ' '},
        {"backspace passes", 3, '\b', "1", '\b'},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FilterKey(c.kind, c.key, QString::fromLatin1(c.text)), c.expected) << c.name;
}

TEST(ctlGridRules, CommitTextByKind)
{
    struct Case {
        const char* name;
        int kind;
        const char* entry;
        const char* stored;
    };
    const Case cases[] = {
        {"number in regional form", 2, "1234.5", "1,234.50"},
        {"unsigned number", 3, "+7", "7.00"},
        {"negative number", 2, "-1234", "-1,234.00"},
        {"not numeric stays as typed", 2, "1-2", "1-2"},
        {"empty stays empty", 2, "", ""},
        {"date month first padded", 4, "12/5/2024", "12/05/2024"},
        {"impossible date as typed", 4, "12/45/2024", "12/45/2024"},
        {"text column keeps the number as typed", 1, "1234.5", "1234.5"},
        {"plain column", 0, " abc ", " abc "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommitText(c.kind, QString::fromLatin1(c.entry)), QString::fromLatin1(c.stored)) << c.name;
}

// ---- the control in a window ----

namespace {

// A host window with the grid and one other box; the grid has 3 rows (2 data rows) and 4 columns.
struct Host {
    QWidget window;
    ctlGrid* grid = nullptr;
    QLineEdit* other = nullptr;
    QList<QPair<int, int>> entered; // cells that got EnterCell
    std::function<bool(int row, int col)> refuseCell = [](int, int) { return false; };
    std::function<bool(const QString&)> refuseEntry = [](const QString&) { return false; };
    int validations = 0;
    int afterValidates = 0;
    int focusEntries = 0;

    Host()
    {
        auto* layout = new QVBoxLayout(&window);
        grid = new ctlGrid(&window);
        other = new QLineEdit(&window);
        layout->addWidget(grid);
        layout->addWidget(other);
        grid->SetCols(4);
        grid->SetRows(3);
        grid->SetText(0, 1, "Code");
        grid->SetText(0, 2, "Name");
        grid->SetText(0, 3, "Amount");
        grid->SetColWidth(0, 0);
        QObject::connect(grid, &ctlGrid::EnterCell, [this](bool& cancel) {
            entered.append({grid->Row(), grid->Col()});
            cancel = refuseCell(grid->Row(), grid->Col());
        });
        QObject::connect(grid, &ctlGrid::ValidateEntry, [this](bool& cancel) {
            ++validations;
            cancel = refuseEntry(grid->TextEntry());
        });
        QObject::connect(grid, &ctlGrid::AfterValidate, [this] { ++afterValidates; });
        QObject::connect(grid, &ctlGrid::FocusEntry, [this] { ++focusEntries; });
    }

    // Shows the window, after the test has set the grid up as a host does before showing.
    void open()
    {
        window.resize(500, 300);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // The grid, first in the window's tab order, took the focus when the window opened, and its
    // first focus opened the editor over (1, 1). Uses up the refusal of the very first validation.
    void start()
    {
        open();
        ASSERT_TRUE(grid->txtEntry->hasFocus());
        ASSERT_EQ(cell(), qMakePair(1, 1));
        ASSERT_TRUE(grid->txtEntry->hasFocus());
        QTest::keyClick(grid->txtEntry, Qt::Key_Return); // refused: the first validation
        ASSERT_TRUE(grid->txtEntry->hasFocus());
    }
    void type(const QString& text) { QTest::keyClicks(grid->txtEntry, text); }
    void enter() { QTest::keyClick(grid->txtEntry, Qt::Key_Return); }
    QPair<int, int> cell() const { return {grid->Row(), grid->Col()}; }
};

} // namespace

TEST(ctlGrid, FirstValidationIsRefusedSilentlyThenEnterCommitsAndMovesOn)
{
    Host h;
    h.open();
    ASSERT_TRUE(h.grid->txtEntry->hasFocus());
    h.type("abc");
    h.enter();
    EXPECT_EQ(h.grid->GetText(1, 1), "");
    EXPECT_EQ(h.validations, 0);
    EXPECT_EQ(h.grid->TextEntry(), "abc");
    h.enter();
    EXPECT_EQ(h.grid->GetText(1, 1), "abc");
    EXPECT_EQ(h.validations, 1);
    EXPECT_EQ(h.afterValidates, 1);
    EXPECT_EQ(h.cell(), qMakePair(1, 2));
    EXPECT_TRUE(h.grid->txtEntry->hasFocus());
}

// The refusal of the very first validation holds Enter only: Tab out of the grid takes what was typed and
// goes on, so a keyboard user is never kept in the grid.
TEST(ctlGrid, TabLeavesTheGridEvenAtItsFirstValidation)
{
    Host h;
    h.open();
    ASSERT_TRUE(h.grid->txtEntry->hasFocus());
    h.type("abc");
    QTest::keyClick(h.grid->txtEntry, Qt::Key_Tab);
    EXPECT_TRUE(h.other->hasFocus());
    EXPECT_EQ(h.grid->GetText(1, 1), "abc");
    EXPECT_EQ(h.validations, 1);
}

TEST(ctlGrid, EnterSkipsLockedColumnsAndAppendsARowAfterTheLast)
{
    Host h;
    h.grid->SetColumnLock(2, true);
    h.start();
    h.type("A");
    h.enter();
    EXPECT_EQ(h.cell(), qMakePair(1, 3));
    h.grid->SetRow(2); // the last row
    h.grid->ShowEntry();
    h.entered.clear();
    h.type("5");
    h.enter();
    EXPECT_EQ(h.grid->Rows(), 4);
    EXPECT_EQ(h.cell(), qMakePair(3, 1));
    EXPECT_TRUE(h.grid->txtEntry->isVisible());
    // The new cell is offered twice: for the move, and when the editor is shown.
    EXPECT_EQ(h.entered, (QList<QPair<int, int>>{{3, 1}, {3, 1}}));
}

TEST(ctlGrid, RefusedCellIsSkippedByTheMove)
{
    Host h;
    h.refuseCell = [](int row, int col) { return row == 1 && col == 2; };
    h.start();
    h.enter(); // empty entry: committed without ValidateEntry
    EXPECT_EQ(h.validations, 0);
    EXPECT_EQ(h.cell(), qMakePair(1, 3));
}

TEST(ctlGrid, MoveIsBoundedWhenEveryCellIsRefusedOrLocked)
{
    {
        Host h;
        h.start();
        h.refuseCell = [](int, int) { return true; };
        h.enter();
        EXPECT_LE(h.grid->Rows(), 4); // at most one row appended
        EXPECT_FALSE(h.grid->txtEntry->isVisible());
    }
    {
        Host h;
        h.start();
        for (short c = 1; c < 4; ++c)
            h.grid->SetColumnLock(c, true);
        h.enter();
        EXPECT_EQ(h.grid->Rows(), 3);
        EXPECT_FALSE(h.grid->txtEntry->isVisible());
    }
}

TEST(ctlGrid, ValidateEntryCancelKeepsTheEditorAndTheCell)
{
    Host h;
    h.grid->SetText(1, 1, "OLD");
    h.refuseEntry = [](const QString& entry) { return entry == "BAD"; };
    h.start();
    h.grid->txtEntry->selectAll();
    h.type("BAD");
    h.enter();
    EXPECT_EQ(h.grid->GetText(1, 1), "OLD");
    EXPECT_TRUE(h.grid->txtEntry->hasFocus());
    EXPECT_EQ(h.cell(), qMakePair(1, 1));
    EXPECT_EQ(h.afterValidates, 0);
    // Leaving for another control is refused the same way.
    h.other->setFocus();
    EXPECT_TRUE(h.grid->txtEntry->hasFocus());
    h.grid->txtEntry->selectAll();
    h.type("GOOD");
    h.other->setFocus();
    EXPECT_TRUE(h.other->hasFocus());
    EXPECT_EQ(h.grid->GetText(1, 1), "GOOD");
    EXPECT_FALSE(h.grid->txtEntry->isVisible()); // the focus left the control
}

TEST(ctlGrid, BlankEntryIsValidatedOnlyWhereAsked)
{
    Host h;
    h.grid->SetText(1, 1, "X");
    h.grid->SetText(1, 2, "Y");
    h.grid->ValidateBlank(2, true);
    h.start();
    h.grid->txtEntry->clear();
    h.enter();
    EXPECT_EQ(h.validations, 0);
    EXPECT_EQ(h.grid->GetText(1, 1), "");
    h.grid->txtEntry->clear();
    h.enter();
    EXPECT_EQ(h.validations, 1);
    EXPECT_EQ(h.grid->GetText(1, 2), "");
}

TEST(ctlGrid, TypedKeysAreFilteredAndCommitFormatsByKind)
{
    Host h;
    h.grid->SetColumnFilter(1, FilterUpperCase);
    h.grid->SetColumnFilter(2, FilterSignedNumber);
    h.grid->SetColumnFilter(3, FilterUnsignedNumber);
    h.start();
    h.type("ab'c");
    EXPECT_EQ(h.grid->TextEntry(), "AB'C");
    h.enter();
    h.type("1a234.5.");
    EXPECT_EQ(h.grid->TextEntry(), "1234.5");
    h.enter();
    EXPECT_EQ(h.grid->GetText(1, 2), "1,234.50");
    h.type("-1.5");
    EXPECT_EQ(h.grid->TextEntry(), "1.5");
    h.grid->txtEntry->selectAll();
    h.type("."); // the check reads the whole text, selected or not
    EXPECT_EQ(h.grid->TextEntry(), "1.5");
}

TEST(ctlGrid, LockedColumnClickRaisesEventsButShowsNoEditor)
{
    Host h;
    h.grid->SetColumnLock(2, true);
    h.start();
    h.type("x"); // an entry not ended by Enter: the next click does not move on first
    h.other->setFocus();
    h.entered.clear();
    h.focusEntries = 0;
    const QRect r = h.grid->grdGrid->visualRect(h.grid->grdGrid->model()->index(0, 1));
    QTest::mouseClick(h.grid->grdGrid->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(h.cell(), qMakePair(1, 2));
    EXPECT_FALSE(h.entered.isEmpty());
    EXPECT_GE(h.focusEntries, 1);
    EXPECT_FALSE(h.grid->txtEntry->isVisible());
}

TEST(ctlGrid, BrowseButtonRaisesBrowseAndReopensOnTheHostsText)
{
    Host h;
    h.grid->SetColumnBrowse(1, true);
    int browsed = 0;
    QObject::connect(h.grid, &ctlGrid::Browse, [&] {
        ++browsed;
        h.grid->SetText(1, 1, "PICKED");
    });
    h.start();
    ASSERT_TRUE(h.grid->cmdEntry->isVisible());
    EXPECT_LT(h.grid->txtEntry->width() + h.grid->cmdEntry->width(), h.grid->grdGrid->columnWidth(0) + 2);
    QTest::mouseClick(h.grid->cmdEntry, Qt::LeftButton);
    EXPECT_EQ(browsed, 1);
    EXPECT_EQ(h.grid->TextEntry(), "PICKED");
    EXPECT_TRUE(h.grid->txtEntry->hasFocus());
}

TEST(ctlGrid, TabbingOutThroughTheBrowseButtonHidesEditorAndButton)
{
    Host h;
    h.grid->SetColumnBrowse(1, true);
    h.start();
    h.type("X");
    QTest::keyClick(h.grid->txtEntry, Qt::Key_Tab); // committed without moving on
    EXPECT_EQ(h.grid->GetText(1, 1), "X");
    QWidget* focused = QApplication::focusWidget();
    if (focused == h.grid->cmdEntry)
        QTest::keyClick(h.grid->cmdEntry, Qt::Key_Tab);
    EXPECT_TRUE(h.other->hasFocus());
    EXPECT_FALSE(h.grid->txtEntry->isVisible());
    EXPECT_FALSE(h.grid->cmdEntry->isVisible());
}

TEST(ctlGrid, F1AndNextColumn)
{
    Host h;
    int f1 = 0;
    QObject::connect(h.grid, &ctlGrid::KeyDownF1, [&] { ++f1; });
    QObject::connect(h.grid, &ctlGrid::AfterValidate, [&] {
        if (h.grid->Col() == 1)
            h.grid->SetNextColumn(3);
    });
    h.start();
    QTest::keyClick(h.grid->txtEntry, Qt::Key_F1);
    EXPECT_EQ(f1, 1);
    h.type("Z");
    h.enter();
    EXPECT_EQ(h.cell(), qMakePair(1, 3));
}

TEST(ctlGrid, RowOperations)
{
    ctlGrid grid;
    grid.SetCols(3);
    grid.SetRows(4);
    grid.SetText(0, 0, "#");
    grid.SetText(0, 1, "Head");
    EXPECT_EQ(grid.GetText(0, 1), "Head");
    for (short r = 1; r <= 3; ++r)
        grid.SetText(r, 1, QString("R%1").arg(r));
    EXPECT_EQ(grid.GetText(3, 0), "3");

    grid.RemoveRow(3); // the last row is emptied and keeps its number
    EXPECT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.GetText(3, 1), "");
    EXPECT_EQ(grid.GetText(3, 0), "3");

    grid.RemoveRow(1); // another row goes, and the rest are renumbered
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.GetText(1, 1), "R2");
    EXPECT_EQ(grid.GetText(1, 0), "1");
    EXPECT_EQ(grid.GetText(2, 0), "2");

    grid.InsertRow(1);
    EXPECT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.GetText(1, 1), "");
    EXPECT_EQ(grid.GetText(2, 1), "R2");
    EXPECT_EQ(grid.GetText(3, 0), ""); // the new last row has no number yet

    grid.SetRow(1);
    grid.SetCol(1);
    grid.SetRowBackColor(0, 0xFFFF00);
    grid.SetRowBackColor(9, 0xFFFF00);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Col(), 1);
    grid.SetRowBackColor(2, 0xFFFF00);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_EQ(grid.grdGrid->item(1, 0)->background().color(), QColor(0, 255, 255));

    grid.SetColWidth(1, 1500);
    EXPECT_EQ(grid.GetColWidth(1), 1500);
    grid.SetCols(5); // settings of the remaining columns are kept
    EXPECT_EQ(grid.GetText(2, 1), "R2");
}

// A list of a hospital's size: rows past 32,767 are counted, written and read back, and each row's data goes with the
// row when a row above it is removed, is emptied with the last row and moves down with an inserted one.
TEST(ctlGrid, ALongListKeepsEveryRowAndEachRowsData)
{
    ctlGrid grid;
    grid.SetCols(3);
    const int rows = 40001;
    grid.SetRows(rows);
    ASSERT_EQ(grid.Rows(), rows);
    for (const int r : {1, 32767, 32768, 40000}) {
        grid.SetText(r, 1, QString("R%1").arg(r));
        grid.SetRowData(r, r);
    }
    EXPECT_EQ(grid.GetText(32768, 1), "R32768");
    grid.SetRow(40000);
    EXPECT_EQ(grid.Row(), 40000);

    grid.RemoveRow(32767);
    EXPECT_EQ(grid.Rows(), rows - 1);
    EXPECT_EQ(grid.GetText(32767, 1), "R32768");
    EXPECT_EQ(grid.RowData(32767), 32768);
    EXPECT_EQ(grid.RowData(39999), 40000);

    grid.RemoveRow(39999); // the last row: emptied, its data gone with its text
    EXPECT_EQ(grid.Rows(), rows - 1);
    EXPECT_EQ(grid.GetText(39999, 1), "");
    EXPECT_FALSE(grid.RowData(39999).isValid());

    grid.InsertRow(1);
    EXPECT_FALSE(grid.RowData(1).isValid());
    EXPECT_EQ(grid.RowData(2), 1);
    EXPECT_EQ(grid.RowData(32768), 32768);
    EXPECT_FALSE(grid.RowData(0).isValid());
    EXPECT_FALSE(grid.RowData(rows).isValid());
}

TEST(ctlGridControl, ScrollAndFocusLeavingHideTheEditorAndAKeyOnTheGridOpensIt)
{
    Host h;
    h.grid->SetRows(60);
    h.start();
    ASSERT_TRUE(h.grid->txtEntry->isVisible());
    h.grid->grdGrid->verticalScrollBar()->setValue(20);
    EXPECT_FALSE(h.grid->txtEntry->isVisible());
    h.grid->grdGrid->verticalScrollBar()->setValue(0);
    h.grid->grdGrid->setFocus();
    QTest::keyClick(h.grid->grdGrid, Qt::Key_Down); // the grid moves, then the editor opens there
    EXPECT_EQ(h.cell(), qMakePair(2, 1));
    EXPECT_TRUE(h.grid->txtEntry->hasFocus());

    h.grid->SetEnabled(false);
    EXPECT_FALSE(h.grid->Enabled());
    EXPECT_FALSE(h.grid->txtEntry->isEnabled());
    EXPECT_FALSE(h.grid->cmdEntry->isEnabled());
}

// An amount in a narrow column stays on one line ("0.00", never "0." over "00"), however tall the row.
TEST(ctlGrid, AnAmountInANarrowColumnStaysOnOneLine)
{
    const support::Painting painting;
    QWidget window;
    auto* grid = new ctlGrid(&window);
    window.resize(300, 200);
    grid->resize(300, 200);
    grid->SetCols(2);
    grid->SetRows(3);
    grid->SetColWidth(1, 500);
    grid->SetText(2, 1, "0.00"); // not the current cell, which is drawn highlighted
    grid->grdGrid->setRowHeight(1, 3 * grid->grdGrid->fontMetrics().height());
    window.show();

    const QRect cell = grid->grdGrid->visualRect(grid->grdGrid->model()->index(1, 0));
    const QImage picture = grid->grdGrid->viewport()->grab(cell).toImage();
    int top = picture.height(), bottom = -1;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width() - 1; ++x) // the last column is the cell's border
            if (qGray(picture.pixel(x, y)) < 128) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GE(bottom, top) << "the amount shows";
    EXPECT_LT(bottom - top, grid->grdGrid->fontMetrics().height());
}
