#pragma once

#include <QString>

#include <memory>

namespace db {
class Connection;
} // namespace db

namespace components {

// A connection to the embedded database of the user's data folder (LocalDataFolder) for a tool run from the command
// line: nullptr, and `why` says so, while the folder holds no hospital yet, which the program's first start makes
// (a tool never starts a hospital of its own). Throws db::Error.
std::shared_ptr<db::Connection> OpenStartedLocalData(QString* why);

} // namespace components
