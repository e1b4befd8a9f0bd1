/*
 * Tests a grid whose row numbers include the fixed heading rows, while its Qt model and view hold
 * only the rows below them; with one fixed row, grid row 4 is model row 3. The cases go from shape
 * and cell texts to widths, alignment, scrolling, binding and pictures. A second group records the
 * cell signals in one log to check their order and whether the user or the code caused the move.
 * Tests that click or scroll show the widget first, because cell positions come from the view.
 */
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "support/QtPrinters.h"

#include <QElapsedTimer>
#include <QHeaderView>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using ui::FlexGrid;

// Reads a whole column from row 0, so with a fixed row the first text is the heading.
QStringList column(const FlexGrid& grid, int col)
{
    QStringList texts;
    for (int r = 0; r < grid.Rows(); ++r)
        texts << grid.TextMatrix(r, col);
    return texts;
}

// The current cell starts at 1,1, the first cell outside the fixed row and column.
TEST(FlexGrid, StartsAsTheControlDoes)
{
    FlexGrid grid;
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.Cols(), 2);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.FixedCols(), 1);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Col(), 1);
}

TEST(FlexGrid, AddItemSplitsTabsAndInsertsAtAnIndex)
{
    FlexGrid grid;
    grid.SetCols(3);
    // Leaves only the heading, so that the first added item becomes row 1.
    grid.SetRows(1);
    grid.AddItem(QStringLiteral("A\tAlpha\t1"));
    grid.AddItem(QStringLiteral("C\tCharlie"));            // fewer texts than columns
    grid.AddItem(QStringLiteral("B\tBravo\t2\textra"), 2); // more texts: the rest is dropped
    EXPECT_EQ(grid.Rows(), 4);
    // B was inserted at 2 and pushed C down to 3. The leading empty text is the heading row.
    EXPECT_EQ(column(grid, 0), (QStringList{"", "A", "B", "C"}));
    EXPECT_EQ(column(grid, 2), (QStringList{"", "1", "2", ""}));
    // With four rows, index 9 lies beyond the end and is refused instead of appended.
    EXPECT_THROW(grid.AddItem(QStringLiteral("x"), 9), std::out_of_range);
}

TEST(FlexGrid, RemoveItemKeepsTheLastDataRow)
{
    FlexGrid grid;
    grid.SetRows(1);
    grid.AddItem(QStringLiteral("\t1"));
    grid.AddItem(QStringLiteral("\t2"));
    grid.AddItem(QStringLiteral("\t3"));
    grid.RemoveItem(2);
    EXPECT_EQ(column(grid, 1), (QStringList{"", "1", "3"}));
    // Leaves the heading and one data row. Row 1 exists, so removing it fails as a forbidden
    // action; row 5 does not exist and fails as a range error.
    grid.RemoveItem(1);
    EXPECT_THROW(grid.RemoveItem(1), std::runtime_error) << "the last non-fixed row stays";
    EXPECT_THROW(grid.RemoveItem(0), std::runtime_error) << "a fixed row is not removed";
    EXPECT_THROW(grid.RemoveItem(5), std::out_of_range);
    EXPECT_EQ(grid.Rows(), 2);
}

