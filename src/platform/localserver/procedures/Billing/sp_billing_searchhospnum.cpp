#include "platform/localserver/Registry.h"

// A person's account by hospital number ('hospital number', '', '', type): the patient's name as "last, first
// middle" and address. Columns: HospNum, PatientName, Housestreet, Barangay, ZipCode.
namespace localserver::procedures {

void Register_Billing_sp_billing_searchhospnum()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_billing_searchhospnum"),
        [](ProcedureContext& context, const Arguments& args) {
            ProcedureResult result;
            result.results.append(context.Query(
                QStringLiteral(
                    "SELECT m.HospNum, ifnull(m.LastName,'') || ', ' || ifnull(m.FirstName,'') || ' ' || "
                    "ifnull(m.MiddleName,'') AS PatientName, m2.Address1 AS Housestreet, m2.Address2 AS Barangay, "
                    "m2.ZipCode FROM Patient_Data.tbMaster m LEFT JOIN Patient_Data.tbMaster2 m2 ON m2.HospNum = "
                    "m.HospNum WHERE m.HospNum = ?1"),
                {args.value(0).toString().trimmed()}));
            return result;
        });
}

} // namespace localserver::procedures
