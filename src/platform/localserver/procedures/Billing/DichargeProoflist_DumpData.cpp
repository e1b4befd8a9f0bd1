#include "platform/localserver/procedures/Billing/CloseWork.h"
#include "platform/localserver/procedures/Billing/LineSides.h"
#include "platform/receivable/StayKind.h"

// The discharges of a period (both days whole; a header without its own discharge date takes its stay's)
// gathered for one user into the rows the KRV proof list
// prints: each stay with its charges and credits (the lines that lower what it owes, by the one definition of a
// line's meaning); the user's earlier rows replaced.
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
                    "FROM (SELECT H.IDNum, H.HospNum, H.AccountNum, %4 AS PatientType, coalesce(H.DischargeDate, "
                    "(SELECT DcrDate FROM Patient_Data.tbPatient S WHERE S.IDNum = H.IDNum), "
                    "(SELECT DcrDate FROM Patient_Data.tbOutPatient S WHERE S.IDNum = H.IDNum)) AS DischargeDate "
                    "FROM Billing.tbTolvMaster H) M WHERE M.DischargeDate >= ?2 AND M.DischargeDate <= ?3 RETURNING 1")
                    .arg(DebitSql(QStringLiteral("L.")), CreditSql(QStringLiteral("L.")),
                         QStringLiteral("(SELECT IDNum, RevenueID, DrCr, Amount FROM Billing.tbBillDailyBill UNION ALL "
                                        "SELECT IDNum, RevenueID, DrCr, Amount FROM Billing.tbBillOPDailyOut)"),
                         staykind::PatientTypeSql(QStringLiteral("H.IDNum"))),
                {user, closework::DayStart(args.value(0)), closework::DayEnd(args.value(1))});
            ProcedureResult result;
            result.rowsAffected = static_cast<int>(rows.rows.size());
            return result;
        });
}

} // namespace localserver::procedures
