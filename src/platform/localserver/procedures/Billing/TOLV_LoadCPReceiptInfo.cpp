#include "platform/documents/CashierDocuments.h"
#include "platform/localserver/Registry.h"
#include "platform/localserver/procedures/Billing/BatchWork.h"

// A company's lump-sum receipt: Status ('C' when it holds no money, being cancelled), AccountNum, Company,
// UnAllocatedamount (what the allocations have not drawn yet), TransDate and ReceiptAmount. No row for an unknown
// receipt.
namespace localserver::procedures {

void Register_Billing_TOLV_LoadCPReceiptInfo()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("TOLV_LoadCPReceiptInfo"),
        [](ProcedureContext& context, const Arguments& args) {
            ProcedureResult result;
            result.results.append(context.Query(
                QStringLiteral("SELECT %2, l.AccountNum, %1 AS Company, "
                               "l.Amount AS UnAllocatedamount, l.TransDate, "
                               "ifnull((SELECT max(o.Amount) FROM Billing.tbCashORMaster o WHERE o.RefNum = l.RefNum), "
                               "l.Amount) AS ReceiptAmount FROM Billing.tbCashLumpSum l WHERE l.RefNum = ?1")
                    .arg(batchwork::CompanyNameExpression(QStringLiteral("l.AccountNum")),
                         documents::ReceiptStatusColumnSql(QStringLiteral("l.RefNum"),
                                                           QStringLiteral("Billing.tbCashLumpSum"))),
                {args.value(0).toString().trimmed()}));
            return result;
        });
}

} // namespace localserver::procedures
