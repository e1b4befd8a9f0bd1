#include "platform/localserver/Registry.h"

// Business classes for the pick-lists ('mode', 'text'): those whose name or code begins with the
// text. Columns: Description (the name), Code, ClassCode (the code again).
namespace localserver::procedures {

void Register_Billing_sp_TOLV_SearchBusinessClass()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_TOLV_SearchBusinessClass"),
        [](ProcedureContext& context, const Arguments& args) {
            ProcedureResult result;
            result.results.append(context.Query(
                QStringLiteral(
                    "SELECT Description, Code, Code AS ClassCode FROM Build_File.tbCoBusinessClass "
                    "WHERE ifnull(Description,'') LIKE ?1 || '%' OR Code LIKE ?1 || '%' ORDER BY Description"),
                {args.value(1).toString().trimmed()}));
            return result;
        });
}

} // namespace localserver::procedures
