#pragma once

namespace lookup {

// Connects what the look-up library offers the layers below it (the patient searcher inside the
// main window). The program's main calls it once at start-up, and so do the tests that need it.
void RegisterCommands();

} // namespace lookup
