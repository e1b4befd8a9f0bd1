#include "platform/localserver/procedures/Billing/DiscountItems.h"

// The stay's lines per item for a discount type, as Billing_InsertSeniorDiscount prepared them; and the same
// lines by category: supplies (CS), medicines (PH) and procedures (every other revenue).
namespace localserver::procedures {

void Register_Billing_spBilling_SearchItemsForDiscount_PerItem()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("spBilling_SearchItemsForDiscount_PerItem"),
        [](ProcedureContext& context, const Arguments& args) { return SearchDiscountItems(context, args, true); });
    const struct {
        const char* suffix;
        const char* revenues;
    } categories[] = {
        {"CS", "l.RevenueID = 'CS'"}, {"PH", "l.RevenueID = 'PH'"}, {"Proc", "l.RevenueID NOT IN ('CS', 'PH')"}};
    for (const auto& category : categories) {
        const QString revenues = QString::fromLatin1(category.revenues);
        Registry::AddProcedure(QStringLiteral("Billing"),
                               QStringLiteral("spBilling_SearchItemsForDiscount_PerItem_") +
                                   QLatin1String(category.suffix),
                               [revenues](ProcedureContext& context, const Arguments& args) {
                                   return SearchDiscountItems(context, args, true, revenues);
                               });
    }
}

} // namespace localserver::procedures
