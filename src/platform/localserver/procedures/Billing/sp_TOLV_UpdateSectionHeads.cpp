#include "platform/localserver/procedures/Billing/CodedBuildFile.h"

// Saves a section head: 'code', 'name', 'title', 'Y' or 'N'; a new code is added.
namespace localserver::procedures {

void Register_Billing_sp_TOLV_UpdateSectionHeads()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_TOLV_UpdateSectionHeads"),
                           [](ProcedureContext& context, const Arguments& args) {
                               const CodedBuildFile file{QStringLiteral("Build_File.tbCoSectionHead"),
                                                         QStringLiteral("Code"), QStringLiteral("Title")};
                               return SaveCodedBuildFile(context, file, args);
                           });
}

} // namespace localserver::procedures
