#include "platform/localserver/Registry.h"

// The doctors' fees of a stay still to be paid: per doctor (Itemid), the doctor's name as "DR. LAST, FIRST"
// (Reference) and the fee lines ("MD") of the stay's ledger less what allocations paid, withheld or
// discounted on them (FP, 66, FD), when above zero. The account is accepted for the caller's sake; a stay's
// fees are the same whichever of its accounts pays them.
namespace localserver::procedures {

void Register_Billing_sp_TOLV_LoadProfFees()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_TOLV_LoadProfFees"),
        [](ProcedureContext& context, const Arguments& args) {
            ProcedureResult result;
            result.results.append(context.Query(
                QStringLiteral(
                    "SELECT f.ItemID AS Itemid, "
                    "       'DR. ' || ifnull(d.LastName, '') || ', ' || ifnull(d.FirstName, '') AS Reference, "
                    "       CAST(round(f.Amount, 4) AS REAL) AS Amount "
                    "FROM (SELECT ItemID, sum(CASE WHEN RevenueID = 'MD' THEN Amount ELSE -Amount END) AS Amount, "
                    "             min(rowid) AS First "
                    "      FROM (SELECT rowid, RevenueID, ItemID, Amount FROM Billing.tbBillDailyBill WHERE IDNum = ?1 "
                    "            UNION ALL SELECT rowid, RevenueID, ItemID, Amount FROM Billing.tbBillOPDailyOut "
                    "            WHERE IDNum = ?1) "
                    "      WHERE RevenueID IN ('MD', 'FP', '66', 'FD') AND ifnull(ItemID, '') <> '' "
                    "      GROUP BY ItemID) f "
                    "LEFT JOIN Build_File.tbCoDoctor d ON d.DoctorID = f.ItemID "
                    "WHERE round(f.Amount, 4) > 0 ORDER BY f.First"),
                {args.value(0).toString().trimmed()}));
            return result;
        });
}

} // namespace localserver::procedures
