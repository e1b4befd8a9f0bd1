#include "platform/documents/CashierDocuments.h"
#include "platform/localserver/Registry.h"

// A lump-sum payment by reference (OR) number, as its correction reads it: RefNum, Amount (what the receipt
// collected, as the collection lists print it), Allocated (what its allocations have drawn from it) and Lines (the
// lines the collection lists print it on). A cancelled receipt holds no money to correct: no row.
namespace localserver::procedures {

void Register_Billing_sp_TOLV_SearchlumpSum()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_TOLV_SearchlumpSum"),
        [](ProcedureContext& context, const Arguments& args) {
            ProcedureResult result;
            result.results.append(context.Query(
                QStringLiteral("SELECT RefNum, CAST(round(Collected, 4) AS REAL) AS Amount, "
                               "       CAST(round(Collected - Remaining, 4) AS REAL) AS Allocated, Lines "
                               "FROM (SELECT l.RefNum AS RefNum, ifnull(l.Amount, 0) AS Remaining, "
                               "             (SELECT count(*) FROM Billing.tbCashORMaster o "
                               "              WHERE o.RefNum = l.RefNum) AS Lines, "
                               "             ifnull((SELECT sum(o.Amount) FROM Billing.tbCashORMaster o "
                               "                     WHERE o.RefNum = l.RefNum), ifnull(l.Amount, 0)) AS Collected "
                               "      FROM Billing.tbCashLumpSum l WHERE l.RefNum = ?1 AND %1)")
                    .arg(documents::ReceiptHoldsMoneySql(QStringLiteral("l.RefNum"),
                                                         QStringLiteral("Billing.tbCashLumpSum"))),
                {args.value(0).toString().trimmed()}));
            return result;
        });
}

} // namespace localserver::procedures
