#include "platform/ui/KeyFilter.h"

#include "platform/ui/Guard.h"
#include "platform/ui/KeyRouting.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

// A filter never sees Tab: Tab and Shift+Tab move the focus first (Form.cpp). A filter may still turn
// another key into tab 9, which then moves the focus on as a Tab key does.

namespace ui {
namespace detail {
namespace {

struct Resent {
    const QKeyEvent* event;
    KeyStage stage;
};
QList<Resent> resent; // a stack: a re-sent key may itself be re-sent by a later stage

} // namespace

bool AlreadyFiltered(const QKeyEvent* event, KeyStage stage)
{
    for (const Resent& r : resent)
        if (r.event == event)
            return stage == KeyStage::Window || r.stage == KeyStage::Control;
    return false;
}

void ResendKey(QObject* receiver, const QKeyEvent& original, int newCode, KeyStage stage)
{
    const QChar ch(static_cast<char16_t>(newCode));
    int key = original.key();
    if (newCode >= 32 && newCode < 127)
        key = ch.toUpper().unicode(); // Qt's key codes of printable ASCII are the upper-case characters
    else if (newCode == vbKeyTab)
        key = Qt::Key_Tab; // Enter turned into Tab moves on as a Tab key does
    else if (newCode == vbKeyReturn)
        key = Qt::Key_Return;
    else if (newCode == vbKeyBack)
        key = Qt::Key_Backspace;
    else if (newCode == vbKeyEscape)
        key = Qt::Key_Escape;
    QKeyEvent copy(original.type(), key, original.modifiers(), QString(ch), original.isAutoRepeat(),
                   static_cast<quint16>(original.count()));
    resent.append(Resent{&copy, stage});
    QCoreApplication::sendEvent(receiver, &copy);
    resent.removeLast();
}

} // namespace detail

namespace {

class ControlKeyFilter final : public QObject {
public:
    ControlKeyFilter(QWidget* control, KeyFilter filter) : QObject(control), filter_(std::move(filter))
    {
        setObjectName(QStringLiteral("ui_KeyFilter"));
    }
    void SetFilter(KeyFilter filter) { filter_ = std::move(filter); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !filter_)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (detail::AlreadyFiltered(key, detail::KeyStage::Control))
            return false;
        const int code = KeyCodeOf(*key);
        if (code == 0)
            return false;
        int result = 0;
        Guard([&] { result = filter_(code); });
        if (result == code)
            return false;
        if (result != 0)
            detail::ResendKey(watched, *key, result, detail::KeyStage::Control);
        return true;
    }

private:
    KeyFilter filter_;
};

} // namespace

int UpperCaseLetter(int keyCode)
{
    if (keyCode <= 0 || keyCode > 0xFFFF)
        return keyCode;
    return QChar(char16_t(keyCode)).toUpper().unicode();
}

int KeyCodeOf(const QKeyEvent& event)
{
    const QString text = event.text();
    if (text.size() != 1)
        return 0;
    const int code = text.at(0).unicode();
    if (code >= 32 && code != 127)
        return (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) ? 0 : code;
    switch (code) {
    case vbKeyBack:
    case vbKeyReturn:
    case vbKeyEscape:
        return code;
    default:
        return 0; // Tab moves the focus before any filter; Ctrl combinations (copy, paste, ...) are commands
    }
}

void SetKeyFilter(QWidget* control, KeyFilter filter)
{
    auto* existing = control->findChild<ControlKeyFilter*>(QStringLiteral("ui_KeyFilter"), Qt::FindDirectChildrenOnly);
    if (!filter) {
        if (existing) {
            control->removeEventFilter(existing);
            existing->setObjectName(QString());
            existing->deleteLater();
            existing->SetFilter({});
        }
        return;
    }
    if (existing) {
        existing->SetFilter(std::move(filter));
        return;
    }
    control->installEventFilter(new ControlKeyFilter(control, std::move(filter)));
}

} // namespace ui
