/*
 * Checks that a progress bar clamps its value to its range, both when a value is set and when the
 * range shrinks.
 */
#include "platform/ui/ProgressBar.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgressBar, ValueStaysInRange)
{
    ui::ProgressBar bar;
    EXPECT_EQ(bar.Min(), 0);
    EXPECT_EQ(bar.Max(), 100);
    bar.SetMax(5);
    const std::pair<int, int> cases[] = {{3, 3}, {9, 5}, {-2, 0}, {5, 5}};
    for (auto [set, shown] : cases) {
        bar.SetValue(set);
        EXPECT_EQ(bar.Value(), shown) << set;
    }
    // The last case left the value at 5, above this new maximum.
    bar.SetMax(2);
    EXPECT_EQ(bar.Value(), 2) << "a smaller range keeps the value inside it";
}

} // namespace
