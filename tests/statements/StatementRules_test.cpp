/*
 * Checks the statement rules that need neither a window nor a database: plain values go in, and
 * the file name, option number, key code, value list or SQL text that comes out is compared with a
 * literal. The tests share no state, so their order does not matter. Longer sets of cases are
 * walked in loops that print the failing case.
 */
#include "statements/StatementRules.h"

#include <Qt>

#include <gtest/gtest.h>

using namespace statements;

// A stay number made of digits alone gets the plain file; one with a letter in it, at either end,
// or an empty one gets the name with OPD_ put in after the backslash. A file given as third
// argument replaces that derived name for an out-patient.
TEST(StatementRules, ReportFileFollowsTheKindOfStay)
{
    struct Case {
        const char* stay;
        const char* opd;
        const char* expected;
    } cases[] = {
        {"100", "", "\\SOADetailed.rpt"},
        {"P500", "", "\\OPD_SOADetailed.rpt"},
        {"0012A", "", "\\OPD_SOADetailed.rpt"},
        {"", "", "\\OPD_SOADetailed.rpt"},
        {"P500", "\\SOADetailed.rpt", "\\SOADetailed.rpt"}, // one file for both kinds
    };
    for (const Case& c : cases)
        EXPECT_EQ(StatementFile("\\SOADetailed.rpt", c.stay, c.opd), c.expected) << c.stay;
}

// -1 stands for a key without an option. The second argument matters for two of the keys: F9 gives
// 5 when it is false and nothing when it is true, F12 gives nothing when false and 10 when true.
// F6 gives 5 either way.
TEST(StatementRules, FunctionKeysSelectTheirOptions)
{
    struct Case {
        int key;
        bool multiple;
        int option;
    } cases[] = {
        {Qt::Key_F1, false, 0},  {Qt::Key_F2, false, 2},   {Qt::Key_F3, false, 3},  {Qt::Key_F4, false, 4},
        {Qt::Key_F5, false, 7},  {Qt::Key_F6, false, 5},   {Qt::Key_F6, true, 5},   {Qt::Key_F7, false, -1},
        {Qt::Key_F8, false, 8},  {Qt::Key_F9, false, 5},   {Qt::Key_F9, true, -1},  {Qt::Key_F10, false, 11},
        {Qt::Key_F11, false, 1}, {Qt::Key_F12, false, -1}, {Qt::Key_F12, true, 10}, {Qt::Key_A, false, -1},
    };
    // The message turns the key code back into its number, as Qt numbers the function keys in a
    // row: Key_F9 prints 9. Key_A lies below them and prints a negative number.
    for (const Case& c : cases)
        EXPECT_EQ(FunctionKeyOption(c.key, c.multiple), c.option) << c.key - Qt::Key_F1 + 1 << " " << c.multiple;
    // Swallowing is decided by the key alone: F12 is swallowed although it selects nothing when
    // there are not several accounts.
    EXPECT_TRUE(SwallowsFunctionKey(Qt::Key_F12));
    EXPECT_FALSE(SwallowsFunctionKey(Qt::Key_F7));
}

// Works on character codes: Enter (13) becomes Tab (9), a single quote becomes 0, and small
// letters become capitals, also beyond ASCII, where 0xF1 turns into 0xD1. Digits and Backspace (8)
// pass unchanged.
TEST(StatementRules, TypedKeys)
{
    EXPECT_EQ(StatementKeyPress(13), 9);
    EXPECT_EQ(StatementKeyPress('\''), 0);
    EXPECT_EQ(StatementKeyPress('a'), 'A');
    EXPECT_EQ(StatementKeyPress(0xF1), 0xD1); // n with tilde
    EXPECT_EQ(StatementKeyPress('7'), '7');
    EXPECT_EQ(StatementKeyPress(8), 8);
}

// Both texts are compared without their outer blanks, so a text of blanks equals an empty one; the
// number of blanks between words still counts.
TEST(StatementRules, FooterChangesIgnoreSurroundingBlanks)
{
    EXPECT_FALSE(FooterChanged("  KEEP  ", "KEEP"));
    EXPECT_FALSE(FooterChanged("", "   "));
    EXPECT_TRUE(FooterChanged("KEEP", ""));
    EXPECT_TRUE(FooterChanged("", "NEW"));
    EXPECT_TRUE(FooterChanged("A B", "A  B"));
}

TEST(StatementRules, AccountListSkipsBlankPartitionCompanies)
{
    // Names are trimmed and listed behind an empty first entry. Of the six given, the blank one
    // and SIXTH are missing, which leaves four. In the joined text a semicolon and a blank follow
    // the last name too.
    const AccountList list = BuildAccountList("", {"ACME ", "", "  BETA", "GAMMA", "DELTA", "SIXTH"});
    EXPECT_EQ(list.entries, QStringList({"", "ACME", "BETA", "GAMMA", "DELTA"}));
    EXPECT_EQ(list.partitionCompanies, "ACME; BETA; GAMMA; DELTA; ");
}

