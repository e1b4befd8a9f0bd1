/*
 * Weighs the package chosen for a stay against the charges counted toward it, then saves the
 * result as a package deal. Three row lists hold the state: the package's items, the charges in
 * the actual package and the stay's other charges. The grids are painted from these lists, so a
 * change has to reach the list as well as the grid. A search loads items, charges and price,
 * colours the matches and sums up, each step reading what the earlier ones left. Double clicks
 * move charges between the two lists, and the save takes lists and totals as they stand, so the
 * stay must be set first.
 */
#include "discounts/frmPackageEntry.h"

#include "core/ModTOLV.h"
#include "core/Session.h"
#include "core/StayKind.h"
#include "discounts/DiscountEngine.h"
#include "discounts/PackageConsumption.h"
#include "discounts/PackageRules.h"
#include "discounts/WindowParts.h"
#include "discounts/frmPassword.h"
#include "lookup/clsHELP.h"
#include "lookup/frmHelpSearch.h"
#include "platform/components/CurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"
#include "platform/receivable/PartitionShares.h"
#include "platform/ui/ColumnBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/Twips.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>

using namespace discounts;

namespace {

// The comparison's colours.
const QColor kConsumed(207, 243, 218); // an item a charge of the same codes consumed
// Replaced by kConsumed when ColorGenII picks the same item.
const QColor kGroupItem(0, 255, 255);  // an item of a group the actual package uses
// Marks rows of the actual package, whereas the two colours above mark rows of the package list.
const QColor kGroupCharge(255, 128, 128);
// Takes a row's mark off again: the grid keeps no uncoloured state of its own here, so white is
// set like any other colour.
const QColor kCleared(255, 255, 255);

// The bars part the columns: 0 is the narrow mark column, 4 the amount, 5 the quantity and 6 the
// group code.
const char* const kDetailsFormat =
    "    |RevID | Code    | Description                                                      |Amount           |Qty "
    "|Group Code ";
// The same first six columns, with the reference number in column 6. The editor relies on 4 and 5
// being amount and quantity, and the right click on 6 being the reference.
const char* const kPackageFormat =
    "    |RevID | Code    | Description                                                      |Amount           |Qty "
    "| RefNum   ";

// Paints rows under a grid's header; a grid without a row keeps one empty row.
void paintRows(ui::FlexGrid& grid, const QList<PackageRow>& rows)
{
    // One row more than the list for the header: three charges give four grid rows, and an empty
    // list gives two.
    grid.SetRows(int(std::max<qsizetype>(rows.size(), 1)) + 1);
    if (rows.isEmpty()) {
        // The row that remains may still hold the text of the last charge, so it is blanked cell
        // by cell.
        for (int col = 0; col < grid.Cols(); ++col)
            grid.SetTextMatrix(1, col, QString());
        return;
    }
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const PackageRow& row = rows[i];
        // The cells leave out the mark column, so six cells need seven grid columns. The grid is
        // only widened here, as an earlier row may have needed more columns than this one.
        if (grid.Cols() < row.cells.size() + 1)
            grid.SetCols(int(row.cells.size()) + 1);
        const int at = int(i) + 1;
        grid.SetTextMatrix(at, 0, row.mark);
        // Grid column 1 shows cell 0. value() gives an empty string past the end, so a row with
        // few cells blanks the rest of its line instead of keeping old text.
        for (int col = 1; col < grid.Cols(); ++col)
            grid.SetTextMatrix(at, col, row.cells.value(col - 1));
    }
}

// Shows a list as loaded: its columns' names over its rows; without a row, an empty grid of one empty row.
void showList(ui::FlexGrid& grid, const PackageList& list)
{
    // The list's column names are not written in this case; a caller that wants headings sets a
    // format string afterwards.
    if (list.rows.isEmpty()) {
        grid.Clear();
        grid.SetRows(2);
        return;
    }
    // Cut down to the header first; paintRows then adds one grid row for each row of the list.
    grid.SetRows(1);
    grid.SetCols(int(list.columns.size()) + 1);
    grid.Clear();
    for (qsizetype c = 0; c < list.columns.size(); ++c)
        grid.SetTextMatrix(0, int(c) + 1, list.columns[c]);
    paintRows(grid, list.rows);
}

} // namespace

