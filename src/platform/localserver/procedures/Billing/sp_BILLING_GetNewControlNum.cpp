#include "platform/localserver/Registry.h"

// Advances the discount control number of tbTolvLastNumber; an empty counter table stays empty (the caller then reads
// no number).
namespace localserver::procedures {

void Register_Billing_sp_BILLING_GetNewControlNum()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_BILLING_GetNewControlNum"),
                           [](ProcedureContext& context, const Arguments&) {
                               ProcedureResult result;
                               result.rowsAffected = context.Execute(QStringLiteral(
                                   "UPDATE Billing.tbTolvLastNumber SET ControlNum = ifnull(ControlNum, 0) "
                                   "+ 1 WHERE rowid = (SELECT min(rowid) FROM Billing.tbTolvLastNumber)"));
                               return result;
                           });
}

} // namespace localserver::procedures
