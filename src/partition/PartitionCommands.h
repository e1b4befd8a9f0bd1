#pragma once

// Registers the account partition window, for the main window and the ledger. Called once at start-up (and by tests).
namespace partition {

void RegisterCommands();

} // namespace partition
