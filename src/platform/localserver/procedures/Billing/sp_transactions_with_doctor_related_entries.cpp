#include "platform/localserver/Registry.h"
#include "platform/localserver/Values.h"

// The ledger lines of a stay, doctors' lines included ('stay number', 1 in-patient or 2 out-patient), in the
// order they were posted. Columns: IDNum, RefNum, TransDate, RevenueID, ItemID, DrCr, Amount.
namespace localserver::procedures {

void Register_Billing_sp_transactions_with_doctor_related_entries()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_transactions_with_doctor_related_entries"),
                           [](ProcedureContext& context, const Arguments& args) {
                               const QString table = IntArgument(args.value(1)) == 2
                                                         ? QStringLiteral("tbBillOPDailyOut")
                                                         : QStringLiteral("tbBillDailyBill");
                               ProcedureResult result;
                               result.results.append(context.Query(
                                   QStringLiteral("SELECT IDNum, RefNum, TransDate, RevenueID, ItemID, DrCr, Amount "
                                                  "FROM Billing.%1 WHERE IDNum = ?1 ORDER BY TransDate, rowid")
                                       .arg(table),
                                   {args.value(0).toString().trimmed()}));
                               return result;
                           });
}

} // namespace localserver::procedures
