#include "platform/localserver/Registry.h"
#include "platform/receivable/Guarantors.h"

// The accounts that pay one stay ('stay'): the receivable header's account and the stay's
// guarantors (the account of the stay each answers for), each with its company's name ("PERSONAL" for an account that
// is no company). Columns Company and Code (the account number).
namespace localserver::procedures {

void Register_Billing_sp_Tolv_SearchMultipleCompany()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_Tolv_SearchMultipleCompany"),
        [](ProcedureContext& context, const Arguments& args) {
            ProcedureResult result;
            result.results.append(context.Query(
                QStringLiteral("SELECT ifnull(c.Company, 'PERSONAL') AS Company, a.AccountNum AS Code FROM ("
                               " SELECT AccountNum, 0 AS Ord FROM Billing.tbTolvMaster WHERE IDNum = ?1 AND "
                               "ifnull(AccountNum,'') <> ''"
                               " UNION"
                               " SELECT AccountNum, 1 AS Ord FROM (") +
                    receivable::EmbeddedGuarantorsSql() +
                    QStringLiteral(") g WHERE IDNum = ?1 AND ifnull(AccountNum,'') <> ''"
                                   ") a LEFT JOIN Build_File.tbCoCompany c ON c.AccountNum = a.AccountNum "
                                   "GROUP BY a.AccountNum ORDER BY min(a.Ord), a.AccountNum"),
                {args.value(0).toString().trimmed()}));
            return result;
        });
}

} // namespace localserver::procedures
