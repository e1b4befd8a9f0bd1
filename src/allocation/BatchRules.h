#pragma once

#include "allocation/GridCells.h"
#include "platform/lang/Currency.h"

#include <QString>
#include <QStringList>

#include <optional>

// The arithmetic of a company receipt's batch allocation, without widgets: the deductions applied to
// every row, the recompute of derived cells and totals, the rule of entering a cell and the checks
// before posting, for the patient list and for one patient's doctors.
namespace allocation {

// ---- Amounts ----
// percent % of an amount, exactly; rounded to cents (halves to even) or kept to four decimals.
lang::Currency PercentOf(lang::Currency amount, lang::Currency percent, bool roundToCents);
// The number at the start of a percentage box as a cell shows it: "10", "12.5"; "0" when the text
// does not begin with a number.
QString LeadingNumberText(const QString& text);

// The discount and withholding-tax parameters as the user typed them.
struct Deductions {
    QString discount; // the percentage box's text
    QString wtax;
    bool netOfDiscount = false;
};

// ---- The patient list (columns of the batch window's grid) ----
namespace batch {
enum Column {
    IdNum = 1,
    PatientName = 2,
    HospitalBill = 3,
    ProfFee = 4,
    DiscountPercent = 5,
    WTaxPercent = 6,
    HBPayment = 7,
    HBDisc = 8,
    HBWTax = 9,
    HBBalance = 10,
    PFPayment = 11,
    PFDisc = 12,
    PFWTax = 13
};
} // namespace batch

// The same deductions on every row (blank rows too). The discount is taken from the hospital bill;
// the tax base is the typed payment when paymentTyped (the batch payment switch), else the bill.
void ApplyBatchDeductions(Cells& cells, const Deductions& deductions, bool paymentTyped);

struct BatchTotals {
    lang::Currency hospitalBill, payment, discount, wtax, hbBalance;
    lang::Currency profFee, pfPayment, pfDiscount, pfWTax, pfBalance;
    lang::Currency totalPayment;
};
// Recomputes a row's own percentages (where they differ from the boxes'), every hospital-bill
// balance, and the totals.
BatchTotals RecomputeBatch(Cells& cells, const Deductions& deductions);

// Entering a cell of a row: its payment (the typed one when paymentTyped, else the rest of the bill
// after discount and tax) and its balance are written back.
void EnterBatchCell(Cells& cells, int row, bool paymentTyped);

// The rule of a hospital bill's amounts (BillBoxBelowZero) for `amount` typed into `col` of a row (HB Payment, HB
// Disc or HB WTax): the deductions and the payment they leave (typed when paymentTyped, else the rest of the bill)
// may not be below zero. The message, or nothing.
std::optional<QString> BatchCellRefusal(const Cells& cells, int row, int col, lang::Currency amount, bool paymentTyped);

// The first row whose hospital-bill amounts break the rule of BillBoxBelowZero or whose deductions exceed its bill
// or its fee, else the total payment above the receipt's unallocated amount: the message to show. Nothing when
// every check passes.
std::optional<QString> CheckBatchEntries(const Cells& cells, lang::Currency pfPaymentTotal,
                                         lang::Currency hbPaymentTotal, lang::Currency unallocated);

// ---- One patient's doctors (columns of the per-doctor window's grid) ----
namespace prof {
enum Column {
    DoctorId = 1,
    DoctorName = 2,
    Balance = 3,
    DiscountPercent = 4,
    WTaxPercent = 5,
    Payment = 6,
    Discount = 7,
    WTax = 8,
    Remaining = 9
};
} // namespace prof

// The same deductions for every doctor; the rest of each fee is paid.
void ApplyProfDeductions(Cells& cells, const Deductions& deductions);

struct ProfTotals {
    lang::Currency payment, discount, wtax;
};
// Discounts from each row's percentage, taxes where a row has one, remaining balances, totals.
ProfTotals RecomputeProf(Cells& cells, bool netOfDiscount);

// One message per doctor whose deductions exceed the fee; empty when every row passes.
QStringList CheckProfDeductions(const Cells& cells);

} // namespace allocation
