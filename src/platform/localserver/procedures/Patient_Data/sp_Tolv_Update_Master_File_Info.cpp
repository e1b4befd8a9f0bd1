/*
 * Writes one patient's details to three tables in a single atomic block: tbMaster, which must
 * already hold the number, then tbMaster2 and tbMasterInfo, whose rows are made when missing. The
 * arguments are read by position, so their order is the contract with the caller.
 */
#include "platform/db/Error.h"
#include "platform/localserver/Registry.h"
#include "platform/localserver/Values.h"

// Saves a patient's extended master data, 27 values: 'hosp', 'street', 'barangay', 'zip', 'tel', 'birth
// date', 'SSS', 'occupation', 'barangay captain', 'status' ("B" blocklisted or ""), then the spouse,
// father, mother and employer (name, address, telephone each), the other contact (name, address,
// telephone, relation) and 'employee number'. A number not in the master is refused.
namespace localserver::procedures {

void Register_Patient_Data_sp_Tolv_Update_Master_File_Info()
{
    Registry::AddProcedure(
        QStringLiteral("Patient_Data"), QStringLiteral("sp_Tolv_Update_Master_File_Info"),
        [](ProcedureContext& context, const Arguments& args) {
            auto text = [&](int i) { return args.value(i).toString().trimmed(); };
            const QString hospNum = text(0);
            const QString birth = StoredDateArgument(args.value(5));
            ProcedureResult result;
            context.Atomically([&] {
                // This count alone becomes rowsAffected; the writes to the two side tables are not
                // added. An empty birth date is stored as NULL, not as an empty text.
                result.rowsAffected = context.Execute(
                    QStringLiteral("UPDATE Patient_Data.tbMaster SET Housestreet = ?2, Barangay = ?3, TelNum = ?4, "
                                   "BirthDate = ?5, PatientStatus = ?6 WHERE HospNum = ?1"),
                    {hospNum, text(1), text(2), text(4), birth.isEmpty() ? QVariant() : QVariant(birth),
                     text(9).toUpper()});
                // Tested before the inserts below, so that an unknown number gets no rows in the
                // side tables.
                if (result.rowsAffected == 0)
                    throw db::Error(QStringLiteral("Hospital number %1 is not in the master file.").arg(hospNum));
                // The update that follows changes nothing unless a row exists, so one holding just
                // the key is put in first.
                context.Execute(QStringLiteral("INSERT OR IGNORE INTO Patient_Data.tbMaster2 (HospNum) VALUES (?1)"),
                                {hospNum});
                context.Execute(QStringLiteral("UPDATE Patient_Data.tbMaster2 SET Address1 = ?2, Address2 = ?3, "
                                               "ZipCode = ?4, SSSNo = ?5 WHERE HospNum = ?1"),
                                {hospNum, text(1), text(2), text(3), text(6)});
                context.Execute(QStringLiteral("INSERT OR IGNORE INTO Patient_Data.tbMasterInfo (HospNum) VALUES (?1)"),
                                {hospNum});
                // The list's order is the order of the placeholders: arguments 0, 7, 8 and 26 fill
                // ?1 to ?4, then the loop puts arguments 10 to 25 into ?5 to ?20. Argument 10 is
                // thus Spouse and 25 ContactRelation.
                QList<QVariant> info{hospNum, text(7), text(8), text(26)};
                for (int i = 10; i <= 25; ++i)
                    info.append(text(i));
                context.Execute(
                    QStringLiteral(
                        "UPDATE Patient_Data.tbMasterInfo SET Occupation = ?2, BarangayCaptain = ?3, EmployeeNo = ?4, "
                        "Spouse = ?5, SpouseAddress = ?6, SpouseTelNo = ?7, Father = ?8, FatherAddress = ?9, "
                        "FatherTelNo = ?10, Mother = ?11, MotherAddress = ?12, MotherTelNo = ?13, Employer = ?14, "
                        "EmployerAddress = ?15, EmployerTelNo = ?16, Contact = ?17, ContactAddress = ?18, "
                        "ContactTelNo = ?19, ContactRelation = ?20 WHERE HospNum = ?1"),
                    info);
            });
            return result;
        });
}

} // namespace localserver::procedures
