#pragma once

#include "platform/ui/Form.h"

#include <QHash>
#include <QString>

#include <functional>

// What a test does when a window is shown modally. Instead of a nested event loop, showing the
// window modally loads it, shows it (without waiting), runs the handler registered for its class,
// and then closes it as the user would (close box, with its unload events) unless the handler
// unloaded or hid it (a hidden window stays loaded, as after a real modal show). Nested modal
// windows run the same way, so modal flows are deterministic:
//
//     support::ModalHooks modals;
//     modals.On<frmPassword>([](frmPassword& f) {
//         QTest::keyClicks(f.txtPassword, "SECRET");
//         f.cmdOK->click();
//     });
//
// A window shown modally without a handler fails the test (and is unloaded). Handlers stay
// registered until the ModalHooks object ends; registering a class again replaces its handler.
namespace support {

class ModalHooks {
public:
    ModalHooks();
    ~ModalHooks();
    ModalHooks(const ModalHooks&) = delete;
    ModalHooks& operator=(const ModalHooks&) = delete;

    template <class T>
    void On(std::function<void(T&)> handler)
    {
        OnClass(ClassNameOf<T>(), [handler = std::move(handler)](ui::Form& form) { handler(static_cast<T&>(form)); });
    }
    // By class name ("frmPassword"), for windows the test cannot name as a type; "*" handles every
    // window of these hooks that has no handler of its own.
    void OnClass(const QString& className, std::function<void(ui::Form&)> handler);

    // How many times a window class was shown modally so far.
    int Shown(const QString& className) const { return shown_.value(className); }
    template <class T>
    int Shown() const
    {
        return Shown(ClassNameOf<T>());
    }

    // The class name that Form::ClassName reports for T.
    template <class T>
    static QString ClassNameOf()
    {
        return ClassNameFromTypeId(typeid(T).name());
    }
    static QString ClassNameFromTypeId(const char* mangled);

    // The runner the test program installs once: it dispatches to the innermost ModalHooks.
    static void Run(ui::Form& form);

private:
    QHash<QString, std::function<void(ui::Form&)>> handlers_;
    QHash<QString, int> shown_;
    ModalHooks* outer_ = nullptr;
};

} // namespace support