TEST(FlexGrid, TextMatrixReachesEveryCellAndChecksBounds)
{
    FlexGrid grid;
    grid.SetCols(3);
    grid.SetRows(3);
    grid.SetTextMatrix(0, 1, QStringLiteral("Code"));
    grid.SetTextMatrix(2, 2, QStringLiteral("x"));
    EXPECT_EQ(grid.TextMatrix(0, 1), QStringLiteral("Code"));
    // Row 0 is missing from the model's rows and reaches the view as header data.
    EXPECT_EQ(grid.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Code"))
        << "row 0 is the header the user sees";
    EXPECT_EQ(grid.TextMatrix(2, 2), QStringLiteral("x"));
    // One step outside a 3 by 3 grid on each side: row -1, row 3, column 3 and column -1.
    for (auto [r, c] : {std::pair{-1, 0}, {3, 0}, {0, 3}, {0, -1}})
        EXPECT_THROW(grid.TextMatrix(r, c), std::out_of_range) << r << "," << c;

    grid.Clear();
    EXPECT_EQ(grid.TextMatrix(0, 1), QString()) << "Clear empties the fixed cells too";
    EXPECT_EQ(grid.TextMatrix(2, 2), QString());
    EXPECT_EQ(grid.Rows(), 3);
}

TEST(FlexGrid, ShrinkingClampsTheCurrentCell)
{
    FlexGrid grid;
    grid.SetCols(4);
    grid.SetRows(6);
    grid.SetRow(5);
    grid.SetCol(3);
    // The current cell is 5,3. Three rows leave 2 as the last row and two columns leave 1 as the
    // last column, so it ends at 2,1.
    grid.SetRows(3);
    grid.SetCols(2);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.Col(), 1);
    EXPECT_THROW(grid.SetRows(0), std::out_of_range) << "fewer rows than fixed rows";
}

TEST(FlexGrid, ColWidthInTwips)
{
    FlexGrid grid;
    grid.SetCols(3);
    grid.SetColWidth(1, 1500);
    grid.SetColWidth(2, 0);
    // At 15 twips to the pixel, 1500 makes 100 pixels. The 1000 set further down makes 66.7, which
    // is rounded to 67.
    EXPECT_EQ(grid.ColWidth(1), 1500);
    EXPECT_EQ(grid.columnWidth(1), 100);
    // Width 0 hides the column, and any later positive width must show it again.
    EXPECT_EQ(grid.ColWidth(2), 0);
    EXPECT_TRUE(grid.isColumnHidden(2));
    grid.SetColWidth(2, 1000);
    EXPECT_FALSE(grid.isColumnHidden(2));
    EXPECT_EQ(grid.columnWidth(2), 67);

    grid.SetCols(4); // widths survive a change of shape
    EXPECT_EQ(grid.ColWidth(1), 1500);
    EXPECT_EQ(grid.columnWidth(1), 100);

    grid.SetWidthTwips(4500);
    EXPECT_EQ(grid.WidthTwips(), 4500);
}

TEST(FlexGrid, ColAlignmentSettings)
{
    FlexGrid grid;
    grid.SetRows(2);
    // A number with a thousands separator, so that the general setting has something to align to
    // the right.
    grid.SetTextMatrix(1, 1, QStringLiteral("1,234.50"));
    // Model row 0 is grid row 1, the cell that holds the number.
    const auto alignment = [&] {
        return Qt::Alignment(grid.model()->index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>());
    };
    const std::pair<int, Qt::Alignment> cases[] = {
        {FlexGrid::flexAlignLeftCenter, Qt::AlignLeft | Qt::AlignVCenter},
        {FlexGrid::flexAlignCenterCenter, Qt::AlignHCenter | Qt::AlignVCenter},
        {FlexGrid::flexAlignRightCenter, Qt::AlignRight | Qt::AlignVCenter},
        {FlexGrid::flexAlignLeftTop, Qt::AlignLeft | Qt::AlignTop},
        {FlexGrid::flexAlignRightBottom, Qt::AlignRight | Qt::AlignBottom},
        {FlexGrid::flexAlignGeneral, Qt::AlignRight | Qt::AlignVCenter}, // a number
    };
    for (auto [setting, expected] : cases) {
        grid.SetColAlignment(1, setting);
        EXPECT_EQ(grid.ColAlignment(1), setting);
        EXPECT_EQ(alignment(), expected) << setting;
    }
    // Settings end at 9; a value outside them is refused.
    EXPECT_THROW(grid.SetColAlignment(1, 10), std::out_of_range);
}

