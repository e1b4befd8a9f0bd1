/*
 * Drives the main window from load to exit: what the client code, the user's rights and the
 * searcher's filter show or enable, what its commands send and print, and how the program logs
 * out. The tests steer it through the ModTOLV globals, rows of the test database and the
 * USERPROFILE variable, then read the result from the window, the statement log, the recorded
 * reports or the tables. Globals and rows that the load reads are set before showMain(). Dialog
 * and modal answers are queued before the command that raises them, because that command runs
 * through its questions before it returns. The statement log is cleared just before a step whose
 * own statements are to be compared.
 */
#include "core/ActivityLog.h"
#include "core/MainWindowFixture.h"
#include "core/frmUserSettings.h"
#include "lookup/frmSearcher.h"
#include "platform/components/Billing.h"
#include "platform/components/frmCodeList.h"
#include "platform/localserver/Registry.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/report/ShowRecorder.h"
#include "platform/ui/StatusBar.h"
#include "support/PinnedClock.h"
#include "support/db/PrintedReport.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <QTreeWidget>

namespace localserver::procedures {
// Declared by hand because the test of a failing log-out remark takes this procedure out of the
// registry and has to register it again afterwards.
void Register_Billing_sp_Billing_UpdateLogRemarks();
} // namespace localserver::procedures

