/*
 * Takes in rental charges for one occupant and one revenue, line by line in a grid, and posts each
 * line as an assessment with its own number. A single text box floats over the current cell and
 * copies each change into it, so the checks and the sums mostly read the grid. Enter runs the step
 * of the current column and then moves to the next unlocked one; the locks and key filters are
 * kept per column, not per cell. Saving checks the heading boxes and the line amounts, posts each
 * row in its own transaction, prints the report and empties the window. When a row fails, the rows
 * already posted leave the grid and the others stay for another try.
 */
#include "rentals/frmIndividualAssess.h"

#include "core/ModTOLV.h"
#include "core/ReportOutput.h"
#include "core/Session.h"
#include "lookup/clsDoctor.h"
#include "lookup/clsRevenue.h"
#include "lookup/frmSearchRevenue.h"
#include "platform/components/CurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Clock.h"
#include "platform/lang/Conversions.h"
#include "platform/lang/Error.h"
#include "platform/ui/AmountBox.h"
#include "platform/ui/ColumnBox.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/KeyFilter.h"
#include "posting/TransactionRules.h"
#include "rentals/RentalControls.h"
#include "rentals/RentalRecords.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <utility>

using lang::Currency;

namespace rentals {

// The revenue comes first and the search text second, each put through db::Quote because both come
// from what the clerk typed.
QString SearchRevenueRentalsStatement(const QString& revenueId, const QString& searchText)
{
    return "Billing..sp_Tolv_SearchRevenueRentals " + db::Quote(revenueId) + "," + db::Quote(searchText);
}

} // namespace rentals

namespace {

const QString kNoNumber =
    QStringLiteral("No assessment number could be issued: the rental assessment counter is missing. "
                   "Nothing was saved.");

// The grid's "0.00" of a number.
QString twoDecimals(Currency amount)
{
    return lang::Format(amount, QStringLiteral("0.00"));
}

} // namespace

frmIndividualAssess::frmIndividualAssess()
{
    SetCaption(QStringLiteral("Rental Assessment Entry"));
}

