/*
 * Registers the out-patient search; the lambda runs on each call and leaves reading the arguments
 * and building the rows to SearchPatientRows.
 */
#include "platform/localserver/procedures/Billing/PatientSearcherRows.h"

namespace localserver::procedures {

void Register_Billing_sp_TOLV_LoadOutPatients()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_TOLV_LoadOutPatients"),
                           [](ProcedureContext& context, const Arguments& args) {
                               // OutPatients is what sets this search apart; with another kind the
                               // same arguments would run a sibling's search.
                               return SearchPatientRows(context, args, SearcherKind::OutPatients);
                           });
}

} // namespace localserver::procedures
