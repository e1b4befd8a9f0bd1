#include "platform/localserver/Registry.h"

// The discounts of a type that a stay carries ('stay', 'type'), each saved and not reversed since: its control number
// (RefNum) and amount, the one saved last first; no row when there is none.
namespace localserver::procedures {

void Register_Billing_sp_Billing_SearchComputedDiscount()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_Billing_SearchComputedDiscount"),
                           [](ProcedureContext& context, const Arguments& args) {
                               ProcedureResult result;
                               result.results.append(context.Query(
                                   QStringLiteral("SELECT RefNum, Amount FROM Billing.tbBillDiscount "
                                                  "WHERE IDNum = ?1 AND RevenueID = ?2 ORDER BY rowid DESC"),
                                   {args.value(0).toString().trimmed(), args.value(1).toString().trimmed()}));
                               return result;
                           });
}

} // namespace localserver::procedures
