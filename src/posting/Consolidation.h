#pragma once

#include "platform/lang/Currency.h"

#include <QString>

// Consolidation of an out-patient visit's charges into an in-patient bill: the statements of the
// consolidation window and the amounts it carries over.
namespace posting {

// "BILLING..sp_BILLING_LoadOPDCharges 'visit'"
QString LoadOPDChargesStatement(const QString& visitNumber);
// procedure is "sp_BILLING_Consolidate", "sp_BILLING_Consolidate_HB" or "sp_BILLING_Consolidate_PF":
// "Billing..<procedure> 'stay', 'visit','hosp', 'amount', 'employee'", the amount as plain number text.
QString ConsolidateStatement(const QString& procedure, const QString& admissionNumber, const QString& visitNumber,
                             const QString& hospNum, lang::Currency amount, const QString& employeeCode);

// What the visit's bill row gives, each amount first rounded to the cent.
struct VisitAmounts {
    lang::Currency hospitalBillBalance; // hospital bill less total payment
    lang::Currency professionalFee;
};
VisitAmounts VisitAmountsOf(lang::Currency hospitalBill, lang::Currency totalPayment, lang::Currency profFee);

// A date box's text: "MM/dd/yyyy", empty for no date.
QString DateBoxText(const QVariant& value);
// An account box's text: the code, " - " and the company; the company alone without a code.
QString AccountBoxText(const QString& accountNumber, const QString& company);

} // namespace posting
