#pragma once

#include <QString>

// What the payroll took from an employee's salary for a stay, decided in one place: the payroll keeps, of each
// deduction it took, the stay, the employee and the payroll date (Payroll..tbhsalarydeduction) and no amount; the
// amount is the instalment of the program's own preparation (Billing..tbPayrollDeduct) of that stay and employee
// whose period of payroll dates holds the date, the live preparation's where a revoked one covers the same dates.
// Every layout that prints a deduction's amount reads it through this form ("{SalaryDeducted:S.}").
namespace documents {

// The amount as a scalar SQL expression over a payroll row's IDnum, empnum and Payrolldate (`row` its qualifier,
// "S."), with `database` the billing database as the statement names it ("Billing.dbo" in a layout). With `before`, an
// SQL expression of the first instant after a period, the preparations are read as they stood then
// (documents::DocumentsAsOfSql), so that a preparation revoked after the period still gives its instalment to the
// period's print; in a layout "{SalaryDeducted:S.,EndDate}".
QString SalaryDeductedSql(const QString& row, const QString& database, const QString& before = QString());

} // namespace documents
