#pragma once

#include "platform/ui/Form.h"

#include <QString>

#include <functional>

namespace ui {

// How an opener opens its window.
struct Opening {
    ShowMode mode = Modal;
    // Opened anew: a window that is open already is unloaded first, so that its controls start as its
    // load sets them. Otherwise an open window keeps what the user entered and comes forward.
    bool afresh = false;
    // A report window open modeless under another report type is loaded anew too (a modal one is never unloaded
    // under its own show), so that its title and set-up are those of the type its latest opener hands it; one
    // whose set-up stays with its first type says so here.
    bool keepSetUpForAnotherType = false;
    // Replaces the window's own caption once it is loaded (a caption handed over by the additional-reports
    // window); none keeps it.
    QString caption = {};
};

// Opens a window: unloaded first when it opens afresh; loaded (its set-up sees the properties the opener
// set before the call); the caption; the opener's adjustments; then shown. A window that is open already
// takes the adjustments and comes forward: it is never opened twice, nor shown modally over itself.
void OpenWindow(Form& window, const Opening& how, const std::function<void()>& adjust = {});

// The same for a report window: the report type is handed over before the load, where its set-up reads it.
template <class Window>
void OpenReportWindow(Window& window, const QString& reportType, const Opening& how,
                      const std::function<void(Window&)>& adjust = {})
{
    if (how.afresh || (!how.keepSetUpForAnotherType && window.IsLoaded() && window.windowModality() == Qt::NonModal &&
                       window.ReportType != reportType))
        window.Unload();
    window.ReportType = reportType;
    OpenWindow(window, how, [&] {
        if (adjust)
            adjust(window);
    });
}
template <class Window>
void OpenReportWindow(Window& window, const QString& reportType, ShowMode mode,
                      const std::function<void(Window&)>& adjust = {})
{
    OpenReportWindow(window, reportType, Opening{.mode = mode}, adjust);
}

// Lays a shown window's controls out again for the ones shown or hidden since, growing it to fit them
// (a window not shown yet is laid out when it is).
void LayOutAgain(Form& window);

} // namespace ui
