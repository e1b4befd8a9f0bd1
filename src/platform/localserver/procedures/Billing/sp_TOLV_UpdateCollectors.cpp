#include "platform/localserver/procedures/Billing/CodedBuildFile.h"

// Saves a cash collector: 'code', 'name', 'short name', 'Y' or 'N'; a new code is added.
namespace localserver::procedures {

void Register_Billing_sp_TOLV_UpdateCollectors()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_TOLV_UpdateCollectors"),
                           [](ProcedureContext& context, const Arguments& args) {
                               const CodedBuildFile file{QStringLiteral("Billing.tbCashCollector"),
                                                         QStringLiteral("CollectorID"), QStringLiteral("ShortName")};
                               return SaveCodedBuildFile(context, file, args);
                           });
}

} // namespace localserver::procedures
