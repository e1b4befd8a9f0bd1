/*
 * Drives the log viewer against a test database and checks both the statements it sends and what
 * its grid and detail boxes then show. A list or search fills the grid, a row click fills the
 * detail boxes and picks the log to print, and printing hands a layout with its parameters to a
 * recorder. Opening and printing also add remarks to the log-in row of the running session, so the
 * window changes data that it lists itself. Tests set the date boxes after opening, because
 * activation resets them.
 */
#include "core/MainWindowFixture.h"
#include "core/frmUserLogs.h"
#include "platform/report/ShowRecorder.h"
#include "platform/ui/FlexGrid.h"
#include "support/PinnedClock.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The typed character is joined to the text of the box and matched without regard to case, so "ad"
// and 'm' find ADMIN1. Rows count from 1, one more than the index in the list, and -1 means that
// no id matches.
TEST(UserLogRowForTypedKey, FindsTheFirstUserIdBeginningWithTheTypedText)
{
    const QStringList ids{"00101", "00123", "00200", "ADMIN1"};
    struct Case {
        const char* box;
        int key;
        int row;
    };
    // Key 8, backspace, adds nothing and takes nothing away: "0012" is still searched as "0012"
    // and gives row 2, where a shortened "001" would have given 00101 in row 1.
    const Case cases[] = {
        {"001", '2', 2}, {"00", '2', 3}, {"ad", 'm', 4}, {"AD", 'x', -1}, {"0012", 8, 2}, {"0", 8, 1}, {"", ' ', -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(userlogs::RowForTypedKey(ids, c.box, c.key), c.row) << c.box << " + " << c.key;
}

// The log viewer on three log rows of two users, on 13 December 2026.
class UserLogs : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Row 8 has no log-out date and lies in November, so only a range that reaches back before
        // December finds it. The third row, LogSequence 1 of user 00123 at 8:00 on the pinned day,
        // is not inserted here.
        exec({"Insert Into Password..tbPasswordMaster (EmployeeID, LastName, FirstName, MiddleName) Values "
              "('00123', 'DELA CRUZ', 'JUAN', 'LOPEZ')",
              "Insert Into Password..tbPasswordMaster (EmployeeID, LastName, FirstName, MiddleName) Values "
              "('00200', 'SANTOS', 'ANA', '')",
              "Insert Into Billing..tbBilling_UserLogin (LogSequence, EmployeeID, LoginDate, LogOutDate, Remarks) "
              "Values (7, '00200', '12/01/2026 07:30:00', '12/01/2026 17:00:00', 'LogIn (TOLV):Click Bad Debt. # "
              "0000501;Exit program;')",
              "Insert Into Billing..tbBilling_UserLogin (LogSequence, EmployeeID, LoginDate, Remarks) "
              "Values (8, '00200', '11/20/2026 07:30:00', 'LogIn (TOLV):')"});
        // The print test expects these three values back, the folder in the layout path and the
        // hospital's name and address as the last two parameters.
        ModTOLV::ReportsFolder = qEnvironmentVariable("AR_SOURCE_DIR") + "/reports\\REPORTS_DEMO";
        ModTOLV::HospitalName = "DEMO GENERAL HOSPITAL";
        ModTOLV::HospitalAddress = "123 Mabini Street";
    }

    // Dates a test needs must be set after this returns and before each list call, since listing
    // puts today back as well.
    frmUserLogs& open()
    {
        frmUserLogs& window = frmUserLogs::Default();
        window.Show(ui::Modeless);
        // Each activation lists the range of the boxes and puts today back into them.
        support::Activate(&window);
        support::ProcessEvents();
        return window;
    }
    // Starts at row 1 because row 0 holds no log; the texts keep the order of the grid, so
    // comparisons check the sorting too.
    QStringList column(ui::FlexGrid& grid, int col)
    {
        QStringList texts;
        for (int row = 1; row < grid.Rows(); ++row)
            texts << grid.TextMatrix(row, col);
        return texts;
    }

    // Built with the fixture, before SetUp runs, so "today" is already fixed when the window first
    // reads it.
    support::PinnedClock clock{QDateTime(QDate(2026, 12, 13), QTime(9, 0))};
};

