#include "platform/db/Error.h"
#include "platform/localserver/Registry.h"
#include "platform/localserver/Values.h"

// Sets the amount of a lump-sum payment: 1 reference (OR) number, 2 amount. An unknown reference or an
// amount that is not a number is refused.
namespace localserver::procedures {

void Register_Billing_sp_TOLV_UpdateLumpsum()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_TOLV_UpdateLumpsum"),
        [](ProcedureContext& context, const Arguments& args) {
            const QString reference = args.value(0).toString().trimmed();
            const double amount = MoneyArgument(args.value(1).toString());
            ProcedureResult result;
            result.rowsAffected = context.Execute(
                QStringLiteral("UPDATE Billing.tbCashLumpSum SET Amount = round(?2, 4) WHERE RefNum = ?1"),
                {reference, amount});
            if (result.rowsAffected == 0)
                throw db::Error(QStringLiteral("Document %1 does not exist.").arg(reference));
            return result;
        });
}

} // namespace localserver::procedures
