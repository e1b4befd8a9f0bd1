#pragma once

namespace ledger {
class LedgerView;
}

// Registers the main-window commands of the statements of account and the windows the ledger and the date-range
// window open. Called once at start-up (and by tests).
namespace statements {

void RegisterCommands();

// The ledger's statement-of-account button: the stay, its accounts and shares and its bill totals, then
// the options window, modally.
void OpenFromLedger(ledger::LedgerView& ledger);
// The main window's Statement of Account command for the searcher's selected stay, modeless.
void OpenFromMainWindow();

} // namespace statements
