/*
 * Pins at compile time the conversion of twips to pixels, fifteen to one, rounded to the nearest
 * pixel.
 */
#include "platform/ui/Twips.h"

#include <gtest/gtest.h>

namespace {

using namespace ui;

TEST(Twips, FifteenToAPixel)
{
    static_assert(Twips(1500) == 100);
    static_assert(Twips(1000) == 67);
    static_assert(Twips(7) == 0 && Twips(8) == 1);
    static_assert(Twips(0) == 0 && Twips(-1500) == -100);
    static_assert(ToTwips(100) == 1500);
}

} // namespace
