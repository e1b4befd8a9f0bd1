#include "platform/db/Recordset.h"
#include "platform/localserver/Registry.h"

// The five collectors that sign the collection reports: the first five active collectors of
// Billing..tbCashCollector by code, in one row (Firstcollector ... FifthCollector, NULL where there are
// fewer). No active collector: no row.
namespace localserver::procedures {

void Register_Billing_sp_Tolv_GetCollectors()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_Tolv_GetCollectors"),
                           [](ProcedureContext& context, const Arguments&) {
                               const db::ResultSet collectors = context.Query(QStringLiteral(
                                   "SELECT Name FROM Billing.tbCashCollector WHERE upper(ifnull(Status, 'Y')) = 'Y' "
                                   "ORDER BY CollectorID LIMIT 5"));
                               db::ResultSet row;
                               row.columns = {QStringLiteral("Firstcollector"), QStringLiteral("SecondCollector"),
                                              QStringLiteral("ThirdCollector"), QStringLiteral("FourthCollector"),
                                              QStringLiteral("FifthCollector")};
                               if (!collectors.rows.isEmpty()) {
                                   QList<QVariant> names;
                                   for (int i = 0; i < 5; ++i)
                                       names.append(i < collectors.rows.size() ? collectors.rows[i].value(0)
                                                                               : QVariant());
                                   row.rows.append(names);
                               }
                               ProcedureResult result;
                               result.results.append(row);
                               return result;
                           });
}

} // namespace localserver::procedures
