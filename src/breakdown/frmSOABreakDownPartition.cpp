/*
 * Fits the shared allocation window to the departmental statement: it supplies the column
 * positions, the table and procedure names, the grid layouts and the loading of both grids.
 * Hospital charges go through LoadGroupedCharges, which places headings and lines, while
 * professional fees are written one record to a row. Both loaders query by AdmissionNumber and the
 * shared BreakdownAccountNum, which must be set beforehand, and both work out the excess as what
 * the other amounts leave over.
 */
#include "breakdown/frmSOABreakDownPartition.h"

#include "breakdown/BreakdownAccount.h"
#include "breakdown/GroupedCharges.h"
#include "core/Session.h"
#include "lookup/ctlGrid.h"
#include "platform/db/Recordset.h"
#include "platform/lang/Conversions.h"

#include <QCheckBox>

using breakdown::Fixed2;
using lang::Currency;

namespace {

// Columns of the hospital-charge grid.
enum HospitalColumn : int {
    // These positions are used by the constructor's column map and by the loaders, and must match
    // the order of the titles in SetupGrids.
    HRevenue = 0,
    HDescription = 1,
    HAmount = 2,
    HDiscount = 3,
    HPhic = 4,
    HShare = 5,
    HExcess = 6,
    HItem = 7,
    HDrCr = 8,
    HLgrp = 9,
    HGroup = 10
};

// Columns of the professional-fee grid.
enum DoctorColumn : int {
    // Not interchangeable with the hospital columns: Payment sits at 3 here, so the discount and
    // the columns up to DLgrp stand one place further right.
    DRevenue = 0,
    DDescription = 1,
    DAmount = 2,
    DPayment = 3,
    DDiscount = 4,
    DPhic = 5,
    DShare = 6,
    DExcess = 7,
    DItem = 8,
    DDrCr = 9,
    DLgrp = 10
};

} // namespace

// Tells the base class where each value sits in either grid. The hospital map names no payment
// column, and the fee map no thirteenth, because those grids have none.
frmSOABreakDownPartition::frmSOABreakDownPartition()
    : AllocationWindow({.name = HDescription,
                        .item = HItem,
                        .amount = HAmount,
                        .discount = HDiscount,
                        .phic = HPhic,
                        .share = HShare,
                        .excess = HExcess,
                        .drCr = HDrCr,
                        .lgrp = HLgrp,
                        .thirteenth = HGroup},
                       {.name = DDescription,
                        .item = DItem,
                        .amount = DAmount,
                        .payment = DPayment,
                        .discount = DDiscount,
                        .phic = DPhic,
                        .share = DShare,
                        .excess = DExcess,
                        .drCr = DDrCr,
                        .lgrp = DLgrp})
{
}

QString frmSOABreakDownPartition::caption() const
{
    return QStringLiteral("Statement of Account");
}

QString frmSOABreakDownPartition::allocationTable() const
{
    return QStringLiteral("tbBillHMOCharges_Ver1");
}

QString frmSOABreakDownPartition::resetProcedure() const
{
    return QStringLiteral("sp_Tolv_ResetHMOAllocation_Ver1");
}

QString frmSOABreakDownPartition::saveProcedure() const
{
    return QStringLiteral("sp_BILLING_SaveHMO_Ver1");
}

void frmSOABreakDownPartition::readStoredPartition()
{
    // A stay partitioned before opens with its secondary account frame.
    db::Recordset master = session::OpenClient(breakdown::MultipleCompanyMasterQuery(AdmissionNumber));
    // One record is enough; its contents aren't read.
    if (!master.Eof()) {
        chkMultipleCompany->setChecked(true);
        // Called directly because setChecked emits no clicked signal.
        chkMultipleCompany_Click();
    }
}

// LoadGroupedCharges writes a revenue code on charge lines only. A heading may carry the group's
// PHIC but has no code, so that amount isn't counted as a line.
bool frmSOABreakDownPartition::countsInTotal(int row) const
{
    // Heading and blank rows add nothing.
    return !grdHospCharges->GetText(row, HRevenue).isEmpty();
}

