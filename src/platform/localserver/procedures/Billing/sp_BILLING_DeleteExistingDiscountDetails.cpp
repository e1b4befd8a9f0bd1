#include "platform/localserver/Registry.h"

// Removes the discount details of a stay's revenue code ('stay', 'revenue code'), before a new line of
// that code is posted.
namespace localserver::procedures {

void Register_Billing_sp_BILLING_DeleteExistingDiscountDetails()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_BILLING_DeleteExistingDiscountDetails"),
                           [](ProcedureContext& context, const Arguments& args) {
                               ProcedureResult result;
                               result.rowsAffected = context.Execute(
                                   QStringLiteral("DELETE FROM Billing.tbBillingDiscountDetails WHERE IDNum = ?1 "
                                                  "AND RevenueID = ?2"),
                                   {args.value(0).toString().trimmed(), args.value(1).toString().trimmed()});
                               return result;
                           });
}

} // namespace localserver::procedures
