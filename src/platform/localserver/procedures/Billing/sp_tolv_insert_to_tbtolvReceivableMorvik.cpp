#include "platform/localserver/Registry.h"

// Adds a stay ('stay number') to the calling connection's rows of the commission run's work table of fully paid
// stays.
namespace localserver::procedures {

void Register_Billing_sp_tolv_insert_to_tbtolvReceivableMorvik()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_tolv_insert_to_tbtolvReceivableMorvik"),
        [](ProcedureContext& context, const Arguments& args) {
            ProcedureResult result;
            result.rowsAffected =
                context.Execute(QStringLiteral("INSERT INTO Billing.tbTolvReceivableMorvik (IDNum, SPID) VALUES (?1, "
                                               "tsql_spid())"),
                                {args.value(0).toString()});
            return result;
        });
}

} // namespace localserver::procedures
