#include "StartedProgram.h"
#include "core/ActivityLog.h"
#include "doctors/frmMedicalStaffBenefits.h"
#include "partition/frmTransferAccount.h"
#include "platform/components/CurrentUser.h"
#include "platform/components/frmCodeList.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Clock.h"
#include "platform/localserver/LocalServer.h"
#include "platform/ui/FlexGrid.h"
#include "posting/frmTransactionEntry.h"
#include "rentals/frmIndividualAssess.h"
#include "support/UiDriver.h"
#include "support/db/EmbeddedDatabase.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace longday_review {

// A clerk's day on the demo hospital through the windows: ledgers opened from the searcher, partition saves, the
// program left and started again, a session that ends without its exit, a second workstation of the same log-in;
// and the keyboard of the busy windows. What is read back is what the database keeps in the log rows.
class LongDayReview : public app_tests::StartedProgram {
protected:
    void SetUp() override
    {
        StartedProgram::SetUp();
        stay_ = scalar("Select IDNum From Billing..tbTolvPartition Where AccountNum = 'C0005' And IsPrimary = 0")
                    .toString();
        ASSERT_FALSE(stay_.isEmpty());
    }

    struct LogRow {
        int sequence = 0;
        QString remarks;
        bool open = false;
    };
    // The administrator's log rows, in the order they were opened.
    std::vector<LogRow> logRows()
    {
        std::vector<LogRow> rows;
        db::Recordset rs = data_->Execute("Select LogSequence, Remarks, LogOutDate From Billing..tbBilling_UserLogin "
                                          "Where EmployeeID = '00101' Order By LogSequence");
        for (; !rs.Eof(); rs.MoveNext())
            rows.push_back({rs.Fields("LogSequence").Value().toInt(), rs.Fields("Remarks").Text(),
                            rs.Fields("LogOutDate").Value().isNull()});
        return rows;
    }
    std::vector<LogRow> openRows()
    {
        std::vector<LogRow> open;
        for (const LogRow& row : logRows())
            if (row.open)
                open.push_back(row);
        return open;
    }
    static void expectWithinTheColumn(const std::vector<LogRow>& rows)
    {
        for (const LogRow& row : rows)
            EXPECT_LE(row.remarks.size(), activitylog::RemarksWidth) << row.sequence;
    }

    // Opens the stay's ledger from the searcher `times` times, closing it each time.
    void openTheLedger(int times)
    {
        for (int i = 0; i < times; ++i) {
            openLedger(stay_, [stay = stay_](PatientsLedgerBase& w) { EXPECT_EQ(w.AdmissionNumber, stay); });
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    QString opening() const { return "Open Patient Info " + stay_ + ";"; }

    // The program started again on the same data, the administrator logging in; `exitFirst` answers Yes to the exit
    // question first, as a clerk leaving the program; without it the last session ended as a crash ends it.
    void startAgain(bool exitFirst)
    {
        if (exitFirst && frmMain::Default().IsLoaded()) {
            dialogs.Expect("Are you sure you wan tto exit?").Answer(ui::vbYes);
            EXPECT_TRUE(ui::UnloadAllForms());
        }
        ui::DestroyDefaultInstances();
        modals.On<components::frmLogin>([](components::frmLogin& login) {
            login.txtUserName->clear();
            login.txtPassword->clear();
            QTest::keyClicks(login.txtUserName, "ADMIN");
            QTest::keyClicks(login.txtPassword, "admin123");
            login.cmdOK->click();
        });
        ModTOLV::Main();
        ASSERT_TRUE(frmMain::Default().IsLoaded());
    }

    // The name of the control that has the focus, a picker standing for its own box.
    static QString focused(QWidget& w)
    {
        QWidget* f = w.focusWidget();
        if (f && f->parentWidget() && qobject_cast<ui::DatePicker*>(f->parentWidget()))
            f = f->parentWidget();
        return f ? f->objectName() : QString();
    }

    QString stay_;
};

// Ledger openings, the program left with its exit and started again: the first log-in's row is closed with every
// action of it and "Exit program;", the next log-in's actions go to a row of their own, and the closed row does not
// grow.
TEST_F(LongDayReview, LeavingAndStartingAgainClosesTheRowWithEveryActionAndTheNextLogInGoesOnInItsOwn)
{
    const std::vector<LogRow> before = openRows();
    ASSERT_EQ(before.size(), 1u);
    openTheLedger(20);
    startAgain(true);
    const std::vector<LogRow> all = logRows();
    const auto first =
        std::find_if(all.begin(), all.end(), [&](const LogRow& r) { return r.sequence == before[0].sequence; });
    ASSERT_NE(first, all.end());
    EXPECT_FALSE(first->open);
    EXPECT_EQ(first->remarks.count(opening()), 20);
    EXPECT_TRUE(first->remarks.endsWith("Exit program;")) << first->remarks.right(60).toStdString();

    openTheLedger(3);
    const std::vector<LogRow> open = openRows();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_NE(open[0].sequence, before[0].sequence);
    EXPECT_EQ(open[0].remarks.count(opening()), 3);
    for (const LogRow& row : logRows())
        if (row.sequence == before[0].sequence)
            EXPECT_EQ(row.remarks, first->remarks);
    expectWithinTheColumn(logRows());
}

// A session that ends as a crash ends it (no exit, no log-out) and a new log-in: the crashed session's row is closed
// as it was left and does not grow; the new session's actions are all in its own open row.
TEST_F(LongDayReview, ARowLeftOpenByACrashIsClosedAtTheNextLogInAndDoesNotGrow)
{
    openTheLedger(25);
    const std::vector<LogRow> crashed = openRows();
    ASSERT_EQ(crashed.size(), 1u);
    startAgain(false);
    openTheLedger(10);
    startAgain(false);
    openTheLedger(5);
    const std::vector<LogRow> all = logRows();
    std::vector<LogRow> open;
    for (const LogRow& row : all) {
        if (row.sequence == crashed[0].sequence) {
            EXPECT_FALSE(row.open);
            EXPECT_EQ(row.remarks, crashed[0].remarks);
        }
        if (row.open)
            open.push_back(row);
    }
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].remarks.count(opening()), 5);
    // Every opening of the three sessions is kept once.
    qsizetype kept = 0;
    for (const LogRow& row : all)
        kept += row.remarks.count(opening());
    EXPECT_EQ(kept, 25 + 10 + 5);
    expectWithinTheColumn(all);
}

