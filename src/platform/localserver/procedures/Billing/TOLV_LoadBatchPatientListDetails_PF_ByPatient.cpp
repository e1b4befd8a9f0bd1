#include "platform/localserver/Registry.h"
#include "platform/localserver/procedures/Billing/BatchWork.h"

// Prepares a user's per-doctor rows of one stay ('user', 'stay') before they are updated: a row for each
// doctor with a fee on the stay, the rows already stored keeping their deductions.
namespace localserver::procedures {

void Register_Billing_TOLV_LoadBatchPatientListDetails_PF_ByPatient()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("TOLV_LoadBatchPatientListDetails_PF_ByPatient"),
                           [](ProcedureContext& context, const Arguments& args) {
                               const QString user = args.value(0).toString().trimmed();
                               const QString stay = args.value(1).toString().trimmed();
                               context.Atomically([&] { batchwork::PrepareDoctorRows(context, user, stay); });
                               return ProcedureResult();
                           });
}

} // namespace localserver::procedures
