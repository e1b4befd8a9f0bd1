#pragma once

#include "platform/db/Recordset.h"

#include <QString>
#include <QStringList>

// The program's two shared result sets: SearchRecordset, which every search of the data classes opens
// and hands to its caller (and which some windows open themselves), and ActionRecordset, through which
// the insert, update, delete and count statements run. Each is one object for the whole process,
// created closed on first use; whoever opened it closes it before the next opening, which is refused
// while it is open.
namespace shared {

class SharedRecordset {
public:
    // Runs the statement on the logged-in session's connection. Refused with "Operation is not allowed
    // when the object is open." while open; a statement that gives no rows leaves the set closed.
    // Each text of `secrets` is shown as *** in the statement log and in an error's texts.
    void Open(const QString& sql, db::CursorType cursor = db::CursorType::Dynamic,
              db::LockType lock = db::LockType::Optimistic, const QStringList& secrets = {});
    void Close();

    db::ObjectState State() const { return rows_.State(); }
    bool IsOpen() const { return rows_.IsOpen(); }

    // Where the rows are kept; only a closed set can change it. The count stays exact either way.
    db::CursorLocation CursorLocation() const { return location_; }
    void SetCursorLocation(db::CursorLocation location);

    // Reading the rows needs an open set ("Operation is not allowed when the object is closed.").
    int RecordCount() const;
    bool Eof() const;
    void MoveNext();
    db::Field Fields(const QString& name) const;
    db::Field Fields(int index) const;
    // The open rows, for a grid that binds them (the grid keeps its own copy).
    const db::Recordset& Rows() const;

private:
    void requireOpen() const;
    db::Recordset rows_;
    db::CursorLocation location_ = db::CursorLocation::Server;
};

// The shared search result set, created on first use.
SharedRecordset& SearchRecordset();
// Whether the search result set exists now.
bool HasSearchRecordset();
// Lets the search result set go; the next use creates a fresh one with the default cursor location.
void ReleaseSearchRecordset();

// The shared action result set, created on first use.
SharedRecordset& ActionRecordset();
bool HasActionRecordset();

// Both back to not created (tests).
void ResetSharedRecordsets();

} // namespace shared
