#include "platform/localserver/Registry.h"

// The doctors' fee lines of a stay ('stay'), in posting order: the doctor's name as "DR. LAST, FIRST"
// (Description; the code when the doctor is not on file), the doctor's code (DoctorID) and the line's Amount.
namespace localserver::procedures {

void Register_Billing_sp_Billing_LoadPF()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_Billing_LoadPF"),
        [](ProcedureContext& context, const Arguments& args) {
            ProcedureResult result;
            result.results.append(context.Query(
                QStringLiteral(
                    "WITH l AS (SELECT rowid AS n, 0 AS t, ItemID, Amount FROM Billing.tbBillDailyBill "
                    "           WHERE IDNum = ?1 AND RevenueID = 'MD' "
                    "           UNION ALL SELECT rowid, 1, ItemID, Amount FROM Billing.tbBillOPDailyOut "
                    "           WHERE IDNum = ?1 AND RevenueID = 'MD') "
                    "SELECT CASE WHEN d.DoctorID IS NULL THEN ifnull(l.ItemID, '') "
                    "       ELSE 'DR. ' || ifnull(d.LastName, '') || ', ' || ifnull(d.FirstName, '') END "
                    "       AS Description, l.ItemID AS DoctorID, CAST(round(l.Amount, 4) AS REAL) AS Amount "
                    "FROM l LEFT JOIN Build_File.tbCoDoctor d ON d.DoctorID = l.ItemID ORDER BY l.t, l.n"),
                {args.value(0).toString().trimmed()}));
            return result;
        });
}

} // namespace localserver::procedures
