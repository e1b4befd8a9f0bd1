#include "platform/localserver/procedures/Billing/DiscountItems.h"

// The stay's billed lines for a discount type where PhilHealth is posted by the PNF switch; the embedded server keeps
// one PhilHealth share per revenue code, so the lines are those of the plain search.
namespace localserver::procedures {

void Register_Billing_spBilling_SearchItemsForDiscount_PHICPNF()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("spBilling_SearchItemsForDiscount_PHICPNF"),
        [](ProcedureContext& context, const Arguments& args) { return SearchDiscountItems(context, args, false); });
}

} // namespace localserver::procedures
