#include "platform/localserver/Registry.h"

// Companies of the build file ('text', 'mode'). Mode '1': every company by name, the columns Company,
// AccountNum, Class (the business class's name, or its code when the class is not in the build
// file) and Status first. Mode '2': the profile of the company
// whose code is the text, read by column name.
namespace localserver::procedures {

void Register_Build_File_sp_bui_search_company()
{
    Registry::AddProcedure(
        QStringLiteral("Build_File"), QStringLiteral("sp_bui_search_company"),
        [](ProcedureContext& context, const Arguments& args) {
            const QString mode = args.value(1).toString().trimmed();
            ProcedureResult result;
            if (mode == QLatin1String("2")) {
                result.results.append(context.Query(
                    QStringLiteral(
                        "SELECT c.AccountNum, c.Company, c.Class, b.Description, c.Housestreet, c.Barangay, c.ZipCode, "
                        "a.Province, c.TIN, c.VAT, c.Phone, c.Fax, c.CardCode, c.EmployeeID, c.ContactPerson, "
                        "c.Position, c.Officer, c.CreditLimit, c.CompanyDiscount, c.Status FROM Build_File.tbCoCompany "
                        "c "
                        "LEFT JOIN Build_File.tbCoBusinessClass b ON b.Code = c.Class "
                        "LEFT JOIN Build_File.tbcoAddress a ON a.ZipCode = c.ZipCode WHERE c.AccountNum = ?1"),
                    {args.value(0).toString().trimmed()}));
                return result;
            }
            result.results.append(context.Query(
                QStringLiteral("SELECT c.Company, c.AccountNum, coalesce(b.Description, c.Class) AS Class, c.Status "
                               "FROM Build_File.tbCoCompany c LEFT JOIN Build_File.tbCoBusinessClass b ON b.Code = "
                               "c.Class ORDER BY c.Company, c.AccountNum")));
            return result;
        });
}

} // namespace localserver::procedures