namespace {

// Adds two lookups by item name to the shared fixture. Both record a failure for a name the window
// does not have, so a misspelt name cannot pass as an item that is merely hidden or disabled.
class MainWindow : public MainWindowTest {
protected:
    bool shown(const frmMain& main, const QString& name)
    {
        // A missing item also answers false after the recorded failure, which keeps the null
        // pointer from being followed and lets the remaining names of a loop still be checked.
        QAction* item = main.Item(name);
        EXPECT_NE(item, nullptr) << name.toStdString();
        return item && item->isVisible();
    }
    bool enabled(const frmMain& main, const QString& name)
    {
        QAction* item = main.Item(name);
        EXPECT_NE(item, nullptr) << name.toStdString();
        return item && item->isEnabled();
    }
};

TEST_F(MainWindow, LoadShowsTheUserServerDateAndTimeAndOpensTheSearcher)
{
    // Pinned before the load so that the panels can be compared as fixed text: 14:05:09 has to
    // come out as "2:05 PM", on the twelve-hour clock and without seconds.
    support::PinnedClock clock(QDateTime(QDate(2026, 12, 13), QTime(14, 5, 9)));
    frmMain& main = showMain();

    EXPECT_EQ(main.Caption(), "TOLV");
    EXPECT_EQ(main.sbStatusBar->Panels(1).Text(), "User: DELA CRUZ, JUAN           SERVER NAME: SRV01");
    EXPECT_EQ(main.sbStatusBar->Panels(2).Text(), "12/13/2026");
    EXPECT_EQ(main.sbStatusBar->Panels(3).Text(), "2:05 PM");
    frmSearcher& searcher = frmSearcher::Default();
    ASSERT_TRUE(searcher.IsLoaded());
    EXPECT_EQ(main.Children(), QList<ui::Form*>{&searcher});
    ASSERT_NE(searcher.MdiSubWindow(), nullptr);
    EXPECT_TRUE(searcher.MdiSubWindow()->isMaximized());
    // The searcher fills the main window and offers no close button, since commands such as the
    // block-listing take their patient from its grid.
    EXPECT_FALSE(searcher.MdiSubWindow()->windowFlags() & Qt::WindowCloseButtonHint);
}

// Compares the built menu with the table it is built from. A wrong entry in the table itself would
// pass the loop; only the menu bar and toolbar orders below are written out by hand.
TEST_F(MainWindow, EveryMenuItemOfTheTableIsBuiltUnderItsParentWithoutShortcut)
{
    frmMain& main = showMain();
    QSet<QString> names;
    for (const MainMenuItem& item : MainMenuTable()) {
        const QString name = QLatin1String(item.name);
        EXPECT_FALSE(names.contains(name)) << "duplicate " << item.name;
        names.insert(name);
        QAction* action = main.Item(name);
        ASSERT_NE(action, nullptr) << item.name;
        // The caption "-" stands for a separator, which has no text, shortcut or parent to
        // compare, so the remaining checks are skipped for it.
        if (QLatin1String(item.caption) == QLatin1String("-")) {
            EXPECT_TRUE(action->isSeparator()) << item.name;
            continue;
        }
        // A hidden item shows its caption without the mnemonic marker (see the Alt+letter test).
        const QString caption = QString::fromUtf8(item.caption);
        EXPECT_EQ(action->text(), action->isVisible() ? caption : QString(caption).remove('&')) << item.name;
        EXPECT_TRUE(action->shortcut().isEmpty()) << item.name;
        // An empty parent name marks an item that stands under no menu; the order of the menus on
        // the bar is checked after the loop.
        if (*item.parent)
            EXPECT_TRUE(main.Menu(QLatin1String(item.parent))->actions().contains(action)) << item.name;
    }
    // The bar's action list includes hidden menus. mnuZUQ therefore appears here as "ZUQ Reports",
    // without its marker, and would read "&ZUQ Reports" if it were shown.
    QStringList topLevel;
    for (QAction* action : main.MenuBar()->actions())
        topLevel << action->text();
    EXPECT_EQ(topLevel, QStringList({"&File", "&Verification", "&Payment Allocation", "Rental", "Rental", "&Reports",
                                     "ZUQ Reports", "&Maintenance"}));

    // Positions count from 1 and the separators take numbers too (4 and 9), so UpdateAccount is
    // button 10 and PxLedger button 12. Other tests address the buttons by these numbers, so
    // moving a button or separator shifts what they check.
    QStringList buttons;
    for (int position = 1; position <= 18; ++position)
        buttons << (main.Button(position)->isSeparator() ? "|" : main.Button(position)->objectName());
    EXPECT_EQ(main.Button(ToolbarButton::DocDiscRef), main.Button(18));
    EXPECT_EQ(main.Button(ToolbarButton::Separator2), main.Button(9));
    EXPECT_EQ(buttons.join(' '), "ORDataCorrection Verification ChargeSlip | ConsolidatedAR PatientProfile Blocklist "
                                 "ManualPosting | UpdateAccount Zoning PxLedger CIFile ER Registration Transfer "
                                 "RevTrans DocDiscRef");
    EXPECT_EQ(main.ButtonByKey("PatientProfile")->menu()->actions().size(), 2);
    EXPECT_EQ(main.ButtonMenuItem("ManualPostingNew")->text(), "New");
}

// With a client code that no load rule names, an item that starts hidden has to remain so after
// the load.
TEST_F(MainWindow, ItemsThatStartHiddenStayHiddenForAClientNoRuleNames)
{
    ModTOLV::ClientCode = "DEMO";
    frmMain& main = showMain();
    // These items also start hidden but are set by load rules, so they are skipped here;
    // LoadRulesShowAndHideByClientAndSalarySwitch checks each of them under the clients it names.
    const QSet<QString> ruled{"mnuAgingEmployees", "mnuSubsidiary", "mnuTransSOA", "mnuHMOLedger",
                              "mnuAgingOld",       "mnuIncomeComp", "mnuZUQ"};
    for (const MainMenuItem& item : MainMenuTable())
        if (item.startsHidden && !ruled.contains(QLatin1String(item.name)))
            EXPECT_FALSE(shown(main, QLatin1String(item.name))) << item.name;
}

// A hidden "&Rental" would otherwise take every second Alt+R from "&Reports".
TEST_F(MainWindow, AHiddenMenuTakesNoLetterFromAVisibleOne)
{
    rights("00123", true); // Reports allowed
    frmMain& main = showMain();
    // The test means something only while the menu is hidden, so it stops here if the load has
    // shown it.
    ASSERT_FALSE(main.Item("mnuRental")->isVisible());
    support::Activate(&main);
    // Qt steps through the menus that share a letter on successive presses, so a single press
    // could reach Reports by chance. Three presses in a row cover both turns, and closing the menu
    // each time makes the next press start from the bar again.
    for (int press = 1; press <= 3; ++press) {
        SCOPED_TRACE(press);
        QTest::keyClick(&main, Qt::Key_R, Qt::AltModifier);
        support::ProcessEvents();
        QMenu* reports = main.Menu("mnuReports");
        EXPECT_TRUE(reports->isVisible());
        reports->close();
        support::ProcessEvents();
    }
    EXPECT_EQ(main.Item("mnuRental")->text(), "Rental");

    // Shown again, an item has its letter back.
    main.Item("mnuRental")->setVisible(true);
    // The marker taken away while the item was hidden has to come back with it, otherwise a menu
    // shown later could not be reached by its letter.
    EXPECT_EQ(main.Item("mnuRental")->text(), "&Rental");
    main.Item("mnuZUQ")->setVisible(true);
    EXPECT_EQ(main.Item("mnuZUQ")->text(), "&ZUQ Reports");
}

// One client's settings before the load and what the load must make of them. Only the names listed
// are checked: an item in neither list, such as the salary items under ZUQ, is not claimed to be
// shown or hidden.
struct VisibilityCase {
    const char* client;
    short salarySwitch;
    QStringList shownItems;
    QStringList hiddenItems;
    QList<ToolbarButton> shownButtons;
    QList<ToolbarButton> hiddenButtons;
};

TEST_F(MainWindow, LoadRulesShowAndHideByClientAndSalarySwitch)
{
    // The names are grouped so that the cases can add the groups together. ANY expects the first
    // two groups and the salary items hidden, while QWT expects its own group and the salary items
    // shown and the KRV group hidden.
    const QStringList krvOnly{"mnuDisbursement", "mnuAcct",         "mnuWTAX",           "mnuQO",
                              "mnuRental",       "mnuKRVAging",     "mnuSummaryofAccts", "mnuROQ",
                              "mnuARCollection", "mnuLocalPosting", "mnuUnpost"};
    const QStringList qwtOnly{"mnuEmployeesReport", "mnuTransaction", "mnuMonthlyCensus",
                              "mnuARVer1",          "mnuARVer02",     "mnuAgingDetailed(3)"};
    // Expected to be shown only in the QWT case, the one whose salary switch is 1; the ANY and KRV
    // cases, with the switch at 0, expect them hidden.
    const QStringList salary{"mnuSalaryDeduction", "mnuSalaryDeductCancel"};
    const QStringList transmitted{"mnuHospBill", "mnuTransAging", "mnuAllocatedPF"};
    using enum ToolbarButton;
    // Each toolbar button of the two has one client here that shows it: DocDiscRef appears for ZUQ
    // and RevTrans for JELTO, and the other cases expect both hidden.
    const QList<VisibilityCase> cases = {
        {"ANY",
         0,
         QStringList{"mnuAging", "mnuRental2"} + transmitted,
         krvOnly + qwtOnly + salary + QStringList{"mnuZUQ", "mnuTransSOA", "mnuHMOLedger", "mnuAgingEmployees"},
         {},
         {RevTrans, DocDiscRef}},
        {"KRV", 0, krvOnly + QStringList{"mnuRental2", "mnuAging"}, qwtOnly + salary, {}, {RevTrans, DocDiscRef}},
        {"QWT", 1, qwtOnly + salary, krvOnly, {}, {RevTrans, DocDiscRef}},
        {"ZUQ", 0, {"mnuZUQ"}, {"mnuRental", "mnuRental2"}, {DocDiscRef}, {RevTrans}},
        {"PYO",
         0,
         transmitted + QStringList{"mnuTransSOA", "mnuHMOLedger"},
         {"mnuIncomeComp"},
         {},
         {RevTrans, DocDiscRef}},
        {"JELTO", 0, {"mnuIncomeComp", "mnuAgingOld", "mnuSubsidiary"}, {"mnuTransSOA"}, {RevTrans}, {DocDiscRef}},
        {"GASPO",
         0,
         {"mnuHospBill", "mnuAllocatedPF"},
         {"HMOAR", "mnuUnTransmittedAccount", "mnuTransSOA", "mnuTransAging", "mnuHMOLedger"},
         {},
         {RevTrans, DocDiscRef}},
    };
    for (const VisibilityCase& c : cases) {
        SCOPED_TRACE(c.client);
        // Both globals have to be in place before the window loads, since the load is what applies
        // the rules.
        ModTOLV::ClientCode = c.client;
        ModTOLV::ActivateSalaryDeduction = c.salarySwitch;
        frmMain& main = showMain();
        for (const QString& name : c.shownItems)
            EXPECT_TRUE(shown(main, name)) << name.toStdString();
        for (const QString& name : c.hiddenItems)
            EXPECT_FALSE(shown(main, name)) << name.toStdString();
        for (ToolbarButton button : c.shownButtons)
            EXPECT_TRUE(main.Button(button)->isVisible()) << int(button);
        for (ToolbarButton button : c.hiddenButtons)
            EXPECT_FALSE(main.Button(button)->isVisible()) << int(button);
        // The rules run at load, so the windows of this client are destroyed for the next case to
        // load new ones; otherwise the next client would be judged by a window already set up for
        // this one.
        ui::DestroyDefaultInstances();
    }
}

// What each right guards: menu items and toolbar buttons (the Verification button and the
// patient-profile drop-down follow the rights of the menu commands they run). Written out here,
// not read from the main window's own table, so that a wrong entry there shows as a failure.
struct GuardCase {
    // The flag's column in tbFinancialUserSettings. The tests hand it to rights() as the right to
    // leave out of an otherwise full row.
    const char* column;
    QStringList items;
    QList<int> buttons; // toolbar positions, counted here rather than named, to check the names too
};

// No item or button stands in two rows, and EachRightEnablesOnlyWhatItGuards depends on that:
// while one right is withheld, whatever the other rows list must be enabled. An entry added under
// a second right would be expected both on and off.
const QList<GuardCase> kGuards = {
    {"Verify", {"mnuVerification"}, {2}},
    {"Reports", {"mnuReports"}, {}},
    {"BuildFile", {"mnuBuildFile"}, {}},
    {"PartitionAccount", {"mnuPartitionAccount"}, {16}},
    {"UpdateAccount", {"mnuUpdateOfAccountNumber"}, {10}},
    {"SOA", {"mnuSOA"}, {}},
    {"MasterFile", {"mnuCompanyProfileNew", "mnuCompanyProfileSelect"}, {6}},
    {"PatientLedger", {"mnuPatientsLedger"}, {12}},
    // The windows that spend a receipt or a deposit (the deposit-to-fees and lump-sum items, which the client's
    // switches enable, are swept through their commands in RightsInCommands).
    {"Allocation",
     {"mnuSubAllocationOfPayment", "mnuAdjustmentCorrection", "mnuBatchPayment", "mnuPayment", "mnuPaymentAdjust"},
     {}},
    {"Blocklist", {"mnuBlocklist"}, {7}},
    {"ManualAR", {"mnuManualPostingNew", "mnuManualPostingSelect"}, {8, 15}},
    {"CIFile", {}, {13}},
};

// Withholds one right at a time and checks both sides of it. Without PatientLedger, for example,
// mnuPatientsLedger and button 12 must be off while the items and buttons of the other rows stay
// on.
TEST_F(MainWindow, EachRightEnablesOnlyWhatItGuards)
{
    frmMain& main = showMain();
    for (const GuardCase& guard : kGuards) {
        SCOPED_TRACE(guard.column);
        // The previous round's row is removed first, so that the user has one row at a time and
        // its flags alone decide the outcome.
        exec({"Delete From Billing..tbFinancialUserSettings"});
        rights("00123", true, {guard.column});
        // The rights are applied to the window already open, so each round must also turn back on
        // what the round before had turned off.
        ModTOLV::ApplyUserRights("00123", "3");
        for (const QString& name : guard.items)
            EXPECT_FALSE(enabled(main, name)) << name.toStdString();
        for (int position : guard.buttons)
            EXPECT_FALSE(main.Button(position)->isEnabled()) << position;
        for (const GuardCase& other : kGuards) {
            if (QLatin1String(other.column) == QLatin1String(guard.column))
                continue;
            // Enabled, the master-file edit too: applying the rights overrides the searcher's filter.
            for (const QString& name : other.items)
                EXPECT_TRUE(enabled(main, name)) << name.toStdString();
            for (int position : other.buttons)
                EXPECT_TRUE(main.Button(position)->isEnabled()) << position;
        }
    }
    // Applying the rights reads a single row, that of this user and form type 3, and sends nothing
    // after it.
    EXPECT_EQ(sent().last(),
              "Select * From BILLING..tbFinancialUserSettings WHERE UserID = '00123' and FormType = '3'");
}

TEST_F(MainWindow, NoRightsRowWithholdsEveryGuardedCommandAndNothingElse)
{
    exec({"Delete From Billing..tbFinancialUserSettings"});
    // A full set of rights under form type 2 must count for nothing: the rights are asked for
    // under type 3, which finds no row, and a missing row grants nothing.
    rights("00123", true, {}, "2"); // a billing row only
    frmMain& main = showMain();
    ModTOLV::ApplyUserRights("00123", "3");
    for (const GuardCase& guard : kGuards) {
        for (const QString& name : guard.items)
            EXPECT_FALSE(enabled(main, name)) << name.toStdString();
        for (int position : guard.buttons)
            EXPECT_FALSE(main.Button(position)->isEnabled()) << position;
    }
    // These items and the positions below stand in no row of kGuards, so even a user without any
    // right keeps them, the way out included.
    for (const char* name : {"mnuUserSettings", "mnuRevoke", "mnuInquiryOfGuarantor", "mnuExit"})
        EXPECT_TRUE(enabled(main, name)) << name;
    for (int position : {1, 3, 11, 14})
        EXPECT_TRUE(main.Button(position)->isEnabled()) << position;
}

TEST_F(MainWindow, ActivationAppliesTheRightsOfTheLoggedInUser)
{
    rights("00123", true, {"Reports"});
    frmMain& main = showMain();
    // Cleared after the load, so the rights query found below can only come from the activation.
    // The list is searched and not compared whole, which leaves room for other statements an
    // activation may send.
    connection_->Log().Clear();
    support::Activate(&main);
    support::ProcessEvents();
    EXPECT_TRUE(sent().contains(ModTOLV::UserRightsStatement("00123", "3")));
    EXPECT_FALSE(enabled(main, "mnuReports"));
    EXPECT_TRUE(enabled(main, "mnuVerification"));
}

// A failed reading of the rights must fall to the strict side. The window starts with every right
// applied, so the items found disabled later were turned off by the failure and were not simply
// never enabled.
TEST_F(MainWindow, RightsThatCannotBeReadAreWithheldAndTheFailureToldOnce)
{
    rights("00123", true);
    frmMain& main = showMain();
    ModTOLV::ApplyUserRights("00123", "3");
    ASSERT_TRUE(enabled(main, "mnuReports"));
    // With the connection closed, the next reading of the rights fails; activating the window is
    // what starts that reading.
    connection_->Close();
    dialogs.Expect("Operation is not allowed when the object is closed.").WithStyle(ui::vbCritical);
    support::Activate(&main);
    support::ProcessEvents();
    EXPECT_FALSE(enabled(main, "mnuReports"));
    EXPECT_FALSE(main.Button(12)->isEnabled());
    EXPECT_TRUE(enabled(main, "mnuExit"));
    // Leaving the window and coming back tells the same failure no second time.
    QWidget other;
    // Another window takes the activation first, since activating a window that is already active
    // would raise no new event. The rights are then tried again on the same closed connection, and
    // the dialog history must still hold one message.
    other.show();
    support::Activate(&other);
    support::Activate(&main);
    support::ProcessEvents();
    EXPECT_EQ(dialogs.History().size(), 1);
}

// Rights and filter both have a say in the same items: one is enabled only when the filter suits
// it and the right is held. The full row here lacks PatientLedger and UpdateAccount, so those
// commands must stay off whichever filter is chosen.
TEST_F(MainWindow, TheSearchersFilterNeverEnablesWhatTheRightsWithhold)
{
    rights("00123", true, {"PatientLedger", "UpdateAccount"});
    frmMain& main = showMain();
    ModTOLV::ApplyUserRights("00123", "3");
    frmSearcher& searcher = frmSearcher::Default();
    searcher.txtSearch->clear();

    searcher.optPatientType[lookup::MasterFileFilter]->setChecked(true);
    // setChecked() emits no clicked signal, so the handler is called directly; the in-patient
    // filter below goes through a real click.
    searcher.optPatientType_Click(lookup::MasterFileFilter);
    EXPECT_TRUE(enabled(main, "mnuConsolidatedPatientsAR"));
    EXPECT_TRUE(enabled(main, "mnuCompanyProfileSelect"));
    EXPECT_TRUE(main.ButtonMenuItem("PatientProfileSelect")->isEnabled());
    EXPECT_FALSE(main.ButtonMenuItem("ManualPostingSelect")->isEnabled());
    EXPECT_FALSE(main.Button(11)->isEnabled()); // zoning: stays only

    // Going over to stays turns on what works on a stay, manual posting and zoning, and turns off
    // the consolidated receivable, which works on a patient. The ledger and the account update
    // work on stays as well, but stay off in the menu and on the toolbar because their rights are
    // missing.
    support::Click(searcher.optPatientType[lookup::InPatientFilter]);
    EXPECT_FALSE(enabled(main, "mnuPatientsLedger"));
    EXPECT_FALSE(enabled(main, "mnuUpdateOfAccountNumber"));
    EXPECT_FALSE(main.Button(12)->isEnabled());
    EXPECT_FALSE(main.Button(10)->isEnabled());
    EXPECT_TRUE(enabled(main, "mnuManualPostingSelect"));
    EXPECT_TRUE(main.Button(11)->isEnabled());
    EXPECT_FALSE(enabled(main, "mnuConsolidatedPatientsAR"));
    EXPECT_FALSE(main.Button(5)->isEnabled());
}

TEST_F(MainWindow, AnsweringNoToTheExitQuestionKeepsEverything)
{
    frmMain& main = showMain();
    // Cleared so that the empty list below proves that a refused exit writes no remark and closes
    // no log row.
    connection_->Log().Clear();
    dialogs.Expect("Are you sure you wan tto exit?")
        .WithStyle(ui::vbQuestion | ui::vbYesNo)
        .WithTitle("")
        .Answer(ui::vbNo);
    support::Trigger(main.Item("mnuExit"));
    EXPECT_TRUE(main.IsLoaded());
    EXPECT_TRUE(frmSearcher::Default().IsLoaded());
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_EQ(processEnds, 0);
}

// Closing the window asks the same question as the Exit item. Once confirmed, the remark is
// written, the log row closed, the searcher unloaded and the end of the process requested once;
// processEnds counts that request, and the test itself runs on.
TEST_F(MainWindow, ExitLogsTheActionClosesTheLogRowAndEndsTheProcess)
{
    frmMain& main = showMain();
    connection_->Log().Clear();
    dialogs.Expect("Are you sure you wan tto exit?").Answer(ui::vbYes);
    main.close();

    EXPECT_FALSE(main.IsLoaded());
    EXPECT_FALSE(frmSearcher::Default().IsLoaded());
    EXPECT_EQ(processEnds, 1);
    const QStringList statements = sent();
    ASSERT_GE(statements.size(), 2);
    // Only the last three statements are compared, and their order matters: the log's remarks are
    // read and locked where LogOutDate is null, so the remark has to be written and committed
    // before the log-out fills that date in.
    EXPECT_EQ(statements.mid(statements.size() - 3),
              QStringList({"Billing..sp_Billing_UpdateLogRemarks '00123', 'LogIn (TOLV):Exit program;'",
                           "COMMIT TRANSACTION", "Billing..SP_Billing_UserLogin_Update '00123'"}));
    // The log-in's connection is released by the end of the program; another workstation reads the row.
    EXPECT_FALSE(connection_->IsOpen());
    auto reader = server_->Connect("Billing");
    // The action is added behind the "LogIn (TOLV):" already in the row and ends with a semicolon,
    // which keeps it apart from anything added after it.
    EXPECT_EQ(reader->Execute("Select Remarks From Billing..tbBilling_UserLogin").Fields(0).Text(),
              "LogIn (TOLV):Exit program;");
    EXPECT_FALSE(reader->Execute("Select LogOutDate From Billing..tbBilling_UserLogin").Fields(0).IsNull());
}

// The history holding one entry shows that a cancelled choice of printer is followed by no
// message, neither an error nor a confirmation.
TEST_F(MainWindow, PrinterSetupAsksForAPrinterAndIgnoresACancel)
{
    frmMain& main = showMain();
    dialogs.ExpectPrinter().Cancel();
    support::Trigger(main.Item("mnuPrinterSetup"));
    EXPECT_TRUE(main.IsLoaded());
    EXPECT_EQ(dialogs.History().size(), 1);
}

// The remark is worth less than the log-out: when writing it fails, the error is told, and the
// program must still close the log row and end.
TEST_F(MainWindow, ExitEndsTheProcessAndLogsOutEvenWhenTheRemarkFails)
{
    frmMain& main = showMain();
    // Taking the procedure out of the registry makes the remark fail with the server's own message
    // for a missing procedure, while the other statements still work.
    localserver::Registry::Remove("Billing", "sp_Billing_UpdateLogRemarks");
    dialogs.Expect("Are you sure you wan tto exit?").Answer(ui::vbYes);
    dialogs.Expect("Could not find stored procedure 'Billing..sp_Billing_UpdateLogRemarks'.").WithStyle(ui::vbCritical);
    main.close();
    // Put back before the checks, because the registry is shared by the whole process and later
    // tests need the procedure.
    localserver::procedures::Register_Billing_sp_Billing_UpdateLogRemarks();
    EXPECT_EQ(processEnds, 1);
    auto reader = server_->Connect("Billing");
    // The remark stands as the log-in left it, with no part of the exit action added, and the
    // log-out date below is set all the same.
    EXPECT_EQ(reader->Execute("Select Remarks From Billing..tbBilling_UserLogin").Fields(0).Text(), "LogIn (TOLV):");
    EXPECT_FALSE(reader->Execute("Select LogOutDate From Billing..tbBilling_UserLogin").Fields(0).IsNull());
}

TEST_F(MainWindow, UserSettingsOpenOnlyForAUserAllowedToEditThem)
{
    frmMain& main = showMain();
    // Reached only when the window really opens. An empty FormType is what the menu command has to
    // leave in it.
    modals.On<frmUserSettings>([](frmUserSettings& settings) { EXPECT_EQ(settings.FormType, ""); });
    support::Trigger(main.Item("mnuUserSettings"));
    EXPECT_EQ(modals.Shown<frmUserSettings>(), 1);

    // The false makes this a user who may not open the user settings. The count of windows shown
    // runs through the whole test, so 1 after the second try means that no second window came up.
    login("00124", "SANTOS, ANA", false);
    dialogs.Expect("You are not authorized to edit USER SETTINGS.").WithStyle(ui::vbInformation).WithTitle("Message");
    support::Trigger(main.Item("mnuUserSettings"));
    EXPECT_EQ(modals.Shown<frmUserSettings>(), 1);
}

} // namespace

