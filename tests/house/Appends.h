#pragma once

#include "SourceScan.h"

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

// A column an UPDATE statement sets, with the value it is set to and where the statement says so.
struct UpdateAssignment {
    QString table; // as the statement names it, without its database
    QString column;
    QString value;
    qsizetype offset = 0; // in the source
};
// The assignments of the UPDATE statements of the SQL a source's string literals hold (a statement written in several
// literals reads whole), and of a text of SQL itself.
QList<UpdateAssignment> UpdateAssignmentsInLiterals(const SourceFile& source);
QList<UpdateAssignment> UpdateAssignmentsInSql(const QString& sql);

} // namespace house