TEST_F(UserLogs, OpeningLogsItAndListsTheRangeOfTheDateBoxes)
{
    frmUserLogs& window = open();
    EXPECT_EQ(window.Caption(), "User Logs Viewer");
    EXPECT_EQ(scalar("Select Remarks From Billing..tbBilling_UserLogin Where LogSequence = 1").toString(),
              "LogIn (TOLV):Open User Logs;");
    EXPECT_EQ(window.txtStartDate->text(), "12/13/2026");
    EXPECT_TRUE(window.cmdUserID->isChecked());

    window.txtStartDate->setText("12/01/2026");
    // Cleared so that the comparison below sees the statement of RefreshList alone and not those
    // of the opening.
    connection_->Log().Clear();
    window.RefreshList();
    // The end date gets the last moment of its day, so log-ins made during 13 December count. The
    // one of 20 November falls before the start and stays out.
    EXPECT_EQ(sent(), QStringList({"Billing..sp_Billing_Search_User '3','','12/01/2026', '12/13/2026 23:59:59.99'"}));
    EXPECT_EQ(column(*window.gridLog, 1), QStringList({"00200", "00123"}));
    EXPECT_EQ(column(*window.gridLog, 2), QStringList({"SANTOS, ANA", "DELA CRUZ, JUAN LOPEZ"}));
    // Columns 0 and 4 are hidden by a width of zero, yet their texts can still be read; column 0
    // carries the LogSequence.
    EXPECT_EQ(window.gridLog->ColWidth(0), 0);
    EXPECT_EQ(window.gridLog->ColWidth(1), 1500);
    EXPECT_EQ(window.gridLog->ColWidth(4), 0);
    EXPECT_EQ(window.txtStartDate->text(), "12/13/2026"); // back to today

    // REFRESH logs its remark and lists today's log-ins again.
    support::Click(window.cmdClose);
    EXPECT_EQ(column(*window.gridLog, 1), QStringList({"00123"}));
}

TEST_F(UserLogs, SearchesCheckTheRangeAndKeepTheListWhenNothingIsFound)
{
    frmUserLogs& window = open();
    window.txtStartDate->setText("03/02/2026");
    window.txtEndDate->setText("03/01/2026");
    connection_->Log().Clear();
    // The expected message is registered before the click, because the window shows it while the
    // click is being handled.
    dialogs.Expect("Please Check Date Range. StartDate is greater than EndDate!")
        .WithStyle(ui::vbInformation)
        .WithTitle("MESSAGE");
    support::Click(window.cmdSearch);
    EXPECT_TRUE(sent().isEmpty());

    window.txtStartDate->setText("11/01/2026");
    window.txtEndDate->setText("12/31/2026");
    support::Click(window.cmdIDnum);
    window.txtSearch->setText("0000501");
    support::Click(window.cmdSearch);
    // Mode '5' looks in the remarks: only row 7 mentions 0000501.
    EXPECT_EQ(sent().last(), "Billing..sp_Billing_Search_User '5','0000501','11/01/2026', '12/31/2026 23:59:59.99'");
    EXPECT_EQ(column(*window.gridLog, 0), QStringList({"7"}));

    // Enter searches by user id whichever option is chosen.
    window.txtSearch->setText("00200");
    support::Press(window.txtSearch, Qt::Key_Return);
    EXPECT_EQ(sent().last(), "Billing..sp_Billing_Search_User '4','00200','11/01/2026', '12/31/2026 23:59:59.99'");
    // The log-in of 20 November comes before that of 1 December although its sequence number is
    // higher.
    EXPECT_EQ(column(*window.gridLog, 0), QStringList({"8", "7"}));

    dialogs.Expect("No Logs Found on the given date!").WithStyle(ui::vbOKOnly).WithTitle("");
    window.txtSearch->setText("00999");
    support::Press(window.txtSearch, Qt::Key_Return);
    // A search without a result leaves the rows of the search before it in the grid.
    EXPECT_EQ(column(*window.gridLog, 0), QStringList({"8", "7"}));
}

