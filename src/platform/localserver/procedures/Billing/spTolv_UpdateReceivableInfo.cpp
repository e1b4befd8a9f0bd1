#include "platform/localserver/Registry.h"
#include "platform/localserver/Values.h"
#include "platform/localserver/procedures/Billing/CloseWork.h"

// Refreshes the receivable header of a stay (Billing..tbTolvMaster): stamps the last update with the
// server clock and the employee, and stores the status code when one is given. A NULL status keeps the
// stored one. A closed status ("C", the recompute's) stands only while the stay owes nothing: a refresh after a
// posting that left a closed stay owing, or a ledger sending back the closed status it loaded, opens it again ("A").
// A stay without a header is not a receivable: nothing is written.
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
            context.Execute(QStringLiteral("UPDATE Billing.tbTolvMaster SET AccountStatus = 'A' WHERE IDNum = ?1 AND "
                                           "upper(trim(ifnull(AccountStatus, ''))) = 'C' AND %1 <> 0")
                                .arg(closework::OwedNowSql(QStringLiteral("?1"))),
                            {stay});
            return result;
        });
}

} // namespace localserver::procedures
