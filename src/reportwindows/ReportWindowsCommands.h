#pragma once

// Connects the main-window commands of the report windows. Called once at start-up (and by tests).
namespace reportwindows {

void RegisterCommands();

} // namespace reportwindows
