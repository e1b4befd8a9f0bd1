#include "platform/db/Error.h"
#include "platform/localserver/Registry.h"

// Charges every stock card line of a charge slip to another account: 'reference number', 'account'.
// A blank value, or a number no line carries, is refused, so that nothing is reported saved in vain.
namespace localserver::procedures {

void Register_Billing_TOLV_UpdateChargeslipAccount()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("TOLV_UpdateChargeslipAccount"),
        [](ProcedureContext& context, const Arguments& args) {
            const QString refNum = args.value(0).toString().trimmed();
            const QString account = args.value(1).toString().trimmed();
            if (refNum.isEmpty() || account.isEmpty())
                throw db::Error(QStringLiteral("A charge slip needs its reference number and the new account."));
            ProcedureResult result;
            result.rowsAffected =
                context.Execute(QStringLiteral("UPDATE Inventory.tbinvstockcard SET AccountNum = ?2 WHERE RefNum = ?1"),
                                {refNum, account});
            if (result.rowsAffected == 0)
                throw db::Error(QStringLiteral("Charge slip %1 is not on file.").arg(refNum));
            return result;
        });
}

} // namespace localserver::procedures
