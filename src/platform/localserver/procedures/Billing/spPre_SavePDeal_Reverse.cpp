#include "platform/localserver/procedures/Billing/PackageCharges.h"

// Reverses the package deal posted on an in-patient stay ('stay', 'user'): see ReversePackageDeal.
namespace localserver::procedures {

void Register_Billing_spPre_SavePDeal_Reverse()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("spPre_SavePDeal_Reverse"),
                           [](ProcedureContext& context, const Arguments& args) {
                               ProcedureResult result;
                               result.rowsAffected = ReversePackageDeal(context, args, QStringLiteral("I"));
                               return result;
                           });
}

} // namespace localserver::procedures
