#include "platform/localserver/Registry.h"

// The patient master ('criterion 1', 'criterion 2', table type): type 1 the person with the hospital number
// criterion 1, any other type the people whose last and first names begin with the two criteria. The
// columns of the master record; those the embedded database keeps nothing for are empty.
namespace localserver::procedures {

void Register_Billing_sp_Tolv_SearchTbMaster()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_Tolv_SearchTbMaster"),
        [](ProcedureContext& context, const Arguments& args) {
            const bool byNumber = args.value(2).toInt() == 1;
            const QString where =
                byNumber
                    ? QStringLiteral("m.HospNum = ?1")
                    : QStringLiteral("ifnull(m.LastName,'') LIKE ?1 || '%' AND ifnull(m.FirstName,'') LIKE ?2 || '%'");
            ProcedureResult result;
            result.results.append(context.Query(
                QStringLiteral(
                    "SELECT m.HospNum, m.LastName, m.FirstName, m.MiddleName, m2.Address1 AS Housestreet, "
                    "m2.Address2 AS Barangay, a.Province, m.Sex, '' AS TelNum, "
                    "CASE WHEN ifnull(m.SeniorCitizenID,'') <> '' THEN '1' ELSE '0' END AS SeniorCitizen, "
                    "'' AS Nationality, '' AS Religion, '' AS Spouse, '' AS Employer, '' AS EmployerAddress, "
                    "'' AS EmployerTelNum, '' AS ContactName, '' AS ContactAddress, '' AS ContactTelNum, "
                    "'' AS ContactRelation, '' AS BarangayCaptain, '' AS SpouseAddress, '' AS SpouseTelNum, "
                    "'' AS Father, '' AS FatherAddress, '' AS FatherTelNum, '' AS Mother, '' AS MotherAddress, "
                    "'' AS MotherTelNum, m2.SSSNo AS SSSGSISNum, m2.CivilStatus, m.PatientStatus, m.BirthDate, "
                    "'' AS Occupation FROM Patient_Data.tbMaster m "
                    "LEFT JOIN Patient_Data.tbMaster2 m2 ON m2.HospNum = m.HospNum "
                    "LEFT JOIN Build_File.tbcoAddress a ON a.ZipCode = m2.ZipCode WHERE %1 ORDER BY m.LastName, "
                    "m.FirstName")
                    .arg(where),
                {args.value(0).toString().trimmed(), args.value(1).toString().trimmed()}));
            return result;
        });
}

} // namespace localserver::procedures
