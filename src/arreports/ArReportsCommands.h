#pragma once

#include <QString>

// Registers the main-window commands of the receivable report windows and the windows the ledger and
// the additional-reports window open. Called once at start-up (and by tests).
namespace arreports {

void RegisterCommands();

// The receivables-by-period window for a report title, with the set-up its title asks for, modally.
void OpenReceivablesByPeriod(const QString& reportType);
// The open-items window for a patient type ("I", "O", "A"), modally.
void OpenOpenItems(const QString& patientType);

} // namespace arreports
