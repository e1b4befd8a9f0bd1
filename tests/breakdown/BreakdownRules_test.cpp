/*
 * Checks the breakdown rules that need no window: amounts as text, the verdict on a share against
 * another account's latest allocation, the order in which account boxes are read, and the wording
 * of the save and lookup statements. The tests hand the rules literal values and compare what
 * comes back. The table tests run each row under its name, so a failure tells which case broke.
 * Statements are compared whole, so a changed space or quote fails too.
 */
#include "breakdown/BreakdownRules.h"

#include <gtest/gtest.h>

using namespace breakdown;
using lang::Currency;

namespace {

// The parsed result is dereferenced unchecked, so the text must be a valid amount.
Currency money(const char* text)
{
    return *Currency::Parse(QString::fromLatin1(text));
}

} // namespace

TEST(BreakdownRules, NumberTexts)
{
    struct Case {
        const char* name;
        Currency value;
        const char* fixed;
        const char* standard;
        const char* general;
    };
    const Case cases[] = {
        {"whole", money("1234.5"), "1234.50", "1,234.50", "1234.5"},
        {"zero", 0, "0.00", "0.00", "0"},
        {"negative", -400, "-400.00", "-400.00", "-400"},
        {"small", money("0.05"), "0.05", "0.05", "0.05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Fixed2(c.value), c.fixed);
        EXPECT_EQ(StandardNumber(c.value), c.standard);
        EXPECT_EQ(GeneralNumber(c.value), c.general);
    }
}

TEST(BreakdownRules, LineCheckAgainstTheLatestAllocationOfAnotherAccount)
{
    struct Case {
        const char* name;
        bool found;
        Currency remaining;
        // A default QVariant stands for a database NULL, which is not the same as 0.0 taken.
        QVariant other;
        Currency share;
        LineCheck expected;
    };
    // With 500 left and 300 taken by the other account, a share of 500 passes, 200 asks and 600 is
    // too much. If the other account took 0.0, even 900 against 200 left passes. Exactly zero left
    // gives NothingLeft whatever the other took, and less than zero gives Neither.
    const Case cases[] = {
        {"first account to allocate", false, 0, {}, 500, LineCheck::Passes},
        {"share takes what is left", true, 500, 300.0, 500, LineCheck::Passes},
        {"more is left than the share", true, 500, 300.0, 200, LineCheck::Ask},
        {"share above what is left", true, 500, 300.0, 600, LineCheck::TooMuch},
        {"nothing left, whatever the other took", true, 0, 300.0, 100, LineCheck::NothingLeft},
        {"nothing left, other NULL", true, 0, QVariant(), 100, LineCheck::NothingLeft},
        {"other took nothing, something left", true, 200, 0.0, 900, LineCheck::Passes},
        {"other NULL, left below zero", true, -5, QVariant(), 100, LineCheck::Neither},
        {"other took, left below zero", true, -5, 300.0, 100, LineCheck::Neither},
        {"a cent less than is left", true, money("600.91"), 1.0, money("600.90"), LineCheck::Ask},
        {"a cent more than is left", true, money("600.91"), 1.0, money("600.92"), LineCheck::TooMuch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OtherAllocation latest{c.remaining, c.other};
        // A null pointer tells the rule that no other account has allocated the line yet.
        EXPECT_EQ(CheckLine(c.found ? &latest : nullptr, c.share), c.expected);
    }
}

TEST(BreakdownRules, AccountIndexesOfEitherLedgerLayout)
{
    // The primary account's index leads the list, 13 in one layout and 3 in the other; the rest
    // follow in ascending order without it.
    EXPECT_EQ(AccountIndexes(true), (QList<int>{13, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(AccountIndexes(false), (QList<int>{3, 0, 1, 2, 4, 5}));
    // With no record to read, there is still one entry for each index, with an empty account and a
    // default amount.
    const QList<AccountEntry> none = ReadAccounts(nullptr, false);
    ASSERT_EQ(none.size(), 6);
    EXPECT_EQ(none[0].index, 3);
    EXPECT_EQ(none[0].accountNum, "");
    EXPECT_EQ(none[0].partitionAmount, Currency());
    // The first equal box wins, primary first; an untrimmed box is not equal to its trimmed text.
    QList<AccountEntry> accounts{{13, "C001", 100, "ACME"}, {0, "C002", 50, " BETA "}, {1, "C003", 20, "ACME"}};
    EXPECT_EQ(FindByCompany(accounts, "ACME")->accountNum, "C001");
    EXPECT_EQ(FindByCompany(accounts, "BETA"), nullptr);
}

TEST(BreakdownRules, SaveStatementsOfAHospitalAndADoctorsLine)
{
    // The fields are filled by position, in the order in which the statement writes them. The
    // apostrophe in the description must come out doubled, or it would end the SQL text early.
    AllocationLine line{
        "100", "LB",   "LB101", ">>O'NEIL TEST",        "1000.00", "0.00", "300.00", "700.00", "0.00", "D", "", "0",
        "3",   "C001", "700",   "12/14/2026 9:05:10 AM"};
    EXPECT_EQ(
        SaveAllocationStatement("sp_BILLING_SaveHMO_Ver1", line, false),
        "BILLING..sp_BILLING_SaveHMO_Ver1  '100' ,  'LB' ,  'LB101' ,  '>>O''NEIL TEST' ,  '1000.00' ,  "
        "'0.00' ,  '300.00' ,  '700.00' ,  '0.00' ,  'D',  '',  '0',  '3', 'C001', '700','12/14/2026 9:05:10 AM'");
    AllocationLine doctor{"100",     "MD",      "1001",    "ALCANTARA, RAMON SISON",
                          "5000.00", "1000.00", "1500.00", "2500.00",
                          "0.00",    "P",       "F",       "0.00",
                          "",        "C001",    "2500",    "12/14/2026 9:05:10 AM"};
    // The doctor's form differs only in spacing: three blanks before the twelfth value and one
    // before the thirteenth, where the other form has two and two.
    EXPECT_EQ(SaveAllocationStatement("sp_BILLING_SaveHMO_Ver1", doctor, true),
              "BILLING..sp_BILLING_SaveHMO_Ver1  '100' ,  'MD' ,  '1001' ,  'ALCANTARA, RAMON SISON' ,  '5000.00' ,  "
              "'1000.00' ,  '1500.00' ,  '2500.00' ,  '0.00' ,  'P',  'F',   '0.00', '', 'C001', "
              "'2500','12/14/2026 9:05:10 AM'");
    // Newest first, so the first row is the latest allocation. The isnull lets a line stored with
    // a NULL item match an empty item code.
    EXPECT_EQ(OtherAllocationQuery("tbBillHMOCharges_Ver1", "100", "MD", "1001", "C001"),
              "Select ExcessHMO ,HMO from Billing..tbBillHMOCharges_Ver1 where IDNum = '100' and RevenueID = 'MD' and "
              "isnull(ItemID,'') = '1001' and Accountnum <> 'C001' order by TransDate Desc");
    EXPECT_EQ(OtherRemainingQuery("tbBillHMOCharges_Ver1", "100", "LB", "LB101", "C001"),
              "Select top 1 ExcessHMO from Billing..tbBillHMOCharges_Ver1 where IDNum = '100' and RevenueID = 'LB' and "
              "isnull(ItemID,'') = 'LB101' and Accountnum <> 'C001' order by TransDate Desc");
}
