/*
 * Checks how the company browser moves through its grid and what it shows of the row it lands on.
 * The free functions are tried first without a window: row moves, search and name jump take a
 * position or a key and return a grid row, where a search answers 0 for no match. The window tests
 * then send keys to the search box and the grid and read the current row, the profile panel and
 * the record label, which have to move together.
 */
#include "AccountsFixture.h"
#include "accounts/frmCompanyBF.h"
#include "platform/ui/FlexGrid.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

TEST(CompanyBrowsing, RowMovesOfTheSearchBoxKeys)
{
    struct Case {
        int row, last, down, up, pageUp, pageDown;
    };
    // A page is 11 rows: from 14 up gives 3, and from 19 down gives 30. Moves down stop at the
    // last row. Page up from 13 gives 1, not 2; of the rows tried, 14 is the first that moves up
    // by the full page.
    for (const Case& c : {Case{1, 1, 1, 1, 1, 1}, Case{2, 30, 3, 1, 1, 13}, Case{13, 30, 14, 12, 1, 24},
                          Case{14, 30, 15, 13, 3, 25}, Case{19, 30, 20, 18, 8, 30}, Case{30, 30, 30, 29, 19, 30}}) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(accounts::CompanyRowDown(c.row, c.last), c.down);
        EXPECT_EQ(accounts::CompanyRowUp(c.row), c.up);
        EXPECT_EQ(accounts::CompanyPageUp(c.row), c.pageUp);
        EXPECT_EQ(accounts::CompanyPageDown(c.row, c.last), c.pageDown);
    }
    EXPECT_EQ(accounts::CompanyRecordLabel(3, 12), "[3]  out of  [12]");
    EXPECT_EQ(accounts::CompanyProfileSql(" c'01 "), "build_file..sp_bui_search_company 'C''01','2'");
}

