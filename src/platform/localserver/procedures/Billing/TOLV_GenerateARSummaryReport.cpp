#include "platform/localserver/Values.h"
#include "platform/localserver/procedures/Billing/CloseWork.h"

// The fiscal aging data of one user: per account, what its stays owed by the ending date (closework::OwedByTheDate,
// the reading the recompute of closed stays shares), replacing that user's earlier rows. Without the cut-off every
// line of those stays counts whatever its date: the balances to this day, as the report's heading says.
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
                    "SELECT ?1, O.AccountNum, round(sum(O.Owed), 4), ?2, ?3 FROM (%1) O GROUP BY O.AccountNum "
                    "RETURNING 1")
                    .arg(closework::OwedByTheDate(QStringLiteral("?2"), QStringLiteral("?3 = 0"))),
                {user, asOf, cutOff});
            ProcedureResult result;
            result.rowsAffected = static_cast<int>(rows.rows.size());
            return result;
        });
}

} // namespace localserver::procedures
