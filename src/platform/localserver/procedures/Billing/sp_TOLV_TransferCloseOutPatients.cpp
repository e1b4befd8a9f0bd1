#include "platform/localserver/procedures/Billing/CloseWork.h"

// Closes the out-patient visits whose recomputed balance is nil.
namespace localserver::procedures {

void Register_Billing_sp_TOLV_TransferCloseOutPatients()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_TOLV_TransferCloseOutPatients"),
                           [](ProcedureContext& context, const Arguments& args) {
                               return closework::TransferClose(context, QStringLiteral("O"), args);
                           });
}

} // namespace localserver::procedures
