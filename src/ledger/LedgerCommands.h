#pragma once

namespace ledger {

// Registers the ledger's windows: the main window's "&Patient's Ledger" command (and its toolbar
// button), and the ledger of a stay that ModTOLV::OpenPatientsLedger and the admission look-up open.
// Called once at start-up.
void RegisterCommands();

} // namespace ledger
