#pragma once

#include "SourceScan.h"

#include <QList>
#include <QString>

// A function made on a handle of the embedded server keeps nothing read off the schema. A rolled-back transaction takes
// back the temporary triggers and views made in it for the schema of the moment, never a function made again
// meanwhile: what a function kept of that schema would then measure tables that are no longer there. What a check
// needs of a table (its columns' widths) comes with each call, from the trigger made with it.
namespace house {

struct KeptFunctionValue {
    QString where; // path:line
    QString name;  // the function's name as the call gives it
    QString value; // what the function keeps (the call's user data)
};

// Every function made on a handle (sqlite3_create_function, _v2, _window) with a value of its own, in the sources.
QList<KeptFunctionValue> FunctionsKeepingAValue(const QList<SourceFile>& sources);

} // namespace house
