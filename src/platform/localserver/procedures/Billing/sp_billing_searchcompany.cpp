#include "platform/localserver/Registry.h"
#include "platform/localserver/Values.h"

// Companies of the build file ('criterion', type): type 1 the company with that account number, type 2 the
// company with that name, any other type those whose name or account number begins with the criterion (an
// empty one lists all), by name. Columns: Class (not shown by the lists), Company, AccountNum, Housestreet,
// Barangay, ZipCode.
namespace localserver::procedures {

void Register_Billing_sp_billing_searchcompany()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_billing_searchcompany"),
        [](ProcedureContext& context, const Arguments& args) {
            const QString criterion = args.value(0).toString().trimmed();
            const int type = IntArgument(args.value(1));
            QString where = QStringLiteral("Company LIKE ?1 || '%' OR AccountNum LIKE ?1 || '%'");
            if (type == 1)
                where = QStringLiteral("AccountNum = ?1");
            else if (type == 2)
                where = QStringLiteral("Company = ?1");
            ProcedureResult result;
            result.results.append(context.Query(
                QStringLiteral(
                    "SELECT Class, Company, AccountNum, Housestreet, Barangay, ZipCode FROM Build_File.tbCoCompany "
                    "WHERE %1 ORDER BY Company")
                    .arg(where),
                {criterion}));
            return result;
        });
}

} // namespace localserver::procedures
