#include "platform/localserver/procedures/Billing/CloseWork.h"

// Purges the closed receivable headers (AccountStatus "C") of stays discharged by the date.
namespace localserver::procedures {

void Register_Billing_sp_Tolv_Purging()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_Tolv_Purging"),
                           [](ProcedureContext& context, const Arguments& args) {
                               const db::ResultSet purged = context.Query(
                                   QStringLiteral("DELETE FROM Billing.tbTolvMaster WHERE AccountStatus = 'C' "
                                                  "AND DischargeDate <= ?1 RETURNING 1"),
                                   {closework::DayEnd(args.value(0))});
                               ProcedureResult result;
                               result.rowsAffected = static_cast<int>(purged.rows.size());
                               return result;
                           });
}

} // namespace localserver::procedures
