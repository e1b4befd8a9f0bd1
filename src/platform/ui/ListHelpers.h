#pragma once

#include "platform/db/Recordset.h"

#include <QHash>
#include <QIcon>
#include <QString>

#include <functional>
#include <memory>
#include <span>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QElapsedTimer;
class QProgressBar;
class QTreeWidget;
class QVBoxLayout;
class QWidget;

namespace ui {

class FlexGrid;

// The whole text of a result cell ("" for NULL), as every list and box shows a value.
QString CellText(const QVariant& value);

// A window's title emphasized: bold, 1.4 times the label's size.
void EmphasizeTitle(QLabel& title);

// ---- grids

// A browse window's top line, added to layout: the "&Search" box ("txtSearch") at the left and the
// "( VIEW )" mode label ("lblMode") at the right, with room between them.
struct SearchLine {
    QHBoxLayout* line;
    QLineEdit* search;
    QLabel* mode;
};
SearchLine AddSearchLine(QVBoxLayout& layout, QWidget& parent);

// A browse window's list: a grid chosen by whole rows ("Grid1") and, below it, the "Record No." line whose
// label ("lblRecordNum") tells which row is current; both added to layout.
struct RecordList {
    FlexGrid* grid;
    QLabel* recordNum;
};
RecordList AddRecordList(QVBoxLayout& layout, QWidget& parent, int minimumHeight);

// Fills a flex grid with a result: row 0 holds the column names, one row per result row below.
// With a leading fixed column (the hierarchical grid's binding) the k-th result column stands in
// grid column k and column 0 stays empty; without it, in column k - 1. An empty result leaves the
// heading row and one blank row.
void BindGrid(FlexGrid& grid, const db::ResultSet& result, bool leadingFixedColumn);

// Makes a data row the grid's current row and shows the grid from its first column (the row
// highlight alone would scroll the view to the last column).
void ShowRow(FlexGrid& grid, int row);

// ---- list views

// A list column as data: its heading, its width in twips and the result field whose text it shows.
struct ListColumn {
    const char* heading;
    int widthTwips;
    const char* field;
};

// The role under which list-view header and row items keep their icon's key ("ArrowUp",
// "ArrowDown", "Blank", "In", ...).
constexpr int kIconKeyRole = Qt::UserRole + 1;

// Empties the list (giving back the memory its rows held) and gives it these headings and widths.
void SetListColumns(QTreeWidget& list, std::span<const ListColumn> columns);

// Hands back to the system the free pages a list's rows left inside the heap, once more than a few tens of
// megabytes lie free there.
void GiveBackFreedMemory();

// Empties the list and gives back to the system the memory its rows held.
void ClearList(QTreeWidget& list);

// What a fill adds beside the cells: a choice of rows, an icon before each row, and a progress bar.
struct ListFillOptions {
    // Whether the row the recordset is at is listed; every row when empty.
    std::function<bool(const db::Recordset&)> rowWanted;
    // The key of a row's icon (kIconKeyRole of its first cell), from the recordset at that row; "" for none.
    std::function<QString(const db::Recordset&)> rowIconKey;
    // The icon of each key, made once for the whole fill.
    QHash<QString, QIcon> icons;
    // Whether each row's values are given back once it is read (ReleaseRow), for a result read only once.
    bool releaseRows = false;
    // Shown while the rows are read and moved in hundredths, no oftener than a screen can show a change
    // (ui::kProgressStepMs); hidden after.
    QProgressBar* progress = nullptr;
};

// The position of every column's field in rs.
QList<int> ListFields(const db::Recordset& rs, std::span<const ListColumn> columns);

// Hands to addRow, with the key of its icon, each row of rs from its current row to its end that the
// options list (rs is left at EOF), moving the options' progress bar in steps of a hundredth and hiding it
// after, whether or not a row failed. Returns the number of rows handed.
//
// The bar paints itself at every step it takes: a list of hundreds of thousands of rows fills in a few
// hundredths of a second, and a hundred paints were most of that. It moves to a new hundredth only once
// kProgressStepMs have passed since its last move, and stands full before it hides.
constexpr int kProgressStepMs = 40;

// A progress bar moved through a long fill in hundredths, no oftener than kProgressStepMs (and to its full
// end at once): shown from 0 when made, hidden when it goes, whether or not the fill ended. A null bar is
// allowed and moves nothing.
class ProgressSteps {
public:
    explicit ProgressSteps(QProgressBar* bar);
    ~ProgressSteps();
    ProgressSteps(const ProgressSteps&) = delete;
    ProgressSteps& operator=(const ProgressSteps&) = delete;

    // `done` of `total` are filled.
    void Move(qint64 done, qint64 total);

private:
    QProgressBar* bar_;
    int shown_ = 0;
    std::unique_ptr<QElapsedTimer> since_;
};

int ForEachListedRow(db::Recordset& rs, const ListFillOptions& options,
                     const std::function<void(const QString& iconKey)>& addRow);

// Fills an emptied list with the rows of rs from its current row to its end (rs is left at EOF): each
// column's cell is the text of its field. The rows are added in one batch, so that the list lays itself
// out once. Returns the number of rows added.
int FillList(QTreeWidget& list, db::Recordset& rs, std::span<const ListColumn> columns,
             const ListFillOptions& options = {});

// A click on list column `column` (1-based, in range): flips that column's order in
// descendingByColumn[column], sorts the list by the column, and marks its header "ArrowDown" or
// "ArrowUp" and every other header "Blank", each with the icon iconOf gives for the key.
void SortByClickedColumn(QTreeWidget& list, int column, bool* descendingByColumn,
                         const std::function<QIcon(const QString&)>& iconOf);

// The icon key of a list's header column (1-based); "" without a list.
QString HeaderIconKey(const QTreeWidget* list, int column);

} // namespace ui
