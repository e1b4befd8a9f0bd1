/*
 * Checks the arithmetic of the batch and per-doctor payment tables on plain text cells, with no
 * window or database. Each table test builds rows with the helpers, runs an apply, recompute,
 * enter or check rule on them, and compares the formatted cells, the returned totals or the
 * messages. Apply writes percentages, amounts and the payment, while recompute works from what the
 * cells then hold, so the order of the calls and of the edits between them decides the expected
 * figures. Tests share no state, since each one builds its own cells.
 */
#include "allocation/BatchRules.h"

#include <gtest/gtest.h>

namespace allocation {

namespace {

using lang::Currency;

// The parse result is dereferenced unchecked, so pass only literals that parse as an amount.
// Thousands separators are left out in the calls here.
Currency Cur(const char* text)
{
    return *Currency::Parse(QString::fromLatin1(text));
}

// A patient row of the batch list: stay, name, bill, fee, then the editable cells as given.
QStringList PatientRow(const QString& stay, const QString& bill, const QString& fee = "0.00",
                       const QString& hbPayment = QString(), const QString& pfPayment = "0.00")
{
    // Position is meaning: the 14 values must stay in the order of the batch columns, with the
    // bill at 3, the fee at 4, the hospital payment at 7 and the doctors' payment at 11. A null
    // hbPayment means the bill is paid in full; an empty but non-null string would be kept as an
    // empty cell.
    return {
        "",     stay,   "PATIENT " + stay, bill,   fee,   "0.00", "0.00", hbPayment.isNull() ? bill : hbPayment, "0.00",
        "0.00", "0.00", pfPayment,         "0.00", "0.00"};
}

TableCells Batch(QList<QStringList> rows)
{
    // Row 0 becomes a header of filler text, so the rows passed in are numbered from 1, as the
    // tests address them.
    rows.prepend(QStringList(14, "h"));
    return TableCells(rows);
}

} // namespace

TEST(BatchRules, AmountsRoundHalfToEven)
{
    // 10% of 1,000.25 is 100.025 and of 1,000.35 is 100.035. Both are ties at the cent and go to
    // the even digit, 100.02 and 100.04; rounding half up would give 100.03 for the first. With
    // the flag false the third decimal is kept.
    EXPECT_EQ(PercentOf(Cur("1000.25"), Cur("10"), true), Cur("100.02"));
    EXPECT_EQ(PercentOf(Cur("1000.35"), Cur("10"), true), Cur("100.04"));
    EXPECT_EQ(PercentOf(Cur("1000.25"), Cur("10"), false), Cur("100.025"));
    EXPECT_EQ(LeadingNumberText("12.5"), "12.5");
    EXPECT_EQ(LeadingNumberText("10%"), "10");
    EXPECT_EQ(LeadingNumberText("abc"), "0");
}

// The discount is a percentage of the bill in all cases, but the tax base varies. With the rest of
// the bill paid it is the bill, or the bill less discount when net: 2% of 9,000 is 180, leaving
// 8,820. With a typed payment it is that payment, or the payment less discount when net: 2% of
// 4,000 is 80, leaving 5,000 - 1,000 - 80 = 3,920.
TEST(BatchRules, ApplyOverBothSwitchSettingsAndNetOfDiscount)
{
    const struct {
        const char* name;
        bool paymentTyped;
        bool net;
        const char* bill;
        const char* typedPayment;
        const char* discount;
        const char* wtax;
        const char* hbDisc;
        const char* hbWTax;
        const char* hbPayment;
        const char* hbBalance;
    } cases[] = {
        {"rest of bill, net", false, true, "10,000.00", "1.00", "10", "2", "1,000.00", "180.00", "8,820.00", "0.00"},
        {"rest of bill, gross", false, false, "10,000.00", "1.00", "10", "2", "1,000.00", "200.00", "8,800.00", "0.00"},
        {"typed payment, gross", true, false, "10,000.00", "5,000.00", "10", "2", "1,000.00", "100.00", "3,900.00",
         "5,000.00"},
        {"typed payment, net", true, true, "10,000.00", "5,000.00", "10", "2", "1,000.00", "80.00", "3,920.00",
         "5,000.00"},
        {"half cent goes to even", false, false, "1,000.25", "0", "10", "0", "100.02", "0.00", "900.23", "0.00"},
        {"letters count as nothing", false, false, "500.00", "0", "abc", "x", "0.00", "0.00", "500.00", "0.00"},
    };
    for (const auto& c : cases) {
        TableCells cells = Batch({PatientRow("100", c.bill, "0.00", c.typedPayment), QStringList()});
        const Deductions d{c.discount, c.wtax, c.net};
        ApplyBatchDeductions(cells, d, c.paymentTyped);
        // Supplies the balance, and must leave the applied tax alone: in the typed, gross case
        // 100.00 (2% of the payment) has to survive, not turn into 200.00 (2% of the bill).
        RecomputeBatch(cells, d);
        EXPECT_EQ(cells.Text(1, batch::HBDisc), c.hbDisc) << c.name;
        EXPECT_EQ(cells.Text(1, batch::HBWTax), c.hbWTax) << c.name;
        EXPECT_EQ(cells.Text(1, batch::HBPayment), c.hbPayment) << c.name;
        EXPECT_EQ(cells.Text(1, batch::HBBalance), c.hbBalance) << c.name;
        // The blank row takes the percentages and zero amounts.
        EXPECT_EQ(cells.Text(2, batch::DiscountPercent), LeadingNumberText(c.discount)) << c.name;
        EXPECT_EQ(cells.Text(2, batch::HBPayment), "0.00") << c.name;
    }
}

// Applying is not idempotent when the payment is typed, because the lowered payment becomes the
// next base. The first pass leaves 5,000 - 1,000 - 100 = 3,900; the second takes 2% of 3,900,
// which is 78, and leaves 3,900 - 1,000 - 78 = 2,822. The discount stays at 1,000 as it comes from
// the bill.
TEST(BatchRules, SecondApplyWithTypedPaymentLowersItAgain)
{
    TableCells cells = Batch({PatientRow("100", "10,000.00", "0.00", "5,000.00")});
    const Deductions d{"10", "2", false};
    ApplyBatchDeductions(cells, d, true);
    ApplyBatchDeductions(cells, d, true);
    EXPECT_EQ(cells.Text(1, batch::HBWTax), "78.00");
    EXPECT_EQ(cells.Text(1, batch::HBPayment), "2,822.00");
    EXPECT_EQ(cells.Text(1, batch::HBDisc), "1,000.00");
}

TEST(BatchRules, RecomputeTakesARowsOwnPercentageAndSumsTheTotals)
{
    TableCells cells = Batch({PatientRow("100", "10,000.00", "3,000.00", "8,000.00", "1,000.00"),
                              PatientRow("P200", "2,000.00", "500.00", "1,500.00")});
    const Deductions boxes{"10", "0", true};
    // With the payment not typed, this replaces the 8,000.00 and 1,500.00 given above by 9,000.00
    // and 1,800.00. The edits below come after it, and the recompute does not adjust those
    // payments to the new percentages.
    ApplyBatchDeductions(cells, boxes, false);
    cells.SetText(1, batch::DiscountPercent, "5");
    cells.SetText(2, batch::WTaxPercent, "2");
    cells.SetText(1, batch::PFPayment, "1,000.00");
    cells.SetText(1, batch::PFDisc, "100.00");
    const BatchTotals t = RecomputeBatch(cells, boxes);
    EXPECT_EQ(cells.Text(1, batch::HBDisc), "500.00");    // its own 5%
    EXPECT_EQ(cells.Text(2, batch::HBDisc), "200.00");    // the box's 10% as applied
    EXPECT_EQ(cells.Text(2, batch::HBWTax), "36.00");     // 2% of the bill net of the discount
    EXPECT_EQ(cells.Text(1, batch::HBBalance), "500.00"); // 10,000 - (9,000 + 500)
    // Nothing clamps a balance at zero: 2,000 - (1,800 + 200 + 36) is -36, and it lowers the total
    // balance below to 500 - 36 = 464.
    EXPECT_EQ(cells.Text(2, batch::HBBalance), "-36.00");
    EXPECT_EQ(t.hospitalBill, Cur("12000"));
    EXPECT_EQ(t.payment, Cur("10800"));
    EXPECT_EQ(t.discount, Cur("700"));
    EXPECT_EQ(t.wtax, Cur("36"));
    EXPECT_EQ(t.hbBalance, Cur("464"));
    EXPECT_EQ(t.profFee, Cur("3500"));
    EXPECT_EQ(t.pfPayment, Cur("1000"));
    // Fees of 3,500 less the payment of 1,000 and the discount of 100.
    EXPECT_EQ(t.pfBalance, Cur("2400"));
    EXPECT_EQ(t.totalPayment, Cur("11800"));
}

TEST(BatchRules, EnteringACellResetsThePaymentUnlessItIsTyped)
{
    for (bool typed : {false, true}) {
        TableCells cells = Batch({PatientRow("100", "10,000.00", "0.00", "4,000.00")});
        cells.SetText(1, batch::HBDisc, "1,000.00");
        cells.SetText(1, batch::HBWTax, "200.00");
        // Untyped, the payment becomes what discount and tax leave of the bill, 10,000 - 1,000 -
        // 200. Typed, the 4,000 stands and the remaining 4,800 shows as balance.
        EnterBatchCell(cells, 1, typed);
        EXPECT_EQ(cells.Text(1, batch::HBPayment), typed ? "4,000.00" : "8,800.00") << typed;
        EXPECT_EQ(cells.Text(1, batch::HBBalance), typed ? "4,800.00" : "0.00") << typed;
    }
}

// The comparisons are strict, so a row or receipt used up exactly passes: 1,000 + 200 + 500 equals
// the 1,700 unallocated. The row cases use a large unallocated amount so that the receipt limit
// cannot be what stops them. Messages are compared in full, including the differing spaces around
// the hyphen.
TEST(BatchRules, ChecksStopAtTheFirstRowOverItsBill)
{
    const struct {
        const char* name;
        const char* hbPayment;
        const char* pfPayment;
        const char* secondHbPayment;
        const char* unallocated;
        const char* message; // "" passes
    } cases[] = {
        {"equal amounts pass", "1,000.00", "500.00", "200.00", "1,700.00", ""},
        {"bill exceeded", "1,000.01", "500.00", "200.00", "9,999.00",
         "Total Deduction is greater than the Hospital Bill Charges for patient 100 - PATIENT 100. Can't Proceed "
         "with the saving process."},
        {"fee exceeded", "1,000.00", "500.01", "200.00", "9,999.00",
         "Total Prof. Deduction is greater than the Professional Fee for patient 100-PATIENT 100. Can't Proceed "
         "with the saving process."},
        {"only the first row is named", "1,000.01", "0.00", "200.01", "9,999.00",
         "Total Deduction is greater than the Hospital Bill Charges for patient 100 - PATIENT 100. Can't Proceed "
         "with the saving process."},
        {"receipt exceeded", "1,000.00", "500.00", "200.00", "1,699.99",
         "Total Payment is greater than the UnAllocated Amount. Please check your entries."},
    };
    for (const auto& c : cases) {
        TableCells cells = Batch({PatientRow("100", "1,000.00", "500.00", c.hbPayment, c.pfPayment),
                                  PatientRow("P200", "200.00", "0.00", c.secondHbPayment)});
        const BatchTotals t = RecomputeBatch(cells, {"0", "0", false});
        const std::optional<QString> message = CheckBatchEntries(cells, t.pfPayment, t.payment, Cur(c.unallocated));
        EXPECT_EQ(message.value_or(QString()), c.message) << c.name;
    }
}

namespace {

// A doctor row: code, name, balance, then D%, W%, payment, discount, tax.
QStringList DoctorRow(const QString& code, const QString& balance, const QString& payment = "0.00",
                      const QString& discount = "0.00", const QString& wtax = "0.00")
{
    // Ten values in the order of the doctors' columns, the payment at 6. The last, the remaining
    // balance, starts empty because the recompute fills it.
    return {"", code, "DR " + code, balance, "0.00", "0.00", payment, discount, wtax, ""};
}

TableCells Doctors(QList<QStringList> rows)
{
    rows.prepend(QStringList(10, "h"));
    return TableCells(rows);
}

} // namespace

// For 1,500 gross, 10% is 150 and 2% of the full balance is 30, leaving 1,320. For 1,000 net, the
// tax is 2% of 900, which is 18, leaving 882.
TEST(BatchRules, DoctorsApplyPaysTheRestOfEachFee)
{
    const struct {
        bool net;
        const char* balance;
        const char* payment;
        const char* discount;
        const char* wtax;
    } cases[] = {
        {false, "1,500.00", "1,320.00", "150.00", "30.00"},
        {true, "1,000.00", "882.00", "100.00", "18.00"},
        {false, "1,000.00", "880.00", "100.00", "20.00"},
    };
    for (const auto& c : cases) {
        TableCells cells = Doctors({DoctorRow("1001", c.balance)});
        ApplyProfDeductions(cells, {"10", "2", c.net});
        const ProfTotals t = RecomputeProf(cells, c.net);
        EXPECT_EQ(cells.Text(1, prof::Payment), c.payment) << c.balance << c.net;
        EXPECT_EQ(cells.Text(1, prof::Discount), c.discount) << c.balance << c.net;
        EXPECT_EQ(cells.Text(1, prof::WTax), c.wtax) << c.balance << c.net;
        EXPECT_EQ(cells.Text(1, prof::Remaining), "0.00") << c.balance << c.net;
        // Holds because apply pays exactly the rest: the three parts must add up to the balance
        // with no cent lost.
        EXPECT_EQ(t.payment + t.discount + t.wtax, Cur(c.balance));
    }
}

TEST(BatchRules, DoctorsRecomputeKeepsATypedTaxOnlyWithoutAPercentage)
{
    TableCells cells = Doctors({DoctorRow("1001", "1,000.00", "800.00", "55.00", "25.00"), QStringList()});
    cells.SetText(1, prof::DiscountPercent, "10");
    ProfTotals t = RecomputeProf(cells, false);
    EXPECT_EQ(cells.Text(1, prof::Discount), "100.00"); // a typed discount gives way to D%
    EXPECT_EQ(cells.Text(1, prof::WTax), "25.00");      // W% 0: the typed tax stands
    // 1,000 - 800 - 100 - 25: the payment is not changed to absorb the larger discount.
    EXPECT_EQ(cells.Text(1, prof::Remaining), "75.00");
    EXPECT_EQ(cells.Text(2, prof::Remaining), "0.00"); // rows without a doctor are recomputed too
    EXPECT_EQ(t.payment, Cur("800"));
    EXPECT_EQ(t.wtax, Cur("25"));

    cells.SetText(1, prof::WTaxPercent, "2");
    t = RecomputeProf(cells, true);
    // Now that W% is set, the typed 25.00 is replaced by 2% of the fee net of discount, 1,000 -
    // 100 = 900.
    EXPECT_EQ(cells.Text(1, prof::WTax), "18.00");

    // Apply writes a zero tax even with W% 0, and letters in the box count as 0.
    ApplyProfDeductions(cells, {"abc", "0", false});
    EXPECT_EQ(cells.Text(1, prof::DiscountPercent), "0");
    EXPECT_EQ(cells.Text(1, prof::Discount), "0.00");
    EXPECT_EQ(cells.Text(1, prof::WTax), "0.00");
    EXPECT_EQ(cells.Text(1, prof::Payment), "1,000.00");
}

// Unlike the batch check, which stops at its first message, this one collects a message per
// failing doctor, in row order. Payment, discount and tax count together: doctor 1003 pays nothing
// yet fails, as 90 + 10.01 exceeds 100, while 1001 passes at exactly 1,000.
TEST(BatchRules, DoctorsCheckNamesEveryDoctorOverTheFee)
{
    TableCells cells =
        Doctors({DoctorRow("1001", "1,000.00", "900.00", "100.00"), DoctorRow("1002", "500.00", "500.01"),
                 DoctorRow("1003", "100.00", "0.00", "90.00", "10.01")});
    // The outer parentheses are needed: without them the macro would split its arguments at the
    // comma between the two messages.
    EXPECT_EQ(CheckProfDeductions(cells),
              (QStringList{"Please check your entries for doctor DR 1002. Total deduction is greater than the "
                           "professional fee.",
                           "Please check your entries for doctor DR 1003. Total deduction is greater than the "
                           "professional fee."}));
    // One cent less brings each failing row to exactly its fee. The check reads the cells as they
    // stand, so no recompute is needed first.
    cells.SetText(2, prof::Payment, "500.00");
    cells.SetText(3, prof::WTax, "10.00");
    EXPECT_TRUE(CheckProfDeductions(cells).isEmpty());
}

} // namespace allocation
