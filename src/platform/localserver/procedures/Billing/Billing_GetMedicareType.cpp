/*
 * Registers a lookup that passes the trimmed stay number to one query and hands its rows back as a
 * single result set.
 */
#include "platform/localserver/Registry.h"

// The Medicare type of a stay; no row when none is kept.
namespace localserver::procedures {

void Register_Billing_Billing_GetMedicareType()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("Billing_GetMedicareType"),
                           [](ProcedureContext& context, const Arguments& args) {
                               ProcedureResult result;
                               // A member row whose type is null is filtered out, so it looks the
                               // same to the caller as a stay with no member row.
                               result.results.append(context.Query(
                                   QStringLiteral("SELECT MedicareType FROM Billing.tbBillPHICMember WHERE IDNum = ?1 "
                                                  "AND MedicareType IS NOT NULL"),
                                   {args.value(0).toString().trimmed()}));
                               return result;
                           });
}

} // namespace localserver::procedures
