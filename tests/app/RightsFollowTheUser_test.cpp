#include "EscapingDialogs.h"
#include "StartedProgram.h"
#include "accounts/frmARRegistration.h"
#include "accounts/frmZoningEntry.h"
#include "core/ModTOLV.h"
#include "core/UserRights.h"
#include "core/frmMain.h"
#include "core/frmStandBy.h"
#include "ledger/frmPatientsLedger.h"
#include "lookup/frmLookUp.h"
#include "platform/components/frmLogin.h"
#include "platform/report/ShowRecorder.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "reportwindows/frmAdditionalReports.h"
#include "statements/frmStatementOfAccountOptions.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace rights_review {

constexpr const char* kAdmin = "00101";
constexpr const char* kClerk = "00102";

using app_tests::EscapingDialogs;

// The program on the demo hospital, the administrator logged in and a patient of several stays selected in the
// searcher; the stand-by lock is unlocked by whoever the scenario names.
class RightsReview : public app_tests::StartedProgram {
protected:
    void SetUp() override
    {
        StartedProgram::SetUp();
        if (HasFatalFailure())
            return;
        selectPatientOfSeveralStays();
    }

    // Sets flags of a user's row of this program, as the administrator saved them on another workstation.
    void setRights(const char* user, const QHash<QString, int>& flags)
    {
        QStringList sets;
        for (auto flag = flags.begin(); flag != flags.end(); ++flag)
            sets << QStringLiteral("%1 = %2").arg(flag.key()).arg(flag.value());
        data_->Execute("Update Billing..tbFinancialUserSettings Set " + sets.join(", ") + " Where UserID = '" + user +
                       "' And FormType = '3'");
    }

    // Each stand-by lock shown is unlocked by the next of `users` ("CLERK", "ADMIN"); a lock shown once they are
    // used up is left alone, so that the scenario ends.
    void unlockedInTurnBy(const QStringList& users)
    {
        users_ = users;
        modals.On<frmStandBy>([this](frmStandBy& lock) {
            if (locksShown_++ < users_.size())
                support::Click(lock.cmdOK);
        });
        modals.On<components::frmLogin>([this](components::frmLogin& login) {
            const QString user = users_.value(locksShown_ - 1);
            login.txtUserName->clear(); // the dialog offers the last user's name
            QTest::keyClicks(login.txtUserName, user);
            QTest::keyClicks(login.txtPassword, user.toLower() + "123");
            support::Click(login.cmdOK);
        });
    }

    // Ctrl+L in the ledger: the stand-by lock, unlocked as unlockedInTurnBy says.
    static void lock(PatientsLedgerBase& ledger) { support::Press(ledger.txtHospNum, Qt::Key_L, Qt::ControlModifier); }

    QString storedFooter(const QString& stay, int number)
    {
        return scalar(QStringLiteral("Select Footer + '|' + UserID From Billing..tbBillSOAFooter Where IDNum = '%1' "
                                     "And FooterNo = %2")
                          .arg(stay)
                          .arg(number))
            .toString();
    }

    // The statement window of the stay selected in the searcher, from the main window's menu (a window that stays
    // open beside the others); its first footer was saved by the administrator before.
    frmStatementOfAccountOptions& statementWithAFooter(QString& stay)
    {
        EXPECT_TRUE(ModTOLV::GetSelectedPatient());
        stay = ModTOLV::SelectedAdmissionNumber.trimmed();
        data_->Execute(QStringLiteral("Insert Into Billing..tbBillSOAFooter (IDNum, FooterNo, Footer, UserID, "
                                      "TransDate) Values ('%1', 1, 'PAY AT THE CASHIER', '%2', '12/01/2026')")
                           .arg(stay, kAdmin));
        support::Trigger(frmMain::Default().Item("mnuSOA"));
        frmStatementOfAccountOptions& w = frmStatementOfAccountOptions::Default();
        EXPECT_TRUE(w.IsLoaded());
        EXPECT_EQ(w.txtFooter[0]->text(), "PAY AT THE CASHIER");
        return w;
    }

    // Opens the ledger of a stay through the searcher; `inLedger` runs in it (each ledger shown, Next Patient's too).
    void inLedgerOf(const QString& stay, const std::function<void(PatientsLedgerBase&)>& inLedger)
    {
        modals.On<frmPatientsLedger>([=, this](frmPatientsLedger& w) { inLedger(w); });
        modals.On<frmPatientsLedgerV1>([=, this](frmPatientsLedgerV1& w) { inLedger(w); });
        search(stay);
    }

