#pragma once

#include "SourceScan.h"

#include <QList>
#include <QSet>
#include <QString>

// A loop over what a temporary holds: `for (row : connection->Execute(sql).Data().rows)` keeps the rows
// returned by reference from the recordset, and the recordset (a temporary of the loop's range) is gone
// before the first row is read. The same holds for a reference declared on such an expression.
namespace house {

// The member functions that hand out a reference (declared returning T&), by name: those the sources
// declare, and the containers' own (first, last, at...).
QSet<QString> ReferenceAccessors(const QList<SourceFile>& sources);

// Whether the expression ends in a reference into a temporary it makes: a call's result (a temporary)
// reached by an accessor that hands out a reference, or by a subscript, and nothing after that copies.
bool RefersIntoATemporary(const QString& expression, const QSet<QString>& accessors);

struct Finding {
    QString where; // path:line
    QString expression;
};
// Every range-for whose range, and every reference whose initializer, refers into a temporary.
QList<Finding> ReferencesIntoTemporaries(const QList<SourceFile>& sources, const QSet<QString>& accessors);

} // namespace house
