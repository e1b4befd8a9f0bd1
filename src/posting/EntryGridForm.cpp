/*
 * Runs the grid in which a clerk enters bill lines, with one text box laid over the current cell
 * as its editor. Entering a cell loads the box from it, each change of the box is written straight
 * back to the current cell, and leaving only hides the box, so the cells hold the data. A row may
 * also be tied to a posted line through picked_, which runs parallel to the grid rows and limits
 * what the row may take off. CreateEntryGrid must run before the methods that use the grid or
 * editor, and InitEntryGrid sets the column flags, row count and picks that the moves and checks
 * rely on.
 */
#include "posting/EntryGridForm.h"

#include "core/Session.h"
#include "core/StayKind.h"
#include "platform/components/Billing.h"
#include "platform/components/CodeSearch.h"
#include "platform/components/PatientSearch.h"
#include "platform/db/Connection.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"
#include "platform/lang/Error.h"
#include "platform/receivable/LineAccount.h"
#include "platform/ui/AmountBox.h"
#include "platform/ui/ColumnBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/LeaveCheck.h"

#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStringList>

#include <algorithm>

namespace posting {

QString BillLinesOf(const QString& stay)
{
    return staykind::IsInPatient(stay) ? QStringLiteral("Billing..tbBillDailyBill")
                                       : QStringLiteral("Billing..tbBillOPDailyOut");
}

// Works out what should be left of the line, namely what was left when it was picked less what
// taken says has gone since, and compares that with what the table gives now. With 100.00 and 2
// units left at the pick, and 40.00 and 1 unit taken, it expects 60.00 and 1 unit. Returns nothing
// when both agree, otherwise the message for the clerk.
std::optional<QString> PickedLineChangedSince(db::Connection& connection, const QString& stay, const QString& revenue,
                                              const QString& item, const QString& refNum, const PickedLine& picked,
                                              const components::LeftOfLine& taken)
{
    const QString table = BillLinesOf(stay);
    // Locked before the reading, so that the figures compared below are read under the lock.
    connection.LockForUpdate(table);
    const components::LeftOfLine now =
        components::WhatIsLeftOfLine(connection, table, stay, revenue, refNum, item, picked.amount, picked.quantity);
    PickedLine then = picked;
    // Held at zero, so taking more than was left never makes the expected remainder negative.
    then.leftAmount = std::max(picked.leftAmount - taken.amount, lang::Currency());
    then.leftQuantity = std::max(picked.leftQuantity - taken.quantity, 0.0);
    // qFuzzyCompare is relative and fails when one side is exactly zero, a usual remainder here;
    // adding 1 to both sides makes 0 and a tiny rounding residue compare equal.
    if (now.amount == then.leftAmount && qFuzzyCompare(1 + now.quantity, 1 + then.leftQuantity))
        return std::nullopt;
    const QString left = QStringLiteral("quantity %1, amount %2");
    return "Line " + lang::Trim(refNum) + " (" + lang::Trim(revenue) +
           (lang::Trim(item).isEmpty() ? QString() : ", item " + lang::Trim(item)) +
           ") was reversed on another workstation since it was picked: what is left of it is " +
           left.arg(lang::CStr(now.quantity), lang::GroupedAmount(now.amount)) + " now, " +
           left.arg(lang::CStr(then.leftQuantity), lang::GroupedAmount(then.leftAmount)) + " then.";
}

void EntryGridForm::CreateEntryGrid(QWidget* gridParent)
{
    grdRevenueEntry = new ui::FlexGrid(gridParent);
    grdRevenueEntry->setObjectName(QStringLiteral("grdRevenueEntry"));
    // The editor is a child of the form, not of the grid, so it does not scroll with the cells and
    // PlaceEditor has to convert coordinates.
    txtRevenueEntry = new QLineEdit(QStringLiteral("Entry"), this);
    txtRevenueEntry->setObjectName(QStringLiteral("txtRevenueEntry"));
    txtRevenueEntry->setFrame(false);
    txtRevenueEntry->hide();
    // What a clerk types into the cells: the document number is the line's reference, twenty characters in either
    // register of bill lines; the codes are looked up, and the price, quantity and amount are numbers.
    ui::FitToColumn(grdRevenueEntry, colDocNum, QStringLiteral("Billing..tbBillDailyBill.RefNum"), 20);
    // The line's own account and room, where the window leaves them open to typing.
    ui::FitToColumn(grdRevenueEntry, colAccountNum, QStringLiteral("Billing..tbBillDailyBill.AccountNum"), 20);
    ui::FitToColumn(grdRevenueEntry, colRoomId, QStringLiteral("Billing..tbBillDailyBill.RoomID"), 10);
    for (int c : {colDeptCode, colItemCode})
        ui::NoColumn(grdRevenueEntry, c);
    // textChanged also fires for setText, not just for typing, so a value the program puts in the
    // editor goes into the cell as well. The grid must therefore already stand on the right cell
    // before the editor's text is changed.
    ui::Connect(txtRevenueEntry.data(), &QLineEdit::textChanged, this, [this](const QString& text) {
        const int col = grdRevenueEntry->Col();
        if (col >= 1)
            SetCell(grdRevenueEntry->Row(), col, text);
    });
    ui::Connect(grdRevenueEntry.data(), &ui::FlexGrid::LeaveCell, this, [this] { grdRevenueEntry_LeaveCell(); });
    ui::Connect(grdRevenueEntry.data(), &ui::FlexGrid::RowColChange, this, [this] { OnUserMove(); });
    ui::Connect(grdRevenueEntry.data(), &ui::FlexGrid::EnterCell, this, [this] { grdRevenueEntry_EnterCell(); });
    ui::Connect(grdRevenueEntry.data(), &ui::FlexGrid::Click, this, [this] { grdRevenueEntry_EnterCell(); });
    // Scrolling sideways moves the cell from under the editor, which has to follow it.
    ui::Connect(grdRevenueEntry->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (editorOpen_)
            PlaceEditor();
    });
}

