/*
 * Nests recorders as a stack, the newest being in force.
 */
#include "platform/report/ShowRecorder.h"

namespace report {

namespace {
ShowRecorder* g_active = nullptr;
}

ShowRecorder::ShowRecorder() : previous_(g_active)
{
    g_active = this;
}

ShowRecorder::~ShowRecorder()
{
    // Relies on recorders being destroyed newest first.
    g_active = previous_;
}

ShowRecorder* ShowRecorder::Active()
{
    return g_active;
}

} // namespace report
