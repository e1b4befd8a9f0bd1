#include "platform/localserver/Values.h"
#include "platform/localserver/procedures/Billing/DiscountItems.h"

// Stores one detail line of a stay's discount, by item: 'stay', 'type', 'item', 'gross', 'discount',
// 'location', 'revenue code', 'control number', 'True' or 'False' for an item at its special rate.
namespace localserver::procedures {

void Register_Billing_sp_Billing_SaveDiscountedItems()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_Billing_SaveDiscountedItems"),
        [](ProcedureContext& context, const Arguments& args) {
            const QStringList values = DiscountDetailValues(args, QStringLiteral("sp_Billing_SaveDiscountedItems"), 9);
            auto text = [&](int i) { return values.value(i); };
            ProcedureResult result;
            result.rowsAffected = context.Execute(
                QStringLiteral("INSERT INTO Billing.tbBillingDiscountDetails (IDNum, RevenueID, ItemID, Gross, Amount, "
                               "LocationID, ItemRevenueID, ControlNum, IsSpecial) "
                               "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)"),
                {text(0), text(1), text(2), MoneyAmount(text(3)).ToString(), MoneyAmount(text(4)).ToString(), text(5),
                 text(6), text(7), text(8).compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ? 1 : 0});
            return result;
        });
}

} // namespace localserver::procedures
