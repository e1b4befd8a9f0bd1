#include "platform/localserver/Registry.h"
#include "platform/localserver/Values.h"

// Refreshes the receivable header of a stay (Billing..tbTolvMaster): stamps the last update with the
// server clock and the employee, and stores the status code when one is given. A NULL status keeps the
// stored one. A stay without a header is not a receivable: nothing is written.
namespace localserver::procedures {

void Register_Billing_spTolv_UpdateReceivableInfo()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("spTolv_UpdateReceivableInfo"),
        [](ProcedureContext& context, const Arguments& args) {
            const QString stay = args.value(0).toString().trimmed();
            const QVariant status = args.value(1);
            const QString employee = args.value(2).toString().trimmed();
            const QString now = StoredDateTime(context.Now());
            ProcedureResult result;
            if (status.isNull()) {
                result.rowsAffected = context.Execute(
                    QStringLiteral(
                        "UPDATE Billing.tbTolvMaster SET LastUpdateAR = ?2, LastUpdatedBy = ?3 WHERE IDNum = ?1"),
                    {stay, now, employee});
            } else {
                result.rowsAffected = context.Execute(
                    QStringLiteral("UPDATE Billing.tbTolvMaster SET AccountStatus = ?4, LastUpdateAR = ?2, "
                                   "LastUpdatedBy = ?3 WHERE IDNum = ?1"),
                    {stay, now, employee, status.toString().trimmed()});
            }
            return result;
        });
}

} // namespace localserver::procedures
