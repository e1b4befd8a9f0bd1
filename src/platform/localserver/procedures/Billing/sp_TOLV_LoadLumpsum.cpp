#include "platform/documents/CashierDocuments.h"
#include "platform/localserver/Registry.h"

// A lump-sum receipt by OR number: CollectorID, CollectorName, AccountNum, Company and TransDate (empty texts
// where the receipt has none). A cancelled receipt is no longer one to correct: no row.
namespace localserver::procedures {

void Register_Billing_sp_TOLV_LoadLumpsum()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_TOLV_LoadLumpsum"),
        [](ProcedureContext& context, const Arguments& args) {
            ProcedureResult result;
            result.results.append(context.Query(
                QStringLiteral("SELECT ifnull(l.CollectorID, '') AS CollectorID, ifnull(k.Name, '') AS CollectorName, "
                               "       ifnull(l.AccountNum, '') AS AccountNum, ifnull(c.Company, '') AS Company, "
                               "       l.TransDate AS TransDate "
                               "FROM Billing.tbCashLumpSum l "
                               "LEFT JOIN Billing.tbCashCollector k ON k.CollectorID = l.CollectorID "
                               "LEFT JOIN Build_File.tbCoCompany c ON c.AccountNum = l.AccountNum "
                               "WHERE l.RefNum = ?1 AND %1")
                    .arg(documents::ReceiptHoldsMoneySql(QStringLiteral("l.RefNum"),
                                                         QStringLiteral("Billing.tbCashLumpSum"))),
                {args.value(0).toString().trimmed()}));
            return result;
        });
}

} // namespace localserver::procedures
