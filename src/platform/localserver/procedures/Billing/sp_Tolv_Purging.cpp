#include "platform/db/Error.h"
#include "platform/localserver/Registry.h"
#include "platform/localserver/Values.h"

// Purges the closed receivable headers (AccountStatus "C") of stays discharged by the date.
namespace localserver::procedures {

void Register_Billing_sp_Tolv_Purging()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_Tolv_Purging"),
        [](ProcedureContext& context, const Arguments& args) {
            const QString stored = ToStoredDateTime(args.value(0));
            if (stored.isEmpty())
                throw db::Error(QStringLiteral("The date '%1' is not a date.").arg(args.value(0).toString()));
            const db::ResultSet purged =
                context.Query(QStringLiteral("DELETE FROM Billing.tbTolvMaster WHERE AccountStatus = 'C' "
                                             "AND DischargeDate <= ?1 RETURNING 1"),
                              {stored.left(10) + QStringLiteral(" 23:59:59.999")});
            ProcedureResult result;
            result.rowsAffected = static_cast<int>(purged.rows.size());
            return result;
        });
}

} // namespace localserver::procedures
