#include "platform/localserver/Registry.h"
#include "platform/localserver/procedures/Billing/LineSides.h"

// The HMO statement of marked lines. sp_TOLV_RepStatementOfAccountForHMODetailed (the stay) prepares the
// stay's charge lines (every line of both ledgers on the hospital bill's side, by the one definition of a line's
// meaning: never a doctor's fee, whatever its class) in tmpHMO, adding the lines it lacks
// unmarked and keeping the marks of those it has. sp_TOLV_RepStatementOfAccountTempHMO (the stay, a revenue
// code or '' for all) lists them, the mark (isHMO) last.
namespace localserver::procedures {

void Register_Billing_sp_TOLV_RepStatementOfAccountForHMODetailed()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_TOLV_RepStatementOfAccountForHMODetailed"),
        [](ProcedureContext& context, const Arguments& args) {
            ProcedureResult result;
            result.rowsAffected = context.Execute(
                QStringLiteral(
                    "INSERT INTO Billing.tmpHMO (IDNum, Refnum, RevenueiD, ItemID, Description, Quantity, Amount, "
                    "TransDate, UserID, isHMO) "
                    "SELECT l.IDNum, l.RefNum, l.RevenueID, ifnull(l.ItemID,''), ifnull(r.ItemName, l.RevenueID), "
                    "l.Quantity, l.Amount, l.TransDate, l.UserID, '' FROM (SELECT IDNum, RefNum, RevenueID, ItemID, "
                    "Quantity, Amount, TransDate, UserID, DrCr FROM Billing.tbBillDailyBill WHERE IDNum = ?1 UNION ALL "
                    "SELECT IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, TransDate, UserID, DrCr FROM "
                    "Billing.tbBillOPDailyOut WHERE IDNum = ?1) l LEFT JOIN Build_File.tbCoRevenueCode r ON "
                    "r.RevenueID = l.RevenueID WHERE %1 AND NOT EXISTS (SELECT 1 FROM Billing.tmpHMO t "
                    "WHERE t.IDNum = l.IDNum AND t.Refnum = l.RefNum AND t.RevenueiD = l.RevenueID AND t.ItemID = "
                    "ifnull(l.ItemID,''))")
                    .arg(OnSide(QStringLiteral("l."), receivable::Side::HospitalBill)),
                {args.value(0).toString().trimmed()});
            return result;
        });
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_TOLV_RepStatementOfAccountTempHMO"),
        [](ProcedureContext& context, const Arguments& args) {
            ProcedureResult result;
            result.results.append(context.Query(
                QStringLiteral(
                    "SELECT Description AS Department, ifnull(strftime('%m/%d/%Y', TransDate), '') AS TransDate, "
                    "ifnull(strftime('%H:%M', TransDate), '') AS TransTime, Refnum AS RefNum, Quantity AS Qty, "
                    "Description AS Description, printf('%.2f', Amount) AS Amount, ItemID AS ItemID, RevenueiD AS "
                    "RevenueiD, RevenueiD AS Code, ifnull(UserID,'') AS EncodedBy, ifnull(isHMO,'') AS isHMO FROM "
                    "Billing.tmpHMO "
                    "WHERE IDNum = ?1 AND (?2 = '' OR RevenueiD = ?2) ORDER BY TransDate, Refnum"),
                {args.value(0).toString().trimmed(), args.value(1).toString().trimmed()}));
            return result;
        });
}

} // namespace localserver::procedures
