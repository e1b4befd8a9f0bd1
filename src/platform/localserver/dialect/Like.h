#pragma once

#include <QString>

struct sqlite3;

namespace localserver::dialect {

// LIKE as the hospital's server reads it: % any run of characters, _ any one character, [abc] one of
// them, [a-f] one in the range, [^a] any but them; letters compare without case, and blanks that end the
// value are ignored (blanks that end the pattern are not). escape, when not null, makes the character
// after it plain.
bool LikeMatches(const QString& value, const QString& pattern, QChar escape = QChar());

// Registers like(pattern, value) and like(pattern, value, escape), which SQLite calls for LIKE.
void RegisterLike(sqlite3* db);

} // namespace localserver::dialect
