#include "platform/ui/Notice.h"

#include "platform/ui/Hourglass.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QThread>

namespace ui {

bool OnWindowsThread()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) && QThread::currentThread() == qApp->thread();
}

QLabel* ShowNotice(const QString& text, const QString& objectName)
{
    if (!OnWindowsThread())
        return nullptr;
    QWidget* over = QApplication::activeWindow();
    auto* notice = new QLabel(text, over, Qt::Tool | Qt::FramelessWindowHint);
    notice->setObjectName(objectName);
    notice->setAttribute(Qt::WA_DeleteOnClose);
    notice->setAttribute(Qt::WA_ShowWithoutActivating);
    notice->setFrameStyle(QFrame::Panel | QFrame::Raised);
    notice->setLineWidth(2);
    notice->setMargin(16);
    notice->adjustSize();
    const QRect area =
        over ? over->frameGeometry()
             : (QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect());
    notice->move(area.center() - notice->rect().center());
    notice->show();
    return notice;
}

BusyNotice::BusyNotice(const QString& text, const QString& objectName)
{
    if (!OnWindowsThread())
        return;
    busy_ = std::make_unique<Hourglass>();
    notice_ = ShowNotice(text, objectName);
    // The work that follows keeps the program from its event loop: the pointer and the notice are drawn now.
    // What the user types or clicks meanwhile waits for the work.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

BusyNotice::~BusyNotice()
{
    if (notice_)
        delete notice_.data();
}

} // namespace ui
