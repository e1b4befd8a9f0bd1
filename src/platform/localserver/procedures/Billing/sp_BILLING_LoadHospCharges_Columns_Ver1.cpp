#include "platform/localserver/Registry.h"

// The hospital-charge lines of a stay for the departmental allocation of one account: one row per
// revenue code and item of the stay's charges (in-patient and out-patient), with the code's statement
// group (MedicareType), its discount details, and the account's share as last saved (hmo). Ordered by
// group, then code and item. TransType is "0" on every line.
namespace localserver::procedures {

void Register_Billing_sp_BILLING_LoadHospCharges_Columns_Ver1()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_BILLING_LoadHospCharges_Columns_Ver1"),
        [](ProcedureContext& context, const Arguments& args) {
            ProcedureResult result;
            result.results.append(context.Query(
                QStringLiteral(
                    "WITH l AS (SELECT RevenueID, ifnull(ItemID,'') AS ItemID, Amount, DrCr, LGRP FROM "
                    "Billing.tbBillDailyBill WHERE IDNum = ?1 AND DrCr = 'D' "
                    "UNION ALL SELECT RevenueID, ifnull(ItemID,''), Amount, DrCr, LGRP FROM Billing.tbBillOPDailyOut "
                    "WHERE IDNum = ?1 AND DrCr = 'D'), "
                    "g AS (SELECT RevenueID, ItemID, round(total(Amount), 4) AS Amount, min(DrCr) AS DrCr, "
                    "ifnull(min(LGRP),'') AS LGRP FROM l GROUP BY RevenueID, ItemID) "
                    "SELECT ifnull(r.MedicareType,'') AS MedicareType, '0' AS TransType, g.RevenueID AS RevenueID, "
                    "ifnull(r.ItemName, g.RevenueID) || CASE WHEN g.ItemID = '' THEN '' ELSE ' ' || g.ItemID END AS "
                    "Description, g.Amount AS Amount, "
                    "round(ifnull((SELECT total(d.Amount) FROM Billing.tbBillingDiscountDetails d WHERE d.IDNum = ?1 "
                    "AND d.RevenueID = g.RevenueID AND ifnull(d.ItemID,'') = g.ItemID), 0), 4) AS Discount, "
                    "0 AS PHIC, "
                    "ifnull((SELECT h.HMO FROM Billing.tbBillHMOCharges_Ver1 h WHERE h.IDNum = ?1 AND h.Accountnum = "
                    "?2 "
                    "AND h.RevenueID = g.RevenueID AND ifnull(h.ItemID,'') = g.ItemID ORDER BY h.TransDate DESC "
                    "LIMIT 1), 0) AS hmo, "
                    "g.ItemID AS Itemid, g.DrCr AS DrCr, g.LGRP AS LGRP "
                    "FROM g LEFT JOIN Build_File.tbCoRevenueCode r ON r.RevenueID = g.RevenueID "
                    "WHERE g.Amount <> 0 ORDER BY ifnull(r.MedicareType,''), g.RevenueID, g.ItemID"),
                {args.value(0).toString().trimmed(), args.value(1).toString().trimmed()}));
            return result;
        });
}

} // namespace localserver::procedures
