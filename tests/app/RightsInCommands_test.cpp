#include "EscapingDialogs.h"
#include "StartedProgram.h"
#include "accounts/frmARInfo.h"
#include "accounts/frmARRegistration.h"
#include "accounts/frmManualPosting.h"
#include "core/ModTOLV.h"
#include "core/Openers.h"
#include "core/UserRights.h"
#include "core/frmMain.h"
#include "core/frmStandBy.h"
#include "ledger/LedgerView.h"
#include "ledger/frmPatientsLedger.h"
#include "lookup/frmLookUp.h"
#include "platform/components/frmLogin.h"
#include "platform/report/ShowRecorder.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ListView.h"
#include "reportwindows/frmAdditionalReports.h"
#include "statements/frmStatementOfAccountOptions.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

constexpr const char* kAdmin = "00101";
constexpr const char* kClerk = "00102";

using app_tests::EscapingDialogs;

// The stay the searcher selected, as a ledger hands it to the windows it opens.
class SelectedStay final : public ledger::LedgerView {
public:
    QString HospNumText() const override { return ModTOLV::SelectedHospNum; }
    QString AdmissionNumberText() const override { return ModTOLV::SelectedAdmissionNumber; }
    QString AccountNumText() const override { return ModTOLV::SelectedAccountNum; }
    QString BillingDate() const override { return {}; }
    QString Bill(ledger::BillBox) const override { return {}; }
    int PrimaryIndex() const override { return 3; }
    QList<int> PartitionIndexes() const override { return {}; }
    QString AccountTransfer(int) const override { return {}; }
    QString Company(int) const override { return {}; }
    QString TransferAmount(int) const override { return {}; }
    QString PartitionShare(int) const override { return {}; }
    QString Invoice(int) const override { return {}; }
    void Unload() override {}
};

// A command by name with the form type it is run under ("" for none).
struct CommandRun {
    QString command;
    QString formType;
    bool operator==(const CommandRun&) const = default;
};

// The program on the demo hospital with the administrator logged in, a patient of several stays selected in the
// searcher; the rights of the administrator's row are set by each test.
class RightsInCommands : public app_tests::StartedProgram {
protected:
    void SetUp() override
    {
        StartedProgram::SetUp();
        if (HasFatalFailure())
            return;
        selectPatientOfSeveralStays();
        ASSERT_TRUE(ModTOLV::GetSelectedPatient());
    }

    // The administrator's row grants every right of the table but `withheld`.
    void withhold(const QStringList& withheld)
    {
        QStringList sets;
        for (const rights::Right& right : rights::Table())
            sets << QStringLiteral("%1 = %2").arg(right.column, withheld.contains(right.column) ? "0" : "1");
        data_->Execute("Update Billing..tbFinancialUserSettings Set " + sets.join(", ") + " Where UserID = '" + kAdmin +
                       "' And FormType = '3'");
    }
    void withholdEverything()
    {
        data_->Execute(QStringLiteral("Delete From Billing..tbFinancialUserSettings Where UserID = '%1'").arg(kAdmin));
    }

    // Every command the program runs by name: the registered ones and the main window's own, each with every form
    // type the rights table names it under.
    static QList<CommandRun> everyCommand()
    {
        QStringList names = openers::RegisteredNames() + frmMain::Default().OwnCommands();
        names.removeDuplicates();
        QList<CommandRun> runs;
        for (const QString& name : names) {
            runs.append({name, QString()});
            for (const rights::Right& right : rights::Table())
                for (const rights::OpenedByName& window : right.windows)
                    if (name == QLatin1String(window.name) && *window.formType)
                        runs.append({name, QLatin1String(window.formType)});
        }
        return runs;
    }

