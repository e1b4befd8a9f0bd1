#pragma once

#include <QString>

namespace accounts {

// Refreshes the receivable of a stay whose account changed, keeping its stored status. A refused
// statement raises db::Error.
void RefreshStayReceivable(const QString& stayNumber);

} // namespace accounts
