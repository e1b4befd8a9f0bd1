#include "platform/localserver/Registry.h"

// The doctor build file's look-ups, both ('mode', 'text') with the columns Code and Description:
// '1' the entry whose code or name is exactly the text, '2' those whose code or name starts with it.
// Help_SearchSpecialization reads the specializations, Help_SearchDoctorsCategory the doctor categories.
namespace localserver::procedures {

namespace {

ProcedureFn lookUp(const QString& table, const QString& code, const QString& name)
{
    return [=](ProcedureContext& context, const Arguments& args) {
        const bool exact = args.value(0).toString().trimmed() == QLatin1String("1");
        const QString columns =
            QStringLiteral("SELECT %1 AS Code, %2 AS Description FROM Build_File.%3 WHERE ").arg(code, name, table);
        ProcedureResult result;
        result.results.append(context.Query(
            columns + (exact ? QStringLiteral("%1 = ?1 OR %2 = ?1").arg(code, name)
                             : QStringLiteral("%1 LIKE ?1 || '%' OR %2 LIKE ?1 || '%' ORDER BY %2").arg(code, name)),
            {args.value(1).toString().trimmed()}));
        return result;
    };
}

} // namespace

void Register_Build_File_DoctorLookups()
{
    Registry::AddProcedure(QStringLiteral("Build_File"), QStringLiteral("Help_SearchSpecialization"),
                           lookUp(QStringLiteral("tbCoSpecialization"), QStringLiteral("SpecializationID"),
                                  QStringLiteral("Specialization")));
    Registry::AddProcedure(
        QStringLiteral("Build_File"), QStringLiteral("Help_SearchDoctorsCategory"),
        lookUp(QStringLiteral("tbCoDocCategory"), QStringLiteral("CategoryID"), QStringLiteral("Category")));
}

} // namespace localserver::procedures