void EntryGridForm::ConnectEntryKeys()
{
    SetKeyPreview([](int key) { return PreviewEntryKey(key); });
    SetEscCloses(true);
    ui::Connect(cmdSearch.data(), &QPushButton::clicked, this, [this] {
        if (txtOriginalRoom->isVisible())
            ui::TabThrough(txtOriginalRoom);
    });
    ui::SetLeaveCheck(txtOriginalRoom, [this] { return txtOriginalRoom_Validate(); });
    ui::SetKeyFilter(txtOriginalRoom, [this](int key) {
        if (key != ui::vbKeyReturn)
            return key;
        ui::TabThrough(txtOriginalRoom);
        return 0;
    });
    // When Guard reports failure the key is answered with 0, the same answer the room box gives
    // for a key it has handled.
    ui::SetKeyFilter(txtRevenueEntry, [this](int key) {
        int result = 0;
        if (!ui::Guard([&] { result = txtRevenueEntry_KeyPress(key); }))
            return 0;
        return result;
    });
}

bool EntryGridForm::txtOriginalRoom_Validate()
{
    components::clsPatientSearch& search = session::PatientSearch();
    if (!search.validateroom(lang::Trim(txtOriginalRoom->text())))
        return false;
    // The search's own form of the room code replaces what was typed.
    txtOriginalRoom->setText(search.Room.RoomId);
    return true;
}

// Lists the columns open to free text: those neither locked nor filtered as numeric, with price
// and amount left out whatever their flags say.
QList<int> EntryGridForm::TextColumns() const
{
    QList<int> columns;
    for (int c = 1; c < grdRevenueEntry->Cols(); ++c)
        if (!flags_.locked[c] && c != colPrice && c != colAmount && flags_.filter[c] != FilterNumeric)
            columns << c;
    return columns;
}

