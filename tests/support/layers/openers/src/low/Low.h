/*
 * Holds one assignable callback, empty until set; calling it while empty throws
 * std::bad_function_call.
 */
#pragma once

#include <functional>

struct LowOpeners {
    std::function<void()> High;
};
