/*
 * Covers two things that share the main window fixture: the log of user actions and the patient
 * picker. The log tests follow Update_LogFile as it locks the user's open log-in row, reads its
 * remarks and writes them back with the action added, all in one transaction, and as it moves on
 * to further rows when one is full. The picker tests seed two patients and let a handler act in
 * the window that SearchPatient opens. The chosen patient is then read from the fields of
 * clsPatientList.
 */
#include "core/ActivityLog.h"
#include "core/MainWindowFixture.h"
#include "lookup/clsPatientList.h"
#include "lookup/frmPatientList.h"
#include "platform/localserver/Registry.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace localserver::procedures {
// Declared here so that a test that removes the procedure can register it again itself.
void Register_Billing_sp_Billing_UpdateLogRemarks();
} // namespace localserver::procedures

namespace {

using ActivityLog = MainWindowTest;

TEST_F(ActivityLog, AppendsTheActionToTheOpenRowInsideOneTransaction)
{
    ModTOLV::ActivityLog().Update_LogFile("00123", "Open User Logs;");
    // Setting Remarks to itself changes no data, but inside the transaction it locks the row
    // before the read. Without it another session could append between the read and the rewrite,
    // and its text would be lost.
    EXPECT_EQ(sent(), QStringList({"BEGIN TRANSACTION",
                                   "Update Billing..tbBilling_UserLogin Set Remarks = Remarks Where EmployeeID = "
                                   "'00123' and LogOutDate is null",
                                   "Select Remarks From Billing..tbBilling_UserLogin Where EmployeeID = '00123' and "
                                   "LogOutDate is null;",
                                   "Billing..sp_Billing_UpdateLogRemarks '00123', 'LogIn (TOLV):Open User Logs;'",
                                   "COMMIT TRANSACTION"}));
    // The new action goes directly behind the old text with no separator added, so each action
    // brings its own semicolon.
    ModTOLV::ActivityLog().Update_LogFile("00123", "Click print User Logs;");
    EXPECT_EQ(scalar("Select Remarks From Billing..tbBilling_UserLogin").toString(),
              "LogIn (TOLV):Open User Logs;Click print User Logs;");
    // Both calls must return the same object, hence the comparison of addresses.
    EXPECT_EQ(&ModTOLV::ActivityLog(), &ModTOLV::ActivityLog());
}

TEST_F(ActivityLog, NullRemarksNoOpenRowAndSeveralOpenRows)
{
    // This leaves user 00123 with one open row whose remarks are NULL and user 00777 with two open
    // rows.
    exec({"Update Billing..tbBilling_UserLogin Set Remarks = NULL",
          "Insert Into Billing..tbBilling_UserLogin (LogSequence, EmployeeID, LoginDate, Remarks) Values "
          "(2, '00777', '12/13/2026 08:00:00', 'first')",
          "Insert Into Billing..tbBilling_UserLogin (LogSequence, EmployeeID, LoginDate, Remarks) Values "
          "(3, '00777', '12/13/2026 09:00:00', 'second')"});
    ModTOLV::ActivityLog().Update_LogFile("00123", "Exit program;");
    // NULL remarks count as empty text, so the row ends up holding the action alone.
    EXPECT_EQ(scalar("Select Remarks From Billing..tbBilling_UserLogin Where LogSequence = 1").toString(),
              "Exit program;");

    // No open row: the procedure is still called, with an empty text.
    ModTOLV::ActivityLog().Update_LogFile("00999", "Click Remove;");
    // The commit is the last statement sent, so the procedure call is the one before it.
    EXPECT_EQ(sent().at(sent().size() - 2), "Billing..sp_Billing_UpdateLogRemarks '00999', ''");

    ModTOLV::ActivityLog().Update_LogFile("00777", "Click Remove;");
    // Of the two open rows only sequence 2 receives the action; its text must not be copied over
    // the one in sequence 3.
    EXPECT_EQ(scalar("Select Remarks From Billing..tbBilling_UserLogin Where LogSequence = 2").toString(),
              "firstClick Remove;");
    EXPECT_EQ(scalar("Select Remarks From Billing..tbBilling_UserLogin Where LogSequence = 3").toString(), "second");
}

TEST_F(ActivityLog, AFailedRewritePassesTheErrorOnAndLeavesTheRowAsItWas)
{
    // With the procedure gone the failure comes after the lock and the read, in the middle of the
    // transaction. The class has to roll back before it passes the error on, or the connection
    // would stay at transaction level 1.
    localserver::Registry::Remove("Billing", "sp_Billing_UpdateLogRemarks");
    EXPECT_ANY_THROW(ModTOLV::ActivityLog().Update_LogFile("00123", "Exit program;"));
    // The registry is shared by the whole process, so the procedure must be back before another
    // test writes to the log.
    localserver::procedures::Register_Billing_sp_Billing_UpdateLogRemarks();
    EXPECT_EQ(connection_->TransactionLevel(), 0);
    EXPECT_EQ(sent().last(), "ROLLBACK TRANSACTION");
    EXPECT_EQ(scalar("Select Remarks From Billing..tbBilling_UserLogin").toString(), "LogIn (TOLV):");
}

// An action the open row has no room for goes on in a new row of the same log-in: the full row is closed as it
// stands and the new one carries the same log-in time; an action that fits to the last character stays.
TEST_F(ActivityLog, AnActionTheRowHasNoRoomForGoesOnInANewRowOfTheSameLogIn)
{
    const QString action = "Open Patient Info 0000501;";
    // The action has 26 characters. The first length leaves exactly 26 free, so the row ends full
    // to the last character; the second leaves one free and forces a new row.
    for (const int stored : {activitylog::RemarksWidth - int(action.size()), activitylog::RemarksWidth - 1}) {
        SCOPED_TRACE(stored);
        // Each round starts again from a single open row. The 13 is the length of "LogIn (TOLV):",
        // so the remarks come out exactly as long as the wanted length.
        exec({"Delete From Billing..tbBilling_UserLogin Where LogSequence > 1",
              "Update Billing..tbBilling_UserLogin Set LogOutDate = NULL, Remarks = 'LogIn (TOLV):' + "
              "Replicate('x', " +
                  QString::number(stored - 13) + ")"});
        const QString before = scalar("Select Remarks From Billing..tbBilling_UserLogin").toString();
        connection_->Log().Clear();
        ModTOLV::ActivityLog().Update_LogFile("00123", action);
        if (stored + action.size() <= activitylog::RemarksWidth) {
            EXPECT_EQ(scalar("Select count(*) From Billing..tbBilling_UserLogin").toInt(), 1);
            EXPECT_EQ(scalar("Select Remarks From Billing..tbBilling_UserLogin").toString(), before + action);
            continue;
        }
        // The log-in time is read before the full row is closed, because the new row has to repeat
        // it. The next sequence is the highest plus one, here 1 + 1 = 2. The remarks are then read
        // a second time, since the open row is now the new one and its text begins with the
        // continuation mark.
        EXPECT_EQ(sent(),
                  QStringList({"BEGIN TRANSACTION", activitylog::LockOpenRowsStatement("00123"),
                               activitylog::OpenLogRemarksQuery("00123"), activitylog::OpenLogLoginQuery("00123"),
                               "Billing..SP_Billing_UserLogin_Update '00123'",
                               "Select Max(logsequence) + 1  as LogSequence from Billing..tbBilling_UserLogin "
                               "WITH(NOLOCK)",
                               "Billing..SP_Billing_UserLogin '2','00123', 'LogIn (TOLV) continued:', "
                               "'12/13/2026 8:00:00 AM', ''",
                               activitylog::OpenLogRemarksQuery("00123"),
                               "Billing..sp_Billing_UpdateLogRemarks '00123', 'LogIn (TOLV) continued:" + action + "'",
                               "COMMIT TRANSACTION"}));
        // One character was still free, but an action that fits in a row of its own moves there
        // whole, so the full row keeps its text unchanged.
        EXPECT_EQ(scalar("Select Remarks From Billing..tbBilling_UserLogin Where LogSequence = 1").toString(), before);
        EXPECT_FALSE(scalar("Select LogOutDate From Billing..tbBilling_UserLogin Where LogSequence = 1").isNull());
        EXPECT_EQ(scalar("Select LoginDate From Billing..tbBilling_UserLogin Where LogSequence = 2"),
                  scalar("Select LoginDate From Billing..tbBilling_UserLogin Where LogSequence = 1"));
        EXPECT_TRUE(scalar("Select LogOutDate From Billing..tbBilling_UserLogin Where LogSequence = 2").isNull());
    }
}

// An action longer than a row fills the open row and goes on in as many rows as it needs; read in order, the rows
// hold every character of it.
TEST_F(ActivityLog, AnActionLongerThanARowIsKeptWholeAcrossRows)
{
    QString action;
    // The length is chosen to need three rows. The first two lose 13 and 23 characters to their
    // opening texts and so take 36 less than two full widths; at least 536 characters remain for
    // the third.
    for (int n = 0; action.size() < 2 * activitylog::RemarksWidth + 500; ++n)
        action += QStringLiteral("Partition Account #%1: C0005;").arg(n);
    ModTOLV::ActivityLog().Update_LogFile("00123", action);
    db::Recordset rows =
        connection_->Execute("Select Remarks, LogOutDate From Billing..tbBilling_UserLogin Order By LogSequence");
    QString kept;
    int count = 0;
    for (; !rows.Eof(); rows.MoveNext(), ++count) {
        const QString remarks = rows.Fields("Remarks").Text();
        EXPECT_LE(remarks.size(), activitylog::RemarksWidth);
        // Only the last row may still be open; every row before it must have been closed when its
        // successor was added.
        EXPECT_EQ(rows.Fields("LogOutDate").IsNull(), rows.AbsolutePosition() == rows.RecordCount());
        // Rows after the first begin with the continuation mark, which is cut off so that the
        // joined text can be compared with the action.
        kept += count == 0 ? remarks : remarks.mid(activitylog::ContinuedLogText().size());
    }
    EXPECT_EQ(count, 3);
    EXPECT_EQ(kept, "LogIn (TOLV):" + action);
}

// The patient picker on two patients of the master file.
class PatientPicker : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Both last names begin with DELA, so one search finds both patients and the test has a
        // real choice to make.
        exec({"Insert Into Patient_Data..tbMaster (HospNum, LastName, FirstName, MiddleName, BirthDate) Values "
              "('00001001', 'DELA CRUZ', 'JUAN', 'LOPEZ', '01/15/1970')",
              "Insert Into Patient_Data..tbMaster (HospNum, LastName, FirstName, MiddleName, BirthDate) Values "
              "('00001003', 'DELA PAZ', 'ANA', 'REYES', '03/03/1990')"});
    }
};