// Columns after lastCol are not in the grid, yet flags_ has entries up to kEntryCols; these are
// locked so that code going by the flags does not treat them as open.
void EntryGridForm::InitEntryGrid(int lastCol)
{
    flags_ = ColumnFlags::Initial();
    for (int c = lastCol + 1; c < kEntryCols; ++c)
        flags_.locked[c] = true;
    ui::FlexGrid& grid = *grdRevenueEntry;
    // Held until the method returns, so that the selection changes made while the grid is set up
    // are not taken for the clerk's in OnUserMove.
    ui::FlexGrid::WindowMove own(grid);
    grid.SetCols(lastCol + 1);
    grid.SetRows(kEntryRows);
    grid.SetFixedCols(1);
    grid.SetFixedRows(1);
    const int widths[] = {0, 1000, 1000, -1, 4000, 1000, 1000, 1000};
    // A width of -1 leaves that column, the document number, at the width it has.
    for (int c = 0; c < 8; ++c)
        if (widths[c] >= 0)
            grid.SetColWidth(c, widths[c]);
    const char* const headings[] = {"Dept. Code", "Item Code", "Doc. Num", "Description",
                                    "Price",      "Quantity",  "Amount"};
    for (int c = 1; c <= 7; ++c)
        grid.SetTextMatrix(0, c, QString::fromLatin1(headings[c - 1]));
    grid.SetRow(1);
    grid.SetCol(1);
    // The picks belong to row numbers, so they go together with the old rows; a pick left behind
    // would limit an unrelated new line.
    picked_.fill(std::nullopt);
    entryTotal_ = lang::Currency();
}

// The rate class is cleared first, so a stay that is not found does not keep the class of the one
// before. The patient's name is loaded last and for either kind of stay, so with a hospital number
// the patient master's names replace those the admission gave.
void EntryGridForm::LoadStay()
{
    rateClass_.clear();
    components::clsPatientSearch& search = session::PatientSearch();
    if (staykind::IsInPatient(AdmissionNumber)) {
        if (search.Admission().OpenAdmission(AdmissionNumber, HospNum))
            LoadAdmissionInfo();
    } else {
        bool found = false;
        try {
            found = search.PatientClass().clsoutpatient().OpenOutPatient(AdmissionNumber);
        } catch (...) {
            found = false; // a visit that cannot be opened counts as not found
        }
        if (found)
            LoadOutPatientInfo();
    }
    LoadPatientName();
}

void EntryGridForm::LoadAdmissionInfo()
{
    components::clsAdmission& stay = session::PatientSearch().Admission();
    txtAccount[0]->setText(stay.Account.AccountNumber);
    txtRoom->setText(stay.Room.RoomId);
    txtOriginalRoom->setText(stay.Room.RoomId);
    rateClass_ = stay.Room.RoomClassID;
    txtIDNum->setText(AdmissionNumber);
    if (!HospNum.isEmpty()) {
        txtHospNum->setText(stay.Patient.HospitalNumber);
        txtPatientName[0]->setText(lang::Trim(stay.Patient.LastName));
        txtPatientName[1]->setText(lang::Trim(stay.Patient.FirstName));
        txtPatientName[2]->setText(lang::Trim(stay.Patient.MiddleName));
    }
}

void EntryGridForm::LoadPatientName()
{
    components::clsPatient& patient = session::PatientSearch().Patientmaster();
    patient.LoadPatient(HospNum);
    // Without a hospital number the boxes keep what they show.
    if (HospNum.isEmpty())
        return;
    txtHospNum->setText(patient.HospitalNumber);
    txtPatientName[0]->setText(lang::Trim(patient.LastName));
    txtPatientName[1]->setText(lang::Trim(patient.FirstName));
    txtPatientName[2]->setText(lang::Trim(patient.MiddleName));
}

// Takes the text StoredAmountText gives, if it gives any; failing that, numeric text is formatted
// to two decimals and anything else becomes 0.00, so the result is never empty.
QString EntryGridForm::EnteredAmount(const QString& text)
{
    if (const std::optional<QString> stored = ui::StoredAmountText(text); stored && !stored->isEmpty())
        return *stored;
    return lang::IsNumeric(text) ? lang::Format(text, QStringLiteral("0.00")) : QStringLiteral("0.00");
}

