#pragma once

#include <QList>
#include <QStringList>

namespace house {

struct SourceFile;

// The embedded server's procedures that find a person by the last name a box types, comparing the stored name:
// every box that searches by name drops the apostrophe, so O'BRIEN is never found. Each such comparison goes through
// TypedNameCondition or TypableNameSql (the name without the marks a box cannot hold), on its line or the next.
// Answers "path:line" of each that does not.
QStringList LastNamesComparedAsStored(const QList<SourceFile>& sources);

} // namespace house