// Creates the controls first and connects them last, since the handlers reach the boxes and the
// grid through the member pointers set here.
void frmIndividualAssess::BuildControls()
{
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    auto* occupant = new QGroupBox(QStringLiteral("Occupant"), this);
    auto* occupantRow = new QHBoxLayout(occupant);
    txtDoctorID = rentals::NewBox(occupant, QStringLiteral("txtDoctorID"));
    txtDoctorID->setMaximumWidth(100);
    cmdSearchDoctor = rentals::NewButton(occupant, QStringLiteral("..."), QStringLiteral("cmdSearchDoctor"));
    cmdSearchDoctor->setFixedWidth(28);
    txtOccupant = rentals::NewBox(occupant, QStringLiteral("txtOccupant"));
    ui::FitToColumn(txtOccupant, QStringLiteral("Billing..tbCashAssessment.Name"), 100);
    occupantRow->addWidget(txtDoctorID);
    occupantRow->addWidget(cmdSearchDoctor);
    occupantRow->addWidget(txtOccupant, 1);
    top->addWidget(occupant, 1);

    auto* revenue = new QGroupBox(QStringLiteral("Revenue"), this);
    auto* revenueRow = new QHBoxLayout(revenue);
    txtRevenueID = rentals::NewBox(revenue, QStringLiteral("txtRevenueID"));
    txtRevenueID->setMaximumWidth(70);
    cmdSearchRevenue = rentals::NewButton(revenue, QStringLiteral("..."), QStringLiteral("cmdSearchRevenue"));
    cmdSearchRevenue->setFixedWidth(28);
    txtRevenueName = rentals::NewBox(revenue, QStringLiteral("txtRevenueName"));
    ui::FitToColumn(txtDoctorID, QStringLiteral("Billing..tbCashAssessment.DoctorID"), 10);
    ui::FitToColumn(txtRevenueID, QStringLiteral("Billing..tbCashAssessment.RevenueID"), 10);
    ui::NoColumn(txtRevenueName); // the revenue code's name, looked up
    revenueRow->addWidget(txtRevenueID);
    revenueRow->addWidget(cmdSearchRevenue);
    revenueRow->addWidget(txtRevenueName, 1);
    top->addWidget(revenue, 1);
    layout->addLayout(top);

    auto* details = new QGridLayout;
    details->addWidget(new QLabel(QStringLiteral("Rental Period"), this), 0, 0);
    dtpPeriod = new ui::DatePicker(this);
    dtpPeriod->setObjectName(QStringLiteral("dtpPeriod"));
    dtpPeriod->SetCustomFormat(QStringLiteral("MM/dd/yyyy"));
    details->addWidget(dtpPeriod, 0, 1);
    details->addWidget(new QLabel(QStringLiteral("Remarks:"), this), 1, 0);
    txtRemarks = rentals::NewBox(this, QStringLiteral("txtRemarks"));
    ui::FitToColumn(txtRemarks, QStringLiteral("Billing..tbCashAssessment.Remarks"), 200);
    details->addWidget(txtRemarks, 1, 1, 1, 3);
    details->setColumnStretch(3, 1);
    layout->addLayout(details);

    // The cell editor floats over the grid's current cell; it belongs to no layout.
    grdEntry = new ui::FlexGrid(this);
    grdEntry->setObjectName(QStringLiteral("grdEntry"));
    grdEntry->setMinimumSize(800, 330);
    grdEntry->installEventFilter(this);
    layout->addWidget(grdEntry, 1);
    // Made right after the grid because Qt's default Tab order follows the order of creation, and
    // eventFilter counts on the editor coming next after the grid.
    txtEntry = new QLineEdit(this);
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    txtEntry->setFrame(false);
    txtEntry->hide();
    // The grid and the editor are both watched: eventFilter pairs the focus leaving the editor
    // with the focus then reaching the grid.
    txtEntry->installEventFilter(this);

    auto* bottom = new QHBoxLayout;
    cmdSave = rentals::NewButton(this, QStringLiteral("&Save"), QStringLiteral("cmdSave"));
    cmdCancel = rentals::NewButton(this, QStringLiteral("&Close"), QStringLiteral("cmdCancel"));
    bottom->addWidget(cmdSave);
    bottom->addWidget(cmdCancel);
    bottom->addStretch();
    bottom->addWidget(new QLabel(QStringLiteral("Total Gross :"), this));
    txtGross = new QLabel(QStringLiteral("0.00"), this);
    txtGross->setObjectName(QStringLiteral("txtGross"));
    txtGross->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtGross->setMinimumWidth(120);
    bottom->addWidget(txtGross);
    layout->addLayout(bottom);

    // The window sees every key first: apostrophes never reach a box and letters are upper case.
    SetKeyPreview([](int key) { return posting::PreviewEntryKey(key); });
    SetEscCloses(true);

    ui::Connect(cmdSearchDoctor.data(), &QPushButton::clicked, this, [this] { SearchOccupant(); });
    ui::Connect(cmdSearchRevenue.data(), &QPushButton::clicked, this, [this] { SearchRevenue(); });
    ui::Connect(cmdSave.data(), &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    ui::Connect(cmdCancel.data(), &QPushButton::clicked, this, [this] { Unload(); });
    // Enter starts the same search as the button beside the box and is returned as 0; other keys
    // are handed back as they came.
    ui::SetKeyFilter(txtDoctorID, [this](int key) {
        if (key != ui::vbKeyReturn)
            return key;
        ui::Guard([&] { SearchOccupant(); });
        return 0;
    });
    ui::SetKeyFilter(txtRevenueID, [this](int key) {
        if (key != ui::vbKeyReturn)
            return key;
        ui::Guard([&] { SearchRevenue(); });
        return 0;
    });

    // Copies the editor's text into the current cell at every change, also when code sets the
    // text. The handlers can therefore read the cell without closing the editor first. The test
    // keeps the heading row and the fixed column from being written.
    ui::Connect(txtEntry.data(), &QLineEdit::textChanged, this, [this](const QString& text) {
        if (grdEntry->Col() >= colCode && grdEntry->Row() >= 1)
            SetCell(grdEntry->Row(), grdEntry->Col(), text);
    });
    ui::SetKeyFilter(txtEntry, [this](int key) {
        int result = 0;
        if (!ui::Guard([&] { result = txtEntry_KeyPress(key); }))
            return 0;
        return result;
    });
    ui::Connect(grdEntry.data(), &ui::FlexGrid::LeaveCell, this, [this] { grdEntry_LeaveCell(); });
    ui::Connect(grdEntry.data(), &ui::FlexGrid::RowColChange, this, [this] { OnRowColChange(); });
    ui::Connect(grdEntry.data(), &ui::FlexGrid::EnterCell, this, [this] { grdEntry_EnterCell(); });
    // Click is connected as well as EnterCell, so that clicking the cell that is already current
    // opens the editor there.
    ui::Connect(grdEntry.data(), &ui::FlexGrid::Click, this, [this] { grdEntry_EnterCell(); });
    // The editor is a child of the window and not of the grid, so a sideways scroll does not carry
    // it along; while open, it is placed over its cell again.
    ui::Connect(grdEntry->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (editorOpen_)
            PlaceEditor();
    });
    SetSizeTwips(13500, 8400);
}

