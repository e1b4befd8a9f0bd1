/*
 * Checks that the wait pointer lasts until the outermost Hourglass ends.
 */
#include "platform/ui/Hourglass.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

using namespace ui;

TEST(Hourglass, NestsAndRestoresThePointer)
{
    EXPECT_FALSE(Hourglass::Active());
    {
        Hourglass outer;
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            Hourglass inner;
            // After an early release the destructor must not release again, or the pointer would
            // vanish while outer still needs it.
            inner.Release();
            EXPECT_TRUE(Hourglass::Active());
            EXPECT_NE(QApplication::overrideCursor(), nullptr);
        }
        EXPECT_TRUE(Hourglass::Active());
    }
    EXPECT_FALSE(Hourglass::Active());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
