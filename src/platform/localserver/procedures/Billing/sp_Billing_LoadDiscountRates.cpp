#include "platform/localserver/Registry.h"

// The rates of a discount type ('type', 'account', '', 'stay'), by position: revenue code, rate (percent),
// net-of-PhilHealth flag, special rate (percent). A rate given for the account comes before the general one of its
// revenue code.
namespace localserver::procedures {

void Register_Billing_sp_Billing_LoadDiscountRates()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_Billing_LoadDiscountRates"),
        [](ProcedureContext& context, const Arguments& args) {
            ProcedureResult result;
            result.results.append(context.Query(
                QStringLiteral("SELECT revenueid, ifnull(Rate, 0), ifnull(NetOfPHIC, 'N'), ifnull(SpecialRate, 0) "
                               "FROM Build_File.tbcoDiscountRates WHERE discounttype = ?1 "
                               "AND (ifnull(AccountNum, '') = '' OR AccountNum = ?2) "
                               "ORDER BY revenueid, ifnull(AccountNum, '') = ''"),
                {args.value(0).toString().trimmed(), args.value(1).toString().trimmed()}));
            return result;
        });
}

} // namespace localserver::procedures
