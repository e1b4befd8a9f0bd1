#include "platform/localserver/procedures/Billing/CloseWork.h"

// Purges the closed receivable headers (AccountStatus "C") of stays discharged by the date that owe nothing now: a
// stay closed by a recompute and left owing by a posting since keeps its header, collector and remarks.
namespace localserver::procedures {

void Register_Billing_sp_Tolv_Purging()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_Tolv_Purging"),
                           [](ProcedureContext& context, const Arguments& args) {
                               const db::ResultSet purged = context.Query(
                                   QStringLiteral("DELETE FROM Billing.tbTolvMaster WHERE AccountStatus = 'C' "
                                                  "AND DischargeDate <= ?1 AND %1 = 0 RETURNING 1")
                                       .arg(closework::OwedNowSql(QStringLiteral("tbTolvMaster.IDNum"))),
                                   {closework::DayEnd(args.value(0))});
                               ProcedureResult result;
                               result.rowsAffected = static_cast<int>(purged.rows.size());
                               return result;
                           });
}

} // namespace localserver::procedures