frmPackageEntry::frmPackageEntry() = default;
// clsHELP is a complete type at this point, which destroying the lookup held in PackageLookup
// requires.
frmPackageEntry::~frmPackageEntry() = default;

// Sets the stay and its inpatient flag together, because the save writes both and they must
// describe the same stay.
void frmPackageEntry::SetIDNUM(const QString& stay)
{
    idNum_ = stay;
    IsInPatient = staykind::IsInPatient(stay);
}

// Builds the widgets under Qt parents, which own and delete them, and connects them last, once the
// widgets that the handlers touch exist.
void frmPackageEntry::BuildControls()
{
    SetCaption(QStringLiteral(" All "));
    auto* root = new QGridLayout(this);

    auto* totals = new QHBoxLayout;
    totals->addWidget(new QLabel(QStringLiteral("Actual Package Total P"), this));
    lblActualPackage = new QLabel(this);
    lblActualPackage->setObjectName(QStringLiteral("lblActualPackage"));
    totals->addWidget(lblActualPackage);
    totals->addStretch();
    totals->addWidget(new QLabel(QStringLiteral("Package Deal Total P"), this));
    lblPackageDeal = new QLabel(this);
    lblPackageDeal->setObjectName(QStringLiteral("lblPackageDeal"));
    totals->addWidget(lblPackageDeal);
    root->addLayout(totals, 0, 0, 1, 2);

    auto grid = [this](const char* name) {
        auto* g = new ui::FlexGrid(this);
        g->setObjectName(QString::fromLatin1(name));
        return g;
    };
    auto* drop = new QGroupBox(QStringLiteral("Double Click Grid to Drop"), this);
    auto* dropLayout = new QVBoxLayout(drop);
    dropLayout->addWidget(new QLabel(QStringLiteral("Actual Package"), drop));
    grdPackage = grid("grdPackage");
    dropLayout->addWidget(grdPackage);
    PackageColours = new RowColours(*grdPackage);
    root->addWidget(drop, 1, 0);

    auto* back = new QGroupBox(QStringLiteral("DoubleClick Grid to Return"), this);
    auto* backLayout = new QVBoxLayout(back);
    backLayout->addWidget(new QLabel(QStringLiteral("Other Charges"), back));
    MSHFlexGrid1 = grid("MSHFlexGrid1");
    backLayout->addWidget(MSHFlexGrid1);
    root->addWidget(back, 2, 0);
    lblNote = new QLabel(QStringLiteral("Note: Please press Enter Key for every changes to verify/confirm"), this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->hide();
    backLayout->insertWidget(0, lblNote);
    // A child of the group box that holds the actual package's grid, and in no layout:
    // ShowCellEditor places it over a cell by hand, and a layout would move it away.
    txtEntry = new QLineEdit(drop);
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    txtEntry->hide();

    picBreakdown = new QFrame(this);
    picBreakdown->setObjectName(QStringLiteral("picBreakdown"));
    picBreakdown->setFrameShape(QFrame::Box);
    auto* breakdown = new QGridLayout(picBreakdown);
    // The three arrays run in step by index: entry 2 gives the box named txtNotCharged, the
    // caption "Not charged" and the member that points to it. A new box needs an entry in each,
    // and a higher loop bound.
    const char* boxes[] = {"txtActual", "txtCharged", "txtNotCharged", "txtDiscount"};
    const char* captions[] = {"Package Amount", "Charged", "Not charged", "Income (Discount)"};
    QPointer<QLineEdit>* targets[] = {&txtActual, &txtCharged, &txtNotCharged, &txtDiscount};
    for (int i = 0; i < 4; ++i) {
        auto* box = new QLineEdit(QStringLiteral("0.00"), picBreakdown);
        box->setObjectName(QString::fromLatin1(boxes[i]));
        box->setReadOnly(true);
        box->setAlignment(Qt::AlignRight);
        *targets[i] = box;
        breakdown->addWidget(new QLabel(QString::fromLatin1(captions[i]), picBreakdown), i, 0);
        breakdown->addWidget(box, i, 1);
    }
    picBreakdown->hide();
    root->addWidget(picBreakdown, 3, 0);

    auto* category = new QGroupBox(QStringLiteral("Category"), this);
    auto* cl = new QGridLayout(category);
    cl->addWidget(new QLabel(QStringLiteral("Package Code"), category), 0, 0);
    txtPackageCode = new QLineEdit(category);
    txtPackageCode->setObjectName(QStringLiteral("txtPackageCode"));
    cl->addWidget(txtPackageCode, 0, 1);
    cmdSearch = new QPushButton(QStringLiteral("..."), category);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setAutoDefault(false);
    cl->addWidget(cmdSearch, 0, 2);
    cl->addWidget(new QLabel(QStringLiteral("Package Name"), category), 1, 0);
    txtPackageName = new QLineEdit(category);
    txtPackageName->setObjectName(QStringLiteral("txtPackageName"));
    // The package is found by its code, and its name as the build file gives it goes with the deal.
    ui::NoColumn(txtPackageCode);
    ui::NoColumn(txtPackageName);
    cl->addWidget(txtPackageName, 1, 1, 1, 2);
    cl->addWidget(new QLabel(QStringLiteral("Package List"), category), 2, 0, 1, 3);
    grdDetails = grid("grdDetails");
    cl->addWidget(grdDetails, 3, 0, 1, 3);
    DetailColours = new RowColours(*grdDetails);
    root->addWidget(category, 1, 1, 2, 1);

    auto* buttons = new QHBoxLayout;
    auto button = [&](const char* name, const char* caption) { return AddButton(this, buttons, name, caption); };
    Command2 = button("Command2", "Save");
    Command1 = button("Command1", "Load All ");
    cmdClearPackage = button("cmdClearPackage", "ClearAll Package");
    cmdClearPackage->hide();
    cmdBreakdown = button("cmdBreakdown", "Breakdown");
    cmdModify = button("cmdModify", "Modify Package");
    cmdModify->hide();
    root->addLayout(buttons, 4, 0);
    auto* deal = new QHBoxLayout;
    LblPackage = new QLabel(QStringLiteral("Package Deal"), this);
    LblPackage->setObjectName(QStringLiteral("LblPackage"));
    LblPackage->hide();
    LblPackageDiff = new QLabel(this);
    LblPackageDiff->setObjectName(QStringLiteral("LblPackageDiff"));
    LblPackageDiff->hide();
    deal->addWidget(LblPackage);
    deal->addWidget(LblPackageDiff);
    deal->addStretch();
    root->addLayout(deal, 4, 1);

    ui::Connect(cmdSearch, &QPushButton::clicked, this, [this] { cmdSearch_Click(); });
    OnEnterKey(txtPackageCode, [this] { cmdSearch_Click(); });
    ui::Connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    ui::Connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    ui::Connect(cmdBreakdown, &QPushButton::clicked, this,
                [this] { picBreakdown->setVisible(!picBreakdown->isVisible()); });
    ui::Connect(cmdModify, &QPushButton::clicked, this, [] { frmPassword::Default().Show(ui::Modeless); });
    ui::Connect(cmdClearPackage, &QPushButton::clicked, this, [this] { cmdClearPackage_Click(); });
    ui::Connect(grdPackage.data(), &ui::FlexGrid::Click, this, [this] { grdPackage_Click(); });
    OnEnterKey(txtEntry, [this] { txtEntry_Enter(); });
    // Enter has its own handler above; the filter is for the Up and Down keys, which move the
    // editor between rows.
    txtEntry->installEventFilter(this);
    ui::Connect(grdPackage.data(), &ui::FlexGrid::DblClick, this, [this] { grdPackage_DblClick(); });
    ui::Connect(MSHFlexGrid1.data(), &ui::FlexGrid::DblClick, this, [this] { MSHFlexGrid1_DblClick(); });
    // Sums the charges again when the current cell moves, because txtEntry_Enter stores a typed
    // amount without summing. Only the actual total is renewed; the charged total waits for
    // LoadGridPack.
    ui::Connect(grdPackage.data(), &ui::FlexGrid::RowColChange, this, [this] {
        YieldToPainting();
        ActualTotal = ShownSum(actual_);
        lblActualPackage->setText(lang::PlainAmount(ActualTotal));
    });
    // An item view receives its mouse presses through its viewport, so a filter on the grid itself
    // would not see them.
    grdPackage->viewport()->installEventFilter(this);
    resize(ui::Twips(15000), ui::Twips(8500));
}

bool frmPackageEntry::eventFilter(QObject* watched, QEvent* event)
{
    if (txtEntry && watched == txtEntry && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Both keys are consumed, even at the first or last row where MoveEditor does nothing.
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            ui::Guard([this, key] { MoveEditor(key == Qt::Key_Up ? -1 : 1); });
            return true;
        }
    }
    if (grdPackage && watched == grdPackage->viewport() && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        // The model counts rows without the header, so model row 0 is grid row 1. The row is made
        // current first, since grdPackage_RightClick works on the current row.
        const QModelIndex at = grdPackage->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (at.isValid()) {
            ui::FlexGrid::WindowMove own(*grdPackage);
            grdPackage->SetRow(at.row() + 1);
        }
        ui::Guard([this] { grdPackage_RightClick(); });
        return true;
    }
    return ui::Form::eventFilter(watched, event);
}

