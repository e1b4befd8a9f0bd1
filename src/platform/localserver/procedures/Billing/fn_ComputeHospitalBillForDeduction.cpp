#include "platform/localserver/Registry.h"

// The hospital bill of a stay that a salary deduction may cover: its charges less its credits, the
// professional fees (revenue code MD) left out. In-patient stays (numeric numbers) are billed in
// tbBillDailyBill, out-patient visits in tbBillOPDailyOut; a stay with no lines gives 0.
namespace localserver::procedures {

void Register_Billing_fn_ComputeHospitalBillForDeduction()
{
    Registry::AddFunction(
        QStringLiteral("Billing"), QStringLiteral("fn_ComputeHospitalBillForDeduction"),
        [](ProcedureContext& context, const Arguments& args) -> QVariant {
            const QString stay = args.value(0).toString().trimmed();
            bool numeric = false;
            stay.toLongLong(&numeric);
            const QString table = numeric ? QStringLiteral("tbBillDailyBill") : QStringLiteral("tbBillOPDailyOut");
            if (!context
                     .Scalar(QStringLiteral("SELECT 1 FROM Billing.sqlite_master WHERE type = 'table' AND name = ?1"),
                             {table})
                     .isValid())
                return 0.0;
            const QVariant total = context.Scalar(
                QStringLiteral(
                    "SELECT round(sum(CASE WHEN DrCr = 'C' THEN -ifnull(Amount,0) ELSE ifnull(Amount,0) END), 4) "
                    "FROM Billing.%1 WHERE IDNum = ?1 AND ifnull(RevenueID,'') <> 'MD'")
                    .arg(table),
                {stay});
            return total.isNull() ? 0.0 : total.toDouble();
        });
}

} // namespace localserver::procedures
