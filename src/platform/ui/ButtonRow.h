#pragma once

#include "platform/ui/ControlArray.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>

class QBoxLayout;
class QHBoxLayout;
class QPushButton;

namespace ui {

// A window's buttons at the right of a row: the free space first, then the buttons in the order given.
// The caller places the row (a box layout's last line, a cell of a grid).
QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons);
// The same row as the last line of layout.
void AddButtonRow(QBoxLayout* layout, std::initializer_list<QPushButton*> buttons);
// OK and Cancel at the bottom right; Cancel leaves a box without its check, so that closing is never held up
// by a box the clerk has not finished.
void AddOkCancel(QBoxLayout* layout, QPushButton* ok, QPushButton* cancel);

// How a window's button array is made.
struct ButtonArrayLook {
    QString name = {};                // the elements' object names, "<name>_<index>"; none leaves them unnamed
    bool flat = false;                // the flat buttons of the statement windows
    bool autoDefault = true;          // false: Enter in a box does not press the button that has the focus
    bool lastSkipsLeaveCheck = false; // the last button closes the window (see AddOkCancel)
};

// A window's button array made as elements 0, 1, ... with the captions, in a row at the right added to layout
// (the buttons' parent is the layout's window). Each press calls click with the element's index through the
// action guard; without click the caller connects them.
void AddButtonArray(QBoxLayout* layout, ControlArray<QPushButton>& buttons, const QStringList& captions,
                    const std::function<void(int)>& click, const ButtonArrayLook& look = {});
// The same with "&OK" and "&Cancel" as elements 0 and 1, Cancel leaving a box without its check.
void AddOkCancel(QBoxLayout* layout, ControlArray<QPushButton>& buttons, const std::function<void(int)>& click);

} // namespace ui