void frmPackageEntry::Form_Load()
{
    // A header and one empty row, the same least size that paintRows keeps.
    for (ui::FlexGrid* g : {grdDetails.data(), grdPackage.data(), MSHFlexGrid1.data()})
        g->SetRows(2);
}

void frmPackageEntry::Form_Unload(bool&)
{
    // The next search finds no lookup and makes a new one.
    PackageLookup.reset();
}

// ---------------------------------------------------------------------------------------------
// Search and loads

void frmPackageEntry::cmdSearch_Click()
{
    const QString code = txtPackageCode->text().trimmed();
    // One lookup serves every search until the window unloads; its statements are set anew each
    // time, as the code typed may have changed.
    if (!PackageLookup)
        PackageLookup = std::make_unique<clsHELP>();
    PackageLookup->sqlQuery = PackageSearchStatement(true, code, Gender);
    PackageLookup->SQLQuerySearch = PackageSearchStatement(false, code, Gender);
    PackageLookup->HelpCaption = QStringLiteral("List Of Packages ");
    // Without a choice the code box and the package items stay as they were, and the steps below
    // still run for the stay.
    if (PackageLookup->Help_FindItem(code, QString())) {
        txtPackageCode->setText(PackageLookup->ItemCode);
        txtPackageName->setText(PackageLookup->ItemDescription);
        Load_PackageDetails(PackageLookup->ItemCode);
        // Set after the load, because showList writes the list's own column names into the header.
        grdDetails->SetFormatString(QString::fromLatin1(kDetailsFormat));
    }
    // The order matters: the totals need the loaded charges, the colours need both lists, and the
    // summary comes last because it reads all four totals.
    Load_ActualPackage(IDNUM());
    LoadGridPack();
    grdDetailsLoad();
    ColorMyGrid();
    ColorGeneic();
    if (frmHelpSearch::Default().isSelectOk)
        ColorGenII();
    SumNotCharged();
    UpdatePackageSummary();
}

