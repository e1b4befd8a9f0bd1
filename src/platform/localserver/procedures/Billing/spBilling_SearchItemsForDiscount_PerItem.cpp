#include "platform/localserver/procedures/Billing/DiscountItems.h"

// The stay's lines per item for a discount type, as Billing_InsertSeniorDiscount prepared them.
namespace localserver::procedures {

void Register_Billing_spBilling_SearchItemsForDiscount_PerItem()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("spBilling_SearchItemsForDiscount_PerItem"),
        [](ProcedureContext& context, const Arguments& args) { return SearchDiscountItems(context, args, true); });
}

} // namespace localserver::procedures
