/*
 * Keeps a grid of texts, pictures and column alignments in a model and shows it through a Qt table
 * view, with grid row 0 moved into the column header when there are fixed rows. FlexGrid takes
 * grid coordinates, checks them and turns them into view indexes by subtracting the model's
 * offset. Appended rows wait in the model until a flush, which runs on events and before an index
 * is built. The current cell lives in row_ and col_ beside the view's own current index;
 * syncingCurrent_ keeps a change made by code from coming back as a user's move.
 */
#include "platform/ui/FlexGrid.h"

#include "platform/db/Recordset.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ListHelpers.h"
#include "platform/ui/Twips.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPixmap>
#include <QScrollBar>

#include <functional>
#include <map>
#include <stdexcept>
#include <vector>

namespace ui {
namespace {

[[noreturn]] void subscriptOutOfRange()
{
    throw std::out_of_range("Subscript out of range");
}

// Turns a grid alignment into Qt flags for one text. The general setting decides by content:
// "1,234" loses its comma, parses as a number and goes right, while "abc" or an empty text fails
// to parse and goes left.
Qt::Alignment qtAlignment(int setting, const QString& text)
{
    if (setting == FlexGrid::flexAlignGeneral || setting < 0 || setting > 9) {
        bool numeric = false;
        QString(text).remove(QLatin1Char(',')).toDouble(&numeric);
        return (numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }
    // Settings 0 to 8 are horizontal * 3 + vertical, so 7 gives 7 / 3 = 2 (right) and 7 % 3 = 1
    // (vertically centred). The two tables must stay in the order of the Alignment enum.
    static const Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static const Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return horizontal[setting / 3] | vertical[setting % 3];
}

// The column a scroll to a row aims at. A view does not scroll to a cell of a hidden column (a key column of
// width 0, often the current one), so the first shown column stands in for it: the row scrolls all the same.
int shownColumn(const QTableView& view, int col, int cols)
{
    if (!view.isColumnHidden(col))
        return col;
    for (int c = 0; c < cols; ++c)
        if (!view.isColumnHidden(c))
            return c;
    // With every column hidden there is no better choice, so the caller gets its own column back.
    return col;
}

} // namespace

// The grid's texts. The view sees the rows below the header row (row 0, shown in the column
// header when there are fixed rows). Rows appended by AddItem are reported to the view in one
// batch before the view next looks (see Flush), so that filling a grid row by row stays linear.
class FlexGridModel final : public QAbstractTableModel {
public:
    explicit FlexGridModel(QObject* parent) : QAbstractTableModel(parent) {}

    // Holds the appended rows at once, even those the view has not been told about, so its size
    // can run ahead of reportedRows.
    std::vector<std::vector<QString>> cells; // [row][col], every row exactly cols wide
    // The cells' pictures by (row, col); they move with their rows and go with them.
    std::map<std::pair<int, int>, QPixmap> pictures;
    std::vector<int> alignment; // per column
    int cols = 2;
    int fixedRows = 1;
    int fixedCols = 1;
    // Counts the header row too. Between calls it never exceeds rows(), and the rows from here up
    // to rows() are the pending ones that flush reports.
    int reportedRows = 0; // grid rows the view has been told about

    // The difference between a grid row and its view row. It is at most 1, because only row 0 goes
    // into the header: with FixedRows 2, grid row 1 is still view row 0, merely drawn and flagged
    // as fixed.
    int offset() const { return fixedRows > 0 ? 1 : 0; }
    int rows() const { return static_cast<int>(cells.size()); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        // Built on reportedRows and not on cells, so that pending rows stay invisible until
        // beginInsertRows announces them; Qt requires the count to change only between the begin
        // and end calls. Two reported rows with a header give 1.
        return parent.isValid() ? 0 : std::max(0, reportedRows - offset());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : cols; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        const int row = index.row() + offset();
        const int col = index.column();
        if (row >= rows() || col >= cols)
            return {};
        const QString& text = cells[static_cast<size_t>(row)][static_cast<size_t>(col)];
        switch (role) {
        case Qt::DisplayRole:
            return text;
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(qtAlignment(alignment[static_cast<size_t>(col)], text));
        case Qt::BackgroundRole:
            if (row < fixedRows || col < fixedCols)
                return QApplication::palette().button();
            return {};
        case Qt::DecorationRole: {
            const auto picture = pictures.find({row, col});
            return picture == pictures.end() ? QVariant() : QVariant(picture->second);
        }
        default:
            return {};
        }
    }

