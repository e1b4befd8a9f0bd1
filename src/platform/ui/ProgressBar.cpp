/*
 * Holds the bar's value inside its range, whether the value or an end of the range changes.
 */
#include "platform/ui/ProgressBar.h"

#include <algorithm>

namespace ui {

ProgressBar::ProgressBar(QWidget* parent) : QProgressBar(parent)
{
    setRange(0, 100);
    setValue(0);
    setTextVisible(false);
}

void ProgressBar::SetMin(int min)
{
    const int keep = value();
    setMinimum(min);
    SetValue(keep);
}

void ProgressBar::SetMax(int max)
{
    // Qt resets a bar whose value leaves the range, so it is read first: 80 under a new maximum of
    // 50 becomes 50.
    const int keep = value();
    setMaximum(max);
    SetValue(keep);
}

void ProgressBar::SetValue(int value)
{
    setValue(std::clamp(value, minimum(), std::max(minimum(), maximum())));
}

} // namespace ui
