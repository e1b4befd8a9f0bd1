#include "platform/localserver/Registry.h"

// The credit limit of a stay's receivable header and the check, card and LOA amounts that make it up;
// no row when the stay has no header.
namespace localserver::procedures {

void Register_Billing_spTolv_Search_CreditLimit()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("spTolv_Search_CreditLimit"),
        [](ProcedureContext& context, const Arguments& args) {
            ProcedureResult result;
            result.results.append(context.Query(
                QStringLiteral("SELECT CreditLimit AS Creditline, CheckAmount AS \"Check\", CardAmount AS Card, "
                               "LOAAmount AS loa FROM Billing.tbTolvMaster WHERE IDNum = ?1"),
                {args.value(0).toString().trimmed()}));
            return result;
        });
}

} // namespace localserver::procedures
