#include "platform/localserver/procedures/Billing/CloseWork.h"

// Recomputes the balances of the in-patient stays discharged by the date.
namespace localserver::procedures {

void Register_Billing_sp_TOLV_ComputeCloseInPatients()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_TOLV_ComputeCloseInPatients"),
                           [](ProcedureContext& context, const Arguments& args) {
                               return closework::ComputeClose(context, QStringLiteral("I"), args);
                           });
}

} // namespace localserver::procedures
