/*
 * Registers the patient search over all stays, passing the caller's arguments unchanged to
 * SearchPatientRows, which the in-patient, out-patient and master-file searches share.
 */
#include "platform/localserver/procedures/Billing/PatientSearcherRows.h"

namespace localserver::procedures {

void Register_Billing_sp_TOLV_LoadAllAdmissions()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_TOLV_LoadAllAdmissions"),
                           [](ProcedureContext& context, const Arguments& args) {
                               // The kind is fixed here, so callers choose the search by procedure
                               // name, not by an argument.
                               return SearchPatientRows(context, args, SearcherKind::AllStays);
                           });
}

} // namespace localserver::procedures
