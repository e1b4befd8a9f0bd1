#include "platform/ui/LockWaitNotice.h"

#include "platform/localserver/LocalConnection.h"
#include "platform/localserver/LocalServer.h"
#include "platform/ui/Guard.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using localserver::LocalServer;

// Two workstations on one data folder: the other one's save holds the data while ours waits for it.
class LockWait : public ::testing::Test {
protected:
    void SetUp() override
    {
        other = LocalServer::OpenFolder(folder.path())->Connect();
        other->RunNative("CREATE TABLE Billing.tbShared (Code varchar(10))");
        ours = LocalServer::OpenFolder(folder.path())->Connect();
        previous = db::InstallLockWaitListener(&notice);
        other->BeginTrans();
        other->Execute("INSERT INTO Billing..tbShared (Code) VALUES ('X')");
    }
    void TearDown() override { db::InstallLockWaitListener(previous); }

    // Our save, as a clerk's click runs it.
    void save()
    {
        ui::Guard([this] {
            ours->BeginTrans();
            ours->Execute("INSERT INTO Billing..tbShared (Code) VALUES ('A')");
            ours->CommitTrans();
        });
    }
    qlonglong rows() { return ours->Execute("Select count(*) from Billing..tbShared").Fields(0).Value().toLongLong(); }
    static bool busyPointer()
    {
        return QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    }

    QTemporaryDir folder;
    std::unique_ptr<localserver::LocalConnection> other;
    std::unique_ptr<localserver::LocalConnection> ours;
    ui::LockWaitNotice notice;
    db::LockWaitListener* previous = nullptr;
    // The timers of a test die with it: a save that does not wait (the notice broken) ends the test
    // before they fire, and they must not fire later into a test that is gone.
    QObject alive;
};

TEST_F(LockWait, TheBusyPointerComesAtOnceTheNoticeAfterAMomentAndBothGoWhenTheOtherSaveEnds)
{
    // Well past the other save's end; short enough that a notice that lets nothing run fails the test soon.
    ours->SetCommandTimeout(15);
    bool pointerEarly = false;
    bool noticeEarly = true;
    QTimer::singleShot(300, &alive, [&] {
        pointerEarly = busyPointer();
        noticeEarly = notice.Notice() != nullptr;
    });
    QString shown;
    QTimer::singleShot(int(ui::LockWaitNoticeDelayMs) + 500, &alive, [&] {
        if (notice.Notice() && notice.Notice()->isVisible())
            shown = notice.Notice()->text();
        other->CommitTrans();
    });
    save();

    EXPECT_TRUE(pointerEarly);
    EXPECT_FALSE(noticeEarly);
    EXPECT_EQ(shown, "Waiting for another workstation…");
    EXPECT_EQ(notice.Notice(), nullptr);
    EXPECT_FALSE(busyPointer());
    EXPECT_EQ(rows(), 2);
}

TEST_F(LockWait, ASaveStillWaitingAtTheTimeOutIsShownAsAnErrorAndSavesNothing)
{
    ours->SetCommandTimeout(2);
    support::ScriptedDialogs dialogs;
    dialogs
        .Expect("Another workstation kept the data busy for more than 2 seconds, so this could not be done. Please "
                "try again.")
        .WithStyle(ui::vbCritical);
    bool noticeUp = false;
    QTimer::singleShot(int(ui::LockWaitNoticeDelayMs) + 200, &alive, [&] { noticeUp = notice.Notice() != nullptr; });
    save();

    EXPECT_TRUE(noticeUp);
    EXPECT_EQ(notice.Notice(), nullptr);
    EXPECT_FALSE(busyPointer());
    other->RollbackTrans();
    EXPECT_EQ(rows(), 0);
}

} // namespace
