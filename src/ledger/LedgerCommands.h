#pragma once

namespace ledger {

// Connects the ledger's openers: the main window's "&Patient's Ledger" command (and its toolbar
// button), ModTOLV::OpenPatientsLedger and the admission look-up's ledger. Called once at start-up.
void RegisterCommands();

} // namespace ledger
