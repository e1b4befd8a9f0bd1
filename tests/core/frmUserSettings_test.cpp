/*
 * Checks the window that grants rights to users of three departments, each with its own tab. The
 * form type set before showing picks the tab; a search in the id box then loads one user's rights
 * and unlocks the boxes, and saving sends them all in one procedure call and locks the tab again.
 * The tests follow that order, reading the boxes for what was loaded and the statement log for
 * what was sent. The window is a shared default instance, so a test that opens it again closes or
 * unloads it first.
 */
#include "core/MainWindowFixture.h"
#include "core/frmUserPassword.h"
#include "core/frmUserSettings.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// The settings window on employees of the three departments: 00123 and 00200 of this application,
// 00300 of the cashiers, 00400 of billing.
class UserSettings : public MainWindowTest {
protected:
    // The save's call of the rights procedure among the statements sent since the log was cleared.
    QString saveSent() const
    {
        // Saving may send other statements too, so the procedure call is picked out by its name.
        const QStringList statements = sent().filter(QRegularExpression("^BILLING\\.\\.spBilling_SaveUserSettings "));
        EXPECT_EQ(statements.size(), 1) << sent().join('\n').toStdString();
        // value(0) gives an empty string when no call was sent, so the caller's comparison fails
        // instead of reading past the list.
        return statements.value(0);
    }

    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The department code decides who can be found: the tab of this application searches
        // department 7, so 00123 and 00200 are found there and 00300, with code 47, is not.
        exec({"Insert Into Password..tbPasswordMaster (EmployeeID, LastName, FirstName, MiddleName) Values "
              "('00123', 'DELA CRUZ', 'JUAN', 'LOPEZ')",
              "Insert Into Password..tbPasswordMaster (EmployeeID, LastName, FirstName, MiddleName) Values "
              "('00200', 'SANTOS', 'ANA', 'REYES')",
              "Insert Into Password..tbPasswordMaster (EmployeeID, LastName, FirstName, MiddleName) Values "
              "('00300', 'CRUZ', 'PEDRO', '')",
              "Insert Into Password..tbPasswordMaster (EmployeeID, LastName, FirstName, MiddleName) Values "
              "('00400', 'REYES', 'LUZ', '')",
              "Insert Into Billing..tbTolvUser (EmployeeID, DeptCode) Values ('00123', '7')",
              "Insert Into Billing..tbTolvUser (EmployeeID, DeptCode) Values ('00200', '7')",
              "Insert Into Billing..tbTolvUser (EmployeeID, DeptCode) Values ('00300', '47')",
              "Insert Into Billing..tbTolvUser (EmployeeID, DeptCode) Values ('00400', '2')"});
    }

    frmUserSettings& open(const QString& formType = QString())
    {
        frmUserSettings& window = frmUserSettings::Default();
        // Set before Show, which opens the tab that belongs to it. An empty type opens the TOLV
        // tab, the same one as "TOLV".
        window.FormType = formType;
        window.Show(ui::Modeless);
        return window;
    }
    // Enter in the id box starts the search. Setting the text alone does not search, but a blank
    // text already clears the user shown.
    void find(frmUserSettings& window, const QString& text)
    {
        window.txtFileValue[0]->setText(text);
        support::Press(window.txtFileValue[0], Qt::Key_Return);
    }
    // One array serves the tabs. On the TOLV tab box 26 is Check All, 27 to 46 are the rights it
    // ticks, and 47 is the late charge right, which it leaves alone.
    QCheckBox* box(frmUserSettings& window, int index) { return window.chkCashier[index]; }
};

TEST_F(UserSettings, FromTheMainWindowOnlyTheTolvTabIsOpenAndLockedUntilAUserIsFound)
{
    frmUserSettings& window = open();
    EXPECT_EQ(window.Caption(), "Financial User Settings");
    EXPECT_EQ(window.tabSettings->currentIndex(), 2);
    EXPECT_FALSE(window.tabSettings->isTabEnabled(0));
    EXPECT_FALSE(window.tabSettings->isTabEnabled(1));
    EXPECT_TRUE(window.tabSettings->isTabEnabled(2));
    for (int index = 26; index <= 47; ++index)
        EXPECT_FALSE(box(window, index)->isEnabled()) << index;
    // Button 4 saves this tab and waits for a user; button 5 cancels and is open from the start.
    EXPECT_FALSE(window.optOptions[4]->isEnabled());
    EXPECT_TRUE(window.optOptions[5]->isEnabled());
    // This setting belongs to no user, so it can be changed before one is found.
    EXPECT_TRUE(window.chkRegistrySettings[0]->isEnabled());
}

