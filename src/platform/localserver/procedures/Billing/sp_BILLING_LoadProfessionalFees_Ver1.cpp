#include "platform/localserver/Registry.h"
#include "platform/localserver/procedures/Billing/AllocationLines.h"
#include "platform/localserver/procedures/Billing/LineSides.h"
#include "platform/receivable/LineMeaning.h"

// The doctors' fee lines of a stay for the allocation of one account, departmental (_Ver1) or itemized
// (_PerItem), or between two HMOs (sp_BILLING_LoadProfessionalFees, the stay alone, with hmo2): one row per
// doctor (group "F"), with his fees, what was paid, withheld, discounted or deducted of them, his part of PhilHealth's
// share of his code, and the shares as last saved.
namespace localserver::procedures {

namespace {

QString SavedShare(const QString& table, const QString& column, bool byAccount)
{
    // An account's share is its latest saved; the two-HMO allocation keeps one row per line.
    return QStringLiteral("ifnull((SELECT h.%1 FROM Billing.%2 h WHERE h.IDNum = ?1 %3AND h.RevenueID = f.RevenueID "
                          "AND ifnull(h.ItemID,'') = f.ItemID %4LIMIT 1), 0)")
        .arg(column, table, byAccount ? QStringLiteral("AND h.Accountnum = ?2 ") : QString(),
             byAccount ? QStringLiteral("ORDER BY h.TransDate DESC ") : QString());
}

// table: the allocations the account's shares come from; empty for the two-HMO form.
ProcedureFn Load(const QString& table)
{
    const bool byAccount = !table.isEmpty();
    const QString shares = byAccount
                               ? SavedShare(table, QStringLiteral("HMO"), true) + QStringLiteral(" AS hmo")
                               : SavedShare(QStringLiteral("tbBillHMOCharges"), QStringLiteral("HMO"), false) +
                                     QStringLiteral(" AS hmo, ") +
                                     SavedShare(QStringLiteral("tbBillHMOCharges"), QStringLiteral("HMO2"), false) +
                                     QStringLiteral(" AS hmo2");
    // A doctor's row carries his fees (the lines the one definition of a line's meaning counts as a doctor's fee,
    // his VAT with it) and, as paid, every other line of the doctors' side that lowers them: a payment typed or
    // allocated, the tax withheld, a discount's doctor share, a salary deduction, each as it lowers the fee (its
    // reversal taking it back). A doctor is listed while anything of his stands: a fee cancelled behind a payment or a
    // discount's share still leaves his side of the bill off by that much, and a grid without him would hide it.
    const QString fee =
        QStringLiteral("(%1 = '%2')")
            .arg(receivable::KindSql(QString()), receivable::KindText({.kind = receivable::LineKind::DoctorsFee,
                                                                       .side = receivable::Side::DoctorsFees}));
    const QString lines = QStringLiteral("SELECT RevenueID, ifnull(ItemID,'') AS ItemID, %1 AS Owed, %2 AS IsFee FROM "
                                         "Billing.%3 WHERE IDNum = ?1 AND %4")
                              .arg(receivable::OwedSql(QString()), fee, QStringLiteral("%1"),
                                   OnSide(QString(), receivable::Side::DoctorsFees));
    const QString sql =
        QStringLiteral(
            "WITH l AS (%1 UNION ALL %2), "
            "f AS (SELECT min(CASE WHEN IsFee THEN RevenueID END) AS RevenueID, ItemID, "
            "round(total(CASE WHEN IsFee THEN Owed ELSE 0 END), 4) AS Amount, "
            "round(0 - total(CASE WHEN IsFee THEN 0 ELSE Owed END), 4) AS Payment FROM l GROUP BY ItemID), "
            // PhilHealth's share of a doctors' code spread over the doctors' fees of the code by their
            // amounts, to the cent, the last doctor taking what is left: his line leaves to an account what
            // PhilHealth does not pay of it.
            "w AS (SELECT f.*, (SELECT total(p.Amount) FROM Billing.tbBillingPHICShare p WHERE p.IDNum = ?1 "
            "AND p.RevenueID = f.RevenueID) AS Share, sum(f.Amount) OVER (PARTITION BY f.RevenueID) AS "
            "Whole, sum(f.Amount) OVER (PARTITION BY f.RevenueID ORDER BY f.ItemID ROWS UNBOUNDED "
            "PRECEDING) AS UpTo, row_number() OVER (PARTITION BY f.RevenueID ORDER BY f.ItemID DESC) AS "
            "FromLast FROM f WHERE f.Amount <> 0) "
            "SELECT f.RevenueID AS RevenueID, ifnull((SELECT trim(ifnull(d.LastName,'') || ', ' || "
            "ifnull(d.FirstName,'') || ' ' || ifnull(d.MiddleName,'')) FROM Build_File.tbCoDoctor d WHERE "
            "d.DoctorID = f.ItemID), f.ItemID) AS Description, f.Amount AS Amount, f.Payment AS Payment, "
            "0 AS Discount, ifnull((SELECT round(CASE WHEN w.Whole = 0 THEN 0 WHEN w.FromLast = 1 THEN w.Share - "
            "round(w.Share * (w.UpTo - w.Amount) / w.Whole, 2) ELSE round(w.Share * w.UpTo / w.Whole, 2) - "
            "round(w.Share * (w.UpTo - w.Amount) / w.Whole, 2) END, 4) FROM w WHERE w.ItemID = f.ItemID), 0) "
            "AS PHIC, ")
            .arg(lines.arg(QStringLiteral("tbBillDailyBill")), lines.arg(QStringLiteral("tbBillOPDailyOut"))) +
        shares +
        QStringLiteral(", f.ItemID AS Itemid, 'P' AS DrCr, 'F' AS LGRP FROM f WHERE f.Amount <> 0 OR f.Payment <> 0 "
                       "ORDER BY f.ItemID");
    return AllocationLinesProcedure(sql, byAccount);
}

} // namespace

void Register_Billing_sp_BILLING_LoadProfessionalFees_Ver1()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_BILLING_LoadProfessionalFees_Ver1"),
                           Load(QStringLiteral("tbBillHMOCharges_Ver1")));
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_BILLING_LoadProfessionalFees_PerItem"),
                           Load(QStringLiteral("tbBillHMOChargesDetailed_TEMP")));
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_BILLING_LoadProfessionalFees"), Load({}));
}

} // namespace localserver::procedures
