/*
 * Wraps a db::Recordset so that each call made in the wrong state is refused: opening and moving
 * the cursor location need a closed set, reading and closing an open one. The two process-wide
 * sets are built on first request and destroyed by a release or reset, after which a reference
 * obtained earlier must not be used.
 */
#include "core/SharedRecordsets.h"

#include "core/Session.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Secrets.h"
#include "platform/lang/ProcessState.h"

#include <memory>

namespace shared {

namespace {
std::unique_ptr<SharedRecordset> g_search;
std::unique_ptr<SharedRecordset> g_action;

const QString kOpen = QStringLiteral("Operation is not allowed when the object is open.");
const QString kClosed = QStringLiteral("Operation is not allowed when the object is closed.");
} // namespace

void SharedRecordset::Open(const QString& sql, db::CursorType cursor, db::LockType lock, const QStringList& secrets)
{
    if (IsOpen())
        throw db::Error(kOpen);
    db::Connection& connection = session::Connection();
    // A named object lives until Open returns, so the secrets stay hidden while Execute runs; an
    // unnamed temporary would be gone before it.
    const db::HiddenSecrets hidden(secrets);
    // Received in a local first: if Execute throws, rows_ is still the closed set and Open can be
    // tried again.
    db::Recordset rows = connection.Execute(sql);
    rows.SetOpenOptions(cursor, lock, location_);
    rows_ = rows;
}

void SharedRecordset::Close()
{
    if (!IsOpen())
        throw db::Error(kClosed);
    rows_.Close();
    // Only the rows are dropped. location_ stays, so the next Open on this object uses the same
    // cursor location.
    rows_ = db::Recordset();
}

void SharedRecordset::SetCursorLocation(db::CursorLocation location)
{
    if (IsOpen())
        throw db::Error(kOpen);
    location_ = location;
}

void SharedRecordset::requireOpen() const
{
    if (!IsOpen())
        throw db::Error(kClosed);
}

int SharedRecordset::RecordCount() const
{
    requireOpen();
    return rows_.RecordCount();
}

bool SharedRecordset::Eof() const
{
    requireOpen();
    return rows_.Eof();
}

void SharedRecordset::MoveNext()
{
    requireOpen();
    rows_.MoveNext();
}

db::Field SharedRecordset::Fields(const QString& name) const
{
    requireOpen();
    return rows_.Fields(name);
}

db::Field SharedRecordset::Fields(int index) const
{
    requireOpen();
    return rows_.Fields(index);
}

const db::Recordset& SharedRecordset::Rows() const
{
    requireOpen();
    return rows_;
}

SharedRecordset& SearchRecordset()
{
    if (!g_search)
        g_search = std::make_unique<SharedRecordset>();
    return *g_search;
}

bool HasSearchRecordset()
{
    return g_search != nullptr;
}

void ReleaseSearchRecordset()
{
    // Destroys the object even while it is open, and does nothing when there is none.
    g_search.reset();
}

SharedRecordset& ActionRecordset()
{
    if (!g_action)
        g_action = std::make_unique<SharedRecordset>();
    return *g_action;
}

bool HasActionRecordset()
{
    return g_action != nullptr;
}

void ResetSharedRecordsets()
{
    g_search.reset();
    g_action.reset();
}

} // namespace shared

// Joins the program's one process-state reset (tests run it before each test).
static const process::StateReset sharedRecordsetsReset(&shared::ResetSharedRecordsets);