    // Runs a command as its callers do (a user action of the main window, or a window opening another by name with
    // the selected stay) and gives the classes of the windows it showed, each closed again.
    QStringList run(const CommandRun& command)
    {
        const auto opened = std::make_shared<QStringList>();
        modals.OnClass("*", [=, this](ui::Form& w) { *opened << w.ClassName(); });
        const QList<ui::Form*> before = ui::Form::LoadedForms();
        frmMain& main = frmMain::Default();
        ui::Guard([&] {
            if (main.OwnCommands().contains(command.command)) {
                main.RunCommand(command.command);
            } else if (const openers::Command open = openers::FindCommand(command.command)) {
                open({.hospNum = ModTOLV::SelectedHospNum,
                      .admissionNumber = ModTOLV::SelectedAdmissionNumber,
                      .accountNum = ModTOLV::SelectedAccountNum,
                      .layout = ModTOLV::LedgerLayout(ModTOLV::ActivatePartitionV2),
                      .formType = command.formType,
                      .ledger = &stay_});
            }
        });
        QApplication::processEvents();
        for (ui::Form* w : ui::Form::LoadedForms())
            if (!before.contains(w)) {
                if (w->isVisible() && !opened->contains(w->ClassName()))
                    *opened << w->ClassName();
                w->Unload(ui::vbFormControlMenu);
            }
        // The searcher's selection is what the per-patient commands read: another stay's window may have moved it.
        ModTOLV::GetSelectedPatient();
        return *opened;
    }

    // The windows that the commands of the rights named (every right when none) show a user who holds them, by
    // window class: the windows those rights guard. The report viewers show what any command printed, and the
    // components' pick list what any code box looks up.
    QHash<QString, QString> guardedWindows(const QStringList& only = {})
    {
        withhold({});
        EscapingDialogs answers;
        QHash<QString, QString> rightOf;
        for (const CommandRun& command : everyCommand()) {
            const QString column = rights::RightOf(command.command, command.formType);
            if (column.isEmpty() || (!only.isEmpty() && !only.contains(column)))
                continue;
            for (const QString& window : run(command))
                if (!window.startsWith(QLatin1String("frmReportViewer")) && window != QLatin1String("frmCodeList"))
                    rightOf.insert(window, column);
        }
        return rightOf;
    }

    // The commands that no right guards but that show a user without any right a window of `guarded`, as
    // "command (form type) opens window, which Right guards". `decided`: command and window pairs left open on
    // purpose.
    QStringList openedWithoutTheirRight(const QHash<QString, QString>& guarded,
                                        const QSet<QPair<QString, QString>>& decided)
    {
        withholdEverything();
        EscapingDialogs answers;
        QStringList found;
        for (const CommandRun& command : everyCommand()) {
            if (!rights::RightOf(command.command, command.formType).isEmpty())
                continue;
            for (const QString& window : run(command))
                if (guarded.contains(window) && !decided.contains({command.command, window}))
                    found << command.command + (command.formType.isEmpty() ? "" : " (" + command.formType + ")") +
                                 " opens " + window + ", which " + guarded.value(window) + " guards";
        }
        return found;
    }

