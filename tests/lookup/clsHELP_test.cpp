/*
 * Checks the item lookup from its text helpers up to the search window. The plain tests cover
 * pattern matching and the exact text of the statements; the fixture tests run clsHELP on three
 * exams and one section. Help_FindItem first tries sqlQuery, and a row there is taken at once.
 * Otherwise it opens the window on the list of SQLQuerySearch, where the user's pick or cancel
 * decides the result. Handlers for the window must therefore be registered before the call.
 */
#include "LookupFixture.h"

#include "lookup/clsHELP.h"
#include "lookup/frmHelpSearch.h"
#include "platform/lang/Amounts.h"
#include "platform/ui/FlexGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

TEST(LikeMatch, PatternsOfTheSearchWindow)
{
    struct Case {
        const char* text;
        const char* pattern;
        bool match;
    };
    // A star takes any run of characters, even none, a question mark one character and # one
    // digit. In AXXB against A*B* the first star takes XX and the second nothing. AB fails against
    // ABC* because C has nothing left to match.
    const Case cases[] = {
        {"ABDOMEN", "AB*", true}, {"XABDOMEN", "AB*", false}, {"AXXB", "A*B*", true},     {"ANYTHING", "*", true},
        {"", "*", true},          {"A1", "A#*", true},        {"AB", "A#*", false},       {"ABC", "A?C*", true},
        {"BETA", "[A-C]*", true}, {"DELTA", "[A-C]*", false}, {"DELTA", "[!A-C]*", true}, {"CBC", "[BC]B*", true},
        {"AB", "ABC*", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lookup::LikeMatch(c.text, c.pattern), c.match) << c.text << " like " << c.pattern;
}

TEST(ItemLookUpText, Statements)
{
    EXPECT_EQ(lookup::ExamAmountSql("LB", "CBC"), "Build_file.dbo.Help_SearchExams '1', 'LB', 'CBC'");
    EXPECT_EQ(lookup::SectionExistsSql("LB", "HEMA"), "Build_file.dbo.Help_SearchSection '1', 'HEMA', 'LB' ");
    // The third fee is a default Currency and must come out as '0', not as an empty text. Amounts
    // carry no thousands separators and no padding zeros, so 150.5 stays '150.5'.
    const lang::Currency fees[5] = {lang::CurrencyOrZero("100"), lang::CurrencyOrZero("150.5"), lang::Currency(),
                                    lang::CurrencyOrZero("1234567.25"), lang::CurrencyOrZero("0.1")};
    EXPECT_EQ(lookup::UpdateProfFeeSql("LB", "CBC", fees),
              "Build_file..sp_Update_ProfFee 'LB',  'CBC',  '100',  '150.5',  '0',  '1234567.25',  '0.1' ");
}

class ItemLookupTest : public LookupTest {
protected:
    void SetUp() override
    {
        LookupTest::SetUp();
        exec({"INSERT INTO Build_File..tbCoExam (RevenueID, ExamID, Description, RateE, RateF) VALUES ('LB', 'CBC', "
              "'COMPLETE BLOOD COUNT', 250, 300)",
              "INSERT INTO Build_File..tbCoExam (RevenueID, ExamID, Description, RateE, RateF) VALUES ('LB', 'ABG', '  "
              "abdominal gas', 900, 950)",
              "INSERT INTO Build_File..tbCoExam (RevenueID, ExamID, Description, RateE, RateF) VALUES ('LB', 'AXB', "
              "'AXXB PANEL', 10, 20)",
              "INSERT INTO Build_File..tbCoSection (SectionID, RevenueID, Section) VALUES ('HEMA', 'LB', "
              "'HEMATOLOGY')"});
        help.HelpCaption = "Laboratory";
        // The empty criteria list all three LB exams, in the window's order ABG, AXB, CBC; the row
        // numbers used below rest on that.
        help.SQLQuerySearch = "Build_file.dbo.Help_SearchExams '2', 'LB', ''";
    }
    clsHELP help;
};

TEST_F(ItemLookupTest, AnExactMatchTakesTheFirstRowWithoutTheWindow)
{
    // This query ignores the typed text and returns every LB exam, so ABG is found purely because
    // it is the first row.
    help.sqlQuery =
        "Select ExamID as Code, Description, RateF From Build_File..tbCoExam Where RevenueID = 'LB' Order By ExamID";
    EXPECT_TRUE(help.Help_FindItem("A", ""));
    EXPECT_EQ(help.ItemCode, "ABG");
    EXPECT_EQ(help.ItemAmount, ""); // no revenue id: no amount
    EXPECT_TRUE(help.Help_FindItem("A", "LB"));
    // 950 is the RateF that the query itself returned; GetAmount reads RateE and would have given
    // 900.00.
    EXPECT_EQ(help.ItemAmount, "950.00");
    EXPECT_EQ(modals.Shown<frmHelpSearch>(), 0);
}

TEST_F(ItemLookupTest, WithoutAnExactMatchTheWindowOpensOnTheTypedText)
{
    // No exam has the code AB, so the exact query comes back empty and the window has to open.
    help.sqlQuery = "Build_file.dbo.Help_SearchExams '1', 'LB', 'AB'";
    modals.On<frmHelpSearch>([](frmHelpSearch& w) {
        EXPECT_EQ(w.lblCaption->text(), "Laboratory");
        EXPECT_EQ(w.txtSearch->text(), "AB");
        EXPECT_EQ(w.gridRecord->Row(), 1); // "  abdominal gas" begins with AB once trimmed and upper-cased
        w.txtSearch->setText("A*P");       // a wildcard: AXXB PANEL
        EXPECT_EQ(w.gridRecord->TextMatrix(w.gridRecord->Row(), 1), "AXB");
        w.txtSearch->setText("ZZZ"); // no match: the list stays where it was
        EXPECT_EQ(w.gridRecord->TextMatrix(w.gridRecord->Row(), 1), "AXB");
        // Up on row 2 moves in the list; on row 1 it returns to the search box.
        w.gridRecord->SetRow(2);
        w.gridRecord->setFocus();
        QTest::keyClick(w.gridRecord, Qt::Key_Up);
        EXPECT_EQ(w.gridRecord->Row(), 1);
        w.gridRecord->SetRow(3);
        // Return in the search box takes the grid's current row, not the text beside it: the box
        // still says ZZZ, yet row 3, CBC, is picked.
        QTest::keyClick(w.txtSearch, Qt::Key_Return);
    });
    EXPECT_TRUE(help.Help_FindItem("ab", "LB"));
    EXPECT_EQ(help.ItemCode, "CBC");
    EXPECT_EQ(help.ItemDescription, "COMPLETE BLOOD COUNT");
    EXPECT_EQ(help.ItemAmount, "250.00"); // RateE through GetAmount
    EXPECT_EQ(sent().last(), "Build_file.dbo.Help_SearchExams '1', 'LB', 'CBC'");
    // The flag sits on the shared default window and outlives the call, so a cancel after a pick
    // has to set it back to false.
    EXPECT_TRUE(frmHelpSearch::Default().isSelectOk);

    modals.On<frmHelpSearch>([](frmHelpSearch& w) { QTest::keyClick(w.gridRecord, Qt::Key_Escape); });
    EXPECT_FALSE(help.Help_FindItem("ab", "LB"));
    EXPECT_EQ(help.ItemCode, "");
    EXPECT_FALSE(frmHelpSearch::Default().isSelectOk);

    // Closing with the close box after an earlier pick is no pick either.
    modals.On<frmHelpSearch>([](frmHelpSearch& w) { w.cmdSelect->click(); });
    EXPECT_TRUE(help.Help_FindItem("ab", "LB"));
    modals.On<frmHelpSearch>([](frmHelpSearch& w) { w.close(); });
    EXPECT_FALSE(help.Help_FindItem("ab", "LB"));
    EXPECT_EQ(help.ItemCode, "");
    EXPECT_EQ(help.ItemDescription, "");
}

TEST_F(ItemLookupTest, AmountSectionAndFeeUpdate)
{
    // An unknown exam gives a formatted zero, not an empty text or an error.
    EXPECT_EQ(help.GetAmount("LB", "NONE"), "0.00");
    EXPECT_EQ(help.GetAmount("LB", "CBC"), "250.00");
    EXPECT_TRUE(help.SectionExists("LB", "HEMA"));
    // HEMA exists, but under LB only; section and revenue code must both match.
    EXPECT_FALSE(help.SectionExists("XR", "HEMA"));
    EXPECT_TRUE(help.Update_ProfFee("LB", "CBC", 100, 200, 300, 400, lang::CurrencyOrZero("500.5")));
    // The fifth amount lands in ProfFeeE, which shows that the fees keep their order on the way to
    // the columns.
    EXPECT_EQ(scalar("Select ProfFeeE From Build_File..tbCoExam Where ExamID = 'CBC'").toDouble(), 500.5);

    // With the table gone the update must fail in the database. Update_ProfFee reports that in a
    // message box and returns false; it does not let the error out.
    static_cast<localserver::LocalConnection&>(*connection_).RunNative("DROP TABLE Build_File.tbCoExam");
    dialogs.Expect("ERRORno such table: Build_File.tbCoExam").WithStyle(ui::vbOKOnly);
    EXPECT_FALSE(help.Update_ProfFee("LB", "CBC", 1, 2, 3, 4, 5));
}
