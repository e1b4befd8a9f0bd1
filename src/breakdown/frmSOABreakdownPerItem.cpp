/*
 * Allocates a stay's charges item by item to one account and can pass what that account leaves on
 * to a secondary one. The class fills in the steps of AllocationWindow: column maps, loading, and
 * hooks around the save. Loading also records what the stay owes, and the save compares against
 * that record before it partitions. The hooks share two flags and need their order: beforeSave
 * clears them, askBeforeTransaction may set DirectPartition, afterHospitalLines settles
 * partitioning_, and afterDoctorsLine acts on it.
 */
#include "breakdown/frmSOABreakdownPerItem.h"

#include "breakdown/BreakdownAccount.h"
#include "core/ModTOLV.h"
#include "core/Session.h"
#include "core/StayKind.h"
#include "lookup/ctlGrid.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QLineEdit>

#include <algorithm>

using breakdown::Fixed2;
using lang::Currency;

namespace {

// Columns of the item grid.
enum ItemColumn : int {
    IRevenue = 0,
    IDepartment = 1,
    IItem = 2,
    IItemName = 3,
    IAmount = 4,
    IDiscount = 5,
    IPhic = 6,
    IShare = 7,
    IExcess = 8,
    // The item code a second time, in a hidden column; the map given to AllocationWindow points to
    // the visible IItem instead.
    IItemAgain = 9,
    IDrCr = 10,
    ILgrp = 11,
    IBlank = 12
};

// Columns of the doctors' grid.
enum DoctorLineColumn : int {
    LRevenue = 0,
    LDescription = 1,
    // The numbering jumps because columns 2 and 3 exist in the grid with zero width and are not
    // filled by the loader below.
    LAmount = 4,
    LPayment = 5,
    LDiscount = 6,
    LPhic = 7,
    LShare = 8,
    LExcess = 9,
    // Holds the doctor's code, read from the Itemid field. Fee moves are addressed by it, and a
    // row without one is left out of the secondary account's fees.
    LDoctor = 10,
    LDrCr = 11,
    LLgrp = 12
};

// The stay's accounts 6 to 10 are slots 5 to 9 of the ten-account partition.
constexpr int kFirstKeptSlot = 5;
// The list of accounts is one longer than this because the primary stands at index 0. Slot n is
// therefore element n + 1: slot 5 is element 6 and slot 9 is element 10.
constexpr int kSlots = 10;

} // namespace

// Gives the base a map from role to column for each grid, since the same role sits in different
// places: the share is column 7 for items and 8 for doctors. Only the doctors' map names a
// payment, and only the item map a thirteenth value, so a moved column must be changed in the enum
// alone.
frmSOABreakdownPerItem::frmSOABreakdownPerItem()
    : AllocationWindow({.name = IItemName,
                        .item = IItem,
                        .amount = IAmount,
                        .discount = IDiscount,
                        .phic = IPhic,
                        .share = IShare,
                        .excess = IExcess,
                        .drCr = IDrCr,
                        .lgrp = ILgrp,
                        .thirteenth = IBlank},
                       {.name = LDescription,
                        .item = LDoctor,
                        .amount = LAmount,
                        .payment = LPayment,
                        .discount = LDiscount,
                        .phic = LPhic,
                        .share = LShare,
                        .excess = LExcess,
                        .drCr = LDrCr,
                        .lgrp = LLgrp})
{
}

QString frmSOABreakdownPerItem::caption() const
{
    return QStringLiteral("Statement of Account per Item");
}

QString frmSOABreakdownPerItem::allocationTable() const
{
    return QStringLiteral("tbBillHMOChargesDetailed_TEMP");
}

QString frmSOABreakdownPerItem::resetProcedure() const
{
    return QStringLiteral("sp_Tolv_ResetHMOAllocation");
}

QString frmSOABreakdownPerItem::saveProcedure() const
{
    return QStringLiteral("sp_BILLING_SaveHMO_Detailed_TEMP");
}

