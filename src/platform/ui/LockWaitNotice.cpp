#include "platform/ui/LockWaitNotice.h"

#include "platform/ui/Hourglass.h"
#include "platform/ui/Notice.h"

#include <QApplication>
#include <QLabel>

namespace ui {

QString LockWaitNoticeText()
{
    return QStringLiteral("Waiting for another workstation…");
}

LockWaitNotice::LockWaitNotice() = default;

LockWaitNotice::~LockWaitNotice()
{
    WaitOver();
}

void LockWaitNotice::Waiting(qint64 waitedMs)
{
    if (!OnWindowsThread())
        return;
    if (!busy_)
        busy_ = std::make_unique<Hourglass>();
    if (waitedMs >= LockWaitNoticeDelayMs && !notice_)
        notice_ = ShowNotice(LockWaitNoticeText(), QStringLiteral("lockWaitNotice"));
    // The program is inside a statement and returns to its event loop only when the wait is over: the pointer
    // and the notice are drawn now. What the clerk types or clicks meanwhile waits for the statement.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void LockWaitNotice::WaitOver()
{
    if (!OnWindowsThread())
        return;
    if (notice_)
        delete notice_.data();
    busy_.reset();
}

void ShowLockWaits()
{
    // Never destroyed: it may be told of a wait until the program's last statement.
    static LockWaitNotice* const notice = new LockWaitNotice;
    db::InstallLockWaitListener(notice);
}

} // namespace ui
