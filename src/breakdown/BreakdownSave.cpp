/*
 * Brackets a caller's statements with BeginTrans and CommitTrans, and turns any exception into a
 * rollback, a message and a false result.
 */
#include "breakdown/BreakdownSave.h"

#include "core/Session.h"
#include "platform/db/Connection.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Hourglass.h"

#include <exception>

namespace breakdown {

bool SaveInTransaction(const std::function<void(db::Connection&)>& statements, const SaveFailureWording& wording)
{
    ui::Hourglass busy;
    // Still null in the handler when session::Connection() itself throws, so no rollback is tried
    // then.
    db::Connection* connection = nullptr;
    try {
        connection = &session::Connection();
        connection->BeginTrans();
        statements(*connection);
        connection->CommitTrans();
        return true;
    } catch (...) {
        // Captured before the rollback, whose own failure must not replace it in the message.
        const std::exception_ptr error = std::current_exception();
        if (connection) {
            try {
                connection->RollbackTrans();
            } catch (const std::exception&) {
                // The server has ended the transaction already; the first error is the one to tell.
            }
        }
        busy.Release();
        ui::MsgBox(ui::ErrorText(error) + wording.after, ui::vbCritical, wording.title);
        return false;
    }
}

} // namespace breakdown
