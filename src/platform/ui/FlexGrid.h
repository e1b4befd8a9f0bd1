#pragma once

#include <QTableView>

#include <vector>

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

signals:
    void Click();
    void DblClick();
    // Enter pressed while the grid has the focus.
    void EnterPressed();
    // The current cell moved to another row or column.
    void RowColChange();
    void SelChange();

protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void CheckCell(int row, int col) const;
    void ApplyFixedShape();
    QModelIndex ViewIndex(int row, int col) const;

    FlexGridModel* model_ = nullptr;
    int row_ = 0;
    int col_ = 0;
    int rowSel_ = 0;
    int colSel_ = 0;
    bool redraw_ = true;
    bool syncingCurrent_ = false;
    SelectionMode selectionMode_ = flexSelectionFree;
    std::vector<int> colWidths_; // twips as set; -1 the default width
};

} // namespace ui
