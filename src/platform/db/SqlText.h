#pragma once

#include <QString>

namespace db {

// The one quoting helper: a T-SQL text literal of the value, with every apostrophe inside doubled.
// For text without an apostrophe the result is the value between two apostrophes, byte for byte.
QString Quote(const QString& value);

} // namespace db
