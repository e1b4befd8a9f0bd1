#pragma once

#include <QString>

#include <optional>

namespace db {
class Connection;
} // namespace db

namespace invoicing {

// Cancels a whole invoice (an empty stay number) or one stay's part of it, inside the caller's transaction. It holds
// the invoices against every other workstation and lists the invoice again as the window listed it: when another
// workstation cancelled it (or the stay's part) since, nothing is sent and the answer is the refusal naming it.
std::optional<QString> CancelInvoice(db::Connection& connection, const QString& invoiceNumber,
                                     const QString& stayNumber);

} // namespace invoicing
