#include "rentals/frmRentals.h"

#include "core/ModAR.h"
#include "core/Session.h"
#include "lookup/ctlGrid.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Clock.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Twips.h"
#include "rentals/ElectricBills.h"

#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

using electricbills::Column;

namespace {

enum Charges : short {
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

enum Balances : short {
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

void frmRentals::BuildControls()
{
    SetCaption(QStringLiteral("Charge Electric Bill"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(electricbills::PeriodBar(this, dtpPeriod, cmdGenerate));

    fraCharges = new QGroupBox(QStringLiteral("Charges"), this);
    auto* charges = new QVBoxLayout(fraCharges);
    grdCharges = new ctlGrid(fraCharges);
    charges->addWidget(grdCharges, 1);
    fltAssess = new QPushButton(QStringLiteral("&Assess Electric Bill And Other Charges"), fraCharges);
    charges->addWidget(fltAssess, 0, Qt::AlignRight);
    layout->addWidget(fraCharges, 1);

    fraBalances = new QGroupBox(QStringLiteral("Balances from Previous Assessment with Partial Payments"), this);
    auto* balances = new QVBoxLayout(fraBalances);
    grdBalances = new ctlGrid(fraBalances);
    balances->addWidget(grdBalances, 1);
    fltReAssess = new QPushButton(QStringLiteral("Re-Assess"), fraBalances);
    balances->addWidget(fltReAssess, 0, Qt::AlignRight);
    layout->addWidget(fraBalances, 1);

    for (QPushButton* button : {fltAssess.data(), fltReAssess.data()})
        button->setAutoDefault(false);
    ui::Connect(cmdGenerate, &QPushButton::clicked, this, [this] { cmdGenerate_Click(); });
    ui::Connect(fltAssess, &QPushButton::clicked, this, [this] { fltAssess_Click(); });
    ui::Connect(fltReAssess, &QPushButton::clicked, this, [this] { fltReAssess_Click(); });
    QObject::connect(grdCharges, &ctlGrid::AfterValidate, this,
                     [this] { ui::Guard([this] { grdCharges_AfterValidate(); }); });
    resize(ui::Twips(15600), ui::Twips(8400));
}

void frmRentals::Form_Load()
{
    for (int i : {0, 1})
        dtpPeriod[i]->SetValue(lang::Date());
    InitializeGrid();
    InitializeGridBalances();
}

void frmRentals::InitializeGrid()
{
    electricbills::SetUp(*grdCharges, chargesColumns());
}

void frmRentals::InitializeGridBalances()
{
    electricbills::SetUp(*grdBalances, balancesColumns());
}

void frmRentals::ClearGridBalances()
{
    InitializeGridBalances();
}

void frmRentals::LoadGridData()
{
    electricbills::Fill(*grdCharges, chargesColumns(),
                        electricbills::LoadAssessRentalStatement(dtpPeriod[0]->Value(), dtpPeriod[1]->Value()));
}

void frmRentals::LoadGridBalancesData()
{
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
    const short row = grdCharges->Row();
    const lang::Currency light = ModAR::TextAsCurrency(grdCharges->GetText(row, chPerKwHrs)) *
                                 ModAR::TextAsCurrency(grdCharges->GetText(row, chWatts));
    grdCharges->SetText(row, chLight, lang::GroupedAmount(light));
}

void frmRentals::fltAssess_Click()
{
    const auto amount = [this](short row, short column) {
        return ModAR::TextAsCurrency(grdCharges->GetText(row, column));
    };
    if (!electricbills::PostRows(*grdCharges, {chRefNum, chOccupant, chHospNum, chIDNum}, electricbills::SaveBill,
                                 dtpPeriod[1]->Value(), [&](short row) -> QList<electricbills::Line> {
                                     return {{"13", amount(row, chLight), amount(row, chWatts)},
                                             {"MC", amount(row, chMisc)},
                                             {"BB", amount(row, chBalance)}};
                                 }))
        return;
    Unload();
}

void frmRentals::fltReAssess_Click()
{
    const auto amount = [this](short row, short column) {
        return ModAR::TextAsCurrency(grdBalances->GetText(row, column));
    };
    if (!electricbills::PostRows(
            *grdBalances, {baRefNum, baOccupant, baHospNum, baIDNum}, electricbills::SaveReAssessBill,
            dtpPeriod[1]->Value(), [&](short row) -> QList<electricbills::Line> {
                return {{"13", amount(row, baElectricity)}, {"MC", amount(row, baMisc)}, {"28", amount(row, baRental)}};
            }))
        return;
    ClearGridBalances();
    LoadGridBalancesData();
}