TEST(FlexGrid, RowAndColFollowTheUserAndSignalChanges)
{
    FlexGrid grid;
    grid.SetCols(3);
    grid.SetRows(1);
    grid.SetSelectionMode(FlexGrid::flexSelectionByRow);
    for (int i = 0; i < 5; ++i)
        grid.AddItem(QStringLiteral("\t%1\tx").arg(i));
    grid.resize(400, 300);
    grid.show();
    QSignalSpy moved(&grid, &FlexGrid::RowColChange);
    QSignalSpy clicked(&grid, &FlexGrid::Click);
    QSignalSpy entered(&grid, &FlexGrid::EnterPressed);

    grid.SetRow(3);
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(grid.currentIndex().row(), 2) << "the header row is not a view row";
    // A move made by code raises this signal just as a user's move does.
    EXPECT_EQ(moved.count(), 1);

    // Model row 3 is grid row 4, below the single heading row.
    const QRect cell = grid.visualRect(grid.model()->index(3, 2)); // grid row 4
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(grid.Row(), 4);
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_EQ(grid.Text(), QStringLiteral("x"));
    EXPECT_EQ(clicked.count(), 1);
    // The click changed the row from 3 to 4 and the column from 1 to 2, yet it counts as one move.
    EXPECT_EQ(moved.count(), 2);

    QTest::keyClick(&grid, Qt::Key_Up);
    EXPECT_EQ(grid.Row(), 3);
    QTest::keyClick(&grid, Qt::Key_Return);
    EXPECT_EQ(entered.count(), 1);
}

TEST(FlexGrid, TopRowScrollsTheDataRows)
{
    FlexGrid grid;
    grid.SetRows(1);
    // Row i holds the text i, so a text read back also proves which row is on top.
    for (int i = 1; i <= 100; ++i)
        grid.AddItem(QStringLiteral("\t%1").arg(i));
    grid.resize(300, 150);
    grid.show();
    EXPECT_EQ(grid.TopRow(), 1) << "the first data row below the header";
    grid.SetTopRow(50);
    EXPECT_EQ(grid.TopRow(), 50);
    EXPECT_EQ(grid.TextMatrix(grid.TopRow(), 1), QStringLiteral("50"));
    // The heading and 100 items make row 100 the last one.
    EXPECT_THROW(grid.SetTopRow(101), std::out_of_range);

    // A current cell in a hidden column (a key column of width 0) scrolls the rows all the same.
    grid.SetColWidth(0, 0);
    grid.SetCol(0);
    grid.SetTopRow(70);
    EXPECT_EQ(grid.TopRow(), 70);
    // Setting the row scrolls even though its current column is hidden. Row 10 lies above the
    // visible part and so becomes the top row.
    grid.SetRow(10);
    EXPECT_EQ(grid.TopRow(), 10) << "the current row is brought into sight";
}

TEST(FlexGrid, FillingThousandsOfRowsStaysLinear)
{
    FlexGrid grid;
    grid.SetCols(6);
    grid.SetRows(1);
    grid.show();
    QElapsedTimer timer;
    timer.start();
    // Redraw stays off while the rows are added; the model's row count is read after it is turned
    // on again.
    grid.SetRedraw(false);
    // One argument fills both %1 marks, so the number and the patient's name agree: the last row,
    // 20000, holds PATIENT 19999.
    for (int i = 0; i < 20000; ++i)
        grid.AddItem(QStringLiteral("%1\tPATIENT %1\t2026-01-01\t100.00\t0.00\t100.00").arg(i));
    grid.SetRedraw(true);
    EXPECT_EQ(grid.Rows(), 20001);
    EXPECT_EQ(grid.model()->rowCount(), 20000);
    EXPECT_EQ(grid.TextMatrix(20000, 1), QStringLiteral("PATIENT 19999"));
    // A generous limit in milliseconds: it is there to catch a cost that grows with the rows
    // already present, not to measure speed.
    EXPECT_LT(timer.elapsed(), 3000);

    // Appended rows reach the view even without turning Redraw off first.
    grid.AddItem(QStringLiteral("last"));
    grid.SetRow(20001);
    EXPECT_EQ(grid.model()->rowCount(), 20001);
    // Grid row 20001 is view row 20000, the last one in the view.
    EXPECT_EQ(grid.currentIndex().row(), 20000);
}

