#include "platform/localserver/Registry.h"

// Co-makers for the pick-list ('text'): the co-maker whose code is the text alone, when there is one;
// otherwise those whose last name or code begins with the text (an empty text lists all). Columns, read by
// position: Description (last name, comma and blank, first name, blank, middle name), Code, Relationship.
namespace localserver::procedures {

void Register_Billing_sp_Tolv_Load_CoMakers_Utility()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_Tolv_Load_CoMakers_Utility"),
        [](ProcedureContext& context, const Arguments& args) {
            const QString text = args.value(0).toString().trimmed();
            const bool exact =
                !text.isEmpty() &&
                !context.Scalar(QStringLiteral("SELECT Code FROM Billing.tbTolvCoMaker WHERE Code = ?1"), {text})
                     .isNull();
            ProcedureResult result;
            result.results.append(context.Query(
                QStringLiteral(
                    "SELECT ifnull(LastName,'') || ', ' || ifnull(FirstName,'') || ' ' || ifnull(MiddleName,'') "
                    "AS Description, Code, Relationship FROM Billing.tbTolvCoMaker "
                    "WHERE CASE WHEN ?2 THEN Code = ?1 "
                    "      ELSE ifnull(LastName,'') LIKE ?1 || '%' OR Code LIKE ?1 || '%' END "
                    "ORDER BY LastName, FirstName"),
                {text, exact ? 1 : 0}));
            return result;
        });
}

} // namespace localserver::procedures
