#include "platform/localserver/procedures/Billing/CloseWork.h"
#include "platform/receivable/LineMeaning.h"

// The fiscal aging data of one user: per account, the receivable balance of the stays discharged by the
// ending date (the receivable header's discharge date, else the stay's own, which a header need not carry) (with the
// cut-off, only lines dated by it count), replacing that user's earlier rows.
namespace localserver::procedures {

void Register_Billing_TOLV_GenerateARSummaryReport()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("TOLV_GenerateARSummaryReport"),
        [](ProcedureContext& context, const Arguments& args) {
            const QString asOf = closework::DayEnd(args.value(0));
            const QString user = args.value(1).toString();
            const int cutOff = args.value(2).toInt();
            context.Query(QStringLiteral("DELETE FROM Billing.tbTolvARSummaryReport WHERE UserID = ?1"), {user});
            const db::ResultSet rows = context.Query(
                QStringLiteral(
                    "INSERT INTO Billing.tbTolvARSummaryReport (UserID, AccountNum, Balance, AsOfDate, CutOff) "
                    "SELECT ?1, ifnull(M.AccountNum, ''), "
                    "round(sum(%1), 4), ?2, ?3 "
                    "FROM (SELECT IDNum, RevenueID, DrCr, Amount, TransDate FROM Billing.tbBillDailyBill UNION ALL "
                    "SELECT IDNum, RevenueID, DrCr, Amount, TransDate FROM Billing.tbBillOPDailyOut) L "
                    "JOIN Billing.tbTolvMaster M ON M.IDNum = L.IDNum "
                    "LEFT JOIN (SELECT IDNum, DcrDate FROM Patient_Data.tbPatient UNION ALL "
                    "SELECT IDNum, DcrDate FROM Patient_Data.tbOutPatient) S ON S.IDNum = L.IDNum "
                    "WHERE ifnull(M.DischargeDate, S.DcrDate) <= ?2 AND (?3 = 0 OR L.TransDate <= ?2) "
                    "GROUP BY ifnull(M.AccountNum, '') RETURNING 1")
                    .arg(receivable::OwedSql(QStringLiteral("L."))),
                {user, asOf, cutOff});
            ProcedureResult result;
            result.rowsAffected = static_cast<int>(rows.rows.size());
            return result;
        });
}

} // namespace localserver::procedures
