/*
 * Tests how the lines of a hospital bill are added up into an account status, first on lists held
 * in memory and then on stays stored in the local server. SumLines sorts each line into totals by
 * its side and code and then derives the balances and the Medicare amount.
 * ComputeDebitCreditAndBalance picks the procedure for a stay, reads its lines and fills the same
 * totals. It needs the shared search set to be closed on entry and leaves it closed.
 */
#include "DataClassFixture.h"

#include "dataclasses/clsAccountStatus.h"

using dataclasses::StatusLine;
using lang::Currency;

namespace {

// Reads the amount from decimal text, so a value such as 10.005 does not pass through a double
// first. The text must be a valid amount, as the result is used without a check.
Currency money(const char* text)
{
    return *Currency::Parse(QString::fromLatin1(text));
}

} // namespace

TEST(AccountStatusTotals, LinesGoToTheirTotalsAndTheMedicareDeductionFollowsTheAdjustment)
{
    struct Case {
        const char* name;
        QList<StatusLine> lines;
        // Receives the finished totals and checks just those that matter for the case.
        std::function<void(const clsAccountStatus&)> check;
    };
    const Case cases[] = {
        {"a payment settles a debit",
         {{"D", "XR", 1000.0}, {"C", "PY", 1000.0}},
         [](const clsAccountStatus& s) {
             // A payment counts in several totals at once: 1000 goes to the credits, to Payment
             // and to the credits without fees and Medicare.
             EXPECT_EQ(s.DebitWithMedicalFees, Currency(1000));
             EXPECT_EQ(s.CreditWithMedicalFees, Currency(1000));
             EXPECT_EQ(s.Payment, Currency(1000));
             EXPECT_EQ(s.CreditWithoutMedicalFeesAndMedicare, Currency(1000));
             EXPECT_EQ(s.BalanceWithMedicalFees, Currency(0));
             EXPECT_EQ(s.Medicare, Currency(0));
         }},
        {"doctors' lines and Medicare, no adjustment",
         {{"D", "LB", 5000.0}, {"C", "SS", 1000.0}, {"P", "MD", 2000.0}, {"P", "XX", 500.0}},
         [](const clsAccountStatus& s) {
             // Side P adds to either side depending on its code: MD is a debit, 5000 + 2000 =
             // 7000, and XX is a credit of 500. Medicare stays out of the credits and is deducted
             // separately, 7000 - 500 - 1000 = 5500. The doctors' share alone is 2000 - 500 =
             // 1500.
             EXPECT_EQ(s.DebitWithMedicalFees, Currency(7000));
             EXPECT_EQ(s.CreditWithMedicalFees, Currency(500));
             EXPECT_EQ(s.BalanceWithMedicalFees, Currency(5500));
             EXPECT_EQ(s.BalanceWithoutMedicalFees, Currency(4000));
             EXPECT_EQ(s.MedicalFeeTotal, Currency(1500));
             EXPECT_EQ(s.Medicare, Currency(1000));
             EXPECT_EQ(s.BalanceWithoutMedicalFeesAndMedicare, Currency(5000));
         }},
        {"adjustment with Medicare and MN equal to MP deducts the Medicare alone",
         {{"D", "LB", 2000.0}, {"C", "SS", 300.0}, {"C", "MN", 200.0}, {"D", "MP", 500.0}},
         [](const clsAccountStatus& s) {
             // MP turns the adjustment on and is not itself added to the debits. SS and MN make
             // 300 + 200 = 500, no more than MP, so 300 alone is deducted: 2000 - 300 = 1700.
             EXPECT_EQ(s.BalanceWithMedicalFees, Currency(1700));
             EXPECT_EQ(s.Medicare, Currency(300));
             EXPECT_EQ(s.BalanceWithoutMedicalFeesAndMedicare, Currency(1700));
         }},
        {"adjustment with Medicare and MN above MP deducts both and clears Medicare",
         {{"D", "LB", 2000.0}, {"C", "SS", 300.0}, {"C", "MN", 300.0}, {"D", "MP", 500.0}},
         [](const clsAccountStatus& s) {
             // One step past the limit: 300 + 300 = 600 is more than 500, so both are deducted,
             // 2000 - 600 = 1400, and the Medicare total is set to zero.
             EXPECT_EQ(s.BalanceWithMedicalFees, Currency(1400));
             EXPECT_EQ(s.Medicare, Currency(0));
         }},
        {"adjustment with MP above Medicare and MN deducts MP",
         {{"D", "LB", 2000.0}, {"C", "SS", 100.0}, {"D", "MP", 500.0}},
         [](const clsAccountStatus& s) { EXPECT_EQ(s.BalanceWithMedicalFees, Currency(1500)); }},
        {"codes are trimmed and upper-cased; other sides add nothing; MN and SS debits are ordinary",
         {{"c", " py", 100.0}, {"X", "PY", 50.0}, {"", "PY", 50.0}, {"D", "MN", 10.0}, {"D", "SS", 20.0}},
         [](const clsAccountStatus& s) {
             // The side and the code are both normalised, so 'c' with ' py' is a payment. The
             // lines with side X or no side are dropped, and the two debits make 30, giving 30 -
             // 100 = -70.
             EXPECT_EQ(s.Payment, Currency(100));
             EXPECT_EQ(s.DebitWithMedicalFees, Currency(30));
             EXPECT_EQ(s.BalanceWithMedicalFees, Currency(-70));
         }},
        {"rounded lines take two decimals, doctors' lines the amount itself",
         {{"C", "PY", 10.005}, {"P", "MD", 10.005}},
         [](const clsAccountStatus& s) {
             // The credit line is rounded to 10.01, while the doctors' line keeps its third
             // decimal.
             EXPECT_EQ(s.Payment, money("10.01"));
             EXPECT_EQ(s.DebitWithMedicalFees, money("10.005"));
         }},
        {"a missing amount counts as 0 on every line",
         {{"D", "LB", QVariant()}, {"P", "MD", QVariant()}, {"C", "PY", QVariant()}, {"D", "LB", 5.0}},
         [](const clsAccountStatus& s) { EXPECT_EQ(s.BalanceWithMedicalFees, Currency(5)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each case, so no totals carry over from the one before.
        clsAccountStatus status;
        dataclasses::SumLines(c.lines, status);
        c.check(status);
    }
}

// Stores three stays that lead to three different reads: an admission with a merged visit, an
// admission alone with the adjustment, and an out-patient visit.
class AccountStatusOnStays : public DataClassTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first because the inserts use the helpers it provides.
        DataClassTest::SetUp();
        // Admission 1001 with visit T500 merged into it, admission 1002 alone, visit 123B alone.
        exec({"insert into Patient_Data..tbPatient (IDNum, HospNum) values ('1001', '00000001')",
              "insert into Patient_Data..tbPatient (IDNum, HospNum) values ('1002', '00000001')",
              "insert into Patient_Data..tbOutPatient (IDNum, HospNum, AdmNum) values ('T500', '00000001', '1001')",
              line("tbBillDailyBill", "1001", "D", "LB", "5000"), line("tbBillDailyBill", "1001", "C", "SS", "1000"),
              line("tbBillDailyBill", "1001", "P", "MD", "2000"), line("tbBillOPDailyOut", "T500", "P", "XX", "500"),
              line("tbBillDailyBill", "1002", "D", "LB", "2000"), line("tbBillDailyBill", "1002", "C", "SS", "300"),
              line("tbBillDailyBill", "1002", "C", "MN", "300"), line("tbBillDailyBill", "1002", "D", "MP", "500"),
              line("tbBillOPDailyOut", "123B", "D", "XR", "800"), line("tbBillOPDailyOut", "123B", "C", "PY", "800")});
    }
    // Builds one bill line. The amount is placed without quotes, so it must be given as a plain
    // number.
    static QString line(const char* table, const char* stay, const char* side, const char* code, const char* amount)
    {
        return QStringLiteral("insert into Billing..%1 (IDNum, DrCr, RevenueID, Amount, TransDate) values "
                              "('%2', '%3', '%4', %5, '2026-12-01 10:00:00.000')")
            .arg(QString::fromLatin1(table), QString::fromLatin1(stay), QString::fromLatin1(side),
                 QString::fromLatin1(code), QString::fromLatin1(amount));
    }
};

TEST_F(AccountStatusOnStays, EachStayIsReadThroughItsProcedureAndANoRowCallKeepsThePreviousTotals)
{
    clsAccountStatus status;
    ASSERT_TRUE(status.ComputeDebitCreditAndBalance("1001")); // consolidated: the visit's doctors' line too
    // The last statement is compared because the search for merged visits is sent before it. Since
    // T500 was found, both numbers go to the consolidated procedure. The visit's credit of 500 is
    // what brings the balance to 5500 instead of 6000.
    EXPECT_EQ(sent().last(), "Billing..sp_Transactions_With_Doctor_Related_Entries_Consolidated '1001', 'T500'");
    EXPECT_EQ(status.BalanceWithMedicalFees, Currency(5500));
    EXPECT_EQ(status.Medicare, Currency(1000));
    EXPECT_FALSE(shared::SearchRecordset().IsOpen());

    ASSERT_TRUE(status.ComputeDebitCreditAndBalance("1002")); // adjustment on: Q = 600, Medicare cleared
    // No visit is merged into 1002, so the plain procedure is used, with 1 as its second argument
    // for an admission. The same status object is reused, and nothing of stay 1001 remains in its
    // totals.
    EXPECT_EQ(sent().last(), "Billing..sp_transactions_with_doctor_related_entries '1002',1");
    EXPECT_EQ(status.BalanceWithMedicalFees, Currency(1400));
    EXPECT_EQ(status.Medicare, Currency(0));

    // Cleared so that the next check can compare the whole log and show that no other statement
    // was sent.
    connection_->Log().Clear();
    ASSERT_TRUE(status.ComputeDebitCreditAndBalance("123B")); // out-patient: no merged-visit search
    EXPECT_EQ(sent(), QStringList{"Billing..sp_transactions_with_doctor_related_entries '123B',2"});
    EXPECT_EQ(status.BalanceWithMedicalFees, Currency(0));
    EXPECT_EQ(status.Payment, Currency(800));

    // T999 has no lines, so the call returns false and the totals are still those of 123B. A
    // caller must look at the result before using them.
    EXPECT_FALSE(status.ComputeDebitCreditAndBalance("T999"));
    EXPECT_EQ(status.Payment, Currency(800));
    EXPECT_FALSE(shared::SearchRecordset().IsOpen());

    // The set must be closed on entry.
    shared::SearchRecordset().Open("select 1 as x");
    // An out-patient number skips the merged-visit search, so the read of the bill lines is the
    // first to meet the open set.
    EXPECT_THROW(status.ComputeDebitCreditAndBalance("123B"), db::Error);
}
