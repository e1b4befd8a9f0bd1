#pragma once

#include <functional>

class QWidget;

// The check a box makes when the user leaves it, before the focus may go on. It runs when the
// keyboard focus moves from the box to another control of the same window (Tab, Enter moving on,
// a click); leaving for another window (a message box, a pick-list the check itself opens), or a
// window closing, checks nothing. A check that refuses puts the focus back into the box and
// swallows the mouse click that moved the focus, so a button clicked to leave the box is not
// pressed. An error raised by the check is shown and counts as a refusal.
namespace ui {

using LeaveCheck = std::function<bool()>;

// Attaches a check to a control (a second call replaces the first; an empty one removes it). The
// check lives as long as the control.
void SetLeaveCheck(QWidget* control, LeaveCheck check);

// A control that takes the focus without the box being checked (a Cancel or Close button).
void SetSkipsLeaveCheck(QWidget* control, bool skip = true);

// The "..." button beside a code box: sets the browse flag, puts the focus into the box and moves
// on as a Tab key would, so that the box's check runs at once (and looks up even an empty code).
void BrowseInto(QWidget* box, bool& browseRequested);

// Puts the focus into the box and moves on as a Tab key would, so that the box's check runs on
// what it holds.
void TabThrough(QWidget* box);

} // namespace ui