    // Moves the pictures of the rows from `from` on by `by` rows.
    void shiftPictures(int from, int by)
    {
        std::map<std::pair<int, int>, QPixmap> moved;
        // Builds a new map because changing keys in place could run into neighbours not yet moved.
        // A negative `by` needs the rows being overwritten dropped beforehand: emplace keeps the
        // first of two equal keys, so a leftover picture would win over the moved one.
        for (const auto& [cell, picture] : pictures)
            moved.emplace(std::make_pair(cell.first < from ? cell.first : cell.first + by, cell.second), picture);
        pictures = std::move(moved);
    }
    void dropPictures(const std::function<bool(const std::pair<int, int>&)>& gone)
    {
        std::erase_if(pictures, [&](const auto& entry) { return gone(entry.first); });
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || fixedRows == 0 || cells.empty() || section >= cols)
            return {};
        if (role == Qt::DisplayRole)
            return cells[0][static_cast<size_t>(section)];
        // The heading's own text is not looked at: under the general setting an empty text is
        // passed, which places every such heading left, even one that reads as a number.
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(qtAlignment(alignment[static_cast<size_t>(section)], QString()));
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        // Fixed cells can be shown but not selected. The row test matters only from the second
        // fixed row on, since the first is in the header and has no index here.
        if (index.row() + offset() < fixedRows || index.column() < fixedCols)
            return Qt::ItemIsEnabled;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }

    // Reports the pending rows as one insertion. With 2 rows reported, 5 stored and a header,
    // first is 2 and the view is told of new view rows 1 to 3. Calling it with nothing pending
    // costs one comparison.
    void flush()
    {
        if (reportedRows >= rows())
            return;
        // Row 0 is skipped when it is the header, as it has no view row to insert; if it is the
        // only pending row, just the count is brought up to date.
        const int first = std::max(reportedRows, offset());
        if (first <= rows() - 1) {
            beginInsertRows(QModelIndex(), first - offset(), rows() - 1 - offset());
            reportedRows = rows();
            endInsertRows();
        } else {
            reportedRows = rows();
        }
    }

    // Runs a change of shape that row signals cannot describe. Pending rows are taken in as well,
    // since reportedRows is set to the full count. The view loses its current index and selection,
    // and focusInEvent later puts the current cell back.
    void reset(const std::function<void()>& change)
    {
        beginResetModel();
        change();
        reportedRows = rows();
        endResetModel();
    }

    void insertRow(int at, std::vector<QString> row)
    {
        // Pending rows must be reported first: otherwise setting reportedRows to rows() below
        // would take them in under a signal that announces a single row.
        flush();
        shiftPictures(at, 1);
        if (at >= offset()) {
            beginInsertRows(QModelIndex(), at - offset(), at - offset());
            cells.insert(cells.begin() + at, std::move(row));
            reportedRows = rows();
            endInsertRows();
        } else {
            // A row put in before the header becomes the new heading and pushes the old one into
            // the view, which is a change of header and rows at once, hence the reset.
            reset([&] { cells.insert(cells.begin() + at, std::move(row)); });
        }
    }

    void removeRow(int at)
    {
        flush();
        // The row's pictures go before the later ones move up, or the picture of the removed row
        // would keep its key and the next row's picture would be lost.
        dropPictures([at](const std::pair<int, int>& cell) { return cell.first == at; });
        shiftPictures(at + 1, -1);
        if (at >= offset()) {
            beginRemoveRows(QModelIndex(), at - offset(), at - offset());
            cells.erase(cells.begin() + at);
            reportedRows = rows();
            endRemoveRows();
        } else {
            reset([&] { cells.erase(cells.begin() + at); });
        }
    }

