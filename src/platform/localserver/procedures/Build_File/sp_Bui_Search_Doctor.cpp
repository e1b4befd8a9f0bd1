#include "platform/localserver/Registry.h"

// The doctor build file's searches ('code', '', '', 'mode'):
//  '3'  every doctor by name: the code again (a column the list hides), the name as listed, the code,
//       the licence and the tax number;
//  '1'  one doctor by code, with the record's columns and the specialization and category names;
//  '2'  the doctors of the last, first and middle name given in the first three values.
namespace localserver::procedures {

namespace {

const char* const kRecord = "SELECT d.*, s1.Specialization AS Specialization, s2.Specialization AS Specialization2, "
                            "s3.Specialization AS Specialization3, c.Category AS Category FROM Build_File.tbCoDoctor d "
                            "LEFT JOIN Build_File.tbCoSpecialization s1 ON s1.SpecializationID = d.SpecializationID "
                            "LEFT JOIN Build_File.tbCoSpecialization s2 ON s2.SpecializationID = d.SpecializationID2 "
                            "LEFT JOIN Build_File.tbCoSpecialization s3 ON s3.SpecializationID = d.SpecializationID3 "
                            "LEFT JOIN Build_File.tbCoDocCategory c ON c.CategoryID = d.CategoryID ";

} // namespace

void Register_Build_File_sp_Bui_Search_Doctor()
{
    Registry::AddProcedure(
        QStringLiteral("Build_File"), QStringLiteral("sp_Bui_Search_Doctor"),
        [](ProcedureContext& context, const Arguments& args) {
            ProcedureResult result;
            const QString mode = args.value(3).toString().trimmed();
            const QString code = args.value(0).toString().trimmed();
            if (mode == QLatin1String("3")) {
                result.results.append(context.Query(
                    QStringLiteral("SELECT DoctorID AS ID, trim(ifnull(LastName,'')) || ', ' || "
                                   "trim(ifnull(FirstName,'')) || ' ' || trim(ifnull(MiddleName,'')) AS Doctor, "
                                   "DoctorID AS Code, License, TaxNumber FROM Build_File.tbCoDoctor "
                                   "ORDER BY Doctor, DoctorID"),
                    {}));
            } else if (mode == QLatin1String("2")) {
                result.results.append(context.Query(
                    QString::fromLatin1(kRecord) +
                        QStringLiteral("WHERE ifnull(d.LastName,'') = ?1 AND ifnull(d.FirstName,'') = ?2 AND "
                                       "ifnull(d.MiddleName,'') = ?3"),
                    {code, args.value(1).toString().trimmed(), args.value(2).toString().trimmed()}));
            } else {
                result.results.append(
                    context.Query(QString::fromLatin1(kRecord) + QStringLiteral("WHERE d.DoctorID = ?1"), {code}));
            }
            return result;
        });
}

} // namespace localserver::procedures
