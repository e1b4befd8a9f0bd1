#include "platform/localserver/Registry.h"
#include "platform/localserver/procedures/Billing/StayAccount.h"

// The guarantor of an out-patient visit with the visit's account: GuarantorName, GuarantorAddress,
// GuarantorTelNum, GuarantorEmployer, EmployerAddress, AccountNum, Company. One row for a visit that
// exists (guarantor columns NULL when none was recorded); none otherwise.
namespace localserver::procedures {

void Register_Billing_sp_TOLV_LoadOutPatientGuarantor()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_TOLV_LoadOutPatientGuarantor"),
        [](ProcedureContext& context, const Arguments& args) {
            ProcedureResult result;
            result.results.append(context.Query(
                QStringLiteral(
                    "SELECT g.GuarantorName, g.GuarantorAddress, g.GuarantorTelNum, g.GuarantorEmployer, "
                    "g.EmployerAddress, o.AccountNum, %1 AS Company FROM Patient_Data.tbOutPatient o "
                    "LEFT JOIN Patient_Data.tbPatientGuarantor g ON g.IDNum = o.IDNum WHERE o.IDNum = ?1 LIMIT 1")
                    .arg(StayCompanyExpression(QStringLiteral("o"))),
                {args.value(0).toString().trimmed()}));
            return result;
        });
}

} // namespace localserver::procedures
