#include "platform/localserver/Registry.h"

// The letter of authority of a stay and account ('stay', 'account'): no row when it has none.
namespace localserver::procedures {

void Register_Billing_Billing_LoadLOAInfo()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("Billing_LoadLOAInfo"),
        [](ProcedureContext& context, const Arguments& args) {
            ProcedureResult result;
            result.results.append(context.Query(
                QStringLiteral("SELECT IDNum, ApprovalNo, LOAAmount, LOADateInformed, LOAReceiver, LOADateReceived, "
                               "LOAStatus, LOARemarks, AccountNum, ControlNum FROM Billing.tbTolvLOAInfo "
                               "WHERE IDNum = ?1 AND AccountNum = ?2"),
                {args.value(0).toString().trimmed(), args.value(1).toString().trimmed()}));
            return result;
        });
}

} // namespace localserver::procedures