TEST(CompanyBrowsing, IncrementalSearchAndNameJump)
{
    // Returned rows are one more than the list index, so ACME CORP at index 0 is row 1.
    const QStringList names = {" ACME CORP", "LUNTIAN SHIPPING", "luzon bank"};
    const QStringList codes = {"C0001", "C0002", "C00021"};
    struct Case {
        const char* name;
        QStringList column;
        QString box;
        int key;
        bool byCode;
        int row;
    };
    // The key is added to the box before the look-up: LU and Z look for LUZ and find row 3. Keys 8
    // and 13 add nothing; LUZ with a backspace is searched as it stands and still gives row 3,
    // where LU would have given row 2.
    const Case cases[] = {
        {"name prefix narrows", names, "LU", 'Z', false, 3},
        {"name from an empty box", names, "", 'L', false, 2},
        {"leading blank of a name is trimmed", names, "AC", 'M', false, 1},
        {"no name matches", names, "LX", 'Y', false, 0},
        {"code only on the whole code", codes, "C000", '2', true, 2},
        {"a partial code finds nothing", codes, "C00", '0', true, 0},
        {"backspace with one character goes to the first row", names, "L", 8, false, 1},
        {"backspace with more looks for the text before it", names, "LUZ", 8, false, 3},
        {"enter as backspace", codes, "C0002", 13, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(accounts::CompanySearchRow(c.column, c.box, c.key, c.byCode), c.row);
    }
    EXPECT_EQ(accounts::CompanyNameJump(names, QChar('l')), 2);
    EXPECT_EQ(accounts::CompanyNameJump(names, QChar('A')), 1);
    EXPECT_EQ(accounts::CompanyNameJump(names, QChar('9')), 0);
}

class CompanyBFTest : public AccountsTest {
protected:
    void SetUp() override
    {
        AccountsTest::SetUp();
        // The status is stored in lower case with a trailing blank and still has to tick the
        // active box. By company name the grid reads C0003, C0002, C0001, which is where the row
        // numbers in the tests come from.
        exec({"INSERT INTO Build_File..tbCoBusinessClass (Code, Description) VALUES ('HMO', 'HEALTH PLANS')",
              "UPDATE Build_File..tbCoCompany SET Class = 'HMO', Status = 'a ', TIN = '123-456', CreditLimit = "
              "50000, ZipCode = '1600' WHERE AccountNum = 'C0001'",
              "INSERT INTO Build_File..tbCoCompany (AccountNum, Company, Status) VALUES ('C0003', 'ACME CORP', 'I')"});
    }
    frmCompanyBF& open()
    {
        frmCompanyBF& w = frmCompanyBF::Default();
        w.Show(ui::Modeless);
        support::Activate(&w);
        return w;
    }
};

TEST_F(CompanyBFTest, ListsBrowsesByKeysAndShowsTheProfile)
{
    frmCompanyBF& w = open();
    ASSERT_EQ(w.CompanyCount(), 3);
    EXPECT_EQ(w.Grid1->TextMatrix(0, 1), "Company");
    EXPECT_EQ(w.Grid1->TextMatrix(2, 2), "C0002");
    EXPECT_EQ(w.Grid1->TextMatrix(3, 3), "HEALTH PLANS");
    EXPECT_EQ(w.lblRecordNum->text(), "[1]  out of  [3]");
    EXPECT_EQ(w.txtCompany->text(), ""); // the panel waits for a key or a pick
    EXPECT_FALSE(w.txtCompany->isEnabled());

    support::Type(w.txtSearch, "ma");
    EXPECT_EQ(w.Grid1->Row(), 3);
    EXPECT_EQ(w.txtAccountNum->text(), "C0001");
    EXPECT_EQ(w.txtClass->text(), "HEALTH PLANS");
    EXPECT_EQ(w.txtProvince->text(), "METRO MANILA");
    EXPECT_EQ(w.txtCreditLimit->text(), "50000");
    EXPECT_TRUE(w.chkActive->isChecked());
    EXPECT_EQ(w.txtSearch->text(), "MA");

    support::Press(w.txtSearch, Qt::Key_Up);
    EXPECT_EQ(w.Grid1->Row(), 2);
    EXPECT_EQ(w.txtAccountNum->text(), "C0002");
    EXPECT_FALSE(w.chkActive->isChecked());
    EXPECT_EQ(w.lblRecordNum->text(), "[2]  out of  [3]");
    // Eleven rows down from row 2 would leave the grid, so the move stops at row 3.
    support::Press(w.txtSearch, Qt::Key_PageDown);
    EXPECT_EQ(w.Grid1->Row(), 3);

    // Characters outside the allowed set are dropped; by code only the whole code finds its row.
    w.txtSearch->clear();
    w.ChkCode->setChecked(true);
    support::Type(w.txtSearch, "*c000");
    EXPECT_EQ(w.txtSearch->text(), "C000");
    // C000 is no whole code, so the grid stays on row 3; the 3 typed next completes C0003.
    EXPECT_EQ(w.Grid1->Row(), 3);
    support::Type(w.txtSearch, "3");
    EXPECT_EQ(w.Grid1->Row(), 1);

    // In the grid: End, Home and a name's first letter; Shift held jumps nowhere.
    support::Focus(w.Grid1);
    support::Press(w.Grid1, Qt::Key_End);
    EXPECT_EQ(w.Grid1->Row(), 3);
    support::Press(w.Grid1, Qt::Key_L);
    EXPECT_EQ(w.Grid1->Row(), 2);
    support::Press(w.Grid1, Qt::Key_A, Qt::ShiftModifier);
    EXPECT_EQ(w.Grid1->Row(), 2);
    support::Press(w.Grid1, Qt::Key_Home);
    EXPECT_EQ(w.Grid1->Row(), 1);
    EXPECT_EQ(w.txtCompany->text(), "ACME CORP");
    support::Press(w.Grid1, Qt::Key_Escape);
    EXPECT_FALSE(w.IsLoaded());
}

TEST_F(CompanyBFTest, AnEmptyBuildFileIsToldOncePerOpening)
{
    exec({"DELETE FROM Build_File..tbCoCompany"});
    dialogs.Expect("The company build file has no records.").WithStyle(ui::vbInformation).WithTitle("Notification");
    frmCompanyBF& w = open();
    // A second activation of the same opening must not repeat the message; the history of one
    // dialog proves it.
    support::Activate(&w);
    EXPECT_EQ(w.CompanyCount(), 0);
    EXPECT_EQ(dialogs.History().size(), 1);
    w.Unload();
}
