#include "platform/localserver/Registry.h"

// Empties the calling connection's rows of the commission run's work table (its @@SPID: the call names no user),
// leaving another workstation's run its own; rows an older program left without a workstation go too.
namespace localserver::procedures {

void Register_Billing_sp_Tolv_Delete_tbTolvReceivableMorvik()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_Tolv_Delete_tbTolvReceivableMorvik"),
                           [](ProcedureContext& context, const Arguments& args) {
                               ProcedureResult result;
                               result.rowsAffected = context.Execute(
                                   QStringLiteral("DELETE FROM Billing.tbTolvReceivableMorvik WHERE SPID = "
                                                  "tsql_spid() OR SPID IS NULL"));
                               return result;
                           });
}

} // namespace localserver::procedures
