#include "platform/localserver/Registry.h"

// The employees of a department that a search text names: 'department', 'text'. The text is an
// employee id, or the beginning of a last name. Columns EmployeeID and employeename ("LAST, FIRST
// MIDDLE"), ordered by name.
namespace localserver::procedures {

void Register_Billing_spBilling_SearchFinancialUsers()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("spBilling_SearchFinancialUsers"),
        [](ProcedureContext& context, const Arguments& args) {
            ProcedureResult result;
            result.results.append(context.Query(
                QStringLiteral(
                    "SELECT EmployeeID, trim(ifnull(LastName, '') || ', ' || ifnull(FirstName, '') || ' ' || "
                    "ifnull(MiddleName, '')) AS employeename FROM Password.tbPasswordMaster "
                    "WHERE DeptCode = ?1 AND (EmployeeID = ?2 OR LastName LIKE ?2 || '%') "
                    "ORDER BY CASE WHEN EmployeeID = ?2 THEN 0 ELSE 1 END, LastName, FirstName, EmployeeID"),
                {args.value(0).toString().trimmed(), args.value(1).toString().trimmed()}));
            return result;
        });
}

} // namespace localserver::procedures
