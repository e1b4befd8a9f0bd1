#include "platform/localserver/Registry.h"
#include "platform/localserver/procedures/Billing/BatchWork.h"
#include "platform/receivable/LineAccount.h"

// Prepares a user's batch under a company account ('account', 'user', 'stay search text'): the user's
// rows of another account give way, and the stays whose number begins with the text that the account has receivable
// lines of join the rows already listed, which keep what they hold. One transaction.
namespace localserver::procedures {

void Register_Billing_TOLV_DumpBatchInvoicePayment_ByAccountNum()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("TOLV_DumpBatchInvoicePayment_ByAccountNum"),
        [](ProcedureContext& context, const Arguments& args) {
            const QString account = args.value(0).toString().trimmed();
            const QString user = args.value(1).toString().trimmed();
            const QString stay = args.value(2).toString().trimmed();
            // Without an account there is nothing to add, and the rows listed stay as they are.
            if (account.isEmpty())
                return ProcedureResult();
            context.Atomically([&] {
                context.Execute(QStringLiteral("DELETE FROM Billing.BatchInvoicePatientList_PF WHERE UserID = ?1 AND "
                                               "IDNum IN (SELECT IDNum FROM Billing.BatchInvoicePatientList WHERE "
                                               "UserID = ?1 AND ifnull(AccountNum,'') <> ?2)"),
                                {user, account});
                context.Execute(QStringLiteral("DELETE FROM Billing.BatchInvoicePatientList WHERE UserID = ?1 AND "
                                               "ifnull(AccountNum,'') <> ?2"),
                                {user, account});
                batchwork::ListStays(
                    context, user,
                    QStringLiteral("SELECT a.IDNum FROM %1 a WHERE substr(a.IDNum, 1, length(?3)) = ?3")
                        .arg(receivable::StaysOfAccountSql(QStringLiteral("Billing.tbTolvLedger"),
                                                           QStringLiteral("?2"))),
                    {account, stay}, QStringLiteral("?2"));
            });
            return ProcedureResult();
        });
}

} // namespace localserver::procedures
