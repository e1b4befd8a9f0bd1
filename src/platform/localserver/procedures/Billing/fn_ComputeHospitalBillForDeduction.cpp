#include "platform/localserver/Registry.h"
#include "platform/localserver/dialect/Money.h"
#include "platform/localserver/procedures/Billing/LineSides.h"
#include "platform/localserver/procedures/Billing/ServerAmounts.h"
#include "platform/receivable/StayKind.h"

// The hospital bill of a stay that a salary deduction may cover: what its lines of the hospital bill's side owe by
// the one reading of a line (a package deal's income line and a salary deduction of the bill lower it; the
// doctors' fees, their payments and their deductions are the doctors' side's). A stay is billed by its kind (staykind):
// in-patient stays in tbBillDailyBill, out-patient visits in tbBillOPDailyOut; a stay with no lines gives 0.
namespace localserver::procedures {

void Register_Billing_fn_ComputeHospitalBillForDeduction()
{
    Registry::AddFunction(
        QStringLiteral("Billing"), QStringLiteral("fn_ComputeHospitalBillForDeduction"),
        [](ProcedureContext& context, const Arguments& args) -> QVariant {
            const QString stay = args.value(0).toString().trimmed();
            const QString table =
                staykind::IsInPatient(stay) ? QStringLiteral("tbBillDailyBill") : QStringLiteral("tbBillOPDailyOut");
            if (!context
                     .Scalar(QStringLiteral("SELECT 1 FROM Billing.sqlite_master WHERE type = 'table' AND name = ?1"),
                             {table})
                     .isValid())
                return 0.0;
            const lang::Currency total = MoneyOfText(
                context.Scalar(QStringLiteral("SELECT %1 FROM Billing.%2 WHERE IDNum = ?1")
                                   .arg(AmountText(OwedOnSide(QString(), receivable::Side::HospitalBill)), table),
                               {stay}));
            // handed back to the statement that called it as a money column holds the amount
            return dialect::FromTenThousandths(total.Raw());
        });
}

} // namespace localserver::procedures