TEST(FlexGrid, NoFixedRowsShowsEveryRowAsData)
{
    FlexGrid grid;
    // The fixed rows must go first: a grid refuses to have fewer rows than fixed rows, so
    // SetRows(0) would throw before this.
    grid.SetFixedRows(0);
    grid.SetFixedCols(0);
    grid.SetRows(0);
    grid.AddItem(QStringLiteral("A\t1"));
    grid.AddItem(QStringLiteral("B\t2"));
    // Called before the model is read directly, so that the appended rows are in it.
    grid.Flush();
    EXPECT_EQ(grid.model()->rowCount(), 2);
    EXPECT_EQ(grid.model()->index(0, 0).data().toString(), QStringLiteral("A"));
    // With no fixed row there is no heading to show, and grid rows and model rows have the same
    // numbers.
    EXPECT_TRUE(grid.horizontalHeader()->isHidden());
    EXPECT_TRUE(grid.model()->index(0, 0).flags() & Qt::ItemIsSelectable);
}

} // namespace

namespace {

// One log for three signals, so a test can compare their order as well as their content.
struct CellEvents {
    QStringList log; // "leave r,c", "move r,c user|window", "enter r,c"
};

FlexGrid* entryGrid(QWidget& host, CellEvents& events)
{
    auto* grid = new FlexGrid(&host);
    grid->SetCols(4);
    grid->SetRows(6);
    grid->setGeometry(10, 20, 400, 200);
    // Reads the current cell at the moment of each signal, which is why "leave" logs the old cell
    // and "enter" the new one.
    const auto at = [grid] { return QStringLiteral("%1,%2").arg(grid->Row()).arg(grid->Col()); };
    // The connections last as long as the grid, a child of `host`; `events` is the caller's, kept beside the host.
    CellEvents* const to = &events;
    QObject::connect(grid, &FlexGrid::LeaveCell, [to, at] { to->log << "leave " + at(); });
    QObject::connect(grid, &FlexGrid::EnterCell, [to, at] { to->log << "enter " + at(); });
    // UserMove tells the cause only while the signal is being handled, so it is written down here.
    QObject::connect(grid, &FlexGrid::RowColChange,
                     [to, grid, at] { to->log << "move " + at() + (grid->UserMove() ? " user" : " window"); });
    return grid;
}

} // namespace

TEST(FlexGrid, CellEventsAnswerOnlyTheUsersMoves)
{
    QWidget host;
    CellEvents events;
    FlexGrid* grid = entryGrid(host, events);
    host.resize(500, 300);
    host.show();

    // Column 1 is current from the start, so the first move logs 2,1 and the second 2,3.
    grid->SetRow(2);
    grid->SetCol(3);
    EXPECT_EQ(events.log, (QStringList{"move 2,1 window", "move 2,3 window"})) << "code moves raise no cell events";

    events.log.clear();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(3, 2)).center());
    // Leaving is reported while the old cell is still current, then the move, then the arrival.
    EXPECT_EQ(events.log, (QStringList{"leave 2,3", "move 4,2 user", "enter 4,2"}));

    events.log.clear();
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Left);
    EXPECT_EQ(events.log, (QStringList{"leave 4,2", "move 4,1 user", "enter 4,1"}));

    events.log.clear();
    {
        // The guard works for as long as it lives. The key press inside its block counts as the
        // window's own move and raises neither leave nor enter; the block ends before the log is
        // compared.
        FlexGrid::WindowMove own(*grid);
        QTest::keyClick(grid, Qt::Key_Down);
    }
    EXPECT_EQ(events.log, (QStringList{"move 5,1 window"})) << "a guarded move is the window's";
}

