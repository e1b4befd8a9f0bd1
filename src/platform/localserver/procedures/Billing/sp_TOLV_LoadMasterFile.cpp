/*
 * Registers the master-file search, which differs from the three stay searches only in its
 * registered name and the SearcherKind it passes.
 */
#include "platform/localserver/procedures/Billing/PatientSearcherRows.h"

namespace localserver::procedures {

void Register_Billing_sp_TOLV_LoadMasterFile()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_TOLV_LoadMasterFile"),
                           [](ProcedureContext& context, const Arguments& args) {
                               // Filters and columns come from SearchPatientRows; changing them
                               // there can affect the sibling searches.
                               return SearchPatientRows(context, args, SearcherKind::MasterFile);
                           });
}

} // namespace localserver::procedures
