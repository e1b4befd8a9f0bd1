#pragma once

// The main-window commands and ledger openers of the windows that serve posting: verification,
// charge-slip reprint, interest charging and consolidation.
namespace posting {

void RegisterToolCommands();

} // namespace posting