void frmPackageEntry::Load_PackageDetails(const QString& package)
{
    SessionPackageData data;
    const PackageList items = PackageItems(data, package);
    // Colours are kept by row number, so those of the former list would otherwise fall on
    // unrelated items.
    DetailColours->Clear();
    items_ = items.rows;
    showList(*grdDetails, items);
}

void frmPackageEntry::Load_ActualPackage(const QString& stay)
{
    // Loads and paints only; the totals still belong to the former charges until the caller runs
    // LoadGridPack.
    CurrentPackageCode = txtPackageCode->text();
    SessionPackageData data;
    // The stay's saved deal as it stands at this load. SavePackageDeal passes this value on, so it
    // has to be read along with the charges shown.
    loadedDeal_ = SavedDealOf(session::Connection(), stay);
    const PackageList actual = ActualPackage(data, stay, CurrentPackageCode);
    PackageColours->Clear();
    actual_ = actual.rows;
    showList(*grdPackage, actual);
}

void frmPackageEntry::Command1_Click()
{
    // Each statement of the load stands alone: one that fails leaves the others to run.
    auto tolerant = [](const std::function<void()>& step) {
        try {
            step();
        } catch (const std::exception&) {
        }
    };
    CurrentPackageCode = txtPackageCode->text();
    // If the charges cannot be read, the assignment is never reached, and the list and its grid
    // keep their earlier rows.
    tolerant([this] {
        SessionPackageData data;
        const PackageList charges = StayCharges(data, IDNUM());
        others_ = charges.rows;
        showList(*MSHFlexGrid1, charges);
    });
    YieldToPainting();
    // A charge already in the actual package is not listed again among the other charges.
    DropChargesInPackage(others_, actual_);
    // Only the rows are painted again, so the column names that showList wrote remain.
    paintRows(*MSHFlexGrid1, others_);
}