    // Drives an action of an open window as a user does: the window opened while the administrator held every
    // right, the right withdrawn (`withdraw`), then the action chosen. Actions are "window.control" as the rights
    // table names them; every item of the additional-reports window is "frmAdditionalReports.Item". Gives what
    // the action did not refuse with "You are not authorized to use <caption>.", and an action it cannot drive.
    QStringList notRefused(const QString& action, const QString& caption, const QStringList& withdraw)
    {
        withhold({});
        EscapingDialogs answers;
        report::ShowRecorder shows;
        const QString refusal = QStringLiteral("You are not authorized to use %1.").arg(caption);
        const auto found = std::make_shared<QStringList>();
        auto refused = [&](const QString& what) {
            if (!answers.prompts.contains(refusal))
                *found << what + " was not refused: " + answers.prompts.join(" / ");
            answers.prompts.clear();
        };
        const QString window = action.section('.', 0, 0);
        const QString control = action.section('.', 1);
        if (window == "frmPatientsLedger") {
            data_->Execute("Update Patient_Data..tbPatient Set BadDebt = 0, isPHIC = 0, isAdjust = 0 Where IDNum = "
                           "'0000501'");
            openLedger("0000501", [=, this](PatientsLedgerBase& w) {
                withhold(withdraw);
                if (auto* box = w.findChild<QCheckBox*>(control)) {
                    QTest::mouseClick(box, Qt::LeftButton);
                    EXPECT_FALSE(box->isChecked()) << action.toStdString();
                } else if (control == "vkResetPartation") {
                    support::Click(w.vkResetPartation);
                } else if (control == "cmdRecompute") {
                    support::Click(w.cmdOptions[10]);
                } else if (control.startsWith("cmdOptions_")) {
                    support::Click(w.cmdOptions[control.section('_', 1).toInt()]);
                } else if (auto* item = w.findChild<QAction*>(control)) {
                    support::Trigger(item);
                } else {
                    *found << action + " is no control of the ledger";
                }
                if (w.IsLoaded())
                    w.Unload();
            });
            refused(action);
        } else if (window == "frmStatementOfAccountOptions" && control == "txtFooter") {
            // A footer saved before, typed over, then printed.
            data_->Execute("Delete From Billing..tbBillSOAFooter");
            data_->Execute(QStringLiteral("Insert Into Billing..tbBillSOAFooter (IDNum, FooterNo, Footer, UserID) "
                                          "Values ('%1', 1, 'PAY AT THE CASHIER', '%2')")
                               .arg(ModTOLV::SelectedAdmissionNumber.trimmed(), kClerk));
            support::Trigger(frmMain::Default().Item("mnuSOA"));
            frmStatementOfAccountOptions& statement = frmStatementOfAccountOptions::Default();
            withhold(withdraw);
            support::Focus(statement.txtFooter[0]);
            QTest::keyClick(statement.txtFooter[0], Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(statement.txtFooter[0], "PAY WITHIN 30 DAYS");
            support::Click(statement.cmdOptions[2]);
            EXPECT_EQ(statement.txtFooter[0]->text(), "PAY AT THE CASHIER");
            statement.Unload();
            refused(action);
            EXPECT_EQ(scalar("Select Footer From Billing..tbBillSOAFooter Where FooterNo = 1").toString(),
                      "PAY AT THE CASHIER");
        } else if (action == "frmAdditionalReports.Item") {
            // Every item of the window, hidden ones too (other hospitals show them).
            support::Trigger(frmMain::Default().Item("mnuAdditionalReport"));
            frmAdditionalReports& reports = frmAdditionalReports::Default();
            withhold(withdraw);
            for (const reportwindows::AdditionalReportsEntry& entry : reportwindows::AdditionalReportsMenu())
                if (entry.open) {
                    reports.Item(QLatin1String(entry.name))->trigger();
                    refused(action + " " + entry.name);
                }
            reports.Unload();
        } else {
            *found << action + " has no way to be driven here";
        }
        for (ui::Form* w : ui::Form::LoadedForms())
            if (w != &frmMain::Default() && w->ClassName() != "frmSearcher")
                w->Unload(ui::vbFormControlMenu);
        return *found;
    }

    // The stand-by lock, once shown, is unlocked by the clerk's own log-in; a lock shown again (a refused log-in)
    // is left alone, so that the test ends.
    void clerkUnlocksTheStandBy()
    {
        modals.On<frmStandBy>([this](frmStandBy& lock) {
            if (++locksShown_ == 1)
                support::Click(lock.cmdOK);
        });
        modals.On<components::frmLogin>([](components::frmLogin& login) {
            login.txtUserName->clear(); // the dialog offers the last user's name
            QTest::keyClicks(login.txtUserName, "CLERK");
            QTest::keyClicks(login.txtPassword, "clerk123");
            support::Click(login.cmdOK);
        });
    }

    SelectedStay stay_;
    int locksShown_ = 0;
};

// The ways into a window a right guards that are left open on purpose, each with why.
const QSet<QPair<QString, QString>> kDecided = {
    // The ledger's Confinement Balances prints the balances of the ledger's own patient, like the receivable
    // ledger prints beside it on the same unguarded button.
    {"frmOpenItemsReport", "frmOpenItemsReport"},
    // The rental menu's reports and its batch assessment: rentals are a menu of their own that no right guards.
    {"mnuRentals", "frmReportPeriod"},
    {"mnuRentalReport", "frmReportPeriod"},
    {"mnuMonthlyRental", "frmReportPeriod"},
    {"mnuAssess", "frmReportDate"},
    {"mnuAssess2", "frmReportDate"},
    // Revoking a rental assessment spends no receipt: the payment window opens without its receipt boxes.
    {"mnuRevoke", "frmPayment"},
    // The doctors' disbursement window serves its reports under Reports and the unposting of a disbursement under
    // Maintenance, which no right guards.
    {"mnuUnpost", "frmPerDoctorPerOR"},
    // The revenue transactions of the day, the toolbar button that no right guards.
    {"RevTrans", "frmIncomeReportDate"},
};

TEST_F(RightsInCommands, EveryCommandARightGuardsRefusesAUserWithoutThatRight)
{
    const QList<CommandRun> commands = everyCommand();
    for (const rights::Right& right : rights::Table()) {
        SCOPED_TRACE(right.column);
        withhold({right.column});
        int refused = 0;
        for (const CommandRun& command : commands) {
            if (rights::RightOf(command.command, command.formType) != QLatin1String(right.column))
                continue;
            SCOPED_TRACE((command.command + " " + command.formType).toStdString());
            dialogs.Expect(QStringLiteral("You are not authorized to use %1.").arg(right.caption))
                .WithStyle(ui::vbInformation)
                .WithTitle("Message");
            EXPECT_EQ(run(command), QStringList());
            dialogs.Verify();
            ++refused;
        }
        // A right of an open window's actions alone is swept below, action by action.
        EXPECT_GT(refused + right.actions.size(), 0) << "a right that guards no command the program runs";
    }
    // Every window the table names by name is one the program registers.
    const QStringList registered = openers::RegisteredNames();
    for (const rights::Right& right : rights::Table())
        for (const rights::OpenedByName& window : right.windows)
            EXPECT_TRUE(registered.contains(QLatin1String(window.name))) << window.name;
}

TEST_F(RightsInCommands, NoCommandTheRightsDoNotNameOpensAWindowARightGuards)
{
    const QHash<QString, QString> guarded = guardedWindows();
    // The sweep reached the windows of every right.
    for (const char* window : {"frmPatientsLedgerV1", "frmManualPosting", "frmARRegistration", "frmBatchAllocation",
                               "frmShowAllocationPF", "frmRefundVoucher", "frmTransactionEntry", "frmTransferAccount",
                               "frmStatementOfAccountOptions", "frmUpDateAccountNum", "frmCIFile"})
        EXPECT_TRUE(guarded.contains(window)) << window;
    EXPECT_EQ(openedWithoutTheirRight(guarded, kDecided), QStringList());
    // Each window a right guards asks for it when it is shown, whoever shows it; a window of two rights, by the
    // request's form type, is left to its commands.
    QStringList unasked;
    for (auto it = guarded.constBegin(); it != guarded.constEnd(); ++it)
        if (rights::RightOfWindow(it.key()) != it.value() && it.key() != QLatin1String("frmTransactionEntry"))
            unasked << it.key() + " (" + it.value() + ") asks for \"" + rights::RightOfWindow(it.key()) + "\"";
    unasked.sort();
    EXPECT_EQ(unasked, QStringList());
}

// The check of the test above, on the fault it looks for: a window opened by a command that no right names, as the
// ledger's own command once opened the ledger for a user the menu withheld it from.
TEST_F(RightsInCommands, ACommandOpeningAGuardedWindowWithoutItsRightIsFound)
{
    const QHash<QString, QString> guarded = guardedWindows({"PatientLedger"});
    ASSERT_TRUE(guarded.contains("frmPatientsLedgerV1"));
    openers::RegisterCommand("frmLedgerOfAnotherName", [](const openers::Request& stay) {
        ledger::ShowLedger(stay.layout, stay.hospNum, stay.admissionNumber, stay.accountNum);
    });
    EXPECT_TRUE(openedWithoutTheirRight(guarded, kDecided)
                    .contains("frmLedgerOfAnotherName opens frmPatientsLedgerV1, which PatientLedger guards"));
}

// The actions of an open window that a right guards (the ledger's recompute, reset, flag boxes and prints, the
// statement's saved footers, every item of the additional-reports window) check the right when they run: the
// window applied it as it loaded, and the administrator may have withdrawn it since.
TEST_F(RightsInCommands, EveryActionARightGuardsRefusesAUserWhoseRightWasWithdrawn)
{
    int actions = 0;
    for (const rights::Right& right : rights::Table())
        for (const QString& action : right.actions) {
            SCOPED_TRACE(action.toStdString());
            EXPECT_EQ(notRefused(action, QLatin1String(right.caption), {right.column}), QStringList());
            ++actions;
        }
    EXPECT_GE(actions, 11);
}

// The check of the test above, on the fault it looks for: an action that acts on the right its window read at load,
// as the ledger's Bad Debt box once stored the flag after the right was withdrawn. The receivable save of the
// ledger checks no right, and stands for such an action here.
TEST_F(RightsInCommands, AnActionThatActsWithoutCheckingItsRightIsFound)
{
    const QStringList found = notRefused("frmPatientsLedger.cmdOptions_13", "Bad Debt", {"BadDebt"});
    ASSERT_EQ(found.size(), 1);
    EXPECT_TRUE(found[0].startsWith("frmPatientsLedger.cmdOptions_13 was not refused")) << found[0].toStdString();
}

// The ways into the ledger and the receivable header that other windows offer: the look-up's Select after Next
// Patient, and Yes to the ledger's "proceed with manual posting?" of a stay without a receivable header.
TEST_F(RightsInCommands, NextPatientAndTheManualPostingQuestionRefuseAUserWithoutTheirRights)
{
    openLedger("0000501", [&](PatientsLedgerBase& w) {
        withhold({"PatientLedger"});
        modals.On<frmLookUp>([=, this](frmLookUp& lookUp) {
            lookUp.grdLookUp->SetRow(1);
            dialogs.Expect("You are not authorized to use Patient Ledger.")
                .WithStyle(ui::vbInformation)
                .WithTitle("Message");
            support::Click(lookUp.cmdSelect);
        });
        support::Click(w.cmdOptions[7]);
    });
    EXPECT_EQ(modals.Shown<frmLookUp>(), 1);
    EXPECT_EQ(modals.Shown<frmPatientsLedger>() + modals.Shown<frmPatientsLedgerV1>(), 1);

    withhold({"ManualAR"});
    // A stay without a receivable header: its promissory note asks first whether to post it by hand.
    data_->Execute("Delete From Billing..tbTolvMaster Where IDNum = '0000501'");
    openLedger("0000501", [&](PatientsLedgerBase& w) {
        dialogs
            .Expect("Sorry you are not allowed to use this option to non-AR patients!\n"
                    "To post charges to this patient you have to manually post it.\n"
                    "Do you want to proceed with manual posting?")
            .Answer(ui::vbYes);
        dialogs.Expect("You are not authorized to use Manual Posting of Receivable.");
        support::Trigger(w.mnuPromisory);
    });
    EXPECT_EQ(modals.Shown("frmManualPosting"), 0);
}

// The administrator locks the workstation from the ledger (Ctrl+L) and the clerk unlocks it with a log-in of her own:
// the ledger left open shows the clerk's rights, not the administrator's, and so does the main window.
TEST_F(RightsInCommands, AClerkWhoUnlocksTheStandByWorksTheOpenLedgerWithHerOwnRights)
{
    clerkUnlocksTheStandBy();
    const auto badDebt = [this] {
        return scalar("Select isnull(BadDebt, 0) From Patient_Data..tbPatient Where IDNum = '0000501'").toInt();
    };
    const int storedBefore = badDebt();
    openLedger("0000501", [&](PatientsLedgerBase& w) {
        for (QWidget* box : {static_cast<QWidget*>(w.chkBadDebt), static_cast<QWidget*>(w.chkMedAdjustment),
                             static_cast<QWidget*>(w.chkPHICOptional)})
            ASSERT_TRUE(box->isEnabled()) << box->objectName().toStdString();
        ASSERT_TRUE(w.vkResetPartation->isVisibleTo(&w));
        support::Press(w.txtHospNum, Qt::Key_L, Qt::ControlModifier);
        ASSERT_EQ(ModTOLV::CurrentEmployeeCode, kClerk);
        ASSERT_TRUE(w.IsLoaded());
        EXPECT_FALSE(w.chkBadDebt->isEnabled());
        EXPECT_FALSE(w.chkMedAdjustment->isEnabled());
        EXPECT_FALSE(w.chkPHICOptional->isEnabled());
        EXPECT_FALSE(w.vkResetPartation->isVisibleTo(&w));
        EXPECT_TRUE(w.chkLateCharges->isEnabled()); // a right the clerk holds
        QTest::mouseClick(w.chkBadDebt, Qt::LeftButton);
    });
    EXPECT_EQ(badDebt(), storedBefore);
    frmMain& main = frmMain::Default();
    for (const char* item : {"mnuVerification", "mnuBuildFile", "mnuBlocklist"})
        EXPECT_FALSE(main.Item(item)->isEnabled()) << item;
    EXPECT_TRUE(main.Item("mnuPatientsLedger")->isEnabled());
}

// A clerk without the rights the administrator's open windows were opened under gets none of them: the ledger that
// showed the lock and the manual posting left open beside it close, and she is told which.
TEST_F(RightsInCommands, WindowsOpenedUnderARightTheNewUserLacksCloseAtTheHandOver)
{
    data_->Execute(QStringLiteral("Update Billing..tbFinancialUserSettings Set PatientLedger = 0, ManualAR = 0 Where "
                                  "UserID = '%1' And FormType = '3'")
                       .arg(kClerk));
    clerkUnlocksTheStandBy();
    support::Trigger(frmMain::Default().Item("mnuManualPostingNew"));
    frmARRegistration& registration = frmARRegistration::Default();
    ASSERT_TRUE(registration.IsLoaded());
    openLedger("0000501", [&](PatientsLedgerBase& w) {
        dialogs
            .Expect("You are not authorized to use these windows, which were closed:\n" + w.Caption() +
                    " (Patient Ledger)\n" + registration.Caption() + " (Manual Posting of Receivable)")
            .WithTitle("Message");
        support::Press(w.txtHospNum, Qt::Key_L, Qt::ControlModifier);
        EXPECT_FALSE(w.IsLoaded());
    });
    EXPECT_FALSE(registration.IsLoaded());
    EXPECT_TRUE(frmMain::Default().IsLoaded());
}

} // namespace

