#include "platform/localserver/Registry.h"
#include "platform/localserver/procedures/Billing/BatchWork.h"

// Admits a stay that is not on an invoice under a company account: one row (the account, its company
// name and identifier) when the stay's receivable belongs to that account or its partition gives the account a share,
// none otherwise.
namespace localserver::procedures {

void Register_Billing_TOLV_CheckNonInvoiceNumber()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("TOLV_CheckNonInvoiceNumber"),
        [](ProcedureContext& context, const Arguments& args) {
            ProcedureResult result;
            result.results.append(context.Query(
                QStringLiteral("SELECT m.AccountNum, %1 AS Company, %2 AS CompanyID FROM (SELECT a.AccountNum "
                               "FROM Billing.tbTolvMaster a WHERE a.AccountNum = ?1 AND a.IDNum = ?2 UNION SELECT "
                               "pa.AccountNum FROM Billing.tbTolvPartition pa WHERE pa.AccountNum = ?1 AND pa.IDNum = "
                               "?2 AND pa.IDNum IN (%3)) m LIMIT 1")
                    .arg(batchwork::CompanyNameExpression(QStringLiteral("m.AccountNum")),
                         batchwork::CompanyIdExpression(QStringLiteral("m.AccountNum")),
                         batchwork::PartitionStaysSql(QStringLiteral("?1"))),
                {args.value(0).toString().trimmed(), args.value(1).toString().trimmed()}));
            return result;
        });
}

} // namespace localserver::procedures
