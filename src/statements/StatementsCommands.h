#pragma once

namespace ledger {
class LedgerView;
}

// Connects the main-window commands and the ledger's openers of the statements of account. Called once at start-up (and
// by tests).
namespace statements {

void RegisterCommands();

// The ledger's statement-of-account button: the stay, its accounts and shares and its bill totals, then
// the options window, modally.
void OpenFromLedger(ledger::LedgerView& ledger);
// The main window's Statement of Account command for the searcher's selected stay, modeless.
void OpenFromMainWindow();

} // namespace statements
