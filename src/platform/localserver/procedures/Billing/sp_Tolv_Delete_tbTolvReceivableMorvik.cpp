#include "platform/localserver/Registry.h"

// Empties the commission run's work table.
namespace localserver::procedures {

void Register_Billing_sp_Tolv_Delete_tbTolvReceivableMorvik()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_Tolv_Delete_tbTolvReceivableMorvik"),
                           [](ProcedureContext& context, const Arguments& args) {
                               ProcedureResult result;
                               result.rowsAffected =
                                   context.Execute(QStringLiteral("DELETE FROM Billing.tbTolvReceivableMorvik"));
                               return result;
                           });
}

} // namespace localserver::procedures
