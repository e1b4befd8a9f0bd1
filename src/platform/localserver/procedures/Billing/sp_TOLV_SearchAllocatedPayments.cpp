#include "platform/documents/CashierDocuments.h"
#include "platform/localserver/Registry.h"

// The lump-sum receipts whose OR number begins with the text given (every one for an empty text), with
// ORNum, AccountNum, Company, TransDate (mm/dd/yyyy), CheckNum, Amount, CollectorID and CompanyID. For an
// allocation ("P") the receipts with a lump sum left, Amount being what is left; for an adjustment ("A")
// the receipts of which a part was allocated, Amount being that part. A cancelled receipt holds no money: it is never
// offered to be spent, while what was allocated from it before it was cancelled can still be taken back.
namespace localserver::procedures {

void Register_Billing_sp_TOLV_SearchAllocatedPayments()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_TOLV_SearchAllocatedPayments"),
        [](ProcedureContext& context, const Arguments& args) {
            const bool adjustment =
                args.value(1).toString().trimmed().compare(QLatin1String("A"), Qt::CaseInsensitive) == 0;
            const QString amount = adjustment ? QStringLiteral("ifnull(o.Amount, 0) - ifnull(l.Amount, 0)")
                                              : QStringLiteral("ifnull(l.Amount, 0)");
            ProcedureResult result;
            result.results.append(context.Query(
                QStringLiteral(
                    "SELECT l.RefNum AS ORNum, l.AccountNum AS AccountNum, ifnull(c.Company, '') AS Company, "
                    "       ifnull(strftime('%m/%d/%Y', l.TransDate), '') AS TransDate, "
                    "       ifnull(l.CheckNum, '') AS CheckNum, CAST(round(%1, 4) AS REAL) AS Amount, "
                    "       ifnull(l.CollectorID, '') AS CollectorID, ifnull(l.CompanyID, '') AS CompanyID "
                    "FROM Billing.tbCashLumpSum l "
                    "LEFT JOIN (SELECT RefNum, sum(Amount) AS Amount FROM Billing.tbCashORMaster GROUP BY RefNum) o "
                    "       ON o.RefNum = l.RefNum "
                    "LEFT JOIN Build_File.tbCoCompany c ON c.AccountNum = l.AccountNum "
                    "WHERE l.RefNum LIKE ?1 || '%' ESCAPE '\\' AND round(%1, 4) > 0 AND (%2 OR %3) "
                    "ORDER BY l.RefNum")
                    .arg(amount, adjustment ? QStringLiteral("1 = 1") : QStringLiteral("1 = 0"),
                         documents::ReceiptHoldsMoneySql(QStringLiteral("l.RefNum"),
                                                         QStringLiteral("Billing.tbCashLumpSum"))),
                {args.value(0)
                     .toString()
                     .trimmed()
                     .replace(QLatin1Char('\\'), QLatin1String("\\\\"))
                     .replace(QLatin1Char('%'), QLatin1String("\\%"))
                     .replace(QLatin1Char('_'), QLatin1String("\\_"))}));
            return result;
        });
}

} // namespace localserver::procedures
