/*
 * Checks the co-maker window from its statement texts to the rows it leaves in the database. The
 * plain test compares the stored-procedure calls as text; the fixture tests type and click in the
 * window and then look at the boxes, the grids, the log read through sent() and the table. A
 * dialog has to be announced with dialogs.Expect before the click or key that raises it, because
 * it is answered while that call runs. The window comes from Default(), so a test that opens it
 * also leaves it unloaded.
 */
#include "AccountsFixture.h"
#include "accounts/frmCoMakerEntry.h"
#include "platform/ui/FlexGrid.h"

#include <QLineEdit>
#include <QPushButton>

// An apostrophe inside a value is doubled (AUNT'S goes out as 'AUNT''S'), while a backtick, an
// empty value and the blanks around PIER 4 pass unchanged. No blank follows the commas, so the
// texts must match to the character.
TEST(CoMakerStatements, ValuesQuotedAsTypedWithoutBlanks)
{
    EXPECT_EQ(accounts::LoadCoMakersSql("LAG"), "Billing..sp_Tolv_Load_CoMakers 'LAG'");
    EXPECT_EQ(accounts::LoadCoMakerPatientsSql("CM001"), "Billing..sp_Tolv_Load_PxProm 'CM001'");
    EXPECT_EQ(accounts::DeleteCoMakerSql("NEW"), "Billing..sp_Tolv_Delete_CoMaker 'NEW'");
    EXPECT_EQ(accounts::SaveCoMakerSql(
                  {"NEW", "O`BRIEN", "ANA", "", "1 ST", "1600", "555", "00123", "AUNT'S", "ACME", " PIER 4 ", "0917"}),
              "Billing..sp_Tolv_Save_CoMaker 'NEW','O`BRIEN','ANA','','1 ST','1600','555','00123','AUNT''S','ACME',"
              "' PIER 4 ','0917'");
}

class CoMakerTest : public AccountsTest {
protected:
    // CM001 has its details filled in and stands on a note of stay 0000501, so it cannot be
    // deleted; CM002 has just a name and no note, so it can. With these two codes taken, the next
    // co-maker saved becomes CM003.
    void SetUp() override
    {
        AccountsTest::SetUp();
        exec({"INSERT INTO Billing..tbTolvCoMaker (Code, LastName, FirstName, MiddleName, Barangay, ZipCode, TelNo, "
              "Relationship, EmployerName, EmployerAddress, EmployerTelNo) VALUES ('CM001', 'LAGMAN', 'ROBERTO', "
              "'S', 'POBLACION', '1600', '555-0142', 'BROTHER', 'LUNTIAN', 'PIER 4', '555-0300')",
              "INSERT INTO Billing..tbTolvCoMaker (Code, LastName, FirstName) VALUES ('CM002', 'QUINTO', 'MARILYN')",
              "INSERT INTO Billing..tbTolvPromisory (IDNum, PnNumber, CoMakerCode) VALUES ('0000501', '1', 'CM001')"});
    }
    frmCoMakerEntry& open()
    {
        frmCoMakerEntry& w = frmCoMakerEntry::Default();
        w.Show(ui::Modeless);
        support::Activate(&w);
        return w;
    }
    // Click carries no row, so the grid's current row has to be set first. Row 0 is the heading;
    // co-makers count from 1.
    static void pick(frmCoMakerEntry& w, int row)
    {
        w.mshFileValue->SetRow(row);
        emit w.mshFileValue->Click();
    }
    // Joins one column from row 1 on, which leaves out the heading; a list with no hits gives an
    // empty text.
    static QString column(const ui::FlexGrid& grid, int col)
    {
        QStringList texts;
        for (int r = 1; r < grid.Rows(); ++r)
            texts << grid.TextMatrix(r, col);
        return texts.join(',');
    }
    void clicked(QPushButton* button) { support::Click(button); }
};

TEST_F(CoMakerTest, TheSearchMatchesACodeOrALastNamePrefixWithTheColumnsTheNotesRead)
{
    db::Recordset rs = connection_->Execute("Billing..sp_Tolv_Load_CoMakers 'CM002'");
    EXPECT_EQ(rs.FieldNames(),
              (QStringList{"Code", "LastName", "FirstName", "MiddleName", "Barangay", "ZipCode", "TelNo",
                           "Relationship", "Employer Name", "Employer Address", "Employer Tel. No.", "Remarks"}));
    EXPECT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(connection_->Execute("Billing..sp_Tolv_Load_CoMakers 'qu'").Fields("Code").Text(), "CM002");
    // CM begins both codes but no last name, and a code has to match whole, so nothing comes back;
    // qu above finds QUINTO whatever the case.
    EXPECT_EQ(connection_->Execute("Billing..sp_Tolv_Load_CoMakers 'CM'").Eof(), true);
}