namespace {

// The statements of the main window's commands, of the log-out and of the activity log, on a value
// with an apostrophe: it reaches the text doubled, inside its literal.
TEST(MainWindowStatements, EachBuilderQuotesItsValue)
{
    const QString value = "00'1";
    // The builders only return text, so no server is needed. The guarantor query takes no value
    // and is compared as it stands, while the last row checks that both of its arguments are
    // quoted.
    const struct {
        const char* name;
        QString text;
        QString expected;
    } cases[] = {
        {"patient status", mainwindow::PatientStatusQuery(value),
         "Select PatientStatus from Patient_Data..tbMaster Where HospNum = '00''1'"},
        {"blocklist", mainwindow::BlocklistStatement(value), "Billing..sp_Tolv_BlockListOrRevokeBlocklisting '00''1'"},
        {"consolidated", mainwindow::ConsolidatedARStatement(value),
         "Billing..sp_Tolv_RepConsolidatedPatientsAR '00''1'"},
        {"any guarantor", mainwindow::AnyGuarantorQuery(), "select top 1 * From Patient_Data..tbPatientGuarantor"},
        {"log-out", ModTOLV::LogOutStatement(value), "Billing..SP_Billing_UserLogin_Update '00''1'"},
        {"lock open rows", activitylog::LockOpenRowsStatement(value),
         "Update Billing..tbBilling_UserLogin Set Remarks = Remarks Where EmployeeID = '00''1' and LogOutDate is null"},
        {"open remarks", activitylog::OpenLogRemarksQuery(value),
         "Select Remarks From Billing..tbBilling_UserLogin Where EmployeeID = '00''1' and LogOutDate is null;"},
        {"rewrite remarks", activitylog::UpdateLogRemarksStatement(value, "Click 'Print';"),
         "Billing..sp_Billing_UpdateLogRemarks '00''1', 'Click ''Print'';'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.text, c.expected);
    }
}

TEST(ReportExportPath, IsTheReportsBaseNameAndTheMomentInMyDocuments)
{
    // The base name is what follows the last separator of either kind, less its extension:
    // "REPORTS_KRV\\CoMakerReport.rpt" gives CoMakerReport. The moment follows it, from year down
    // to second, each part padded with zeros.
    const QDateTime moment(QDate(2025, 2, 3), QTime(14, 5, 9));
    EXPECT_EQ(ReportExportPath("C:\\App\\REPORTS_KRV\\BlockListedPatients.rpt", "C:\\Users\\ana", moment),
              "C:\\Users\\ana\\My Documents\\BlockListedPatients.2025.02.03.14.05.09.xlsx");
    // 36000 seconds are ten hours, which carries 14:05:09 on the 3rd over midnight to 00:05:09 on
    // the 4th; the hour is written on the 24-hour clock, as 00.
    EXPECT_EQ(ReportExportPath("/opt/app/REPORTS_KRV\\CoMakerReport.rpt", "/home/ana", moment.addSecs(36000)),
              "/home/ana\\My Documents\\CoMakerReport.2025.02.04.00.05.09.xlsx");
}

// The report commands that print by themselves, on the shipped layouts, with a patient to block-list.
class MainCommands : public MainWindowTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the rows below need the connection it opens.
        MainWindowTest::SetUp();
        exec({"Insert Into Patient_Data..tbMaster (HospNum, LastName, FirstName) Values ('00001001', 'DELA CRUZ', "
              "'JUAN')",
              "Insert Into Patient_Data..tbPatient (IDNum, HospNum, AccountNum, AdmDate) Values ('0000501', "
              "'00001001', 'C0001', '09/03/2026 08:13:00')"});
        ModTOLV::ReportsFolder = qEnvironmentVariable("AR_SOURCE_DIR") + "/reports\\REPORTS_DEMO";
        // The exports go to "My Documents" under this variable, so pointing it at the temporary
        // folder keeps them out of the real profile of whoever runs the tests.
        qputenv("USERPROFILE", profile_.path().toUtf8());
        QDir(profile_.path()).mkdir("My Documents");
    }
    void TearDown() override
    {
        // The environment belongs to the whole process; left set, the variable would name a folder
        // that is deleted with this fixture.
        qunsetenv("USERPROFILE");
        MainWindowTest::TearDown();
    }
    // GoogleTest builds a new fixture for each test, so each has its own empty folder, and
    // QTemporaryDir deletes it with the files exported into it.
    QTemporaryDir profile_;
};