// ---------------------------------------------------------------------------------------------
// Moves

void frmPackageEntry::grdPackage_DblClick()
{
    // Grid row 1 is the list's first charge. The test below turns away the header and the blank
    // row of an empty list, where row 1 exceeds a size of 0.
    const int row = grdPackage->Row();
    if (row < 1 || row > actual_.size())
        return;
    // Read before the append, after which the list is no longer empty. A move into an empty list
    // leaves the summary as it is.
    const bool intoEmpty = others_.isEmpty();
    // The charge goes to the end of the other list, not back to the place it once had. Its colour
    // is settled next, as the rows below it move up by one.
    others_ << actual_.takeAt(row - 1);
    // A grid keeps one row: the last charge leaves an empty row behind.
    if (actual_.isEmpty())
        PackageColours->Set(row, kCleared, false);
    else
        PackageColours->RowRemoved(row);
    paintRows(*grdPackage, actual_);
    paintRows(*MSHFlexGrid1, others_);
    // Renews the actual and charged totals, which UpdatePackageSummary reads.
    LoadGridPack();
    if (!intoEmpty)
        UpdatePackageSummary();
}

void frmPackageEntry::MSHFlexGrid1_DblClick()
{
    const int row = MSHFlexGrid1->Row();
    if (row < 1 || row > others_.size())
        return;
    const bool intoEmpty = actual_.isEmpty();
    // Added at the end, so the charges already there keep their row numbers and their colours
    // still fit. Other Charges has no colours to shift.
    actual_ << others_.takeAt(row - 1);
    paintRows(*MSHFlexGrid1, others_);
    paintRows(*grdPackage, actual_);
    LoadGridPack();
    if (!intoEmpty)
        UpdatePackageSummary();
}

void frmPackageEntry::grdPackage_RightClick()
{
    YieldToPainting();
    const int row = grdPackage->Row();
    if (row < 1)
        return;
    // The colour goes, but the row keeps whatever boldness it had.
    PackageColours->Set(row, kCleared, PackageColours->Bold(row));
    // Cell 5 is grid column 6, the reference number, as the cells do not count the mark column.
    constexpr int reference = 5;
    // The list is changed as well as the grid, since later repaints and the save read the list.
    // The blank row of an empty package has no entry and is passed over.
    if (row <= actual_.size() && actual_[row - 1].cells.size() > reference)
        actual_[row - 1].cells[reference] = QStringLiteral("0");
    if (grdPackage->Cols() > 6)
        grdPackage->SetTextMatrix(row, 6, QStringLiteral("0"));
}

void frmPackageEntry::cmdClearPackage_Click()
{
    SessionPackageData data;
    // Runs at once, apart from the transaction that saves a deal.
    data.Execute(ClearPackageTransactionsStatement(IDNUM()));
    // Comes before the other charges are loaded, because Command1_Click leaves out what the actual
    // package holds and needs that list up to date.
    LoadGridActual();
    Command1_Click();
}

void frmPackageEntry::LoadGridActual()
{
    Load_ActualPackage(IDNUM());
    // Follows the load, which puts the list's own column names in the header.
    grdPackage->SetFormatString(QString::fromLatin1(kPackageFormat));
    LoadGridPack();
}

// ---------------------------------------------------------------------------------------------
// Editing the actual package, while the password has unlocked it

void frmPackageEntry::grdPackage_Click()
{
    // Asked at each click, because the password window opens modeless and the unlocking can come
    // at any later moment.
    if (packagepassword::PackageEditUnlocked())
        ShowCellEditor();
}

