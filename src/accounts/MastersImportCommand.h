#pragma once

#include <QStringList>

#include <optional>

namespace accounts {

// The program's command-line mode "--import-masters <folder>": imports the CSV files of the folder into the
// embedded database of the user's data folder (AR_DATA_DIR, else the default) and tells on standard output what was
// loaded, or on standard error every row refused; the exit code is 0 when everything was imported, 1 otherwise.
// Nothing when the arguments ask for no import: the program then starts as usual.
std::optional<int> RunMastersImport(const QStringList& arguments);

} // namespace accounts