void frmIndividualAssess::Form_Load()
{
    editorOpen_ = false;
    InitializeEntryGrid();
    dtpPeriod->SetValue(lang::Date());
}

void frmIndividualAssess::showEvent(QShowEvent* event)
{
    ui::Form::showEvent(event);
    // The cells have their places only once the window is laid out.
    if (editorOpen_)
        PlaceEditor();
}

bool frmIndividualAssess::eventFilter(QObject* watched, QEvent* event)
{
    // Tabbing into the grid opens the editor over its current cell; the focus the editor hands back
    // when it closes opens nothing. The editor stands in the Tab order just after the grid, so Shift+Tab out
    // of it reaches the grid first: the grid then passes the focus on to the control before it.
    if (watched == txtEntry && event->type() == QEvent::FocusOut)
        backingOutOfEditor_ = static_cast<QFocusEvent*>(event)->reason() == Qt::BacktabFocusReason;
    if (watched == grdEntry && event->type() == QEvent::FocusIn) {
        // A mouse click and the plain setFocus() in grdEntry_LeaveCell arrive with other reasons
        // than Tab or Backtab, so neither branch below acts on them.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Reads the mark and clears it in one step, so that one Shift+Tab out of the editor is
        // passed on once and a later Shift+Tab into the grid opens the editor as usual.
        const bool backingOut = std::exchange(backingOutOfEditor_, false);
        if (reason == Qt::BacktabFocusReason && backingOut)
            focusPreviousChild();
        else if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
            ui::Guard([&] { grdEntry_EnterCell(); });
    }
    // The focus events are only observed here; the base class still handles them.
    return ui::Form::eventFilter(watched, event);
}

// Sets the size, headings, locks and filters, and puts the current cell on the first code. It does
// not empty the entry cells; ResetAfterSave clears the grid before calling it.
void frmIndividualAssess::InitializeEntryGrid()
{
    ui::FlexGrid& grid = *grdEntry;
    ui::FlexGrid::WindowMove own(grid);
    grid.SetCols(kCols);
    // One row more than the entry rows, for the headings in row 0.
    grid.SetRows(kLastEntryRow + 1);
    grid.SetFixedCols(1);
    grid.SetFixedRows(1);
    // The fixed column 0 has no width and no heading, so the clerk sees the grid begin at the
    // code.
    const int widths[kCols] = {0, 1500, 6000, 1500, 1500, 1500};
    const char* const captions[kCols] = {"", "Code", "Description", "Price", "Quantity", "Amount"};
    for (int c = 0; c < kCols; ++c) {
        grid.SetColWidth(c, widths[c]);
        grid.SetTextMatrix(0, c, QString::fromLatin1(captions[c]));
    }
    // Indexed by column: code, price and quantity are open, while description and amount are
    // filled by the code. Enter thus goes from code to price to quantity, then to the code of the
    // next row.
    locked_ = {true, false, true, false, false, true};
    // Price and quantity both take numbers only, so that what the amount is computed from is what is sent.
    filter_ = {posting::FilterNone,    posting::FilterUpper,   posting::FilterNone,
               posting::FilterNumeric, posting::FilterNumeric, posting::FilterNone};
    grid.SetRow(1);
    grid.SetCol(colCode);
}