// Follows one patient through no selection, a refusal, the block-listing and its revocation. The
// status goes from NULL to "B" and back to NULL, and the answer No leaves it untouched.
TEST_F(MainCommands, BlocklistTurnsTheSelectedPatientsStatusOverAfterAsking)
{
    frmMain& main = showMain();
    dialogs.Expect("Please select patient's record from the grid!\nNote: Be sure you have searched records");
    support::Trigger(main.Item("mnuBlocklist"));

    // The search by name brings up the one patient set up above, who then counts as selected for
    // the commands that follow.
    frmSearcher::Default().txtSearch->setText("DELA CRUZ");
    frmSearcher::Default().cmdFind_Click();
    dialogs.Expect("Are you sure you want to blocklist the patient?")
        .WithStyle(ui::vbQuestion | ui::vbYesNo)
        .WithTitle("Warning")
        .Answer(ui::vbNo);
    support::Trigger(main.Item("mnuBlocklist"));
    EXPECT_TRUE(scalar("Select PatientStatus From Patient_Data..tbMaster").isNull());

    connection_->Log().Clear();
    dialogs.Expect("Are you sure you want to blocklist the patient?").Answer(ui::vbYes);
    dialogs.Expect("The patient has been successfully blocklisted")
        .WithStyle(ui::vbInformation)
        .WithTitle("Notification");
    support::Trigger(main.Item("mnuBlocklist"));
    // The right is checked again when the command runs, whatever state the menu item is in. One
    // procedure both block-lists and revokes by turning the status over, so the status is read
    // before it to tell which of the two is about to happen and to ask the matching question.
    EXPECT_EQ(sent(), QStringList({"Select * From BILLING..tbFinancialUserSettings WHERE UserID = '00123' and "
                                   "FormType = '3'", // the command checks its right
                                   "Select PatientStatus from Patient_Data..tbMaster Where HospNum = '00001001'",
                                   "Billing..sp_Tolv_BlockListOrRevokeBlocklisting '00001001'"}));
    EXPECT_EQ(scalar("Select PatientStatus From Patient_Data..tbMaster").toString(), "B");

    // The toolbar's button runs the same command.
    dialogs.Expect("Are you sure you want to revoke blocklisting of the patient?").Answer(ui::vbYes);
    dialogs.Expect("Revoke blocklisting successfull");
    main.ButtonByKey("Blocklist")->trigger();
    EXPECT_TRUE(scalar("Select PatientStatus From Patient_Data..tbMaster").isNull());
}

