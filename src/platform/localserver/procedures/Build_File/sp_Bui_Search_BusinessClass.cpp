#include "platform/localserver/Registry.h"

// Business classes ('criterion', 'type'): type 2 the class with that code, type 3 the class with that name,
// any other type those whose name begins with the criterion (an empty one lists all), by name. Columns:
// ClassID (not shown by the lists), Description (the name), Code.
namespace localserver::procedures {

void Register_Build_File_sp_Bui_Search_BusinessClass()
{
    Registry::AddProcedure(
        QStringLiteral("Build_File"), QStringLiteral("sp_Bui_Search_BusinessClass"),
        [](ProcedureContext& context, const Arguments& args) {
            const QString criterion = args.value(0).toString().trimmed();
            const QString type = args.value(1).toString().trimmed();
            QString where = QStringLiteral("ifnull(Description,'') LIKE ?1 || '%'");
            if (type == QLatin1String("2"))
                where = QStringLiteral("Code = ?1");
            else if (type == QLatin1String("3"))
                where = QStringLiteral("Description = ?1");
            ProcedureResult result;
            result.results.append(context.Query(
                QStringLiteral("SELECT Code AS ClassID, Description, Code FROM Build_File.tbCoBusinessClass WHERE %1 "
                               "ORDER BY Description")
                    .arg(where),
                {criterion}));
            return result;
        });
}

} // namespace localserver::procedures