QString frmSOABreakdownPerItem::GetCompanyName(const QString& account)
{
    db::Recordset rs = session::OpenClient(breakdown::CompanyNameQuery(account));
    // An account without a company row is taken as the patient's own. A row whose company name is
    // blank does not get this word.
    if (rs.Eof())
        return QStringLiteral("PERSONAL");
    return fieldText(rs, "Company");
}

// Resets the three stored values before the query, so a second read can't keep those of an earlier
// one. A row with an empty Account1 still counts as a partition record, though no account is put
// in the box.
void frmSOABreakdownPerItem::readStoredPartition()
{
    StoredSecondaryAmount = Currency();
    StoredSecondaryAccount.clear();
    NoPartitionRecord = true;
    db::Recordset rs = session::OpenClient(breakdown::StoredPartitionQuery(AdmissionNumber));
    if (!rs.Eof()) {
        StoredSecondaryAmount = fieldAmount(rs, "Account1Amount");
        StoredSecondaryAccount = fieldText(rs, "Account1");
        NoPartitionRecord = false;
    }
    if (!StoredSecondaryAccount.isEmpty()) {
        txtAccount->setText(StoredSecondaryAccount);
        txtCompany->setText(GetCompanyName(StoredSecondaryAccount));
    }
}

void frmSOABreakdownPerItem::SetupGrids()
{
    // The position in each list is the column number, so the thirteen entries must follow the
    // enums, hidden columns included. "HMO/Comp" is index 7 here and index 8 in the doctors' list.
    setUpGrid(*grdHospCharges,
              {{QString(), 0},
               {QStringLiteral("Department"), 2000},
               {QStringLiteral("ItemID"), 1000},
               {QStringLiteral("Item Name"), 4000},
               {QStringLiteral("Amount"), 1500},
               {QStringLiteral("Discount"), 1000},
               {QStringLiteral("PHIC"), 1000},
               {QStringLiteral("HMO/Comp"), 1500},
               {QStringLiteral("Excess"), 1500},
               {QString(), 0},
               {QString(), 0},
               {QString(), 0},
               {QString(), 0}},
              true);
    setUpGrid(*grdProfFee,
              {{QString(), 0},
               {QStringLiteral("Description"), 4800},
               {QStringLiteral("DocID"), 0},
               {QStringLiteral("Doc. Name"), 0},
               {QStringLiteral("Amount"), 1500},
               {QStringLiteral("Payment"), 1500},
               {QStringLiteral("Discount"), 1500},
               {QStringLiteral("PHIC"), 1200},
               {QStringLiteral("HMO/Comp"), 1500},
               {QStringLiteral("Excess"), 1500},
               {QString(), 0},
               {QString(), 0},
               {QString(), 0}},
              false);
    lockPersonalAccount();
}

void frmSOABreakdownPerItem::LoadHospitalCharges()
{
    // Taken before the charges are read. If a payment is saved between the two reads, the figures
    // differ at save time and the partition is refused; taken afterwards, the snapshot would
    // already include the payment and the difference would go unnoticed.
    workedOut_ = components::OpenBalancesOf(session::Connection(), AdmissionNumber);
    db::Recordset rs = session::OpenClient(QStringLiteral("Billing..sp_BILLING_LoadHospCharges_Columns_PerItem_TEMP ") +
                                           db::Quote(AdmissionNumber) + QStringLiteral(", ") +
                                           db::Quote(breakdown::BreakdownAccountNum));
    if (rs.Eof())
        return;
    ctlGrid& grid = *grdHospCharges;
    int row = 0;
    while (!rs.Eof()) {
        nextRow(grid, row);
        grid.SetText(row, IRevenue, fieldText(rs, "RevenueID"));
        grid.SetText(row, IDepartment, fieldText(rs, "Description"));
        grid.SetText(row, IItem, fieldText(rs, "Itemid"));
        grid.SetText(row, IItemName, fieldText(rs, "ItemDesc"));
        grid.SetText(row, IAmount, Fixed2(fieldAmount(rs, "Amount")));
        grid.SetText(row, IDiscount, Fixed2(fieldAmount(rs, "Discount")));
        grid.SetText(row, IPhic, Fixed2(fieldAmount(rs, "PHIC")));
        grid.SetText(row, IShare, Fixed2(fieldAmount(rs, "hmo")));
        grid.SetText(row, IItemAgain, fieldText(rs, "Itemid"));
        grid.SetText(row, IDrCr, fieldText(rs, "DrCr"));
        // Reads the share back from its cell, so the share must be written first. An item of 1,200
        // less discount 200, PHIC 300 and share 500 leaves 200.
        grid.SetText(row, IExcess,
                     Fixed2(fieldAmount(rs, "Amount") - fieldAmount(rs, "Discount") - fieldAmount(rs, "PHIC") -
                            cellAmount(grid, row, IShare)));
        grid.SetText(row, ILgrp, fieldText(rs, "LGRP"));
        grid.SetText(row, IBlank, QString());
        rs.MoveNext();
    }
    // Leaves one blank row under the last item; a stay without items returned earlier and gets
    // none.
    grid.SetRows(static_cast<int>(grid.Rows() + 1));
}

