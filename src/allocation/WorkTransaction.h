#pragma once

#include <QString>

#include <functional>

// Saves of the allocation windows that must land whole.
namespace allocation {

// Runs the statements of one save on the session's connection inside one transaction: committed when
// the body returns, rolled back when it throws (the error then passes on to the caller, which shows
// the server's text). Nothing of a failed save stays in the database.
void InTransaction(const std::function<void()>& body);

// The logged-in user's employee code, read at each statement that carries the user.
QString UserCode();

} // namespace allocation
