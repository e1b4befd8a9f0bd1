#pragma once

#include <QIcon>
#include <QStyle>

namespace ui {

// The application style's standard picture, one icon per picture for the whole process, decoded the first
// time it is drawn or measured: a window that builds many tool buttons (the main window's toolbar, the
// ledger's) does not wait for pictures it has not shown yet, and never decodes one twice. Let go with the
// application, since a picture must not outlive it.
const QIcon& StandardIcon(QStyle::StandardPixmap picture);

} // namespace ui
