#include "support/Painting.h"

#include <QApplication>
#include <QEvent>

namespace support {

namespace {

int kept = 0;

// Drops the request to bring a window's picture up to date and every paint event, unless a test keeps a
// Painting. Both go: the request's drawing clears and hands over each window's whole picture besides its controls'
// paint events, and a repaint() or a picture taken sends paint events without it.
class PaintingLeftOut final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject*, QEvent* event) override
    {
        return kept == 0 && (event->type() == QEvent::Paint || event->type() == QEvent::UpdateRequest);
    }
};

} // namespace

Painting::Painting()
{
    ++kept;
}

Painting::~Painting()
{
    --kept;
}

void LeavePaintingOut(QApplication& app)
{
    if (qEnvironmentVariableIsEmpty("AR_SCREENSHOT_DIR"))
        app.installEventFilter(new PaintingLeftOut(&app));
}

} // namespace support
