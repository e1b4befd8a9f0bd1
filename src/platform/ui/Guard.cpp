#include "platform/ui/Guard.h"

#include "platform/ui/Dialogs.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

#include <exception>

namespace ui {
namespace {
int depth = 0;

// A call an action defers to the event loop (QTimer::singleShot(0, ...), a queued invocation) finishes that action: it
// runs as a user action of its own, so that a window it shows asks its right as the action's own would, and an error
// it throws is reported like the action's rather than ending the program.
class DeferredCalls : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() != QEvent::MetaCall || depth > 0)
            return false;
        Guard([&] { receiver->event(event); });
        return true;
    }
};

void GuardDeferredCalls()
{
    static QPointer<QObject> installed;
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || (installed && installed->parent() == application))
        return;
    installed = new DeferredCalls(application);
    application->installEventFilter(installed);
}
} // namespace

QString ErrorText(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        const QString text = QString::fromUtf8(e.what());
        return text.isEmpty() ? QStringLiteral("Unexpected error") : text;
    } catch (...) {
        return QStringLiteral("Unexpected error");
    }
}

void ReportError(std::exception_ptr error)
{
    MsgBox(ErrorText(error), vbCritical, QString());
}

bool Guard(const std::function<void()>& action)
{
    if (depth == 0)
        GuardDeferredCalls();
    struct Depth {
        Depth() { ++depth; }
        ~Depth() { --depth; }
    } counted;
    try {
        action();
        return true;
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        try {
            ReportError(error);
        } catch (...) {
            // The message itself failed (a test's script refused it); the action is abandoned all the same.
        }
        return false;
    }
}

int GuardDepth()
{
    return depth;
}

} // namespace ui
