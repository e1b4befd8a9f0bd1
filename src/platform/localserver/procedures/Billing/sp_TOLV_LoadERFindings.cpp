#include "platform/localserver/Registry.h"
#include "platform/receivable/StayPatient.h"

// The emergency-room findings of an out-patient visit: PxName (the patient's name, last name first) and
// Findings; no row when none were recorded.
namespace localserver::procedures {

void Register_Billing_sp_TOLV_LoadERFindings()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_TOLV_LoadERFindings"),
        [](ProcedureContext& context, const Arguments& args) {
            ProcedureResult result;
            result.results.append(context.Query(
                QStringLiteral("SELECT CASE WHEN m.HospNum IS NULL THEN NULL ELSE %1 END AS PxName, f.Findings "
                               "FROM Patient_Data.tbERFindings f "
                               "LEFT JOIN Patient_Data.tbOutPatient o ON o.IDNum = f.IDNum%2WHERE f.IDNum = ?1")
                    .arg(receivable::PatientNameSql(QStringLiteral("m")),
                         receivable::PatientJoinSql(QStringLiteral("o.HospNum"), QStringLiteral("m"),
                                                    receivable::PatientParts::Name)),
                {args.value(0).toString().trimmed()}));
            return result;
        });
}

} // namespace localserver::procedures
