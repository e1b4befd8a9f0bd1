#include "platform/localserver/Registry.h"
#include "platform/localserver/dialect/Money.h"
#include "platform/localserver/procedures/Billing/EmployeesOwed.h"
#include "platform/localserver/procedures/Billing/ServerAmounts.h"

// The hospital bill of a stay that a salary deduction may cover: what the employees' accounts of the stay owe of its
// hospital bill's side by their own receivable lines (employeesowed), as the list of employees' unpaid accounts reads
// each: a dependant's slip charged to an HMO, or a share a partition gave a company, is no employee's to have
// deducted. A stay no employee's account has a line of gives 0.
namespace localserver::procedures {

void Register_Billing_fn_ComputeHospitalBillForDeduction()
{
    Registry::AddFunction(QStringLiteral("Billing"), QStringLiteral("fn_ComputeHospitalBillForDeduction"),
                          [](ProcedureContext& context, const Arguments& args) -> QVariant {
                              const QString stay = args.value(0).toString().trimmed();
                              const lang::Currency total = MoneyOfText(
                                  context.Scalar(QStringLiteral("SELECT %1")
                                                     .arg(AmountText(employeesowed::EmployeesOweSql(
                                                         QStringLiteral("?1"), receivable::Side::HospitalBill))),
                                                 {stay}));
                              // handed back to the statement that called it as a money column holds the amount
                              return dialect::FromTenThousandths(total.Raw());
                          });
}

} // namespace localserver::procedures
