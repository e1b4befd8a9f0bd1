#include "platform/ui/LockWaitNotice.h"

#include "platform/ui/Hourglass.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QThread>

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

namespace {

// Only the windows' own thread shows anything: a connection used by another thread waits unseen.
bool onWindowsThread()
{
    return qApp && QThread::currentThread() == qApp->thread();
}

} // namespace

void LockWaitNotice::Waiting(qint64 waitedMs)
{
    if (!onWindowsThread())
        return;
    if (!busy_)
        busy_ = std::make_unique<Hourglass>();
    if (waitedMs >= LockWaitNoticeDelayMs && !notice_) {
        QWidget* over = QApplication::activeWindow();
        notice_ = new QLabel(LockWaitNoticeText(), over, Qt::Tool | Qt::FramelessWindowHint);
        notice_->setObjectName(QStringLiteral("lockWaitNotice"));
        notice_->setAttribute(Qt::WA_DeleteOnClose);
        notice_->setAttribute(Qt::WA_ShowWithoutActivating);
        notice_->setFrameStyle(QFrame::Panel | QFrame::Raised);
        notice_->setLineWidth(2);
        notice_->setMargin(16);
        notice_->adjustSize();
        const QRect area =
            over ? over->frameGeometry()
                 : (QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect());
        notice_->move(area.center() - notice_->rect().center());
        notice_->show();
    }
    // The program is inside a statement and returns to its event loop only when the wait is over: the pointer
    // and the notice are drawn now. What the clerk types or clicks meanwhile waits for the statement.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void LockWaitNotice::WaitOver()
{
    if (!onWindowsThread())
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
