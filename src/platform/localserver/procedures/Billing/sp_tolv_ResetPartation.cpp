#include "platform/db/Error.h"
#include "platform/localserver/Registry.h"
#include "platform/localserver/procedures/Billing/ReceivableLines.h"

// Undoes the partition of a stay: its partition rows go, the stay is no longer split, and the header
// keeps who did it; the other accounts' shares go back to the primary account. A stay that has been invoiced is
// refused.
namespace localserver::procedures {

void Register_Billing_sp_tolv_ResetPartation()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_tolv_ResetPartation"),
        [](ProcedureContext& context, const Arguments& args) {
            const QString stay = args.value(0).toString().trimmed();
            const QString employee = args.value(1).toString().trimmed();
            if (!context
                     .Scalar(QStringLiteral("SELECT 1 FROM Billing.tbTolvLedger WHERE IDNum = ?1 AND "
                                            "trim(ifnull(InvoiceNum,'')) <> '' LIMIT 1"),
                             {stay})
                     .isNull())
                throw db::Error(QStringLiteral("The stay has an invoice number; its partition cannot be reset."));
            ProcedureResult result;
            context.Atomically([&] {
                result.rowsAffected = context.Execute(
                    QStringLiteral("DELETE FROM Billing.tbTolvPartition WHERE IDNum = ?1 AND ifnull(IsPrimary, 0) = 0"),
                    {stay});
                context.Execute(
                    QStringLiteral("UPDATE Billing.tbTolvPartition SET AccountIndex = NULL WHERE IDNum = ?1"), {stay});
                context.Execute(
                    QStringLiteral(
                        "UPDATE Billing.tbTolvMaster SET isMultiple = 0, LastUpdatedBy = ?2 WHERE IDNum = ?1"),
                    {stay, employee});
                context.Execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET isMultiple = 0 WHERE IDNum = ?1"),
                                {stay});
                context.Execute(QStringLiteral("UPDATE Patient_Data.tbOutPatient SET isMultiple = 0 WHERE IDNum = ?1"),
                                {stay});
                ShareStayAmongAccounts(context, stay);
            });
            return result;
        });
}

} // namespace localserver::procedures
