/*
 * Registers a handler that ignores its arguments, describes one table to the shared loader and
 * returns the loader's result unchanged.
 */
#include "platform/localserver/procedures/Billing/CodedBuildFile.h"

// The cash collectors, every one by code (Code, Name, ShortName, Status).
namespace localserver::procedures {

void Register_Billing_sp_Tolv_LoadCollectors()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_Tolv_LoadCollectors"),
                           [](ProcedureContext& context, const Arguments&) {
                               // The key column is CollectorID here, not Code, and the last value
                               // names this table's own extra column.
                               const CodedBuildFile file{QStringLiteral("Billing.tbCashCollector"),
                                                         QStringLiteral("CollectorID"), QStringLiteral("ShortName")};
                               return LoadCodedBuildFile(context, file);
                           });
}

} // namespace localserver::procedures