    void resizeRows(int rows)
    {
        flush();
        const int old = this->rows();
        if (rows == old)
            return;
        dropPictures([rows](const std::pair<int, int>& cell) { return cell.first >= rows; });
        const std::vector<QString> empty(static_cast<size_t>(cols));
        // The changed grid rows are first to last, without the header. Shrinking from 5 to 3 with
        // a header gives 3 and 4, announced as view rows 2 and 3; growing from 3 to 5 gives the
        // same range as an insertion.
        const int first = std::max(std::min(rows, old), offset());
        const int last = std::max(rows, old) - 1;
        if (first > last) {
            reset([&] { cells.resize(static_cast<size_t>(rows), empty); });
        } else if (rows > old) {
            beginInsertRows(QModelIndex(), first - offset(), last - offset());
            cells.resize(static_cast<size_t>(rows), empty);
            reportedRows = rows;
            endInsertRows();
        } else {
            beginRemoveRows(QModelIndex(), first - offset(), last - offset());
            cells.resize(static_cast<size_t>(rows));
            reportedRows = rows;
            endRemoveRows();
        }
    }

    void cellChanged(int row, int col)
    {
        if (row == 0 && fixedRows > 0) {
            emit headerDataChanged(Qt::Horizontal, col, col);
            return;
        }
        // A pending row needs no signal, because the view reads its texts once flush has inserted
        // it.
        if (row < reportedRows) {
            const QModelIndex i = index(row - offset(), col);
            emit dataChanged(i, i);
        }
    }
};

FlexGrid::FlexGrid(QWidget* parent) : QTableView(parent)
{
    // The grid is the model's parent, so Qt deletes the model with it.
    model_ = new FlexGridModel(this);
    model_->cells.assign(2, std::vector<QString>(2));
    model_->alignment.assign(2, flexAlignGeneral);
    // Set before setModel, so that the view starts out with the one data row of the 2 by 2 grid
    // and nothing is pending.
    model_->reportedRows = 2;
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // TopRow depends on this mode: the scroll bar then counts rows, not pixels.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    setWordWrap(false);
    row_ = 1;
    col_ = 1;
    rowSel_ = 1;
    colSel_ = 1;
    ApplyFixedShape();
}

FlexGrid::~FlexGrid() = default;

int FlexGrid::Rows() const
{
    return model_->rows();
}

void FlexGrid::SetRows(int rows)
{
    if (rows < 0 || rows < model_->fixedRows)
        throw std::out_of_range("Invalid Row value");
    // The model is resized before the current row is brought back into range: going from 10 rows
    // to 4 with row_ at 7 leaves it at 3. With no rows left it is 0, which names no cell.
    model_->resizeRows(rows);
    if (row_ >= rows)
        row_ = std::max(0, rows - 1);
    if (rowSel_ >= rows)
        rowSel_ = std::max(0, rows - 1);
}

int FlexGrid::Cols() const
{
    return model_->cols;
}

void FlexGrid::SetCols(int cols)
{
    if (cols < 0 || cols < model_->fixedCols)
        throw std::out_of_range("Invalid Col value");
    if (cols == model_->cols)
        return;
    // Rows, alignments, pictures and the column count change inside one reset, so the view never
    // reads a row whose width differs from cols.
    model_->reset([&] {
        model_->dropPictures([cols](const std::pair<int, int>& cell) { return cell.second >= cols; });
        for (auto& row : model_->cells)
            row.resize(static_cast<size_t>(cols));
        model_->alignment.resize(static_cast<size_t>(cols), flexAlignGeneral);
        model_->cols = cols;
    });
    if (col_ >= cols)
        col_ = std::max(0, cols - 1);
    if (colSel_ >= cols)
        colSel_ = std::max(0, cols - 1);
    ApplyFixedShape();
}

int FlexGrid::FixedRows() const
{
    return model_->fixedRows;
}

void FlexGrid::SetFixedRows(int rows)
{
    if (rows < 0 || rows > model_->rows())
        throw std::out_of_range("Invalid FixedRows value");
    // Going between 0 and some fixed rows changes the offset, and with it the grid row behind
    // every view row, so the whole model is reset.
    model_->reset([&] { model_->fixedRows = rows; });
    ApplyFixedShape();
}

int FlexGrid::FixedCols() const
{
    return model_->fixedCols;
}

void FlexGrid::SetFixedCols(int cols)
{
    if (cols < 0 || cols > model_->cols)
        throw std::out_of_range("Invalid FixedCols value");
    model_->reset([&] { model_->fixedCols = cols; });
    ApplyFixedShape();
}

// Brings the header and the column widths in line with the model; it must run after the model has
// its new column count. Widths of dropped columns are forgotten, and new columns start at -1, the
// default width.
void FlexGrid::ApplyFixedShape()
{
    horizontalHeader()->setVisible(model_->fixedRows > 0);
    // Column widths survive a reset of the model: apply the ones that were set.
    colWidths_.resize(static_cast<size_t>(model_->cols), -1);
    for (int c = 0; c < model_->cols; ++c)
        if (colWidths_[static_cast<size_t>(c)] >= 0)
            SetColWidth(c, colWidths_[static_cast<size_t>(c)]);
}

void FlexGrid::CheckCell(int row, int col) const
{
    if (row < 0 || row >= model_->rows() || col < 0 || col >= model_->cols)
        subscriptOutOfRange();
}

QString FlexGrid::TextMatrix(int row, int col) const
{
    CheckCell(row, col);
    return model_->cells[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

void FlexGrid::SetTextMatrix(int row, int col, const QString& text)
{
    CheckCell(row, col);
    model_->cells[static_cast<size_t>(row)][static_cast<size_t>(col)] = text;
    model_->cellChanged(row, col);
}

void FlexGrid::AddItem(const QString& tabSeparated, int index)
{
    const int rows = model_->rows();
    if (index < -1 || index > rows)
        subscriptOutOfRange();
    std::vector<QString> row(static_cast<size_t>(model_->cols));
    const QStringList parts = tabSeparated.split(QLatin1Char('\t'));
    // Missing texts leave their cells empty and surplus ones are dropped: in three columns "a",
    // tab, "b" fills two cells and leaves the third blank.
    for (int c = 0; c < model_->cols && c < parts.size(); ++c)
        row[static_cast<size_t>(c)] = parts[c];
    if (index == -1 || index == rows) {
        model_->cells.push_back(std::move(row)); // reported to the view by the next Flush
        return;
    }
    // Unlike an append, this tells the view at once and moves the later rows and the pictures, so
    // its cost grows with the size of the grid.
    model_->insertRow(index, std::move(row));
}

void FlexGrid::RemoveItem(int index)
{
    if (index < 0 || index >= model_->rows())
        subscriptOutOfRange();
    // With 3 rows and 1 fixed, one removal succeeds and leaves 2; the next finds 2 - 1 = 1 data
    // row and throws. Fixed rows are refused with the same error.
    if (index < model_->fixedRows || model_->rows() - model_->fixedRows <= 1)
        throw std::runtime_error("Cannot remove last non-fixed row");
    model_->removeRow(index);
    if (row_ >= model_->rows())
        row_ = model_->rows() - 1;
    if (rowSel_ >= model_->rows())
        rowSel_ = model_->rows() - 1;
}

void FlexGrid::Clear()
{
    // Flushing first makes the range signalled below cover the appended rows too.
    model_->flush();
    for (auto& row : model_->cells)
        for (QString& text : row)
            text.clear();
    model_->pictures.clear();
    if (model_->rowCount() > 0 && model_->cols > 0)
        emit model_->dataChanged(model_->index(0, 0), model_->index(model_->rowCount() - 1, model_->cols - 1));
    if (model_->cols > 0)
        emit model_->headerDataChanged(Qt::Horizontal, 0, model_->cols - 1);
}

QPixmap FlexGrid::CellPicture() const
{
    const auto picture = model_->pictures.find({row_, col_});
    return picture == model_->pictures.end() ? QPixmap() : picture->second;
}

void FlexGrid::SetCellPicture(const QPixmap& picture)
{
    // In a grid without rows or columns row_ and col_ are 0 and name no cell, so a picture stored
    // there would belong to nothing.
    if (row_ >= model_->rows() || col_ >= model_->cols)
        subscriptOutOfRange();
    if (picture.isNull())
        model_->pictures.erase({row_, col_});
    else
        model_->pictures[{row_, col_}] = picture;
    model_->cellChanged(row_, col_);
}

void FlexGrid::Flush() const
{
    model_->flush();
}

QModelIndex FlexGrid::ViewIndex(int row, int col) const
{
    // Without the flush a row just appended would lie beyond the view's count and yield an invalid
    // index. The header row also yields one, as its view row would be -1.
    model_->flush();
    return model_->index(row - model_->offset(), col);
}

int FlexGrid::Row() const
{
    return row_;
}

void FlexGrid::SetRow(int row)
{
    if (row < 0 || row >= model_->rows())
        subscriptOutOfRange();
    // Compared before row_ is overwritten. Setting the same row again still selects it, scrolls to
    // it and collapses the selection, but raises no RowColChange.
    const bool moved = row != row_;
    row_ = row;
    rowSel_ = row;
    // A fixed row can be made current for Text or CellPicture, but the view's current index and
    // selection then stay where they were.
    if (row >= model_->fixedRows && col_ >= 0 && col_ < model_->cols) {
        // While this is set, currentChanged returns early, so the move is signalled once, by
        // EmitWindowMove below, and without LeaveCell or EnterCell.
        syncingCurrent_ = true;
        const QModelIndex target = ViewIndex(row, col_);
        selectionModel()->setCurrentIndex(
            target,
            QItemSelectionModel::ClearAndSelect |
                (selectionMode_ == flexSelectionByRow ? QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate));
        scrollTo(ViewIndex(row, shownColumn(*this, col_, model_->cols)));
        syncingCurrent_ = false;
    }
    if (moved)
        EmitWindowMove();
}

int FlexGrid::Col() const
{
    return col_;
}

void FlexGrid::SetCol(int col)
{
    if (col < 0 || col >= model_->cols)
        subscriptOutOfRange();
    const bool moved = col != col_;
    col_ = col;
    colSel_ = col;
    if (row_ >= model_->fixedRows && row_ < model_->rows()) {
        syncingCurrent_ = true;
        // NoUpdate moves only the current index; the selection made by SetRow stays as it is.
        selectionModel()->setCurrentIndex(ViewIndex(row_, col), QItemSelectionModel::NoUpdate);
        syncingCurrent_ = false;
    }
    if (moved)
        EmitWindowMove();
}

int FlexGrid::RowSel() const
{
    return rowSel_;
}

void FlexGrid::SetRowSel(int row)
{
    if (row < 0 || row >= model_->rows())
        subscriptOutOfRange();
    rowSel_ = row;
    // Fixed rows are cut off: from row_ 3 to row 0 with one fixed row, rows 1 to 3 are selected.
    // If both ends are fixed, last is below first and the selection is left alone.
    const int first = std::max(std::min(row_, row), model_->fixedRows);
    const int last = std::max(row_, row);
    if (last >= first) {
        // Row mode spans every column. Otherwise the span runs from col_ to colSel_, so a column
        // given to SetColSel beforehand counts here.
        const int lastCol = selectionMode_ == flexSelectionByRow ? model_->cols - 1 : std::max(col_, colSel_);
        const int firstCol = selectionMode_ == flexSelectionByRow ? 0 : std::min(col_, colSel_);
        selectionModel()->select(QItemSelection(ViewIndex(first, firstCol), ViewIndex(last, lastCol)),
                                 QItemSelectionModel::ClearAndSelect);
    }
    emit SelChange();
}

int FlexGrid::ColSel() const
{
    return colSel_;
}

void FlexGrid::SetColSel(int col)
{
    if (col < 0 || col >= model_->cols)
        subscriptOutOfRange();
    colSel_ = col;
    emit SelChange();
}

int FlexGrid::TopRow() const
{
    model_->flush();
    // A scroll value of 4 means view row 4, which is grid row 5 when there is a header.
    const int top = verticalScrollBar()->value() + model_->offset();
    return std::max(top, model_->fixedRows);
}

void FlexGrid::SetTopRow(int row)
{
    if (row < 0 || row >= model_->rows())
        subscriptOutOfRange();
    const QModelIndex target =
        ViewIndex(std::max(row, model_->offset()), shownColumn(*this, std::max(col_, 0), model_->cols));
    // Brings the scroll bar's range up to date with rows just inserted; with the old range the
    // scroll could stop short of the target.
    const_cast<FlexGrid*>(this)->updateGeometries();
    scrollTo(target, QAbstractItemView::PositionAtTop);
}

int FlexGrid::ColWidth(int col) const
{
    if (col < 0 || col >= model_->cols)
        subscriptOutOfRange();
    // Gives back the twips as set, not the pixel width converted back, so rounding does not creep
    // in. A hidden column answers 0.
    if (const int w = colWidths_[static_cast<size_t>(col)]; w >= 0)
        return w;
    return ToTwips(horizontalHeader()->defaultSectionSize());
}

void FlexGrid::SetColWidth(int col, int twips)
{
    if (col < 0 || col >= model_->cols)
        subscriptOutOfRange();
    colWidths_[static_cast<size_t>(col)] = std::max(-1, twips);
    if (twips == 0) {
        setColumnHidden(col, true);
        return;
    }
    setColumnHidden(col, false);
    // A small positive width that converts to no pixels still gets one, since only 0 is meant to
    // hide a column.
    setColumnWidth(col, twips < 0 ? horizontalHeader()->defaultSectionSize() : std::max(1, Twips(twips)));
}

int FlexGrid::ColAlignment(int col) const
{
    if (col < 0 || col >= model_->cols)
        subscriptOutOfRange();
    return model_->alignment[static_cast<size_t>(col)];
}

void FlexGrid::SetColAlignment(int col, int setting)
{
    if (col < 0 || col >= model_->cols)
        subscriptOutOfRange();
    if (setting < 0 || setting > flexAlignGeneral)
        throw std::out_of_range("Invalid property value");
    model_->alignment[static_cast<size_t>(col)] = setting;
    if (model_->rowCount() > 0)
        emit model_->dataChanged(model_->index(0, col), model_->index(model_->rowCount() - 1, col));
    emit model_->headerDataChanged(Qt::Horizontal, col, col);
}

void FlexGrid::SetSelectionMode(SelectionMode mode)
{
    selectionMode_ = mode;
    switch (mode) {
    case flexSelectionByRow:
        setSelectionBehavior(QAbstractItemView::SelectRows);
        break;
    case flexSelectionByColumn:
        setSelectionBehavior(QAbstractItemView::SelectColumns);
        break;
    default:
        setSelectionBehavior(QAbstractItemView::SelectItems);
        break;
    }
}

int FlexGrid::WidthTwips() const
{
    return ToTwips(width());
}

void FlexGrid::SetWidthTwips(int twips)
{
    // A fixed width sets both the minimum and the maximum, so a layout cannot stretch the grid
    // afterwards.
    setFixedWidth(std::max(0, Twips(twips)));
}

void FlexGrid::SetRedraw(bool on)
{
    // A switch and not a count: one call with true ends the suspension however many calls with
    // false came before.
    if (on == redraw_)
        return;
    redraw_ = on;
    // Pending rows go in while painting is still off, so the view repaints once with all of them.
    if (on)
        model_->flush();
    setUpdatesEnabled(on);
    if (on)
        viewport()->update();
}

bool FlexGrid::event(QEvent* event)
{
    // model_ is still null when the constructor creates the model, because adding a child sends
    // the grid an event. With Redraw off the rows keep waiting here, though calls that need an
    // index still flush them.
    if (redraw_ && model_)
        model_->flush();
    return QTableView::event(event);
}

bool FlexGrid::viewportEvent(QEvent* event)
{
    if (redraw_ && model_)
        model_->flush();
    return QTableView::viewportEvent(event);
}

void FlexGrid::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Accepted and kept from the base class, so that Enter does not travel on to a dialog and
        // press its default button.
        event->accept();
        emit EnterPressed();
        return;
    }
    QTableView::keyPressEvent(event);
}

// Follows moves the view makes itself. When the user goes from row 2 to 3, LeaveCell is raised
// with Row at 2, RowColChange with Row at 3 and UserMove true, then EnterCell. Inside a WindowMove
// only RowColChange is raised.
void FlexGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (syncingCurrent_ || !current.isValid())
        return;
    const int row = current.row() + model_->offset();
    const int col = current.column();
    if (row == row_ && col == col_)
        return;
    const bool byUser = windowMoves_ == 0;
    if (byUser)
        emit LeaveCell();
    row_ = row;
    col_ = col;
    rowSel_ = row;
    colSel_ = col;
    // The old value is kept and restored because signals nest: a handler that calls SetRow raises
    // a second RowColChange with UserMove false, and the outer handler must find its own value
    // again afterwards.
    const bool outer = userMove_;
    userMove_ = byUser;
    emit RowColChange();
    userMove_ = outer;
    // A RowColChange handler may have moved the cell again; EnterCell names where it ended.
    if (byUser)
        emit EnterCell();
}

