/*
 * Finds the logged-in connection and the start-up components in the ModTOLV globals afresh at each
 * call and turns a missing one into a db::Error. The transaction helpers differ in who ends the
 * transaction: SaveInTransaction begins and ends its own and reduces failure to false, while
 * InTransaction joins one already open or else owns one, and lets errors through. A step run
 * through InTransaction inside a save is therefore committed or undone by that save.
 */
#include "core/Session.h"

#include "core/ModTOLV.h"
#include "platform/components/Billing.h"
#include "platform/components/CodeSearch.h"
#include "platform/components/CurrentUser.h"
#include "platform/components/PatientSearch.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Hourglass.h"

#include <QString>

namespace session {
namespace {

[[noreturn]] void nobodyLoggedIn()
{
    throw db::Error(QStringLiteral("Operation is not allowed when the object is closed."));
}

void rollBack(db::Connection& connection)
{
    // At level 0 nothing is open, so a rollback would have nothing to undo.
    if (connection.TransactionLevel() == 0)
        return;
    try {
        connection.RollbackTrans();
    } catch (const std::exception&) {
        // The server has already ended the transaction; the first error is the one to tell.
    }
}

template <class Component>
Component& connected(const std::shared_ptr<Component>& component, const char* name)
{
    if (!component)
        throw db::Error(QStringLiteral("The %1 component is not connected.").arg(QLatin1String(name)));
    return *component;
}

} // namespace

db::Connection& Connection()
{
    // No user object and a user object without a connection both become null here, so both end in
    // the same error.
    db::Connection* connection = ModTOLV::CurrentUser ? ModTOLV::CurrentUser->SQLConnection() : nullptr;
    if (!connection)
        nobodyLoggedIn();
    return *connection;
}

components::clsCurrentUser& User()
{
    if (!ModTOLV::CurrentUser || !ModTOLV::CurrentUser->SQLConnection())
        nobodyLoggedIn();
    return *ModTOLV::CurrentUser;
}

components::clsPatientSearch& PatientSearch()
{
    return connected(ModTOLV::PatientSearch, "patient-search");
}

components::clsBilling& Billing()
{
    return connected(ModTOLV::BillingComponent, "billing");
}

components::clsCodeSearch& CodeSearch()
{
    return connected(ModTOLV::CodeSearch, "code-search");
}

db::Recordset OpenClient(const QString& sql)
{
    return Connection().OpenRecordset(sql, db::CursorType::Static, db::LockType::ReadOnly, db::CursorLocation::Client);
}

db::Recordset OpenListing(const QString& sql)
{
    return Connection().OpenListing(sql);
}

bool SaveInTransaction(const std::function<void(db::Connection&)>& statements, const SaveFailureWording& wording)
{
    ui::Hourglass busy;
    db::Connection* connection = nullptr;
    try {
        connection = &Connection();
        connection->BeginTrans();
        statements(*connection);
        connection->CommitTrans();
        return true;
    } catch (...) {
        // Kept before the rollback, because it is sorted and worded only after the transaction and
        // the hourglass are gone.
        const std::exception_ptr error = std::current_exception();
        // Still null when Connection() itself threw: no transaction was begun then.
        if (connection)
            rollBack(*connection);
        busy.Release();
        try {
            // Thrown again only to sort it by type: SaveAbandoned leaves silently, anything else
            // falls through to the message.
            std::rethrow_exception(error);
        } catch (const SaveAbandoned&) {
            return false;
        } catch (...) {
        }
        ui::MsgBox(ui::ErrorText(error) + wording.after, ui::vbCritical, wording.title);
        return false;
    }
}

void InTransaction(db::Connection& connection, const std::function<void()>& work)
{
    // At level 1 or more the work neither commits nor rolls back here; an error travels to whoever
    // began the transaction, which must undo the whole.
    if (connection.TransactionLevel() > 0) {
        work();
        return;
    }
    connection.BeginTrans();
    try {
        work();
        connection.CommitTrans();
    } catch (...) {
        rollBack(connection);
        throw;
    }
}

void InTransactionHolding(db::Connection& connection, const QString& table, const std::function<void()>& work)
{
    InTransaction(connection, [&] {
        // Locked before the work's first read, so a value read there cannot be changed elsewhere
        // before it is written back.
        connection.LockForUpdate(table);
        work();
    });
}

} // namespace session
