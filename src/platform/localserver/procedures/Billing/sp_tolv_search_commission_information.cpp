#include "platform/localserver/Registry.h"

// A commission run by its number ('number'). Columns: CommissionNum, StartDate, EndingDate, Rundate (the day of
// saving), runtime (as the workstation wrote it), RevenueID.
namespace localserver::procedures {

void Register_Billing_sp_tolv_search_commission_information()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_tolv_search_commission_information"),
        [](ProcedureContext& context, const Arguments& args) {
            ProcedureResult result;
            result.results.append(context.Query(
                QStringLiteral(
                    "SELECT CommissionNum, StartDate, EndingDate, RunDate AS Rundate, RunTime AS runtime, RevenueID "
                    "FROM Billing.tbTolvCommission WHERE CommissionNum = ?1"),
                {args.value(0).toString()}));
            return result;
        });
}

} // namespace localserver::procedures
