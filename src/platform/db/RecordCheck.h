#pragma once

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QList>
#include <QString>
#include <functional>
#include <utility>

namespace db {

// A record as a window read it when it opened, column by column (names and texts; empty for no record): what a
// save that writes the record back whole keeps, so that it can tell whether another workstation changed it.
using RecordRead = QList<std::pair<QString, QString>>;

// The first row of `rs` (empty when there is none).
RecordRead RecordReadOf(Recordset rs);

// Inside a save's transaction on `connection`, before it writes a record back: holds `table`, reads the record
// again with `readSql` and, when it is no longer the one `loaded` (changed or deleted on another workstation),
// throws db::Error "<what> was changed on another workstation since it was loaded (<columns>). Nothing was
// saved: ...", naming the columns that changed (from none loaded, the columns stored with a text). Nothing of the
// save is then written.
void RefuseRecordChangedSince(Connection& connection, const QString& table, const QString& readSql,
                              const RecordRead& loaded, const QString& what);

// The same, the record read again by `readAs`: for a window that keeps the record as its boxes show it (a NULL
// as the text or default it shows for it), so that only what the clerk would see changed refuses the save.
void RefuseRecordChangedSince(Connection& connection, const QString& table, const QString& readSql,
                              const RecordRead& loaded, const QString& what,
                              const std::function<RecordRead(Recordset)>& readAs);

} // namespace db
