#pragma once

#include <QString>
#include <QWidget>

#include <vector>

class QLineEdit;
class QTableWidget;

namespace ui {

// The billing entry grid: a table with a heading row (row 0) whose editable columns are typed in
// one cell at a time, in an entry box that stands over the current cell while the grid has the
// focus. The host decides where the entry goes next (CurrentRow, CurrentCol) and what is written
// into the cells; the grid raises EntryKeyPress for every key typed in the entry and
// EntryCompleted when the entry is left (Tab, or the focus going to another control) after it was
// typed into, having written the entry into its cell.
//
// Entry types: 1 text (letters upper-cased), 2 amount (digits, a point and a minus sign only). An amount column
// keeps the one rule of a typed amount (platform/ui/AmountBox.h): the cell is written with the cents it stores
// ("100.125" keeps 100.13), and an entry that is no amount ("1-2") is refused with "Please enter a valid amount!",
// the entry box keeping it and the focus.
// Styles: 2 right-aligned, anything else left-aligned. Widths are in twips.
class BillingGrid : public QWidget {
    Q_OBJECT

public:
    explicit BillingGrid(QWidget* parent = nullptr);

    int GridCols() const;
    void SetGridCols(int cols);
    // Rows including the heading row.
    int GridRows() const;
    void SetGridRows(int rows);

    int ColumnWidth(int col) const;
    void SetColumnWidth(int col, int twips);
    bool ColumnEditable(int col) const;
    void SetColumnEditable(int col, bool editable);
    int ColumnEntryType(int col) const;
    void SetColumnEntryType(int col, int type);
    int ColumnStyle(int col) const;
    void SetColumnStyle(int col, int style);

    QString CellText(int row, int col) const;
    void SetCellText(int row, int col, const QString& text);

    int CurrentRow() const { return row_; }
    void SetCurrentRow(int row);
    int CurrentCol() const { return col_; }
    void SetCurrentCol(int col);

    // What the entry box holds now.
    QString EntryText() const;
    void SetEntryText(const QString& text);

    // Takes the entry still open as leaving it does, before a save reads the cells; false, the clerk told, when
    // the entry is refused.
    bool CommitEntry();

    // Every data row removed and every cell of the heading row emptied; the column settings stay.
    void ClearGrid();

    // The constituent controls, for tests.
    QTableWidget* Table() const { return table_; }
    QLineEdit* Entry() const { return entry_; }

signals:
    // A key typed in the entry box (its character code); set it to 0 to drop the key. Enter (13)
    // is never typed into the box: the host decides what it does.
    void EntryKeyPress(int& keyAscii);
    void EntryCompleted();
    // The grid (its entry box) received the keyboard focus from outside the grid.
    void GotFocus();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PlaceEntry();
    // Writes a typed entry into its cell; false when an amount column refuses it (the cell keeps what it held).
    bool Complete();
    // Whether the entry is an amount its column refuses.
    bool refusesEntry() const;
    void Ensure(int cols);

    QTableWidget* table_ = nullptr;
    QLineEdit* entry_ = nullptr;
    std::vector<bool> editable_;
    std::vector<int> entryType_;
    std::vector<int> style_;
    int row_ = 1;
    int col_ = 1;
    bool typed_ = false;
};

} // namespace ui
