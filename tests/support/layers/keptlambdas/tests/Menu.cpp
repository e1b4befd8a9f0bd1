#include "Menu.h"

// A sample for the house check: a menu whose actions keep a reference to the loop's entry.
void Menu::Load()
{
    for (const Entry& entry : Entries()) {
        QAction* action = addAction(entry.caption);
        connect(action, &QAction::triggered, this, [this, &entry] { ui::Guard([&] { Run(entry); }); });
        connect(action, &QAction::triggered, this, [this, entry] { ui::Guard([&] { Run(entry); }); });
    }
}
