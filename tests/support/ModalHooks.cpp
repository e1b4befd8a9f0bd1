/*
 * Runs a handler against a window shown modally, in place of an event loop. The live ModalHooks
 * objects form a stack, headed by innermost and linked through outer_, and Run searches it from
 * the inside out by class name. Objects must end in the reverse order of their creation, as each
 * destructor puts back the head its constructor found.
 */
#include "support/ModalHooks.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace support {
namespace {
ModalHooks* innermost = nullptr;
} // namespace

ModalHooks::ModalHooks() : outer_(innermost)
{
    innermost = this;
}

ModalHooks::~ModalHooks()
{
    innermost = outer_;
}

void ModalHooks::OnClass(const QString& className, std::function<void(ui::Form&)> handler)
{
    handlers_.insert(className, std::move(handler));
}

QString ModalHooks::ClassNameFromTypeId(const char* mangled)
{
    int status = 0;
    // __cxa_demangle returns malloc memory, hence free. "N7support3FooE" becomes "support::Foo",
    // and the scope cut below leaves "Foo".
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    const QString name = QString::fromLatin1(status == 0 && demangled ? demangled.get() : mangled);
    const int scope = name.lastIndexOf(QLatin1String("::"));
    return scope >= 0 ? name.mid(scope + 2) : name;
}

void ModalHooks::Run(ui::Form& form)
{
    const QString name = form.ClassName();
    std::function<void(ui::Form&)> handler;
    for (ModalHooks* hooks = innermost; hooks && !handler; hooks = hooks->outer_) {
        auto it = hooks->handlers_.constFind(name);
        // An inner "*" is tried before any outer level, so it wins over an outer handler
        // registered for the exact class.
        if (it == hooks->handlers_.constEnd())
            it = hooks->handlers_.constFind(QStringLiteral("*"));
        if (it != hooks->handlers_.constEnd()) {
            // A copy, so the handler may itself register hooks without destroying the function
            // being run.
            handler = it.value();
            hooks->shown_[name] += 1;
        }
    }
    if (!handler) {
        ADD_FAILURE() << name.toStdString() << " was shown modally and the test registered no handler for it";
        form.Unload(ui::vbFormControlMenu);
        return;
    }

    // Turns null if the handler deletes the form, which the closing check must not touch then.
    QPointer<ui::Form> alive(&form);
    form.show();
    form.activateWindow();
    QApplication::processEvents();
    handler(form);
    // The user closes a modal window that is still up when the handler is done.
    if (alive && form.IsLoaded() && form.isVisible() && !form.Unload(ui::vbFormControlMenu))
        ADD_FAILURE() << name.toStdString() << " refused to close after its modal handler";
}

} // namespace support
