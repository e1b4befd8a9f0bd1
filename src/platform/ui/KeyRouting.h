#pragma once

#include <QKeyEvent>

// Shared by the window-level and control-level key filters: delivering a key whose code a filter
// changed, and recognising such re-sent keys so that each filter sees a key once.
namespace ui::detail {

enum class KeyStage {
    Window,
    Control
};

// True when this event is one that a filter re-sent after changing its code, and the given stage
// already saw the original.
bool AlreadyFiltered(const QKeyEvent* event, KeyStage stage);

// Sends a copy of the key event with another character code to the receiver; the stages up to and
// including `stage` will not filter it again.
void ResendKey(QObject* receiver, const QKeyEvent& original, int newCode, KeyStage stage);

} // namespace ui::detail
