#pragma once

#include "core/SharedRecordsets.h"
#include "dataclasses/Statement.h"

#include <optional>

// What the data classes share: how a search or an action statement is sent through the shared result
// sets. Nothing here traps an error: a data-access or server error reaches the member's caller.
namespace dataclasses {

// The lock type an action leaves unspecified.
inline constexpr db::LockType kLockUnspecified = static_cast<db::LockType>(-1);

// Opens the shared search result set on the statement (it must be closed) and returns it.
shared::SharedRecordset& OpenSearch(const Statement& statement);

// Opens the search result set, reads the field of the first row when a row came and closes it again;
// nothing when no row came. An error while reading leaves the set open.
std::optional<db::Field> FirstRowField(const Statement& statement, const QString& field);

// Sends an insert, update or delete statement through the shared action result set; nothing is read and
// nothing closed.
void RunAction(const Statement& statement, db::LockType lock = db::LockType::Optimistic);

// Sends a counting statement through the shared action result set and closes it again, whether rows came
// or not: the count is the number of rows, or with a column the first row's value of it (NULL or text that
// is no number counts 0). An error, of the statement or of reading the column, leaves the set as the data
// layer left it.
double CountAction(const Statement& statement, const QString& column = QString());

} // namespace dataclasses
