#include "platform/localserver/Registry.h"

// A sample for the house check: rewrites a stay's memo with the text it is handed.
namespace localserver::procedures {

void Register_Billing_sp_TOLV_UpdateMemo()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_TOLV_UpdateMemo"),
                           [](ProcedureContext& context, const Arguments& args) {
                               ProcedureResult result;
                               result.rowsAffected = context.Execute(
                                   QStringLiteral("UPDATE Billing.tbTolvNotes SET Memo = ?2 WHERE IDNum = ?1"),
                                   {args.value(0).toString(), args.value(1).toString()});
                               return result;
                           });
}

} // namespace localserver::procedures
