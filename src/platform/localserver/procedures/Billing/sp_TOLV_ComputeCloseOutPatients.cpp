#include "platform/localserver/procedures/Billing/CloseWork.h"

// Recomputes the balances of the out-patient visits discharged by the date.
namespace localserver::procedures {

void Register_Billing_sp_TOLV_ComputeCloseOutPatients()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_TOLV_ComputeCloseOutPatients"),
                           [](ProcedureContext& context, const Arguments& args) {
                               return closework::ComputeClose(context, QStringLiteral("O"), args);
                           });
}

} // namespace localserver::procedures
