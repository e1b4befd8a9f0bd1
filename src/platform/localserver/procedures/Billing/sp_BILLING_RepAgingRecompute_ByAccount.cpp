#include "platform/localserver/Registry.h"
#include "platform/localserver/procedures/Billing/AgedBalances.h"
#include "platform/localserver/procedures/Billing/CloseWork.h"

// Recomputes the aging by account for a period: every stay of the account ('' for every account)
// received in the receivable from the beginning to the ending date, with its ledger balance in the
// bucket of its age at the ending date. The call names no user, so the rows belong to the calling connection
// (its @@SPID, which the aging layouts read them by): its earlier recompute goes, another workstation's stays.
namespace localserver::procedures {

void Register_Billing_sp_BILLING_RepAgingRecompute_ByAccount()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_BILLING_RepAgingRecompute_ByAccount"),
        [](ProcedureContext& context, const Arguments& args) {
            const QDate begin = QDate::fromString(args.value(0).toString().trimmed(), QStringLiteral("MM/dd/yyyy"));
            const QDate end = QDate::fromString(args.value(1).toString().trimmed(), QStringLiteral("MM/dd/yyyy"));
            const QString account = args.value(2).toString().trimmed();
            const QString from = begin.toString(QStringLiteral("yyyy-MM-dd")) + " 00:00:00.000";
            const QString to = closework::DayEndOf(end.toString(QStringLiteral("yyyy-MM-dd")));
            const QVariant session = context.Scalar(QStringLiteral("SELECT tsql_spid()"));
            context.Atomically([&] {
                context.Execute(QStringLiteral("DELETE FROM Billing.tbTolvRepAgingByAccount WHERE SPID = ?1"),
                                {session});
                context.Execute(
                    QStringLiteral("INSERT INTO Billing.tbTolvRepAgingByAccount (AccountNum, IDNum, HospNum, "
                                   "InvoiceNum, ARDate, Balance, Current0, Days31, Days61, Days91, Over120, SPID) "
                                   "SELECT AccountNum, IDNum, HospNum, InvoiceNum, ARDate, Balance, Current0, "
                                   "Days31, Days61, Days91, Over120, ?4 FROM (") +
                        AgedBalancesSelect(QStringLiteral("?1"), QStringLiteral("?3"), QStringLiteral("?2")) + u')',
                    {account, from, to, session});
            });
            return ProcedureResult{};
        });
}

} // namespace localserver::procedures
