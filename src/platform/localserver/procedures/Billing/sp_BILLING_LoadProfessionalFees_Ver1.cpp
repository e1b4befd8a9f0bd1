#include "platform/localserver/Registry.h"
#include "platform/localserver/procedures/Billing/AllocationLines.h"

// The doctors' fee lines of a stay for the allocation of one account, departmental (_Ver1) or itemized
// (_PerItem), or between two HMOs (sp_BILLING_LoadProfessionalFees, the stay alone, with hmo2): one row per
// doctor (the fee lines, group "F"), with what was paid of it (the doctor's lines of group "S") and the
// shares as last saved.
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
    // A doctor's line, or a debit of a doctor's revenue (a fee posted as a charge).
    const QString feeLine = QStringLiteral("(DrCr = 'P' OR (DrCr = 'D' AND RevenueID IN (SELECT RevenueID FROM "
                                           "Build_File.tbCoRevenueCode WHERE DrCr = 'P')))");
    const QString sql =
        QStringLiteral("WITH l AS (SELECT RevenueID, ifnull(ItemID,'') AS ItemID, Amount, ifnull(LGRP,'') AS LGRP FROM "
                       "Billing.tbBillDailyBill WHERE IDNum = ?1 AND ") +
        feeLine +
        QStringLiteral(" UNION ALL SELECT RevenueID, ifnull(ItemID,''), Amount, ifnull(LGRP,'') FROM "
                       "Billing.tbBillOPDailyOut WHERE IDNum = ?1 AND ") +
        feeLine +
        QStringLiteral(
            "), "
            "f AS (SELECT min(CASE WHEN LGRP = 'S' THEN NULL ELSE RevenueID END) AS RevenueID, ItemID, "
            "round(total(CASE WHEN LGRP = 'S' THEN 0 ELSE Amount END), 4) AS Amount, "
            "round(total(CASE WHEN LGRP = 'S' THEN Amount ELSE 0 END), 4) AS Payment FROM l GROUP BY ItemID) "
            "SELECT f.RevenueID AS RevenueID, ifnull((SELECT trim(ifnull(d.LastName,'') || ', ' || "
            "ifnull(d.FirstName,'') || ' ' || ifnull(d.MiddleName,'')) FROM Build_File.tbCoDoctor d WHERE "
            "d.DoctorID = f.ItemID), f.ItemID) AS Description, f.Amount AS Amount, f.Payment AS Payment, "
            "0 AS Discount, 0 AS PHIC, ") +
        shares +
        QStringLiteral(", f.ItemID AS Itemid, 'P' AS DrCr, 'F' AS LGRP FROM f WHERE f.Amount <> 0 ORDER BY f.ItemID");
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
