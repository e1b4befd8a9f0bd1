#pragma once

// Connects the main-window commands and the ledger's openers of the statements of account. Called once at start-up (and by tests).
namespace statements {

void RegisterCommands();

} // namespace statements