TEST_F(CoMakerTest, SearchFollowsTheTypingAndAPickShowsTheCoMakerAndPatients)
{
    frmCoMakerEntry& w = open();
    EXPECT_EQ(column(*w.mshFileValue, 0), "CM001,CM002");
    EXPECT_EQ(w.mshFileValue->TextMatrix(0, 1), " LAST NAME ");
    EXPECT_FALSE(w.cmdFileValue[4]->isEnabled());
    EXPECT_FALSE(w.cmdFileValue[3]->isEnabled());
    EXPECT_EQ(w.focusWidget(), w.txtFileValue[0]);

    // Without this the search made on opening would stand in front of the two expected ones. Each
    // key typed sends its own search with the text so far.
    connection_->Log().Clear();
    support::Type(w.txtFileValue[0], "la");
    EXPECT_EQ(sent(), (QStringList{"Billing..sp_Tolv_Load_CoMakers 'L'", "Billing..sp_Tolv_Load_CoMakers 'LA'"}));
    EXPECT_EQ(column(*w.mshFileValue, 0), "CM001");
    // Nothing found: the list keeps only its heading row, and a click on it does nothing.
    support::Type(w.txtFileValue[0], "X");
    EXPECT_EQ(w.mshFileValue->Rows(), 1);
    emit w.mshFileValue->Click();
    EXPECT_EQ(w.txtFileValue[2]->text(), "");
    // Replaces LAX in one step, and the list has to follow that too, since row 1 is picked next.
    w.txtFileValue[0]->setText("CM001");

    pick(w, 1);
    EXPECT_EQ(w.txtFileValue[3]->text(), "LAGMAN");
    // The co-maker row stores just the zip code 1600; the place is derived from it.
    EXPECT_EQ(w.txtFileValue[1]->text(), "PASIG, METRO MANILA");
    EXPECT_EQ(w.txtFileValue[12]->text(), "555-0300");
    EXPECT_EQ(w.mshFlexPx->Rows(), 2);
    EXPECT_EQ(w.mshFlexPx->TextMatrix(1, 0), "0000501");
    EXPECT_EQ(w.mshFlexPx->TextMatrix(1, 1), "CRUZ, JUAN PEREZ");
    EXPECT_TRUE(w.cmdFileValue[4]->isEnabled());
    EXPECT_TRUE(w.cmdFileValue[3]->isEnabled());

    // Letters are upper-cased and an apostrophe becomes a backtick, except in the boxes without a filter.
    w.txtFileValue[6]->clear();
    support::Type(w.txtFileValue[6], "san o'leary");
    w.txtFileValue[9]->clear();
    support::Type(w.txtFileValue[9], "brother's");
    EXPECT_EQ(w.txtFileValue[6]->text(), "SAN O`LEARY");
    EXPECT_EQ(w.txtFileValue[9]->text(), "brother's");

    // A co-maker picked from the list is saved under its own code; the list then shows every co-maker.
    dialogs.Expect("Are you sure you want to save this data?")
        .WithStyle(ui::vbCritical | ui::vbYesNo)
        .Answer(ui::vbYes);
    dialogs.Expect("Data succesfully saved.").WithTitle("Message");
    clicked(w.cmdFileValue[4]);
    // The two kinds of box meet here: the backtick of box 6 goes out as it is, the apostrophe kept
    // in box 9 is doubled.
    EXPECT_TRUE(sent().contains("Billing..sp_Tolv_Save_CoMaker 'CM001','LAGMAN','ROBERTO','S','SAN O`LEARY','1600',"
                                "'555-0142','00123','brother''s','LUNTIAN','PIER 4','555-0300'"));
    EXPECT_EQ(w.txtFileValue[0]->text(), "");
    EXPECT_EQ(column(*w.mshFileValue, 0), "CM001,CM002");
    EXPECT_FALSE(w.cmdFileValue[4]->isEnabled());
    w.Unload();
}

