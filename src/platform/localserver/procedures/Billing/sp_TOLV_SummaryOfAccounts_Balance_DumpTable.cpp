#include "platform/localserver/Registry.h"
#include "platform/localserver/procedures/Billing/AgedBalances.h"
#include "platform/localserver/procedures/Billing/CloseWork.h"

// The work table of a user's summary of accounts with the payment cut-off: every stay of the account
// ('' for every account) received by the cut-off moment with its charges less the payments received by
// then, in the bucket of its age then, replacing the user's earlier rows. Arguments: report date, cut-off
// moment, account, user's code.
namespace localserver::procedures {

void Register_Billing_sp_TOLV_SummaryOfAccounts_Balance_DumpTable()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_TOLV_SummaryOfAccounts_Balance_DumpTable"),
        [](ProcedureContext& context, const Arguments& args) {
            const QString day = closework::DayStart(args.value(0));
            const QString cutOff = closework::DayEnd(args.value(1));
            const QString account = args.value(2).toString().trimmed();
            const QString user = args.value(3).toString().trimmed();
            ProcedureResult result;
            context.Atomically([&] {
                context.Execute(QStringLiteral("DELETE FROM Billing.tbTolvSummaryOfAccounts_Balance WHERE UserID = ?1"),
                                {user});
                result.rowsAffected = context.Execute(
                    QStringLiteral("INSERT INTO Billing.tbTolvSummaryOfAccounts_Balance (UserID, ReportDate, "
                                   "AccountNum, Company, IDNum, HospNum, ARDate, Balance, Current0, Days31, Days61, "
                                   "Days91, Over120) SELECT ?4, ?1, A.AccountNum, ifnull(C.Company, 'PERSONAL'), "
                                   "A.IDNum, A.HospNum, A.ARDate, A.Balance, A.Current0, A.Days31, A.Days61, A.Days91, "
                                   "A.Over120 FROM (") +
                        AgedBalancesSelect(QStringLiteral("?3"), QStringLiteral("?2"), QString(), QString(),
                                           CutOff::Payments) +
                        QStringLiteral(") A LEFT JOIN Build_File.tbCoCompany C ON C.AccountNum = A.AccountNum"),
                    {day, cutOff, account, user});
            });
            return result;
        });
}

} // namespace localserver::procedures
