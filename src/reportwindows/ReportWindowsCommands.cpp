#include "reportwindows/ReportWindowsCommands.h"

namespace reportwindows {

void RegisterCommands()
{
    // The report menus' commands are connected here as their report rows are built; the date-range
    // window is so far opened only by the statement options window.
}

} // namespace reportwindows
