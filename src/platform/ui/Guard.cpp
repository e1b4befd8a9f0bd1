#include "platform/ui/Guard.h"

#include "platform/ui/Dialogs.h"

#include <exception>

namespace ui {
namespace {
int depth = 0;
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
