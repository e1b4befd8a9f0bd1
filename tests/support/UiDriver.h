#pragma once

#include <QString>
#include <QStringList>
#include <Qt>

class QAbstractButton;
class QAction;
class QWidget;
namespace ui {
class BillingGrid;
}

// Driving windows from tests as a user would: focus a control, type, press keys, click.
namespace support {

// Makes the control's window the active window (a user's keys go there), failing the test when
// it cannot be (a hidden window).
void Activate(QWidget* window);
// Activates the control's window and gives the control the keyboard focus.
void Focus(QWidget* control);
// Gives the control the keyboard focus and types the text, key by key (filters see every key).
void Type(QWidget* control, const QString& text);
// Presses one key on the control (Qt::Key_Return, Qt::Key_Escape, Qt::Key_Tab ...).
void Press(QWidget* control, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Clicks a button with the mouse; a hidden or disabled button fails the test (a user could not).
void Click(QAbstractButton* button);
// Types into a cell of a billing grid as the clerk does: the cell made current, its editor emptied, the text
// typed key by key and Tab pressed to leave it.
void TypeInCell(ui::BillingGrid& grid, int row, int col, const QString& text);
// Chooses a menu command or tool-bar button; a hidden or disabled one fails the test.
void Trigger(QAction* action);
// The window's visible controls (labels, boxes, lists, buttons, grids; not the parts inside a grid or a
// list) that lie over another one, each pair as "<name> <class> over <name> <class>": a control left out
// of its layout sits in a corner over its neighbours.
QStringList OverlappingControls(QWidget* window, int atLeast);
// Whether the label reading `caption` among `within`'s controls stands before the box on its line: left of
// it, its middle within the box's height. Empty when it does; otherwise what is wrong, for the test's message.
QString CaptionBeforeBox(QWidget* within, const QString& caption, const QWidget* box);
// Lets the event loop run queued work, including controls deleted when a window unloaded.
void ProcessEvents();

} // namespace support
