#include "platform/localserver/Registry.h"

// The ledger lines of an admission and of the out-patient visit merged into it ('admission', 'visit'), the
// admission's first. Columns as sp_transactions_with_doctor_related_entries.
namespace localserver::procedures {

void Register_Billing_sp_Transactions_With_Doctor_Related_Entries_Consolidated()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_Transactions_With_Doctor_Related_Entries_Consolidated"),
        [](ProcedureContext& context, const Arguments& args) {
            ProcedureResult result;
            result.results.append(context.Query(
                QStringLiteral(
                    "SELECT IDNum, RefNum, TransDate, RevenueID, ItemID, DrCr, Amount FROM Billing.tbBillDailyBill "
                    "WHERE IDNum = ?1 UNION ALL SELECT IDNum, RefNum, TransDate, RevenueID, ItemID, DrCr, Amount "
                    "FROM Billing.tbBillOPDailyOut WHERE IDNum = ?2"),
                {args.value(0).toString().trimmed(), args.value(1).toString().trimmed()}));
            return result;
        });
}

} // namespace localserver::procedures
