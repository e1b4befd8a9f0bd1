#include "platform/localserver/Registry.h"

// The promissory note of a stay ('stay'): its one row of tbTolvPromisory, or none. The collateral kinds come
// back as 1 or 0.
namespace localserver::procedures {

void Register_Billing_sp_TOLV_LoadPromisory()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_TOLV_LoadPromisory"),
                           [](ProcedureContext& context, const Arguments& args) {
                               ProcedureResult result;
                               result.results.append(context.Query(
                                   QStringLiteral("SELECT * FROM Billing.tbTolvPromisory WHERE IDNum = ?1"),
                                   {args.value(0).toString().trimmed()}));
                               return result;
                           });
}

} // namespace localserver::procedures
