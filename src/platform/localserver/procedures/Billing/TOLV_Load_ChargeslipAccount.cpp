#include "platform/localserver/Registry.h"

// The account a pharmacy or supply-room charge slip is charged to: 'reference number'. One row
// (AccountNum, AccountName: the company's name, "PERSONAL" for a hospital number), none when no stock
// card line carries the number. The account is the one the slip's receivable lines are owed by (the one owing most
// of it), as a stay given another account or a partition leaves them; the stock card's, which no move of the stay
// changes, only for a slip with no line on the bill yet.
namespace localserver::procedures {

void Register_Billing_TOLV_Load_ChargeslipAccount()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("TOLV_Load_ChargeslipAccount"),
        [](ProcedureContext& context, const Arguments& args) {
            ProcedureResult result;
            result.results.append(context.Query(
                QStringLiteral(
                    "SELECT x.AccountNum, coalesce(c.Company, CASE WHEN m.HospNum IS NOT NULL THEN 'PERSONAL' END) "
                    "AS AccountName FROM (SELECT coalesce((SELECT l.AccountNum FROM Billing.tbTolvLedger l "
                    "WHERE l.IDNum = s.IDNum AND l.RefNum = s.RefNum AND l.LineTable IN ('I', 'O') "
                    "GROUP BY upper(trim(l.AccountNum)) ORDER BY total(l.Amount) DESC LIMIT 1), s.AccountNum) "
                    "AS AccountNum FROM Inventory.tbinvstockcard s WHERE s.RefNum = ?1 LIMIT 1) x "
                    "LEFT JOIN Build_File.tbCoCompany c ON c.AccountNum = x.AccountNum "
                    "LEFT JOIN Patient_Data.tbMaster m ON m.HospNum = x.AccountNum"),
                {args.value(0).toString().trimmed()}));
            return result;
        });
}

} // namespace localserver::procedures
