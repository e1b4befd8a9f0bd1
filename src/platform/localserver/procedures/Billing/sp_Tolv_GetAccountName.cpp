#include "platform/localserver/Registry.h"

// The account of a number: a company account (Build_File..tbCoCompany, whose NULL status counts as
// active) or a patient's personal account (its hospital number, always active). No row for an unknown
// number. Columns: AccountNum, AccountName, Status, and Company (the name again) and Address (house and
// street, barangay, town and province: a company's from the company file and the town and province of
// its zip code, a patient's from the master file; NULL when nothing is kept), Officer and Position (a
// company's officer and the officer's position).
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
                    "SELECT C.AccountNum, C.Company AS AccountName, ifnull(C.Status, 'A') AS Status, "
                    "C.Company AS Company, nullif(trim(trim(trim(ifnull(C.Housestreet,'') || ' ' || "
                    "ifnull(C.Barangay,'')) || ' ' || ifnull(Z.Town,'')) || ' ' || ifnull(Z.Province,'')), '') "
                    "AS Address, C.Officer, C.Position "
                    "FROM Build_File.tbCoCompany C LEFT JOIN Build_File.tbcoAddress Z ON Z.ZipCode = C.ZipCode "
                    "WHERE C.AccountNum = ?1 "
                    "UNION ALL "
                    "SELECT HospNum, ifnull(LastName,'') || ', ' || ifnull(FirstName,'') || ' ' || "
                    "ifnull(MiddleName,''), 'A', ifnull(LastName,'') || ', ' || ifnull(FirstName,'') || ' ' || "
                    "ifnull(MiddleName,''), trim(trim(ifnull(Housestreet,'') || ' ' || ifnull(Barangay,'')) || ' ' || "
                    "ifnull(Town,'') || ' ' || ifnull(Province,'')), NULL, NULL FROM Patient_Data.tbMaster WHERE "
                    "HospNum = "
                    "?1 "
                    "AND NOT EXISTS (SELECT 1 FROM Build_File.tbCoCompany WHERE AccountNum = ?1)"),
                {account}));
            return result;
        });
}

} // namespace localserver::procedures
