#include "platform/localserver/Registry.h"

// Vendors of a class for the pick-list ('mode', 'text', 'class'; class "C" holds the disbursing
// officers): those whose name or code begins with the text. Columns: VendorName, VendorID (the code),
// VendorClass.
namespace localserver::procedures {

void Register_ACCOUNTING_sp_Search_Vend()
{
    Registry::AddProcedure(
        QStringLiteral("ACCOUNTING"), QStringLiteral("sp_Search_Vend"),
        [](ProcedureContext& context, const Arguments& args) {
            ProcedureResult result;
            result.results.append(context.Query(
                QStringLiteral("SELECT VendorName, VENDORID AS VendorID, VendorClass FROM ACCOUNTING.VEND "
                               "WHERE (ifnull(VendorName,'') LIKE ?1 || '%' OR VENDORID LIKE ?1 || '%') "
                               "AND (?2 = '' OR ifnull(VendorClass,'') = ?2) ORDER BY VendorName"),
                {args.value(1).toString().trimmed(), args.value(2).toString().trimmed()}));
            return result;
        });
}

} // namespace localserver::procedures
