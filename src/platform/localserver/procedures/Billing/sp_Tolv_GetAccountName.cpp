#include "platform/localserver/Registry.h"

// The account of a number: a company account (Build_File..tbCoCompany, whose NULL status counts as
// active) or a patient's personal account (its hospital number, always active). No row for an unknown
// number. Columns: AccountNum, AccountName, Status, and Company (the name again) and Address (a
// patient's address from the master file; a company's is not kept) and Officer (a company's officer).
namespace localserver::procedures {

void Register_Billing_sp_Tolv_GetAccountName()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_Tolv_GetAccountName"),
        [](ProcedureContext& context, const Arguments& args) {
            const QString account = args.value(0).toString().trimmed();
            ProcedureResult result;
            result.results.append(context.Query(
                QStringLiteral(
                    "SELECT AccountNum, Company AS AccountName, ifnull(Status, 'A') AS Status, "
                    "Company AS Company, NULL AS Address, Officer "
                    "FROM Build_File.tbCoCompany WHERE AccountNum = ?1 "
                    "UNION ALL "
                    "SELECT HospNum, ifnull(LastName,'') || ', ' || ifnull(FirstName,'') || ' ' || "
                    "ifnull(MiddleName,''), 'A', ifnull(LastName,'') || ', ' || ifnull(FirstName,'') || ' ' || "
                    "ifnull(MiddleName,''), trim(trim(ifnull(Housestreet,'') || ' ' || ifnull(Barangay,'')) || ' ' || "
                    "ifnull(Town,'') || ' ' || ifnull(Province,'')), NULL FROM Patient_Data.tbMaster WHERE HospNum = ?1 "
                    "AND NOT EXISTS (SELECT 1 FROM Build_File.tbCoCompany WHERE AccountNum = ?1)"),
                {account}));
            return result;
        });
}

} // namespace localserver::procedures
