#pragma once

#include <functional>

class QBoxLayout;
class QPushButton;
class QWidget;

namespace discounts {

// A push button of a window's button row, named as the program names it; Enter does not press it unless
// it has the focus.
QPushButton* AddButton(QWidget* window, QBoxLayout* row, const char* name, const char* caption);

// Enter typed in the box runs the action (as one user action) and types nothing; other keys pass.
void OnEnterKey(QWidget* box, std::function<void()> action);

} // namespace discounts
