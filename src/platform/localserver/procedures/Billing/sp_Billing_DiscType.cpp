#include "platform/localserver/Registry.h"

// The discount types in force, each as its code, " - " and its name ("CF - SENIOR CITIZEN"), by code.
namespace localserver::procedures {

void Register_Billing_sp_Billing_DiscType()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_Billing_DiscType"),
                           [](ProcedureContext& context, const Arguments&) {
                               ProcedureResult result;
                               result.results.append(context.Query(QStringLiteral(
                                   "SELECT DiscountCode || ' - ' || ifnull(DiscountName, '') AS DiscountType "
                                   "FROM Build_File.tbcoDiscountType WHERE ifnull(RecordStatus, 'A') = 'A' "
                                   "ORDER BY DiscountCode")));
                               return result;
                           });
}

} // namespace localserver::procedures
