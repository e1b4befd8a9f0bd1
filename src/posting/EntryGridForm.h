#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "posting/TransactionRules.h"

#include <QPointer>
#include <QString>

#include <array>
#include <optional>

class QLineEdit;

namespace components {
class clsRevenueCode;
struct LeftOfLine;
} // namespace components
namespace db {
class Connection;
} // namespace db
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace posting {

// The bill lines of a stay or of a visit, as a window's statement names them.
QString BillLinesOf(const QString& stay);

// Inside a save that reverses a picked line: holds the stay's lines against every other workstation and reads again
// what is left of the line (its code, item and reference). When that is no longer what was left when the row picked
// it, less what this save posted of it already (`taken`), the answer names the line and what is left of it now and
// then; the caller says what was saved.
std::optional<QString> PickedLineChangedSince(db::Connection& connection, const QString& stay, const QString& revenue,
                                              const QString& item, const QString& refNum, const PickedLine& picked,
                                              const components::LeftOfLine& taken);

// A window that posts ledger lines typed in the entry grid on one stay: the stay's boxes filled at loading,
// the cell editor that floats over the current cell, the per-column locks and key rules, the moves from cell
// to cell within fifteen rows, the line amounts and the running total. The window builds the controls and
// says what Enter does in each column.
class EntryGridForm : public ui::Form {
    Q_OBJECT

public:
    // Set by the opener before the window loads.
    QString HospNum;
    QString AdmissionNumber;

    ui::ControlArray<QLineEdit> txtPatientName; // 0 last, 1 first, 2 middle name
    QPointer<QLineEdit> txtHospNum;
    QPointer<QLineEdit> txtIDNum;
    ui::ControlArray<QLineEdit> txtAccount; // 0 the account number
    QPointer<QLineEdit> txtRoom;
    QPointer<QLineEdit> txtOriginalRoom;
    QPointer<QPushButton> cmdSearch; // checks the room typed in txtOriginalRoom
    QPointer<ui::FlexGrid> grdRevenueEntry;
    QPointer<QLineEdit> txtRevenueEntry;
    QPointer<QLineEdit> txtGross;

    // The rate class that prices exams ("" when the stay was not found).
    QString RateClass() const { return rateClass_; }
    const ColumnFlags& Flags() const { return flags_; }
    // The grid's columns a clerk types text into now: open, and neither an amount nor a number.
    QList<int> TextColumns() const;

    // The room typed as the original room, taken as the room found.
    bool txtOriginalRoom_Validate();

    // Opens the editor over the current cell unless its column is locked; cells that the row does not
    // take typing in are passed over at once.
    void grdRevenueEntry_EnterCell();
    void grdRevenueEntry_LeaveCell();
    // The next unlocked cell, or the limit of fifteen items; either way the save button is enabled.
    void MoveToNextEntryCell();
    // LeaveCell, MoveToNextEntryCell, EnterCell.
    void MoveOn();
    void ComputeLineAmount();
    void ComputeEntryTotal();

    // The doctor search of an Item Code cell: the doctor picked fills the row's code and description and
    // empties its price and quantity.
    bool SearchEntryDoctor(const QString& criteria);

protected:
    // The code the billing component accepted, written into the row (the price open only to an item
    // look-up that finds none).
    void TakeRevenueCode(int row, const components::clsRevenueCode& code);
    // Creates the grid and its editor; the window lays the grid out.
    void CreateEntryGrid(QWidget* gridParent);
    // The window's keys (apostrophes never reach a box, letters are upper case, Esc closes without a
    // question), the original room's check and Enter, the search button, and the cell editor's keys.
    void ConnectEntryKeys();
    // The cell editor's key handling; returns the key to type (0 drops it).
    virtual int txtRevenueEntry_KeyPress(int keyCode) = 0;
    // The grid's columns up to `lastCol`, fifteen entry rows, the set-up locks; no line picked yet.
    void InitEntryGrid(int lastCol);
    // Opens the in-patient stay or out-patient visit AdmissionNumber and fills the boxes from what is found
    // (the rate class stays "" when nothing is), then the patient's name from HospNum.
    void LoadStay();
    // The stay's account, room and rate class, and the patient's name when HospNum is given.
    virtual void LoadAdmissionInfo();
    // The visit's account, room and rate class.
    virtual void LoadOutPatientInfo() = 0;
    // Whether the row takes no typing in this column (its price or amount is the code's).
    virtual bool PassesOver(int row, int col) const;
    virtual QPushButton* SaveButton() const = 0;
    // Whether Enter on a code picks a posted line to reverse; a row of such a window that picked none has
    // nothing to reverse.
    virtual bool PicksPostedLines() const = 0;

    void showEvent(QShowEvent* event) override;

    // A typed price or amount as the cell keeps it: the amount the box rule stores ("1,500" 1500.00, "100.125"
    // 100.13), text that is no number 0.00, and a number beyond the money range at two decimals too, for
    // Save's range check to name.
    static QString EnteredAmount(const QString& text);

    QString Cell(int row, int col) const;
    void SetCell(int row, int col, const QString& text);
    void GoToCell(int row, int col);
    void ReenterCell();
    // A typed value refused: the cell gets back what it held when the editor opened on it, and the editor
    // opens on it again.
    void RefuseCellValue();

    ColumnFlags flags_;
    QString rateClass_;
    QString lastDocNum_;
    bool editorOpen_ = false;
    // A posted line picked into a row, its figures filled in; false (nothing written but the refusal shown)
    // when nothing is left of it to reverse.
    bool TakePickedLine(int row, const components::clsRevenueCode& code);
    bool IsPickedRow(int row) const { return row >= 1 && row < kEntryRows && picked_[row].has_value(); }
    // The line a row reverses: the one it picked, nothing left when it picked none; none on a new line.
    std::optional<PickedLine> LineOfRow(int row) const;
    // Refuses, naming what is left of its line, a quantity or an amount a picked row may not reverse.
    bool RefusesQuantityBeyondLine(int row, double units);
    bool RefusesAmountBeyondLine(int row, const QString& amount);
    // The first picked row whose amount or quantity, with the rows above it that reverse the same line, is
    // more than is left of that line (0 when none), and its refusal, which opens the cell beyond.
    int RowBeyondItsLine() const;
    void RefuseRowBeyondItsLine(int row);
    // PickedLineChangedSince for the line the row picked (nothing for a row that picked none).
    std::optional<QString> PickedLineOfRowChangedSince(db::Connection& connection, int row,
                                                       const components::LeftOfLine& taken) const;
    // The account the line the row picked names now (receivable::AccountNamedByLine), read on the save's
    // transaction after PickedLineOfRowChangedSince took its lock; empty for a row that picked none.
    QString PickedLineOfRowAccountNow(db::Connection& connection, int row) const;
    // Takes a row out of the grid, the rows below moving up with their picked lines, and adds an empty
    // row at the end.
    void RemoveEntryRow(int row);

    // The posted line each row picked (none on a row typed as new).
    std::array<std::optional<PickedLine>, kEntryRows> picked_;
    // The grid's running total, which txtGross shows.
    lang::Currency entryTotal_;

private:
    // RowBeyondItsLine, with the column that goes beyond (the amount before the quantity).
    int rowBeyondItsLine(int* col) const;
    // What the cell held when the editor last opened on it.
    QString cellOnEntry_;

    void LoadPatientName();
    void PlaceEditor();
    void OnUserMove();
};

} // namespace posting
