#include "platform/localserver/Registry.h"

// Companies for the pick-lists ('mode', 'text'): those whose name or account number begins with the
// text. Columns: Company (the name), Code (the account number), Class.
namespace localserver::procedures {

void Register_Billing_sp_TOLV_SearchCompany()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_TOLV_SearchCompany"),
        [](ProcedureContext& context, const Arguments& args) {
            ProcedureResult result;
            result.results.append(context.Query(
                QStringLiteral("SELECT Company, AccountNum AS Code, Class FROM Build_File.tbCoCompany "
                               "WHERE ifnull(Company,'') LIKE ?1 || '%' OR AccountNum LIKE ?1 || '%' ORDER BY Company"),
                {args.value(1).toString().trimmed()}));
            return result;
        });
}

} // namespace localserver::procedures
