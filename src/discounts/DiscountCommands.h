#pragma once

namespace discounts {

// Registers the discount windows that the ledger opens for a stay. Called once at start-up.
void RegisterCommands();

} // namespace discounts
