#pragma once

// Registers the windows of transaction entry and posting, for the main window, the ledger and the admission look-up.
// Called once at start-up (and by tests).
namespace posting {

void RegisterCommands();

} // namespace posting
