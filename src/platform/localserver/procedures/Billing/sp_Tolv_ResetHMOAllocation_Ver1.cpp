#include "platform/localserver/Registry.h"

// Clears the departmental HMO allocations of a stay, of every account. The values: the stay and the
// user who resets.
namespace localserver::procedures {

void Register_Billing_sp_Tolv_ResetHMOAllocation_Ver1()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_Tolv_ResetHMOAllocation_Ver1"),
                           [](ProcedureContext& context, const Arguments& args) {
                               ProcedureResult result;
                               result.rowsAffected = context.Execute(
                                   QStringLiteral("DELETE FROM Billing.tbBillHMOCharges_Ver1 WHERE IDNum = ?1"),
                                   {args.value(0).toString().trimmed()});
                               return result;
                           });
}

} // namespace localserver::procedures
