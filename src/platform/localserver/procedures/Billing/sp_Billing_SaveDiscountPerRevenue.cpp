#include "platform/localserver/Registry.h"

// Completes the per-item details of a discount ('stay', 'control number', 'type', 'account'): each takes
// the account and the department of its revenue code, as the per-revenue details carry them.
namespace localserver::procedures {

void Register_Billing_sp_Billing_SaveDiscountPerRevenue()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_Billing_SaveDiscountPerRevenue"),
        [](ProcedureContext& context, const Arguments& args) {
            auto text = [&](int i) { return args.value(i).toString().trimmed(); };
            ProcedureResult result;
            result.rowsAffected = context.Execute(
                QStringLiteral("UPDATE Billing.tbBillingDiscountDetails SET AccountNum = ?4, Department = "
                               "(SELECT ItemName FROM Build_File.tbCoRevenueCode r WHERE r.RevenueID = "
                               "tbBillingDiscountDetails.ItemRevenueID) "
                               "WHERE IDNum = ?1 AND ControlNum = ?2 AND RevenueID = ?3"),
                {text(0), text(1), text(2), text(3)});
            return result;
        });
}

} // namespace localserver::procedures
