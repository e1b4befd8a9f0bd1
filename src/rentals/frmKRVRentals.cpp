/*
 * Supplies what ElectricBillForm needs to charge rentals with light and goodwill: the grid's
 * column table, the columns that identify a row and the save function go to the base through the
 * constructor, and ChargeLines turns one grid row into its charge lines.
 */
#include "rentals/frmKRVRentals.h"

#include "platform/ui/Twips.h"

#include <QVBoxLayout>

using electricbills::Column;

namespace {

// Each value is the position of its column in krvColumns, counted from 0: kvGoodWill = 15 is the
// sixteenth entry. A column inserted or moved there must be renumbered here, or ChargeLines reads
// another column's amount.
enum KrvCharges : int {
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
    // The three entries ending in true are the ones ChargeLines reads back.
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

frmKRVRentals::frmKRVRentals()
    : ElectricBillForm({krvColumns(), {kvRefNum, kvOccupant, kvHospNum, kvIDNum}, electricbills::SaveLightBill})
{
}

void frmKRVRentals::BuildControls()
{
    // The one button stands outside the frame.
    BuildCharges(QStringLiteral("&Assess Light Bill")).window->addWidget(fltAssess, 0, Qt::AlignRight);
    resize(ui::Twips(15600), ui::Twips(6000));
}

QList<electricbills::Line> frmKRVRentals::ChargeLines(int row) const
{
    using electricbills::Amount;
    return {{"13", Amount(*grdCharges, row, kvLight), Amount(*grdCharges, row, kvWatts)},
            {"MH", Amount(*grdCharges, row, kvGoodWill)}};
}
