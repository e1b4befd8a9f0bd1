#include "platform/localserver/Registry.h"

// A lump-sum payment by reference (OR) number: RefNum and Amount.
namespace localserver::procedures {

void Register_Billing_sp_TOLV_SearchlumpSum()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_TOLV_SearchlumpSum"),
                           [](ProcedureContext& context, const Arguments& args) {
                               ProcedureResult result;
                               result.results.append(context.Query(
                                   QStringLiteral("SELECT RefNum, Amount FROM Billing.tbCashLumpSum WHERE RefNum = ?1"),
                                   {args.value(0).toString().trimmed()}));
                               return result;
                           });
}

} // namespace localserver::procedures