// Empties only the controls above the grid and sets the period back to today; the cells and the
// gross are left to ResetAfterSave.
void frmIndividualAssess::ClearEntry()
{
    for (QLineEdit* edit :
         {txtDoctorID.data(), txtOccupant.data(), txtRevenueID.data(), txtRevenueName.data(), txtRemarks.data()})
        edit->clear();
    dtpPeriod->SetValue(lang::Date());
}

// ---- Occupant and revenue ----

void frmIndividualAssess::SearchOccupant()
{
    // A search without a result leaves both boxes as they were; otherwise code and name are
    // replaced together.
    clsDoctor occupant;
    if (!occupant.SearchDoctor(txtDoctorID->text().trimmed()))
        return;
    txtDoctorID->setText(occupant.Code());
    txtOccupant->setText(occupant.Description());
}

void frmIndividualAssess::SearchRevenue()
{
    clsRevenue revenue;
    if (!revenue.SearchRevenue(txtRevenueID->text().trimmed()))
        return;
    // The check comes before the boxes are written, so a refused revenue leaves the earlier one
    // standing.
    if (!rentals::IsRentalRevenue(revenue.Code())) {
        ui::MsgBox(QStringLiteral("Revenue Not Valid For Rental Entry."), ui::vbInformation,
                   QStringLiteral("Information!"));
        return;
    }
    txtRevenueID->setText(revenue.Code());
    txtRevenueName->setText(revenue.Description());
    // Opens the editor on the current cell, so that the clerk can go straight on to the lines.
    grdEntry_EnterCell();
}

// Lets the clerk pick an item of the revenue from a modal list. The choice is left in itemCode_,
// itemDescription_ and itemPrice_ for CodeEntered; when the list closes without a valid choice,
// those keep their former values and the result is false.
bool frmIndividualAssess::ValidateRevenue(const QString& revenueId, const QString& searchText)
{
    // This window is a shared default instance, so caption, criteria and query are all set again
    // before it is shown.
    frmSearchRevenue& pick = frmSearchRevenue::Default();
    pick.SearchCaption = QStringLiteral("Revenue List");
    pick.Criteria = QString();
    pick.Query = rentals::SearchRevenueRentalsStatement(revenueId, searchText);
    pick.Show(ui::Modal);
    if (!pick.Valid)
        return false;
    itemCode_ = pick.ResultCode;
    itemDescription_ = pick.Description;
    itemPrice_ = pick.Amount;
    return true;
}

// ---- The cell editor ----

QString frmIndividualAssess::Cell(int row, int col) const
{
    return grdEntry->TextMatrix(row, col);
}

void frmIndividualAssess::SetCell(int row, int col, const QString& text)
{
    grdEntry->SetTextMatrix(row, col, text);
}

// Moves as the window's own, not the user's. Otherwise OnRowColChange could take a step to a still
// empty quantity for a click and send it back to the code.
void frmIndividualAssess::GoToCell(int row, int col)
{
    ui::FlexGrid::WindowMove own(*grdEntry);
    grdEntry->SetRow(row);
    grdEntry->SetCol(col);
}

