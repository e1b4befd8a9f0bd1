#include "platform/localserver/Registry.h"

// The lines of a stay that need a written specification: its special-procedure and material lines
// (revenue codes CA, MT, DX and SP, in-patient and out-patient line tables alike) and any other line
// that already has one. Nine columns in this order: revenue code, reference, amount, user, quantity,
// revenue name, transaction date, specification, request number (the one saved with that text,
// else the line's own); oldest line first.
namespace localserver::procedures {

void Register_Billing_spTolv_SearchSpecialProcedures()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("spTolv_SearchSpecialProcedures"),
        [](ProcedureContext& context, const Arguments& args) {
            ProcedureResult result;
            result.results.append(context.Query(
                QStringLiteral(
                    "WITH l AS (SELECT rowid AS LineNo, 0 AS Book, IDNum, RefNum, RevenueID, Quantity, Amount, "
                    "                  TransDate, UserID, RequestDocID FROM Billing.tbBillDailyBill WHERE IDNum = ?1 "
                    "           UNION ALL "
                    "           SELECT rowid, 1, IDNum, RefNum, RevenueID, Quantity, Amount, TransDate, UserID, "
                    "RequestDocID "
                    "           FROM Billing.tbBillOPDailyOut WHERE IDNum = ?1), "
                    "     s AS (SELECT IDNum, RefNum, RevenueID, max(rowid) AS Latest "
                    "           FROM Billing.tbBillSpecialProcedure WHERE IDNum = ?1 "
                    "           GROUP BY IDNum, RefNum, RevenueID) "
                    "SELECT l.RevenueID AS RevenueID, l.RefNum AS RefNum, l.Amount AS Amount, l.UserID AS UserID, "
                    "       l.Quantity AS Quantity, r.ItemName AS RevenueName, l.TransDate AS TransDate, "
                    "       sp.Specification AS Specification, coalesce(sp.RequestNum, l.RequestDocID, '') AS "
                    "RequestNum "
                    "FROM l "
                    "LEFT JOIN s ON s.RefNum = l.RefNum AND s.RevenueID = l.RevenueID "
                    "LEFT JOIN Billing.tbBillSpecialProcedure sp ON sp.rowid = s.Latest "
                    "LEFT JOIN Build_File.tbCoRevenueCode r ON r.RevenueID = l.RevenueID "
                    "WHERE l.RevenueID IN ('CA', 'MT', 'DX', 'SP') OR s.Latest IS NOT NULL "
                    "ORDER BY l.TransDate, l.Book, l.LineNo"),
                {args.value(0).toString().trimmed()}));
            return result;
        });
}

} // namespace localserver::procedures
