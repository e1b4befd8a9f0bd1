#pragma once

#include <QProgressBar>

namespace ui {

// The progress bar: Min, Max and Value (0, 100 and 0 to start). A value outside the range is
// kept at the nearest end (a long run must not stop on its progress bar).
class ProgressBar : public QProgressBar {
    Q_OBJECT

public:
    explicit ProgressBar(QWidget* parent = nullptr);

    int Min() const { return minimum(); }
    void SetMin(int min);
    int Max() const { return maximum(); }
    void SetMax(int max);
    int Value() const { return value(); }
    void SetValue(int value);
};

} // namespace ui
