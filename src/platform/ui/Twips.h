#pragma once

#include <cmath>

// Sizes and positions of windows and columns are given in twips, 15 to a pixel.
namespace ui {

inline constexpr int kTwipsPerPixel = 15;

// Pixels of a size in twips, rounded to the nearest pixel.
constexpr int Twips(int twips)
{
    return twips >= 0 ? (twips + kTwipsPerPixel / 2) / kTwipsPerPixel
                      : -((-twips + kTwipsPerPixel / 2) / kTwipsPerPixel);
}

// Twips of a size in pixels.
constexpr int ToTwips(int pixels)
{
    return pixels * kTwipsPerPixel;
}

} // namespace ui
