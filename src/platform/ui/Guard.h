#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

// Every user action (a click, a key, a menu command) runs through one guard: an error that escapes
// the action is shown to the user and abandons that action only; the program and its windows go on.
namespace ui {

// The text a message box shows for an escaped error: what() of a std::exception (db::Error and the
// language's errors carry their description there), a fixed text for anything else.
QString ErrorText(std::exception_ptr error);

// Shows the error of an abandoned action: its text, critical icon, the application's title.
void ReportError(std::exception_ptr error);

// Runs an action; an exception is reported and swallowed. Returns false when the action failed.
bool Guard(const std::function<void()>& action);

// How many guarded actions are running now (0 outside any user action).
int GuardDepth();

namespace detail {
template <class T>
T* RawPointer(T* p) { return p; }
template <class T>
T* RawPointer(const QPointer<T>& p) { return p.data(); }
} // namespace detail

// Connects a signal to a handler that runs inside Guard. The sender may be a plain or a QPointer. The handler may take the signal's leading
// arguments, as with QObject::connect:
//     ui::Connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
template <typename SenderPointer, typename Signal, typename Handler>
QMetaObject::Connection Connect(const SenderPointer& sender, Signal signal, const QObject* context, Handler handler)
{
    return QObject::connect(detail::RawPointer(sender), signal, context,
                            [handler = std::move(handler)](auto&&... args) mutable {
                                Guard([&] {
                                    if constexpr (std::is_invocable_v<Handler&, decltype(args)...>)
                                        handler(std::forward<decltype(args)>(args)...);
                                    else
                                        handler();
                                });
                            });
}

} // namespace ui
