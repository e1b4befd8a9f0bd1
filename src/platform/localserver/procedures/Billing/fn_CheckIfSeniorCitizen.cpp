/*
 * Registers a database function that answers from whether a stay's patient row passes a filter,
 * not from the flag's own value.
 */
#include "platform/localserver/Registry.h"

// Whether a stay is marked senior citizen (tbPatient2.SeniorCitizen '1'): 1 or 0.
namespace localserver::procedures {

void Register_Billing_fn_CheckIfSeniorCitizen()
{
    Registry::AddFunction(QStringLiteral("Billing"), QStringLiteral("fn_CheckIfSeniorCitizen"),
                          [](ProcedureContext& context, const Arguments& args) {
                              // Blanks around the flag are trimmed, so ' 1 ' counts; a NULL flag
                              // matches nothing.
                              const QVariant flag = context.Scalar(
                                  QStringLiteral("SELECT 1 FROM Patient_Data.tbPatient2 WHERE IDNum = ?1 AND "
                                                 "trim(SeniorCitizen) = '1'"),
                                  {args.value(0).toString().trimmed()});
                              // An unknown stay gives 0 too, not NULL.
                              return QVariant(flag.isNull() ? 0 : 1);
                          });
}

} // namespace localserver::procedures
