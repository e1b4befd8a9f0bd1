/*
 * Holds the process-wide table of procedures and functions and gives their bodies access to the
 * caller's connection. The first use of the table loads the built-in C++ registrations and then
 * the T-SQL ones, exactly in that order, before any lookup is answered. Lookups hand out copies of
 * the registered functions, which are then called with a ProcedureContext. Its statements pass
 * through the connection's TypedWrite before they run, and Atomically groups them in a transaction
 * or a savepoint.
 */
#include "platform/localserver/Registry.h"

#include "platform/db/Error.h"
#include "platform/localserver/LocalConnection.h"
#include "platform/localserver/LocalServer.h"
#include "platform/localserver/tsql/Installed.h"

#include <sqlite3.h>

#include <atomic>
#include <mutex>

namespace localserver {

namespace procedures {
// The list is included twice: here each entry declares its Register_ function, in tables() each
// entry calls it.
#define AR_PROCEDURE_FILE(database, name) void Register_##database##_##name();
#include "platform/localserver/procedures/List.inc"
#undef AR_PROCEDURE_FILE
} // namespace procedures

namespace {

// Lower-casing both parts makes lookups ignore case: "Billing" and "spX" give "billing.spx". The
// entries keep the spelling they were registered with.
QString keyOf(const QString& database, const QString& name)
{
    return database.toLower() + QLatin1Char('.') + name.toLower();
}

// The mutex guards the three hashes; the version is atomic and is read without it. The prefixes in
// names let a procedure and a function share one database and name.
struct Tables {
    std::recursive_mutex mutex;
    QHash<QString, ProcedureFn> procedures;
    QHash<QString, Registry::FunctionEntry> functions;
    QHash<QString, Registry::NameEntry> names; // "p:" or "f:" and the key
    std::atomic<quint64> namesVersion{0};
};

// The built-in procedures register themselves on first use of the registry; their Add calls come back
// here while that runs.
thread_local bool loadingBuiltIns = false;
thread_local QString loadingSource;

Tables& tables()
{
    static Tables instance;
    static std::once_flag builtIns;
    // An Add made during loading comes back here on the same thread, and entering call_once again
    // with the same flag would deadlock. The flag is per thread, so other threads still wait until
    // the loading is done.
    if (!loadingBuiltIns)
        std::call_once(builtIns, [] {
            loadingBuiltIns = true;
            struct Loaded {
                // Runs on an exception too; call_once then counts as not done, and the next use of
                // the registry loads again.
                ~Loaded() { loadingBuiltIns = false; }
            } loaded;
#define AR_PROCEDURE_FILE(database, name)                                                                              \
    loadingSource = QStringLiteral("src/platform/localserver/procedures/" #database "/" #name ".cpp");                 \
    procedures::Register_##database##_##name();
#include "platform/localserver/procedures/List.inc"
#undef AR_PROCEDURE_FILE
            loadingSource.clear();
            // The procedures written in T-SQL last: one whose C++ twin is still registered fails here.
            tsql::RegisterInstalled();
            loadingSource.clear();
        });
    return instance;
}

} // namespace

void Registry::AddProcedure(const QString& database, const QString& name, ProcedureFn fn)
{
    Tables& t = tables();
    std::lock_guard<std::recursive_mutex> lock(t.mutex);
    const QString key = keyOf(database, name);
    // Registering a known name again replaces its function but leaves the version alone, because
    // the set of names is the same.
    if (!t.procedures.contains(key))
        ++t.namesVersion;
    t.procedures.insert(key, std::move(fn));
    t.names.insert(QStringLiteral("p:") + key, NameEntry{database, name, loadingSource, false});
}

void Registry::AddFunction(const QString& database, const QString& name, FunctionFn fn)
{
    Tables& t = tables();
    std::lock_guard<std::recursive_mutex> lock(t.mutex);
    const QString key = keyOf(database, name);
    if (!t.functions.contains(key))
        ++t.namesVersion;
    t.functions.insert(key, FunctionEntry{database, name, std::move(fn)});
    t.names.insert(QStringLiteral("f:") + key, NameEntry{database, name, loadingSource, true});
}

void Registry::Remove(const QString& database, const QString& name)
{
    Tables& t = tables();
    std::lock_guard<std::recursive_mutex> lock(t.mutex);
    // The name goes as procedure and as function alike, with one step of the version even when
    // both existed.
    if (t.procedures.remove(keyOf(database, name)) + t.functions.remove(keyOf(database, name)) > 0)
        ++t.namesVersion;
    t.names.remove(QStringLiteral("p:") + keyOf(database, name));
    t.names.remove(QStringLiteral("f:") + keyOf(database, name));
}

ProcedureFn Registry::FindProcedure(const QString& database, const QString& name)
{
    Tables& t = tables();
    std::lock_guard<std::recursive_mutex> lock(t.mutex);
    // A copy, so the caller runs it without holding the lock and it survives a Remove meanwhile.
    return t.procedures.value(keyOf(database, name));
}

FunctionFn Registry::FindFunction(const QString& database, const QString& name)
{
    Tables& t = tables();
    std::lock_guard<std::recursive_mutex> lock(t.mutex);
    auto it = t.functions.constFind(keyOf(database, name));
    return it == t.functions.constEnd() ? FunctionFn() : it->fn;
}

bool Registry::HasProcedure(const QString& database, const QString& name)
{
    Tables& t = tables();
    std::lock_guard<std::recursive_mutex> lock(t.mutex);
    return t.procedures.contains(keyOf(database, name));
}

bool Registry::HasFunction(const QString& database, const QString& name)
{
    Tables& t = tables();
    std::lock_guard<std::recursive_mutex> lock(t.mutex);
    return t.functions.contains(keyOf(database, name));
}

quint64 Registry::NamesVersion()
{
    // Going through tables() makes sure the built-in names are loaded and counted before the
    // version is read.
    return tables().namesVersion.load();
}

QList<Registry::FunctionEntry> Registry::Functions()
{
    Tables& t = tables();
    std::lock_guard<std::recursive_mutex> lock(t.mutex);
    return t.functions.values();
}

QList<Registry::NameEntry> Registry::Names()
{
    Tables& t = tables();
    std::lock_guard<std::recursive_mutex> lock(t.mutex);
    return t.names.values();
}

void Registry::SetLoadingSource(const QString& source)
{
    loadingSource = source;
}

ProcedureContext::ProcedureContext(LocalConnection& connection, QString database)
    : connection_(connection), database_(std::move(database))
{
}

QDateTime ProcedureContext::Now() const
{
    return connection_.Server().Now();
}

db::ResultSet ProcedureContext::Query(const QString& sql, const QList<QVariant>& values) const
{
    db::ExecResult result = connection_.RunNative(connection_.TypedWrite(sql), values);
    // Only the first result set is kept; a statement that gives none yields an empty one.
    return result.results.isEmpty() ? db::ResultSet() : result.results.takeFirst();
}

db::ResultSet ProcedureContext::Listing(const QString& sql, const QList<QVariant>& values) const
{
    return connection_.RunListing(connection_.TypedWrite(sql), values);
}

qint64 ProcedureContext::Execute(const QString& sql, const QList<QVariant>& values) const
{
    // A negative count from RunNative is reported as 0 rows.
    return std::max<qint64>(connection_.RunNative(connection_.TypedWrite(sql), values).rowsAffected, 0);
}

QVariant ProcedureContext::Scalar(const QString& sql, const QList<QVariant>& values) const
{
    const db::ResultSet result = Query(sql, values);
    if (result.rows.isEmpty() || result.rows.first().isEmpty())
        return {};
    return result.rows.first().first();
}

void ProcedureContext::Atomically(const std::function<void()>& body) const
{
    static std::atomic<int> savepoints{0};
    sqlite3* handle = connection_.Handle();
    // SQLite is in autocommit mode exactly when no transaction is open. An Atomically called
    // inside another's body therefore finds it off and takes a savepoint.
    const bool outer = sqlite3_get_autocommit(handle) != 0;
    // The counter gives nested savepoints different names, so undoing an inner one cannot hit an
    // outer one.
    const QString name = QStringLiteral("ar_procedure_%1").arg(++savepoints);
    connection_.RunNative(outer ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("SAVEPOINT ") + name);
    try {
        body();
    } catch (...) {
        if (outer) {
            // Some errors make SQLite roll the transaction back by itself, and then there is
            // nothing left to undo.
            if (!sqlite3_get_autocommit(handle))
                sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
        } else {
            // ROLLBACK TO undoes the writes but leaves the savepoint open, hence the RELEASE. The
            // result is ignored so that the body's own exception is the one that reaches the
            // caller.
            const QByteArray undo = ("ROLLBACK TO " + name + "; RELEASE " + name).toUtf8();
            sqlite3_exec(handle, undo.constData(), nullptr, nullptr, nullptr);
        }
        throw;
    }
    connection_.RunNative(outer ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE ") + name);
}

} // namespace localserver