// A crashed session of yesterday left its row open and full to the column: the next log-in and its whole day of
// ledger openings and partition saves go on, every action kept, no row beyond its column, and the full row unchanged.
TEST_F(LongDayReview, AFullRowLeftOpenByACrashNeitherStopsNorGrowsAcrossTheNextSession)
{
    const QString full = "LogIn (TOLV):" + QString(activitylog::RemarksWidth - 13, 'x');
    data_->Execute("Insert Into Billing..tbBilling_UserLogin (LogSequence, EmployeeID, LoginDate, Remarks) Values "
                   "(9001, '00101', '12/01/2026 08:00:00', " +
                   db::Quote(full) + ")");
    startAgain(false);
    const auto saves = std::make_shared<int>(0);
    const auto partition = [saves, this](TransferAccountBase& w) {
        saveOneMoreOnTheFirstPartition(w);
        ++*saves;
    };
    modals.On<frmTransferAccount>(partition);
    modals.On<frmTransferAccountV3>(partition);
    for (int day = 0; day < 30; ++day) {
        openLedger(stay_, [](PatientsLedgerBase& w) {
            w.cmdOptions[11]->click();
            w.cmdOptions[11]->click();
        });
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(*saves, 60);
    const std::vector<LogRow> all = logRows();
    qsizetype opened = 0, saved = 0;
    for (const LogRow& row : all) {
        if (row.sequence == 9001) {
            EXPECT_EQ(row.remarks, full);
            EXPECT_FALSE(row.open);
        }
        opened += row.remarks.count(opening());
        saved += row.remarks.count("Account Partition #" + stay_ + ";");
    }
    // Each save reads the stay again in the ledger.
    EXPECT_EQ(opened, 30 + *saves);
    EXPECT_EQ(saved, *saves);
    EXPECT_EQ(openRows().size(), 1u);
    expectWithinTheColumn(all);
}

// The same clerk logs in on a second workstation while the first works on, and both open ledgers in turn: the second
// log-in closes the first's row as it stood, and every action of both workstations after it is kept in the one open
// row, within its column.
TEST_F(LongDayReview, TheSameLogInOnTwoWorkstationsKeepsEveryActionOfBothInOneOpenRow)
{
    openTheLedger(5);
    const std::vector<LogRow> first = openRows();
    ASSERT_EQ(first.size(), 1u);
    std::shared_ptr<db::Connection> second(server_->Connect("Billing").release());
    const components::UserIdentity admin{
        "00101", "SYSTEM ADMINISTRATOR", "Credit and Collection Head", "(local)", "ADMIN", true};
    // The second workstation's start: the log-in, then its log row opened as the program's start opens it.
    components::clsCurrentUser there;
    there.SetPasswordDeptCode("7");
    QString reason;
    ASSERT_TRUE(there.LogInOn(second, "ADMIN", "admin123", &reason)) << reason.toStdString();
    support::AsClerk(second, admin, [second] {
        ModTOLV::OpenLogRow(*second, "00101", "LogIn (TOLV):", ModTOLV::GeneralDateText(lang::Now()));
    });
    for (int turn = 0; turn < 20; ++turn) {
        openTheLedger(1);
        support::AsClerk(second, admin, [this] { openTheLedger(1); });
    }
    const std::vector<LogRow> open = openRows();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].remarks.count(opening()), 40);
    for (const LogRow& row : logRows())
        if (row.sequence == first[0].sequence) {
            EXPECT_EQ(row.remarks, first[0].remarks);
            EXPECT_FALSE(row.open);
        }
    expectWithinTheColumn(logRows());
}

