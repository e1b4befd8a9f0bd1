#include "platform/localserver/Registry.h"

// The stays on whose promissory note a co-maker stands ('co-maker code'), six columns in this order:
// stay number, patient name, address, contact number, admission date, discharge date (the dates as
// "mm/dd/yyyy" texts).
namespace localserver::procedures {

void Register_Billing_sp_Tolv_Load_PxProm()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_Tolv_Load_PxProm"),
        [](ProcedureContext& context, const Arguments& args) {
            ProcedureResult result;
            result.results.append(context.Query(
                QStringLiteral(
                    "SELECT n.IDNum, trim(ifnull(m.LastName,'') || ', ' || ifnull(m.FirstName,'') || ' ' || "
                    "ifnull(m.MiddleName,'')) AS PatientName, trim(ifnull(m.Housestreet,'') || ' ' || "
                    "ifnull(m.Barangay,'')) AS Address, m.TelNum AS ContactNumber, "
                    "strftime('%m/%d/%Y', coalesce(p.AdmDate, o.AdmDate)) AS AdmDate, "
                    "strftime('%m/%d/%Y', coalesce(p.DcrDate, o.DcrDate)) AS DcrDate "
                    "FROM Billing.tbTolvPromisory n "
                    "LEFT JOIN Patient_Data.tbPatient p ON p.IDNum = n.IDNum "
                    "LEFT JOIN Patient_Data.tbOutPatient o ON o.IDNum = n.IDNum "
                    "LEFT JOIN Patient_Data.tbMaster m ON m.HospNum = coalesce(p.HospNum, o.HospNum, n.HospNum) "
                    "WHERE ?1 IN (n.CoMakerCode, n.CoMaker3, n.CoMaker4, n.CoMaker5) ORDER BY n.IDNum"),
                {args.value(0).toString().trimmed()}));
            return result;
        });
}

} // namespace localserver::procedures