namespace {

// A window no right guards whose button opens the ledger itself, not through the ledger's command by name.
class frmOpensTheLedger final : public ui::Form {
public:
    QPushButton* cmdLedger = nullptr;

protected:
    void BuildControls() override
    {
        cmdLedger = new QPushButton(QStringLiteral("Ledger"), this);
        ui::Connect(cmdLedger, &QPushButton::clicked, this, [] { showLedger(); });
        // The same, once the click has returned to the event loop.
        cmdLedgerLater = new QPushButton(QStringLiteral("Ledger later"), this);
        cmdLedgerLater->move(0, cmdLedger->sizeHint().height() + 8);
        ui::Connect(cmdLedgerLater, &QPushButton::clicked, this, [] { QTimer::singleShot(0, [] { showLedger(); }); });
    }

private:
    static void showLedger()
    {
        ledger::ShowLedger(ModTOLV::LedgerLayout(ModTOLV::ActivatePartitionV2), ModTOLV::SelectedHospNum,
                           ModTOLV::SelectedAdmissionNumber, ModTOLV::SelectedAccountNum);
    }

public:
    QPushButton* cmdLedgerLater = nullptr;
};

// A guarded window refuses a user without its right when it is shown, whoever opens it: a button of a window that no
// right guards opens the ledger for a clerk whose row withholds the ledger, who is told as the command tells her. A
// button that leaves the showing to a deferred call, run after the click returned, is refused alike.
TEST_F(RightsInCommands, AGuardedWindowOpenedByAButtonOfAnUnguardedOneRefusesAUserWithoutItsRight)
{
    frmOpensTheLedger opener;
    opener.Show();
    modals.On<frmPatientsLedgerV1>([](frmPatientsLedgerV1& w) { w.Unload(); });
    modals.On<frmPatientsLedger>([](frmPatientsLedger& w) { w.Unload(); });
    const auto shown = [this] { return modals.Shown<frmPatientsLedger>() + modals.Shown<frmPatientsLedgerV1>(); };
    for (QPushButton* button : {opener.cmdLedger, opener.cmdLedgerLater}) {
        SCOPED_TRACE(button->text().toStdString());
        const int before = shown();
        withhold({"PatientLedger"});
        dialogs.Expect("You are not authorized to use Patient Ledger.")
            .WithStyle(ui::vbInformation)
            .WithTitle("Message");
        support::Click(button);
        QCoreApplication::processEvents();
        dialogs.Verify();
        EXPECT_EQ(shown(), before);
        EXPECT_FALSE(frmPatientsLedger::Default().Visible() || frmPatientsLedgerV1::Default().Visible());

        // With the right, the same button opens it.
        withhold({});
        support::Click(button);
        QCoreApplication::processEvents();
        EXPECT_EQ(shown(), before + 1);
    }
    opener.Unload();
}

} // namespace

