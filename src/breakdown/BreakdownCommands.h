#pragma once

namespace breakdown {

// Registers the statement breakdown's window that is opened for a stay by name: the list of charges for
// an HMO ("frmForHMODetailed"). The allocation windows are opened by the statement options window, which
// links this library. Called once at start-up.
void RegisterCommands();

} // namespace breakdown
