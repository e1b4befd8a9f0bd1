#include "platform/localserver/Registry.h"

// The number of the last commission run. Column: LastCommissionNum; no row when none was ever stored.
namespace localserver::procedures {

void Register_Billing_sp_tolv_search_lastcommissionnum()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_tolv_search_lastcommissionnum"),
        [](ProcedureContext& context, const Arguments& args) {
            ProcedureResult result;
            result.results.append(context.Query(QStringLiteral(
                "SELECT LastCommissionNum FROM Billing.tbTolvLastCommissionNum ORDER BY rowid LIMIT 1")));
            return result;
        });
}

} // namespace localserver::procedures
