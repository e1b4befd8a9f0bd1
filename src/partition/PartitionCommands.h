#pragma once

// Connects the main-window commands and the ledger's openers of the account partition. Called once at start-up (and by
// tests).
namespace partition {

void RegisterCommands();

} // namespace partition
