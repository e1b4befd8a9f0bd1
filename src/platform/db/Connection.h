#pragma once

#include "platform/db/Recordset.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QVariant>

namespace db {

enum class DataType {
    VarChar,
    Char,
    Integer,
    SmallInt,
    Currency,
    Double,
    DateTime,
    Bit
};
enum class ParameterDirection {
    Input = 1,
    Output = 2,
    InputOutput = 3,
    ReturnValue = 4
};

struct Parameter {
    QString Name;
    DataType Type = DataType::VarChar;
    ParameterDirection Direction = ParameterDirection::Input;
    int Size = 0;
    QVariant Value;
};

// What a statement or procedure call gave back.
struct ExecResult {
    QList<ResultSet> results; // every result set, in order
    qint64 rowsAffected = -1; // -1 when not known
};

struct LogEntry {
    QString text;   // exactly as sent
    QDateTime time; // in UTC: the local time is worked out only for the file
    qint64 rowsAffected = -1;
};

// Every statement sent on a connection, in order. Tests read it; a developer tracing a problem can
// also have it appended to a file (AR_STATEMENT_LOG=<path> in the environment, or SetFile).
// A working day can send many thousands of statements (a transmittal of a thousand stays sends eight
// thousand), so only the latest Capacity() entries are kept in memory, a few megabytes (the file, when
// set, receives every one).
class StatementLog {
public:
    static constexpr qsizetype DefaultCapacity = 10000;

    void Append(const QString& text, qint64 rowsAffected);
    const QList<LogEntry>& Entries() const { return entries_; }
    QStringList Texts() const;
    void Clear() { entries_.clear(); }
    void SetFile(const QString& path) { file_ = path; }
    const QString& File() const { return file_; }
    qsizetype Capacity() const { return capacity_; }
    void SetCapacity(qsizetype entries); // 0 keeps every entry

private:
    QList<LogEntry> entries_;
    QString file_;
    qsizetype capacity_ = DefaultCapacity;
};

// Told while a statement waits for the data another workstation has locked (its save in progress), so that
// the windows can show the clerk that the program waits rather than hangs.
class LockWaitListener {
public:
    virtual ~LockWaitListener() = default;
    // At once when a wait starts, then again every tenth of a second or so while it lasts.
    virtual void Waiting(qint64 waitedMs) = 0;
    // When the statement that waited has run or failed.
    virtual void WaitOver() = 0;
};
// Installs the listener of every connection of the process (nullptr: none); returns the previous one.
LockWaitListener* InstallLockWaitListener(LockWaitListener* listener);

// The one seam between the program and its data: SQL text and procedure calls on one connection.
//
// Transactions nest by level, as the server's own BEGIN TRANSACTION does: the first BeginTrans
// starts the transaction, an inner BeginTrans/CommitTrans pair only counts, and the outermost
// CommitTrans commits. A RollbackTrans at any level rolls the whole transaction back and ends it,
// so an outer CommitTrans after an inner rollback raises "No transaction is active." instead of
// reporting a save that did not happen. A routine that locks a counter inside its own transaction
// can therefore be called from a save that already holds one.
class Connection {
public:
    virtual ~Connection();

    // Runs a statement or batch; returns its first result set (closed when there was none).
    Recordset Execute(const QString& sql, qint64* recordsAffected = nullptr);
    // Runs a statement that may only read, such as a report layout's command, whoever wrote it: a backend that
    // can tell refuses a statement that is not one SELECT or one procedure call, and whatever the statement
    // changed (a procedure's work rows among it) is undone once its rows are read. Its rows are read through
    // once, whole, so a backend that can holds them packed, as OpenListing's.
    Recordset ExecuteReadOnly(const QString& sql);
    Recordset OpenRecordset(const QString& sql, CursorType cursor = CursorType::ForwardOnly,
                            LockType lock = LockType::ReadOnly, CursorLocation location = CursorLocation::Server);
    // A long read-only listing that a window reads through once (a searcher's result): opened as a static,
    // read-only, client-side recordset, whose rows a backend that can holds packed (db::PackedRows).
    Recordset OpenListing(const QString& sql);

    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    // 0 outside a transaction, else how many BeginTrans are not yet committed.
    int TransactionLevel() const { return transactionLevel_; }
    // Holds a table (a counter, the rows a save reads its remainders from) against every other workstation
    // until the open transaction ends, so that what is read under it and written back is never read by two.
    // Each backend locks its own way (TableLockStatement); outside a transaction a lock would end with its
    // statement, so it raises "No transaction is active.".
    void LockForUpdate(const QString& table);

    // Calls a stored procedure with typed parameters; output parameters receive their values. The
    // log records the procedure's name.
    Recordset CallProcedure(const QString& name, QList<Parameter>& parameters);

    int CommandTimeout() const { return commandTimeout_; }
    void SetCommandTimeout(int seconds);
    const QString& ConnectionString() const { return connectionString_; }
    virtual QString ServerName() const = 0;
    virtual bool IsOpen() const = 0;
    virtual void Close() = 0;

    StatementLog& Log() { return log_; }

protected:
    explicit Connection(QString connectionString);

    virtual ExecResult RunSql(const QString& sql) = 0;
    virtual ExecResult RunProcedure(const QString& name, QList<Parameter>& parameters) = 0;
    // ExecuteReadOnly's statement: by default, one query or one procedure call by the program's own reading of
    // it (db::ReadOnlyCommandOf), run inside a transaction of its own (or a savepoint of the open one) that is
    // rolled back once the rows are read, as a server does it.
    virtual ExecResult RunReadOnly(const QString& sql);
    // Called for the outermost BeginTrans and for the CommitTrans/RollbackTrans that ends it. A commit
    // that fails must leave the transaction rolled back before it throws.
    virtual void StartTransaction() = 0;
    virtual void FinishTransaction(bool commit) = 0;
    virtual void ApplyCommandTimeout(int seconds) { (void)seconds; }
    // The statement that takes LockForUpdate's lock on this backend; empty where the transaction holds it
    // already. A server takes an exclusive table lock held to the commit.
    virtual QString TableLockStatement(const QString& table) const;
    // For a backend whose statement found the data locked by another workstation: tells the listener, waits a
    // moment and says whether to try again; false once the command time-out has passed (0 waits for ever).
    // firstTry starts the count of a new wait.
    bool KeepWaitingForLock(bool firstTry);
    // The message of a statement that the lock kept from running.
    QString LockedText() const;
    // One call of the program into the connection: the wait a statement of it had is over when it returns.
    class CallScope {
    public:
        explicit CallScope(Connection& connection);
        ~CallScope();
        CallScope(const CallScope&) = delete;
        CallScope& operator=(const CallScope&) = delete;

    private:
        Connection& connection_;
    };
    // For a backend whose transaction ended on its own (closed connection, lost link).
    void ForgetTransaction() { transactionLevel_ = 0; }
    // True while OpenListing or ExecuteReadOnly runs its statement: the results the statement hands back unread
    // may come packed. Results the backend reads itself (a condition, a procedure's own reads) never do.
    bool ListingWanted() const { return listingWanted_; }

private:
    Recordset run(const QString& sql, qint64* recordsAffected, ExecResult (Connection::*runner)(const QString&));

    QString connectionString_;
    int commandTimeout_ = 30;
    int transactionLevel_ = 0;
    bool listingWanted_ = false;
    int callDepth_ = 0;
    bool lockWaiting_ = false;
    bool lockTimedOut_ = false;
    int lockTries_ = 0;
    QElapsedTimer lockWait_;
    StatementLog log_;
};

} // namespace db
