#pragma once

#include "SourceScan.h"

#include <QList>
#include <QString>

// A list of a hospital's size (46,056 card fees, 40,000 stays of one company) breaks what was written for a
// small one: a row counted in 16 bits wraps past 32,767 and the list shows empty, and a statement that carries one
// term per listed row grows past what the server takes ("Expression tree is too large"). Both kinds are found
// here by reading the sources.
namespace house {

struct GrowingListFinding {
    QString where; // path:line
    QString what;  // the code of the line, or the list joined and how
};

// Every 16-bit integer (short, qint16, quint16, int16_t, uint16_t, ushort) the sources' code declares or converts to.
QList<GrowingListFinding> SixteenBitIntegers(const QList<SourceFile>& sources);

// Every list of terms joined into one statement: joined by OR or UNION, by commas into an IN (...), or as the rows of
// one VALUES list. Such a statement grows with the list it is built from; a list's rows reach the server through a work
// table or db::InsertInBatches, whose statements are bounded.
QList<GrowingListFinding> TermListsJoinedIntoStatements(const QList<SourceFile>& sources);

} // namespace house
