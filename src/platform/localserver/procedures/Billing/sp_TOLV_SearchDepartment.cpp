#include "platform/localserver/Registry.h"

// Departments of Build_File..tbCoDepartment, three ways:
//   '0', 'code'  the department of that exact code: Code, Description;
//   '1', 'text'  the departments whose name or code begins with the text: Department (the name),
//                Code, RevenueID;
//   'text'       the departments of a revenue code, or whose code or name begins with the text (the
//                clinic's department pick-list): RevenueID, Code, Description, Amount.
namespace localserver::procedures {

void Register_Billing_sp_TOLV_SearchDepartment()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_TOLV_SearchDepartment"),
        [](ProcedureContext& context, const Arguments& args) {
            ProcedureResult result;
            if (args.size() < 2) {
                result.results.append(context.Query(
                    QStringLiteral("SELECT RevenueID, DepartmentID AS Code, Department AS Description, Amount "
                                   "FROM Build_File.tbCoDepartment WHERE RevenueID = ?1 "
                                   "OR DepartmentID LIKE ?1 || '%' OR ifnull(Department, '') LIKE ?1 || '%' "
                                   "ORDER BY Department"),
                    {args.value(0).toString().trimmed()}));
                return result;
            }
            const QString mode = args.value(0).toString().trimmed();
            const QString text = args.value(1).toString().trimmed();
            if (mode == QLatin1String("0")) {
                result.results.append(
                    context.Query(QStringLiteral("SELECT DepartmentID AS Code, Department AS Description "
                                                 "FROM Build_File.tbCoDepartment WHERE DepartmentID = ?1"),
                                  {text}));
            } else {
                result.results.append(context.Query(
                    QStringLiteral("SELECT Department, DepartmentID AS Code, RevenueID FROM Build_File.tbCoDepartment "
                                   "WHERE ifnull(Department,'') LIKE ?1 || '%' OR DepartmentID LIKE ?1 || '%' "
                                   "ORDER BY Department"),
                    {text}));
            }
            return result;
        });
}

} // namespace localserver::procedures
