#include "platform/localserver/procedures/Billing/CloseWork.h"
#include "platform/localserver/procedures/Billing/LineSides.h"
#include "platform/receivable/LineAccount.h"

// Gathers, per account, the period's charges and collections (the lines that lower what a stay owes, by the one
// definition of a line's meaning) of every stay, under the account that held the stay's bill at the end of the
// period's last day (a stay whose receivable header is not written yet among them; a stay given another account or
// partitioned since stays under the account it had), into the rows the
// comparative credit and collection report prints. The call names no user, so the rows belong to the
// calling connection (its @@SPID, which the report reads them by): its earlier gathering is replaced,
// another workstation's is left alone.
namespace localserver::procedures {

void Register_Billing_sp_Tolv_Load_CreditAndCollectionComparative()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_Tolv_Load_CreditAndCollectionComparative"),
        [](ProcedureContext& context, const Arguments& args) {
            // The end comes with its time of day, as the window sends it.
            const QString start = closework::DayStart(args.value(0));
            const QString end = closework::DayEnd(args.value(1));
            const QVariant session = context.Scalar(QStringLiteral("SELECT tsql_spid()"));
            context.Query(QStringLiteral("DELETE FROM Billing.tbTolvCreditCollectionComparative WHERE SPID = ?1"),
                          {session});
            const db::ResultSet rows = context.Query(
                QStringLiteral(
                    "INSERT INTO Billing.tbTolvCreditCollectionComparative (AccountNum, Charges, Collections, "
                    "StartDate, EndDate, SPID) SELECT L.AccountNum, "
                    "round(sum(%1), 4), round(sum(%2), 4), ?1, ?2, ?3 "
                    "FROM (SELECT B.RevenueID, B.DrCr, B.Amount, ifnull(%3, '') AS AccountNum FROM (SELECT IDNum, "
                    "RevenueID, DrCr, Amount, TransDate FROM Billing.tbBillDailyBill UNION ALL SELECT IDNum, "
                    "RevenueID, DrCr, Amount, TransDate FROM Billing.tbBillOPDailyOut) B WHERE B.TransDate >= ?1 AND "
                    "B.TransDate <= ?2) L GROUP BY L.AccountNum RETURNING 1")
                    .arg(DebitSql(QStringLiteral("L.")), CreditSql(QStringLiteral("L.")),
                         receivable::RemainderAccountAtSql(QStringLiteral("B.IDNum"), QStringLiteral("?4"))),
                {start, end, session, closework::AfterDay(args.value(1))});
            ProcedureResult result;
            result.rowsAffected = static_cast<int>(rows.rows.size());
            return result;
        });
}

} // namespace localserver::procedures
