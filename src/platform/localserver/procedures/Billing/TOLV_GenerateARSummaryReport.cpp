#include "platform/localserver/Values.h"
#include "platform/localserver/procedures/Billing/AgedBalances.h"
#include "platform/localserver/procedures/Billing/CloseWork.h"

// The fiscal aging data of one user: per account, what it owed by the ending date of the stays discharged by then
// (closework::OwedByTheDate, the reading the recompute of closed stays shares), its own receivable lines of those
// stays dated by the date, each under the account that owed it then (a stay or a charge slip given another account
// since stays with the account it had); the user's earlier rows replaced. Without the cut-off every line of those
// stays counts whatever its date, under the account that owes it now: the balances to this day, as the report's
// heading says.
namespace localserver::procedures {

void Register_Billing_TOLV_GenerateARSummaryReport()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("TOLV_GenerateARSummaryReport"),
        [](ProcedureContext& context, const Arguments& args) {
            const QString asOf = closework::DayEnd(args.value(0));
            const QString user = args.value(1).toString();
            const int cutOff = IntArgument(args.value(2));
            context.Query(QStringLiteral("DELETE FROM Billing.tbTolvARSummaryReport WHERE UserID = ?1"), {user});
            const db::ResultSet rows = context.Query(
                QStringLiteral(
                    "INSERT INTO Billing.tbTolvARSummaryReport (UserID, AccountNum, Balance, AsOfDate, CutOff) "
                    "SELECT ?1, L.AccountNum, round(sum(L.Amount), 4), ?2, ?3 FROM %1 L "
                    "WHERE L.IDNum IN (SELECT O.IDNum FROM (%2) O) AND (?3 = 0 OR L.TransDate <= ?2) "
                    "GROUP BY L.AccountNum RETURNING 1")
                    .arg(cutOff == 0 ? QStringLiteral("Billing.tbTolvLedger") : LedgerAtSql(QStringLiteral("?2")),
                         closework::OwedByTheDate(QStringLiteral("?2"), QStringLiteral("?3 = 0"))),
                {user, asOf, cutOff});
            ProcedureResult result;
            result.rowsAffected = static_cast<int>(rows.rows.size());
            return result;
        });
}

} // namespace localserver::procedures
