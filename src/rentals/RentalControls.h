#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QString>

// The named boxes and buttons the rental windows build.
namespace rentals {

inline QLineEdit* NewBox(QWidget* parent, const QString& name, bool locked = false)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(locked);
    return edit;
}

inline QPushButton* NewButton(QWidget* parent, const QString& caption, const QString& name)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

} // namespace rentals
