#pragma once

#include "platform/lang/Currency.h"

#include <QString>

namespace db {
class Connection;
} // namespace db

// Consolidation of an out-patient visit's charges into an in-patient bill: the statements of the
// consolidation window and the amounts it carries over.
namespace posting {

// "BILLING..sp_BILLING_LoadOPDCharges 'visit'"
QString LoadOPDChargesStatement(const QString& visitNumber);
// procedure is "sp_BILLING_Consolidate", "sp_BILLING_Consolidate_HB" or "sp_BILLING_Consolidate_PF":
// "Billing..<procedure> 'stay', 'visit','hosp', 'amount', 'employee'", the amount as plain number text.
QString ConsolidateStatement(const QString& procedure, const QString& admissionNumber, const QString& visitNumber,
                             const QString& hospNum, lang::Currency amount, const QString& employeeCode);

// What a consolidation carries of the visit: what the visit owes on each side of its bill, each by what its lines
// mean to that side (a payment of a doctor's fee lowers the fees, never the hospital bill), rounded to the cent.
struct VisitAmounts {
    lang::Currency hospitalBillBalance; // what the visit owes of its hospital bill
    lang::Currency professionalFee;     // what it owes of its doctors' fees
};
VisitAmounts VisitAmountsOf(lang::Currency hospitalBillOwed, lang::Currency feesOwed);
// What the visit owes on each side, read on `connection`.
VisitAmounts VisitOwed(db::Connection& connection, const QString& visitNumber);

// A date box's text: "MM/dd/yyyy", empty for no date.
QString DateBoxText(const QVariant& value);
// An account box's text: the code, " - " and the company; the company alone without a code.
QString AccountBoxText(const QString& accountNumber, const QString& company);

} // namespace posting