QString EntryGridForm::Cell(int row, int col) const
{
    return grdRevenueEntry->TextMatrix(row, col);
}

void EntryGridForm::SetCell(int row, int col, const QString& text)
{
    grdRevenueEntry->SetTextMatrix(row, col, text);
}

bool EntryGridForm::PassesOver(int row, int col) const
{
    // The price of an accepted code is passed over unless the item look-up found none; so is the amount
    // of a code charged by item, which is price times quantity.
    return (col == colPrice && Cell(row, colPriceOpen) == QLatin1String("N")) ||
           (col == colAmount && Cell(row, colWithItems) == QLatin1String("Y"));
}

// Opens the editor on the current cell. Heading cells, column 0 and locked columns get none.
void EntryGridForm::grdRevenueEntry_EnterCell()
{
    ui::FlexGrid& grid = *grdRevenueEntry;
    const int row = grid.Row();
    const int col = grid.Col();
    if (col < 1 || row < 1 || flags_.locked[col])
        return;
    // Kept before the editor is touched, because the unit or reference offered below is written
    // into the cell at once; RefuseCellValue needs the text from before that.
    cellOnEntry_ = Cell(row, col);
    ui::FitEntryToColumn(txtRevenueEntry, grdRevenueEntry, col);
    txtRevenueEntry->setText(cellOnEntry_);
    PlaceEditor();
    txtRevenueEntry->show();
    txtRevenueEntry->raise();
    // A new line is offered one unit and the last reference; a picked line keeps its own, so that clicking
    // through its cells never ties it to another line or quantity.
    if (!IsPickedRow(row)) {
        if (col == colQuantity)
            txtRevenueEntry->setText(QStringLiteral("1"));
        else if (col == colDocNum)
            txtRevenueEntry->setText(lastDocNum_);
    }
    txtRevenueEntry->selectAll();
    txtRevenueEntry->setFocus();
    editorOpen_ = true;
    // MoveOn comes back into this method for the cell it reaches, so neighbouring cells that are
    // passed over are crossed within one call.
    if (PassesOver(row, col))
        MoveOn();
}

// Scrolls first and measures afterwards, since scrolling changes where the cell is. The grid must
// be a descendant of this form, as mapTo requires.
void EntryGridForm::PlaceEditor()
{
    ui::FlexGrid& grid = *grdRevenueEntry;
    // The model does not count the heading row: with one fixed row, grid row 3 is model row 2.
    grid.scrollTo(grid.model()->index(grid.Row() - grid.FixedRows(), grid.Col()));
    const QRect cell = grid.CellRect(grid.Row(), grid.Col());
    txtRevenueEntry->setGeometry(QRect(grid.mapTo(this, cell.topLeft()), cell.size()));
}

void EntryGridForm::showEvent(QShowEvent* event)
{
    ui::Form::showEvent(event);
    // The cells have their places only once the window is laid out.
    if (editorOpen_)
        PlaceEditor();
}

// Nothing is saved here, because each change already went into the cell. The flag drops first, so
// that scrolling or showing the form no longer places the closed editor.
void EntryGridForm::grdRevenueEntry_LeaveCell()
{
    editorOpen_ = false;
    txtRevenueEntry->hide();
    grdRevenueEntry->setFocus();
}

void EntryGridForm::OnUserMove()
{
    ui::FlexGrid& grid = *grdRevenueEntry;
    // A row is always begun at its department code.
    if (grid.UserMove() && grid.Col() != colDeptCode && grid.Row() >= 1 && grid.Text().isEmpty()) {
        // Marks the correction as the window's own move, so that the change of cell it causes does
        // not pass the UserMove test above.
        ui::FlexGrid::WindowMove own(grid);
        grid.SetCol(colDeptCode);
    }
}

// Row and column change one after the other, so the grid briefly stands on a cell between the two;
// one guard over both keeps OnUserMove from sending that stop to the department code.
void EntryGridForm::GoToCell(int row, int col)
{
    ui::FlexGrid::WindowMove own(*grdRevenueEntry);
    grdRevenueEntry->SetRow(row);
    grdRevenueEntry->SetCol(col);
}

