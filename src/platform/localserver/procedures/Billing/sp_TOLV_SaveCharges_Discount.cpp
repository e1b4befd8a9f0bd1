#include "platform/localserver/Values.h"
#include "platform/localserver/procedures/Billing/LedgerLine.h"

// Posts one ledger line of a discount (thirteen values of the ledger-line format). A credit line ('C') of
// a discount type, quantity 1, also records the discount granted under its control number; its reversal
// (quantity -1, the earlier control number) removes that record, so that the next look-up of the type finds
// the discount saved before it.
namespace localserver::procedures {

void Register_Billing_sp_TOLV_SaveCharges_Discount()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_TOLV_SaveCharges_Discount"),
        [](ProcedureContext& context, const Arguments& args) {
            ProcedureResult result;
            context.Atomically([&] {
                result.rowsAffected =
                    WriteLedgerLine(context, args, QStringLiteral("sp_TOLV_SaveCharges_Discount"), 13);
                auto text = [&](int i) { return args.value(i).toString().trimmed(); };
                if (text(10).compare(QLatin1String("C"), Qt::CaseInsensitive) != 0)
                    return;
                const double quantity = text(6).toDouble();
                if (quantity > 0)
                    context.Execute(
                        QStringLiteral("INSERT INTO Billing.tbBillDiscount (IDNum, Description, Amount, RefNum, "
                                       "RevenueID) VALUES (?1, (SELECT DiscountName FROM Build_File.tbcoDiscountType "
                                       "WHERE DiscountCode = ?4), ?2, ?3, ?4)"),
                        {text(1), MoneyArgument(text(7)), text(3), text(4)});
                else if (quantity < 0)
                    context.Execute(
                        QStringLiteral("DELETE FROM Billing.tbBillDiscount WHERE IDNum = ?1 AND RefNum = ?2 "
                                       "AND RevenueID = ?3"),
                        {text(1), text(3), text(4)});
            });
            return result;
        });
}

} // namespace localserver::procedures
