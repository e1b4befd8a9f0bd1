#include "platform/db/Error.h"
#include "platform/lang/Currency.h"
#include "platform/localserver/Registry.h"

// Sets the amount of a lump-sum payment: 1 reference (OR) number, 2 amount. An unknown reference or an
// amount that is not a number is refused.
namespace localserver::procedures {

void Register_Billing_sp_TOLV_UpdateLumpsum()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_TOLV_UpdateLumpsum"),
        [](ProcedureContext& context, const Arguments& args) {
            const QString reference = args.value(0).toString().trimmed();
            const QString amountText = args.value(1).toString().trimmed();
            const auto amount = lang::Currency::Parse(amountText);
            if (!amount)
                throw db::Error(QStringLiteral("Error converting data type varchar to money: '%1'.").arg(amountText));
            ProcedureResult result;
            result.rowsAffected = context.Execute(
                QStringLiteral("UPDATE Billing.tbCashLumpSum SET Amount = round(?2, 4) WHERE RefNum = ?1"),
                {reference, amount->ToDouble()});
            if (result.rowsAffected == 0)
                throw db::Error(QStringLiteral("Document %1 does not exist.").arg(reference));
            return result;
        });
}

} // namespace localserver::procedures
