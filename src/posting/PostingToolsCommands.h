#pragma once

// Registers the windows that serve posting: verification, charge-slip reprint and interest charging
// (main-window commands) and the ledger's consolidation.
namespace posting {

void RegisterToolCommands();

} // namespace posting
