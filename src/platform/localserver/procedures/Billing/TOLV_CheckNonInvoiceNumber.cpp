#include "platform/localserver/Registry.h"
#include "platform/localserver/procedures/Billing/BatchWork.h"
#include "platform/receivable/LineAccount.h"

// Admits a stay that is not on an invoice under a company account: one row (the account, its company
// name and identifier) when the account has receivable lines of the stay, none otherwise.
namespace localserver::procedures {

void Register_Billing_TOLV_CheckNonInvoiceNumber()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("TOLV_CheckNonInvoiceNumber"),
        [](ProcedureContext& context, const Arguments& args) {
            ProcedureResult result;
            result.results.append(context.Query(
                QStringLiteral("SELECT m.AccountNum, %1 AS Company, %2 AS CompanyID FROM (SELECT ?1 AS "
                               "AccountNum) m WHERE ?2 IN %3")
                    .arg(batchwork::CompanyNameExpression(QStringLiteral("m.AccountNum")),
                         batchwork::CompanyIdExpression(QStringLiteral("m.AccountNum")),
                         receivable::StaysOfAccountSql(QStringLiteral("Billing.tbTolvLedger"), QStringLiteral("?1"))),
                {args.value(0).toString().trimmed(), args.value(1).toString().trimmed()}));
            return result;
        });
}

} // namespace localserver::procedures