TEST_F(UserSettings, ASearchShowsTheFirstUserFoundWithTheirRights)
{
    // The names listed are the exceptions: all other rights of the row are granted.
    rights("00200", true, {"Reports", "CIFile", "OpenLateCharge"});
    frmUserSettings& window = open();
    find(window, "san");
    // The text goes to the search procedure together with the department, and the rights row is
    // then read for the id found, here 00200 for "san".
    EXPECT_EQ(
        sent().mid(0, 2),
        QStringList({"BILLING..spBilling_SearchFinancialUsers '7','san'",
                     "Select * From Billing..tbFinancialUserSettings Where UserID = '00200' and FormType = '3'"}));
    EXPECT_EQ(window.txtFileValue[0]->text(), "00200");
    EXPECT_EQ(window.txtFileValue[1]->text(), "SANTOS, ANA REYES");
    EXPECT_FALSE(box(window, 27)->isChecked()); // Reports
    EXPECT_FALSE(box(window, 34)->isChecked()); // Credit Investigation File
    EXPECT_FALSE(box(window, 47)->isChecked()); // Open for Late Charge
    EXPECT_TRUE(box(window, 28)->isChecked());
    EXPECT_TRUE(box(window, 46)->isChecked());
    EXPECT_FALSE(box(window, 26)->isChecked()); // Check All is not set from the row
    for (int index = 26; index <= 47; ++index)
        EXPECT_TRUE(box(window, index)->isEnabled()) << index;
    EXPECT_TRUE(window.optOptions[4]->isEnabled());
}

TEST_F(UserSettings, SearchMessagesAndEmptyingTheIdBox)
{
    frmUserSettings& window = open();
    dialogs.Expect("Please enter Employee ID or First Few Letters of Last Name to Search.")
        .WithStyle(ui::vbInformation)
        .WithTitle("Information");
    // Blanks count as an empty box, so the message comes before anything is sent.
    find(window, "  ");
    EXPECT_TRUE(sent().isEmpty());

    dialogs.Expect("Employee(s) not found.").WithStyle(ui::vbCritical).WithTitle("Message");
    find(window, "00300"); // a cashier: not in this application's department
    EXPECT_EQ(window.txtFileValue[0]->text(), "");

    find(window, "00200");
    ASSERT_TRUE(box(window, 30)->isEnabled());
    // No Enter is pressed here: the change to a blank text is enough to drop the user, lock the
    // rights and lock the save button.
    window.txtFileValue[0]->setText(" ");
    EXPECT_EQ(window.txtFileValue[1]->text(), "");
    EXPECT_FALSE(box(window, 30)->isEnabled());
    EXPECT_FALSE(box(window, 47)->isEnabled());
    EXPECT_FALSE(window.optOptions[4]->isEnabled());
}

TEST_F(UserSettings, LateChargeRightIsClearedWithTheOthersBetweenUsers)
{
    rights("00123", true);
    frmUserSettings& window = open();
    find(window, "00123");
    EXPECT_TRUE(box(window, 47)->isChecked());
    // Without a row for this user nothing overwrites the ticks of 00123, so the window has to
    // clear them itself, or the next save would pass them on to 00200.
    find(window, "00200"); // no row
    for (int index = 27; index <= 47; ++index)
        EXPECT_FALSE(box(window, index)->isChecked()) << index;

    // Check All ticks the rights of its group.
    support::Click(box(window, 26));
    for (int index = 27; index <= 46; ++index)
        EXPECT_TRUE(box(window, index)->isChecked()) << index;
    // Box 47 lies outside the group, so it has to be granted by a click of its own.
    EXPECT_FALSE(box(window, 47)->isChecked());
}

// One save on one tab. The numbers are the tab's index, the index of its Check All box and the
// index of its save button; the two last texts are the call and the message expected.
struct SaveCase {
    const char* formType;
    const char* user;
    int tab;
    int checkAll;
    int ok;
    const char* statement;
    const char* message;
};

