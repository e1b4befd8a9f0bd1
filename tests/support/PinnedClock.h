#pragma once

#include "platform/lang/Clock.h"

#include <QDateTime>

// Pins the workstation clock for the life of the object:
//     support::PinnedClock clock(QDateTime(QDate(2026, 12, 31), QTime(23, 59)));
namespace support {

class PinnedClock {
public:
    explicit PinnedClock(const QDateTime& moment) { lang::SetNow(moment); }
    explicit PinnedClock(const QDate& day) : PinnedClock(QDateTime(day, QTime(9, 0))) {}
    ~PinnedClock() { lang::ResetClock(); }
    PinnedClock(const PinnedClock&) = delete;
    PinnedClock& operator=(const PinnedClock&) = delete;

    void Set(const QDateTime& moment) { lang::SetNow(moment); }
};

} // namespace support