TEST(FlexGrid, AHandlerThatMovesTheCellIsNotAnsweredAgain)
{
    // The entry grid's rule: a user's move onto an empty cell goes to column 1 of that row.
    QWidget host;
    CellEvents events;
    FlexGrid* grid = entryGrid(host, events);
    // Connected after the logger, so the user's move to 3,3 is logged first. The guard makes
    // UserMove false for the nested move to column 1, which keeps this handler from answering
    // itself.
    QObject::connect(grid, &FlexGrid::RowColChange, [grid] {
        if (grid->UserMove() && grid->Text().isEmpty() && grid->Col() != 1) {
            FlexGrid::WindowMove own(*grid);
            grid->SetCol(1);
        }
    });
    host.resize(500, 300);
    host.show();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(2, 3)).center());
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_EQ(events.log.last(), QStringLiteral("enter 3,1")) << "EnterCell names where the move ended";
    // Exactly one correcting move: a second would mean that the handler had answered its own
    // change.
    EXPECT_EQ(events.log.count(QStringLiteral("move 3,1 window")), 1);
}

TEST(FlexGrid, CellGeometryCoversTheCurrentCell)
{
    QWidget host;
    FlexGrid grid(&host);
    grid.SetCols(4);
    grid.SetRows(6);
    grid.SetColWidth(0, 0);
    grid.SetColWidth(2, 1500);
    grid.setGeometry(10, 20, 400, 200);
    host.resize(500, 300);
    host.show();
    grid.SetRow(3);
    grid.SetCol(2);
    // The view measures inside its viewport, whereas CellRect counts from the grid's own corner.
    // Shifting by the viewport's position makes the two comparable and adds the heading's height.
    QRect cell = grid.visualRect(grid.model()->index(2, 2));
    cell.translate(grid.viewport()->pos());
    EXPECT_EQ(grid.CellRect(3, 2), cell);
    EXPECT_EQ(grid.CellLeft(), ui::ToTwips(cell.x()));
    EXPECT_EQ(grid.CellTop(), ui::ToTwips(cell.y()));
    EXPECT_EQ(grid.CellWidth(), ui::ToTwips(cell.width()));
    EXPECT_EQ(grid.CellHeight(), ui::ToTwips(cell.height()));
    EXPECT_GT(grid.CellTop(), 0) << "measured below the heading row";
    EXPECT_TRUE(grid.CellRect(3, 0).isEmpty()) << "a hidden column has no cell to cover";
    EXPECT_THROW(grid.CellRect(9, 1), std::out_of_range);
}

TEST(FlexGrid, FormatStringSetsHeadingsAlignmentAndWidths)
{
    FlexGrid grid;
    // Bars separate the columns, > aligns right and ^ centres, and the marks are not part of the
    // heading. The leading bar gives column 0 an empty heading. The texts after the semicolon go
    // down column 0 from row 1.
    grid.SetFormatString(QStringLiteral("|Code  |>Amount|^Mid;one|two|three"));
    EXPECT_EQ(grid.Cols(), 4);
    EXPECT_EQ(grid.FormatString(), QStringLiteral("|Code  |>Amount|^Mid;one|two|three"));
    EXPECT_EQ(grid.TextMatrix(0, 1), QStringLiteral("Code  "));
    EXPECT_EQ(grid.TextMatrix(0, 2), QStringLiteral("Amount"));
    EXPECT_EQ(grid.ColAlignment(2), FlexGrid::flexAlignRightCenter);
    EXPECT_EQ(grid.ColAlignment(3), FlexGrid::flexAlignCenterCenter);
    EXPECT_EQ(grid.ColAlignment(1), FlexGrid::flexAlignGeneral) << "no mark keeps the column's alignment";
    // Three row headings below the column headings need at least four rows.
    EXPECT_GE(grid.Rows(), 4);
    EXPECT_EQ(column(grid, 0).mid(1, 3), (QStringList{"one", "two", "three"}));

    // Blanks count toward the width: the same heading with more blanks gives a wider column.
    FlexGrid wider;
    wider.SetFormatString(QStringLiteral("|Code          |Amount"));
    EXPECT_GT(wider.ColWidth(1), grid.ColWidth(1));
    EXPECT_LT(grid.ColWidth(0), grid.ColWidth(1)) << "an empty heading makes a narrow column";
}