// The partition window opened from the ledger, worked with the keyboard: the partition account typed over with a code
// that does not exist is refused when Tab leaves its box and the focus stays in that box; Escape then closes the
// window as its Cancel does, saving nothing and logging no partition.
TEST_F(LongDayReview, ThePartitionWindowKeepsTheFocusOnARefusedAccountAndEscapeSavesNothing)
{
    const auto partitionRows = [this] {
        return scalar("Select count(*) From Billing..tbTolvPartition Where IDNum = " + db::Quote(stay_)).toInt();
    };
    const int before = partitionRows();
    const auto accounts = [this] {
        return scalar("Select count(*) From Billing..tbTolvPartition Where IDNum = " + db::Quote(stay_) +
                      " And AccountNum = 'ZZ999'")
            .toInt();
    };
    const auto focusStayed = std::make_shared<bool>(false);
    const auto closed = std::make_shared<bool>(false);
    const auto tried = std::make_shared<bool>(false);
    const auto partition = [=, this](TransferAccountBase& w) {
        support::Activate(&w);
        QLineEdit* box = nullptr;
        for (int slot : w.Spec().partitionSlots)
            if (!box && w.txtAccount.Contains(slot) && w.txtAccount[slot]->isVisible() &&
                w.txtAccount[slot]->isEnabled() && !w.txtAccount[slot]->isReadOnly())
                box = w.txtAccount[slot];
        if (!box) {
            w.Unload();
            return;
        }
        *tried = true;
        support::Focus(box);
        box->selectAll();
        support::Type(box, "ZZ999");
        dialogs.Expect("Account Code does not exist...");
        support::Press(box, Qt::Key_Tab);
        *focusStayed = w.focusWidget() == box;
        support::Press(w.focusWidget(), Qt::Key_Escape);
        *closed = !w.IsLoaded();
        if (w.IsLoaded())
            w.Unload();
    };
    modals.On<frmTransferAccount>(partition);
    modals.On<frmTransferAccountV3>(partition);
    modals.On<components::frmCodeList>([](components::frmCodeList& list) { list.cmdCancel->click(); });
    openLedger(stay_, [](PatientsLedgerBase& w) { w.cmdOptions[11]->click(); });
    ASSERT_TRUE(*tried);
    dialogs.Verify();
    EXPECT_TRUE(*focusStayed);
    EXPECT_TRUE(*closed);
    EXPECT_EQ(partitionRows(), before);
    EXPECT_EQ(accounts(), 0);
    EXPECT_EQ(openRows().at(0).remarks.count("Account Partition #" + stay_ + ";"), 0);
}

