/*
 * Looks a stay up in Billing..tbTolvMaster and lets a save repeat that look-up under a lock, so
 * that its answer still holds while the save writes.
 */
#include "core/ReceivableHeader.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"

namespace receivableheader {

bool Stands(db::Connection& connection, const QString& stay)
{
    db::Recordset header = connection.Execute(QStringLiteral("Select IDNum From Billing..tbTolvMaster Where IDNum = ") +
                                              db::Quote(stay.trimmed()));
    return header.IsOpen() && !header.Eof();
}

void RefuseGoneSince(db::Connection& connection, const QString& stay, bool stoodWhenLoaded)
{
    // A stay that had no header at load passes, and takes no lock.
    if (!stoodWhenLoaded)
        return;
    // Locking has to come before the second look-up: the other way round, a purge could delete the
    // header after it was found.
    connection.LockForUpdate(QStringLiteral("Billing..tbTolvMaster"));
    if (Stands(connection, stay))
        return;
    throw db::Error(QStringLiteral("The receivable record of stay %1 was purged on another workstation since this "
                                   "window was opened. Nothing was saved: to post charges to this patient you have to "
                                   "recompute bill.")
                        .arg(stay.trimmed()));
}

} // namespace receivableheader
