#include "platform/localserver/Registry.h"
#include "platform/localserver/Values.h"
#include "platform/localserver/procedures/Billing/PatientSearcherRows.h"

// Companies of the build file ('criterion', type): type 1 the company with that account number, type 2 the
// company with that name, any other type those whose name or account number begins with the criterion (an
// empty one lists all), by name; a name as a box types it, without the marks it cannot hold, case and trailing
// blanks aside. Columns: Class (not shown by the lists), Company, AccountNum, Housestreet,
// Barangay, ZipCode.
namespace localserver::procedures {

void Register_Billing_sp_billing_searchcompany()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_billing_searchcompany"),
        [](ProcedureContext& context, const Arguments& args) {
            const QString criterion = args.value(0).toString().trimmed();
            const int type = IntArgument(args.value(1));
            // A company's name is compared as the box types it (without the marks it cannot hold), its code as typed.
            QList<QVariant> values{criterion};
            QString where;
            if (type == 1) {
                where = QStringLiteral("AccountNum = ?1");
            } else if (type == 2) {
                where = TypedNameEqualsCondition(QStringLiteral("Company"), criterion, values);
                if (where.isEmpty())
                    where = QStringLiteral("ifnull(Company, '') = ''");
            } else {
                const QString named =
                    TypedNameCondition(QStringLiteral("Company"), WithoutNameMarks(criterion), values);
                where = QStringLiteral("(%1) OR AccountNum LIKE ?1 || '%'")
                            .arg(named.isEmpty() ? QStringLiteral("1 = 1") : named);
            }
            ProcedureResult result;
            result.results.append(context.Query(
                QStringLiteral(
                    "SELECT Class, Company, AccountNum, Housestreet, Barangay, ZipCode FROM Build_File.tbCoCompany "
                    "WHERE %1 ORDER BY Company")
                    .arg(where),
                values));
            return result;
        });
}

} // namespace localserver::procedures
