#pragma once

// The hourglass pointer while a long operation runs:
//     { ui::Hourglass busy; ...long work...; }
// Nestable: the pointer comes back when the outermost one ends.
namespace ui {

class Hourglass {
public:
    Hourglass();
    ~Hourglass();
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;

    // Ends the hourglass early (the destructor then does nothing).
    void Release();

    // True while any hourglass is up.
    static bool Active();

private:
    bool held_ = true;
};

} // namespace ui
