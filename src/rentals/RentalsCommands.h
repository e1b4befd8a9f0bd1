#pragma once

// Registers the rental windows (assessment entry, payments, electric-bill charging) for the main window.
// Called once at start-up (and by tests).
namespace rentals {

void RegisterCommands();

} // namespace rentals
