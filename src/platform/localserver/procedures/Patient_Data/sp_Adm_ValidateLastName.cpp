#include "platform/localserver/Registry.h"
#include "platform/localserver/procedures/Billing/PatientSearcherRows.h"

// Whether the patient master knows a name ('name'): one row when some patient carries it as last or
// middle name (as a box types it: without the marks it cannot hold, case and trailing blanks aside), none otherwise
// (the name check then asks the user to confirm the spelling).
namespace localserver::procedures {

void Register_Patient_Data_sp_Adm_ValidateLastName()
{
    Registry::AddProcedure(
        QStringLiteral("Patient_Data"), QStringLiteral("sp_Adm_ValidateLastName"),
        [](ProcedureContext& context, const Arguments& args) {
            const QString name = args.value(0).toString().trimmed();
            QList<QVariant> values;
            const QString last = TypedNameEqualsCondition(QStringLiteral("LastName"), name, values);
            const QString middle = TypedNameEqualsCondition(QStringLiteral("MiddleName"), name, values);
            ProcedureResult result;
            result.results.append(
                last.isEmpty()
                    ? context.Query(QStringLiteral("SELECT HospNum FROM Patient_Data.tbMaster WHERE LastName = '' OR "
                                                   "MiddleName = '' LIMIT 1"))
                    : context.Query(
                          QStringLiteral("SELECT HospNum FROM Patient_Data.tbMaster WHERE (%1) OR (%2) LIMIT 1")
                              .arg(last, middle),
                          values));
            return result;
        });
}

} // namespace localserver::procedures
