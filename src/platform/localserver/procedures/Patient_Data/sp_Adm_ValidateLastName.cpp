#include "platform/localserver/Registry.h"

// Whether the patient master knows a name ('name'): one row when some patient carries it as last or
// middle name, none otherwise (the name check then asks the user to confirm the spelling).
namespace localserver::procedures {

void Register_Patient_Data_sp_Adm_ValidateLastName()
{
    Registry::AddProcedure(
        QStringLiteral("Patient_Data"), QStringLiteral("sp_Adm_ValidateLastName"),
        [](ProcedureContext& context, const Arguments& args) {
            ProcedureResult result;
            result.results.append(context.Query(
                QStringLiteral(
                    "SELECT HospNum FROM Patient_Data.tbMaster WHERE LastName = ?1 OR MiddleName = ?1 LIMIT 1"),
                {args.value(0).toString().trimmed()}));
            return result;
        });
}

} // namespace localserver::procedures
