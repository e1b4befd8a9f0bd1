/*
 * Runs the main window's account commands from menu items, toolbar buttons and registered openers,
 * and checks which window each opens and what it is handed. Commands about a patient work on the
 * row selected in the searcher, so they are tried without a row, then after a search. Handlers for
 * modal windows are registered before the trigger, look at the window while it is up, and the
 * count of windows shown afterwards proves that it opened. The last scenario covers how user
 * rights and the searcher's filter together decide whether a menu item is enabled.
 */
#include "AccountsFixture.h"
#include "accounts/CodedBuildFileForm.h"
#include "accounts/Commands.h"
#include "accounts/frmARInfo.h"
#include "accounts/frmCIFile.h"
#include "accounts/frmCoMakerEntry.h"
#include "accounts/frmCompanyBF.h"
#include "accounts/frmLOAInfo.h"
#include "accounts/frmManualPosting.h"
#include "accounts/frmPatientMasterFileInfo.h"
#include "accounts/frmPatientProfile.h"
#include "accounts/frmUpDateAccountNum.h"
#include "accounts/frmZoningEntry.h"
#include "core/MainWindowFixture.h"
#include "core/Openers.h"
#include "lookup/frmSearcher.h"

#include <QAction>
#include <QLineEdit>
#include <QRadioButton>

// The main window's commands of the stay account windows, on the searcher's selected row.
class AccountCommands : public MainWindowTest {
protected:
    // The commands, rights and components are in place before a test shows the main window. The
    // stay is an admission marked isMultiple, which is what makes the account update and the ER
    // command refuse it later.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        accounts::RegisterCommands();
        rights("00123", true);
        ConnectComponents(connection_);
        ModTOLV::BusinessDate = "12/13/2026 9:00:00 AM";
        exec(
            {"Insert Into Patient_Data..tbMaster (HospNum, LastName, FirstName) Values ('00001001', 'DELA CRUZ', "
             "'JUAN')",
             "Insert Into Patient_Data..tbPatient (IDNum, HospNum, AccountNum, AdmDate, isMultiple) Values ('0000501', "
             "'00001001', 'C0001', '09/03/2026 08:13:00', 1)"});
    }
    // Calls the Find handler directly, which leaves the seeded stay as the row that the commands
    // act on.
    frmMain& searched()
    {
        frmMain& main = showMain();
        frmSearcher::Default().txtSearch->setText("DELA CRUZ");
        frmSearcher::Default().cmdFind_Click();
        return main;
    }
};

TEST_F(AccountCommands, PerPatientCommandsNeedARowAndTheRightKindOfStay)
{
    frmMain& main = showMain();
    // One text serves the menu item and the toolbar button, so it is queued again before the
    // second trigger.
    const QString noRow = "Please select patient's record from the grid!\nNote: Be sure you have searched records";
    dialogs.Expect(noRow);
    support::Trigger(main.Item("mnuUpdateOfAccountNumber"));
    dialogs.Expect(noRow);
    main.ButtonByKey("Zoning")->trigger();

    searched();
    // The seeded stay has isMultiple = 1, so the command stops at this message and the window must
    // not be loaded.
    dialogs.Expect("You cannot update primary account number because this patient has multiple accounts.")
        .WithStyle(ui::vbCritical)
        .WithTitle("Warning!");
    main.ButtonByKey("UpdateAccount")->trigger();
    EXPECT_FALSE(frmUpDateAccountNum::Default().IsLoaded());
    // The stay is stored in tbPatient and not in tbOutPatient, so it does not qualify for this
    // command.
    dialogs.Expect("This option is only allowed for Out-Patients").WithTitle("Notification");
    main.ButtonByKey("ER")->trigger();

    modals.On<frmCIFile>([](frmCIFile& f) { EXPECT_EQ(f.txtIDNum->text(), "0000501"); });
    main.ButtonByKey("CIFile")->trigger();
    EXPECT_EQ(modals.Shown<frmCIFile>(), 1);
    modals.On<frmManualPosting>([](frmManualPosting& f) {
        EXPECT_EQ(f.txtIDNum->text(), "0000501");
        EXPECT_EQ(f.txtHospNum->text(), "00001001");
    });
    support::Trigger(main.Item("mnuManualPostingSelect"));
    EXPECT_EQ(modals.Shown<frmManualPosting>(), 1);

    // No modal handler is set for this window: it is still loaded when the trigger returns, so the
    // test reads it directly and unloads it itself.
    main.ButtonByKey("Zoning")->trigger();
    EXPECT_TRUE(frmZoningEntry::Default().IsLoaded());
    EXPECT_EQ(frmZoningEntry::Default().txtIDNUm->text(), "0000501");
    frmZoningEntry::Default().Unload();
}

