#include "platform/localserver/Registry.h"

// The head of credit and collection who signs letters and reports: the row of Billing..tbTolvHeadInfo
// (CollectionHead, Title, HeadName).
namespace localserver::procedures {

void Register_Billing_sp_TOLV_GetHeadInfo()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_TOLV_GetHeadInfo"),
                           [](ProcedureContext& context, const Arguments&) {
                               ProcedureResult result;
                               result.results.append(context.Query(QStringLiteral(
                                   "SELECT CollectionHead, Title, HeadName FROM Billing.tbTolvHeadInfo LIMIT 1")));
                               return result;
                           });
}

} // namespace localserver::procedures