TEST(StatementRules, LetterheadIsAskedOnlyOfOneClientAndNotForSummaries)
{
    EXPECT_TRUE(AsksLetterhead("QWT", 0));
    EXPECT_TRUE(AsksLetterhead("QWT", 6));
    for (int option : {1, 4, 5, 7, 16})
        EXPECT_FALSE(AsksLetterhead("QWT", option)) << option;
    EXPECT_FALSE(AsksLetterhead("DEMO", 0));
}

TEST(StatementRules, StandardValuesByPosition)
{
    StandardInputs in;
    in.admissionNumber = "100";
    in.headerAccountNum = "C001";
    in.hospitalAddress = "ADDR";
    in.patientName = "CRUZ, JUAN P";
    in.patientAddress = "HOME";
    in.accountCompany = "ACME";
    in.hospNum = "00001234";
    in.admissionDate = "03/01/2026";
    in.dischargeDate = "03/05/2026";
    in.patientRoom = "W101";
    in.roomRate = "1500";
    in.admissionTime = "08:05 AM";
    in.dischargeTime = "12:00 AM";
    in.userName = "ANA";
    in.billingDate = "03/05/2026";
    in.billingTime = "02:30 PM";
    // The blanks around the footers must survive, since the expected list holds them unchanged.
    // Footers 1 to 8 land at positions 16 to 23, but 9 and 10 come at 27 and 28, behind tinNo,
    // contactNo and creditLine.
    for (int n = 1; n <= 10; ++n)
        in.footers << QStringLiteral(" F%1 ").arg(n);
    in.tinNo = "TIN";
    in.contactNo = "TEL";
    in.creditLine = 50000;
    in.patientAge = "45";

    const QVariantList one = StandardParameters(in);
    ASSERT_EQ(one.size(), 30);
    const QStringList expected{"100",      "C001",       "ADDR",       "CRUZ, JUAN P", "HOME",  "ACME",
                               "00001234", "03/01/2026", "03/05/2026", "W101",         "1500",  "08:05 AM",
                               "12:00 AM", "ANA",        "03/05/2026", "02:30 PM",     " F1 ",  " F2 ",
                               " F3 ",     " F4 ",       " F5 ",       " F6 ",         " F7 ",  " F8 ",
                               "TIN",      "TEL",        "",           " F9 ",         " F10 ", "45"};
    for (int k = 0; k < 30; ++k) {
        // Position 26 is the credit line, the one value passed as a number and not as text; its
        // entry in the expected list is a filler, and it is checked after the loop.
        if (k == 26)
            continue;
        EXPECT_EQ(one[k].metaType().id(), QMetaType::QString) << k;
        EXPECT_EQ(one[k].toString(), expected[k]) << k;
    }
    EXPECT_EQ(one[26].metaType().id(), QMetaType::Double);
    EXPECT_EQ(one[26].toDouble(), 50000);

    // Several accounts: the chosen company replaces the account's, and no account number is given.
    in.accountListText = "CRUZ, JUAN P";
    // The second argument is itself appended at position 30, so the list grows from 30 values to
    // 31.
    const QVariantList several = StandardParameters(in, "Y");
    ASSERT_EQ(several.size(), 31);
    EXPECT_EQ(several[1].toString(), "");
    EXPECT_EQ(several[5].toString(), "CRUZ, JUAN P");
    EXPECT_EQ(several[30].toString(), "Y");
}

TEST(StatementRules, ValuesReachTheStatementsQuoted)
{
    // A quote inside a value is doubled, so O'BRIEN stays one literal, and the same holds below
    // for a value that contains SQL text. The footer number is sent as quoted text too.
    EXPECT_EQ(UpdateFooterCall("100", "O'BRIEN", "00123", 3),
              "Billing..sp_TOLV_UpdateFooterNew '100','O''BRIEN','00123','3'");
    EXPECT_EQ(StatementViewingCall("100", "x' OR '1'='1"),
              "Billing..sp_TOLV_RepStatementOfAccountViewing '100', 'x'' OR ''1''=''1'");
    EXPECT_EQ(SOAUserNameQuery("P500"), "Select SOAUserName from Patient_data..tboutpatient where IDNum = 'P500'");
    EXPECT_EQ(IsMultipleCompanyQuery("100"),
              "Select ISNULL(isMultiple,0) as isMultiple from PATIENT_DATA..TBPATIENT where idnum ='100'");
    EXPECT_EQ(
        AdmissionPackageQuery("P1"),
        "select Px.PackageID, P.Package from PATIENT_DATA..tbOutPatient Px left join BUILD_FILE..tbCoAdmPackage P "
        "on Px.PackageID = P.PackageID where Px.IDNum = 'P1'");
    EXPECT_EQ(OPDIdNumSearch("P1"), "Billing..sp_Billing_Search_OPDIdNum 'P1', 2");
    // The caption names the second stay, with OPD for P500 and ADM for 100.
    EXPECT_EQ(ConsolidatedCaption("Statement of Accounts", "100", "P500"),
              "Statement of Accounts ( Consolidated With OPD # P500");
    EXPECT_EQ(ConsolidatedCaption("Statement of Accounts", "P500", "100"),
              "Statement of Accounts ( Consolidated With ADM # 100");
}
