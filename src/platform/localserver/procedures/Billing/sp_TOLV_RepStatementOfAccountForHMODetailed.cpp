#include "platform/localserver/Registry.h"
#include "platform/receivable/LineMeaning.h"

// The HMO statement of marked lines. sp_TOLV_RepStatementOfAccountForHMODetailed (the stay) prepares the
// stay's charge lines (every line of both ledgers the one definition of a line's meaning reads as the hospital's
// charges, each with what it adds to what the stay owes: never a doctor's fee, a payment or a discount, and a package
// deal's line lowering them) in tmpHMO, adding the lines it lacks unmarked, keeping the marks of those it has and
// dropping those that are no charge. sp_TOLV_RepStatementOfAccountTempHMO (the stay, a revenue
// code or '' for all) lists them, the mark (isHMO) last.
namespace localserver::procedures {

void Register_Billing_sp_TOLV_RepStatementOfAccountForHMODetailed()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_TOLV_RepStatementOfAccountForHMODetailed"),
        [](ProcedureContext& context, const Arguments& args) {
            // The stay's charges, each line as it adds to what the stay owes.
            const QString charges =
                QStringLiteral(
                    "SELECT l.IDNum, l.RefNum, l.RevenueID, ifnull(l.ItemID,'') AS ItemID, l.Quantity, "
                    "%1 AS Amount, l.TransDate, l.UserID FROM (SELECT IDNum, RefNum, RevenueID, ItemID, "
                    "Quantity, Amount, TransDate, UserID, DrCr FROM Billing.tbBillDailyBill WHERE IDNum = ?1 "
                    "UNION ALL SELECT IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, TransDate, UserID, "
                    "DrCr FROM Billing.tbBillOPDailyOut WHERE IDNum = ?1) l WHERE %2 = '%3'")
                    .arg(receivable::OwedSql(QStringLiteral("l.")), receivable::KindSql(QStringLiteral("l.")),
                         receivable::KindText({.kind = receivable::LineKind::Charge}));
            const QString stay = args.value(0).toString().trimmed();
            const QString same = QStringLiteral("c.RefNum = t.Refnum AND c.RevenueID = t.RevenueiD AND c.ItemID = "
                                                "t.ItemID");
            // A line an earlier preparation took that is no charge (a payment, a discount) goes; a kept line takes
            // the amount it adds, so that a package deal's line lowers the total when it is marked.
            context.Execute(QStringLiteral("DELETE FROM Billing.tmpHMO AS t WHERE t.IDNum = ?1 AND NOT EXISTS "
                                           "(SELECT 1 FROM (%1) c WHERE %2)")
                                .arg(charges, same),
                            {stay});
            context.Execute(QStringLiteral("UPDATE Billing.tmpHMO AS t SET Amount = (SELECT total(c.Amount) FROM (%1) "
                                           "c WHERE %2) WHERE t.IDNum = ?1")
                                .arg(charges, same),
                            {stay});
            ProcedureResult result;
            result.rowsAffected = context.Execute(
                QStringLiteral("INSERT INTO Billing.tmpHMO (IDNum, Refnum, RevenueiD, ItemID, Description, Quantity, "
                               "Amount, TransDate, UserID, isHMO) SELECT c.IDNum, c.RefNum, c.RevenueID, c.ItemID, "
                               "ifnull(r.ItemName, c.RevenueID), c.Quantity, c.Amount, c.TransDate, c.UserID, '' FROM "
                               "(%1) c LEFT JOIN Build_File.tbCoRevenueCode r ON r.RevenueID = c.RevenueID WHERE NOT "
                               "EXISTS (SELECT 1 FROM Billing.tmpHMO t WHERE t.IDNum = c.IDNum AND %2)")
                    .arg(charges, same),
                {stay});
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
