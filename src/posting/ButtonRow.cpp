/*
 * Builds a row of push buttons behind a stretch, entering each in the caller's control array under
 * its caption's index.
 */
#include "posting/ButtonRow.h"

#include "platform/ui/Guard.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QPushButton>

namespace posting {

void AddButtonRow(QWidget* window, QBoxLayout* layout, ui::ControlArray<QPushButton>& buttons, const QString& name,
                  const QStringList& captions, std::function<void(int)> click)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (int i = 0; i < captions.size(); ++i) {
        auto* button = new QPushButton(captions[i], window);
        button->setObjectName(QStringLiteral("%1_%2").arg(name).arg(i));
        button->setAutoDefault(false);
        buttons.Add(i, button);
        row->addWidget(button);
        // The lambda holds its own copies of click and i, so both outlive this call and each
        // button keeps its index.
        ui::Connect(button, &QPushButton::clicked, window, [click, i] { click(i); });
    }
    layout->addLayout(row);
}

} // namespace posting
