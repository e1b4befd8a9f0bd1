/*
 * Pins down the posting rules as free functions, with no window, database or fixture: each test
 * passes texts, cell positions or records in and compares the value that comes out. Amount and
 * statement texts are compared character for character, so spacing, signs and trailing zeros count
 * as part of the result. The tests share no state and can run in any order; within the movement
 * test the column flags change halfway, so its steps do have an order.
 */
#include "posting/TransactionRules.h"

#include <gtest/gtest.h>

namespace {

using namespace posting;

// Two text styles are kept apart here. Negated and VAT texts drop trailing zeros and the zero
// before the point, and carry a leading space where a minus would stand: 0.50 gives "-.5", and its
// twelve per cent gives " .06". Reversed texts have two decimals and no leading space. Empty input
// counts as zero in all three.
TEST(TransactionRules, AmountTextsSentByPosting)
{
    struct Case {
        const char* amount;
        const char* negated;  // a correction's amount
        const char* vat;      // twelve per cent, unrounded
        const char* reversed; // a linked line re-posted
    } cases[] = {
        {"250.00", "-250", " 30", "-250.00"},
        {"-250.00", " 250", "-30", "250.00"},
        {"0.50", "-.5", " .06", "-0.50"},
        {"1234.56", "-1234.56", " 148.1472", "-1234.56"},
        {"1500", "-1500", " 180", "-1500.00"},
        {"", " 0", " 0", "0.00"},
        // Sixteen digits keep their cents.
        {"12345678901234.56", "-12345678901234.56", " 1481481468148.1472", "-12345678901234.56"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NegatedAmountText(c.amount), c.negated) << c.amount;
        EXPECT_EQ(VatAmountText(c.amount), c.vat) << c.amount;
        EXPECT_EQ(ReversedAmountText(c.amount), c.reversed) << c.amount;
    }
}

TEST(TransactionRules, LineAmountsTotalsAndPlainAmounts)
{
    // 12 times 2 gives 24.00. An empty second factor counts as zero and is not an error.
    EXPECT_EQ(LineAmount("12abc", "2"), "24.00") << "the leading number of the price";
    EXPECT_EQ(LineAmount("100.00", ""), "0.00");
    // D adds, C subtracts and a blank row counts as zero: 1000 + 500 - 200 + 0 = 1300. The P row
    // adds here because its third field is F.
    EXPECT_EQ(EntryTotal({{"1000.00", "P", "F"}, {"500.00", "D", ""}, {"200.00", "C", ""}, {"", "", ""}}),
              lang::Currency(1300));
    // With S in the third field the P row changes sign: -300 + 100 = -200.
    EXPECT_EQ(EntryTotal({{"300.00", "P", "S"}, {"100", "D", ""}}), lang::Currency(-200))
        << "a doctor's payment subtracts";
    // Cents add up exactly, at any size the money type holds.
    EXPECT_TRUE(EntryTotal({{"0.10", "D", ""}, {"0.20", "D", ""}, {"0.30", "C", ""}}).IsZero());
    EXPECT_EQ(EntryTotal({{"12345678901234.56", "D", ""}, {"0.01", "D", ""}}),
              lang::Currency::Parse("12345678901234.57"));
    // Needs exact decimal arithmetic: doubles of this size lie 1/64 apart, so the nearest to .99
    // is .984375, which would print as .98.
    EXPECT_EQ(LineAmount("99999999999999.99", "1"), "99999999999999.99");
    // 0.125 is an exact tie, so rounding half to even would give 0.12 and fail here.
    EXPECT_EQ(LineAmount("0.125", "1"), "0.13") << "the cell shows a half rounded away from zero";

    for (const char* plain : {"250", "-.5", " 1500.00 ", "+3", "7."})
        EXPECT_TRUE(IsPlainAmount(plain)) << plain;
    // Stricter than LineAmount, which reads 12 out of "12abc"; here the whole text has to be a
    // number, without separators or exponent.
    for (const char* bad : {"12abc", "1,500", "", "-", "1e3", "1 500"})
        EXPECT_FALSE(IsPlainAmount(bad)) << bad;
}

TEST(TransactionRules, StayAccountAndRateClass)
{
    EXPECT_TRUE(IsEntryPosting("transaction entry"));
    EXPECT_FALSE(IsEntryPosting("Transaction Correction Entry"));
    EXPECT_TRUE(IsCorrectionEntry("Transaction Correction Entry"));
    EXPECT_FALSE(IsCorrectionEntry("TRANSACTION CORRECTION ENTRY")) << "the entry rules test it exactly";

    // Digits alone don't decide it: 1234 fails where 12345 passes, and letters are accepted after
    // the leading digits (123456ABC) but not in third place (12A456789). Blank text passes too.
    struct {
        const char* text;
        bool asTyped;
    } accounts[] = {{"12345", true},     {"1234", false}, {"A1234", false}, {"12A456789", false},
                    {"123456ABC", true}, {"", true},      {"   ", true}};
    for (const auto& a : accounts)
        EXPECT_EQ(IsAccountTakenAsTyped(a.text), a.asTyped) << a.text;

    // The match is exact, with no trimming or change of case, and a refused text gives an empty
    // optional, not a default letter.
    EXPECT_EQ(RateClassLetter("B"), 'B');
    for (const char* none : {"b", "B ", "", "I", "WARD"})
        EXPECT_FALSE(RateClassLetter(none).has_value()) << none;
    EXPECT_EQ(RoundedRate("1250.456"), lang::Currency::Parse("1250.46"));
    EXPECT_TRUE(RoundedRate("").IsZero());
}

TEST(TransactionRules, MovementKeysAndExamDepartments)
{
    ColumnFlags flags = ColumnFlags::Initial();
    // Under the initial flags the move skips closed columns (3 to 6, 7 to 16) and wraps from
    // column 17 to the next row. Row 15 is the last: from its column 17 the cell stays put and
    // limitReached is set.
    const struct {
        int row, col;
        int toRow, toCol;
        bool limit;
    } moves[] = {{1, 1, 1, 2, false},  {1, 3, 1, 6, false},    {1, 7, 1, 16, false},  {1, 16, 1, 17, false},
                 {1, 17, 2, 1, false}, {15, 7, 15, 16, false}, {15, 17, 15, 17, true}};
    for (const auto& m : moves) {
        const NextCell next = NextEntryCell(m.row, m.col, flags);
        EXPECT_EQ(next.row, m.toRow) << m.row << "," << m.col;
        EXPECT_EQ(next.col, m.toCol) << m.row << "," << m.col;
        EXPECT_EQ(next.limitReached, m.limit) << m.row << "," << m.col;
    }
    // Locked only after the loop, whose expected moves hold for the initial flags.
    flags.locked[colItemCode] = true;
    flags.locked[colDeptCode] = true;
    EXPECT_EQ(NextEntryCell(3, 17, flags).col, colDocNum) << "the next row starts at its first open column";

    EXPECT_EQ(FilterEntryKey(FilterUpper, 'a'), 'A');
    EXPECT_EQ(FilterEntryKey(FilterNumeric, 'a'), 0);
    // 8 and 13 are Backspace and Enter; the numeric filter has to let them through along with
    // digits, point and signs.
    for (int key : {int('7'), int('.'), int('+'), int('-'), 8, 13})
        EXPECT_EQ(FilterEntryKey(FilterNumeric, key), key) << key;
    EXPECT_EQ(FilterEntryKey(FilterNone, 'x'), 'x');
    EXPECT_EQ(PreviewEntryKey('\''), 0);
    EXPECT_EQ(PreviewEntryKey('b'), 'B');

    EXPECT_TRUE(IsExamDepartment("EL"));
    EXPECT_FALSE(IsExamDepartment("lb"));
    EXPECT_FALSE(IsExamDepartment("MD"));
}

// Arguments are passed by position, so an empty one must still be sent as '' or the later values
// would move to the wrong parameters.
TEST(TransactionRules, StatementsCarryTypedApostrophesAsText)
{
    LedgerLine line{"I",    "0000501", "00001001", "C000012AR", "LB",    "O'NEIL", "1",          "250.00", "00123",
                    "W101", "D",       "AR02",     "",          "C0001", "AR",     "12/01/2026", ""};
    EXPECT_EQ(LedgerLineStatement(line),
              "BILLING..sp_TOLV_SaveCharges  'I', '0000501' ,  '00001001', 'C000012AR', 'LB' ,  'O''NEIL', '1', "
              "'250.00',  '00123', 'W101',  'D', 'AR02', '',  'C0001','','','AR', '12/01/2026', ''");
    // The amount keeps its leading space inside the quotes, just as VatAmountText returns it for
    // 1500.
    EXPECT_EQ(DoctorVatStatement("O", "P000701", "00001001", "1001", " 180", "00123"),
              "BILLING..sp_TOLV_SaveDoctor_Vat  'O', 'P000701' ,  '00001001', '', 'VT' ,  '1001', '1', ' 180',  "
              "'00123', '',  'P', '', ''");
    ReversalLine reversal{"I",     "0000501", "00001001", "RV0001", "FP", "1001", "1", "-1500.00",
                          "00124", "W101",    "P",        "AR10",   "",   "",     "75"};
    // Same procedure as the ledger line; the run of empty arguments carries 75 to its own position
    // at the end.
    EXPECT_EQ(ReversalLineStatement(reversal),
              "BILLING..sp_TOLV_SaveCharges  'I', '0000501' ,  '00001001', 'RV0001', 'FP' ,  '1001', '1', "
              "'-1500.00',  '00124', 'W101',  'P', 'AR10','','','','','','','','75'");
    EXPECT_EQ(DeleteDoctorStatement("0000501", "10'01", "I"),
              "BILLING..spBilling_DeleteDoctorTransaction  '0000501',  '10''01',  'I'");
    EXPECT_EQ(LinkedLinesStatement("O", "P000701", "RV'1", "RD"),
              "select * from billing..tbBillopdailyout where IDNUM = 'P000701' AND RefNum = 'RV''1' and RevenueID in "
              "('FP','WD','RD')");
    // The trailing space of "LB " reaches the server untrimmed.
    EXPECT_EQ(DeleteDiscountDetailsStatement("0000501", "LB "),
              "Billing..sp_BILLING_DeleteExistingDiscountDetails '0000501','LB '");
    EXPECT_EQ(DisbursementTypeStatement("0000501", "1001", "RV1"),
              "Billing..sp_Tolv_GetDisbursementType '0000501','1001','RV1'");
}

} // namespace

