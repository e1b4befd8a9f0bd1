#pragma once

#include "platform/lang/Currency.h"

#include <QColor>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLineEdit;
class QPushButton;
class QTableWidget;

// Rules of the editable grid that need no widget: what a typed key becomes in a column of a given
// filter kind, and what a committed entry is stored as.
namespace ctlGridRules {

// Filter kinds of SetColumnFilter: 1 upper case, 2 signed number, 3 unsigned number, 4 date;
// any other value accepts everything.
enum FilterKind {
    FilterNone = 0,
    FilterUpperCase = 1,
    FilterSignedNumber = 2,
    FilterUnsignedNumber = 3,
    FilterDate = 4
};

// The character code a typed character becomes in a column of `kind`, given the editor's whole
// present text (not the text that would remain after a selection is replaced); 0 refuses the key.
// Codes up to 32 (space and control keys) always pass.
int FilterKey(int kind, int keyAscii, const QString& editorText);

// The text stored in the cell when `entry` is committed in a column of `kind`: a numeric entry of a
// number column in the workstation's number form (1234.5 -> "1,234.50"), a date entry of a date
// column as MM/dd/yyyy, anything else exactly as typed.
QString CommitText(int kind, const QString& entry);

} // namespace ctlGridRules

// The editable entry grid: a flex grid with one fixed heading row (row 0) and one fixed column
// (column 0), edited one cell at a time in a text box that floats over the current cell, with a
// "..." browse button beside it in browse columns. Enter commits the entry and moves to the next
// unlocked column, wrapping to the next row and appending a row after the last one.
//
// The host sets Cols first, then Rows, the headings (SetText on row 0), the widths and the
// per-column lock, filter, browse and blank settings, and reacts to the signals. The signals that
// carry `Cancel` must be connected directly (the default for a window and its own control): the
// handler sets it to refuse.
//
// When cell (0, 0) reads "#", column 0 keeps the number of each data row.
class ctlGrid : public QWidget {
    Q_OBJECT

public:
    explicit ctlGrid(QWidget* parent = nullptr);
    ~ctlGrid() override;

    // Shows the editor over the current cell: an empty text loads the cell's own text, any other
    // text is loaded instead.
    void ShowEntry(const QString& strShowText = QString());

    int Cols() const;
    // Sets the column count; the per-column settings of the columns that remain are kept.
    void SetCols(int cols);
    int Rows() const;
    void SetRows(int rows);

    // Widths in twips (15 twips to the pixel).
    int GetColWidth(int intCol) const;
    void SetColWidth(int intCol, int intWidth);

    QString GetText(int intRow, int intCol) const;
    // Writes a cell; in a "#" grid also writes the row's number into column 0 of a data row.
    void SetText(int intRow, int intCol, const QString& strText);

    int Row() const;
    void SetRow(int row);
    int Col() const;
    void SetCol(int col);

    // The editor's text: a ValidateEntry handler reads the entry here (the cell is not yet written).
    QString TextEntry() const;
    void SetTextEntry(const QString& text);

    void SetColumnBrowse(int intCol, bool blnBrowse);
    void SetColumnLock(int intCol, bool blnLock);
    bool ColumnLocked(int intCol) const;
    void SetColumnFilter(int intCol, int intFilter);
    int ColumnFilter(int intCol) const;
    // True: ValidateEntry is raised also for an empty entry in that column.
    void ValidateBlank(int intCol, bool blnAllow);

    void Refresh();
    // Height of the current cell, in twips.
    int CellHeight() const;
    bool RowIsVisible(int index) const;
    // Left of a column and top of a row within the grid, in twips.
    int ColPos(int index) const;
    int RowPos(int index) const;

    // The flex grid's format string: column pieces separated by "|", each an optional alignment
    // mark ("<" left, "^" centre, ">" right) and a heading; the column count follows the pieces.
    QString FormatString() const;
    void SetFormatString(const QString& format);

    // Removes a data row; the last row is emptied instead (its number stays, its data goes).
    void RemoveRow(int intRow);
    // What a window keeps of the record a data row shows, which goes with the row wherever it moves and leaves with
    // it: a window that acts on its rows reads them here, never from a list of its own beside the grid. A grid of
    // one column keeps none.
    void SetRowData(int intRow, const QVariant& data);
    QVariant RowData(int intRow) const;
    // Inserts an empty data row at `index` (1 to Rows), moving the rows below down.
    void InsertRow(int index);
    // Colours columns 1 and up of a data row; `intColor` is in the platform's blue-green-red order
    // (cyan is 0xFFFF00). Leaves the current cell at that row and the last column.
    void SetRowBackColor(int intRow, qint32 intColor);

