#include "platform/documents/StandingDiscounts.h"
#include "platform/localserver/Registry.h"

// The special-rate discounts saved for a stay and type ('stay', 'type'), by department: department code,
// description, amount and discount; the details of the discounts of the type that still stand.
namespace localserver::procedures {

void Register_Billing_spTolv_LoadSpecialDiscount()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("spTolv_LoadSpecialDiscount"),
        [](ProcedureContext& context, const Arguments& args) {
            ProcedureResult result;
            result.results.append(context.Query(
                QStringLiteral("SELECT d.ItemRevenueID AS DepartmentID, "
                               "ifnull(r.ItemName, d.ItemRevenueID) AS Description, "
                               "sum(d.Gross) AS Amount, sum(d.Amount) AS Discount "
                               "FROM (%1) d "
                               "LEFT JOIN Build_File.tbCoRevenueCode r ON r.RevenueID = d.ItemRevenueID "
                               "WHERE d.RevenueID = ?2 AND d.IsSpecial = 1 "
                               "GROUP BY d.ItemRevenueID ORDER BY d.ItemRevenueID")
                    .arg(documents::StandingDetailsSql(documents::EmbeddedTables(), QStringLiteral("?1"))),
                {args.value(0).toString().trimmed(), args.value(1).toString().trimmed()}));
            return result;
        });
}

} // namespace localserver::procedures
