#include "platform/localserver/Registry.h"

// The insurer's member address of a stay; no row when none is kept.
namespace localserver::procedures {

void Register_Billing_sp_Billing_GetPHICMemAddress()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_Billing_GetPHICMemAddress"),
                           [](ProcedureContext& context, const Arguments& args) {
                               ProcedureResult result;
                               result.results.append(context.Query(
                                   QStringLiteral("SELECT MemAddress FROM Billing.tbBillPHICMember WHERE IDNum = ?1"),
                                   {args.value(0).toString().trimmed()}));
                               return result;
                           });
}

} // namespace localserver::procedures
