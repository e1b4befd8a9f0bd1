/*
 * Checks the discount rules as plain functions on values, with no engine or data source behind
 * them. The line rules are table-driven: a BilledLine and a LineRule go in, and the exact Currency
 * is compared. Further tests cover the room limits and the rate lookup, then the text of the
 * statements, compared mostly as whole strings because argument order and quoting are part of the
 * contract. The last one follows a set of rows through to the amounts posted, where credit and
 * doctors' shares must meet the rounded total.
 */
#include "discounts/DiscountRules.h"
#include "discounts/DiscountSave.h"
#include "platform/lang/Amounts.h"

#include <gtest/gtest.h>

using namespace discounts;
using lang::Currency;

namespace {

// Dereferences the parse result unchecked, so only well-formed amounts may be passed.
Currency m(const char* text)
{
    return *Currency::Parse(QString::fromLatin1(text));
}

// Members a case does not name keep their defaults, so each case spells out just what its rule
// depends on.
struct LineCase {
    const char* name;
    BilledLine line;
    LineRule rule;
    Currency expected;
};

// Taking the array by reference lets the compiler deduce its length. The function pointer lets
// LineDiscount and CategoryLineDiscount, which share a signature, run through the same loop.
template <std::size_t N>
void expectEach(const LineCase (&cases)[N], Currency (*discount)(const BilledLine&, const LineRule&))
{
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Currency values are compared exactly, with no tolerance, so a change of rounding in the
        // fourth decimal fails the case.
        EXPECT_EQ(discount(c.line, c.rule), c.expected);
    }
}

} // namespace

TEST(DiscountRules, LineDiscountTakesTheFirstRuleThatApplies)
{
    // The special types come before the report-item test: PW and the insurer's GD at QWT get their
    // amount on an "N" line, where a rate type gets 0. The rate is a fraction and applies last:
    // 10% of 1000 is 100, or 60 once PhilHealth of 400 is taken off. At TRUO the same 100 is cut
    // to 50, as 1000 - 950 leaves no more.
    const LineCase cases[] = {
        {"senior type: the database's discount as returned",
         {.revenue = "LB", .reportItem = "Y", .charges = 100, .seniorDiscount = m("17.857")},
         {.type = "CF", .s1Type = "S1", .s2Type = "S2", .rate = 0.2},
         m("17.857")},
        {"PW: also the database's, even off a non-Y line",
         {.revenue = "LB", .reportItem = "N", .charges = 100, .seniorDiscount = 3},
         {.type = "PW", .rate = 0.2},
         3},
        {"stockholder: three decimals",
         {.revenue = "LB", .reportItem = "Y", .stockHolder = m("12.3456")},
         {.type = "X1", .s1Type = "X1", .s2Type = "S2"},
         m("12.346")},
        {"insurer at QWT on LB",
         {.revenue = "LB", .reportItem = "N", .gsisDiscount = m("33.333")},
         {.clientCode = "QWT", .type = "GD"},
         m("33.333")},
        {"GD elsewhere is a rate type",
         {.revenue = "LB", .reportItem = "Y", .charges = 100},
         {.clientCode = "HOJI", .type = "GD", .rate = 0.1},
         10},
        {"not a report item", {.revenue = "LB", .reportItem = "N", .charges = 100}, {.type = "EM", .rate = 0.1}, 0},
        {"TRUO fully covered by PhilHealth",
         {.revenue = "LB", .reportItem = "Y", .charges = 500, .phic = 500},
         {.clientCode = "TRUO", .type = "EM", .rate = 0.1},
         0},
        {"TRUO capped at the charges net of PhilHealth",
         {.revenue = "LB", .reportItem = "Y", .charges = 1000, .phic = 950},
         {.clientCode = "TRUO", .type = "EM", .rate = 0.1},
         50},
        {"gross when the flag is not Y",
         {.revenue = "LB", .reportItem = "Y", .charges = 1000, .phic = 400},
         {.type = "EM", .rate = 0.1, .netOfPhic = "N"},
         100},
        {"net of PhilHealth when the flag is Y",
         {.revenue = "LB", .reportItem = "Y", .charges = 1000, .phic = 400},
         {.type = "EM", .rate = 0.1, .netOfPhic = "Y"},
         60},
        {"a tie goes to the even cent",
         {.revenue = "LB", .reportItem = "Y", .charges = m("0.25")},
         {.type = "EM", .rate = 0.5},
         m("0.12")},
    };
    expectEach(cases, LineDiscount);
}

