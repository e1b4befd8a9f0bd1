#include "platform/db/Error.h"
#include "platform/localserver/Registry.h"
#include "platform/localserver/procedures/Billing/PartitionFees.h"
#include "platform/localserver/procedures/Billing/ReceivableLines.h"

// Changes the account that pays a stay: 'stay', 'account', 'user'. The account is a company's code, or the patient's
// hospital number for the personal account. In one go the admission or visit, its receivable header (when it has
// one) and the primary row a reset partition left take the new account, and the stay's lines move with it: what the
// old account has not paid goes to the new one, what it paid stays its own (CarryStayToAccount). A stay number that
// names no stay, a stay shared among accounts and a stay whose account is on an invoice are refused with nothing
// changed.
namespace localserver::procedures {

void Register_Billing_sp_TOLV_UpdateAccountNum()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_TOLV_UpdateAccountNum"),
        [](ProcedureContext& context, const Arguments& args) {
            const QString stay = args.value(0).toString().trimmed();
            const QString account = args.value(1).toString().trimmed();
            ProcedureResult result;
            context.Atomically([&] {
                if (account.isEmpty())
                    throw db::Error(QStringLiteral("Stay %1 cannot be given an empty account.").arg(stay));
                const QString from = PrimaryAccountOf(context, stay);
                const QVariant shared =
                    context.Scalar(QStringLiteral("SELECT count(*) FROM Billing.tbTolvPartition WHERE IDNum = ?1 AND "
                                                  "ifnull(IsPrimary, 0) = 0"),
                                   {stay});
                if (shared.toInt() > 0)
                    throw db::Error(QStringLiteral("Stay %1 is shared among accounts: its account cannot be changed "
                                                   "while its partition stands. Nothing was changed.")
                                        .arg(stay));
                const QVariant invoice = context.Scalar(
                    QStringLiteral("SELECT max(InvoiceNum) FROM Billing.tbTolvLedger WHERE IDNum = ?1 AND "
                                   "AccountNum = ?2 AND trim(ifnull(InvoiceNum, '')) <> ''"),
                    {stay, from});
                if (!invoice.isNull())
                    throw db::Error(QStringLiteral("Stay %1 is on invoice %2 of account %3: an invoiced stay keeps "
                                                   "its account. Nothing was changed.")
                                        .arg(stay, invoice.toString().trimmed(), from));
                qint64 changed = context.Execute(
                    QStringLiteral("UPDATE Patient_Data.tbPatient SET AccountNum = ?2 WHERE IDNum = ?1"),
                    {stay, account});
                changed += context.Execute(
                    QStringLiteral("UPDATE Patient_Data.tbOutPatient SET AccountNum = ?2 WHERE IDNum = ?1"),
                    {stay, account});
                if (changed == 0)
                    throw db::Error(QStringLiteral("There is no admission or visit %1.").arg(stay));
                context.Execute(QStringLiteral("UPDATE Billing.tbTolvMaster SET AccountNum = ?2 WHERE IDNum = ?1"),
                                {stay, account});
                context.Execute(QStringLiteral("UPDATE Billing.tbTolvPartition SET AccountNum = ?2 WHERE IDNum = ?1 "
                                               "AND IsPrimary = 1"),
                                {stay, account});
                CarryStayToAccount(context, stay, from, account);
                result.rowsAffected = changed;
            });
            return result;
        });
}

} // namespace localserver::procedures
