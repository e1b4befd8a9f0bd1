#include "platform/localserver/Registry.h"

// The out-patient visit merged into an admission ('admission'): one row whose OPDIdnum is the visit's number,
// NULL when no visit was merged; no row when the number is no admission.
namespace localserver::procedures {

void Register_Billing_sp_Billing_Search_Matching_OPDNumber_At_TbPatient()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_Billing_Search_Matching_OPDNumber_At_TbPatient"),
        [](ProcedureContext& context, const Arguments& args) {
            ProcedureResult result;
            result.results.append(context.Query(
                QStringLiteral(
                    "SELECT (SELECT o.IDNum FROM Patient_Data.tbOutPatient o WHERE o.AdmNum = p.IDNum ORDER BY o.IDNum "
                    "LIMIT 1) AS OPDIdnum FROM Patient_Data.tbPatient p WHERE p.IDNum = ?1"),
                {args.value(0).toString().trimmed()}));
            return result;
        });
}

} // namespace localserver::procedures
