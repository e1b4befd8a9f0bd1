#pragma once

// Connects the main-window commands and the ledger's openers of transaction entry and posting. Called once at start-up (and by tests).
namespace posting {

void RegisterCommands();

} // namespace posting