TEST_F(UserLogs, ARowClickShowsTheDetailsOfThatLogIn)
{
    frmUserLogs& window = open();
    window.txtStartDate->setText("12/01/2026");
    window.RefreshList();
    window.gridLog->SetRow(1);
    connection_->Log().Clear();
    window.gridLog_Click();
    // The log-in is looked up by user and log-in time, not by its sequence number.
    EXPECT_EQ(sent(), QStringList({"Billing..sp_Billing_Search_User '2','00200','12/1/2026 7:30:00 AM',''"}));
    EXPECT_EQ(window.txtUserID->text(), "00200");
    EXPECT_EQ(window.txtName->text(), "SANTOS, ANA");
    EXPECT_EQ(window.txtLogin->text(), "12/1/2026 7:30:00 AM");
    EXPECT_EQ(window.txtLogout->text(), "12/1/2026 5:00:00 PM");
    EXPECT_EQ(window.txtActivities->toPlainText(), "LogIn (TOLV):Click Bad Debt. # 0000501;Exit program;");

    // Row 0 is no log: nothing is sent, and the details of the row clicked before are emptied.
    window.gridLog->SetRow(0);
    connection_->Log().Clear();
    window.gridLog_Click();
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_EQ(window.txtUserID->text(), "");
}

// A log-in whose actions went on in a new row once its row was full shows every action, in order, and ends when its
// last row ended.
TEST_F(UserLogs, ALogInThatWentOnInANewRowShowsEveryActionOfIt)
{
    // The remark is now 13 + 7980 = 7993 characters long. The 15 of "Open User Logs;" would make
    // it 8008, so they go into a new row.
    exec({"Update Billing..tbBilling_UserLogin Set Remarks = 'LogIn (TOLV):' + Replicate('x', 7980) Where "
          "LogSequence = 1"});
    frmUserLogs& window = open(); // its own remark has no room left in the row
    ASSERT_EQ(scalar("Select count(*) From Billing..tbBilling_UserLogin Where EmployeeID = '00123'").toInt(), 2);
    window.gridLog->SetRow(1);
    ASSERT_EQ(window.gridLog->TextMatrix(1, 1), "00123");
    window.gridLog_Click();
    EXPECT_EQ(window.txtLogin->text(), "12/13/2026 8:00:00 AM");
    // Still empty, because the last row of this log-in has no log-out date.
    EXPECT_EQ(window.txtLogout->text(), "");
    EXPECT_EQ(window.txtActivities->toPlainText(),
              "LogIn (TOLV):" + QString(7980, 'x') + "LogIn (TOLV) continued:Open User Logs;");
}

TEST_F(UserLogs, PrintsTheChosenLogsThroughTheUserLogsLayout)
{
    frmUserLogs& window = open();
    window.txtStartDate->setText("12/01/2026");
    window.RefreshList();
    report::ShowRecorder shows;

    support::Click(window.cmdPrint);
    dialogs.Expect("Cannot Print Your Request because you did not choose any user.").WithTitle("Message");
    support::Click(window.optSelect);
    // No row has been clicked since the list was filled, so printing the selection is refused and
    // no report is shown.
    support::Click(window.cmdPrint1);
    EXPECT_TRUE(shows.Records().isEmpty());

    window.gridLog->SetRow(1);
    window.gridLog_Click();
    support::Click(window.cmdPrint1);
    ASSERT_EQ(shows.Records().size(), 1);
    const report::ShowRecord& selected = shows.Records().last();
    EXPECT_EQ(selected.layoutPath, ModTOLV::ReportsFolder + "\\listuserlogs.rpt");
    // "2" prints the one log whose sequence, 7, follows; the two date parameters stay empty.
    EXPECT_EQ(selected.parameters, QVariantList({"2", "7", "", "", "DEMO GENERAL HOSPITAL", "123 Mabini Street"}));
    EXPECT_EQ(selected.caption, "User Logs");
    EXPECT_FALSE(selected.showGroupTree);
    EXPECT_FALSE(selected.directPrint);
    EXPECT_TRUE(selected.modalViewer);
    EXPECT_FALSE(window.frPrint->isVisible());

    support::Click(window.cmdPrint);
    support::Click(window.optAll);
    support::Click(window.cmdPrint1);
    // "3" prints by date range and leaves the sequence empty. The range is today's, although the
    // grid was listed from 1 December, because RefreshList has reset the boxes.
    EXPECT_EQ(shows.Records().last().parameters, QVariantList({"3", "", "12/13/2026", "12/13/2026 23:59:59.99",
                                                               "DEMO GENERAL HOSPITAL", "123 Mabini Street"}));
    // Only the end is compared, since the remark of this row already begins with the log-in and
    // the opening of the window.
    EXPECT_TRUE(scalar("Select Remarks From Billing..tbBilling_UserLogin Where LogSequence = 1")
                    .toString()
                    .endsWith(" Print User Logs;Click print User Logs; Print User Logs;Click print User Logs;"));
}

} // namespace