void frmIndividualAssess::grdEntry_EnterCell()
{
    const int row = grdEntry->Row();
    const int col = grdEntry->Col();
    if (row < 1 || col < colCode || locked_[col])
        return;
    // Setting the text writes it back through textChanged, so the grid must already stand on the
    // cell to be edited; the cell then just receives its own text again.
    txtEntry->setText(Cell(row, col));
    PlaceEditor();
    txtEntry->show();
    txtEntry->raise();
    // Entering a quantity proposes one at once, in the cell too.
    if (col == colQuantity)
        txtEntry->setText(QStringLiteral("1"));
    txtEntry->selectAll();
    txtEntry->setFocus();
    editorOpen_ = true;
}

void frmIndividualAssess::PlaceEditor()
{
    ui::FlexGrid& grid = *grdEntry;
    // Scrolls first, since the cell's rectangle depends on the scroll position. Model rows leave
    // out the fixed ones: with one heading row, grid row 1 is model row 0. Columns are not
    // shifted.
    grid.scrollTo(grid.model()->index(grid.Row() - grid.FixedRows(), grid.Col()));
    const QRect cell = grid.CellRect(grid.Row(), grid.Col());
    // The rectangle is in the grid's coordinates, but the editor is placed in the window's.
    txtEntry->setGeometry(QRect(grid.mapTo(this, cell.topLeft()), cell.size()));
}

// Nothing needs to be copied on closing, because the cell already holds the editor's text. With
// editorOpen_ cleared, scrolling or showing the window no longer places the hidden editor.
void frmIndividualAssess::grdEntry_LeaveCell()
{
    editorOpen_ = false;
    txtEntry->hide();
    grdEntry->setFocus();
}

// A user who moves to the empty quantity of row 3 lands on the code of row 3, while a cell that
// already has text can be reached directly.
void frmIndividualAssess::OnRowColChange()
{
    ui::FlexGrid& grid = *grdEntry;
    // A line is always begun at its code.
    if (grid.UserMove() && grid.Row() >= 1 && grid.Col() != colCode && grid.Text().isEmpty()) {
        ui::FlexGrid::WindowMove own(grid);
        grid.SetCol(colCode);
    }
}

// Enter runs the step of the current column and is returned as 0; other keys go through the filter
// of that column.
int frmIndividualAssess::txtEntry_KeyPress(int keyCode)
{
    const int col = grdEntry->Col();
    if (keyCode != ui::vbKeyReturn)
        return posting::FilterEntryKey(filter_[col], keyCode);
    switch (col) {
    case colCode:
        CodeEntered();
        break;
    case colPrice:
        PriceEntered();
        break;
    case colQuantity:
        QuantityEntered();
        break;
    default:
        break;
    }
    return 0;
}

void frmIndividualAssess::CodeEntered()
{
    if (txtRevenueID->text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please select a revenue to continue!"), ui::vbInformation,
                   QStringLiteral("Message"));
        return;
    }
    const int row = grdEntry->Row();
    // What was typed in the code cell serves as the search text. If nothing is picked, the cell
    // keeps it and the editor stays open.
    if (!ValidateRevenue(txtRevenueID->text().trimmed(), Cell(row, colCode)))
        return;
    SetCell(row, colCode, itemCode_);
    SetCell(row, colDescription, itemDescription_);
    SetCell(row, colPrice, lang::CStr(itemPrice_));
    // Must come before MoveOn, which skips locked columns: a price confirmed on an earlier line
    // has locked them all, and Enter would go from the code straight to the quantity.
    locked_[colPrice] = false;
    MoveOn();
}

void frmIndividualAssess::PriceEntered()
{
    const int row = grdEntry->Row();
    // The price shows the cents the line's amount is computed from; a text that is no amount ("-", "1.2.3",
    // a pasted "1e15") is refused where it stands, the price left open for the clerk to mend.
    const std::optional<QString> price = ui::StoredAmountText(Cell(row, colPrice));
    if (!price) {
        RefuseAmountInCell();
        return;
    }
    // An empty price is taken as 0.00. The line's amount then comes to zero, and CheckLineAmounts
    // refuses it when saving.
    SetCell(row, colPrice, price->isEmpty() ? QStringLiteral("0.00") : *price);
    // One lock for the whole column: a confirmed price closes every row's price.
    locked_[colPrice] = true;
    MoveOn();
}