namespace {

// A guarded window opened by a button of a window a command showed under another right: the build file's receivable
// information, opened from its menu, given a button that shows the manual posting as a button of its own would. A
// clerk who holds the build file but not the manual posting is refused at the click, as the menu refuses her.
TEST_F(RightsInCommands, AGuardedWindowOpenedByAButtonOfAnotherGuardedOneRefusesAUserWithoutItsRight)
{
    const auto clickPosting = [this](bool refused) {
        const auto clicked = std::make_shared<bool>(false);
        modals.On<frmARInfo>([this, refused, clicked](frmARInfo& w) {
            auto* posting = new QPushButton(QStringLiteral("&Manual Posting"), &w);
            ui::Connect(posting, &QPushButton::clicked, &w, [] { frmManualPosting::Default().Show(ui::Modal); });
            posting->show();
            if (refused)
                dialogs.Expect("You are not authorized to use Manual Posting of Receivable.")
                    .WithStyle(ui::vbInformation)
                    .WithTitle("Message");
            support::Click(posting);
            *clicked = true;
            w.Unload();
        });
        modals.OnClass("frmManualPosting", [](ui::Form& w) { w.Unload(); });
        support::Trigger(frmMain::Default().Item("mnuARInfo"));
        EXPECT_TRUE(*clicked);
        dialogs.Verify();
    };
    withhold({"ManualAR"});
    clickPosting(true);
    EXPECT_EQ(modals.Shown("frmManualPosting"), 0);

    withhold({});
    clickPosting(false);
    EXPECT_EQ(modals.Shown("frmManualPosting"), 1);
}

} // namespace
