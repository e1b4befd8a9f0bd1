#pragma once

// The commands of the charges, refund, transaction, posted-transactions, lump-sum, diagnosis and income
// windows: their main-window items and their window names for the additional-reports window.
namespace reportwindows {

void RegisterChargesCommands();

} // namespace reportwindows