TEST(TransactionRules, TheCellsARevenueCodeOpensForEachEntryWindow)
{
    // The rows fix the precedence: with items beats the exam, and CP is special only when
    // companyPayments is set. A plain code leaves the price open and locks the item code, so the
    // cursor goes on to colDocNum.
    struct Case {
        const char* name;
        const char* revenue;
        const char* withItems;
        const char* drCr;
        bool exam;
        bool companyPayments; // transaction entry
        RevenueCells cells;
    } cases[] = {
        {"with items", "PH", "Y", "C", false, true, {false, false, colItemCode}},
        {"a doctor's payment", "PF", "N", "P", false, false, {false, false, colItemCode}},
        {"an exam", "LB", "N", "C", true, true, {true, false, colItemCode}},
        {"with items beats the exam", "LB", "Y", "C", true, false, {false, false, colItemCode}},
        {"a typed price", "MS", "N", "C", false, true, {false, true, colDocNum}},
        {"a company's payment in transaction entry", "CP", "N", "C", false, true, {false, false, colItemCode}},
        {"CP is a plain code in salary deduction", "CP", "N", "C", false, false, {false, true, colDocNum}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RevenueCells cells = CellsForRevenue(c.revenue, c.withItems, c.drCr, c.exam, c.companyPayments);
        EXPECT_EQ(cells.priceLocked, c.cells.priceLocked);
        EXPECT_EQ(cells.itemCodeLocked, c.cells.itemCodeLocked);
        EXPECT_EQ(cells.next, c.cells.next);
    }
}
