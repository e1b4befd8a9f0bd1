#include "platform/localserver/Registry.h"
#include "platform/localserver/Values.h"

// Towns by postal code ('criterion', '', type): type 3 the town of that postal code, any other type the towns
// whose name begins with the criterion. Columns: ZipCode, Town, Province.
namespace localserver::procedures {

void Register_Billing_sp_billing_searchzipcode()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_billing_searchzipcode"),
        [](ProcedureContext& context, const Arguments& args) {
            const QString where = IntArgument(args.value(2)) == 3 ? QStringLiteral("ZipCode = ?1")
                                                                  : QStringLiteral("ifnull(Town,'') LIKE ?1 || '%'");
            ProcedureResult result;
            result.results.append(context.Query(
                QStringLiteral("SELECT ZipCode, Town, Province FROM Build_File.tbcoAddress WHERE %1 ORDER BY Town")
                    .arg(where),
                {args.value(0).toString().trimmed()}));
            return result;
        });
}

} // namespace localserver::procedures
