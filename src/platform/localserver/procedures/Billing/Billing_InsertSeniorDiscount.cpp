#include "platform/localserver/procedures/Billing/DiscountItems.h"

// Prepares the per-item lines of a stay for a discount type ('stay', '', 'type'): the charges of each item
// of the stay, in place of those prepared before for the type.
namespace localserver::procedures {

void Register_Billing_Billing_InsertSeniorDiscount()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("Billing_InsertSeniorDiscount"),
        [](ProcedureContext& context, const Arguments& args) {
            const QString stay = args.value(0).toString().trimmed();
            const QString type = args.value(2).toString().trimmed();
            ProcedureResult result;
            context.Atomically([&] {
                context.Execute(
                    QStringLiteral(
                        "DELETE FROM Billing.tbBillingSeniorDiscount WHERE IDNum = ?1 AND DiscountType = ?2"),
                    {stay, type});
                result.rowsAffected = context.Execute(
                    QStringLiteral("INSERT INTO Billing.tbBillingSeniorDiscount (IDNum, DiscountType, RevenueID, "
                                   "ItemID, Charges, PHIC, SeniorDiscount) "
                                   "SELECT ?1, ?2, d.RevenueID, ifnull(d.ItemID, ''), sum(d.Amount), 0, "
                                   "round(sum(d.Amount) * 0.2, 2) FROM %1 d "
                                   "JOIN Build_File.tbCoRevenueCode r ON r.RevenueID = d.RevenueID "
                                   "WHERE d.IDNum = ?1 AND (r.DrCr = 'D' OR d.RevenueID = 'MD') "
                                   "GROUP BY d.RevenueID, ifnull(d.ItemID, '')")
                        .arg(StayLedgerTable(stay)),
                    {stay, type});
            });
            return result;
        });
}

} // namespace localserver::procedures
