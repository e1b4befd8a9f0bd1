#include "platform/localserver/Registry.h"

// A patient's extended master data ('hosp'): the address with the town and province of its zip code,
// birth date, telephone, SSS number, sex, civil status, nationality and religion by name, occupation,
// barangay captain, employee number, the blocklisted status ("B") and the family, employer and other
// contact; no row for a number not in the master.
namespace localserver::procedures {

void Register_Billing_sp_Tolv_Load_Master_File_Info()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_Tolv_Load_Master_File_Info"),
        [](ProcedureContext& context, const Arguments& args) {
            ProcedureResult result;
            result.results.append(context.Query(
                QStringLiteral(
                    "SELECT coalesce(nullif(m.Housestreet,''), m2.Address1) AS Street, "
                    "coalesce(nullif(m.Barangay,''), m2.Address2) AS Barangay, "
                    "CASE WHEN a.ZipCode IS NULL THEN '' ELSE trim(ifnull(a.Town,'')) || ', ' || ifnull(a.Province,'') "
                    "END AS Town, m.BirthDate AS Birthdate, m.TelNum AS TelNo, m2.SSSNo AS SSS, m.Sex, "
                    "CASE m2.CivilStatus WHEN '0' THEN 'Child' WHEN '1' THEN 'Single' WHEN '2' THEN 'Married' "
                    "WHEN '3' THEN 'Widow' WHEN '4' THEN 'Separated' WHEN '5' THEN 'Divorced' ELSE '' END "
                    "AS CivilStatus, n.Nationality, r.Religion, i.Occupation, i.BarangayCaptain, i.EmployeeNo, "
                    "m.PatientStatus, i.Spouse, i.SpouseAddress, i.SpouseTelNo, i.Father, i.FatherAddress, "
                    "i.FatherTelNo, i.Mother, i.MotherAddress, i.MotherTelNo, i.Employer, i.EmployerAddress, "
                    "i.EmployerTelNo, i.Contact, i.ContactAddress, i.ContactTelNo, i.ContactRelation, m2.ZipCode "
                    "FROM Patient_Data.tbMaster m "
                    "LEFT JOIN Patient_Data.tbMaster2 m2 ON m2.HospNum = m.HospNum "
                    "LEFT JOIN Patient_Data.tbMasterInfo i ON i.HospNum = m.HospNum "
                    "LEFT JOIN Build_File.tbcoAddress a ON a.ZipCode = m2.ZipCode "
                    "LEFT JOIN Build_File.tbCoNationality n ON n.NationalityID = m2.NationalityID "
                    "LEFT JOIN Build_File.tbCoReligion r ON r.ReligionID = m2.ReligionID WHERE m.HospNum = ?1"),
                {args.value(0).toString().trimmed()}));
            return result;
        });
}

} // namespace localserver::procedures
