#include "platform/localserver/Registry.h"
#include "platform/receivable/StayKind.h"

// A stay's patient type for the layouts, which run on the hospital's server too (sql/Upgrade.sql makes the function
// of the same name there): "I" for an admission, "O" for a visit, by the stay number alone, whatever its receivable
// header or any other record says; NULL for no number.
namespace localserver::procedures {

void Register_Billing_fnTolvPatientType()
{
    Registry::AddFunction(QStringLiteral("Billing"), QStringLiteral("fnTolvPatientType"),
                          [](ProcedureContext&, const Arguments& args) {
                              const QVariant stay = args.value(0);
                              return stay.isNull() ? QVariant() : QVariant(staykind::PatientType(stay.toString()));
                          });
}

} // namespace localserver::procedures