void frmPackageEntry::ShowCellEditor()
{
    ui::FlexGrid& grid = *grdPackage;
    // Amount and quantity are the only columns that can be edited.
    if (grid.Col() != 4 && grid.Col() != 5)
        return;
    // The header is not a charge, so the editor opens on the first row below it.
    if (grid.Row() == 0) {
        ui::FlexGrid::WindowMove own(grid);
        grid.SetRow(1);
    }
    const QRect cell = grid.CellRect(grid.Row(), grid.Col());
    // The cell's corner is in the grid's coordinates and the editor's geometry in its parent's.
    // mapTo requires that parent to be an ancestor of the grid, as the group box is.
    txtEntry->setGeometry(QRect(grid.mapTo(txtEntry->parentWidget(), cell.topLeft()), cell.size()));
    txtEntry->setText(grid.Text());
    txtEntry->show();
    txtEntry->raise();
    txtEntry->setFocus();
}

void frmPackageEntry::txtEntry_Enter()
{
    // Asked again on Enter, since the earlier test was made when the editor opened.
    if (!packagepassword::PackageEditUnlocked())
        return;
    const int col = grdPackage->Col();
    if (col != 4 && col != 5)
        return;
    const QString typed = txtEntry->text();
    grdPackage->SetText(typed);
    const int row = grdPackage->Row();
    // The blank row of an empty package has no charge behind it, so nothing is stored for it.
    if (row < 1 || row > actual_.size())
        return;
    PackageRow& charge = actual_[row - 1];
    // A short row is filled up first: for the quantity in column 5, a row of three cells grows to
    // five, and the text then goes into cell 4.
    while (charge.cells.size() < col)
        charge.cells << QString();
    charge.cells[col - 1] = typed;
    // The amount is also kept as a number beside its text; a quantity is kept as text alone and
    // does not change the amount.
    if (col == 4)
        charge.amount = lang::CurrencyOrZero(typed);
}

// Moves the editor one row up (-1) or down (1) in the same column. Text not confirmed with Enter
// is not stored, as the editor is filled again from the new row's cell.
void frmPackageEntry::MoveEditor(int by)
{
    if (!packagepassword::PackageEditUnlocked())
        return;
    ui::FlexGrid& grid = *grdPackage;
    const int row = grid.Row() + by;
    // With four grid rows, the editor can stand on rows 1 to 3; a step beyond either end leaves it
    // where it is.
    if (row < 1 || row >= grid.Rows())
        return;
    grid.setFocus();
    grid.SetRow(row);
    ShowCellEditor();
}

// ---------------------------------------------------------------------------------------------
// Comparison

void frmPackageEntry::LoadGridPack()
{
    YieldToPainting();
    // Both totals start equal from the same charges; a later edit renews only the actual one until
    // this runs again.
    ActualTotal = ChargedTotal = ShownSum(actual_);
    lblActualPackage->setText(lang::PlainAmount(ActualTotal));
    txtCharged->setText(lang::GroupedAmount(ChargedTotal));
}

void frmPackageEntry::grdDetailsLoad()
{
    YieldToPainting();
    SessionPackageData data;
    const std::optional<lang::Currency> price = PackagePrice(data, txtPackageCode->text());
    // With no price found, the former price and both boxes stay as they are.
    if (!price)
        return;
    DealPrice = *price;
    lblPackageDeal->setText(lang::PlainAmount(DealPrice));
    txtActual->setText(lang::GroupedAmount(DealPrice));
}

void frmPackageEntry::ColorMyGrid()
{
    // Painting is held back until the loop ends, so every way out of the loop has to reach the
    // call that turns it on again.
    grdDetails->SetRedraw(false);
    YieldToPainting();
    // Mark i belongs to item i, which stands in grid row i + 1.
    const QList<ItemMark> marks = ConsumedItems(actual_, items_);
    for (qsizetype i = 0; i < marks.size(); ++i) {
        if (marks[i] == ItemMark::Open)
            continue;
        // The star goes into the list too, so that a repaint from the list and the save both carry
        // it.
        items_[i].mark = QStringLiteral("*");
        const int detail = int(i) + 1;
        YieldToPainting();
        DetailColours->Set(detail, marks[i] == ItemMark::Consumed ? kConsumed : kGroupItem, true);
        grdDetails->SetTextMatrix(detail, 0, QStringLiteral("*"));
    }
    grdDetails->SetRedraw(true);
}

