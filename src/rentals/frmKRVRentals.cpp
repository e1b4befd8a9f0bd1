#include "rentals/frmKRVRentals.h"

#include "core/ModAR.h"
#include "lookup/ctlGrid.h"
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

enum KrvCharges : short {
    kvRefNum = 1,
    kvOccupant = 2,
    kvLight = 11,
    kvWatts = 12,
    kvHospNum = 13,
    kvIDNum = 14,
    kvGoodWill = 15,
};

const QList<Column>& krvColumns()
{
    static const QList<Column> columns = {
        {"", 0, nullptr, Column::Text},
        {"Reference #", 1300, "RefNum", Column::Text},
        {"Occupant", 2800, "PatientName", Column::Text},
        {"Rental", 1100, "GrossRental", Column::Amount},
        {"EVAT", 900, "EVat", Column::Amount},
        {"WTAX", 1000, "WTax", Column::Amount},
        {"Mon. Dues", 1100, "MonthlyDues", Column::Amount},
        {"CCTV", 900, "CCTV", Column::Amount},
        {"Phone", 900, "TelBill", Column::Amount},
        {"Water", 850, "WaterBill", Column::Amount},
        {"Cable", 850, "CableBill", Column::Amount},
        {"Light", 1000, "LightBill", Column::Amount, true},
        {"Watts", 800, "Watts", Column::Amount, true},
        {"", 0, "HospNum", Column::Text},
        {"", 0, "IDNUM", Column::Text},
        {"GoodWill", 1000, "GoodWill", Column::Amount, true},
    };
    return columns;
}

} // namespace

void frmKRVRentals::BuildControls()
{
    SetCaption(QStringLiteral("Charge Electric Bill"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(electricbills::PeriodBar(this, dtpPeriod, cmdGenerate));
    fraCharges = new QGroupBox(QStringLiteral("Charges"), this);
    auto* charges = new QVBoxLayout(fraCharges);
    grdCharges = new ctlGrid(fraCharges);
    charges->addWidget(grdCharges, 1);
    layout->addWidget(fraCharges, 1);
    fltAssess = new QPushButton(QStringLiteral("&Assess Light Bill"), this);
    fltAssess->setAutoDefault(false);
    layout->addWidget(fltAssess, 0, Qt::AlignRight);
    ui::Connect(cmdGenerate, &QPushButton::clicked, this, [this] { cmdGenerate_Click(); });
    ui::Connect(fltAssess, &QPushButton::clicked, this, [this] { fltAssess_Click(); });
    resize(ui::Twips(15600), ui::Twips(6000));
}

void frmKRVRentals::Form_Load()
{
    for (int i : {0, 1})
        dtpPeriod[i]->SetValue(lang::Date());
    InitializeGrid();
}

void frmKRVRentals::InitializeGrid()
{
    electricbills::SetUp(*grdCharges, krvColumns());
}

void frmKRVRentals::LoadGridData()
{
    electricbills::Fill(*grdCharges, krvColumns(),
                        electricbills::LoadAssessRentalStatement(dtpPeriod[0]->Value(), dtpPeriod[1]->Value()));
}

void frmKRVRentals::cmdGenerate_Click()
{
    // A new period replaces the rows of the last one, so that none of them is charged again.
    InitializeGrid();
    LoadGridData();
}

void frmKRVRentals::fltAssess_Click()
{
    const auto amount = [this](short row, short column) {
        return ModAR::TextAsCurrency(grdCharges->GetText(row, column));
    };
    if (!electricbills::PostRows(
            *grdCharges, {kvRefNum, kvOccupant, kvHospNum, kvIDNum}, electricbills::SaveLightBill,
            dtpPeriod[1]->Value(), [&](short row) -> QList<electricbills::Line> {
                return {{"13", amount(row, kvLight), amount(row, kvWatts)}, {"MH", amount(row, kvGoodWill)}};
            }))
        return;
    Unload();
}
