#include "platform/localserver/Registry.h"
#include "platform/localserver/procedures/Billing/PatientSearcherRows.h"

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
                    "SELECT P.EmployeeID, trim(ifnull(LastName, '') || ', ' || ifnull(FirstName, '') || ' ' || "
                    "ifnull(MiddleName, '')) AS employeename FROM Password.tbPasswordMaster P "
                    "JOIN Billing.tbTolvUser U ON U.EmployeeID = P.EmployeeID "
                    "WHERE U.DeptCode = ?1 AND (P.EmployeeID = ?2 OR %1 LIKE %2 || '%') "
                    "ORDER BY CASE WHEN P.EmployeeID = ?2 THEN 0 ELSE 1 END, LastName, FirstName, P.EmployeeID")
                    // The name and the text compared without the marks a box may drop: the user settings' box keeps an
                    // apostrophe, other boxes do not.
                    .arg(TypableNameSql(QStringLiteral("LastName")), TypableNameSql(QStringLiteral("?2"))),
                {args.value(0).toString().trimmed(), args.value(1).toString().trimmed()}));
            return result;
        });
}

} // namespace localserver::procedures