// Closes and reopens the editor on the same cell, which loads it again from the cell and selects
// the text for retyping.
void EntryGridForm::ReenterCell()
{
    grdRevenueEntry_LeaveCell();
    grdRevenueEntry_EnterCell();
}

// With 2 in a picked row's quantity on entry and 20 typed and refused, the cell goes back to 2 and
// the editor shows 2 again. On a row without a pick, entering the quantity again offers 1.
void EntryGridForm::RefuseCellValue()
{
    // The editor writes each key into the cell; a refused quantity left there would be posted by Save.
    SetCell(grdRevenueEntry->Row(), grdRevenueEntry->Col(), cellOnEntry_);
    ReenterCell();
}

// Moves the grid only; closing and opening the editor is left to the caller. At the row limit the
// grid stays where it is and the focus goes to Save.
void EntryGridForm::MoveToNextEntryCell()
{
    const NextCell next = NextEntryCell(grdRevenueEntry->Row(), grdRevenueEntry->Col(), flags_);
    if (next.limitReached) {
        ui::MsgBox(QStringLiteral("Data entry is limited to 15 items only."), ui::vbInformation);
        SaveButton()->setEnabled(true);
        SaveButton()->setFocus();
        return;
    }
    GoToCell(next.row, next.col);
    SaveButton()->setEnabled(true);
}

// The order matters: the editor closes on the old cell and is filled only after the move, since
// whatever is put in it goes to the grid's current cell.
void EntryGridForm::MoveOn()
{
    grdRevenueEntry_LeaveCell();
    MoveToNextEntryCell();
    grdRevenueEntry_EnterCell();
}

// A picked row's amount is worked out from the posted line and the units entered, not from the
// price cell; other rows use their price and quantity cells.
void EntryGridForm::ComputeLineAmount()
{
    const int row = grdRevenueEntry->Row();
    if (IsPickedRow(row))
        SetCell(row, colAmount, lang::PlainAmount(ReversedPart(*picked_[row], lang::Val(Cell(row, colQuantity)))));
    else
        SetCell(row, colAmount, LineAmount(Cell(row, colPrice), Cell(row, colQuantity)));
}

// Ties the row to a posted line and fills its cells. For a line of 3 units and 300.00 with 2 units
// and 200.00 left, the row shows quantity 2 and amount 200.00. Returns false, with the clerk told,
// when nothing is left.
bool EntryGridForm::TakePickedLine(int row, const components::clsRevenueCode& code)
{
    // Dropped before the check, so that a refused line does not leave the row tied to the one
    // picked earlier.
    picked_[row].reset();
    // A line posted at zero has nothing left from the start, so it is let through instead of being
    // taken for a cancelled one.
    if (!code.Amount.IsZero() && code.LeftAmount <= lang::Currency()) {
        ui::MsgBox("Sorry you are not allowed to cancel this line: nothing is left of it.\nPlease check reference "
                   "number " +
                       code.RefNum + " for its earlier cancellations!",
                   ui::vbCritical, QStringLiteral("Important!"));
        return false;
    }
    const PickedLine line{.amount = code.Amount,
                          .quantity = code.Quantity,
                          .leftAmount = code.LeftAmount,
                          .leftQuantity = code.LeftQuantity};
    SetCell(row, colItemCode, code.Itemid);
    // The row offers what is left of the line: reversing it as it stands takes off exactly that.
    SetCell(row, colQuantity, lang::CStr(line.leftQuantity));
    SetCell(row, colPrice, lang::PlainAmount(PickedUnitPrice(line)));
    SetCell(row, colAmount, lang::PlainAmount(line.leftAmount));
    SetCell(row, colDocNum, code.RefNum);
    picked_[row] = line;
    return true;
}

// Gives the line that limits a row. In a window that picks posted lines, a row without a pick is
// measured against an empty line instead of going unchecked; in other windows such a row has no
// line, and the checks that ask here let it pass.
std::optional<PickedLine> EntryGridForm::LineOfRow(int row) const
{
    if (IsPickedRow(row))
        return picked_[row];
    if (PicksPostedLines())
        return PickedLine{};
    return std::nullopt;
}