TEST_F(MainCommands, ConsolidatedArGathersTheSelectedPatientsStaysAndPrintsThem)
{
    // The first patient has two stays, one with ledger lines of 1500.25 and -500 and one with
    // none. The second patient's stay, with 75 on it, is there to show up in the counts if the
    // gathering took in too much.
    exec({"Insert Into Patient_Data..tbMaster (HospNum, LastName, FirstName) Values ('00001002', 'REYES', 'ANA')",
          "Insert Into Billing..tbTolvMaster (IDNum, HospNum, AccountNum, PatientType, ARDate, AccountStatus) Values "
          "('0000501', '00001001', 'C0001', 'I', '09/10/2026', 'A')",
          "Insert Into Billing..tbTolvMaster (IDNum, HospNum, AccountNum, PatientType, ARDate) Values "
          "('OP000701', '00001001', '00001001', 'O', '10/02/2026')",
          "Insert Into Billing..tbTolvMaster (IDNum, HospNum, AccountNum, PatientType) Values "
          "('0000502', '00001002', 'C0002', 'I')",
          "Insert Into Billing..tbTolvLedger (IDNum, AccountNum, Amount) Values ('0000501', 'C0001', 1500.25)",
          "Insert Into Billing..tbTolvLedger (IDNum, AccountNum, Amount) Values ('0000501', 'C0001', -500)",
          "Insert Into Billing..tbTolvLedger (IDNum, AccountNum, Amount) Values ('0000502', 'C0002', 75)"});
    report::ShowRecorder shows;
    frmMain& main = showMain();
    frmSearcher& searcher = frmSearcher::Default();
    // The consolidated receivable is enabled only under the master-file filter, so the filter is
    // chosen before the command is triggered.
    searcher.optPatientType[lookup::MasterFileFilter]->setChecked(true);
    searcher.txtSearch->clear();
    searcher.optPatientType_Click(lookup::MasterFileFilter);

    dialogs.Expect("Please select patient's record from the grid!\nNote: Be sure you have searched records");
    support::Trigger(main.Item("mnuConsolidatedPatientsAR"));
    EXPECT_TRUE(shows.Records().isEmpty());

    searcher.txtSearch->setText("DELA CRUZ");
    searcher.cmdFind_Click();
    connection_->Log().Clear();
    support::Trigger(main.Item("mnuConsolidatedPatientsAR"));
    EXPECT_EQ(sent().first(), "Billing..sp_Tolv_RepConsolidatedPatientsAR '00001001'");
    // Two rows are the selected patient's two stays. Their balances are the sums of their ledger
    // lines, 1500.25 - 500 = 1000.25, and 0 for the stay without a line, which is listed all the
    // same.
    EXPECT_EQ(scalar("Select count(*) From Billing..tbTolvRepConsolidatedAR").toInt(), 2);
    EXPECT_EQ(scalar("Select Balance From Billing..tbTolvRepConsolidatedAR Where IDNum = '0000501'").toDouble(),
              1000.25);
    EXPECT_EQ(scalar("Select Balance From Billing..tbTolvRepConsolidatedAR Where IDNum = 'OP000701'").toDouble(), 0);
    ASSERT_EQ(shows.Records().size(), 1);
    const report::ShowRecord& shown = shows.Records()[0];
    EXPECT_EQ(shown.layoutPath, ModTOLV::ReportsFolder + "\\ConsolidatedARPatients.rpt");
    // The hospital's address is the only parameter. The patient is not passed to the report, which
    // prints the rows the procedure gathered just before.
    EXPECT_EQ(shown.parameters, QVariantList({ModTOLV::HospitalAddress}));
    EXPECT_EQ(shown.caption, "Consolidated AR Patients");
    EXPECT_FALSE(shown.showGroupTree);
    EXPECT_FALSE(shown.directPrint);
    EXPECT_TRUE(shown.modalViewer);

    // The toolbar's button runs the same command; the rows are those of the last patient asked for.
    exec({"Update Billing..tbTolvMaster Set HospNum = '00001001' Where IDNum = '0000502'"});
    // The second patient's stay now belongs to the first, so a new gathering gives three rows. Two
    // would mean the old rows were reused, and five that the new ones were added to them.
    main.ButtonByKey("ConsolidatedAR")->trigger();
    EXPECT_EQ(scalar("Select count(*) From Billing..tbTolvRepConsolidatedAR").toInt(), 3);
    EXPECT_EQ(shows.Records().size(), 2);
}