void FlexGrid::EmitWindowMove()
{
    const bool outer = userMove_;
    userMove_ = false;
    emit RowColChange();
    userMove_ = outer;
}

QRect FlexGrid::CellRect(int row, int col) const
{
    CheckCell(row, col);
    if (isColumnHidden(col))
        return {};
    // The heading row has no index in the view, so its rectangle is put together from the header's
    // position and the column's. The viewport's x is added because column positions count from the
    // viewport's edge, not the grid's.
    if (row == 0 && model_->fixedRows > 0) {
        const QHeaderView* header = horizontalHeader();
        return {viewport()->x() + columnViewportPosition(col), header->y(), columnWidth(col), header->height()};
    }
    return visualRect(ViewIndex(row, col)).translated(viewport()->pos());
}

int FlexGrid::CellLeft() const
{
    // Worked out anew at each call, so the result follows scrolling and resizing. A hidden current
    // column gives 0, and a current cell outside the grid throws.
    return ToTwips(CellRect(row_, col_).x());
}

int FlexGrid::CellTop() const
{
    return ToTwips(CellRect(row_, col_).y());
}

int FlexGrid::CellWidth() const
{
    return ToTwips(CellRect(row_, col_).width());
}

int FlexGrid::CellHeight() const
{
    return ToTwips(CellRect(row_, col_).height());
}

