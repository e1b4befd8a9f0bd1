/*
 * Gives the windows a shared way to add a button to a row and to run an action on Enter.
 */
#include "discounts/WindowParts.h"

#include "platform/ui/Guard.h"
#include "platform/ui/KeyFilter.h"

#include <QBoxLayout>
#include <QPushButton>

namespace discounts {

QPushButton* AddButton(QWidget* window, QBoxLayout* row, const char* name, const char* caption)
{
    auto* button = new QPushButton(QString::fromLatin1(caption), window);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}

void OnEnterKey(QWidget* box, std::function<void()> action)
{
    // Returning 0 swallows Enter and returning the key lets it through; the filter owns its own
    // copy of the action.
    ui::SetKeyFilter(box, [action = std::move(action)](int key) {
        if (key != ui::vbKeyReturn)
            return key;
        ui::Guard(action);
        return 0;
    });
}

} // namespace discounts
