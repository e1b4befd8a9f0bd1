#include "platform/localserver/Registry.h"

// The requests of a stay that the stations have not served yet (Billing..tbBillPendingRequest rows whose
// status is not 'S' served nor 'C' cancelled), oldest first.
namespace localserver::procedures {

void Register_Billing_sp_BILLING_RepListOfPendingRequest()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_BILLING_RepListOfPendingRequest"),
        [](ProcedureContext& context, const Arguments& args) {
            ProcedureResult result;
            result.results.append(context.Query(
                QStringLiteral(
                    "SELECT IDNum, RequestNum, RequestDate, RevenueID, ItemID, Description, Quantity, Status "
                    "FROM Billing.tbBillPendingRequest WHERE IDNum = ?1 "
                    "AND upper(ifnull(Status, 'P')) NOT IN ('S', 'C') ORDER BY RequestDate"),
                {args.value(0).toString().trimmed()}));
            return result;
        });
}

} // namespace localserver::procedures
