#pragma once

#include "SourceScan.h"

#include <QList>
#include <QString>

// A procedure of the embedded server writes its tables through its context alone (ProcedureContext's Execute,
// Query, Scalar and Listing), which gives every value written into a typed column through tsql_store. A procedure
// that reaches the connection or its SQLite handle, or gives a value through tsql_store by hand, writes round that
// one way: its column may keep 'ABC' in an int or 2.675 in a numeric(18,2).
namespace house {

struct WriteRoundTheContext {
    QString where; // path:line
    QString how;   // the code that goes round the context
};

// Every place in the procedures under `root` (src/platform/localserver/procedures) that goes round the context.
QList<WriteRoundTheContext> WritesRoundTheContext(const QString& root);

// Every place in the procedures under `root` that reads a date argument with ToStoredDateTime and refuses nothing
// right after it: text that is no date becomes no date there, and a write keeps it as NULL or 1 January 1900. A
// procedure reads a date argument through StoredDateArgument, or refuses an empty result itself (or reads it again
// through StoredDateArgument).
QList<WriteRoundTheContext> UncheckedDateArguments(const QString& root);

} // namespace house
