/*
 * Returns the list row of a single stay by giving the shared list query a narrower condition.
 */
#include "platform/localserver/Registry.h"
#include "platform/localserver/procedures/Billing/BatchWork.h"

// One patient of a user's batch ('user', 'stay'): the columns of the list read.
namespace localserver::procedures {

void Register_Billing_TOLV_LoadBatchPatientListDetails_ByPatient()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("TOLV_LoadBatchPatientListDetails_ByPatient"),
                           [](ProcedureContext& context, const Arguments& args) {
                               ProcedureResult result;
                               // The condition is pasted into the shared query, so it must use
                               // that query's alias l and number the stay ?2, after the user.
                               result.results.append(context.Query(
                                   batchwork::ListRowsSql(QStringLiteral("l.IDNum = ?2")),
                                   {args.value(0).toString().trimmed(), args.value(1).toString().trimmed()}));
                               return result;
                           });
}

} // namespace localserver::procedures
