/*
 * Lays out numbered text panels along a status bar, each a framed label whose width callers give
 * and read in twips while Qt works in pixels.
 */
#include "platform/ui/StatusBar.h"

#include "platform/ui/Twips.h"

#include <QLabel>

#include <stdexcept>

namespace ui {

QString StatusBar::Panel::Text() const
{
    return label_->text();
}

void StatusBar::Panel::SetText(const QString& text)
{
    label_->setText(text);
}

int StatusBar::Panel::WidthTwips() const
{
    return ToTwips(label_->width());
}

void StatusBar::Panel::SetWidthTwips(int twips)
{
    if (twips > 0)
        label_->setFixedWidth(Twips(twips));
    else
        label_->setMinimumWidth(0);
}

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent)
{
    setSizeGripEnabled(false);
}

int StatusBar::AddPanel(const QString& text, int widthTwips)
{
    auto panel = std::make_unique<Panel>();
    panel->label_ = new QLabel(text, this);
    panel->label_->setFrameShape(QFrame::StyledPanel);
    panel->label_->setFrameShadow(QFrame::Sunken);
    // Stretch 1 lets a panel without a positive width share the spare room; one with a set width
    // gets 0.
    addPermanentWidget(panel->label_, widthTwips > 0 ? 0 : 1);
    panel->SetWidthTwips(widthTwips);
    // Held by pointer, so a Panel& handed out earlier stays valid when the vector grows.
    panels_.push_back(std::move(panel));
    return PanelCount();
}

StatusBar::Panel& StatusBar::Panels(int index)
{
    if (index < 1 || index > PanelCount())
        throw std::out_of_range("Index out of bounds");
    return *panels_[static_cast<size_t>(index - 1)];
}

} // namespace ui
