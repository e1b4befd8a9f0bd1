/*
 * Checks that lang::Now and lang::Date give the pinned moment while a PinnedClock lives and no
 * longer afterwards.
 */
#include "support/PinnedClock.h"

#include <gtest/gtest.h>

namespace {

TEST(PinnedClock, PinsAndRestoresTheWorkstationClock)
{
    const QDateTime moment(QDate(2026, 12, 31), QTime(23, 59, 59));
    {
        support::PinnedClock clock(moment);
        EXPECT_EQ(lang::Now(), moment);
        EXPECT_EQ(lang::Date(), QDate(2026, 12, 31));
    }
    EXPECT_NE(lang::Now(), moment);
}

} // namespace
