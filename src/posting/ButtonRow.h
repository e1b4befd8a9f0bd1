#pragma once

#include "platform/ui/ControlArray.h"

#include <QStringList>

#include <functional>

class QBoxLayout;
class QPushButton;
class QWidget;

namespace posting {

// The right-aligned row of a window's button array (name_0, name_1, ...), each press calling click
// with its index through the action guard; the row is added to layout.
void AddButtonRow(QWidget* window, QBoxLayout* layout, ui::ControlArray<QPushButton>& buttons, const QString& name,
                  const QStringList& captions, std::function<void(int)> click);

} // namespace posting
