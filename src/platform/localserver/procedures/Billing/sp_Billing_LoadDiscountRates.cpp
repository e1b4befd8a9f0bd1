#include "platform/localserver/Registry.h"
#include "platform/localserver/procedures/Billing/DiscountItems.h"

// The rates of a discount type ('type', 'account', '', 'stay'), by position: revenue code, rate (percent),
// net-of-PhilHealth flag, special rate (percent). A rate given for the account comes before the general one of its
// revenue code. A type with rates set up gets one for the stay's package deal line too (unless it sets its own), at the
// rate of the charges the deal lowers.
namespace localserver::procedures {

void Register_Billing_sp_Billing_LoadDiscountRates()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_Billing_LoadDiscountRates"),
        [](ProcedureContext& context, const Arguments& args) {
            const QString byCode = QStringLiteral(
                "SELECT revenueid, coalesce(max(CASE WHEN AccountNum = ?2 THEN Rate END), max(CASE WHEN "
                "ifnull(AccountNum, '') = '' THEN Rate END)) AS Rate FROM "
                "Build_File.tbcoDiscountRates WHERE discounttype = ?1 AND (ifnull(AccountNum, '') = '' OR AccountNum = "
                "?2) GROUP BY revenueid");
            ProcedureResult result;
            result.results.append(context.Query(
                QStringLiteral("SELECT revenueid, ifnull(Rate, 0), ifnull(NetOfPHIC, 'N'), ifnull(SpecialRate, 0) FROM "
                               "(SELECT revenueid, Rate, NetOfPHIC, SpecialRate, ifnull(AccountNum, '') = '' AS "
                               "General FROM Build_File.tbcoDiscountRates WHERE discounttype = ?1 "
                               "AND (ifnull(AccountNum, '') = '' OR AccountNum = ?2) UNION ALL SELECT e.revenueid, "
                               "e.Rate, 'N', 0, 1 FROM (%1) e WHERE EXISTS (SELECT 1 FROM (%2) x) AND e.revenueid NOT "
                               "IN (SELECT x.revenueid FROM (%2) x)) ORDER BY revenueid, General")
                    .arg(PackageDealRateSql(byCode, QStringLiteral("?3")), byCode),
                {args.value(0).toString().trimmed(), args.value(1).toString().trimmed(),
                 args.value(3).toString().trimmed()}));
            return result;
        });
}

} // namespace localserver::procedures
