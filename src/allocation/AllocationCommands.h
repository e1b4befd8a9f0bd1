#pragma once

// Connects the main-window commands and the ledger's openers of payment allocation and refund vouchers. Called once at start-up (and by tests).
namespace allocation {

void RegisterCommands();

} // namespace allocation
