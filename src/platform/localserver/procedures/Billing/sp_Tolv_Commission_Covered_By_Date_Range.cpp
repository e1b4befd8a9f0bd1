#include "platform/localserver/Registry.h"
#include "platform/localserver/procedures/Billing/CommissionPeriod.h"

// The commission transactions of a period ('from', 'to', type 1 X-ray or 2 ultrasound): the debit lines of that
// revenue code, in- and out-patient, posted from the first day to the end of the last and not yet tagged with a
// commission number, by stay. Columns: IDNum (first), RefNum, TransDate, RevenueID, ItemID, Amount.

namespace localserver::procedures {

void Register_Billing_sp_Tolv_Commission_Covered_By_Date_Range()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_Tolv_Commission_Covered_By_Date_Range"),
        [](ProcedureContext& context, const Arguments& args) {
            const QString code = CommissionRevenue(args.value(2));
            const QString from = PeriodDay(args.value(0));
            const QString to = PeriodEnd(args.value(1));
            const QString lines = QStringLiteral(
                "SELECT IDNum, RefNum, TransDate, RevenueID, ItemID, Amount FROM Billing.%1 WHERE RevenueID = ?1 "
                "AND DrCr = 'D' AND TransDate >= ?2 AND TransDate <= ?3 AND ifnull(CommissionNum,'') = ''");
            ProcedureResult result;
            result.results.append(context.Query(
                lines.arg(QStringLiteral("tbBillDailyBill")) + QStringLiteral(" UNION ALL ") +
                    lines.arg(QStringLiteral("tbBillOPDailyOut")) + QStringLiteral(" ORDER BY IDNum, TransDate"),
                {code, from, to}));
            return result;
        });
}

} // namespace localserver::procedures