TEST_F(PatientPicker, PicksTheSelectedPatientOfTheSearch)
{
    modals.On<frmPatientList>([](frmPatientList& picker) {
        EXPECT_EQ(picker.txtSearch->text(), "DELA");
        ASSERT_EQ(picker.lvwLookUp->topLevelItemCount(), 2);
        // Tree items count from 0, so item 1 is the second patient, DELA PAZ.
        picker.lvwLookUp->setCurrentItem(picker.lvwLookUp->topLevelItem(1));
        support::Click(picker.cmdSelect);
    });
    clsPatientList list;
    ASSERT_TRUE(list.SearchPatient("DELA"));
    EXPECT_EQ(sent().first(), "Billing..sp_TOLV_LoadMasterFile 'DELA', '', ''");
    EXPECT_EQ(list.HospNum, "00001003");
    EXPECT_EQ(list.LastName, "DELA PAZ");
    EXPECT_EQ(list.FirstName, "ANA");
    EXPECT_EQ(list.MiddleName, "REYES");
}

TEST_F(PatientPicker, CancelAndAFruitlessSearchPickNobody)
{
    modals.On<frmPatientList>([](frmPatientList& picker) { support::Click(picker.cmdCancel); });
    clsPatientList list;
    // After a cancel LastName still holds the typed text, so only the false result and the empty
    // HospNum tell that nobody was picked.
    EXPECT_FALSE(list.SearchPatient("DELA"));
    EXPECT_EQ(list.LastName, "DELA");
    EXPECT_EQ(list.HospNum, "");

    modals.On<frmPatientList>([this](frmPatientList& picker) {
        // The search that opened the window is already in the log; clearing it here leaves only
        // what the find button sends. A blank text must send nothing.
        connection_->Log().Clear();
        picker.txtSearch->setText("   ");
        support::Click(picker.cmdFind);
        EXPECT_TRUE(sent().isEmpty());
        picker.txtSearch->setText("ZZZ");
        support::Click(picker.cmdFind);
        EXPECT_FALSE(picker.lvwLookUp->isEnabled());
        EXPECT_EQ(picker.lvwLookUp->topLevelItemCount(), 2); // the old rows stay
        // The list still shows two rows from the earlier search, but while it is disabled the
        // button must not hand over one of them.
        support::Click(picker.cmdSelect);
    });
    EXPECT_FALSE(list.SearchPatient("DELA"));
    EXPECT_EQ(list.HospNum, "");
}

} // namespace
