#pragma once

namespace doctors {

// Connects the main window's doctors' fee commands to their windows.
void RegisterCommands();

} // namespace doctors
