#pragma once

class QWidget;

namespace ui {

// Esc that no control of a window takes closes the window as its close box does. A window whose Esc
// does nothing (only its Cancel or close box closes it) says so once, when it builds its controls.
void EscKeepsOpen(QWidget& window);

} // namespace ui
