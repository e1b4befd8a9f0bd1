/*
 * Registers the in-patient search as a thin entry to SearchPatientRows, whose result goes back to
 * the caller as it is.
 */
#include "platform/localserver/procedures/Billing/PatientSearcherRows.h"

namespace localserver::procedures {

void Register_Billing_sp_TOLV_LoadInPatients()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_TOLV_LoadInPatients"),
                           [](ProcedureContext& context, const Arguments& args) {
                               // Arguments pass through by position, so a change in how
                               // SearchPatientRows reads them reaches this procedure too.
                               return SearchPatientRows(context, args, SearcherKind::InPatients);
                           });
}

} // namespace localserver::procedures