// Two clerks ask for the consolidated receivable of a patient each before either print is read: each print holds
// its own patient's stays, never the other clerk's.
TEST_F(MainCommands, TwoWorkstationsAskingAtOnceEachPrintTheirOwnPatient)
{
    exec({"Insert Into Patient_Data..tbMaster (HospNum, LastName, FirstName) Values ('00001002', 'REYES', 'ANA')",
          "Insert Into Billing..tbTolvMaster (IDNum, HospNum, AccountNum, PatientType) Values "
          "('0000501', '00001001', 'C0001', 'I')",
          "Insert Into Billing..tbTolvMaster (IDNum, HospNum, AccountNum, PatientType) Values "
          "('0000502', '00001002', 'C0002', 'I')"});
    report::ShowRecorder shows;
    frmMain& main = showMain();
    frmSearcher& searcher = frmSearcher::Default();
    searcher.optPatientType[lookup::MasterFileFilter]->setChecked(true);
    searcher.txtSearch->clear();
    searcher.optPatientType_Click(lookup::MasterFileFilter);
    // Finds the patient and runs the command through the one window, so both requests take the
    // same path and differ only in the workstation they run as.
    const auto ask = [&](const QString& name) {
        searcher.txtSearch->setText(name);
        searcher.cmdFind_Click();
        support::Trigger(main.Item("mnuConsolidatedPatientsAR"));
    };
    ask("DELA CRUZ");
    // The second clerk, with a connection and a user of his own, asks after the first report was
    // shown but before it is read, which is when rows shared between them would be overwritten.
    AsWorkstation(SecondWorkstation(), {"00456", "CLERK, BEN", "", "", "", false}, [&] { ask("REYES"); });
    ASSERT_EQ(shows.Records().size(), 2);
    // Filling the report is what reads its rows, and this is called only after both requests. The
    // detail lines are searched for cells starting with "00005", as the stay numbers of both
    // patients do, so a stay of the wrong patient would be caught too.
    const auto printedStays = [](const report::ShowRecord& shown) {
        QStringList stays;
        for (const report::Line& line : shown.report->Fill().body)
            for (const report::Cell& cell : line.cells)
                if (line.kind == report::LineKind::Detail && cell.text.startsWith("00005"))
                    stays << cell.text;
        return stays;
    };
    EXPECT_EQ(printedStays(shows.Records()[0]), QStringList{"0000501"});
    EXPECT_EQ(printedStays(shows.Records()[1]), QStringList{"0000502"});
}

