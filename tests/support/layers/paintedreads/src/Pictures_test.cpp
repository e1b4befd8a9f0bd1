// Reads of what is drawn, for the house check: those of lines 9, 15, 27 and 29 are drawn, the others are not.
#include "support/Painting.h"

struct Pictures {
    void screenshot(QWidget& window)
    {
        const QString folder = qEnvironmentVariable("AR_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            window.grab().save(folder + "/window.png");
    }
    void drawn(QWidget& box)
    {
        const support::Painting painting;
        if (box.isVisible()) {
            QImage shown = box.grab().toImage();
        }
    }
    // support::Painting painting; kept in a comment only
    QImage blank(QWidget& box) { return box.grab().toImage(); }
};

bool counted(QWidget& bar)
{
    const support::Painting painting;
    struct Paints : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Paint; }
    };
    return bar.grab().isNull();
}

bool uncounted(QObject*, QEvent* event)
{
    return event->type() == QEvent::Paint || QGuiApplication::primaryScreen()->grabWindow(0).isNull();
}