TEST_F(AccountCommands, BuildFileCommandsOpenTheirWindowsModally)
{
    frmMain& main = showMain();
    // A modal window holds up the trigger until it is closed, so each handler unloads its window
    // to let the loop below go on to the next item.
    modals.On<frmCollectors>([](frmCollectors& f) { f.Unload(); });
    modals.On<frmSectionHeads>([](frmSectionHeads& f) { f.Unload(); });
    modals.On<frmARInfo>([](frmARInfo& f) { f.Unload(); });
    exec({"INSERT INTO Build_File..tbCoCompany (AccountNum, Company) VALUES ('C0001', 'MABUHAY HEALTH PLAN')"});
    modals.On<frmCompanyBF>([](frmCompanyBF& f) { f.Unload(); });
    modals.On<frmCoMakerEntry>([](frmCoMakerEntry& f) { f.Unload(); });
    modals.On<frmPatientProfile>([](frmPatientProfile& f) {
        // The new-profile command must not carry over a patient; an empty hospital number marks a
        // fresh entry.
        EXPECT_EQ(f.HospNum, "");
        f.Unload();
    });
    for (const char* item :
         {"mnuCollectors", "mnuSectionHeads", "mnuARInfo", "mnuCompanyInfo", "mnuBuildCoMaker", "mnuCompanyProfileNew"})
        support::Trigger(main.Item(item));
    EXPECT_EQ(modals.Shown<frmCollectors>(), 1);
    EXPECT_EQ(modals.Shown<frmSectionHeads>(), 1);
    EXPECT_EQ(modals.Shown<frmARInfo>(), 1);
    EXPECT_EQ(modals.Shown<frmCompanyBF>(), 1);
    EXPECT_EQ(modals.Shown<frmCoMakerEntry>(), 1);
    EXPECT_EQ(modals.Shown<frmPatientProfile>(), 1);
}

TEST_F(AccountCommands, ProfileEditTakesTheSelectedPatientAndTheLedgerOpensItsTwoWindows)
{
    frmMain& main = searched();
    modals.On<frmPatientProfile>([](frmPatientProfile& f) {
        // For an existing patient the number is filled in and locked, so the edit cannot be moved
        // to another record.
        EXPECT_EQ(f.txtHospNum->text(), "00001001");
        EXPECT_FALSE(f.txtHospNum->isEnabled());
        f.Unload();
    });
    main.RunCommand("mnuCompanyProfileSelect");
    EXPECT_EQ(modals.Shown<frmPatientProfile>(), 1);

    // The window still opens after this message. Its civil status is blank because the set-up
    // stores a tbMaster row but no tbMaster2 row.
    dialogs.Expect("Access denied. Patient information entries are disabled.");
    modals.On<frmPatientMasterFileInfo>([](frmPatientMasterFileInfo& f) {
        EXPECT_EQ(f.txtCivilStatus->text(), "");
        f.Unload();
    });
    openers::FindCommand("frmPatientMasterFileInfo")({.hospNum = "00001001"});
    EXPECT_EQ(modals.Shown<frmPatientMasterFileInfo>(), 1);
    modals.On<frmLOAInfo>([](frmLOAInfo& f) {
        EXPECT_EQ(f.txtIDNum->text(), "0000501");
        EXPECT_EQ(f.txtPatientName->text(), "DELA CRUZ, JUAN ");
        f.Unload();
    });
    // The caller's patient name is shown as passed, trailing blank included, rather than being
    // read again from the master file.
    openers::FindCommand("frmLOAInfo")(
        {.hospNum = "00001001", .admissionNumber = "0000501", .patientName = "DELA CRUZ, JUAN "});
    EXPECT_EQ(modals.Shown<frmLOAInfo>(), 1);
}

TEST_F(AccountCommands, ApplyingTheRightsReopensTheMasterFileEditThatTheSearchersFilterClosed)
{
    frmMain& main = showMain();
    frmSearcher& searcher = frmSearcher::Default();
    searcher.txtSearch->clear();
    // Setting the button and calling its click handler are separate steps here, so the handler is
    // sure to run even when that option was already chosen.
    const auto filter = [&searcher](int index) {
        searcher.optPatientType[index]->setChecked(true);
        searcher.optPatientType_Click(index);
    };
    filter(lookup::BothFilter);
    EXPECT_FALSE(main.Item("mnuCompanyProfileSelect")->isEnabled());
    ModTOLV::ApplyUserRights("00123", "3");
    ASSERT_TRUE(main.Item("mnuCompanyProfileSelect")->isEnabled());
    // No search was made, so the command answers with the no-row message. That proves the item
    // really runs once enabled, while the count of zero shows that no profile opened.
    dialogs.Expect("Please select patient's record from the grid!\nNote: Be sure you have searched records");
    support::Trigger(main.Item("mnuCompanyProfileSelect"));
    EXPECT_EQ(modals.Shown<frmPatientProfile>(), 0);
    // The searcher acting again applies its filter; rights withheld stay withheld whatever it says.
    filter(lookup::MasterFileFilter);
    EXPECT_TRUE(main.Item("mnuCompanyProfileSelect")->isEnabled());
    // The stored rights are removed first so that the new set, with MasterFile withheld, is the
    // one applied.
    exec({"Delete From Billing..tbFinancialUserSettings"});
    rights("00123", true, {"MasterFile"});
    ModTOLV::ApplyUserRights("00123", "3");
    // The same filter enabled the item a moment ago; with the right withheld it must leave it
    // disabled.
    filter(lookup::MasterFileFilter);
    EXPECT_FALSE(main.Item("mnuCompanyProfileSelect")->isEnabled());
}
