#include "platform/localserver/Registry.h"
#include "platform/localserver/procedures/Billing/StayAccount.h"

// The account of an in-patient admission: AccountNum and Company ("PERSONAL" for the patient's own).
namespace localserver::procedures {

void Register_Billing_sp_TOLV_LoadAccountNumFromtbPatient()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_TOLV_LoadAccountNumFromtbPatient"),
        [](ProcedureContext& context, const Arguments& args) {
            ProcedureResult result;
            result.results.append(context.Query(
                QStringLiteral("SELECT p.AccountNum, %1 AS Company FROM Patient_Data.tbPatient p WHERE p.IDNum = ?1")
                    .arg(StayCompanyExpression(QStringLiteral("p"))),
                {args.value(0).toString().trimmed()}));
            return result;
        });
}

} // namespace localserver::procedures
