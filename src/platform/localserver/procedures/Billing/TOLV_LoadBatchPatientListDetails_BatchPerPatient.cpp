#include "platform/localserver/Registry.h"
#include "platform/localserver/procedures/Billing/BatchWork.h"

// The pick-list of a user's batch ('user', 'A', 'stay search text'): the listed stays whose number begins
// with the text, as IDNUM, PxName, HospFee, MedFee, InvoiceNum and AccountNum.
namespace localserver::procedures {

void Register_Billing_TOLV_LoadBatchPatientListDetails_BatchPerPatient()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("TOLV_LoadBatchPatientListDetails_BatchPerPatient"),
        [](ProcedureContext& context, const Arguments& args) {
            ProcedureResult result;
            result.results.append(context.Query(
                QStringLiteral("SELECT l.IDNum AS IDNUM, l.PxName, l.HospFee, l.MedFee, l.InvoiceNum, l.AccountNum "
                               "FROM Billing.BatchInvoicePatientList l WHERE l.UserID = ?1 AND "
                               "substr(l.IDNum, 1, length(?2)) = ?2 ORDER BY l.IDNum"),
                {args.value(0).toString().trimmed(), args.value(2).toString().trimmed()}));
            return result;
        });
}

} // namespace localserver::procedures