    int ledgersShown() const { return modals.Shown<frmPatientsLedger>() + modals.Shown<frmPatientsLedgerV1>(); }

    QStringList users_;
    int locksShown_ = 0;
};

// A footer is the administrator's to change, not the clerk's: what he typed into a filled footer before the clerk
// took the workstation over is not saved by her print. The box she cannot change must not save a change either.
TEST_F(RightsReview, AFooterTypedBeforeTheHandOverIsNotSavedByAClerkWithoutTheFooterRight)
{
    setRights(kAdmin, {{"UpdateFooter", 1}, {"SOA", 1}});
    setRights(kClerk, {{"UpdateFooter", 0}, {"SOA", 1}});
    QString stay;
    frmStatementOfAccountOptions& statement = statementWithAFooter(stay);
    ASSERT_FALSE(statement.txtFooter[0]->isReadOnly());
    support::Focus(statement.txtFooter[0]);
    QTest::keyClick(statement.txtFooter[0], Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(statement.txtFooter[0], "PAY WITHIN 30 DAYS");

    unlockedInTurnBy({"CLERK"});
    inLedgerOf("0000501", [&](PatientsLedgerBase& w) {
        lock(w);
        ASSERT_EQ(ModTOLV::CurrentEmployeeCode, kClerk);
        w.Unload();
    });
    ASSERT_TRUE(statement.IsLoaded());
    EXPECT_TRUE(statement.txtFooter[0]->isReadOnly());

    EscapingDialogs answers;
    report::ShowRecorder shows;
    support::Click(statement.cmdOptions[2]);
    EXPECT_EQ(storedFooter(stay, 1), QStringLiteral("PAY AT THE CASHIER|") + kAdmin);
}

// The other way round: a clerk who holds the footer right changes the footer the administrator could only read,
// and her change is saved under her code.
TEST_F(RightsReview, AClerkWithTheFooterRightChangesAFooterTheAdministratorCouldOnlyRead)
{
    setRights(kAdmin, {{"UpdateFooter", 0}, {"SOA", 1}});
    setRights(kClerk, {{"UpdateFooter", 1}, {"SOA", 1}});
    QString stay;
    frmStatementOfAccountOptions& statement = statementWithAFooter(stay);
    ASSERT_TRUE(statement.txtFooter[0]->isReadOnly());

    unlockedInTurnBy({"CLERK"});
    inLedgerOf("0000501", [&](PatientsLedgerBase& w) {
        lock(w);
        w.Unload();
    });
    ASSERT_TRUE(statement.IsLoaded());
    ASSERT_FALSE(statement.txtFooter[0]->isReadOnly());
    support::Focus(statement.txtFooter[0]);
    QTest::keyClick(statement.txtFooter[0], Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(statement.txtFooter[0], "PAY WITHIN 30 DAYS");
    EscapingDialogs answers;
    report::ShowRecorder shows;
    support::Click(statement.cmdOptions[2]);
    EXPECT_EQ(storedFooter(stay, 1), QStringLiteral("PAY WITHIN 30 DAYS|") + kClerk);
}

// The administrator lacks the ledger's boxes, the clerk who unlocks holds them: the open ledger gives them to her
// and her tick is stored, while what the stay itself withholds (the buttons of a stay not yet discharged) stays
// withheld. A second stand-by, unlocked by the administrator, takes them away again.
TEST_F(RightsReview, TheOpenLedgerFollowsEachUserWhoUnlocksTheStandByAndKeepsTheStaysOwnRules)
{
    const QHash<QString, int> boxes = {{"BadDebt", 0},        {"MedicareAdjustment", 0}, {"ExcludePhic", 0},
                                       {"ResetPartation", 0}, {"UpdateBill", 0},         {"AdjustBill", 0}};
    setRights(kAdmin, boxes);
    QHash<QString, int> granted = boxes;
    for (int& flag : granted)
        flag = 1;
    setRights(kClerk, granted);
    const auto badDebt = [this] {
        return scalar("Select isnull(BadDebt, 0) From Patient_Data..tbPatient Where IDNum = '0000501'").toInt();
    };
    data_->Execute("Update Patient_Data..tbPatient Set BadDebt = 0 Where IDNum = '0000501'");
    unlockedInTurnBy({"CLERK", "ADMIN"});
    inLedgerOf("0000501", [&](PatientsLedgerBase& w) {
        const bool discharged = !w.txtDcrDate->text().trimmed().isEmpty();
        ASSERT_FALSE(w.chkBadDebt->isEnabled());
        ASSERT_FALSE(w.vkResetPartation->isVisibleTo(&w));
        lock(w);
        ASSERT_EQ(ModTOLV::CurrentEmployeeCode, kClerk);
        EXPECT_TRUE(w.chkBadDebt->isEnabled());
        EXPECT_TRUE(w.chkMedAdjustment->isEnabled());
        EXPECT_TRUE(w.chkPHICOptional->isEnabled());
        EXPECT_TRUE(w.vkResetPartation->isVisibleTo(&w));
        EXPECT_EQ(w.cmdOptions[3]->isEnabled(), discharged); // transaction entry: the right, then the stay
        EXPECT_EQ(w.cmdOptions[8]->isEnabled(), discharged); // its correction
        if (w.chkBadDebt->isEnabled())
            QTest::mouseClick(w.chkBadDebt, Qt::LeftButton);
        EXPECT_EQ(badDebt(), 1);

        lock(w);
        ASSERT_EQ(ModTOLV::CurrentEmployeeCode, kAdmin);
        EXPECT_FALSE(w.chkBadDebt->isEnabled());
        EXPECT_FALSE(w.vkResetPartation->isVisibleTo(&w));
        EXPECT_FALSE(w.cmdOptions[3]->isEnabled());
    });
    EXPECT_EQ(ledgersShown(), 1);
}

// Every window the administrator left open beside the ledger under a right the clerk lacks closes when she unlocks
// the stand-by, whichever way he opened it (a toolbar button, a menu item, a window of the Reports menu); a window no
// right guards stays; the main window's buttons and items take her rights.
TEST_F(RightsReview, WindowsLeftOpenUnderRightsTheClerkLacksCloseAndTheOthersStay)
{
    setRights(kClerk, {{"ManualAR", 0}, {"UpdateAccount", 0}, {"SOA", 0}, {"Reports", 0}, {"PartitionAccount", 1}});
    frmMain& main = frmMain::Default();
    EscapingDialogs answers;
    support::Trigger(main.Button(ToolbarButton::Registration));
    support::Trigger(main.Button(ToolbarButton::Zoning));
    support::Trigger(main.Item("mnuSOA"));
    support::Trigger(main.Item("mnuAdditionalReport"));
    ASSERT_TRUE(frmARRegistration::Default().IsLoaded()) << answers.prompts.join("\n").toStdString();
    ASSERT_TRUE(frmZoningEntry::Default().IsLoaded());
    ASSERT_TRUE(frmStatementOfAccountOptions::Default().IsLoaded());
    ASSERT_TRUE(frmAdditionalReports::Default().IsLoaded());
    answers.prompts.clear();

    unlockedInTurnBy({"CLERK"});
    inLedgerOf("0000501", [&](PatientsLedgerBase& w) {
        lock(w);
        EXPECT_TRUE(w.IsLoaded()); // she holds the ledger's right
    });
    EXPECT_FALSE(frmARRegistration::Default().IsLoaded());
    EXPECT_FALSE(frmStatementOfAccountOptions::Default().IsLoaded());
    EXPECT_FALSE(frmAdditionalReports::Default().IsLoaded());
    EXPECT_TRUE(frmZoningEntry::Default().IsLoaded());
    ASSERT_EQ(answers.prompts.size(), 1) << answers.prompts.join("\n").toStdString();
    for (const char* right : {"(Manual Posting of Receivable)", "(Statement of Accounts)", "(Reports)"})
        EXPECT_TRUE(answers.prompts[0].contains(right)) << right << "\n" << answers.prompts[0].toStdString();
    EXPECT_FALSE(main.Button(ToolbarButton::UpdateAccount)->isEnabled());
    EXPECT_FALSE(main.Button(ToolbarButton::Blocklist)->isEnabled());
    EXPECT_TRUE(main.Button(ToolbarButton::Transfer)->isEnabled());
    EXPECT_FALSE(main.Item("mnuReports")->isEnabled());
    EXPECT_FALSE(main.Item("mnuSOA")->isEnabled());
}

// The Reports right withdrawn by the administrator while the clerk's additional-reports window stays open: each of
// its reports is refused alike, the one it opens by name and the one it opens itself.
TEST_F(RightsReview, AReportsRightWithdrawnMeanwhileRefusesEveryReportOfTheOpenReportsWindow)
{
    support::Trigger(frmMain::Default().Item("mnuAdditionalReport"));
    frmAdditionalReports& reports = frmAdditionalReports::Default();
    ASSERT_TRUE(reports.IsLoaded());
    setRights(kAdmin, {{"Reports", 0}});
    for (const char* item : {"mnuFinancialReport", "mnuPersonalSummary"}) {
        SCOPED_TRACE(item);
        dialogs.Expect("You are not authorized to use Reports.").WithStyle(ui::vbInformation).WithTitle("Message");
        const int before = modals.Shown("frmReporeRangeFinancial") + modals.Shown("frmReportPeriod");
        support::Trigger(reports.Item(item));
        dialogs.Verify();
        EXPECT_EQ(modals.Shown("frmReporeRangeFinancial") + modals.Shown("frmReportPeriod"), before);
    }
}

// The ledger's own guarded actions, like its buttons that open another window, refuse a right the administrator
// withdrew on another workstation after the ledger loaded, and name it: the recompute, the reset of the partition
// and the Bad Debt box change the stay otherwise.
TEST_F(RightsReview, TheLedgersOwnActionsRefuseARightWithdrawnAfterItLoaded)
{
    data_->Execute("Update Patient_Data..tbPatient Set BadDebt = 0 Where IDNum = '0000501'");
    inLedgerOf("0000501", [&](PatientsLedgerBase& w) {
        ASSERT_TRUE(w.cmdOptions[0]->isEnabled());
        ASSERT_TRUE(w.cmdOptions[10]->isEnabled());
        ASSERT_TRUE(w.vkResetPartation->isVisibleTo(&w));
        ASSERT_TRUE(w.chkBadDebt->isEnabled());
        setRights(kAdmin, {{"SOA", 0}, {"RecomputeBill", 0}, {"ResetPartation", 0}, {"BadDebt", 0}});

        dialogs.Expect("You are not authorized to use Statement of Accounts.").WithStyle(ui::vbInformation);
        support::Click(w.cmdOptions[0]);
        dialogs.Expect("You are not authorized to use Bad Debt.").WithStyle(ui::vbInformation);
        QTest::mouseClick(w.chkBadDebt, Qt::LeftButton);
        dialogs.Expect("You are not authorized to use Reset Partition.").WithStyle(ui::vbInformation);
        support::Click(w.vkResetPartation);
        // Last: a recompute loads the ledger again, with the rights as they are now.
        dialogs.Expect("You are not authorized to use Recompute Bill.").WithStyle(ui::vbInformation);
        support::Click(w.cmdOptions[10]);
        dialogs.Verify();
        EXPECT_FALSE(w.chkBadDebt->isChecked());
        if (w.IsLoaded())
            w.Unload();
    });
    EXPECT_EQ(modals.Shown<frmStatementOfAccountOptions>(), 0);
    EXPECT_EQ(scalar("Select isnull(BadDebt, 0) From Patient_Data..tbPatient Where IDNum = '0000501'").toInt(), 0);
}

// The user-settings right comes with the log-in: once the clerk, who lacks it, has unlocked the administrator's
// stand-by, the user settings and the user logs refuse her, from the main window and from the reports window he
// left open.
TEST_F(RightsReview, TheUserSettingsRightFollowsTheLogInThatUnlockedTheStandBy)
{
    support::Trigger(frmMain::Default().Item("mnuAdditionalReport"));
    frmAdditionalReports& reports = frmAdditionalReports::Default();
    ASSERT_TRUE(reports.IsLoaded());
    unlockedInTurnBy({"CLERK"});
    inLedgerOf("0000501", [&](PatientsLedgerBase& w) {
        lock(w);
        w.Unload();
    });
    ASSERT_EQ(ModTOLV::CurrentEmployeeCode, kClerk);
    ASSERT_TRUE(reports.IsLoaded()); // she holds the Reports right
    for (int i = 0; i < 2; ++i)
        dialogs.Expect("You are not authorized to edit USER SETTINGS.")
            .WithStyle(ui::vbInformation)
            .WithTitle("Message");
    support::Trigger(frmMain::Default().Item("mnuUserSettings"));
    support::Trigger(reports.Item("mnuUserLogs"));
    dialogs.Verify();
    EXPECT_EQ(modals.Shown("frmUserSettings") + modals.Shown("frmUserLogs"), 0);
}

// The salary-deduction buttons of a stay without a receivable header ask whether to post it by hand; Yes from a
// user without Manual Posting opens nothing and names the right.
TEST_F(RightsReview, TheSalaryButtonsManualPostingQuestionRefusesAUserWithoutManualPosting)
{
    ModTOLV::ClientCode = "QWT"; // the hospital that shows the salary-deduction buttons
    setRights(kAdmin, {{"ManualAR", 0}});
    data_->Execute("Delete From Billing..tbTolvMaster Where IDNum = '0000501'");
    for (int button : {16, 17}) {
        SCOPED_TRACE(button);
        inLedgerOf("0000501", [&](PatientsLedgerBase& w) {
            ASSERT_TRUE(w.cmdOptions[button]->isVisibleTo(&w));
            ASSERT_TRUE(w.cmdOptions[button]->isEnabled());
            dialogs
                .Expect("Sorry you are not allowed to use this option to non-AR patients!\n"
                        "To post charges to this patient you have to manually post it.\n"
                        "Do you want to proceed with manual posting?")
                .Answer(ui::vbYes);
            dialogs.Expect("You are not authorized to use Manual Posting of Receivable.")
                .WithStyle(ui::vbInformation)
                .WithTitle("Message");
            support::Click(w.cmdOptions[button]);
        });
        dialogs.Verify();
        EXPECT_EQ(modals.Shown("frmManualPosting"), 0);
        EXPECT_EQ(modals.Shown("frmSalaryDeductionEntry"), 0);
    }
    EXPECT_EQ(scalar("Select count(*) From Billing..tbTolvMaster Where IDNum = '0000501'").toInt(), 0);
}

// A ledger reached through Next Patient is a ledger all the same: a clerk without the ledger right who unlocks the
// stand-by there gets it closed, and neither the look-up nor another ledger comes back afterwards.
TEST_F(RightsReview, ALedgerReachedByNextPatientClosesForAClerkWithoutTheLedgerRight)
{
    setRights(kClerk, {{"PatientLedger", 0}});
    unlockedInTurnBy({"CLERK"});
    EscapingDialogs answers;
    int shown = 0;
    modals.On<frmLookUp>([&](frmLookUp& lookUp) {
        lookUp.grdLookUp->SetRow(1);
        support::Click(lookUp.cmdSelect);
    });
    inLedgerOf("0000501", [&](PatientsLedgerBase& w) {
        if (++shown == 1) {
            support::Click(w.cmdOptions[7]); // Next Patient
            return;
        }
        lock(w);
        EXPECT_FALSE(w.IsLoaded());
    });
    support::ProcessEvents();
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(modals.Shown<frmLookUp>(), 1);
    EXPECT_FALSE(frmPatientsLedger::Default().IsLoaded());
    EXPECT_FALSE(frmPatientsLedgerV1::Default().IsLoaded());
    EXPECT_FALSE(frmLookUp::Default().IsLoaded());
    EXPECT_EQ(ModTOLV::CurrentEmployeeCode, kClerk);
    ASSERT_FALSE(answers.prompts.isEmpty());
    EXPECT_TRUE(answers.prompts.last().contains("(Patient Ledger)")) << answers.prompts.last().toStdString();
}

// A right the administrator withdraws on another workstation while the clerk works: the command she chooses from a
// main window not yet activated refuses and names the right; the main window's next activation withholds the item,
// and the ledger's next opening its box.
TEST_F(RightsReview, ARightWithdrawnMeanwhileIsRefusedAtOnceAndWithheldAtTheNextActivationAndLoad)
{
    inLedgerOf("0000501", [&](PatientsLedgerBase& w) {
        EXPECT_TRUE(w.chkBadDebt->isEnabled());
        w.Unload();
    });
    frmMain& main = frmMain::Default();
    ASSERT_TRUE(main.Item("mnuBlocklist")->isEnabled());
    setRights(kAdmin, {{"Blocklist", 0}, {"BadDebt", 0}});

    dialogs.Expect("You are not authorized to use Block / Unblock Patient.")
        .WithStyle(ui::vbInformation)
        .WithTitle("Message");
    support::Trigger(main.Item("mnuBlocklist"));
    dialogs.Verify();
    EXPECT_EQ(modals.Shown("frmBlocklist"), 0);

    QWidget elsewhere; // the clerk works in another program a moment, then comes back
    elsewhere.show();
    support::Activate(&elsewhere);
    support::Activate(&main);
    support::ProcessEvents();
    EXPECT_FALSE(main.Item("mnuBlocklist")->isEnabled());
    EXPECT_FALSE(main.Button(ToolbarButton::Blocklist)->isEnabled());
    inLedgerOf("0000501", [&](PatientsLedgerBase& w) {
        EXPECT_FALSE(w.chkBadDebt->isEnabled());
        w.Unload();
    });
    EXPECT_EQ(ledgersShown(), 2);
}

} // namespace rights_review
