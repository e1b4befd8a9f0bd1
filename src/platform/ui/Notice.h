#pragma once

#include <QPointer>
#include <QString>

#include <memory>

class QLabel;

namespace ui {

class Hourglass;

// Whether this thread may show anything: a connection used by another thread works unseen.
bool OnWindowsThread();

// A short text in a raised frame, centred over the active window (over the screen when there is none),
// shown without taking the focus; nullptr off the windows' thread. It lives until deleted.
QLabel* ShowNotice(const QString& text, const QString& objectName);

// What the user sees while the program works without returning to its event loop: the busy pointer and a
// notice saying what it does, drawn at once, both gone with the object.
class BusyNotice {
public:
    BusyNotice(const QString& text, const QString& objectName);
    ~BusyNotice();
    BusyNotice(const BusyNotice&) = delete;
    BusyNotice& operator=(const BusyNotice&) = delete;

private:
    std::unique_ptr<Hourglass> busy_;
    QPointer<QLabel> notice_;
};

} // namespace ui
