#pragma once

// Registers the main-window commands of the stay account windows and of the build files, and the windows
// of one stay that the ledger and the admission look-up open. Called once at start-up (and by tests).
namespace accounts {

void RegisterCommands();

} // namespace accounts
