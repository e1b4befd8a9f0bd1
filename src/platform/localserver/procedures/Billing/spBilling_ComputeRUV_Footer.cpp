#include "platform/localserver/Registry.h"

// The RUV computations of a stay's procedures (tbBillRUVFooter), in their order: Footer (the
// computation) and RUVDescription (the procedure done).
namespace localserver::procedures {

void Register_Billing_spBilling_ComputeRUV_Footer()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("spBilling_ComputeRUV_Footer"),
                           [](ProcedureContext& context, const Arguments& args) {
                               ProcedureResult result;
                               result.results << context.Query(
                                   QStringLiteral("SELECT Footer, RUVDescription FROM Billing.tbBillRUVFooter "
                                                  "WHERE IDNum = ?1 ORDER BY SeqNum, rowid"),
                                   {args.value(0).toString().trimmed()});
                               return result;
                           });
}

} // namespace localserver::procedures
