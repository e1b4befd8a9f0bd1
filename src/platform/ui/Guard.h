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

template <class Signal>
struct SignalArguments;
template <class Sender, class... Args>
struct SignalArguments<void (Sender::*)(Args...)> {
    using type = std::tuple<Args...>;
};
template <class Sender, class... Args>
struct SignalArguments<void (Sender::*)(Args...) const> {
    using type = std::tuple<Args...>;
};

template <class Handler, class Tuple, std::size_t... I>
constexpr bool InvocableWith(std::index_sequence<I...>)
{
    return std::is_invocable_v<Handler&, std::add_lvalue_reference_t<std::tuple_element_t<I, Tuple>>...>;
}

// How many of the signal's leading arguments the handler takes: all it can, as with QObject::connect.
template <std::size_t N, class Handler, class Tuple>
constexpr std::size_t LeadingCount()
{
    if constexpr (InvocableWith<Handler, Tuple>(std::make_index_sequence<N>{})) {
        return N;
    } else {
        static_assert(N > 0, "the handler takes none of the signal's arguments");
        if constexpr (N > 0)
            return LeadingCount<N - 1, Handler, Tuple>();
        return 0;
    }
}

// The slot Connect makes: the handler held as a function of the arguments it takes, run inside Guard. Its type
// depends on those arguments' types alone, not on the handler's, so that Qt's connection machinery is compiled once
// per kind of signal rather than once per handler (a program has hundreds of them).
template <class... Args>
class GuardedSlot {
public:
    explicit GuardedSlot(std::function<void(std::add_lvalue_reference_t<Args>...)> handler)
        : handler_(std::move(handler))
    {
    }
    void operator()(Args... args) const
    {
        Guard([&] { handler_(args...); });
    }

private:
    std::function<void(std::add_lvalue_reference_t<Args>...)> handler_;
};

template <class Tuple, class Indices>
struct GuardedSlotFor;
template <class Tuple, std::size_t... I>
struct GuardedSlotFor<Tuple, std::index_sequence<I...>> {
    using type = GuardedSlot<std::tuple_element_t<I, Tuple>...>;
};
} // namespace detail

// Connects a signal to a handler that runs inside Guard. The sender may be a plain or a QPointer. The handler may take
// the signal's leading arguments, as with QObject::connect:
//     ui::Connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
template <typename SenderPointer, typename Signal, typename Handler>
QMetaObject::Connection Connect(const SenderPointer& sender, Signal signal, const QObject* context, Handler handler)
{
    using Arguments = typename detail::SignalArguments<Signal>::type;
    constexpr std::size_t taken = detail::LeadingCount<std::tuple_size_v<Arguments>, Handler, Arguments>();
    using Slot = typename detail::GuardedSlotFor<Arguments, std::make_index_sequence<taken>>::type;
    return QObject::connect(detail::RawPointer(sender), signal, context, Slot(std::move(handler)));
}

} // namespace ui