TEST_F(UserSettings, EachTabSavesItsFlagsInTheirPlacesAndZeroForTheRest)
{
    // Each call carries 28 flags, the form type and 9 more flags. The TOLV case sets 21 of them,
    // 15 before the '3' and 6 after it, one for each of the boxes 27 to 47. The cashier case sets
    // 8 and the billing case 16, and the places of other tabs stay 0. The lower-case "billing"
    // shows that the case of the form type does not matter.
    const SaveCase cases[] = {
        {"CASHIER", "00300", 0, 8, 2,
         "BILLING..spBilling_SaveUserSettings '00300',0,1,1,0,0,0,0,0,0,0,1,0,0,0,0,0,1,1,1,1,1,0,0,0,0,0,0,0,'1', "
         "0,0,0,0,0,0,0,0,0",
         "Cashier Settings has been successfully saved."},
        {"billing", "00400", 1, 9, 0,
         "BILLING..spBilling_SaveUserSettings '00400',1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,0,0,0,0,0,0,0,0,0,0,0,0,'2', "
         "0,0,0,0,0,0,0,0,0",
         "Billing Settings has been successfully saved."},
        {"", "00200", 2, 26, 4,
         "BILLING..spBilling_SaveUserSettings '00200',1,1,1,0,0,1,1,1,1,1,0,0,0,0,0,0,0,0,0,0,0,1,1,1,1,1,1,1,'3', "
         "0,0,0,1,1,1,1,1,1",
         "TOLV Settings has been successfully saved."},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.formType);
        frmUserSettings& window = open(c.formType);
        EXPECT_EQ(window.tabSettings->currentIndex(), c.tab);
        find(window, c.user);
        support::Click(box(window, c.checkAll));
        // Check All does not reach box 47, so without this click one of the 21 flags would be 0.
        if (c.tab == 2)
            support::Click(box(window, 47));
        connection_->Log().Clear();
        dialogs.Expect(c.message).WithStyle(ui::vbInformation).WithTitle("Message");
        support::Click(window.optOptions[c.ok]);
        EXPECT_EQ(saveSent(), c.statement);
        // Saved and cleared: the next user starts from nothing.
        EXPECT_EQ(window.txtFileValue[0]->text(), "");
        EXPECT_EQ(window.txtFileValue[1]->text(), "");
        EXPECT_FALSE(box(window, c.checkAll)->isChecked());
        EXPECT_FALSE(window.optOptions[c.ok]->isEnabled());
        // Unloaded so that the next pass opens the window afresh with another form type.
        window.Unload();
    }
    // The saved row reads back into the same boxes.
    frmUserSettings& window = open();
    // Reading the row back shows that the places in the call and the columns behind the boxes
    // agree, which the comparison of the statement cannot show.
    find(window, "00200");
    for (int index = 27; index <= 47; ++index)
        EXPECT_TRUE(box(window, index)->isChecked()) << index;
}

TEST_F(UserSettings, SavesTheRightsOfTheUserFoundWhateverTheIdBoxHoldsLater)
{
    frmUserSettings& window = open();
    find(window, "00200");
    // 00200 has no row, so this click ticks Reports, the second flag of the call below.
    support::Click(box(window, 27));
    // Another valid id is typed but not searched, so 00200 remains the user whose rights are
    // shown.
    window.txtFileValue[0]->setText("00123");
    const QString mine = "Select count(*) From Billing..tbFinancialUserSettings Where UserID = '00123' And Reports = 1";
    // Read before the save, to be compared with the count after it.
    const int minePermitted = scalar(mine).toInt();
    connection_->Log().Clear();
    dialogs.Expect("TOLV Settings has been successfully saved.");
    support::Click(window.optOptions[4]);
    EXPECT_TRUE(saveSent().startsWith("BILLING..spBilling_SaveUserSettings '00200',0,1,"));
    EXPECT_EQ(scalar(mine).toInt(), minePermitted);
    // One row and no more: the save has not added a second one for the id that was only typed.
    EXPECT_EQ(scalar("Select count(*) From Billing..tbFinancialUserSettings Where UserID = '00123'").toInt(), 1);
}

