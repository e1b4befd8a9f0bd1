#include "platform/localserver/Registry.h"

// The account a pharmacy or supply-room charge slip is charged to: 'reference number'. One row
// (AccountNum, AccountName: the company's name, "PERSONAL" for a hospital number), none when no stock
// card line carries the number.
namespace localserver::procedures {

void Register_Billing_TOLV_Load_ChargeslipAccount()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("TOLV_Load_ChargeslipAccount"),
        [](ProcedureContext& context, const Arguments& args) {
            ProcedureResult result;
            result.results.append(context.Query(
                QStringLiteral(
                    "SELECT s.AccountNum, coalesce(c.Company, CASE WHEN m.HospNum IS NOT NULL THEN 'PERSONAL' END) "
                    "AS AccountName FROM Inventory.tbinvstockcard s "
                    "LEFT JOIN Build_File.tbCoCompany c ON c.AccountNum = s.AccountNum "
                    "LEFT JOIN Patient_Data.tbMaster m ON m.HospNum = s.AccountNum "
                    "WHERE s.RefNum = ?1 LIMIT 1"),
                {args.value(0).toString().trimmed()}));
            return result;
        });
}

} // namespace localserver::procedures
