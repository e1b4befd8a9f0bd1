#pragma once

#include <QString>

// Consolidation of an out-patient visit's charges into an in-patient bill: the statements of the
// consolidation window and the amounts it carries over.
namespace posting {

// "BILLING..sp_BILLING_LoadOPDCharges 'visit'"
QString LoadOPDChargesStatement(const QString& visitNumber);
// procedure is "sp_BILLING_Consolidate", "sp_BILLING_Consolidate_HB" or "sp_BILLING_Consolidate_PF":
// "Billing..<procedure> 'stay', 'visit','hosp', 'amount', 'employee'", the amount as plain number text.
QString ConsolidateStatement(const QString& procedure, const QString& admissionNumber, const QString& visitNumber,
                             const QString& hospNum, double amount, const QString& employeeCode);

// What the visit's bill row gives, each amount first rounded to the cent.
struct VisitAmounts {
    double hospitalBillBalance = 0; // hospital bill less total payment
    double professionalFee = 0;
};
VisitAmounts VisitAmountsOf(double hospitalBill, double totalPayment, double profFee);

// A date box's text: "MM/dd/yyyy", empty for no date.
QString DateBoxText(const QVariant& value);
// An account box's text: the code, " - " and the company; the company alone without a code.
QString AccountBoxText(const QString& accountNumber, const QString& company);

} // namespace posting
