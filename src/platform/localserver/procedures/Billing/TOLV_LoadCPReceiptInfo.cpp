#include "platform/localserver/Registry.h"
#include "platform/localserver/procedures/Billing/BatchWork.h"

// A company's lump-sum receipt: Status ('C' cancelled), AccountNum, Company, UnAllocatedamount (what the
// allocations have not drawn yet), TransDate and ReceiptAmount. No row for an unknown receipt.
namespace localserver::procedures {

void Register_Billing_TOLV_LoadCPReceiptInfo()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("TOLV_LoadCPReceiptInfo"),
        [](ProcedureContext& context, const Arguments& args) {
            ProcedureResult result;
            result.results.append(context.Query(
                QStringLiteral("SELECT ifnull(l.Status,'') AS Status, l.AccountNum, %1 AS Company, "
                               "l.Amount AS UnAllocatedamount, l.TransDate, "
                               "ifnull((SELECT max(o.Amount) FROM Billing.tbCashORMaster o WHERE o.RefNum = l.RefNum), "
                               "l.Amount) AS ReceiptAmount FROM Billing.tbCashLumpSum l WHERE l.RefNum = ?1")
                    .arg(batchwork::CompanyNameExpression(QStringLiteral("l.AccountNum"))),
                {args.value(0).toString().trimmed()}));
            return result;
        });
}

} // namespace localserver::procedures
