#include "platform/localserver/Registry.h"

// Rewrites the Remarks of an employee's open log row: 'employee', 'whole remarks text'. With several
// open rows it is the first, the one that a plain read of the open rows returns first.
namespace localserver::procedures {

void Register_Billing_sp_Billing_UpdateLogRemarks()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_Billing_UpdateLogRemarks"),
        [](ProcedureContext& context, const Arguments& args) {
            ProcedureResult result;
            result.rowsAffected = context.Execute(
                QStringLiteral("UPDATE Billing.tbBilling_UserLogin SET Remarks = ?2 WHERE rowid = "
                               "(SELECT min(rowid) FROM Billing.tbBilling_UserLogin WHERE EmployeeID = ?1 "
                               "AND LogOutDate IS NULL)"),
                {args.value(0).toString(), args.value(1).toString()});
            return result;
        });
}

} // namespace localserver::procedures
