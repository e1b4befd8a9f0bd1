/*
 * Registers one UPDATE that stamps the log-out time on the rows SP_Billing_UserLogin inserted
 * without one.
 */
#include "platform/localserver/Registry.h"
#include "platform/localserver/Values.h"

// Closes the open log rows of an employee ('employee'): the log-out time is the server's.
namespace localserver::procedures {

void Register_Billing_SP_Billing_UserLogin_Update()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("SP_Billing_UserLogin_Update"),
                           [](ProcedureContext& context, const Arguments& args) {
                               ProcedureResult result;
                               // Rows already closed keep their time, so a repeated call matches
                               // nothing; two rows left open both get the same time. The employee
                               // is compared untrimmed, as the log-in stores it.
                               result.rowsAffected = context.Execute(
                                   QStringLiteral("UPDATE Billing.tbBilling_UserLogin SET LogOutDate = ?1 "
                                                  "WHERE EmployeeID = ?2 AND LogOutDate IS NULL"),
                                   {StoredDateTime(context.Now()), args.value(0).toString()});
                               return result;
                           });
}

} // namespace localserver::procedures
