#pragma once

#include "platform/db/Connection.h"
#include "platform/localserver/LocalServer.h"
#include "platform/localserver/dialect/TranslationCache.h"
#include "platform/localserver/dialect/Translator.h"

#include <QByteArray>
#include <QHash>

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace db {
class Error;
}

namespace localserver {

class LocalServer;
class MomentCache;

// A connection to the embedded server. T-SQL is translated by the dialect and run on this connection's
// own SQLite handle; procedure calls go to the registry.
//
// Values read back: NULL is a null QVariant; integers (bit columns too: 0 or 1) are qlonglong; columns
// declared money are doubles rounded to four decimals; columns declared datetime/smalldatetime/date are
// local QDateTime values (stored as the text 'yyyy-mm-dd hh:mm:ss.fff'); other text is QString. Computed
// columns (GETDATE(), sums, ...) have no declared type and come back as SQLite gives them: dates as that text.
//
// BeginTrans takes the write lock at once (BEGIN IMMEDIATE), so a counter read inside a transaction cannot
// be read by another workstation until commit. A statement that finds the data locked by another workstation
// waits for it up to the command time-out, telling db::LockWaitListener meanwhile.
// The values a running procedure binds to its statements' slots (dialect::VariableSlot), by a slot's name as SQLite
// gives it (UTF-8); nullptr for a name it does not keep, which stays NULL.
class BoundSlots {
public:
    virtual ~BoundSlots() = default;
    virtual const QVariant* Find(const char* slot) const = 0;
};

class LocalConnection final : public db::Connection, public dialect::Catalog {
public:
    LocalConnection(std::shared_ptr<LocalServer> server, const QString& database);
    ~LocalConnection() override;

    QString ServerName() const override { return QStringLiteral("(local)"); }
    bool IsOpen() const override { return handle_ != nullptr; }
    void Close() override;

    LocalServer& Server() const { return *server_; }
    // The SQLite handle (procedures and the benchmark); nullptr when closed.
    sqlite3* Handle() const { return handle_; }

    // SQLite SQL run as it is, with values bound to ?1, ?2, ...; neither translated nor logged.
    db::ExecResult RunNative(const QString& sql, const QList<QVariant>& values = {});
    // As RunNative, for rows handed back to the client unread: packed while the client opens a listing.
    db::ResultSet RunListing(const QString& sql, const QList<QVariant>& values);
    // Steps translated with a procedure's variables in them (dialect::VariableSlot), run with each variable's value
    // bound to its slot (`bound`: the value of a slot's name): a statement of a procedure run from its T-SQL text. With
    // toCaller the rows go back to the client unread (packed while it opens a listing); else they are read here.
    db::ExecResult RunBound(const QList<dialect::Step>& steps, const QString& statement, const BoundSlots& bound,
                            bool toCaller);
    // A procedure's own statement as it runs here: TypedProcedureWrite's, read once for each text, since a
    // procedure sends the same few texts for every row it works on.
    QString TypedWrite(const QString& sql) const;

    // dialect::Catalog
    QString ColumnType(const QString& database, const QString& table, const QString& column) const override;
    bool HasTable(const QString& database, const QString& table) const override;
    bool HasProcedure(const QString& database, const QString& name) const override;
    bool HasFunction(const QString& database, const QString& name) const override;
    QStringList Columns(const QString& database, const QString& table) const override;
    QString CurrentDatabase() const override { return currentDatabase_; }

    struct FunctionBinding; // a user function as this connection exposes it to SQLite

    // SQLite's busy handler on this connection's handle (see db::Connection::KeepWaitingForLock).
    bool WaitForLock(bool firstTry) { return KeepWaitingForLock(firstTry); }

