#include "platform/localserver/Registry.h"

// Whether a stay is charged to a health-maintenance organisation: "Y" when the account of the visit
// (or admission) is a company of class "H", else "N".
namespace localserver::procedures {

void Register_Billing_fn_IsHMO()
{
    Registry::AddFunction(
        QStringLiteral("Billing"), QStringLiteral("fn_IsHMO"), [](ProcedureContext& context, const Arguments& args) {
            const QVariant hmo = context.Scalar(
                QStringLiteral("SELECT 1 FROM (SELECT AccountNum FROM Patient_Data.tbOutPatient WHERE IDNum = ?1 "
                               "UNION ALL SELECT AccountNum FROM Patient_Data.tbPatient WHERE IDNum = ?1) s "
                               "JOIN Build_File.tbCoCompany c ON c.AccountNum = s.AccountNum WHERE c.Class = 'H'"),
                {args.value(0).toString().trimmed()});
            return QVariant(hmo.isNull() ? QStringLiteral("N") : QStringLiteral("Y"));
        });
}

} // namespace localserver::procedures
