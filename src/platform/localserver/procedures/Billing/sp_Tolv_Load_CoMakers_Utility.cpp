#include "platform/localserver/Registry.h"

// Co-makers for the pick-list ('text'): those whose last name or code begins with the text.
// Columns: CoMaker (last name, comma and blank, first name, blank, middle name), Code, Relationship.
namespace localserver::procedures {

void Register_Billing_sp_Tolv_Load_CoMakers_Utility()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_Tolv_Load_CoMakers_Utility"),
        [](ProcedureContext& context, const Arguments& args) {
            ProcedureResult result;
            result.results.append(context.Query(
                QStringLiteral(
                    "SELECT ifnull(LastName,'') || ', ' || ifnull(FirstName,'') || ' ' || ifnull(MiddleName,'') "
                    "AS CoMaker, Code, Relationship FROM Billing.tbTolvCoMaker "
                    "WHERE ifnull(LastName,'') LIKE ?1 || '%' OR Code LIKE ?1 || '%' ORDER BY LastName, FirstName"),
                {args.value(0).toString().trimmed()}));
            return result;
        });
}

} // namespace localserver::procedures
