#include "platform/localserver/Registry.h"

// The saved figures of the credit-and-collection report, by account name: each account's name and
// class from the company file (NULL for a number the file does not know), its beginning balance,
// receivables and collection as saved.
namespace localserver::procedures {

void Register_Billing_sp_Tolv_Search_Upload_Data_For_tbTolvCreditAndCollectionReportForJEX_Main()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"),
        QStringLiteral("sp_Tolv_Search_Upload_Data_For_tbTolvCreditAndCollectionReportForJEX_Main"),
        [](ProcedureContext& context, const Arguments&) {
            ProcedureResult result;
            result.results.append(context.Query(
                QStringLiteral("SELECT C.Company AS AccountName, U.AccountNum, C.Class, U.BeginningBalance, U.AR, "
                               "U.Collection FROM Billing.tbTolvCreditAndCollectionReportForJEX U "
                               "LEFT JOIN Build_File.tbCoCompany C ON C.AccountNum = U.AccountNum "
                               "ORDER BY C.Company, U.AccountNum"),
                {}));
            return result;
        });
}

} // namespace localserver::procedures
