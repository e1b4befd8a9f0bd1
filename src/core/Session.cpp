#include "core/Session.h"

#include "core/ModTOLV.h"
#include "platform/components/CurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"

#include <QString>

namespace session {

db::Connection& Connection()
{
    db::Connection* connection = ModTOLV::CurrentUser ? ModTOLV::CurrentUser->SQLConnection() : nullptr;
    if (!connection)
        throw db::Error(QStringLiteral("Operation is not allowed when the object is closed."));
    return *connection;
}

db::Recordset OpenClient(const QString& sql)
{
    return Connection().OpenRecordset(sql, db::CursorType::Static, db::LockType::ReadOnly, db::CursorLocation::Client);
}

db::Recordset OpenListing(const QString& sql)
{
    return Connection().OpenListing(sql);
}

} // namespace session
