#include "platform/lang/ProcessState.h"

#include <vector>

namespace process {

namespace {

// Built on first use: modules join while the program's static objects are constructed, in an order
// nobody controls.
std::vector<ResetFunction>& resets()
{
    static std::vector<ResetFunction> joined;
    return joined;
}

} // namespace

StateReset::StateReset(ResetFunction reset)
{
    if (reset)
        resets().push_back(reset);
}

void ResetAll()
{
    for (ResetFunction reset : resets())
        reset();
}

} // namespace process
