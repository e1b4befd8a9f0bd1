#include "platform/localserver/LocalConnection.h"
#include "platform/localserver/Registry.h"

// The check's sample: two writes round the context (the connection's own statement and a type given by hand), and
// one through it that the check leaves alone. "Connection()" and tsql_store in a comment are no write.
namespace localserver::procedures {

void Register_Billing_sp_Sample_SaveCounter()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_Sample_SaveCounter"),
                           [](ProcedureContext& context, const Arguments& args) {
                               context.Connection().RunNative(
                                   QStringLiteral("UPDATE Billing.tbAssessmentNum SET RentalNum = ?1"), {args[0]});
                               context.Execute(QStringLiteral("UPDATE Billing.tbAssessmentNum SET RentalNum = "
                                                              "tsql_store(?1, 'int')"),
                                               {args[0]});
                               context.Execute(QStringLiteral("UPDATE Billing.tbAssessmentNum SET RentalNum = ?1"),
                                               {args[0]});
                               return ProcedureResult();
                           });
}

} // namespace localserver::procedures
