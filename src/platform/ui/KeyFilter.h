#pragma once

#include <functional>

class QKeyEvent;
class QWidget;

// Key-press filters: the character code of each key typed (a letter, a digit, a sign, or one of
// backspace 8, tab 9, enter 13, escape 27) goes through a function that returns the code to use
// instead, 0 cancelling the key. Text pasted into a box is not typed, so it passes unfiltered, and
// so do keys without a character (arrows, function keys, Ctrl combinations).
namespace ui {

inline constexpr int vbKeyBack = 8;
inline constexpr int vbKeyTab = 9;
inline constexpr int vbKeyReturn = 13;
inline constexpr int vbKeyEscape = 27;

using KeyFilter = std::function<int(int keyCode)>;

// Attaches a filter to a control (a text box, a combo box's edit, a grid); a second call replaces
// the first, an empty function removes it. The filter lives as long as the control.
void SetKeyFilter(QWidget* control, KeyFilter filter);

// The key's letter in upper case: every letter, the accented ones and ñ too ("STO. NIÑO"); any
// other key unchanged. The one upper-casing of typed keys.
int UpperCaseLetter(int keyCode);

// The character code a key event types, or 0 when it types nothing a filter sees.
int KeyCodeOf(const QKeyEvent& event);

} // namespace ui