TEST_F(CoMakerTest, AddSaveAndDeleteWithTheirChecksAndStates)
{
    frmCoMakerEntry& w = open();
    // Starts from a filled window, so the name message below also proves that adding empties the
    // name boxes.
    pick(w, 2);
    clicked(w.cmdFileValue[2]);
    EXPECT_EQ(w.txtFileValue[2]->text(), "NEW");
    EXPECT_FALSE(w.cmdFileValue[2]->isEnabled());
    EXPECT_TRUE(w.cmdFileValue[4]->isEnabled());
    EXPECT_FALSE(w.cmdFileValue[3]->isEnabled()); // nothing saved to delete

    dialogs.Expect("Please Enter Last Name and First Name.").WithTitle("Important");
    clicked(w.cmdFileValue[4]);
    w.txtFileValue[3]->setText("REYES");
    w.txtFileValue[4]->setText(" ");
    dialogs.Expect("Please Enter Street and Barangay.").WithTitle("Important");
    clicked(w.cmdFileValue[4]);
    w.txtFileValue[6]->setText("MABINI");
    dialogs.Expect("Are you sure you want to save this data?").Answer(ui::vbNo);
    clicked(w.cmdFileValue[4]);
    // Covers both failed checks and the answer No: none of the three clicks may have sent a save.
    EXPECT_TRUE(sent().filter("sp_Tolv_Save_CoMaker").isEmpty());
    dialogs.Expect("Are you sure you want to save this data?").Answer(ui::vbYes);
    dialogs.Expect("Data succesfully saved.");
    clicked(w.cmdFileValue[4]);
    EXPECT_EQ(scalar("SELECT LastName FROM Billing..tbTolvCoMaker WHERE Code = 'CM003'").toString(), "REYES");
    EXPECT_TRUE(w.cmdFileValue[2]->isEnabled());

    // A co-maker standing on a note is not deleted; another one is.
    pick(w, 1);
    dialogs.Expect("Are you sure you want to delete this Co-Maker?").Answer(ui::vbYes);
    dialogs.Expect("Co-maker CM001 stands on a promissory note and cannot be deleted.").WithStyle(ui::vbCritical);
    clicked(w.cmdFileValue[3]);
    EXPECT_EQ(w.txtFileValue[2]->text(), "CM001");
    // CM002 is on no note. Answering No keeps it picked, so the second click deletes the same
    // co-maker without another pick.
    pick(w, 2);
    dialogs.Expect("Are you sure you want to delete this Co-Maker?").Answer(ui::vbNo);
    clicked(w.cmdFileValue[3]);
    dialogs.Expect("Are you sure you want to delete this Co-Maker?").Answer(ui::vbYes);
    dialogs.Expect("Co-Maker was successfully deleted").WithTitle("Message");
    clicked(w.cmdFileValue[3]);
    EXPECT_EQ(column(*w.mshFileValue, 0), "CM001,CM003");
    EXPECT_EQ(w.txtFileValue[2]->text(), "NEW");
    EXPECT_FALSE(w.cmdFileValue[3]->isEnabled());

    dialogs.Expect("Are you sure?").WithTitle("Warning").Answer(ui::vbYes);
    clicked(w.cmdFileValue[5]);
    EXPECT_FALSE(w.IsLoaded());
}

TEST_F(CoMakerTest, AZipCodeTheSearchDoesNotConfirmKeepsTheFocus)
{
    frmCoMakerEntry& w = open();
    support::Focus(w.txtFileValue[7]);
    support::Type(w.txtFileValue[7], "9999");
    // A leftover place name makes the clearing visible: 9999 must empty this box as well as hold
    // the focus.
    w.txtFileValue[1]->setText("OLD");
    support::Press(w.txtFileValue[7], Qt::Key_Tab);
    EXPECT_EQ(w.focusWidget(), w.txtFileValue[7]);
    EXPECT_EQ(w.txtFileValue[1]->text(), "");
    w.txtFileValue[7]->setText("1600");
    support::Press(w.txtFileValue[7], Qt::Key_Return);
    EXPECT_EQ(w.txtFileValue[1]->text(), "PASIG, METRO MANILA");
    // An empty zip code is let through, unlike the 9999 above, which held the focus.
    w.txtFileValue[7]->clear();
    support::Press(w.txtFileValue[7], Qt::Key_Tab);
    EXPECT_NE(w.focusWidget(), w.txtFileValue[7]);
    w.Unload();
}