    // What this connection's schema is known by among the process's connections (TranslationCache): the tables and
    // columns of every database as they are now, and the procedures and functions registered.
    const QString& SchemaKey();

protected:
    db::ExecResult RunSql(const QString& sql) override;
    db::ExecResult RunProcedure(const QString& name, QList<db::Parameter>& parameters) override;
    // One SELECT or one procedure call, by the dialect's reading of the text, run in a savepoint that is rolled
    // back once its rows are read.
    db::ExecResult RunReadOnly(const QString& sql) override;
    void StartTransaction() override;
    void FinishTransaction(bool commit) override;
    // Every transaction here begins holding the data folder's write lock, which already keeps every other
    // workstation's save waiting until it ends.
    QString TableLockStatement(const QString&) const override { return {}; }

private:
    struct StatementCache;
    // One call of the program (a statement, a procedure, a catalog question): the outermost sees the schema first.
    class Call;
    // What the connection keeps of the schema (the columns of its tables, the width checks on its handle, the key of
    // its translations) is made again when any connection changed the schema since it was made: every call asks the
    // handle first, at the cost of one statement that SQLite prepares again when a schema it reads has changed; outside
    // a transaction only when a database's file was committed to, or the handle ran a transaction, since it last asked.
    void seeSchema(const QString& statement);
    QByteArray committedVersions() const;
    void forgetSchemaKept(); // this connection changed the schema itself
    void runSteps(const QList<dialect::Step>& steps, const QString& statement, db::ExecResult& out);
    void runQuery(const QString& sql, const QList<QVariant>& values, const QString& statement, db::ExecResult& out,
                  bool packed = false, const QList<int>& textColumns = {});
    void runCall(const QString& database, const QString& name, const QList<QVariant>& arguments,
                 const QString& statement, db::ExecResult& out, QList<db::Parameter>* parameters);
    void runPrepared(sqlite3_stmt* stmt, bool cached, const QString& sql, const QList<QVariant>& values,
                     const QString& statement, db::ExecResult& out, bool packed, const QList<int>& textColumns = {});
    sqlite3_stmt* prepare(const QString& sql, const QString& statement, bool* cached, QString* rest);
    void release(sqlite3_stmt* stmt, bool cached);
    void exec(const char* sql);
    const QHash<QString, QString>* columnsOf(const QString& database, const QString& table) const;
    void registerUserFunctions(sqlite3* handle);
    db::Error errorOf(const QString& statement) const;
    [[noreturn]] void fail(const QString& statement) const;

    std::shared_ptr<LocalServer> server_;
    sqlite3* handle_ = nullptr;
    LocalServer::HandleOrigin origin_; // what the handle came with (LocalServer::TakeHandle)
    QString currentDatabase_;
    std::unique_ptr<StatementCache> statements_;
    std::unique_ptr<MomentCache> moments_;
    mutable QHash<QString, QHash<QString, QString>> columnTypes_; // "db.table" -> column -> type
    // A column's type by its names as a statement writes them (and the database a bare name is in): the
    // translator asks for every column of every statement, mostly the same ones again.
    struct ColumnAsWritten {
        QString current, database, table, column;
        friend bool operator==(const ColumnAsWritten&, const ColumnAsWritten&) = default;
        friend size_t qHash(const ColumnAsWritten& c, size_t seed = 0)
        {
            return qHashMulti(seed, c.current, c.database, c.table, c.column);
        }
    };
    mutable QHash<ColumnAsWritten, QString> columnsAsWritten_; // cleared with columnTypes_
    bool altering_ = false; // a table being altered, the width checks taken away meanwhile
    int calls_ = 0;         // calls of the program under way
    // The statement that reads every database's schema, and how many times SQLite prepared it again.
    sqlite3_stmt* schemaWatch_ = nullptr;
    sqlite3_stmt* transactionRead_ = nullptr; // the handle's transaction number (tsql_transaction)
    int schemaPrepared_ = 0;
    // What the connection keeps is to be made again at the next call: the schema changed while it was made. (A
    // rollback that takes back what was made, or a change of this connection's, prepares the watch again.)
    bool schemaUnknown_ = false;
    // The databases' committed versions and the handle's transaction (committedVersions) when the watch last ran
    // outside a transaction; empty when unknown or since a transaction of this connection ran a statement.
    QByteArray watchedVersions_;
    QString schemaKey_;        // "": to be read again
    quint64 namesVersion_ = 0; // Registry::NamesVersion of schemaKey_
    // The procedures' statements as TypedProcedureWrite gives them, by the current database and the text; cleared
    // with columnTypes_, whose types they write.
    mutable QHash<QString, QString> typedWrites_;
    std::vector<std::unique_ptr<FunctionBinding>> functions_;
    const BoundSlots* slots_ = nullptr; // RunBound's values while its steps run
};

} // namespace localserver
