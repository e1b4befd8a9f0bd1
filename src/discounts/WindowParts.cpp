#include "discounts/WindowParts.h"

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

} // namespace discounts
