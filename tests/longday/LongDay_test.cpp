#include "app/StartedProgram.h"
#include "core/ActivityLog.h"
#include "ledger/frmPatientsLedger.h"
#include "partition/frmTransferAccount.h"
#include "platform/lang/Amounts.h"
#include "platform/localserver/LocalConnection.h"
#include "platform/localserver/LocalServer.h"
#include "platform/settings/Settings.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QToolButton>

#include <memory>

namespace {

// A clerk's long day on a data folder of the embedded server, the program started on it as main starts it and the
// administrator (00101) logged in: two thousand actions of one log-in, each of which must open or save and be kept
// in the activity log however long the day grows.
class LongDay : public app_tests::StartedProgram {
protected:
    void SetUp() override
    {
        // The day's thousands of commits are not what is looked at here: the folder is in memory where the machine
        // offers it.
        folder_ = QDir(QStringLiteral("/dev/shm")).exists()
                      ? std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/ar-longday-XXXXXX"))
                      : std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(folder_->isValid());
    }
    void TearDown() override
    {
        StartedProgram::TearDown();
        data_.reset();
        qunsetenv("AR_DATA_DIR");
        qunsetenv("AR_FIRST_START");
    }

    void start()
    {
        settings::SetStoreFolder(store_.path());
        qputenv("AR_DATA_DIR", folder_->path().toUtf8());
        qputenv("AR_FIRST_START", "demo"); // the demo hospital, built without asking
        Start();
        data_ = localserver::LocalServer::OpenFolder(folder_->path())->Connect("Billing");
        login_ = scalar("Select LoginDate From Billing..tbBilling_UserLogin Where EmployeeID = '00101' And LogOutDate "
                        "Is Null")
                     .toDateTime();
        stay_ = scalar("Select IDNum From Billing..tbTolvPartition Where AccountNum = 'C0005' And IsPrimary = 0")
                    .toString();
        shareBefore_ = share();
    }

    // The remarks of the administrator's log-in, every row of it in order, as the log viewer reads them.
    QString remarksOfTheLogIn()
    {
        db::Recordset rows = data_->Execute("Billing..sp_Billing_Search_User '2','00101','" +
                                            login_.toString("MM/dd/yyyy hh:mm:ss AP") + "',''");
        QString remarks;
        for (rows_ = 0; !rows.Eof(); rows.MoveNext(), ++rows_) {
            EXPECT_LE(rows.Fields("Remarks").Text().size(), activitylog::RemarksWidth);
            remarks += rows.Fields("Remarks").Text();
        }
        return remarks;
    }
    // The actions the log-in logged: each ends with its own semicolon.
    qsizetype logged() { return remarksOfTheLogIn().count(';'); }

    // Works until two thousand actions are logged: the stay's ledger opened from the searcher, four partition saves
    // made from it, each moving 1.00 more of the hospital bill to the stay's partition account, and closed.
    void workTheDay()
    {
        const auto partition = [=, this](TransferAccountBase& w) {
            saveOneMoreOnTheFirstPartition(w);
            ++saved_;
        };
        modals.On<frmTransferAccount>(partition);
        modals.On<frmTransferAccountV3>(partition);
        while (logged() < kActions) {
            openLedger(stay_, [=, this](PatientsLedgerBase& w) {
                ASSERT_EQ(w.AdmissionNumber, stay_);
                ++opened_;
                for (int save = 0; save < 4 && logged() < kActions; ++save)
                    w.cmdOptions[11]->click();
            });
            // The windows closed are let go of, as between a clerk's clicks.
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // Every ledger opening and every partition save of the day was done and is in the log-in's rows, which the log
    // viewer reads as one log-in.
    void expectEveryActionKept()
    {
        const QString remarks = remarksOfTheLogIn();
        EXPECT_GE(remarks.count(';'), kActions);
        EXPECT_EQ(share(), shareBefore_ + lang::Currency(saved_));
        EXPECT_GT(rows_, 5);
        EXPECT_EQ(remarks.count(activitylog::ContinuedLogText()), rows_ - 1);
        // The ledger reads the stay again after each partition save.
        EXPECT_EQ(remarks.count("Open Patient Info " + stay_ + ";"), opened_ + saved_);
        EXPECT_EQ(remarks.count("Open Partition Account;"), saved_);
        EXPECT_EQ(remarks.count("Account Partition #" + stay_ + ";"), saved_);
    }

    lang::Currency share()
    {
        return lang::CurrencyOrZero(scalar("Select HospBill From Billing..tbTolvPartition Where IDNum = '" + stay_ +
                                           "' And AccountNum = 'C0005'")
                                        .toString());
    }

    static constexpr int kActions = 2000;
    std::unique_ptr<QTemporaryDir> folder_;
    QDateTime login_;
    QString stay_;
    lang::Currency shareBefore_;
    int opened_ = 0;
    int saved_ = 0;
    int rows_ = 0;
};

TEST_F(LongDay, OnANewDataFolderEveryActionOfTheDayIsDoneAndLogged)
{
    start();
    workTheDay();
    expectEveryActionKept();
}

// The folder's log row of the administrator was left open, nearly full, by a session that ended without its exit.
TEST_F(LongDay, OnADataFolderWhoseLogRowIsNearlyFullEveryActionOfTheDayIsDoneAndLogged)
{
    const QString left = "LogIn (TOLV):" + QString(7980, 'x');
    localserver::LocalServer::OpenFolder(folder_->path(), localserver::Seed::Demo)
        ->Connect("Billing")
        ->Execute("Insert Into Billing..tbBilling_UserLogin (LogSequence, EmployeeID, LoginDate, Remarks) Values "
                  "(9001, '00101', '12/01/2026 08:00:00', '" +
                  left + "')");
    start();
    workTheDay();
    expectEveryActionKept();
    EXPECT_EQ(scalar("Select Remarks From Billing..tbBilling_UserLogin Where LogSequence = 9001").toString(), left);
    EXPECT_FALSE(scalar("Select LogOutDate From Billing..tbBilling_UserLogin Where LogSequence = 9001").isNull());
}

} // namespace
