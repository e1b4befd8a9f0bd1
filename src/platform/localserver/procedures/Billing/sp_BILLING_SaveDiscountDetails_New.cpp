#include "platform/localserver/Values.h"
#include "platform/localserver/procedures/Billing/DiscountItems.h"

// Stores one detail line of a stay's discount, by revenue: 'stay', 'type', 'department', discount, gross,
// 'control number', PhilHealth share, 'revenue code', 'account', ''. The type is kept as the detail's
// RevenueID, the code of the discount's credit line.
namespace localserver::procedures {

void Register_Billing_sp_BILLING_SaveDiscountDetails_New()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_BILLING_SaveDiscountDetails_New"),
        [](ProcedureContext& context, const Arguments& args) {
            const QStringList values =
                DiscountDetailValues(args, QStringLiteral("sp_BILLING_SaveDiscountDetails_New"), 9);
            auto text = [&](int i) { return values.value(i); };
            ProcedureResult result;
            result.rowsAffected = context.Execute(
                QStringLiteral("INSERT INTO Billing.tbBillingDiscountDetails (IDNum, RevenueID, Department, Amount, "
                               "Gross, ControlNum, PHIC, ItemRevenueID, AccountNum) "
                               "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)"),
                {text(0), text(1), text(2), MoneyAmount(text(3)).ToString(), MoneyAmount(text(4)).ToString(), text(5),
                 MoneyAmount(text(6)).ToString(), text(7), text(8)});
            return result;
        });
}

} // namespace localserver::procedures
