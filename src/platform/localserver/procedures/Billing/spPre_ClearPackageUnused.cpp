/*
 * Registers a delete by stay number on tbPackage_Unused, the table spPre_SavePackageUnused fills.
 */
#include "platform/localserver/procedures/Billing/PackageCharges.h"

// Removes the unused package items recorded for a stay ('stay').
namespace localserver::procedures {

void Register_Billing_spPre_ClearPackageUnused()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("spPre_ClearPackageUnused"),
                           [](ProcedureContext& context, const Arguments& args) {
                               ProcedureResult result;
                               // Lines in tbPackage_Transaction stay untouched; spPre_ClearPackage
                               // removes those, so emptying both lists of a stay takes both calls.
                               result.rowsAffected = context.Execute(
                                   QStringLiteral("DELETE FROM Billing.tbPackage_Unused WHERE IDNum = ?1"),
                                   {args.value(0).toString().trimmed()});
                               return result;
                           });
}

} // namespace localserver::procedures
