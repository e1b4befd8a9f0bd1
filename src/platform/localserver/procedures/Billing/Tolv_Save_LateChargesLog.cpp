/*
 * Appends one row per call to the late charges log and reports the number of rows written; earlier
 * entries are not touched.
 */
#include "platform/localserver/Registry.h"
#include "platform/localserver/Values.h"

// Logs who opened ('OPEN') or closed ('CLOSE') a stay for late charges, stamped by the server clock.
namespace localserver::procedures {

void Register_Billing_Tolv_Save_LateChargesLog()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("Tolv_Save_LateChargesLog"),
                           [](ProcedureContext& context, const Arguments& args) {
                               ProcedureResult result;
                               // The action is trimmed and upper-cased before it is stored, so '
                               // open ' is logged as 'OPEN'. The time comes from the context, not
                               // from an argument, so a caller cannot choose it.
                               result.rowsAffected = context.Execute(
                                   QStringLiteral("INSERT INTO Billing.tbTolvLateChargesLog (IDNum, UserID, Action, "
                                                  "LogDate) VALUES (?1, ?2, ?3, ?4)"),
                                   {args.value(0).toString().trimmed(), args.value(1).toString().trimmed(),
                                    args.value(2).toString().trimmed().toUpper(), StoredDateTime(context.Now())});
                               return result;
                           });
}

} // namespace localserver::procedures