void frmSOABreakdownPerItem::LoadProfessionalFees()
{
    db::Recordset rs = session::OpenClient(QStringLiteral("Billing..sp_BILLING_LoadProfessionalFees_PerItem ") +
                                           db::Quote(AdmissionNumber) + QStringLiteral(",") +
                                           db::Quote(breakdown::BreakdownAccountNum));
    ctlGrid& grid = *grdProfFee;
    int row = 0;
    while (!rs.Eof()) {
        nextRow(grid, row);
        const Currency payment = fieldAmount(rs, "Payment");
        const Currency amount = fieldAmount(rs, "Amount");
        const Currency discount = fieldAmount(rs, "Discount");
        const Currency phic = fieldAmount(rs, "PHIC");
        const Currency share = fieldAmount(rs, "hmo");
        grid.SetText(row, LRevenue, fieldText(rs, "RevenueID"));
        grid.SetText(row, LDescription, fieldText(rs, "Description"));
        grid.SetText(row, LPayment, Fixed2(payment));
        grid.SetText(row, LAmount, Fixed2(amount));
        grid.SetText(row, LDiscount, Fixed2(discount));
        grid.SetText(row, LPhic, Fixed2(phic));
        grid.SetText(row, LShare, Fixed2(share));
        grid.SetText(row, LDoctor, fieldText(rs, "Itemid"));
        grid.SetText(row, LDrCr, fieldText(rs, "DrCr"));
        // This figure is more than display: partitionDirectly adds it up as the secondary
        // account's fees, and afterDoctorsLine moves it. A fee of 10,000 less PHIC 2,000, share
        // 5,000, discount 500 and payment 1,500 gives the secondary account 1,000.
        grid.SetText(row, LExcess, Fixed2(amount - phic - share - discount - payment));
        grid.SetText(row, LLgrp, fieldText(rs, "LGRP"));
        rs.MoveNext();
    }
}

// Both flags are members and outlast a save, so without this a Yes given in a failed attempt would
// still hold in the next one.
void frmSOABreakdownPerItem::beforeSave()
{
    DirectPartition = false;
    partitioning_ = false;
}

bool frmSOABreakdownPerItem::partitions() const
{
    // A stay that already has a partition record goes on without a question; one that has none
    // needs the user's Yes, kept in DirectPartition.
    if (!chkMultipleCompany->isChecked() || !(DirectPartition || !NoPartitionRecord))
        return false;
    // A secondary account already stored as it stands is not partitioned again.
    return txtAccount->text().trimmed() != StoredSecondaryAccount || totals().excess() != StoredSecondaryAmount;
}

// The question is put here and its answer kept, because a message box waits for the user; asked
// from afterHospitalLines it would hold the save's connection meanwhile. A No leaves the flag
// false, and partitions() then answers false.
void frmSOABreakdownPerItem::askBeforeTransaction()
{
    if (chkMultipleCompany->isChecked() && NoPartitionRecord)
        DirectPartition = ui::MsgBox(QStringLiteral("Do you want to directly partition the allocated amounts?"),
                                     ui::vbYesNo, QStringLiteral("IMPORTANT")) == ui::vbYes;
}

