/*
 * Adds to Qt's tab widget an exception for a tab index out of range, which Qt itself would quietly
 * ignore, and a signal naming the tab that was left, which current_ remembers because Qt's signal
 * carries just the new one.
 */
#include "platform/ui/TabbedDialog.h"

#include <stdexcept>

namespace ui {

TabbedDialog::TabbedDialog(QWidget* parent) : QTabWidget(parent)
{
    connect(this, &QTabWidget::currentChanged, this, [this](int tab) {
        const int previous = current_;
        // Stored before the emit, so a slot that switches tabs again starts from the right one:
        // going from 0 to 2 stores 2, then emits Click(0).
        current_ = tab;
        if (previous != tab)
            emit Click(previous);
    });
}

void TabbedDialog::Check(int tab) const
{
    if (tab < 0 || tab >= count())
        throw std::out_of_range("Invalid Tab value");
}

QWidget* TabbedDialog::AddTab(const QString& caption)
{
    auto* page = new QWidget;
    // The tab widget becomes the page's parent here.
    addTab(page, caption);
    if (current_ < 0)
        current_ = currentIndex();
    return page;
}

void TabbedDialog::SetTab(int tab)
{
    Check(tab);
    setCurrentIndex(tab);
}

QString TabbedDialog::TabCaption(int tab) const
{
    Check(tab);
    return tabText(tab);
}

void TabbedDialog::SetTabCaption(int tab, const QString& caption)
{
    Check(tab);
    setTabText(tab, caption);
}

bool TabbedDialog::TabEnabled(int tab) const
{
    Check(tab);
    return isTabEnabled(tab);
}

void TabbedDialog::SetTabEnabled(int tab, bool enabled)
{
    Check(tab);
    setTabEnabled(tab, enabled);
}

bool TabbedDialog::TabVisible(int tab) const
{
    Check(tab);
    return isTabVisible(tab);
}

void TabbedDialog::SetTabVisible(int tab, bool visible)
{
    Check(tab);
    setTabVisible(tab, visible);
}

QWidget* TabbedDialog::Page(int tab) const
{
    Check(tab);
    return widget(tab);
}

} // namespace ui
