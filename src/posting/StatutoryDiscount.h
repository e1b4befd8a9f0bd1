#pragma once

#include <QString>

#include <optional>

namespace db {
class Connection;
}

// The statutory discounts, the senior citizen's (CF) and the disabled person's (PW): a stay takes one of them, never
// both, whichever window posts the second (the discount window's save, a line typed in transaction entry).
namespace posting {

bool IsStatutoryType(const QString& type);

// Inside a save of a statutory type: holds the stays' discounts against every other workstation and answers the
// refusal naming the other statutory discount the stay still carries, if any.
std::optional<QString> OtherStatutoryDiscount(db::Connection& connection, const QString& stay, const QString& type);

} // namespace posting