TEST(DiscountRules, CategoryLineDiscountKeepsTheSeniorRuleToCFAndTakesTheWardRateAtPYO)
{
    // The same inputs can give other results than under LineDiscount. PW takes 5% of 100 and
    // ignores the database's 3; X1 takes 10% and ignores the stockholder amount; CF rounds 17.125
    // to 17.12 instead of keeping it. At PYO the ward rate of 1000 replaces the charges of 3000,
    // giving 100, or 80 net of PhilHealth; GASPO takes 10% of 3000 - 200, which is 280.
    const LineCase cases[] = {
        {"CF: the database's discount to the even cent",
         {.revenue = "LB", .reportItem = "Y", .charges = 100, .seniorDiscount = m("17.125")},
         {.type = "CF", .rate = 0.2},
         m("17.12")},
        {"PW: a rate like any type",
         {.revenue = "LB", .reportItem = "Y", .charges = 100, .seniorDiscount = 3},
         {.type = "PW", .rate = 0.05},
         5},
        {"stockholder types have no rule of their own",
         {.revenue = "LB", .reportItem = "Y", .charges = 100, .stockHolder = m("12.3456")},
         {.type = "X1", .s1Type = "X1", .rate = 0.1},
         10},
        {"insurer at QWT on LB, also off a non-Y line",
         {.revenue = "LB", .reportItem = "N", .gsisDiscount = m("33.333")},
         {.clientCode = "QWT", .type = "GD"},
         m("33.333")},
        {"TRUO: PhilHealth above the charges gives the negative difference",
         {.revenue = "LB", .reportItem = "Y", .charges = 100, .phic = 150},
         {.clientCode = "TRUO", .type = "EM", .rate = 0.1},
         -50},
        {"PYO: the ward rate is the base",
         {.revenue = "RA", .reportItem = "Y", .charges = 3000, .phic = 200, .wardRate = 1000},
         {.clientCode = "PYO", .type = "EM", .rate = 0.1, .netOfPhic = "N"},
         100},
        {"PYO: the ward rate net of PhilHealth",
         {.revenue = "RA", .reportItem = "Y", .charges = 3000, .phic = 200, .wardRate = 1000},
         {.clientCode = "PYO", .type = "EM", .rate = 0.1, .netOfPhic = "Y"},
         80},
        {"other clients: the charges",
         {.revenue = "RA", .reportItem = "Y", .charges = 3000, .phic = 200, .wardRate = 1000},
         {.clientCode = "GASPO", .type = "EM", .rate = 0.1, .netOfPhic = "Y"},
         280},
        {"not a report item", {.revenue = "LB", .reportItem = "N", .charges = 100}, {.type = "EM", .rate = 0.1}, 0},
    };
    expectEach(cases, CategoryLineDiscount);
    // Supplies and medicines: the lower of the class and the room rate for the covered days.
    EXPECT_EQ(LowerRateLimit({1000, 1500, 3}), Currency(3000));
    // Swapping the two rates leaves 3000, so their order does not matter here, unlike in
    // RoomDiscountLimit.
    EXPECT_EQ(LowerRateLimit({1500, 1000, 3}), Currency(3000));
    // Zero covered days mean a limit of zero, not the absence of a limit.
    EXPECT_EQ(LowerRateLimit({1000, 1500, 0}), Currency(0));
}

