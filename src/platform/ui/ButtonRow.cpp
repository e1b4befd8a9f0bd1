/*
 * Builds rows of push buttons behind a stretch that pushes them to the right, from buttons the
 * caller has or from captions. Both AddOkCancel forms exempt Cancel from the leave check and leave
 * the layout work to the general functions.
 */
#include "platform/ui/ButtonRow.h"

#include "platform/ui/Guard.h"
#include "platform/ui/LeaveCheck.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QPushButton>

namespace ui {

QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (QPushButton* button : buttons)
        row->addWidget(button);
    return row;
}

void AddButtonRow(QBoxLayout* layout, std::initializer_list<QPushButton*> buttons)
{
    layout->addLayout(ButtonRow(buttons));
}

void AddOkCancel(QBoxLayout* layout, QPushButton* ok, QPushButton* cancel)
{
    SetSkipsLeaveCheck(cancel);
    AddButtonRow(layout, {ok, cancel});
}

void AddButtonArray(QBoxLayout* layout, ControlArray<QPushButton>& buttons, const QStringList& captions,
                    const std::function<void(int)>& click, const ButtonArrayLook& look)
{
    // The layout must already belong to a widget, directly or through an outer layout, or this is
    // null. The window is both the buttons' parent and the context of their click connections.
    QWidget* window = layout->parentWidget();
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (int i = 0; i < captions.size(); ++i) {
        auto* button = new QPushButton(captions[i], window);
        if (!look.name.isEmpty())
            button->setObjectName(QStringLiteral("%1_%2").arg(look.name).arg(i));
        button->setFlat(look.flat);
        if (!look.autoDefault)
            button->setAutoDefault(false);
        buttons.Add(i, button);
        row->addWidget(button);
        // The index is captured by value, so each button keeps its own number after the loop has
        // moved on.
        if (click)
            Connect(button, &QPushButton::clicked, window, [click, i] { click(i); });
    }
    // An empty caption list has no last button, and the lookup would ask for element -1.
    if (look.lastSkipsLeaveCheck && !captions.isEmpty())
        SetSkipsLeaveCheck(buttons[int(captions.size()) - 1]);
    layout->addLayout(row);
}

void AddOkCancel(QBoxLayout* layout, ControlArray<QPushButton>& buttons, const std::function<void(int)>& click)
{
    ButtonArrayLook look;
    look.lastSkipsLeaveCheck = true;
    AddButtonArray(layout, buttons, {QStringLiteral("&OK"), QStringLiteral("&Cancel")}, click, look);
}

} // namespace ui