void frmSOABreakDownPartition::SetupGrids()
{
    // One entry for each HospitalColumn, in the same order. Columns of width 0 have no title but
    // still hold values, such as the revenue code that countsInTotal tests and the group code.
    setUpGrid(*grdHospCharges,
              {{QString(), 0},
               {QStringLiteral("Description"), 2800},
               {QStringLiteral("Amount"), 1500},
               {QStringLiteral("Discount"), 1500},
               {QStringLiteral("PHIC"), 1500},
               {QStringLiteral("HMO/Comp"), 1500},
               {QStringLiteral("Excess"), 1500},
               {QString(), 0},
               {QString(), 0},
               {QString(), 0},
               {QString(), 0}},
              true);
    // One entry for each DoctorColumn, in the same order; the item, DrCr and LGRP values sit in
    // the three untitled columns at the end.
    setUpGrid(*grdProfFee,
              {{QString(), 0},
               {QStringLiteral("Description"), 2800},
               {QStringLiteral("Amount"), 1300},
               {QStringLiteral("Payment"), 1300},
               {QStringLiteral("Discount"), 1200},
               {QStringLiteral("PHIC"), 1200},
               {QStringLiteral("HMO/Comp"), 1200},
               {QStringLiteral("Excess"), 1300},
               {QString(), 0},
               {QString(), 0},
               {QString(), 0}},
              false);
    lockPersonalAccount();
}

void frmSOABreakDownPartition::LoadHospitalCharges()
{
    db::Recordset rs =
        session::OpenClient(breakdown::HospitalChargesStatement(AdmissionNumber, breakdown::BreakdownAccountNum));
    ctlGrid& grid = *grdHospCharges;
    // The callback reads rs while it stands on the record being placed. Revenue code, description,
    // PHIC and group are written by LoadGroupedCharges itself, so only the other columns are
    // filled here.
    breakdown::LoadGroupedCharges(grid, rs, HPhic, HGroup, [&](int row) {
        const Currency lineAmount = fieldAmount(rs, "Amount");
        const Currency discount = fieldAmount(rs, "Discount");
        const Currency share = fieldAmount(rs, "hmo");
        grid.SetText(row, HAmount, Fixed2(lineAmount));
        grid.SetText(row, HDiscount, Fixed2(discount));
        grid.SetText(row, HShare, Fixed2(share));
        grid.SetText(row, HItem, fieldText(rs, "Itemid"));
        grid.SetText(row, HDrCr, fieldText(rs, "DrCr"));
        // What nobody else covers: an amount of 1000 with discount 100, PHIC 200 and share 500
        // leaves 200. PHIC is read from the record because its cell is blank when zero.
        grid.SetText(row, HExcess, Fixed2(lineAmount - discount - fieldAmount(rs, "PHIC") - share));
        grid.SetText(row, HLgrp, fieldText(rs, "LGRP"));
    });
}

// Fees have no headings, so every record takes one row and a PHIC of zero is written out like the
// other amounts.
void frmSOABreakDownPartition::LoadProfessionalFees()
{
    db::Recordset rs =
        session::OpenClient(breakdown::ProfessionalFeesStatement(AdmissionNumber, breakdown::BreakdownAccountNum));
    ctlGrid& grid = *grdProfFee;
    int row = 0;
    while (!rs.Eof()) {
        nextRow(grid, row);
        const Currency lineAmount = fieldAmount(rs, "Amount");
        const Currency payment = fieldAmount(rs, "Payment");
        const Currency discount = fieldAmount(rs, "Discount");
        const Currency phic = fieldAmount(rs, "PHIC");
        const Currency share = fieldAmount(rs, "hmo");
        grid.SetText(row, DRevenue, fieldText(rs, "RevenueID"));
        grid.SetText(row, DDescription, fieldText(rs, "Description"));
        grid.SetText(row, DPayment, Fixed2(payment));
        grid.SetText(row, DAmount, Fixed2(lineAmount));
        grid.SetText(row, DDiscount, Fixed2(discount));
        grid.SetText(row, DPhic, Fixed2(phic));
        grid.SetText(row, DShare, Fixed2(share));
        grid.SetText(row, DItem, fieldText(rs, "Itemid"));
        grid.SetText(row, DDrCr, fieldText(rs, "DrCr"));
        // Unlike a hospital charge, a fee also has its payment taken off: 5000 less PHIC 1000,
        // share 2500, discount 500 and payment 300 leaves 700.
        grid.SetText(row, DExcess, Fixed2(lineAmount - phic - share - discount - payment));
        grid.SetText(row, DLgrp, fieldText(rs, "LGRP"));
        rs.MoveNext();
    }
}
