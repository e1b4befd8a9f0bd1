#include "platform/localserver/Registry.h"
#include "platform/localserver/procedures/Billing/BatchWork.h"

// Admits a stay that is not on an invoice under a company account: one row (the account, its company
// name and identifier) when the stay's receivable belongs to that account, none otherwise.
namespace localserver::procedures {

void Register_Billing_TOLV_CheckNonInvoiceNumber()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("TOLV_CheckNonInvoiceNumber"),
        [](ProcedureContext& context, const Arguments& args) {
            ProcedureResult result;
            result.results.append(context.Query(
                QStringLiteral("SELECT m.AccountNum, %1 AS Company, %2 AS CompanyID FROM Billing.tbTolvMaster m "
                               "WHERE m.AccountNum = ?1 AND m.IDNum = ?2")
                    .arg(batchwork::CompanyNameExpression(QStringLiteral("m.AccountNum")),
                         batchwork::CompanyIdExpression(QStringLiteral("m.AccountNum"))),
                {args.value(0).toString().trimmed(), args.value(1).toString().trimmed()}));
            return result;
        });
}

} // namespace localserver::procedures
