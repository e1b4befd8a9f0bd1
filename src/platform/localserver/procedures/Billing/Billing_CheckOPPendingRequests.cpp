#include "platform/localserver/Registry.h"

// The departments where a visit still has requests waiting (tbBillPendingRequest rows neither served
// 'S' nor cancelled 'C'): RevenueID, RevenueName (the revenue code's name) and RequestsNumber, by code.
namespace localserver::procedures {

void Register_Billing_Billing_CheckOPPendingRequests()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("Billing_CheckOPPendingRequests"),
        [](ProcedureContext& context, const Arguments& args) {
            ProcedureResult result;
            result.results << context.Query(
                QStringLiteral("SELECT p.RevenueID, ifnull(r.ItemName, p.RevenueID) AS RevenueName, "
                               "count(*) AS RequestsNumber FROM Billing.tbBillPendingRequest p "
                               "LEFT JOIN Build_File.tbCoRevenueCode r ON r.RevenueID = p.RevenueID "
                               "WHERE p.IDNum = ?1 AND upper(ifnull(p.Status, 'P')) NOT IN ('S', 'C') "
                               "GROUP BY p.RevenueID ORDER BY p.RevenueID"),
                {args.value(0).toString().trimmed()});
            return result;
        });
}

} // namespace localserver::procedures
