/*
 * Registers a procedure that sets the late-charges flag on an existing receivable header and
 * returns how many rows changed.
 */
#include "platform/localserver/Registry.h"

// Opens ('1') or closes ('0') a receivable stay for late charges.
namespace localserver::procedures {

void Register_Billing_sp_Tolv_UpdateReceivableOtherInfo()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_Tolv_UpdateReceivableOtherInfo"),
        [](ProcedureContext& context, const Arguments& args) {
            ProcedureResult result;
            // Only "1" after trimming stores 1; other text, such as "2" or an empty value, stores
            // 0. A stay without a header matches no row, and none is added.
            result.rowsAffected = context.Execute(
                QStringLiteral("UPDATE Billing.tbTolvMaster SET LateCharges = ?2 WHERE IDNum = ?1"),
                {args.value(0).toString().trimmed(), args.value(1).toString().trimmed() == QLatin1String("1") ? 1 : 0});
            return result;
        });
}

} // namespace localserver::procedures