TEST_F(UserSettings, SavingTheLoggedInUserChangesTheMainWindowAtOnce)
{
    rights("00123", true);
    frmMain& main = showMain();
    // The menu is enabled by the rights first, so that its being disabled later can only come from
    // the save.
    ModTOLV::ApplyUserRights("00123", "3");
    ASSERT_TRUE(main.Item("mnuReports")->isEnabled());

    frmUserSettings& window = open();
    find(window, "00123");
    support::Click(box(window, 27)); // Reports off
    dialogs.Expect("TOLV Settings has been successfully saved.");
    support::Click(window.optOptions[4]);
    EXPECT_TRUE(window.IsLoaded());
    EXPECT_FALSE(main.Item("mnuReports")->isEnabled());
    // Only the right that was taken away changes the menu; the others stay as they were.
    EXPECT_TRUE(main.Item("mnuVerification")->isEnabled());
}

TEST_F(UserSettings, UpdatePatientMasterFileIsWrittenAtEveryClick)
{
    frmUserSettings& window = open();
    EXPECT_FALSE(window.chkRegistrySettings[0]->isChecked());
    // Each click writes the new state at once, as the text "True" or "False", without a user and
    // without the save button.
    support::Click(window.chkRegistrySettings[0]);
    EXPECT_EQ(settings::GetSetting("OvantaAR", "USERSETTING", "ENABLEUPDATEMASTERFILE"), "True");
    support::Click(window.chkRegistrySettings[0]);
    EXPECT_EQ(settings::GetSetting("OvantaAR", "USERSETTING", "ENABLEUPDATEMASTERFILE"), "False");
    // The third click leaves "True" behind, which the window opened next has to read back as a
    // tick.
    support::Click(window.chkRegistrySettings[0]);
    window.Unload();
    EXPECT_TRUE(open().chkRegistrySettings[0]->isChecked());
}

TEST_F(UserSettings, CancelClosesWithoutSaving)
{
    frmUserSettings& window = open();
    find(window, "00200");
    // Leaves an unsaved change, so that closing has something it could wrongly write.
    support::Click(box(window, 27));
    connection_->Log().Clear();
    support::Click(window.optOptions[5]);
    EXPECT_FALSE(window.IsLoaded());
    EXPECT_TRUE(sent().isEmpty());
}

// Esc closes the window as Cancel does, wherever the focus is: from the id box or from a ticked right, with
// nothing saved.
TEST_F(UserSettings, EscClosesWithoutSaving)
{
    // The window is opened again in each pass, because Esc has closed it in the one before.
    for (const bool fromARight : {false, true}) {
        SCOPED_TRACE(fromARight ? "from a right" : "from the id box");
        frmUserSettings& window = open();
        find(window, "00200");
        support::Click(box(window, 27));
        connection_->Log().Clear();
        // The cast gives both branches one type; a QCheckBox pointer and a QLineEdit pointer do
        // not convert to each other.
        QWidget* at = fromARight ? static_cast<QWidget*>(box(window, 27)) : window.txtFileValue[0];
        support::Focus(at);
        support::Press(at, Qt::Key_Escape);
        EXPECT_FALSE(window.IsLoaded());
        EXPECT_TRUE(sent().isEmpty());
    }
}

TEST_F(UserSettings, ThePasswordWindowOpensTheTolvTab)
{
    ModTOLV::StoredReceivablePassword = "Secret";
    frmUserPassword& gate = frmUserPassword::Default();
    gate.Show(ui::Modeless);
    // Differs from the stored password only in the case of its first letter, and is refused for
    // that.
    gate.txtPassword->setText("secret");
    dialogs.Expect("Invalid Password!").WithStyle(ui::vbCritical).WithTitle("Warning!");
    support::Press(gate.txtPassword, Qt::Key_Return);
    EXPECT_EQ(gate.txtPassword->text(), "");

    // Registered before Enter is pressed, because the settings window is modal: these checks run
    // while it is open, inside that key press.
    modals.On<frmUserSettings>([](frmUserSettings& window) {
        EXPECT_EQ(window.FormType, "TOLV");
        EXPECT_TRUE(window.tabSettings->isTabEnabled(2));
        EXPECT_EQ(window.tabSettings->currentIndex(), 2);
    });
    gate.txtPassword->setText("Secret");
    support::Press(gate.txtPassword, Qt::Key_Return);
    // Exactly one showing in the whole test, so the refused password opened nothing.
    EXPECT_EQ(modals.Shown<frmUserSettings>(), 1);
    EXPECT_FALSE(gate.IsLoaded());
}

} // namespace
