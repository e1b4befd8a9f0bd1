/*
 * Fills two grids for a period, one with the rentals to be charged and one with earlier balances
 * still open, and turns their rows into bill lines. Generating resets both grids before loading
 * them, so old rows can't be posted under a new period. Edits in the charges grid recompute the
 * light amount in the row, and ChargeLines later reads that cell back when the base form posts.
 * Re-assessing posts the balances grid through its own save function and reloads it on success.
 * Both grids are described by column lists whose positions the enums repeat.
 */
#include "rentals/frmRentals.h"

#include "lookup/ctlGrid.h"
#include "platform/lang/Amounts.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Twips.h"

#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

using electricbills::Column;

namespace {

// Each value is an index into the list of chargesColumns(), counted from the blank column 0:
// "Light" is the eleventh entry, so chLight is 10. Inserting or moving a column means renumbering
// here, or amounts are read from the wrong cells.
enum Charges : int {
    chRefNum = 1,
    chOccupant = 2,
    chPerKwHrs = 8,
    chWatts = 9,
    chLight = 10,
    chMisc = 11,
    chBalance = 12,
    chIDNum = 13,
    chHospNum = 14,
};

const QList<Column>& chargesColumns()
{
    // Balance, IDNum and HospNum have width 0 but can't be dropped: ChargeLines bills the balance,
    // and the constructor names the other two among the key columns.
    static const QList<Column> columns = {
        {"", 0, nullptr, Column::Text},
        {"Reference #", 1300, "RefNum", Column::Text},
        {"Occupant", 2800, "PatientName", Column::Text},
        {"Rental", 1500, "GrossRental", Column::Amount},
        {"WTAX", 1100, "WTax", Column::Amount},
        {"Phone", 1000, "TelBill", Column::Amount},
        {"Water", 1000, "WaterBill", Column::Amount},
        {"Cable", 1000, "CableBill", Column::Amount},
        {"Per KwHrs", 1000, "PerWatt", Column::Amount, true},
        {"Watts", 1200, "Watts", Column::Amount, true},
        {"Light", 1500, "LightBill", Column::Amount},
        {"Misc.", 1500, "Miscellaneous", Column::Amount, true},
        {"Balance", 0, "balance", Column::Amount},
        {"IDNum", 0, "IDNUM", Column::Text},
        {"HospNum", 0, "HospNum", Column::Text},
    };
    return columns;
}

// These index balancesColumns(), where several captions look alike. baRental is 9, the "Rental
// Bal." column, not 6, the "Rental" column, so that the amount still open is posted and not the
// one first charged.
enum Balances : int {
    baRefNum = 1,
    baOccupant = 2,
    baRental = 9,
    baElectricity = 10,
    baMisc = 11,
    baIDNum = 12,
    baHospNum = 13,
};

const QList<Column>& balancesColumns()
{
    static const QList<Column> columns = {
        {"", 0, nullptr, Column::Text},
        {"Reference #", 1300, "RefNum", Column::Text},
        {"Occupant", 2800, "PatientName", Column::Text},
        {"Total Assessment", 1200, "AssessAmount", Column::Amount},
        {"ORNumber", 1200, "ORNumber", Column::Text},
        {"Payment", 1200, "ORAmount", Column::Amount},
        {"Rental", 1100, "GrossRental", Column::Amount},
        {"Light", 1100, "TelBill", Column::Amount},
        {"Misc.", 1100, "OtherCharges", Column::Amount},
        {"Rental Bal.", 1100, "RentalBalance", Column::Amount},
        {"Te. Bal.", 1100, "ElectBalance", Column::Amount},
        {"Misc. Bal", 1100, "OtherBalance", Column::Amount},
        {"IDNum", 0, "IDNUM", Column::Text},
        {"HospNum", 0, "HospNum", Column::Text},
    };
    return columns;
}

} // namespace

// The key columns go in the order reference, occupant, HospNum, IDNum, although IDNum stands
// before HospNum in the grid. PostRows gets the balances grid's keys in the same order.
frmRentals::frmRentals()
    : ElectricBillForm({chargesColumns(), {chRefNum, chOccupant, chHospNum, chIDNum}, electricbills::SaveBill})
{
}

