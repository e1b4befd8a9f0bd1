#pragma once

namespace notes {

// Registers the windows of promissory notes and collection letters: the note and the reminder letter
// of a stay, which the patient's ledger opens, and the main window's list of promissory notes. Called
// once at start-up.
void RegisterCommands();

} // namespace notes
