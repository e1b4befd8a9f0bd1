#pragma once

// Registers the transmittal windows for the main window's Transmittal menu. Called once at start-up (and by
// tests).
namespace invoicing {

void RegisterCommands();

} // namespace invoicing
