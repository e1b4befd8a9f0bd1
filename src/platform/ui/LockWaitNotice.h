#pragma once

#include "platform/db/Connection.h"

#include <QLabel>
#include <QPointer>

#include <memory>

// What the clerk sees while a statement waits for data another workstation has locked: the busy pointer at
// once and, when the wait goes on, a notice saying so, gone when the statement has run or failed.
namespace ui {

class Hourglass;

inline constexpr qint64 LockWaitNoticeDelayMs = 1500;
QString LockWaitNoticeText();

class LockWaitNotice final : public db::LockWaitListener {
public:
    LockWaitNotice();
    ~LockWaitNotice() override;

    void Waiting(qint64 waitedMs) override;
    void WaitOver() override;

    // The notice while it is up; nullptr otherwise.
    QLabel* Notice() const { return notice_; }

private:
    std::unique_ptr<Hourglass> busy_;
    QPointer<QLabel> notice_;
};

// Shows every wait of the program's connections until the program ends.
void ShowLockWaits();

} // namespace ui
