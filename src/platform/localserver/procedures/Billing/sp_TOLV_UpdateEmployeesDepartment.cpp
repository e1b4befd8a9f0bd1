#include "platform/db/Error.h"
#include "platform/localserver/Registry.h"

// The department of an employees' account: 'account', 'department code', kept trimmed in
// Billing..tbTolvEmployeeDepartment (one department per account; a second save replaces the first).
namespace localserver::procedures {

void Register_Billing_sp_TOLV_UpdateEmployeesDepartment()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_TOLV_UpdateEmployeesDepartment"),
        [](ProcedureContext& context, const Arguments& args) {
            const QString account = args.value(0).toString().trimmed();
            const QString department = args.value(1).toString().trimmed();
            if (account.isEmpty() || department.isEmpty())
                throw db::Error(QStringLiteral("An employees' department needs the account and the department code."));
            ProcedureResult result;
            result.rowsAffected = context.Execute(
                QStringLiteral("INSERT OR REPLACE INTO Billing.tbTolvEmployeeDepartment (AccountNum, DepartmentID) "
                               "VALUES (?1, ?2)"),
                {account, department});
            return result;
        });
}

} // namespace localserver::procedures
