#pragma once

// Registers the windows of payment allocation and refund vouchers, for the main window and the ledger. Called once at
// start-up (and by tests).
namespace allocation {

void RegisterCommands();

} // namespace allocation
