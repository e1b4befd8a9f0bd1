#pragma once

#include <QPixmap>
#include <QTableView>

#include <vector>

namespace db {
class Recordset;
}

namespace ui {

class FlexGridModel;

// The flex grid: a grid of texts with fixed (header) rows and columns. Coordinates count the fixed
// rows and columns: row 0 is the header row when FixedRows is 1, and data start at row FixedRows.
// Sizes are in twips. A bad row or column raises std::out_of_range ("Subscript out of range").
//
// Rows added with AddItem in a loop cost O(1) each; set Redraw(false) around large fills to
// suspend painting as well.
class FlexGrid : public QTableView {
    Q_OBJECT

public:
    // Alignment settings of ColAlignment (vertical position after horizontal).
    enum Alignment {
        flexAlignLeftTop = 0,
        flexAlignLeftCenter = 1,
        flexAlignLeftBottom = 2,
        flexAlignCenterTop = 3,
        flexAlignCenterCenter = 4,
        flexAlignCenterBottom = 5,
        flexAlignRightTop = 6,
        flexAlignRightCenter = 7,
        flexAlignRightBottom = 8,
        flexAlignGeneral = 9, // text left, numbers right
    };
    enum SelectionMode {
        flexSelectionFree = 0,
        flexSelectionByRow = 1,
        flexSelectionByColumn = 2
    };

    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

    // Shape. Growing adds empty rows/columns; shrinking drops them. There are never fewer rows
    // than fixed rows (a grid of the header row only has Rows 1), nor fewer columns than fixed
    // columns; a shape that breaks this raises std::out_of_range.
    int Rows() const;
    void SetRows(int rows);
    int Cols() const;
    void SetCols(int cols);
    int FixedRows() const;
    void SetFixedRows(int rows);
    int FixedCols() const;
    void SetFixedCols(int cols);

    QString TextMatrix(int row, int col) const;
    void SetTextMatrix(int row, int col, const QString& text);
    // The text of the current cell (Row, Col).
    QString Text() const { return TextMatrix(Row(), Col()); }
    // The picture of the current cell, shown beside its text; a null picture removes it. A picture
    // stays with its row when rows are added or removed above it, and Clear removes every picture.
    QPixmap CellPicture() const;
    void SetCellPicture(const QPixmap& picture);
    void SetText(const QString& text) { SetTextMatrix(Row(), Col(), text); }

    // Adds a row whose cells are the tab-separated texts, from column 0; at the end, or before the
    // row at index (Rows() means the end).
    void AddItem(const QString& tabSeparated, int index = -1);
    // Removes a row. The last non-fixed row cannot be removed (set Rows instead), as in the control.
    void RemoveItem(int index);
    // Empties every cell, the fixed ones included; the shape stays.
    void Clear();

    // The current cell. Setting it scrolls it into view and selects it (a whole row in row mode).
    int Row() const;
    void SetRow(int row);
    int Col() const;
    void SetCol(int col);
    // The other corner of the selection (equal to Row/Col for a single cell).
    int RowSel() const;
    void SetRowSel(int row);
    int ColSel() const;
    void SetColSel(int col);
    // The first non-fixed row shown at the top.
    int TopRow() const;
    void SetTopRow(int row);

    // Column widths in twips; -1 restores the default width. A width of 0 hides the column.
    int ColWidth(int col) const;
    void SetColWidth(int col, int twips);
    int ColAlignment(int col) const;
    void SetColAlignment(int col, int setting);
    void SetSelectionMode(SelectionMode mode);
    SelectionMode GetSelectionMode() const { return selectionMode_; }

    // Width of the control in twips.
    int WidthTwips() const;
    void SetWidthTwips(int twips);

    // Suspends painting (and view updates) while off; turning it on shows everything added.
    bool Redraw() const { return redraw_; }
    void SetRedraw(bool on);

    // The pending rows appended since the view was last told (done automatically).
    void Flush() const;

    // Geometry of the current cell in twips, measured from the grid control's top-left corner
    // (the heading row included), so that an editor laid at grid position + CellLeft/CellTop
    // covers the cell exactly.
    int CellLeft() const;
    int CellTop() const;
    int CellWidth() const;
    int CellHeight() const;
    // The same in pixels, for any cell, in the grid control's coordinates; an empty rectangle for
    // a hidden column. Scrolls nothing.
    QRect CellRect(int row, int col) const;

    // The format string: column pieces separated by "|", each an optional alignment mark ("<"
    // left, "^" centre, ">" right) before its heading; after an optional ";", row headings
    // separated by "|" for column 0 of rows 1 and on. Setting it sets Cols to the number of
    // pieces, writes the headings into row 0 (and the row headings, adding rows as needed), sets
    // the marked columns' alignment and makes every column as wide as its heading, blanks
    // included. Reading it gives the text last set.
    QString FormatString() const { return formatString_; }
    void SetFormatString(const QString& format);

    // Binds an open recordset as the grid's data: row 0 holds the field names and one row follows
    // per record, all of them whatever the recordset's position. With a fixed column the k-th
    // field stands in column k + 1 (column 0 stays empty), without one in column k. The grid keeps
    // copies of the texts; the recordset can be closed afterwards.
    void SetDataSource(const db::Recordset& recordset);

    // While alive, moves of the current cell (from code, or focus and selection changes that code
    // causes) count as the window's own: EnterCell and LeaveCell are not raised and
    // UserMove() is false in RowColChange handlers.
    class WindowMove {
    public:
        explicit WindowMove(FlexGrid& grid) : grid_(grid) { ++grid_.windowMoves_; }
        ~WindowMove() { --grid_.windowMoves_; }
        WindowMove(const WindowMove&) = delete;
        WindowMove& operator=(const WindowMove&) = delete;

    private:
        FlexGrid& grid_;
    };
    // True while the change being signalled was made by the user (mouse or keyboard on the grid);
    // false for SetRow/SetCol and inside a WindowMove.
    bool UserMove() const { return userMove_; }

signals:
    void Click();
    void DblClick();
    // Enter pressed while the grid has the focus.
    void EnterPressed();
    // The current cell moved to another row or column (by the user or by code; see UserMove).
    void RowColChange();
    // Raised around a move the user makes: LeaveCell while Row/Col still name the cell being left,
    // then EnterCell once they name the new one. Never raised by SetRow/SetCol or a WindowMove.
    void LeaveCell();
    void EnterCell();
    void SelChange();

protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void focusInEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void CheckCell(int row, int col) const;
    void ApplyFixedShape();
    // Signals a move made by code (never a user's, even from inside a user's RowColChange).
    void EmitWindowMove();
    QModelIndex ViewIndex(int row, int col) const;

    FlexGridModel* model_ = nullptr;
    int row_ = 0;
    int col_ = 0;
    int rowSel_ = 0;
    int colSel_ = 0;
    bool redraw_ = true;
    bool syncingCurrent_ = false;
    bool userMove_ = false;
    int windowMoves_ = 0;
    QString formatString_;
    SelectionMode selectionMode_ = flexSelectionFree;
    std::vector<int> colWidths_; // twips as set; -1 the default width
};

} // namespace ui
