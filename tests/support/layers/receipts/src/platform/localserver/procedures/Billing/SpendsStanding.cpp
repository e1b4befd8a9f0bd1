// A procedure that offers only the receipts holding money, and asks whether a number is taken.
#include "platform/documents/CashierDocuments.h"
#include "platform/localserver/Registry.h"

namespace localserver::procedures {

void Register_Billing_SpendsStanding()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("SpendsStanding"),
        [](ProcedureContext& context, const Arguments& args) {
            ProcedureResult result;
            result.results.append(
                context.Query(QStringLiteral("SELECT l.RefNum, l.Amount FROM Billing.tbCashLumpSum l WHERE %1")
                                  .arg(documents::ReceiptHoldsMoneySql(QStringLiteral("l.RefNum"),
                                                                       QStringLiteral("Billing.tbCashLumpSum")))));
            // no receipt's money: whether the number is taken, cancelled or not
            result.results.append(context.Query(
                QStringLiteral("SELECT RefNum FROM Billing.tbCashORMaster WHERE RefNum = ?1"), {args.value(0)}));
            return result;
        });
}

} // namespace localserver::procedures
