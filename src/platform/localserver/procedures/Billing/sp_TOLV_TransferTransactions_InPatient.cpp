#include "platform/localserver/procedures/Billing/CloseWork.h"

// Moves the in-patient ledger lines of the period into their history.
namespace localserver::procedures {

void Register_Billing_sp_TOLV_TransferTransactions_InPatient()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_TOLV_TransferTransactions_InPatient"),
                           [](ProcedureContext& context, const Arguments& args) {
                               return closework::TransferLines(context, QStringLiteral("tbBillDailyBill"), args);
                           });
}

} // namespace localserver::procedures