// For "<Name|^Qty|>Price;A|B" the grid gets 3 columns aligned 1, 4 and 7, headings without their
// marks, and at least 3 rows, with A and B in column 0 of rows 1 and 2. Existing data rows keep
// their other texts.
void FlexGrid::SetFormatString(const QString& format)
{
    formatString_ = format;
    const QString columnPart = format.section(QLatin1Char(';'), 0, 0);
    const bool hasRowPart = format.contains(QLatin1Char(';'));
    const QStringList pieces = columnPart.split(QLatin1Char('|'));
    // Throws if there are fewer pieces than fixed columns. It has to come first, since the loop
    // below addresses a column for each piece.
    SetCols(static_cast<int>(pieces.size()));
    if (Rows() == 0)
        SetRows(1);
    const QFontMetrics metrics(horizontalHeader()->font());
    for (int c = 0; c < pieces.size(); ++c) {
        QString heading = pieces[c];
        // Only the first mark is taken off, so "<<A" shows "<A" on the left. A column without a
        // mark keeps the alignment it had.
        if (!heading.isEmpty()) {
            const QChar mark = heading.front();
            if (mark == QLatin1Char('<') || mark == QLatin1Char('^') || mark == QLatin1Char('>')) {
                SetColAlignment(c, mark == QLatin1Char('<')   ? flexAlignLeftCenter
                                   : mark == QLatin1Char('^') ? flexAlignCenterCenter
                                                              : flexAlignRightCenter);
                heading.remove(0, 1);
            }
        }
        SetTextMatrix(0, c, heading);
        // As wide as the heading, blanks included, with the cell's small margins.
        SetColWidth(c, ToTwips(metrics.horizontalAdvance(heading) + 8));
    }
    if (hasRowPart) {
        // Everything after the first semicolon is taken, so a later semicolon is part of a row
        // heading.
        const QStringList rowHeadings = format.section(QLatin1Char(';'), 1).split(QLatin1Char('|'));
        if (Rows() < rowHeadings.size() + 1)
            SetRows(static_cast<int>(rowHeadings.size()) + 1);
        for (int r = 0; r < rowHeadings.size(); ++r)
            SetTextMatrix(r + 1, 0, rowHeadings[r]);
    }
}

void FlexGrid::SetDataSource(const db::Recordset& recordset)
{
    // Passes on only whether there is a fixed column, not how many: the fields move over by one
    // column at most.
    BindGrid(*this, recordset.Data(), model_->fixedCols > 0);
}

void FlexGrid::focusInEvent(QFocusEvent* event)
{
    // The view would make its first cell current when it has none (after a reshape); the grid's
    // own current cell is the one to keep, and taking the focus is no move of the user's.
    if (!currentIndex().isValid() && row_ >= model_->fixedRows && row_ < model_->rows() && col_ < model_->cols) {
        syncingCurrent_ = true;
        selectionModel()->setCurrentIndex(ViewIndex(row_, col_), QItemSelectionModel::NoUpdate);
        syncingCurrent_ = false;
    }
    // Called last, when the view already has a current index and so does not choose one itself.
    QTableView::focusInEvent(event);
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* event)
{
    QTableView::mouseReleaseEvent(event);
    // Raised after the view has handled the release, for whichever button it was. A double click
    // raises Click, DblClick and Click again, as Qt sends a release after each press.
    emit Click();
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    emit DblClick();
}

} // namespace ui
