#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstddef>
#include <exception>
#include <functional>
#include <tuple>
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
T* RawPointer(T* p)
{
    return p;
}
template <class T>
T* RawPointer(const QPointer<T>& p)
{
    return p.data();
}

template <class Handler, class Tuple, std::size_t... I>
constexpr bool InvocableWith(std::index_sequence<I...>)
{
    return std::is_invocable_v<Handler&, std::tuple_element_t<I, Tuple>...>;
}

// Calls the handler with as many of the signal's leading arguments as it takes.
template <std::size_t N, class Handler, class Tuple>
void CallWithLeading(Handler& handler, Tuple& args)
{
    if constexpr (InvocableWith<Handler, Tuple>(std::make_index_sequence<N>{}))
        [&]<std::size_t... I>(std::index_sequence<I...>)
        {
            handler(std::get<I>(args)...);
        }
    (std::make_index_sequence<N>{});
    else if constexpr (N > 0) CallWithLeading<N - 1>(handler, args);
    else static_assert(N > 0, "the handler takes none of the signal's arguments");
}
} // namespace detail

// Connects a signal to a handler that runs inside Guard. The sender may be a plain or a QPointer. The handler may take
// the signal's leading arguments, as with QObject::connect:
//     ui::Connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
template <typename SenderPointer, typename Signal, typename Handler>
QMetaObject::Connection Connect(const SenderPointer& sender, Signal signal, const QObject* context, Handler handler)
{
    return QObject::connect(detail::RawPointer(sender), signal, context,
                            [handler = std::move(handler)](auto&&... args) mutable {
                                Guard([&] {
                                    auto all = std::forward_as_tuple(args...);
                                    detail::CallWithLeading<sizeof...(args)>(handler, all);
                                });
                            });
}

} // namespace ui