// True means refused, with the message already shown; the cell is left as it is, so the caller has
// to put it right.
bool EntryGridForm::RefusesQuantityBeyondLine(int row, double units)
{
    const std::optional<PickedLine> line = LineOfRow(row);
    if (!line || !IsBeyondLeftQuantity(*line, units))
        return false;
    ui::MsgBox("Sorry you are not allowed to cancel more than you have posted!\n" + LeftOfLineText(*line));
    return true;
}

// The exact remainder is allowed: with 60.00 left, 60.00 passes and 60.01 is refused.
bool EntryGridForm::RefusesAmountBeyondLine(int row, const QString& amount)
{
    const std::optional<PickedLine> line = LineOfRow(row);
    if (!line || lang::ValCurrency(amount) <= line->leftAmount)
        return false;
    ui::MsgBox("Sorry you are not allowed to cancel more than is left of this line!\n" + LeftOfLineText(*line));
    return true;
}

// The line is looked up by the department, item and document number now in the row's cells, while
// the expected remainder comes from the pick.
std::optional<QString> EntryGridForm::PickedLineOfRowChangedSince(db::Connection& connection, int row,
                                                                  const components::LeftOfLine& taken) const
{
    if (!IsPickedRow(row))
        return std::nullopt;
    return PickedLineChangedSince(connection, AdmissionNumber, Cell(row, colDeptCode), Cell(row, colItemCode),
                                  Cell(row, colDocNum), *picked_[row], taken);
}

QString EntryGridForm::PickedLineOfRowAccountNow(db::Connection& connection, int row) const
{
    if (!IsPickedRow(row))
        return QString();
    return receivable::AccountNamedByLine(connection, BillLinesOf(AdmissionNumber), AdmissionNumber,
                                          Cell(row, colDeptCode), Cell(row, colDocNum), Cell(row, colItemCode));
}

int EntryGridForm::RowBeyondItsLine() const
{
    return rowBeyondItsLine(nullptr);
}

// Adds up amounts and units per line from the top and returns the first row at which a sum passes
// what is left, or 0, the heading row's number, for none. With 100.00 left, 60.00 in row 1 and
// 50.00 in row 2 make 110.00, so row 2 is returned although each row alone would fit. Rows without
// a department code do not count.
int EntryGridForm::rowBeyondItsLine(int* col) const
{
    // Two rows may pick the same line; together they may take off no more than is left of it, in amount and
    // in units.
    QHash<QString, lang::Currency> taken;
    QHash<QString, double> units; // not money: a quantity
    for (int r = 1; r < grdRevenueEntry->Rows() && r < kEntryRows; ++r) {
        const std::optional<PickedLine> picked = LineOfRow(r);
        if (!picked || lang::Trim(Cell(r, colDeptCode)).isEmpty())
            continue;
        // Rows count as the same line whatever the case or outer blanks of their codes. The line
        // break keeps the parts apart: A with B1 and AB with 1 would otherwise give one key.
        const QString line = QStringList{lang::Trim(Cell(r, colDeptCode)), lang::Trim(Cell(r, colItemCode)),
                                         lang::Trim(Cell(r, colDocNum))}
                                 .join(QLatin1Char('\n'))
                                 .toUpper();
        lang::Currency& sum = taken[line];
        sum += lang::ValCurrency(Cell(r, colAmount));
        double& count = units[line]; // not money: a quantity
        count += lang::Val(Cell(r, colQuantity));
        // The amount is tested first, so a row beyond in both is reported at its amount.
        const int beyond = sum > picked->leftAmount               ? colAmount
                           : IsBeyondLeftQuantity(*picked, count) ? colQuantity
                                                                  : 0;
        if (beyond) {
            if (col)
                *col = beyond;
            return r;
        }
    }
    return 0;
}

