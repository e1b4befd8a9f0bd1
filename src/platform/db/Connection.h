#pragma once

#include "platform/db/Recordset.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

namespace db {

// ADO's cursor and lock types. Results are always read whole, so they only matter for the record of
// what was asked; the numbering routines open their counters with the types they were written with.
enum class CursorType { ForwardOnly = 0, Keyset = 1, Dynamic = 2, Static = 3 };
enum class LockType { ReadOnly = 1, Pessimistic = 2, Optimistic = 3, BatchOptimistic = 4 };
enum class CursorLocation { Server = 2, Client = 3 };

enum class DataType { VarChar, Char, Integer, SmallInt, Currency, Double, DateTime, Bit };
enum class ParameterDirection { Input = 1, Output = 2, InputOutput = 3, ReturnValue = 4 };

struct Parameter {
    QString Name;
    DataType Type = DataType::VarChar;
    ParameterDirection Direction = ParameterDirection::Input;
    int Size = 0;
    QVariant Value;
};

// What a statement or procedure call gave back.
struct ExecResult {
    QList<ResultSet> results;   // every result set, in order
    qint64 rowsAffected = -1;   // -1 when not known
};

struct LogEntry {
    QString text;          // exactly as sent
    QDateTime time;
    qint64 rowsAffected = -1;
};

// Every statement sent on a connection, in order. Tests read it; a developer tracing a problem can
// also have it appended to a file (AR_STATEMENT_LOG=<path> in the environment).
class StatementLog {
public:
    void Append(const QString& text, qint64 rowsAffected);
    const QList<LogEntry>& Entries() const { return entries_; }
    QStringList Texts() const;
    void Clear() { entries_.clear(); }
    void SetFile(const QString& path) { file_ = path; }

private:
    QList<LogEntry> entries_;
    QString file_;
};

// The one seam between the program and its data: SQL text and procedure calls on one connection.
class Connection {
public:
    virtual ~Connection();

    // Runs a statement or batch; returns its first result set (closed when there was none).
    Recordset Execute(const QString& sql, qint64* recordsAffected = nullptr);
    Recordset OpenRecordset(const QString& sql, CursorType cursor = CursorType::ForwardOnly,
                            LockType lock = LockType::ReadOnly,
                            CursorLocation location = CursorLocation::Server);

    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    int TransactionLevel() const { return transactionLevel_; }

    // Calls a stored procedure with typed parameters; output parameters receive their values.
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
    virtual void StartTransaction() = 0;
    virtual void FinishTransaction(bool commit) = 0;
    virtual void ApplyCommandTimeout(int seconds) { (void)seconds; }

private:
    QString connectionString_;
    int commandTimeout_ = 30;
    int transactionLevel_ = 0;
    StatementLog log_;
};

} // namespace db
