#pragma once

#include "platform/db/Recordset.h"

class QString;

namespace db {
class Connection;
} // namespace db

// The one route from the program to the logged-in session's data. Every window, module and class
// reaches CurrentUser's connection through these, never through the login component directly, so
// that an action run with nobody logged in fails with a data-access error the action guard shows
// instead of dereferencing a missing connection.
namespace session {

// CurrentUser's open connection; db::Error when nobody is logged in.
db::Connection& Connection();

// Runs a statement on the session's connection and reads its rows client-side (RecordCount exact).
db::Recordset OpenClient(const QString& sql);
// As OpenClient, for a long listing that a window reads through once (db::Connection::OpenListing).
db::Recordset OpenListing(const QString& sql);

} // namespace session
