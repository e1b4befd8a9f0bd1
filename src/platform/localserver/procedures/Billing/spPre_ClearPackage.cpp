/*
 * Registers a delete by stay number on tbPackage_Transaction and hands back the row count.
 */
#include "platform/localserver/procedures/Billing/PackageCharges.h"

// Removes the package lines of a stay ('stay').
namespace localserver::procedures {

void Register_Billing_spPre_ClearPackage()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("spPre_ClearPackage"),
                           [](ProcedureContext& context, const Arguments& args) {
                               ProcedureResult result;
                               // The stay is the only condition, so its lines go whatever package
                               // they name, summary lines with empty codes included.
                               result.rowsAffected = context.Execute(
                                   QStringLiteral("DELETE FROM Billing.tbPackage_Transaction WHERE IDNum = ?1"),
                                   {args.value(0).toString().trimmed()});
                               return result;
                           });
}

} // namespace localserver::procedures
