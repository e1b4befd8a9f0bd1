#pragma once

class QApplication;

namespace support {

// The test programs leave the drawing of windows out: what a test reads is what the windows hold, what the
// database keeps and what a print shows, and drawing every window shown took a quarter of the suite's processor
// time. A test that reads what is drawn (a picture of a control, the paints a control gets) keeps a Painting
// for as long as it reads; with AR_SCREENSHOT_DIR set, every window is drawn, as the pictures saved there need.
class Painting final {
public:
    Painting();
    ~Painting();
    Painting(const Painting&) = delete;
    Painting& operator=(const Painting&) = delete;
};

// Installed once by the test programs' main.
void LeavePaintingOut(QApplication& app);

} // namespace support
