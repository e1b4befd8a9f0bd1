#pragma once

#include <QList>
#include <QStringList>

namespace house {

struct SourceFile;

// The embedded server's procedures that search a name column (a person's last, first or middle name, a company's name,
// a whole name) by a text a box types, comparing the stored name as it stands: every box that searches by name drops
// the apostrophe, so O'BRIEN is never found, and a whole name joined of parts stored with trailing blanks never begins
// with what is typed. Each such comparison (the name LIKE or = a bound value, after WHERE, AND, OR, a parenthesis or at
// a text's start) goes through TypedNameCondition, TypedNameEqualsCondition, TypableNameSql or TypableFullNameSql (the
// name without the marks a box cannot hold), on its line or the next. Answers "path:line: text" of each that does not.
QStringList NamesComparedAsStored(const QList<SourceFile>& sources);

} // namespace house
