#include "platform/localserver/Registry.h"
#include "platform/localserver/procedures/Billing/BatchWork.h"

// Prepares a user's batch from a transmittal invoice ('invoice', 'account', 'user'): the user's work rows
// (patients and per-doctor deductions) are replaced, together, by the stays the invoice billed.
namespace localserver::procedures {

void Register_Billing_TOLV_DumpBatchInvoicePayment()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("TOLV_DumpBatchInvoicePayment"),
        [](ProcedureContext& context, const Arguments& args) {
            const QString invoice = args.value(0).toString().trimmed();
            const QString user = args.value(2).toString().trimmed();
            context.Atomically([&] {
                context.Execute(QStringLiteral("DELETE FROM Billing.BatchInvoicePatientList_PF WHERE UserID = ?1"),
                                {user});
                context.Execute(QStringLiteral("DELETE FROM Billing.BatchInvoicePatientList WHERE UserID = ?1"),
                                {user});
                batchwork::ListStays(
                    context, user, QStringLiteral("SELECT t.IDNum FROM Billing.tbTolvLedger t WHERE t.InvoiceNum = ?2"),
                    {invoice});
                context.Execute(QStringLiteral("UPDATE Billing.BatchInvoicePatientList SET InvoiceNum = ?2 "
                                               "WHERE UserID = ?1"),
                                {user, invoice});
            });
            return ProcedureResult();
        });
}

} // namespace localserver::procedures
