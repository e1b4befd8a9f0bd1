#pragma once

// Registers the windows of salary deduction, for the main window. Called once at start-up (and by tests).
namespace payroll {

void RegisterCommands();

} // namespace payroll