void frmPackageEntry::ColorGeneic()
{
    YieldToPainting();
    // The flags follow the order of the charges, so flag 0 colours grid row 1.
    const QList<bool> named = GroupCharges(actual_);
    for (qsizetype i = 0; i < named.size(); ++i) {
        if (!named[i])
            continue;
        YieldToPainting();
        PackageColours->Set(int(i) + 1, kGroupCharge, true);
    }
}

void frmPackageEntry::ColorGenII()
{
    YieldToPainting();
    // The numbers returned count items from 0, hence the added one. Running after ColorMyGrid lets
    // this colour replace the one set there; no star is added here.
    for (int item : FirstItemsOfChargedGroups(actual_, items_)) {
        YieldToPainting();
        DetailColours->Set(item + 1, kConsumed, true);
    }
}

void frmPackageEntry::SumNotCharged()
{
    // Run after ColorMyGrid, so the items summed already carry their marks.
    NotChargedTotal = NotChargedSum(items_);
    txtNotCharged->setText(lang::GroupedAmount(NotChargedTotal));
}

void frmPackageEntry::UpdatePackageSummary()
{
    LblPackage->show();
    LblPackageDiff->show();
    // Uses the totals as last computed, so LoadGridPack has to run first after a change of
    // charges.
    const PackageSummary summary = SummarizePackage(ActualTotal, ChargedTotal, NotChargedTotal, DealPrice);
    LblPackage->setText(summary.income ? QStringLiteral("Package Deal Income")
                                       : QStringLiteral("Package Deal Discount"));
    LblPackageDiff->setText((summary.income ? QStringLiteral("PK P") : QStringLiteral("PO P")) +
                            lang::PlainAmount(summary.difference));
    // Kept beside the text because the save takes this figure, not the difference shown in the
    // label.
    PackageDiscount = summary.discount;
    txtDiscount->setText(lang::GroupedAmount(PackageDiscount));
}

// ---------------------------------------------------------------------------------------------
// Save

bool frmPackageEntry::SavePackageDeal()
{
    // Gathers the window's state as it stands: the totals are not summed again here, so they have
    // to be current before the save.
    PackageDeal deal{.line = {.inPatient = IsInPatient,
                              .stay = IDNUM(),
                              .hospNum = HospNum,
                              .user = session::User().employeecode(),
                              .room = Room,
                              .account = AccountNum,
                              .package = txtPackageCode->text()},
                     .name = txtPackageName->text(),
                     .items = items_,
                     .actual = actual_,
                     .actualTotal = ActualTotal,
                     .price = DealPrice,
                     .notCharged = NotChargedTotal,
                     .discount = PackageDiscount,
                     .chargeUnusedItems = ModTOLV::IsChargeUnusedPackageItems};
    // The number, the reversal of the earlier deal and every line of the new one land together.
    return session::SaveInTransaction([&](db::Connection& connection) {
        // Equal amounts count as income: 5,000 of charges against a price of 5,000 gives the
        // income caption. Only the label changes, not the deal.
        if (deal.actualTotal <= deal.price)
            LblPackage->setText(QStringLiteral("Package Deal Income"));
        // The deal's credit and the earlier deal's take-back change what each account of the stay is charged: one
        // that would leave an account less than nothing under its partition's shares is refused.
        const receivable::ShareGuard shares(connection, deal.line.stay);
        // Has to stay between the making of the guard and its Refuse call, which judges the
        // accounts once these lines are written and while the transaction is still open.
        SaveLoadedPackageDeal(connection, deal, loadedDeal_, ModTOLV::ActivateBIRPrintSequence == 1);
        shares.Refuse();
    });
}

void frmPackageEntry::Command2_Click()
{
    // A save that did not go through leaves the window open with its lists and totals, so it can
    // be tried again.
    if (!SavePackageDeal())
        return;
    ui::MsgBox(QStringLiteral("Data successfully saved!"), ui::vbInformation, QString());
    Unload();
}
