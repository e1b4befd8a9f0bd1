#include "platform/localserver/Registry.h"

// Co-makers ('text'): the one whose code is the text, and those whose last name begins with it; an empty
// text lists every co-maker. Columns in this order: Code, LastName, FirstName, MiddleName, Barangay (street
// and barangay), ZipCode, TelNo, Relationship, "Employer Name", "Employer Address", "Employer Tel. No.",
// Remarks. The co-maker whose code is the text comes first, before the last-name matches.
namespace localserver::procedures {

void Register_Billing_sp_Tolv_Load_CoMakers()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_Tolv_Load_CoMakers"),
        [](ProcedureContext& context, const Arguments& args) {
            ProcedureResult result;
            result.results.append(context.Query(
                QStringLiteral("SELECT Code, LastName, FirstName, MiddleName, Barangay, ZipCode, TelNo, Relationship, "
                               "EmployerName AS \"Employer Name\", EmployerAddress AS \"Employer Address\", "
                               "EmployerTelNo AS \"Employer Tel. No.\", Remarks FROM Billing.tbTolvCoMaker "
                               "WHERE Code = ?1 OR substr(ifnull(LastName,''), 1, length(?1)) = ?1 COLLATE TSQL_CI "
                               "ORDER BY (Code = ?1 COLLATE TSQL_CI) DESC, LastName, FirstName, Code"),
                {args.value(0).toString().trimmed()}));
            return result;
        });
}

} // namespace localserver::procedures