// Decides once for the whole save and keeps the answer, so that the doctors' lines that follow are
// moved exactly when the partition was made. With the box unticked, the false set by beforeSave
// stands.
void frmSOABreakdownPerItem::afterHospitalLines(db::Connection& connection)
{
    if (!chkMultipleCompany->isChecked())
        return;
    partitioning_ = partitions();
    if (partitioning_)
        partitionDirectly(connection);
}

// Turns the window's totals into shares for the primary and secondary accounts and stores them,
// after making sure that the stay still owes what it did at loading. It must run on the save's
// connection, as both the lock and the statements belong to that save.
void frmSOABreakdownPerItem::partitionDirectly(db::Connection& connection)
{
    const QString user = userCode();
    // The shares are worked out from what the stay owed when its lines were loaded: a payment or a charge saved
    // since on another workstation would be undone or left out by them. Held to the end of the save, what the stay
    // owes must still be that.
    connection.LockForUpdate(staykind::IsInPatient(AdmissionNumber) ? QStringLiteral("Billing..tbBillDailyBill")
                                                                    : QStringLiteral("Billing..tbBillOPDailyOut"));
    // Has to follow the lock and use the same connection; read earlier, the balance could still
    // change before the lock was held.
    const components::OpenBalances now = components::OpenBalancesOf(connection, AdmissionNumber);
    // Thrown before any partition statement has run. The snapshot is not renewed here, so trying
    // again fails the same way until the charges are loaded anew.
    if (now != workedOut_)
        throw db::Error(QStringLiteral("The stay was changed on another workstation since its shares were worked out: "
                                       "it owes %1 of its hospital bill and %2 of its doctors' fees now, %3 and %4 "
                                       "then. Nothing was saved: please close the window and open it again.")
                            .arg(lang::GroupedAmount(now.hospitalBill), lang::GroupedAmount(now.doctorsFees),
                                 lang::GroupedAmount(workedOut_.hospitalBill),
                                 lang::GroupedAmount(workedOut_.doctorsFees)));
    // The secondary account's share of the doctors' fees is what the chosen account leaves of each doctor's fee,
    // as the doctors' lines moved to it say: the fees less medicare, the chosen account's share, their discounts
    // and what was paid of them. The whole fee would give it the payments made already a second time.
    Currency fees;
    // Adds up the same cells that afterDoctorsLine later moves one by one, so the secondary
    // account's total agrees with its fee lines.
    for (int row = 1; row < grdProfFee->Rows(); ++row)
        if (!grdProfFee->GetText(row, LDoctor).trimmed().isEmpty())
            fees += cellAmount(*grdProfFee, row, LExcess);
    // The items are the stay's charges, before what was paid of them: the primary account keeps what the secondary
    // account leaves of what the stay owes, never more than the items give it.
    const Currency primaryHB = std::min(totals().primaryHB, workedOut_.hospitalBill - totals().secondaryHB());
    // If the stay owes 8,000 in fees and 3,000 goes to the secondary account, 5,000 is left. A
    // primary share of 6,000 from the lines is cut to 5,000, while one of 4,000 stays. The
    // hospital part above works the same way.
    const Currency primaryPF = std::min(totals().primaryPF, workedOut_.doctorsFees - fees);
    const breakdown::PartitionShare primary{txtPrimaryAccountNum->text(), primaryHB + primaryPF, primaryHB, primaryPF};
    const breakdown::PartitionShare secondary{txtAccount->text(), totals().secondaryHB() + fees, totals().secondaryHB(),
                                              fees};
    if (ModTOLV::ActivatePartitionV2 != 1) {
        connection.Execute(breakdown::DirectPartitionStatement(AdmissionNumber, primary, secondary, user));
        return;
    }
    // A hospital of ten accounts: the stored accounts 6 to 10 stay as they are, and so do their doctors'
    // fee lines, which the partition hands back to the primary and which are therefore given again.
    QList<breakdown::PartitionShare> accounts(kSlots + 1);
    // Elements 2 to 5 are left blank on purpose of the layout: they stand for the stay's accounts
    // 2 to 5, and only 6 to 10 are carried over from what is stored.
    accounts[0] = primary;
    accounts[1] = secondary;
    struct FeeLine {
        QString account, doctor, amount;
    };
    QList<FeeLine> keptFees;
    db::Recordset stored = connection.Execute(breakdown::StoredAccountsQuery(AdmissionNumber));
    int order = 0;
    while (stored.IsOpen() && !stored.Eof()) {
        // A null IsPrimary counts as not primary; the primary row is passed over because its share
        // has just been worked out.
        if (!lang::CBool(stored[QStringLiteral("IsPrimary")].isNull() ? QVariant(false)
                                                                      : stored[QStringLiteral("IsPrimary")])) {
            const QVariant index = stored[QStringLiteral("AccountIndex")];
            // A row without an index takes its place among the non-primary rows, so the counter
            // moves on for indexed rows too. The seventh such row gets slot 6 and goes to
            // accounts[7].
            const int slot = index.isNull() ? order : index.toInt();
            ++order;
            // Besides choosing the kept accounts, this range keeps an odd stored index from
            // reaching outside the list.
            if (slot >= kFirstKeptSlot && slot < kSlots) {
                breakdown::PartitionShare& kept = accounts[slot + 1];
                kept.account = fieldText(stored, "AccountNum");
                kept.total = fieldAmount(stored, "Amount");
                kept.hospital = fieldAmount(stored, "HospBill");
                kept.fees = fieldAmount(stored, "ProfFee");
            }
        }
        stored.MoveNext();
    }
    // The secondary account takes what is left once the kept accounts keep their shares, so that the partition
    // never gives away more than the stay's bill.
    for (int slot = kFirstKeptSlot; slot < kSlots; ++slot) {
        // Total, hospital and fees are reduced together so that they keep agreeing. With a
        // secondary total of 5,000 and kept accounts of 1,000 and 500, 3,500 remains; an empty
        // slot takes off nothing.
        accounts[1].total -= accounts[slot + 1].total;
        accounts[1].hospital -= accounts[slot + 1].hospital;
        accounts[1].fees -= accounts[slot + 1].fees;
    }
    for (int slot = kFirstKeptSlot; slot < kSlots; ++slot) {
        const QString account = accounts[slot + 1].account;
        if (account.isEmpty())
            continue;
        db::Recordset fees = connection.Execute(breakdown::AccountFeesQuery(AdmissionNumber, account));
        while (fees.IsOpen() && !fees.Eof()) {
            keptFees.append({account, fieldText(fees, "Code"), lang::CStr(fieldAmount(fees, "Amount"))});
            fees.MoveNext();
        }
    }
    // The kept accounts' fee lines had to be read before this statement, since it hands them back
    // to the primary and a query by account would no longer find them. The loop below then gives
    // them out again.
    connection.Execute(breakdown::DirectPartitionStatementVer2(AdmissionNumber, accounts, user));
    // The receiving account comes before the giving one in the arguments; swapped, the fee would
    // move the wrong way.
    for (const FeeLine& fee : keptFees)
        connection.Execute(breakdown::FeeMoveStatement(AdmissionNumber, fee.doctor, fee.account,
                                                       txtPrimaryAccountNum->text().trimmed(), fee.amount, user));
}

// Acts only in a save that partitioned, when the primary account holds the fees that are moved
// from here. A fee covered in full has no excess and sends nothing.
void frmSOABreakdownPerItem::afterDoctorsLine(db::Connection& connection, int row)
{
    if (!partitioning_)
        return;
    // What the chosen account does not cover of a doctor's fee goes to the secondary account.
    const Currency excess = cellAmount(*grdProfFee, row, LExcess);
    if (excess.IsZero())
        return;
    connection.Execute(breakdown::FeeMoveStatement(AdmissionNumber, grdProfFee->GetText(row, LDoctor),
                                                   txtAccount->text().trimmed(), txtPrimaryAccountNum->text().trimmed(),
                                                   Fixed2(excess), userCode()));
}

// Runs whether or not the stay was partitioned, and on the save's own connection, which can see
// the lines that save has just written.
void frmSOABreakdownPerItem::afterLines(db::Connection& connection)
{
    connection.Execute(breakdown::SummaryStatement(AdmissionNumber));
}
