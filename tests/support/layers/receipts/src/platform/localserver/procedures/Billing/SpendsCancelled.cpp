// A procedure that offers a cancelled receipt to be spent: the second statement reads the lump sums without the
// rule.
#include "platform/documents/CashierDocuments.h"
#include "platform/localserver/Registry.h"

namespace localserver::procedures {

void Register_Billing_SpendsCancelled()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("SpendsCancelled"),
        [](ProcedureContext& context, const Arguments& args) {
            ProcedureResult result;
            result.results.append(
                context.Query(QStringLiteral("SELECT RefNum FROM Billing.tbCashORMaster o WHERE %1")
                                  .arg(documents::ReceiptHoldsMoneySql(QStringLiteral("o.RefNum"),
                                                                       QStringLiteral("Billing.tbCashLumpSum")))));
            result.results.append(context.Query(QStringLiteral("SELECT l.RefNum, l.Amount FROM Billing.tbCashLumpSum l "
                                                               "WHERE l.Amount > 0")));
            return result;
        });
}

} // namespace localserver::procedures
