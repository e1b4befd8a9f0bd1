#pragma once

#include "platform/db/Recordset.h"

#include <QString>

#include <functional>
#include <optional>

namespace components {
class clsBilling;
class clsCodeSearch;
class clsCurrentUser;
class clsPatientSearch;
} // namespace components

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

// The logged-in user (employee code, name, position), read afresh at each use: the stand-by lock may
// have handed the workstation to another user since a window opened. db::Error when nobody is logged in.
components::clsCurrentUser& User();

// The components the program opens at start-up; each raises db::Error ("The ... component is not
// connected.") when it was not opened, so that the action guard shows it.
components::clsPatientSearch& PatientSearch();
components::clsBilling& Billing();
components::clsCodeSearch& CodeSearch();

// Runs a statement on the session's connection and reads its rows client-side (RecordCount exact).
db::Recordset OpenClient(const QString& sql);
// As OpenClient, for a long listing that a window reads through once (db::Connection::OpenListing).
db::Recordset OpenListing(const QString& sql);

// How a refused save is told. The server's text always comes first, with the critical icon; a window
// whose message adds a sentence of its own or carries its own title gives them here.
struct SaveFailureWording {
    QString after = {}; // follows the server's text
    QString title = {}; // empty: the application's title
};

// Thrown by a save's statements to end the save without a message of the helper: the transaction is
// rolled back and SaveInTransaction answers false. The caller tells the user why, after the rollback.
struct SaveAbandoned {};

// The one way a save of several statements reaches the database: the statements run on the session's
// connection inside one transaction, with the hourglass up. When they return, the transaction is committed
// and the answer is true. The first failure (anything the statements throw, or nobody logged in) rolls the
// whole save back, so nothing of it stays; the server's text is shown once, after the hourglass is down, and
// the answer is false.
bool SaveInTransaction(const std::function<void(db::Connection&)>& statements, const SaveFailureWording& wording = {});

// A step that must hold its rows for its length (a number drawn from a counter, a log row rewritten) and
// tells its errors to its caller: `work` runs inside one transaction of `connection`, committed when it
// returns and rolled back when it throws (the error passes on). Inside an open transaction (a save
// that draws a number) the step joins it and lands or falls with that save.
void InTransaction(db::Connection& connection, const std::function<void()>& work);

// InTransaction with `table` held against every other workstation (db::Connection::LockForUpdate) before
// `work` runs.
void InTransactionHolding(db::Connection& connection, const QString& table, const std::function<void()>& work);

// Draws a number from a counter: `draw` reads the counter table and writes it back while the table is held
// against every other workstation (db::Connection::LockForUpdate), inside the open save's transaction or
// one of its own, so that no two workstations ever draw one number, the very first of an empty counter
// included, and a save that fails draws none. Answers what `draw` answers.
template <class Draw>
auto DrawNumber(db::Connection& connection, const QString& counterTable, Draw&& draw)
{
    std::optional<decltype(draw())> number;
    InTransactionHolding(connection, counterTable, [&] { number = draw(); });
    return std::move(*number);
}

} // namespace session