void frmRentals::BuildControls()
{
    // Has to run first: its result holds the layouts the widgets below are added to, and fltAssess
    // and grdCharges are used here without being created here.
    const Layouts layouts = BuildCharges(QStringLiteral("&Assess Electric Bill And Other Charges"));
    layouts.charges->addWidget(fltAssess, 0, Qt::AlignRight);

    fraBalances = new QGroupBox(QStringLiteral("Balances from Previous Assessment with Partial Payments"), this);
    auto* balances = new QVBoxLayout(fraBalances);
    grdBalances = new ctlGrid(fraBalances);
    balances->addWidget(grdBalances, 1);
    fltReAssess = new QPushButton(QStringLiteral("Re-Assess"), fraBalances);
    // In a dialog, Enter can press an auto-default button; with this off, Enter in a grid does not
    // start posting balances by that route.
    fltReAssess->setAutoDefault(false);
    balances->addWidget(fltReAssess, 0, Qt::AlignRight);
    layouts.window->addWidget(fraBalances, 1);

    ui::Connect(fltReAssess, &QPushButton::clicked, this, [this] { fltReAssess_Click(); });
    QObject::connect(grdCharges, &ctlGrid::AfterValidate, this,
                     [this] { ui::Guard([this] { grdCharges_AfterValidate(); }); });
    resize(ui::Twips(15600), ui::Twips(8400));
}

void frmRentals::Form_Load()
{
    ElectricBillForm::Form_Load();
    InitializeGridBalances();
}

void frmRentals::InitializeGridBalances()
{
    // Dereferences grdBalances, so BuildControls must have created the grid before Form_Load or a
    // clear gets here.
    electricbills::SetUp(*grdBalances, balancesColumns());
}

void frmRentals::ClearGridBalances()
{
    InitializeGridBalances();
}

void frmRentals::LoadGridBalancesData()
{
    // Loading takes the first period box only; fltReAssess_Click posts with the second one.
    electricbills::Fill(*grdBalances, balancesColumns(),
                        electricbills::LoadReAssessBalanceStatement(dtpPeriod[0]->Value()));
}

void frmRentals::cmdGenerate_Click()
{
    // A new period replaces the rows of the last one, so that none of them is charged again.
    InitializeGrid();
    ClearGridBalances();
    LoadGridData();
    LoadGridBalancesData();
}

void frmRentals::grdCharges_AfterValidate()
{
    // Works on the grid's current row and doesn't ask which column was validated, so an edit of
    // Misc. recomputes Light too. A rate of 12.50 and 100 watts give a light amount of 1250.
    const int row = grdCharges->Row();
    const lang::Currency light =
        electricbills::Amount(*grdCharges, row, chPerKwHrs) * electricbills::Amount(*grdCharges, row, chWatts);
    // The cell holds formatted text that ChargeLines reads back with Amount, so the format must
    // stay one that Amount can parse.
    grdCharges->SetText(row, chLight, lang::GroupedAmount(light));
}

QList<electricbills::Line> frmRentals::ChargeLines(int row) const
{
    using electricbills::Amount;
    // Only the "13" line carries a second figure, the consumption behind the light amount.
    return {{"13", Amount(*grdCharges, row, chLight), Amount(*grdCharges, row, chWatts)},
            {"MC", Amount(*grdCharges, row, chMisc)},
            {"BB", Amount(*grdCharges, row, chBalance)}};
}

void frmRentals::fltReAssess_Click()
{
    using electricbills::Amount;
    // On false the grid is left as it stands, with its rows and amounts. On true it is cleared and
    // read again, so the rows shown come from the server's state after posting.
    if (!electricbills::PostRows(*grdBalances, {baRefNum, baOccupant, baHospNum, baIDNum},
                                 electricbills::SaveReAssessBill, dtpPeriod[1]->Value(),
                                 [this](int row) -> QList<electricbills::Line> {
                                     return {{"13", Amount(*grdBalances, row, baElectricity)},
                                             {"MC", Amount(*grdBalances, row, baMisc)},
                                             {"28", Amount(*grdBalances, row, baRental)}};
                                 }))
        return;
    ClearGridBalances();
    LoadGridBalancesData();
}
