/*
 * Carries out the part of a database connection that does not depend on the backend: checks,
 * logging, nested transactions and waiting for locks. Execute and ExecuteReadOnly meet in run,
 * which opens a CallScope, calls the chosen runner, logs the outcome and turns the first result
 * into a Recordset; CallProcedure takes a similar path of its own. BeginTrans, CommitTrans and
 * RollbackTrans share transactionLevel_, which RunReadOnly also consults. KeepWaitingForLock paces
 * the retries on a busy lock, and CallScope ends such a wait with the outermost call.
 */
#include "platform/db/Connection.h"

#include "platform/db/Error.h"
#include "platform/db/ReadOnlyCommand.h"
#include "platform/db/Secrets.h"

#include <QFile>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <iterator>
#include <utility>

namespace db {

void StatementLog::Append(const QString& text, qint64 rowsAffected)
{
    if (capacity_ > 0 && entries_.size() >= capacity_)
        entries_.remove(0, entries_.size() - capacity_ + 1);
    entries_.append(LogEntry{text, QDateTime::currentDateTimeUtc(), rowsAffected});
    QString path = file_;
    if (path.isEmpty())
        path = qEnvironmentVariable("AR_STATEMENT_LOG");
    if (!path.isEmpty()) {
        QFile file(path);
        if (file.open(QIODevice::Append | QIODevice::Text))
            QTextStream(&file) << entries_.last().time.toLocalTime().toString(Qt::ISODateWithMs) << '\t' << rowsAffected
                               << '\t' << text << '\n';
    }
}

void StatementLog::SetCapacity(qsizetype entries)
{
    // Zero, or a negative number turned into zero, means no limit; lowering the capacity drops the
    // oldest entries at once.
    capacity_ = qMax<qsizetype>(0, entries);
    if (capacity_ > 0 && entries_.size() > capacity_)
        entries_.remove(0, entries_.size() - capacity_);
}

QStringList StatementLog::Texts() const
{
    QStringList texts;
    texts.reserve(entries_.size());
    for (const LogEntry& entry : entries_)
        texts.append(entry.text);
    return texts;
}

namespace {
LockWaitListener* lockWaitListener = nullptr;
} // namespace

LockWaitListener* InstallLockWaitListener(LockWaitListener* listener)
{
    // The former listener is handed back, so that a caller can put it in place again afterwards.
    return std::exchange(lockWaitListener, listener);
}

Connection::CallScope::CallScope(Connection& connection) : connection_(connection)
{
    // Only the outermost call forgets an earlier timeout; a call made inside another keeps what
    // the outer one has met.
    if (connection_.callDepth_++ == 0)
        connection_.lockTimedOut_ = false;
}

Connection::CallScope::~CallScope()
{
    if (--connection_.callDepth_ > 0 || !connection_.lockWaiting_)
        return;
    connection_.lockWaiting_ = false;
    if (lockWaitListener)
        lockWaitListener->WaitOver();
}

// Tells whether a locked statement may be tried again, after sleeping for a moment. The clock
// starts on the first try and runs on over the later ones, so the timeout covers the whole wait. A
// timeout of zero or less sets no limit.
bool Connection::KeepWaitingForLock(bool firstTry)
{
    if (firstTry || !lockWaiting_) {
        lockWaiting_ = true;
        lockTries_ = 0;
        lockWait_.start();
    }
    const qint64 waited = lockWait_.elapsed();
    const qint64 limit = commandTimeout_ > 0 ? qint64(commandTimeout_) * 1000 : -1;
    if (limit >= 0 && waited >= limit) {
        lockTimedOut_ = true;
        return false;
    }
    if (lockWaitListener)
        lockWaitListener->Waiting(waited);
    // Short pauses first, as a lock is mostly held for a moment only; then a tenth of a second at a time.
    static constexpr int pausesMs[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    // The last entry repeats once the table is used up. The twelve pauses listed add up to 328 ms.
    qint64 pause = pausesMs[std::min<qsizetype>(lockTries_++, std::size(pausesMs) - 1)];
    // The last pause is cut to the time left: with a timeout of 1 second and 950 ms waited, 100
    // becomes 50.
    if (limit >= 0)
        pause = std::min(pause, limit - waited);
    QThread::msleep(quint64(std::max<qint64>(pause, 1)));
    return true;
}

QString Connection::LockedText() const
{
    if (lockTimedOut_)
        return QStringLiteral("Another workstation kept the data busy for more than %1 seconds, so this could not be "
                              "done. Please try again.")
            .arg(commandTimeout_);
    return QStringLiteral("Another workstation is saving the same data, so this could not be done. Please try again.");
}

Connection::Connection(QString connectionString) : connectionString_(std::move(connectionString))
{
}

Connection::~Connection() = default;

namespace {
Recordset firstResult(ExecResult& result)
{
    if (result.results.isEmpty())
        return Recordset();
    ResultSet first = result.results.takeFirst();
    return Recordset(std::move(first), std::move(result.results));
}
} // namespace

Recordset Connection::Execute(const QString& sql, qint64* recordsAffected)
{
    return run(sql, recordsAffected, &Connection::RunSql);
}

namespace {

// Raises a connection's listing flag for one statement.
struct ListingScope {
    bool& flag;
    explicit ListingScope(bool& wanted) : flag(wanted) { flag = true; }
    // The flag falls on an error too, so the next ordinary statement is not taken for a listing.
    ~ListingScope() { flag = false; }
};

} // namespace

Recordset Connection::ExecuteReadOnly(const QString& sql)
{
    // A read-only statement's rows are read through once, whole (a report's fill of a year's stays): a
    // backend that can holds them packed, as a listing's.
    const ListingScope wanted(listingWanted_);
    return run(sql, nullptr, &Connection::RunReadOnly);
}

// Runs the statement inside a transaction that is rolled back on success as well as on an Error,
// so that changes made under it do not stay.
ExecResult Connection::RunReadOnly(const QString& sql)
{
    ReadOnlyCommandOf(sql);
    // In a caller's open transaction a savepoint is used, since a full rollback would also undo
    // the caller's earlier work.
    if (transactionLevel_ > 0) {
        RunSql(QStringLiteral("SAVE TRANSACTION ar_read_only"));
        ExecResult result;
        try {
            result = RunSql(sql);
        } catch (const Error&) {
            RunSql(QStringLiteral("ROLLBACK TRANSACTION ar_read_only"));
            throw;
        }
        RunSql(QStringLiteral("ROLLBACK TRANSACTION ar_read_only"));
        return result;
    }
    StartTransaction();
    ExecResult result;
    try {
        result = RunSql(sql);
    } catch (const Error&) {
        FinishTransaction(false);
        throw;
    }
    FinishTransaction(false);
    return result;
}

Recordset Connection::run(const QString& sql, qint64* recordsAffected, ExecResult (Connection::*runner)(const QString&))
{
    // The log and the errors get this text with its secrets hidden, while the runner gets the
    // statement as it was written.
    const QString shown = HideSecrets(sql);
    if (!IsOpen())
        throw Error("Operation is not allowed when the object is closed.", shown);
    const CallScope call(*this);
    ExecResult result;
    try {
        result = (this->*runner)(sql);
    } catch (const Error& e) {
        log_.Append(shown, -1);
        // The server's message may quote the statement, so it is masked as well; with no secrets
        // to hide, the original error goes on unchanged.
        if (HasHiddenSecrets())
            throw Error(HideSecrets(e.Description()), shown, e.NativeCode());
        throw;
    }
    log_.Append(shown, result.rowsAffected);
    if (recordsAffected)
        *recordsAffected = result.rowsAffected;
    return firstResult(result);
}

Recordset Connection::OpenRecordset(const QString& sql, CursorType cursor, LockType lock, CursorLocation location)
{
    Recordset rs = Execute(sql);
    rs.SetOpenOptions(cursor, lock, location);
    return rs;
}

Recordset Connection::OpenListing(const QString& sql)
{
    const ListingScope wanted(listingWanted_);
    return OpenRecordset(sql, CursorType::Static, LockType::ReadOnly, CursorLocation::Client);
}

Recordset Connection::CallProcedure(const QString& name, QList<Parameter>& parameters)
{
    if (!IsOpen())
        throw Error("Operation is not allowed when the object is closed.", name);
    const CallScope call(*this);
    ExecResult result;
    try {
        result = RunProcedure(name, parameters);
    } catch (const Error&) {
        log_.Append(name, -1);
        throw;
    }
    log_.Append(name, result.rowsAffected);
    return firstResult(result);
}

void Connection::BeginTrans()
{
    if (!IsOpen())
        throw Error("Operation is not allowed when the object is closed.");
    if (transactionLevel_ == 0) {
        const CallScope call(*this);
        StartTransaction();
    }
    ++transactionLevel_;
    log_.Append("BEGIN TRANSACTION", -1);
}

void Connection::LockForUpdate(const QString& table)
{
    // Outside a transaction the lock would end with its own statement and protect nothing.
    if (transactionLevel_ == 0)
        throw Error("No transaction is active.");
    const QString statement = TableLockStatement(table);
    if (!statement.isEmpty())
        Execute(statement);
}

QString Connection::TableLockStatement(const QString& table) const
{
    // TABLOCKX takes the whole table exclusively and HOLDLOCK keeps it until the transaction ends;
    // the count brings back a single row.
    return "SELECT COUNT(*) FROM " + table + " WITH (TABLOCKX, HOLDLOCK)";
}

// Only the outermost level really commits. After two BeginTrans the first CommitTrans just lowers
// the level from 2 to 1, and the second sends the commit.
void Connection::CommitTrans()
{
    if (transactionLevel_ == 0)
        throw Error("No transaction is active.");
    if (transactionLevel_ == 1) {
        const CallScope call(*this);
        try {
            FinishTransaction(true);
        } catch (const Error&) {
            // A commit the server refused leaves nothing committed; the backend has rolled back.
            transactionLevel_ = 0;
            log_.Append("COMMIT TRANSACTION", -1);
            throw;
        }
    }
    --transactionLevel_;
    log_.Append("COMMIT TRANSACTION", -1);
}

void Connection::RollbackTrans()
{
    if (transactionLevel_ == 0)
        throw Error("No transaction is active.");
    // A rollback ends all levels at once, so an outer CommitTrans that follows raises "No
    // transaction is active." The level is cleared first, so it is zero even if FinishTransaction
    // throws.
    transactionLevel_ = 0;
    log_.Append("ROLLBACK TRANSACTION", -1);
    FinishTransaction(false);
}

void Connection::SetCommandTimeout(int seconds)
{
    // Kept here as well, because KeepWaitingForLock and LockedText work from the same number of
    // seconds.
    commandTimeout_ = seconds;
    ApplyCommandTimeout(seconds);
}

} // namespace db
