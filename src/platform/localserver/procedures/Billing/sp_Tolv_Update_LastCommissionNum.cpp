#include "platform/localserver/Registry.h"

// Stores the number of the last commission run ('number') in the one-row counter, writing the row when the
// table has none.
namespace localserver::procedures {

void Register_Billing_sp_Tolv_Update_LastCommissionNum()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_Tolv_Update_LastCommissionNum"),
        [](ProcedureContext& context, const Arguments& args) {
            const QString number = args.value(0).toString();
            ProcedureResult result;
            context.Atomically([&] {
                result.rowsAffected = context.Execute(
                    QStringLiteral("UPDATE Billing.tbTolvLastCommissionNum SET LastCommissionNum = ?1"), {number});
                if (result.rowsAffected == 0)
                    result.rowsAffected = context.Execute(
                        QStringLiteral("INSERT INTO Billing.tbTolvLastCommissionNum (LastCommissionNum) VALUES (?1)"),
                        {number});
            });
            return result;
        });
}

} // namespace localserver::procedures