// Leaves the editor open with its text selected, so that typing replaces it. It serves a bad price
// as well as a quantity whose amount would overflow.
void frmIndividualAssess::RefuseAmountInCell()
{
    ui::MsgBox(QStringLiteral("Please enter a valid amount!"), ui::vbInformation, QStringLiteral("Message"));
    txtEntry->selectAll();
    txtEntry->setFocus();
}

void frmIndividualAssess::QuantityEntered()
{
    if (TakeQuantity())
        MoveOn();
}

// Checks the open quantity and prices the line, both for Enter and for saving. True means that the
// line's amount and the gross are up to date; false means that the clerk has been told and the
// caller must stop.
bool frmIndividualAssess::TakeQuantity()
{
    if (IsQuantityEntered() && !(lang::IsNumeric(txtEntry->text()) && lang::IsAmountInRange(txtEntry->text()))) {
        // A quantity that is no number ("-", "1.2.3") would be sent as whatever its leading digits read.
        ui::MsgBox(QStringLiteral("Input quantity."), ui::vbExclamation);
        txtEntry->selectAll();
        txtEntry->setFocus();
        return false;
    }
    if (!IsQuantityEntered()) {
        ui::MsgBox(QStringLiteral("Input quantity."), ui::vbExclamation);
        grdEntry_LeaveCell();
        GoToCell(grdEntry->Row(), colPrice);
        grdEntry_EnterCell();
        return false;
    }
    // The line's quantity is kept to the hundredth: a finer one shows, and prices the line, as it is kept.
    const lang::Currency quantity = lang::CurrencyOrZero(txtEntry->text());
    // Typed as 1.234, the quantity is rewritten as 1.23, and textChanged puts that in the cell
    // before ComputeLineAmount reads it: at a price of 100.00 the amount is 123.00. A quantity
    // already within the hundredth keeps its typed form.
    if (const lang::Currency kept = lang::CurrencyCentsOrZero(txtEntry->text()); kept != quantity)
        txtEntry->setText(lang::PlainAmount(kept));
    // A line, or the gross with it, beyond what money holds can be neither shown nor posted: the quantity is
    // refused where it stands.
    if (!ComputeLineAmount()) {
        RefuseAmountInCell();
        return false;
    }
    return true;
}

// An empty editor and one holding the column's heading both count as no entry. TakeQuantity moves
// back to the price column for these, but leaves a malformed number open for correction.
bool frmIndividualAssess::IsQuantityEntered() const
{
    const QString text = txtEntry->text();
    return !text.isEmpty() && text != QLatin1String("Quantity");
}

// The order matters: the editor closes on the old cell, the current cell moves, and only then does
// the editor open on whatever cell is current.
void frmIndividualAssess::MoveOn()
{
    grdEntry_LeaveCell();
    MoveToNextEntryCell();
    grdEntry_EnterCell();
}

// Looks for an open column to the right, then from the code onwards in the next row. From a
// quantity in row 1 it passes the locked amount and goes to the code in row 2. On the last row it
// shows a message and stays.
void frmIndividualAssess::MoveToNextEntryCell()
{
    const int row = grdEntry->Row();
    for (int c = grdEntry->Col() + 1; c < kCols; ++c)
        if (!locked_[c]) {
            GoToCell(row, c);
            return;
        }
    if (row >= kLastEntryRow) {
        ui::MsgBox(QStringLiteral("Data entry is limited to 20 items only."), ui::vbInformation);
        return;
    }
    for (int c = colCode; c < kCols; ++c)
        if (!locked_[c]) {
            GoToCell(row + 1, c);
            return;
        }
}

