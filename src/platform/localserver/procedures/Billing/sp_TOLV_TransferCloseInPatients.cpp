#include "platform/localserver/procedures/Billing/CloseWork.h"

// Closes the in-patient stays whose recomputed balance is nil.
namespace localserver::procedures {

void Register_Billing_sp_TOLV_TransferCloseInPatients()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_TOLV_TransferCloseInPatients"),
                           [](ProcedureContext& context, const Arguments& args) {
                               return closework::TransferClose(context, QStringLiteral("I"), args);
                           });
}

} // namespace localserver::procedures
