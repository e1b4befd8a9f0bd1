/*
 * Computes the discount, withholding tax, payment and balance cells of two grids, a batch's
 * patient list and one patient's doctors, and checks them before a save. All state is in the Cells
 * grid the caller passes in, which is read and rewritten in place; loops start at row 1 and leave
 * row 0 alone. The Apply functions spread the box percentages over the rows, the Recompute
 * functions then refresh row balances and return totals, and the checks only read what those steps
 * left in the cells. Percentages go through one fixed-point routine that rounds halves to even.
 */
#include "allocation/BatchRules.h"

#include "allocation/AllocationRules.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"

namespace allocation {

namespace {

// n / d rounded to the nearest whole number, halves to the even neighbour (d > 0).
qint64 DivideHalfEven(__int128 n, __int128 d)
{
    // Division truncates toward zero and the remainder takes the sign of n, so r is made positive
    // before it is compared with d.
    __int128 q = n / d;
    __int128 r = n % d;
    if (r < 0) {
        r = -r;
    }
    const __int128 twice = r * 2;
    // The sign comes from n because q may already be 0: -60 / 100 gives q = 0 and must still step
    // to -1. On a tie only an odd q moves, so -150 / 100 becomes -2 and -50 / 100 stays 0.
    const bool negative = n < 0;
    if (twice > d || (twice == d && (q % 2 != 0)))
        q += negative ? -1 : 1;
    return static_cast<qint64>(q);
}

lang::Currency Percentage(const QString& boxText)
{
    return lang::CurrencyOrZero(boxText);
}

} // namespace

lang::Currency PercentOf(lang::Currency amount, lang::Currency percent, bool roundToCents)
{
    // amount.Raw() * percent.Raw() is in units of 1e-8; a hundredth of it is the percentage.
    const __int128 product = static_cast<__int128>(amount.Raw()) * percent.Raw();
    // Dividing by 1e8 yields whole cents; the factor 100 turns them back into raw units of 1e-4.
    if (roundToCents)
        return lang::Currency::FromRaw(DivideHalfEven(product, 100'000'000) * 100);
    return lang::Currency::FromRaw(DivideHalfEven(product, 1'000'000));
}

QString LeadingNumberText(const QString& text)
{
    return lang::CStr(lang::Val(text));
}

// ---- The patient list ----

void ApplyBatchDeductions(Cells& cells, const Deductions& deductions, bool paymentTyped)
{
    using namespace batch;
    // The percentages are parsed once as amounts for the arithmetic and once as text for the
    // cells. RecomputeBatch later compares the cell with the box to tell whether a row has a
    // percentage of its own.
    const lang::Currency d = Percentage(deductions.discount);
    const lang::Currency w = Percentage(deductions.wtax);
    const QString dText = LeadingNumberText(deductions.discount);
    const QString wText = LeadingNumberText(deductions.wtax);
    for (int row = 1; row < cells.Rows(); ++row) {
        cells.SetText(row, DiscountPercent, dText);
        cells.SetText(row, WTaxPercent, wText);
        // The discount is taken on the hospital bill even when a payment was typed; only the tax
        // base and the resulting payment start from the typed figure.
        cells.SetAmount(row, HBDisc, PercentOf(cells.Amount(row, HospitalBill), d, true));
        // With a bill of 10000, a typed payment of 8000, 10 percent discount, 2 percent tax and
        // netOfDiscount, the discount is 1000, the tax 2 percent of 7000 = 140, and the payment
        // 6860. The payment cell is both input and output here, so another call with paymentTyped
        // starts from the reduced 6860.
        const lang::Currency base = cells.Amount(row, paymentTyped ? HBPayment : HospitalBill);
        const lang::Currency discount = cells.Amount(row, HBDisc);
        const lang::Currency taxBase = deductions.netOfDiscount ? base - discount : base;
        cells.SetAmount(row, HBWTax, PercentOf(taxBase, w, true));
        cells.SetAmount(row, HBPayment, lang::RoundHalfEven(base - (discount + cells.Amount(row, HBWTax)), 2));
    }
}

// Rows whose percentages equal the boxes keep their discount and tax cells, so amounts typed there
// survive. Totals are summed after any row has been rederived, so they match what the grid shows.
BatchTotals RecomputeBatch(Cells& cells, const Deductions& deductions)
{
    using namespace batch;
    const lang::Currency boxDiscount = Percentage(deductions.discount);
    const lang::Currency boxWTax = Percentage(deductions.wtax);
    BatchTotals t;
    for (int row = 1; row < cells.Rows(); ++row) {
        const lang::Currency bill = cells.Amount(row, HospitalBill);
        const lang::Currency dr = cells.Amount(row, DiscountPercent);
        const lang::Currency wr = cells.Amount(row, WTaxPercent);
        t.hospitalBill += bill;
        // A percentage typed into the row itself stands for that row alone.
        if (dr != boxDiscount)
            cells.SetAmount(row, HBDisc, PercentOf(bill, dr, false));
        // This must follow the discount step, since a tax base net of discount reads the HBDisc
        // cell that step may just have rewritten. These amounts keep four decimals, unlike those
        // of ApplyBatchDeductions.
        if (wr != boxWTax) {
            const lang::Currency base = deductions.netOfDiscount ? bill - cells.Amount(row, HBDisc) : bill;
            cells.SetAmount(row, HBWTax, PercentOf(base, wr, false));
        }
        // The payment is read but not rederived here, so a changed discount or tax shows up in the
        // row's balance.
        const lang::Currency payment = cells.Amount(row, HBPayment);
        const lang::Currency discount = cells.Amount(row, HBDisc);
        const lang::Currency wtax = cells.Amount(row, HBWTax);
        t.payment += payment;
        t.discount += discount;
        t.wtax += wtax;
        t.profFee += cells.Amount(row, ProfFee);
        t.pfPayment += cells.Amount(row, PFPayment);
        t.pfDiscount += cells.Amount(row, PFDisc);
        t.pfWTax += cells.Amount(row, PFWTax);
        cells.SetAmount(row, HBBalance, bill - (payment + discount + wtax));
    }
    t.hbBalance = t.hospitalBill - (t.payment + t.discount + t.wtax);
    t.pfBalance = t.profFee - (t.pfPayment + t.pfDiscount + t.pfWTax);
    t.totalPayment = t.payment + t.pfPayment;
    return t;
}

// Settles one row after an edit. Without a typed payment, the payment is whatever the deductions
// leave and the balance becomes 0: bill 10000, discount 500, tax 200 gives 9300. A typed payment
// of 9000 stands and leaves a balance of 300. A row outside the data rows is ignored.
void EnterBatchCell(Cells& cells, int row, bool paymentTyped)
{
    using namespace batch;
    if (row < 1 || row >= cells.Rows())
        return;
    const lang::Currency bill = cells.Amount(row, HospitalBill);
    const lang::Currency discount = cells.Amount(row, HBDisc);
    const lang::Currency wtax = cells.Amount(row, HBWTax);
    const lang::Currency payment = paymentTyped ? cells.Amount(row, HBPayment) : bill - (discount + wtax);
    cells.SetAmount(row, HBPayment, payment);
    cells.SetAmount(row, HBBalance, bill - (discount + payment + wtax));
}

namespace {

// A row's hospital-bill amounts as the rule of a hospital bill reads them: the payment is the net paid in cash.
BillAmounts RowBill(lang::Currency payment, lang::Currency discount, lang::Currency tax)
{
    // The amount is rebuilt from its parts, so the net always equals amount less discount and tax.
    // The row's actual bill plays no part; CheckBatchEntries compares against it separately.
    return {.amount = payment + discount + tax, .discount = discount, .tax = tax, .net = payment};
}

} // namespace

// Tests an amount before it is written to the grid: it replaces the cell's value in a local copy
// and the cells stay untouched. Columns other than the discount, tax and payment of the hospital
// bill are never refused. With a bill of 1000, tax 50 and a discount of 980, the derived payment
// is -30 and the entry is refused.
std::optional<QString> BatchCellRefusal(const Cells& cells, int row, int col, lang::Currency amount, bool paymentTyped)
{
    using namespace batch;
    lang::Currency discount = cells.Amount(row, HBDisc);
    lang::Currency tax = cells.Amount(row, HBWTax);
    lang::Currency payment = cells.Amount(row, HBPayment);
    if (col == HBDisc)
        discount = amount;
    else if (col == HBWTax)
        tax = amount;
    else if (col == HBPayment)
        payment = amount;
    else
        return std::nullopt;
    // Without a typed payment the payment is what the bill leaves after the deductions (EnterBatchCell).
    if (!paymentTyped)
        payment = cells.Amount(row, HospitalBill) - (discount + tax);
    if (BillBoxBelowZero(RowBill(payment, discount, tax)))
        return NegativeBillMessage();
    return std::nullopt;
}

// Returns the first refusal found, going down the rows, or nothing when the batch may be saved.
std::optional<QString> CheckBatchEntries(const Cells& cells, lang::Currency pfPaymentTotal,
                                         lang::Currency hbPaymentTotal, lang::Currency unallocated)
{
    using namespace batch;
    for (int row = 1; row < cells.Rows(); ++row) {
        const QString stay = cells.Text(row, IdNum);
        const QString name = cells.Text(row, PatientName);
        // The sign test comes first because a negative cell could hide an excess from the sum
        // below: payment 1100 and discount -200 add up to 900, which fits a bill of 1000.
        if (BillBoxBelowZero(
                RowBill(cells.Amount(row, HBPayment), cells.Amount(row, HBDisc), cells.Amount(row, HBWTax))))
            return QStringLiteral("You are not allowed to enter a negative amount for the hospital bill of patient ") +
                   stay + QStringLiteral(" - ") + name + QStringLiteral(". Can't Proceed with the saving process.");
        if (cells.Amount(row, HBPayment) + cells.Amount(row, HBDisc) + cells.Amount(row, HBWTax) >
            cells.Amount(row, HospitalBill))
            return QStringLiteral("Total Deduction is greater than the Hospital Bill Charges for patient ") + stay +
                   QStringLiteral(" - ") + name + QStringLiteral(". Can't Proceed with the saving process.");
        if (cells.Amount(row, PFPayment) + cells.Amount(row, PFDisc) + cells.Amount(row, PFWTax) >
            cells.Amount(row, ProfFee))
            return QStringLiteral("Total Prof. Deduction is greater than the Professional Fee for patient ") + stay +
                   QStringLiteral("-") + name + QStringLiteral(". Can't Proceed with the saving process.");
    }
    // The two totals come from the caller and are not summed again here. Spending exactly the
    // unallocated amount passes.
    if (pfPaymentTotal + hbPaymentTotal > unallocated)
        return QStringLiteral("Total Payment is greater than the UnAllocated Amount. Please check your entries.");
    return std::nullopt;
}

// ---- One patient's doctors ----

void ApplyProfDeductions(Cells& cells, const Deductions& deductions)
{
    using namespace prof;
    const lang::Currency d = Percentage(deductions.discount);
    const lang::Currency w = Percentage(deductions.wtax);
    const QString dText = LeadingNumberText(deductions.discount);
    const QString wText = LeadingNumberText(deductions.wtax);
    for (int row = 1; row < cells.Rows(); ++row) {
        cells.SetText(row, DiscountPercent, dText);
        cells.SetText(row, WTaxPercent, wText);
        // Every amount starts from the untouched Balance column, so repeated calls give the same
        // result. A balance of 5000 with 10 percent discount and 5 percent tax net of discount
        // gives 500, 225 and a payment of 4275.
        const lang::Currency balance = cells.Amount(row, Balance);
        cells.SetAmount(row, Discount, PercentOf(balance, d, true));
        const lang::Currency discount = cells.Amount(row, Discount);
        cells.SetAmount(row, WTax, PercentOf(deductions.netOfDiscount ? balance - discount : balance, w, true));
        cells.SetAmount(row, Payment, lang::RoundHalfEven(balance - (discount + cells.Amount(row, WTax)), 2));
    }
}

ProfTotals RecomputeProf(Cells& cells, bool netOfDiscount)
{
    using namespace prof;
    ProfTotals t;
    for (int row = 1; row < cells.Rows(); ++row) {
        const lang::Currency balance = cells.Amount(row, Balance);
        const lang::Currency d = cells.Amount(row, DiscountPercent);
        const lang::Currency w = cells.Amount(row, WTaxPercent);
        // The discount is rederived from the row's own percentage on every call, and must be in
        // its cell before the tax base reads it.
        cells.SetAmount(row, Discount, PercentOf(balance, d, true));
        // Without a percentage the withholding tax typed into the cell stands.
        if (!w.IsZero()) {
            const lang::Currency discount = cells.Amount(row, Discount);
            cells.SetAmount(row, WTax, PercentOf(netOfDiscount ? balance - discount : balance, w, true));
        }
        const lang::Currency payment = cells.Amount(row, Payment);
        const lang::Currency discount = cells.Amount(row, Discount);
        const lang::Currency wtax = cells.Amount(row, WTax);
        t.payment += payment;
        t.discount += discount;
        t.wtax += wtax;
        // The outcome goes to Remaining, not Balance, so the next recomputation still has the
        // original base.
        cells.SetAmount(row, Remaining, balance - (payment + discount + wtax));
    }
    return t;
}

// Collects one message for each offending doctor instead of stopping at the first; an empty list
// means the entries pass. Deductions equal to the balance are accepted.
QStringList CheckProfDeductions(const Cells& cells)
{
    using namespace prof;
    QStringList messages;
    for (int row = 1; row < cells.Rows(); ++row) {
        if (cells.Amount(row, Payment) + cells.Amount(row, Discount) + cells.Amount(row, WTax) >
            cells.Amount(row, Balance))
            messages.append(QStringLiteral("Please check your entries for doctor ") + cells.Text(row, DoctorName) +
                            QStringLiteral(". Total deduction is greater than the professional fee."));
    }
    return messages;
}

} // namespace allocation