// The limit's members are class rate, room rate and covered days. A class rate above the room rate
// gives 800 x 3 = 2400 at once; otherwise the class rate is multiplied by the smaller of days
// stayed and days covered, so 800 x 2 = 1600 for a stay of two days. Equal rates fall on the
// second side.
TEST(DiscountRules, RoomLimitByClassRateRoomRateAndDays)
{
    const struct {
        const char* name;
        RoomLimit limit;
        double days;
        int expected;
        bool daysFetched;
    } cases[] = {
        {"class above room: room rate times covered days", {1000, 800, 3}, 9, 2400, false},
        {"fewer days than covered", {800, 1000, 3}, 2, 1600, true},
        {"class at the room's rate: the days stayed count", {1000, 1000, 3}, 2, 2000, true},
        {"as many days as covered", {800, 1000, 3}, 3, 2400, true},
        {"more days than covered", {800, 1000, 3}, 5, 2400, true},
        {"no covered days", {800, 1000, 0}, 4, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool fetched = false;
        // The days are passed as a callable so that a caller can put a database lookup behind it
        // and pay for it only when needed. The flag proves whether the function asked, which the
        // returned amount alone could not show.
        EXPECT_EQ(RoomDiscountLimit(c.limit,
                                    [&] {
                                        fetched = true;
                                        return c.days;
                                    }),
                  Currency(c.expected));
        EXPECT_EQ(fetched, c.daysFetched);
    }
    EXPECT_EQ(LimitedRoomDiscount(5000, 0, 2400), Currency(2400));
    // PhilHealth comes off the charges before the comparison: 1600 - 100 is 1500, below the limit
    // of 2400.
    EXPECT_EQ(LimitedRoomDiscount(1600, 100, 2400), Currency(1500));
    // The percentage applies to what is left above the limit: 5000 - 2400 is 2600, and 10% of it
    // is 260.
    EXPECT_EQ(BeyondAmount(5000, 0, 2400, 10), Currency(260));
    // 7.5% of 1000.05 is 75.00375, one digit more than the money type holds.
    EXPECT_EQ(BeyondAmount(m("1000.05"), 0, 0, 7.5), m("75.0038")); // to the money's four decimals, half to even
}

TEST(DiscountRules, RatesAreFoundByTheFirstRowOfTheRevenueCode)
{
    const QList<RateRow> table{{"LB", 10, "N", 0}, {"PH", 10, "Y", 15}, {"LB", 99, "Y", 0}};
    // An assertion rather than an expectation, because the next line dereferences the pointer.
    ASSERT_NE(FindRate(table, "LB"), nullptr);
    // The later LB row at 99 must not be reached. A code without a row gives null, so callers have
    // to test the result before reading a rate.
    EXPECT_DOUBLE_EQ(FindRate(table, "LB")->rate, 10);
    EXPECT_EQ(FindRate(table, "RA"), nullptr);
}

TEST(DiscountRules, StatementsQuoteWhatUsersTypeAndSendAmountsWithTheirSign)
{
    EXPECT_EQ(LoadDiscountRatesStatement("EM", "C0001", "0009001"),
              "BILLING..sp_Billing_LoadDiscountRates 'EM','C0001','','0009001'");
    EXPECT_EQ(SearchItemsStatement("0009001", "CF", false, false),
              "Billing..spBilling_SearchItemsForDiscount '0009001','','CF'");
    EXPECT_EQ(SearchItemsStatement("0009001", "CF", false, true),
              "Billing..spBilling_SearchItemsForDiscount_PHICPNF '0009001','','CF'");
    // With both flags set, the per-item procedure wins over the PHICPNF one.
    EXPECT_EQ(SearchItemsStatement("0009001", "CF", true, true),
              "Billing..spBilling_SearchItemsForDiscount_PerItem '0009001','','CF'");
    // The apostrophe is doubled so that it cannot end the SQL string early, and the leading blanks
    // the user typed are kept.
    EXPECT_EQ(SetSeniorCitizenIdStatement("00009001", "  O'NEIL-1"),
              "Update Patient_Data..tbMaster Set SeniorCitizenID = '  O''NEIL-1' Where HospNum = '00009001'");
    // A stay number beginning with P is looked up among the outpatients, any other here among the
    // inpatients.
    EXPECT_EQ(AgeStatement("P0000701").contains("Patient_data..tbOutpatient A"), true);
    EXPECT_EQ(AgeStatement("0009001").contains("Patient_data..tbPatient A"), true);
    EXPECT_EQ(SaveDetailStatement("0009001", "EM", "LABORATORY", "250", "2500.00", "D1001", "0.00", "LB", "C1"),
              "BILLING..sp_BILLING_SaveDiscountDetails_New '0009001','EM','LABORATORY',250,2500.00,'D1001',0.00,'LB',"
              "'C1',''");
    // Text that is no number never stands bare in a statement.
    EXPECT_EQ(SaveDetailStatement("1", "EM", "X", "12a;", "1", "D1", "0", "LB", ""),
              "BILLING..sp_BILLING_SaveDiscountDetails_New '1','EM','X',0,1,'D1',0,'LB','',''");
    // Unlike the detail statement, this one puts its amounts in quotes and sends the flag as the
    // word 'True'.
    EXPECT_EQ(SaveItemStatement("1", "EM", "IT1", "100.00", "15", "L1", "PH", "D1", true),
              "Billing..sp_Billing_SaveDiscountedItems '1','EM','IT1','100.00','15','L1','PH','D1','True'");
    const DiscountLine credit{.stay = "0009001",
                              .hospNum = "00009001",
                              .reference = "D1001",
                              .revenue = "CF",
                              .quantity = "1",
                              .amount = m("1234.5"),
                              .user = "00123",
                              .room = "W150",
                              .lineClass = "C"};
    // A positive amount has a blank where the minus sign would stand, hence ' 1234.5'. Trimming it
    // would change the text sent.
    EXPECT_EQ(DiscountLineStatement(credit, false),
              "BILLING..sp_TOLV_SaveCharges_Discount 'I','0009001','00009001','D1001','CF','','1',' 1234.5','00123',"
              "'W150','C','',''");
    // A reversal is the same line with quantity and amount both negated. The stay is changed too,
    // so this case also shows that a P number sends 'O' in place of 'I', and the second argument
    // selects the Vat procedure.
    DiscountLine reversal = credit;
    reversal.quantity = "-1";
    reversal.amount = m("-1234.5");
    reversal.stay = "P0000701";
    EXPECT_EQ(DiscountLineStatement(reversal, true),
              "BILLING..sp_TOLV_SaveCharges_Discount_Vat 'O','P0000701','00009001','D1001','CF','','-1','-1234.5',"
              "'00123','W150','C','',''");
    // The number follows the D without padding, and zero is an ordinary value.
    EXPECT_EQ(ControlReference(1234), "D1234");
    EXPECT_EQ(ControlReference(0), "D0");
}

// A doctor's share is posted to the cent, and the credit takes the rest of the total shown: credit and shares take off
// exactly what the window shows, whatever the fourth decimals of the rows.
TEST(DiscountRules, TheCreditAndTheDoctorsSharesTakeOffTheTotalShownToTheCent)
{
    // The raw discounts are ten-thousandths: 705.0000, 16.6665 and 1.0004. The fractions are
    // chosen so that rounding each share and rounding the sum do not trivially agree.
    const QList<DiscountRow> rows{
        {.revenue = "LB",
         .department = "    LABORATORY",
         .gross = 7050,
         .reportItem = "Y",
         .discount = lang::Currency::FromRaw(7050000)},
        {.revenue = "MD",
         .department = "    DR. ALCANTARA, RAMON",
         .gross = 166,
         .reportItem = "Y",
         .discount = lang::Currency::FromRaw(166665)},
        {.revenue = "MD",
         .department = "    DR. SANTOS, ANA",
         .gross = 100,
         .reportItem = "Y",
         .discount = lang::Currency::FromRaw(10004),
         .form = DiscountForm::Cents},
    };
    // The sum is rounded once, after adding: 722.6669 becomes 722.67.
    const lang::Currency shown = lang::RoundHalfAway(SumOfDiscounts(rows), 2);
    EXPECT_EQ(shown.ToString(), "722.67");
    // A line that is not a doctor's has a share of zero, so its discount stays entirely in the
    // credit.
    EXPECT_EQ(DoctorsShare(rows[0]), lang::Currency());
    EXPECT_EQ(DoctorsShare(rows[1]).ToString(), "16.67");
    EXPECT_EQ(DoctorsShare(rows[2]).ToString(), "1");
    const DiscountSave save{.totalDiscount = shown, .rows = rows};
    // The rounded shares are subtracted from the rounded total: 722.67 - 16.67 - 1.00 is 705.
    // Subtracting the unrounded 17.6669 would leave 705.0031, and the postings would no longer add
    // up to the total shown.
    EXPECT_EQ(CreditOf(save).ToString(), "705");
    EXPECT_EQ(CreditOf(save) + DoctorsShare(rows[1]) + DoctorsShare(rows[2]), shown);
    // A client whose credit keeps the doctors' shares credits the whole total.
    EXPECT_EQ(CreditOf({.totalDiscount = shown, .creditsDoctorsShares = true, .rows = rows}), shown);
}