// Expects the row that RowBeyondItsLine returned, with the cells unchanged since: the search is
// run again just to learn the column, which decides the message and the cell the clerk is taken
// to.
void EntryGridForm::RefuseRowBeyondItsLine(int row)
{
    int col = colAmount;
    rowBeyondItsLine(&col);
    const PickedLine line = LineOfRow(row).value_or(PickedLine{});
    ui::MsgBox((col == colQuantity ? QStringLiteral("Sorry you are not allowed to cancel more than you have posted!\n")
                                   : QStringLiteral("Sorry you are not allowed to cancel more than is left of this "
                                                    "line!\n")) +
               LeftOfLineText(line));
    // Closed before the move and opened after it, as in MoveOn.
    grdRevenueEntry_LeaveCell();
    GoToCell(row, col);
    grdRevenueEntry_EnterCell();
}

// Removing a row shortens the grid by one, so a blank row is added at the end to keep the count.
// The picks shift up with the rows: when row 3 goes, the pick of row 4 becomes that of row 3, and
// the last place is cleared.
void EntryGridForm::RemoveEntryRow(int row)
{
    ui::FlexGrid::WindowMove own(*grdRevenueEntry);
    grdRevenueEntry->RemoveItem(row);
    grdRevenueEntry->SetRows(grdRevenueEntry->Rows() + 1);
    for (int r = row; r + 1 < kEntryRows; ++r)
        picked_[r] = picked_[r + 1];
    picked_[kEntryRows - 1].reset();
}

void EntryGridForm::ComputeEntryTotal()
{
    QList<TotalRow> rows;
    for (int r = 1; r < grdRevenueEntry->Rows(); ++r)
        rows.append({Cell(r, colAmount), Cell(r, colDrCr), Cell(r, colLGRP)});
    // An amount beyond what money holds is refused at Save, which names its row; until then the total
    // keeps what the rows gave before it.
    try {
        // Assigned only when EntryTotal returns, so after an error entryTotal_ and txtGross still
        // show the same earlier total.
        entryTotal_ = EntryTotal(rows);
    } catch (const lang::Error&) {
        return;
    }
    txtGross->setText(lang::PlainAmount(entryTotal_));
}

// Copies the code's settings into the row, where later steps read them: N in colPriceOpen makes
// PassesOver skip the price, Y in colWithItems makes it skip the amount, and colDrCr and colLGRP
// go into the entry total. The row's pick is not touched; that is TakePickedLine's part.
void EntryGridForm::TakeRevenueCode(int row, const components::clsRevenueCode& code)
{
    SetCell(row, colDeptCode, code.RevenueID.trimmed());
    SetCell(row, colDescription, code.Revenue);
    SetCell(row, colWithItems, code.WithItems);
    SetCell(row, colPriceOpen, QStringLiteral("N"));
    SetCell(row, colSearchInventory, code.SearchInventory ? QStringLiteral("Y") : QStringLiteral("N"));
    SetCell(row, colLocationID, code.LocationID);
    SetCell(row, colDrCr, code.DrCr);
    SetCell(row, colLGRP, code.LGRP);
    SetCell(row, colARCode, code.ARCode);
    SetCell(row, colARAdjustCode, code.ARAdjustCode);
}

// Puts the doctor found into the current row and returns true; when the search returns false the
// row keeps its cells. Price and quantity are emptied, so figures entered for an earlier choice do
// not carry over to this doctor.
bool EntryGridForm::SearchEntryDoctor(const QString& criteria)
{
    components::clsCodeSearch& search = session::CodeSearch();
    search.SearchMode = true;
    // SearchListing is given a local copy, so the caller's criteria stay as they are.
    QString text = criteria;
    if (!search.SearchListing(text, 1))
        return false;
    const int row = grdRevenueEntry->Row();
    const components::CodeRecord& doctor = search.DoctorRecord();
    SetCell(row, colItemCode, doctor.ResultCode);
    SetCell(row, colDescription, "DR. " + doctor.LastName() + ", " + doctor.FirstName());
    SetCell(row, colPrice, QString());
    SetCell(row, colQuantity, QString());
    return true;
}

} // namespace posting
