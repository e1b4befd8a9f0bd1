#pragma once

#include <QStringList>

#include <functional>

namespace db {
class Connection;
} // namespace db

namespace support {

// Several workstations at once on one data folder: each of `workstations` threads opens its own server
// object on `folder` and calls `draw` `each` times on its connection; answers everything drawn. A counter
// that two workstations share shows as a repeated entry.
QStringList DrawnAtOnce(const QString& folder, int workstations, int each,
                        const std::function<QString(db::Connection&, int workstation, int turn)>& draw);

} // namespace support
