#include "platform/localserver/procedures/Billing/CloseWork.h"

// Moves the out-patient ledger lines of the period into their history.
namespace localserver::procedures {

void Register_Billing_sp_TOLV_TransferTransactions_OutPatient()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_TOLV_TransferTransactions_OutPatient"),
                           [](ProcedureContext& context, const Arguments& args) {
                               return closework::TransferLines(context, QStringLiteral("tbBillOPDailyOut"), args);
                           });
}

} // namespace localserver::procedures
