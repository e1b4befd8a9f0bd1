#pragma once

#include "platform/db/Recordset.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

#include <functional>

// The stored procedures and scalar user functions of the embedded server: C++ functions registered by
// database and name (both case-insensitive), called with the positional values the caller gave.
//
// A new procedure is one file, procedures/<database>/<name>.cpp, defining
//     void localserver::procedures::Register_<database>_<name>()
// that calls Registry::AddProcedure or Registry::AddFunction, plus one line in procedures/List.inc.
namespace localserver {

class LocalConnection;

// What a procedure or function sees of its caller.
class ProcedureContext {
public:
    ProcedureContext(LocalConnection& connection, QString database);

    LocalConnection& Connection() const { return connection_; }
    // The database the procedure belongs to.
    const QString& Database() const { return database_; }
    // The server clock (GETDATE()).
    QDateTime Now() const;

    // SQLite SQL (not T-SQL) run on the caller's handle, inside the caller's transaction. Values are bound
    // to the ?1, ?2, ... slots, never spliced into the text. Tables are named "Billing.tbX". Every value an
    // INSERT or UPDATE writes into a typed column of the schema goes through tsql_store on the way
    // (TypedProcedureWrite), so that the column keeps what the hospital's server would keep of it, as the
    // translator's writes do: this is the one way a procedure writes, never the connection's handle.
    db::ResultSet Query(const QString& sql, const QList<QVariant>& values = {}) const;
    // As Query, for rows the procedure hands back to its caller without reading them: packed when the
    // client opened the call as a listing (db::Connection::OpenListing).
    db::ResultSet Listing(const QString& sql, const QList<QVariant>& values = {}) const;
    // As Query; rows changed.
    qint64 Execute(const QString& sql, const QList<QVariant>& values = {}) const;
    // First column of the first row; a null QVariant when there is none.
    QVariant Scalar(const QString& sql, const QList<QVariant>& values = {}) const;
    // Runs body so that its writes land together or not at all: its own immediate transaction when the
    // caller has none (so a counter read inside it is locked against other workstations), a savepoint
    // inside the caller's transaction otherwise.
    void Atomically(const std::function<void()>& body) const;

private:
    LocalConnection& connection_;
    QString database_;
};

struct ProcedureResult {
    QList<db::ResultSet> results; // the result sets the procedure selects, in order
    qint64 rowsAffected = -1;
    // Output parameters by position among the call's values (0-based): a Command's output parameter at
    // that position receives the value.
    QMap<int, QVariant> outputs;
    QVariant returnValue = 0;
};

using Arguments = QList<QVariant>;
using ProcedureFn = std::function<ProcedureResult(ProcedureContext&, const Arguments&)>;
using FunctionFn = std::function<QVariant(ProcedureContext&, const Arguments&)>;

class Registry {
public:
    static void AddProcedure(const QString& database, const QString& name, ProcedureFn fn);
    static void AddFunction(const QString& database, const QString& name, FunctionFn fn);
    static void Remove(const QString& database, const QString& name);

    // An empty function when the object is not registered.
    static ProcedureFn FindProcedure(const QString& database, const QString& name);
    static FunctionFn FindFunction(const QString& database, const QString& name);
    static bool HasProcedure(const QString& database, const QString& name);
    static bool HasFunction(const QString& database, const QString& name);
    // Changes whenever a name is registered or removed: what a statement naming a procedure or a function becomes
    // (a call, a test of its existence) was decided by the names registered then.
    static quint64 NamesVersion();

    struct FunctionEntry {
        QString database;
        QString name;
        FunctionFn fn;
    };
    // Every registered function. Each connection exposes them to SQLite when it opens, under
    // dialect::UserFunctionSqlName, so register functions before connecting.
    static QList<FunctionEntry> Functions();

    // Where a registered name comes from: "src/platform/localserver/procedures/<database>/<file>.cpp" for the C++
    // procedures and functions (the file whose Register_ function added it), "sql/procedures/<database>/<name>.sql"
    // for those written in T-SQL, "" for one a caller added at run time (a test's).
    struct NameEntry {
        QString database;
        QString name;
        QString source;
        bool function = false;
    };
    // Every registered procedure and function, in no particular order.
    static QList<NameEntry> Names();
    // The source the names registered next come from (the registry and the T-SQL loader set it while they load).
    static void SetLoadingSource(const QString& source);
};

} // namespace localserver
