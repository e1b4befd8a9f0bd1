#include "platform/localserver/Registry.h"
#include "platform/localserver/procedures/Billing/BatchWork.h"
#include "platform/receivable/LineAccount.h"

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
                // Each stay is listed under the invoice's account, with what that account owes of it: a stay its
                // partition shares among accounts is billed to each account for its share alone.
                batchwork::ListStays(
                    context, user, QStringLiteral("SELECT t.IDNum FROM Billing.tbTolvLedger t WHERE t.InvoiceNum = ?2"),
                    {invoice},
                    QStringLiteral("coalesce((SELECT max(i.AccountNum) FROM Billing.tbTolvInvoiceMaster i WHERE "
                                   "i.InvoiceNum = ?2), (SELECT max(t.AccountNum) FROM Billing.tbTolvLedger t WHERE "
                                   "t.IDNum = m.IDNum AND t.InvoiceNum = ?2), %1)")
                        .arg(receivable::RemainderAccountSql(QStringLiteral("m.IDNum"))));
                context.Execute(QStringLiteral("UPDATE Billing.BatchInvoicePatientList SET InvoiceNum = ?2 "
                                               "WHERE UserID = ?1"),
                                {user, invoice});
            });
            return ProcedureResult();
        });
}

} // namespace localserver::procedures
