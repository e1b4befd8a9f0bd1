#pragma once

// The main-window commands of the stay account windows and of the build files, the receivable-header
// opener of the shared routines and the admission look-up's openers of these windows. Called once at start-up (and by
// tests).
namespace accounts {

void RegisterCommands();

} // namespace accounts
