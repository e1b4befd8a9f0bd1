#include "platform/db/Error.h"
#include "platform/localserver/Registry.h"

// The server's procedure that runs a text as statements, which the upgrade script of the hospital's server calls to
// make a procedure where the server lacks one. Every procedure of the embedded server is the program's own, so the
// script's test finds it here and never calls this; a text reaching it is refused, never run.
namespace localserver::procedures {

void Register_Billing_sp_executesql()
{
    // The script calls it in each database it makes a trigger in: the billing's and the patients'.
    for (const QString& database : {QStringLiteral("Billing"), QStringLiteral("Patient_Data")})
        Registry::AddProcedure(database, QStringLiteral("sp_executesql"),
                               [](ProcedureContext&, const Arguments&) -> ProcedureResult {
                                   throw db::Error(QStringLiteral(
                                       "The embedded server runs no statements given as text: its procedures are "
                                       "the program's own."));
                               });
}

} // namespace localserver::procedures
