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

// Every place in the procedures under `root` that converts a value to a number (toInt, toLongLong, toDouble...)
// unless the value is one the procedure read from its own tables (a row of a query, a Scalar), or an ok flag is
// given and read again right after: a caller's text that is no number becomes 0 there and is stored or looked up
// as one. A procedure reads a number argument through IntArgument or NumberArgument, which refuse it as the
// hospital's server does. A conversion left lenient on purpose says why in a "// lenient:" comment on its line.
QList<WriteRoundTheContext> UncheckedNumberArguments(const QString& root);

} // namespace house
