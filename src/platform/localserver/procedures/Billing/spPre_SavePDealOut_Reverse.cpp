#include "platform/localserver/procedures/Billing/PackageCharges.h"

// Reverses the package deal posted on an out-patient visit ('stay', 'user'): see ReversePackageDeal.
namespace localserver::procedures {

void Register_Billing_spPre_SavePDealOut_Reverse()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("spPre_SavePDealOut_Reverse"),
                           [](ProcedureContext& context, const Arguments& args) {
                               ProcedureResult result;
                               result.rowsAffected = ReversePackageDeal(context, args, QStringLiteral("O"));
                               return result;
                           });
}

} // namespace localserver::procedures