// Prices the current row from its cells: quantity 3 at 1250.00 gives 3750.00. Returns false when
// the product or the new gross overflows.
bool frmIndividualAssess::ComputeLineAmount()
{
    const int row = grdEntry->Row();
    const QString before = Cell(row, colAmount);
    try {
        SetCell(row, colAmount,
                twoDecimals(lang::ValCurrencyWithoutCommas(Cell(row, colQuantity)) *
                            lang::ValCurrencyWithoutCommas(Cell(row, colPrice))));
        // The new amount must be in its cell by now, because the total is summed from the cells.
        ComputeTotalGross();
    } catch (const lang::Error& error) {
        if (error.Number() != lang::Error::Overflow)
            throw;
        // Only the cell needs restoring: the gross label is written after its sum succeeds, so it
        // still shows the former total.
        SetCell(row, colAmount, before);
        return false;
    }
    return true;
}

// Sums the amount column afresh instead of adjusting the former total, so a line that is priced
// again is not counted twice.
void frmIndividualAssess::ComputeTotalGross()
{
    Currency total;
    for (int row = 1; row <= kLastEntryRow; ++row)
        total += lang::ValCurrencyWithoutCommas(Cell(row, colAmount));
    txtGross->setText(twoDecimals(total));
}

// ---- Save ----

void frmIndividualAssess::cmdSave_Click()
{
    // A quantity still open in its cell is taken as Enter takes it, so that the line is checked and posted
    // priced as it shows.
    if (editorOpen_ && grdEntry->Col() == colQuantity) {
        if (!TakeQuantity())
            return;
        grdEntry_LeaveCell();
    }
    if (Cell(1, colCode).isEmpty()) {
        ui::MsgBox(QStringLiteral("There are no entry to be saved!"), ui::vbExclamation, QStringLiteral("Message"));
        return;
    }
    // Lines without an occupant or a revenue would be posted to nobody ("0R") or to no revenue.
    if (txtDoctorID->text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please select an occupant to continue!"), ui::vbInformation,
                   QStringLiteral("Message"));
        return;
    }
    if (txtRevenueID->text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please select a revenue to continue!"), ui::vbInformation,
                   QStringLiteral("Message"));
        return;
    }
    // The second button, No, is the default, so a stray Enter does not save.
    if (ui::MsgBox(QStringLiteral("Are you sure you want to save the data?"),
                   ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, QStringLiteral("Verification")) != ui::vbYes)
        return;
    if (!CheckLineAmounts())
        return;
    if (!SaveAssessmentLines())
        return;
    ui::MsgBox(QStringLiteral("Data has been successfully saved!"), ui::vbInformation, QStringLiteral("Notification"));
    // Printing comes before the reset because the report takes the occupant and the period from
    // the controls that ResetAfterSave clears.
    PrintAssessment();
    ResetAfterSave();
}

// Looks at the rows that have a code, before anything is posted. SaveAssessmentLines would
// silently pass over a coded line without an amount, so it is refused here as zero; a quantity of
// -2 at 100.00 gives -200.00 and is refused as negative.
bool frmIndividualAssess::CheckLineAmounts()
{
    for (int row = 1; row <= kLastEntryRow; ++row) {
        if (Cell(row, colCode).isEmpty())
            continue;
        const Currency amount = lang::ValCurrencyWithoutCommas(Cell(row, colAmount));
        if (amount > Currency())
            continue;
        ui::MsgBox((amount.IsZero() ? QStringLiteral("You are not allowed to save zero quantity")
                                    : QStringLiteral("You are not allowed to enter a negative amount.")) +
                   Cell(row, colDescription) + QStringLiteral("."));
        // Takes the clerk to the code of the refused line, with the editor open on it.
        grdEntry_LeaveCell();
        GoToCell(row, colCode);
        grdEntry_EnterCell();
        return false;
    }
    return true;
}

