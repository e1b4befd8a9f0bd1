#include "platform/localserver/Registry.h"
#include "platform/localserver/Values.h"

// The patient master ('criterion 1', 'criterion 2', table type): type 1 the person with the hospital number
// criterion 1, any other type the people whose last and first names begin with the two criteria. The
// columns of the master record: the person, the address, nationality and religion by name, and the
// occupation, barangay captain, spouse, parents, employer and contact that the master-file window keeps.
namespace localserver::procedures {

void Register_Billing_sp_Tolv_SearchTbMaster()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_Tolv_SearchTbMaster"),
        [](ProcedureContext& context, const Arguments& args) {
            const bool byNumber = IntArgument(args.value(2)) == 1;
            const QString where =
                byNumber
                    ? QStringLiteral("m.HospNum = ?1")
                    : QStringLiteral("ifnull(m.LastName,'') LIKE ?1 || '%' AND ifnull(m.FirstName,'') LIKE ?2 || '%'");
            ProcedureResult result;
            result.results.append(context.Query(
                QStringLiteral(
                    "SELECT m.HospNum, m.LastName, m.FirstName, m.MiddleName, m2.Address1 AS Housestreet, "
                    "m2.Address2 AS Barangay, a.Province, m.Sex, m.TelNum, "
                    "CASE WHEN ifnull(m.SeniorCitizenID,'') <> '' THEN '1' ELSE '0' END AS SeniorCitizen, "
                    "n.Nationality, r.Religion, i.Spouse, i.Employer, i.EmployerAddress, "
                    "i.EmployerTelNo AS EmployerTelNum, i.Contact AS ContactName, i.ContactAddress, "
                    "i.ContactTelNo AS ContactTelNum, i.ContactRelation, i.BarangayCaptain, i.SpouseAddress, "
                    "i.SpouseTelNo AS SpouseTelNum, i.Father, i.FatherAddress, i.FatherTelNo AS FatherTelNum, "
                    "i.Mother, i.MotherAddress, i.MotherTelNo AS MotherTelNum, m2.SSSNo AS SSSGSISNum, "
                    "m2.CivilStatus, m.PatientStatus, m.BirthDate, i.Occupation FROM Patient_Data.tbMaster m "
                    "LEFT JOIN Patient_Data.tbMaster2 m2 ON m2.HospNum = m.HospNum "
                    "LEFT JOIN Patient_Data.tbMasterInfo i ON i.HospNum = m.HospNum "
                    "LEFT JOIN Build_File.tbcoAddress a ON a.ZipCode = m2.ZipCode "
                    "LEFT JOIN Build_File.tbCoNationality n ON n.NationalityID = m2.NationalityID "
                    "LEFT JOIN Build_File.tbCoReligion r ON r.ReligionID = m2.ReligionID WHERE %1 ORDER BY "
                    "m.LastName, m.FirstName")
                    .arg(where),
                byNumber ? QList<QVariant>{args.value(0).toString().trimmed()}
                         : QList<QVariant>{args.value(0).toString().trimmed(), args.value(1).toString().trimmed()}));
            return result;
        });
}

} // namespace localserver::procedures
