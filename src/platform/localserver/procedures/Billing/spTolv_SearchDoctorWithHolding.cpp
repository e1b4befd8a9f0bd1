#include "platform/localserver/Registry.h"

// The withholding-tax rate of a doctor (WithHoldTax, a fraction); no row for a doctor without one.
namespace localserver::procedures {

void Register_Billing_spTolv_SearchDoctorWithHolding()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("spTolv_SearchDoctorWithHolding"),
        [](ProcedureContext& context, const Arguments& args) {
            ProcedureResult result;
            result.results.append(context.Query(
                QStringLiteral("SELECT DoctorID, WithHoldTax FROM Billing.tbTolvDoctorWithHolding WHERE DoctorID = ?1"),
                {args.value(0).toString().trimmed()}));
            return result;
        });
}

} // namespace localserver::procedures
