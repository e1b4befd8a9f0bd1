#include "platform/localserver/Registry.h"
#include "platform/localserver/procedures/Billing/CommissionPeriod.h"

// Tags a commission run's transactions ('from', 'to', 'number', type 1 X-ray or 2 ultrasound): the untagged
// lines that sp_Tolv_Commission_Covered_By_Date_Range lists for the period, of the stays in the calling
// connection's rows of the run's work table tbTolvReceivableMorvik, get the run's number.

namespace localserver::procedures {

void Register_Billing_sp_Tolv_Tag_Transactions_To_Be_Given_Commission()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_Tolv_Tag_Transactions_To_Be_Given_Commission"),
        [](ProcedureContext& context, const Arguments& args) {
            const QString code = CommissionRevenue(args.value(3));
            const QString from = PeriodDay(args.value(0));
            const QString to = PeriodEnd(args.value(1));
            const QString tag = QStringLiteral(
                "UPDATE Billing.%1 SET CommissionNum = ?4 WHERE RevenueID = ?1 AND DrCr = 'D' AND TransDate >= ?2 "
                "AND TransDate <= ?3 AND ifnull(CommissionNum,'') = '' "
                "AND IDNum IN (SELECT IDNum FROM Billing.tbTolvReceivableMorvik WHERE SPID = tsql_spid())");
            const QList<QVariant> values = {code, from, to, args.value(2).toString()};
            ProcedureResult result;
            context.Atomically([&] {
                result.rowsAffected = context.Execute(tag.arg(QStringLiteral("tbBillDailyBill")), values) +
                                      context.Execute(tag.arg(QStringLiteral("tbBillOPDailyOut")), values);
            });
            return result;
        });
}

} // namespace localserver::procedures
