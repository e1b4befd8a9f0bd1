#include "platform/localserver/Registry.h"

// The second HMO of a stay: the secondary account its HMO allocation names, with the company's name
// (NULL for an account the company list lacks); no row when the stay has none.
namespace localserver::procedures {

void Register_Billing_Billing_GetHMO2()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("Billing_GetHMO2"),
        [](ProcedureContext& context, const Arguments& args) {
            ProcedureResult result;
            result.results.append(context.Query(
                QStringLiteral("SELECT H.SecondaryAccount AS AccountNum, C.Company AS Company "
                               "FROM (SELECT max(SecondaryAccount) AS SecondaryAccount FROM Billing.tbBillHMOCharges "
                               "WHERE IDNum = ?1 AND trim(ifnull(SecondaryAccount, '')) <> '') H "
                               "LEFT JOIN Build_File.tbCoCompany C ON C.AccountNum = H.SecondaryAccount "
                               "WHERE H.SecondaryAccount IS NOT NULL"),
                {args.value(0).toString().trimmed()}));
            return result;
        });
}

} // namespace localserver::procedures
