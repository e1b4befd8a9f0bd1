#include "platform/documents/StandingDiscounts.h"
#include "platform/localserver/Registry.h"

// The discounts a stay carries, first granted first, each with its type's name (Description) and what it takes off
// (Amount), read from the stay's lines by the one definition of a standing discount; after them the discounts an
// older record names without a control number. No row for a stay without one.
namespace localserver::procedures {

void Register_Billing_sp_Billing_GetDiscountName()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_Billing_GetDiscountName"),
        [](ProcedureContext& context, const Arguments& args) {
            ProcedureResult result;
            result.results.append(context.Query(
                QStringLiteral("SELECT Description, Amount FROM (SELECT ifnull(t.DiscountName, s.DiscountType) AS "
                               "Description, s.Amount AS Amount, 0 AS Kept, s.Granted AS Granted, 0 AS Row FROM (%1) s "
                               "LEFT JOIN Build_File.tbcoDiscountType t ON t.DiscountCode = s.DiscountType "
                               "UNION ALL SELECT Description, Amount, 1, NULL, rowid FROM Billing.tbBillDiscount WHERE "
                               "IDNum = ?1 AND trim(ifnull(RefNum, '')) = '') ORDER BY Kept, Granted, Row")
                    .arg(documents::StandingDiscountsSql(documents::EmbeddedTables(), QStringLiteral("?1"))),
                {args.value(0).toString().trimmed()}));
            return result;
        });
}

} // namespace localserver::procedures