    bool Enabled() const;
    // Enables or disables the grid, the editor and the browse button together.
    void SetEnabled(bool enabled);

    // The next automatic move goes to this column.
    void SetNextColumn(int index);

    // What a window refuses of an amount a cell would keep, beyond the typed-amount rule: the message to show
    // (exclamation icon, no title), or nothing when the amount passes.
    using AmountRule = std::function<std::optional<QString>(int row, int col, lang::Currency amount)>;
    // The columns of amounts follow the one rule of a typed amount: an entry is kept as the cents it stores, in
    // the grid's number form ("#,##0.00"), or refused (no amount, beyond the money range, below zero unless
    // `belowZero`) with "Please enter a valid amount!", the cell keeping what it held and the editor left on it to
    // mend. `further` is the window's own rule for the amount (more than is owed, nothing paid), refused the same
    // way. The host's ValidateEntry is raised only for an amount that passes.
    void KeepStoredAmounts(const QList<int>& columns, AmountRule further = {}, bool belowZero = false);
    bool KeepsStoredAmounts(int col) const;

    // Takes the entry open in the editor as leaving the cell does (ValidateEntry, then written into the cell), the
    // editor staying over the cell with what the cell now holds; true when no editor is open. False when the host
    // refuses the entry: the editor keeps it and the focus. An entry refused on its way out and not changed since
    // is not put to the host again.
    bool CommitEntry();

    // The constituent controls, for the host's layout and for tests.
    QTableWidget* grdGrid = nullptr;
    QLineEdit* txtEntry = nullptr;
    QPushButton* cmdEntry = nullptr;

signals:
    // The editor is being left with an entry (or an empty one where blanks are validated).
    void ValidateEntry(bool& Cancel);
    // The browse button was pressed.
    void Browse();
    // An entry was written into its cell.
    void AfterValidate();
    // The editor is about to be shown over the current cell.
    void FocusEntry();
    // F1 was pressed in the editor.
    void KeyDownF1();
    // A cell is about to be entered (before the editor is shown, and after each automatic move).
    void EnterCell(bool& Cancel);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool editorKeyPress(class QKeyEvent* event);
    bool gridKeyPress(class QKeyEvent* event);
    void editorFocusOut(class QFocusEvent* event);
    // Validation and commit of the editor (returns false when the entry was refused).
    bool validateEditor(bool leavingByTab = false);
    // The amount an entry of an amount column keeps, or nothing when it is refused (the clerk told).
    std::optional<QString> storedAmount();
    // Leaves the editor for another control of this grid, validating first; false when refused.
    bool leaveEditorFor(QWidget* target);
    void gridClick();
    void gridFocusIn();
    bool moveToNextCell();
    void hideEditor();
    void appendRow();
    void renumber(int fromRow);
    void sizeSettings(int cols);
    bool columnFlag(const std::vector<bool>& flags, int col) const;
    int columnFilter(int col) const;
    void ensureHeaderItems(int fromRow = 0);
    class QTableWidgetItem* cellItem(int row, int col, bool create) const;

    std::vector<bool> columnLocked_;
    std::vector<bool> columnBrowse_;
    std::vector<bool> columnBlankValidated_;
    std::vector<int> columnFilter_;
    QList<int> amountColumns_;
    AmountRule amountRule_;
    bool amountsBelowZero_ = false;
    bool advancePending_ = false;
    bool firstFocus_ = true;
    bool firstValidate_ = true;
    int lastKeyAscii_ = 0;
    int nextColumn_ = -1;
    bool suppressValidation_ = false;
    bool inGridClick_ = false;
    // The entry the host refused last, and the one CommitEntry took last, while the editor holds it over the
    // same cell: neither is put to the host again.
    std::optional<QString> refusedEntry_;
    std::optional<QString> takenEntry_;
    // The cell the editor was opened on: once the current cell is moved elsewhere, the entry is no longer open.
    int entryRow_ = 0;
    int entryCol_ = 0;
    QString corner_;
    QString formatString_;
};