// The commission and benefits windows walked with the keyboard: Enter goes from each box to the next control in the
// window's order, and Yes to "Invalid Code entered! Do you wish to continue?" keeps the typed item and lets the focus
// go on to the control after the item box, not back four controls to OK.
TEST_F(LongDayReview, TheBenefitsAndCommissionWindowsFollowTheirOrderAndYesOnAnInvalidItemGoesOn)
{
    modals.On<components::frmCodeList>([](components::frmCodeList& list) { list.cmdCancel->click(); });
    const auto enterWalk = std::make_shared<QStringList>();
    const auto afterYes = std::make_shared<QString>();
    const auto afterNo = std::make_shared<QString>();
    const auto kept = std::make_shared<QString>();
    modals.On<frmMedicalStaffBenefits>([=, this](frmMedicalStaffBenefits& w) {
        support::Activate(&w);
        support::Focus(w.dtpPeriod[0]);
        enterWalk->clear();
        for (int step = 0; step < 3; ++step) {
            *enterWalk << focused(w);
            QTest::keyClick(w.focusWidget(), Qt::Key_Return);
        }
        *enterWalk << focused(w);
        if (w.txtItemID->isVisible()) {
            support::Focus(w.txtItemID);
            support::Type(w.txtItemID, "ZZZ");
            dialogs.Expect("Invalid Code entered! Do you wish to continue?").Answer(ui::vbNo);
            support::Press(w.txtItemID, Qt::Key_Tab);
            *afterNo = focused(w);
            dialogs.Expect("Invalid Code entered! Do you wish to continue?").Answer(ui::vbYes);
            support::Press(w.txtItemID, Qt::Key_Tab);
            *afterYes = focused(w);
            *kept = w.txtItemID->text();
        }
        w.cmdCancel->click();
    });
    openers::FindCommand("mnuMedicalStaffBenefits")();
    EXPECT_EQ(*enterWalk, QStringList({"dtpPeriod0", "dtpPeriod1", "txtRevenueID", "cmdOK"}));
    for (const char* command : {"mnuDoctorCommissionOthers", "mnuDoctorCommissionReprint"}) {
        SCOPED_TRACE(command);
        afterYes->clear();
        openers::FindCommand(command)();
        dialogs.Verify();
        EXPECT_EQ(*afterNo, "txtItemID");
        EXPECT_EQ(*afterYes, "cmdSearchItem");
        EXPECT_EQ(*kept, "ZZZ");
    }
}

// The rentals assessment window from the main window: its entry grid is a Tab stop, and Tab from the remarks box
// reaches the grid's first line, then the Save button.
TEST_F(LongDayReview, TabInTheAssessmentWindowReachesItsEntryGrid)
{
    const auto walked = std::make_shared<QStringList>();
    const auto gridTakesTab = std::make_shared<bool>(false);
    modals.On<frmIndividualAssess>([=](frmIndividualAssess& w) {
        support::Activate(&w);
        *gridTakesTab = (w.grdEntry->focusPolicy() & Qt::TabFocus) != 0;
        support::Focus(w.txtRemarks);
        for (int step = 0; step < 3; ++step) {
            *walked << focused(w);
            QTest::keyClick(w.focusWidget(), Qt::Key_Tab);
        }
        w.Unload();
    });
    openers::FindCommand("mnuIndividualAssess")();
    EXPECT_TRUE(*gridTakesTab);
    ASSERT_EQ(walked->size(), 3);
    EXPECT_EQ(walked->at(0), "txtRemarks");
    EXPECT_TRUE(walked->at(1) == "txtEntry" || walked->at(1) == "grdEntry") << walked->join(",").toStdString();
    EXPECT_EQ(walked->at(2), "cmdSave");
}

// The entry window from the ledger's toolbar and the ledger itself, left with Escape as a clerk leaves them: each
// closes at once, the entry window posting nothing, and the ledger comes back to the searcher.
TEST_F(LongDayReview, EscapeLeavesTheEntryWindowAndThenTheLedgerPostingNothing)
{
    const auto lines = [this] {
        return scalar("Select count(*) From Billing..tbBillDailyBill Where IDNum = " + db::Quote(stay_)).toInt();
    };
    const int before = lines();
    const auto entryClosed = std::make_shared<bool>(false);
    const auto ledgerClosed = std::make_shared<bool>(false);
    modals.On<frmTransactionEntry>([entryClosed](frmTransactionEntry& w) {
        support::Activate(&w);
        support::Press(w.focusWidget() ? w.focusWidget() : &w, Qt::Key_Escape);
        *entryClosed = !w.IsLoaded();
        if (w.IsLoaded())
            w.Unload();
    });
    openLedger(stay_, [ledgerClosed](PatientsLedgerBase& w) {
        w.cmdOptions[3]->click();
        support::Activate(&w);
        support::Press(w.focusWidget() ? w.focusWidget() : &w, Qt::Key_Escape);
        *ledgerClosed = !w.IsLoaded();
    });
    EXPECT_EQ(modals.Shown<frmTransactionEntry>(), 1);
    EXPECT_TRUE(*entryClosed);
    EXPECT_TRUE(*ledgerClosed);
    EXPECT_EQ(lines(), before);
}

} // namespace longday_review
