/*
 * Registers a listing that does no query of its own: the handler passes a table description to the
 * shared loader.
 */
#include "platform/localserver/procedures/Billing/CodedBuildFile.h"

// The section heads, every one by code (Code, Name, Title, Status).
namespace localserver::procedures {

void Register_Billing_sp_Tolv_LoadSectionHeads()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_Tolv_LoadSectionHeads"),
                           [](ProcedureContext& context, const Arguments&) {
                               // These three values match those in sp_TOLV_UpdateSectionHeads;
                               // change both together, or the list reads elsewhere than the save
                               // writes.
                               const CodedBuildFile file{QStringLiteral("Build_File.tbCoSectionHead"),
                                                         QStringLiteral("Code"), QStringLiteral("Title")};
                               return LoadCodedBuildFile(context, file);
                           });
}

} // namespace localserver::procedures
