#include "platform/localserver/procedures/Billing/CloseWork.h"
#include "platform/localserver/procedures/Billing/LineSides.h"
#include "platform/receivable/LineAccount.h"
#include "platform/receivable/StayKind.h"

// The receivables discharged in a period (both days whole) gathered for one user into the rows the KRV proof list
// prints: each stay with a receivable header, discharged on the day its admission or visit records (the header's
// copy, which an older header holds stale or not at all, only where the record holds none), under the account that
// held its bill at the end of the period's last day (a stay given another account or partitioned since stays in the
// list of the account it had), with its charges and credits (the lines that lower what it owes, by the one definition
// of a line's meaning); the user's earlier rows replaced.
namespace localserver::procedures {

void Register_Billing_DichargeProoflist_DumpData()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("DichargeProoflist_DumpData"),
        [](ProcedureContext& context, const Arguments& args) {
            const QString user = args.value(2).toString();
            context.Query(QStringLiteral("DELETE FROM Billing.tbTolvDischargeProoflist WHERE UserID = ?1"), {user});
            const db::ResultSet rows = context.Query(
                QStringLiteral(
                    "INSERT INTO Billing.tbTolvDischargeProoflist (UserID, IDNum, HospNum, AccountNum, PatientType, "
                    "DischargeDate, Charges, Credits) SELECT ?1, M.IDNum, M.HospNum, M.AccountNum, M.PatientType, "
                    "M.DischargeDate, "
                    "round(ifnull((SELECT sum(%1) FROM %3 L WHERE L.IDNum = M.IDNum), 0), 4), "
                    "round(ifnull((SELECT sum(%2) FROM %3 L WHERE L.IDNum = M.IDNum), 0), 4) "
                    "FROM (SELECT H.IDNum, H.HospNum, %5 AS AccountNum, %4 AS PatientType, coalesce((SELECT "
                    "S.DcrDate FROM (%6) S WHERE S.IDNum = H.IDNum), H.DischargeDate) AS DischargeDate "
                    "FROM Billing.tbTolvMaster H) M WHERE M.DischargeDate >= ?2 AND M.DischargeDate <= ?3 RETURNING 1")
                    .arg(DebitSql(QStringLiteral("L.")), CreditSql(QStringLiteral("L.")),
                         QStringLiteral("(SELECT IDNum, RevenueID, DrCr, Amount FROM Billing.tbBillDailyBill UNION ALL "
                                        "SELECT IDNum, RevenueID, DrCr, Amount FROM Billing.tbBillOPDailyOut)"),
                         staykind::PatientTypeSql(QStringLiteral("H.IDNum")),
                         receivable::RemainderAccountAtSql(QStringLiteral("H.IDNum"), QStringLiteral("?4")),
                         staykind::EmbeddedStaysSql({QStringLiteral("IDNum"), QStringLiteral("DcrDate")})),
                {user, closework::DayStart(args.value(0)), closework::DayEnd(args.value(1)),
                 closework::AfterDay(args.value(1))});
            ProcedureResult result;
            result.rowsAffected = static_cast<int>(rows.rows.size());
            return result;
        });
}

} // namespace localserver::procedures
