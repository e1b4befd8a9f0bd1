#include "platform/localserver/procedures/Billing/DiscountItems.h"

// The stay's billed lines for a discount type ('stay', '', 'type'), grouped by revenue code.
namespace localserver::procedures {

void Register_Billing_spBilling_SearchItemsForDiscount()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("spBilling_SearchItemsForDiscount"),
        [](ProcedureContext& context, const Arguments& args) { return SearchDiscountItems(context, args, false); });
}

} // namespace localserver::procedures
