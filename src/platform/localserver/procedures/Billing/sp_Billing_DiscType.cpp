#include "platform/db/Recordset.h"
#include "platform/localserver/Registry.h"

// The discount types as the discount lists show them, "CC - NAME", by code. The windows ask with the
// list kind '3' and an empty filter; the embedded hospital keeps one list, so both only select it.
namespace localserver::procedures {

void Register_Billing_sp_Billing_DiscType()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_Billing_DiscType"),
                           [](ProcedureContext& context, const Arguments&) {
                               ProcedureResult result;
                               result.results.append(context.Query(QStringLiteral(
                                   "SELECT DiscountCode || ' - ' || DiscountName AS DiscountType, DiscountCode "
                                   "FROM Build_File.tbCoDiscountType ORDER BY DiscountCode")));
                               return result;
                           });
}

} // namespace localserver::procedures
