#include "platform/localserver/Registry.h"
#include "platform/localserver/procedures/Billing/LineSides.h"
#include "platform/receivable/StayKind.h"

// The statement lines of a stay (tbBillDailyBill for an in-patient stay, tbBillOPDailyOut for a visit)
// for the statement viewing window, ten columns: Tag, TransDate, RefNum, RevenueID, ItemID, UserID,
// Description (the revenue code's name), DrCr, Debit, Credit (the amount of a line that lowers what the stay owes,
// by the one reading of a line's meaning: a credit, medicare, a package deal's income, a fee's discount). Sort codes:
// 'D' (or any other) by date, 'R' by revenue code, 'U' by encoder, 'C' by reference (charge slip); each then by date.
namespace localserver::procedures {

void Register_Billing_sp_TOLV_RepStatementOfAccountViewing()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_TOLV_RepStatementOfAccountViewing"),
        [](ProcedureContext& context, const Arguments& args) {
            const QString stay = args.value(0).toString().trimmed();
            const QString sort = args.value(1).toString().trimmed().toUpper();
            const bool inPatient = staykind::IsInPatient(stay);
            QString order = QStringLiteral("l.TransDate, l.rowid");
            if (sort == QLatin1String("R"))
                order = QStringLiteral("l.RevenueID, ") + order;
            else if (sort == QLatin1String("U"))
                order = QStringLiteral("l.UserID, ") + order;
            else if (sort == QLatin1String("C"))
                order = QStringLiteral("l.RefNum, ") + order;
            ProcedureResult result;
            result.results << context.Query(
                QStringLiteral("SELECT '' AS Tag, l.TransDate, l.RefNum, l.RevenueID, l.ItemID, l.UserID, "
                               "ifnull(r.ItemName, l.RevenueID) AS Description, l.DrCr, "
                               "%3 AS Debit, %4 AS Credit "
                               "FROM %1 l LEFT JOIN Build_File.tbCoRevenueCode r ON r.RevenueID = l.RevenueID "
                               "WHERE l.IDNum = ?1 ORDER BY %2")
                    .arg(inPatient ? QStringLiteral("Billing.tbBillDailyBill")
                                   : QStringLiteral("Billing.tbBillOPDailyOut"),
                         order, DebitSql(QStringLiteral("l.")), CreditSql(QStringLiteral("l."))),
                {stay});
            return result;
        });
}

} // namespace localserver::procedures
