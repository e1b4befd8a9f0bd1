#include "platform/localserver/Registry.h"

// The name of an employee (a clerk) by code: employeename, "first middle last" as the employees' file
// keeps it in Password..tbPasswordMaster. No row for an unknown code.
namespace localserver::procedures {

void Register_Patient_Data_sp_Adm_GetClerkName()
{
    Registry::AddProcedure(
        QStringLiteral("Patient_Data"), QStringLiteral("sp_Adm_GetClerkName"),
        [](ProcedureContext& context, const Arguments& args) {
            ProcedureResult result;
            result.results.append(context.Query(
                QStringLiteral(
                    "SELECT EmployeeID, trim(replace(ifnull(FirstName,'') || ' ' || ifnull(MiddleName,'') || ' ' "
                    "|| ifnull(LastName,''), '  ', ' ')) AS employeename FROM Password.tbPasswordMaster "
                    "WHERE EmployeeID = ?1"),
                {args.value(0).toString().trimmed()}));
            return result;
        });
}

} // namespace localserver::procedures
