#pragma once

#include "SourceScan.h"

#include <QList>
#include <QString>

// The test programs leave the drawing of windows out (support/Painting.h). A test that reads what is drawn (a
// picture of a control, the paints a control gets) reads it while it keeps a Painting, or only when pictures are
// asked for (AR_SCREENSHOT_DIR), when every window is drawn: otherwise it reads a blank picture, which two blank
// pictures compared would pass.
namespace house {

struct PaintedRead {
    QString where; // path:line
    QString how;   // what reads what is drawn
};

// Every read of what is drawn (grab, grabWindow, a paint event or a request to bring a window's picture up to
// date) that no block around it, before it, keeps a Painting in or names AR_SCREENSHOT_DIR in.
QList<PaintedRead> ReadsOfWhatIsNotDrawn(const QList<SourceFile>& sources);

} // namespace house
