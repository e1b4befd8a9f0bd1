/*
 * Prepares and shows a window in one fixed order: unload if asked, load, caption, adjustments,
 * layout, show, so that the caption and adjustments land on what the load set up.
 */
#include "platform/ui/WindowOpener.h"

#include <QLayout>

namespace ui {

void OpenWindow(Form& window, const Opening& how, const std::function<void()>& adjust)
{
    if (how.afresh)
        window.Unload();
    // Read before the load, since it decides between raising and showing.
    const bool open = window.IsLoaded() && window.Visible();
    window.Load();
    if (!how.caption.isEmpty())
        window.SetCaption(how.caption);
    if (adjust)
        adjust();
    LayOutAgain(window);
    if (open) {
        window.raise();
        window.activateWindow();
        return;
    }
    window.Show(how.mode);
}

void LayOutAgain(Form& window)
{
    if (!window.isVisible())
        return;
    if (QLayout* layout = window.layout())
        layout->activate();
    window.resize(window.size().expandedTo(window.minimumSizeHint()));
}

} // namespace ui
