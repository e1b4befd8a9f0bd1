#include "platform/documents/StandingDiscounts.h"
#include "platform/localserver/Registry.h"

// Removes the discount details of a stay's revenue code ('stay', 'revenue code'), before a new line of
// that code is posted. The details of a discount that still stands stay: they are what it lowered, charge by charge,
// and all that says which discount a doctors' share posted alone belongs to; a line of the type's code posted by hand
// beside it lowers nothing of it.
namespace localserver::procedures {

void Register_Billing_sp_BILLING_DeleteExistingDiscountDetails()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_BILLING_DeleteExistingDiscountDetails"),
        [](ProcedureContext& context, const Arguments& args) {
            ProcedureResult result;
            result.rowsAffected = context.Execute(
                QStringLiteral("DELETE FROM Billing.tbBillingDiscountDetails WHERE IDNum = ?1 AND RevenueID = ?2 AND "
                               "ifnull(ControlNum, '') NOT IN (SELECT s.RefNum FROM (%1) s)")
                    .arg(documents::StandingDiscountsSql(documents::EmbeddedTables(), QStringLiteral("?1"))),
                {args.value(0).toString().trimmed(), args.value(1).toString().trimmed()});
            return result;
        });
}

} // namespace localserver::procedures