// Goes through the offer in turn: another client gets none, a refusal writes no file, an
// acceptance writes the workbook, and a report whose layout is missing brings only the error. The
// count of reports shown grows by one at each step but the last.
TEST_F(MainCommands, TheExportOfferComesOnlyForKrvAndOnlyAfterAPreparedReport)
{
    report::ShowRecorder shows;
    frmMain& main = showMain();
    support::Trigger(main.Item("mnuBlocklistedPatients")); // not KRV: no offer
    ASSERT_EQ(shows.Records().size(), 1);
    EXPECT_EQ(shows.Records()[0].caption, "Blocklisted Patients");

    // A layout of our own, so that the export reads a table of the billing database.
    QDir(profile_.path()).mkdir("reports");
    // The file has the name the command looks for, so moving ReportsFolder to this folder makes
    // the same command open this layout instead of the shipped one.
    QFile layout(profile_.path() + "/reports/BlockListedPatients.rpt");
    ASSERT_TRUE(layout.open(QIODevice::WriteOnly));
    layout.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<Report name="BlockListedPatients">
  <Tables><Table name="L" location="Billing.dbo.tbBilling_UserLogin"><Command>SELECT EmployeeID FROM {Location}</Command></Table></Tables>
  <Detail><Row><Field x="0" w="2000" source="L.EmployeeID"/></Row></Detail>
</Report>
)");
    layout.close();
    ModTOLV::ReportsFolder = profile_.path() + "/reports";
    ModTOLV::ClientCode = "KRV";
    // The file's name carries the moment to the second, so the clock has to stand still for the
    // name to be known beforehand.
    support::PinnedClock clock(QDateTime(QDate(2025, 2, 3), QTime(14, 5, 9)));
    const QString file = profile_.path() + "/My Documents/BlockListedPatients.2025.02.03.14.05.09.xlsx";
    dialogs.Expect("Do you wish to export the report?")
        .WithStyle(ui::vbYesNo)
        .WithTitle("Export Report to Disk")
        .Answer(ui::vbNo);
    support::Trigger(main.Item("mnuBlocklistedPatients"));
    // Refusing the export stops only the file: the report itself is shown, which makes it the
    // second one recorded.
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(shows.Records().size(), 2);

    // Built by the same function and from the same pinned clock as the program's own name, so the
    // message is compared exactly; that function's result has its own test above.
    const QString path = ReportExportPath("BlockListedPatients.rpt", profile_.path(), lang::Now());
    dialogs.Expect("Do you wish to export the report?").Answer(ui::vbYes);
    dialogs.Expect("Report was successfully exported to " + path).WithStyle(ui::vbInformation).WithTitle("Information");
    support::Trigger(main.Item("mnuBlocklistedPatients"));
    EXPECT_TRUE(QFile::exists(file));
    {
        QFile written(file); // a workbook of the kind its extension names (a zip package)
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_EQ(written.read(2), QByteArray("PK"));
    }
    EXPECT_EQ(shows.Records().size(), 3);

    // A report that could not be prepared is neither offered nor shown.
    ModTOLV::ReportsFolder = profile_.path();
    // The folder now named holds no layout directly, since the file lies in its "reports"
    // subfolder, so the preparation fails and the message names the full path tried.
    dialogs.Expect("Please contact IT Department for update. Reference (File not found. " + profile_.path() +
                   "\\BlockListedPatients.rpt)");
    support::Trigger(main.Item("mnuBlocklistedPatients"));
    EXPECT_EQ(shows.Records().size(), 3);
}

