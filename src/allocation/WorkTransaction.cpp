#include "allocation/WorkTransaction.h"

#include "core/ModTOLV.h"
#include "core/Session.h"
#include "platform/components/CurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"

namespace allocation {

void InTransaction(const std::function<void()>& body)
{
    db::Connection& connection = session::Connection();
    connection.BeginTrans();
    try {
        body();
        connection.CommitTrans();
    } catch (...) {
        try {
            connection.RollbackTrans();
        } catch (const std::exception&) {
            // The server has already ended the transaction; the first error is the one to tell.
        }
        throw;
    }
}

QString UserCode()
{
    if (!ModTOLV::CurrentUser)
        throw db::Error(QStringLiteral("Nobody is logged in."));
    return ModTOLV::CurrentUser->employeecode();
}

} // namespace allocation