// Posts row by row, each in a transaction of its own, and stops at the first failure. If row 3
// fails, rows 1 and 2 stay posted and false is returned.
bool frmIndividualAssess::SaveAssessmentLines()
{
    const QString occupant = txtDoctorID->text().trimmed();
    // Holds what the lines have in common; number, user, amount, quantity and item are filled in
    // for each row. Occupant 123 gives the hospital number 0123R and the ID number 0123B.
    rentals::AssessmentLine line{.hospNum = "0" + occupant + "R",
                                 .idNum = "0" + occupant + "B",
                                 .occupantName = lang::LTrim(txtOccupant->text()),
                                 .revenueId = txtRevenueID->text().trimmed(),
                                 .transDate = dtpPeriod->Value()};
    const QString remarks = txtRemarks->text().trimmed();
    QList<int> posted;
    bool complete = true;
    for (int row = 1; row <= kLastEntryRow; ++row) {
        if (Cell(row, colAmount).trimmed().isEmpty() || Cell(row, colCode).trimmed().isEmpty())
            continue;
        // Kept outside the lambda because a failed save returns just false; the flag tells a
        // missing counter from other failures, so that its message is shown only then.
        bool noNumber = false;
        // The number drawn and the line posted under it land together or not at all.
        const bool saved = session::SaveInTransaction([&](db::Connection& connection) {
            const std::optional<qint64> number = rentals::NextRentalAssessmentNum(connection);
            if (!number) {
                noNumber = true;
                // Leaves the transaction before anything is posted, so that no line goes out
                // without a number.
                throw session::SaveAbandoned();
            }
            line.refNum = rentals::RentalReferenceNumber(*number);
            line.user = session::User().employeecode();
            // Takes the amount as the grid shows it instead of multiplying again, so the posted
            // figure is the one the clerk saw.
            line.amount = lang::ValCurrencyWithoutCommas(Cell(row, colAmount));
            line.quantity = lang::ValCurrencyWithoutCommas(Cell(row, colQuantity));
            line.item =
                rentals::AssessmentLine::Item{.code = Cell(row, colCode), .occupantCode = occupant, .remarks = remarks};
            connection.Execute(rentals::PostingCall(QStringLiteral("Billing..sp_Tolv_SaveBill"), line));
        });
        if (!saved) {
            if (noNumber)
                ui::MsgBox(kNoNumber, ui::vbCritical, QStringLiteral("Message"));
            complete = false;
            break;
        }
        // Prepending lists the rows from the bottom up. With rows 1 and 2 posted the list is 2, 1,
        // and removing row 2 first leaves the number of row 1 valid.
        posted.prepend(row);
    }
    // Rows already posted are taken out, so that saving again does not post them twice. If row 3
    // failed, it becomes row 1. When nothing was posted, the grid stays as it is.
    if (!complete && !posted.isEmpty()) {
        ui::FlexGrid::WindowMove own(*grdEntry);
        grdEntry_LeaveCell();
        for (int row : posted)
            grdEntry->RemoveItem(row);
        // Removing rows shortened the grid; this brings back the full number of entry rows that
        // the loops here run over.
        grdEntry->SetRows(kLastEntryRow + 1);
        GoToCell(1, colCode);
        ComputeTotalGross();
    }
    return complete;
}

// The report is given no lines, just the period date twice, the occupant's code and the hospital's
// name and address.
void frmIndividualAssess::PrintAssessment()
{
    const QString period = dtpPeriod->Value().toString(QStringLiteral("MM/dd/yyyy"));
    reportoutput::Show(reportoutput::Prepare(ModTOLV::ReportsFolder + QStringLiteral("\\RentalDetailed.rpt"),
                                             {period, period, txtDoctorID->text().trimmed(), ModTOLV::HospitalName,
                                              ModTOLV::HospitalAddress}),
                       {.caption = QStringLiteral("RENTALS")});
}

void frmIndividualAssess::ResetAfterSave()
{
    ClearEntry();
    // Set directly, because the amount cells are still filled at this point and a sum would bring
    // back the old gross.
    txtGross->setText(QStringLiteral("0.00"));
    grdEntry_LeaveCell();
    {
        ui::FlexGrid::WindowMove own(*grdEntry);
        grdEntry->Clear();
    }
    // Writes the headings again after the clearing and reopens the price column, which the last
    // confirmed price had locked.
    InitializeEntryGrid();
    // Focus given this way opens no editor; the clerk starts the next entry by Tab, a click or a
    // revenue search.
    grdEntry->setFocus();
}