TEST_F(MainCommands, AnExportThatCannotBeWrittenIsNotReportedAsDone)
{
    report::ShowRecorder shows;
    ModTOLV::ClientCode = "KRV";
    // The profile is a plain file, so no documents folder can be made under it.
    QFile blocker(profile_.path() + "/nobody");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Replaces the folder given in SetUp() before the command runs; TearDown() clears the variable
    // whichever value it holds.
    qputenv("USERPROFILE", (profile_.path() + "/nobody").toUtf8());
    frmMain& main = showMain();
    support::PinnedClock clock(QDateTime(QDate(2025, 2, 3), QTime(14, 5, 9)));
    dialogs.Expect("Do you wish to export the report?").Answer(ui::vbYes);
    dialogs
        .Expect("The folder " + profile_.path() +
                "/nobody/My Documents could not be created; the report was not "
                "exported.")
        .WithStyle(ui::vbCritical)
        .WithTitle("Export Report to Disk");
    support::Trigger(main.Item("mnuBlocklistedPatients"));
    // The failed export is told as an error but does not cost the user the report, which is shown
    // as usual.
    EXPECT_EQ(shows.Records().size(), 1);
}

TEST_F(MainCommands, AMissingDocumentsFolderIsCreatedForTheExport)
{
    report::ShowRecorder shows;
    ModTOLV::ClientCode = "KRV";
    // Neither this folder nor "My Documents" under it exists, so the export has to make both
    // levels before it can write.
    qputenv("USERPROFILE", (profile_.path() + "/newcomer").toUtf8());
    frmMain& main = showMain();
    support::PinnedClock clock(QDateTime(QDate(2025, 2, 3), QTime(14, 5, 9)));
    // The message gives the path with backslashes as ReportExportPath builds it, while the file is
    // looked for below with forward slashes, which Qt takes on every platform.
    const QString file = profile_.path() + "/newcomer\\My Documents\\BlockListedPatients.2025.02.03.14.05.09.xlsx";
    dialogs.Expect("Do you wish to export the report?").Answer(ui::vbYes);
    dialogs.Expect("Report was successfully exported to " + file).WithStyle(ui::vbInformation);
    support::Trigger(main.Item("mnuBlocklistedPatients"));
    EXPECT_TRUE(QFile::exists(profile_.path() + "/newcomer/My Documents/BlockListedPatients.2025.02.03.14.05.09.xlsx"));
}

// A guarantor answers to the account of the stay it answers for: picked by that account's code, the inquiry lists the
// stays of that account that name a guarantor, admissions and visits alike, each with its patient, and no stay of
// another account.
TEST_F(MainCommands, TheGuarantorInquiryListsTheGuaranteedStaysOfTheAccountPicked)
{
    // The list of accounts to pick from reads through the billing component, so the component is
    // made here and put on the test's connection before the command runs.
    ModTOLV::BillingComponent = std::make_shared<components::clsBilling>();
    ModTOLV::BillingComponent->UseConnection(connection_);
    // With the admission from SetUp(), account C0001 has two guaranteed stays of two patients,
    // 0000501 and the visit P0000701. Stay 0000502 has a guarantor as well but belongs to C0002,
    // so it must stay out of the print.
    exec({"Insert Into Patient_Data..tbMaster (HospNum, LastName, FirstName) Values ('00001002', 'REYES', 'ANA')",
          "Insert Into Patient_Data..tbPatient (IDNum, HospNum, AccountNum) Values ('0000502', '00001002', 'C0002')",
          "Insert Into Patient_Data..tbOutPatient (IDNum, HospNum, AccountNum) Values ('P0000701', '00001002', "
          "'C0001')",
          "Insert Into Patient_Data..tbPatientGuarantor (IDNum, GuarantorName) Values ('0000501', 'ACME TRADING')",
          "Insert Into Patient_Data..tbPatientGuarantor (IDNum, GuarantorName) Values ('0000502', 'BETA FOODS')",
          "Insert Into Patient_Data..tbPatientGuarantor (IDNum, GuarantorName) Values ('P0000701', 'ACME TRADING')"});
    report::ShowRecorder shows;
    frmMain& main = showMain();
    // Held by a shared pointer because the handler copies what it captures: the copied pointer
    // still leads to the list read after the command has returned.
    const auto listed = std::make_shared<QStringList>();
    // Notes every row the list offers, makes the one with C0001 the current row and then selects
    // it as the user's button would.
    modals.On<components::frmCodeList>([=](components::frmCodeList& list) {
        for (int i = 0; i < list.lvwList->topLevelItemCount(); ++i) {
            QTreeWidgetItem* row = list.lvwList->topLevelItem(i);
            QStringList cells;
            for (int c = 0; c < row->columnCount(); ++c)
                cells << row->text(c);
            *listed << cells.join(u'|');
            if (cells.contains("C0001"))
                list.lvwList->setCurrentItem(row);
        }
        list.cmdSelect_Click();
    });
    support::Trigger(main.Item("mnuInquiryOfGuarantor"));
    // The filter matches C0001 and C0002, and two rows mean that each account is offered once,
    // although C0001 has two guaranteed stays.
    EXPECT_EQ(listed->filter("C000").size(), 2) << listed->join('\n').toStdString();
    ASSERT_EQ(shows.Records().size(), 1);
    // The report receives the code of the account picked, not a stay number, and finds the stays
    // of that account by it.
    EXPECT_EQ(shows.Records()[0].parameters.value(0), "C0001");
    const QString printed = support::PrintedReportText(shows.Records()[0].report);
    EXPECT_TRUE(printed.contains("0000501")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("DELA CRUZ, JUAN")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("P0000701")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("REYES, ANA")) << printed.toStdString();
    EXPECT_FALSE(printed.contains("0000502")) << printed.toStdString();
}

TEST_F(MainCommands, GuarantorAndCoMakerReportsWithNothingToPick)
{
    ModTOLV::BillingComponent = std::make_shared<components::clsBilling>();
    ModTOLV::BillingComponent->UseConnection(connection_);
    frmMain& main = showMain();
    dialogs.Expect("No data to print.").WithStyle(ui::vbInformation).WithTitle("");
    support::Trigger(main.Item("mnuInquiryOfGuarantor"));
    // This query asks only whether any guarantor exists. It is the last statement sent, so with
    // none on record the command stops there and opens no list to pick from.
    EXPECT_EQ(sent().last(), "select top 1 * From Patient_Data..tbPatientGuarantor");

    // For the co-makers the list does open, and closing it without a choice ends in the same words
    // but with the critical icon, where the guarantor inquiry shows the information one.
    modals.OnClass("frmCodeList", [](ui::Form& list) { list.Unload(); }); // nothing picked
    dialogs.Expect("No data to print.").WithStyle(ui::vbCritical).WithTitle("");
    support::Trigger(main.Item("mnuCoMakerReport"));
}

} // namespace
