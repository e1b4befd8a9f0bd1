#include "platform/localserver/Registry.h"

// The discounts granted on a stay, first granted first; no row for a stay without one.
namespace localserver::procedures {

void Register_Billing_sp_Billing_GetDiscountName()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_Billing_GetDiscountName"),
        [](ProcedureContext& context, const Arguments& args) {
            ProcedureResult result;
            result.results.append(context.Query(QStringLiteral("SELECT Description, Amount FROM Billing.tbBillDiscount "
                                                               "WHERE IDNum = ?1 ORDER BY rowid"),
                                                {args.value(0).toString().trimmed()}));
            return result;
        });
}

} // namespace localserver::procedures
