#pragma once

#include <QList>
#include <QString>

// A statement that writes a text column by adding to what it holds grows the text at every call until the column
// refuses it, and from then on every call fails: "Set Notes = Notes + ...", or a text read from the column, extended
// and written back whole. The one such text of the program, the activity log's remarks, keeps within its column by
// going on in a new row (core/ActivityLog.cpp); any other is a fault until it does the same.
namespace house {

struct Append {
    QString where; // path:line
    QString column;
    QString how;
};

// Every append to a text column (by the widths of src/platform/localserver/schema) in the sources under
// `root`/src: the program's statements and the embedded server's procedures.
QList<Append> AppendsToTextColumns(const QString& root);

} // namespace house