TEST(FlexGrid, BindingARecordsetCopiesEveryRowAfterTheFixedColumns)
{
    db::ResultSet data{{"RevenueID", "Amount"}, {{"LB", 150.5}, {"XR", QVariant()}}};
    db::Recordset rs(data);
    // Moves the position off the first record, to show that binding does not start from there.
    rs.MoveLast();

    FlexGrid fixed; // one fixed column, as the grid starts
    fixed.SetDataSource(rs);
    // One fixed column plus two fields: field 0 goes to column 1, and column 0 stays free.
    EXPECT_EQ(fixed.Cols(), 3);
    EXPECT_EQ(fixed.Rows(), 3) << "every record, whatever the position";
    EXPECT_EQ(fixed.TextMatrix(0, 1), QStringLiteral("RevenueID"));
    EXPECT_EQ(fixed.TextMatrix(1, 2), QStringLiteral("150.5"));
    EXPECT_EQ(fixed.TextMatrix(2, 2), QString()) << "NULL shows empty";

    FlexGrid plain;
    plain.SetFixedCols(0);
    plain.SetDataSource(rs);
    // The texts must survive closing the recordset, so the grid has to hold its own copy.
    rs.Close();
    EXPECT_EQ(plain.Cols(), 2);
    EXPECT_EQ(plain.TextMatrix(2, 0), QStringLiteral("XR")) << "field k in column k";
}

TEST(FlexGrid, CellPicturesStayWithTheirRowsUntilCleared)
{
    ui::FlexGrid grid;
    grid.SetCols(3);
    grid.SetRows(4);
    QPixmap mark(8, 8);
    mark.fill(Qt::red);
    grid.SetRow(2);
    grid.SetCol(0);
    grid.SetCellPicture(mark);
    EXPECT_FALSE(grid.CellPicture().isNull());
    // Equal cache keys show that the model returns the very same picture without comparing pixels.
    // Model row 1 is grid row 2.
    EXPECT_EQ(grid.model()->data(grid.model()->index(1, 0), Qt::DecorationRole).value<QPixmap>().cacheKey(),
              mark.cacheKey());
    // Pictures are read through the current cell, so this moves it to column 0 of the row asked
    // for and leaves it there.
    auto pictured = [&](int row) {
        grid.SetRow(row);
        grid.SetCol(0);
        return !grid.CellPicture().isNull();
    };
    struct Step {
        const char* name;
        std::function<void()> change;
        int pictureRow; // -1: none left
    };
    // The steps build on each other, so their order matters: the picture goes from row 2 to 3,
    // back to 2, stays there, and leaves with its row.
    const Step steps[] = {
        {"a row added above moves it down", [&] { grid.AddItem("new", 1); }, 3},
        {"a row removed above moves it up", [&] { grid.RemoveItem(1); }, 2},
        {"a row added below leaves it", [&] { grid.AddItem("last"); }, 2},
        {"its own row removed takes it", [&] { grid.RemoveItem(2); }, -1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        // Looks at each data row, so a picture left behind or copied to another row fails too.
        for (int row = 1; row < grid.Rows(); ++row)
            EXPECT_EQ(pictured(row), row == step.pictureRow) << row;
    }
    grid.SetRow(1);
    grid.SetCellPicture(mark);
    grid.SetRows(1); // rows cut off take theirs
    // The rows are added again to show that a new row 1 does not inherit the picture of the one
    // cut off.
    grid.SetRows(3);
    EXPECT_FALSE(pictured(1));
    grid.SetRow(2);
    grid.SetCellPicture(mark);
    grid.Clear();
    EXPECT_FALSE(pictured(2));
    grid.SetRow(1);
    grid.SetCellPicture(mark);
    // Setting a null picture is the way to remove the one from a single cell.
    grid.SetCellPicture(QPixmap());
    EXPECT_FALSE(pictured(1));
}
