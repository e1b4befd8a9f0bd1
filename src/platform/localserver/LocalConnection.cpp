#include "platform/localserver/LocalConnection.h"

#include "platform/localserver/dialect/InlineFunctions.h"

#include "platform/db/Error.h"
#include "platform/db/PackedRows.h"
#include "platform/db/ReadOnlyCommand.h"
#include "platform/localserver/LocalServer.h"
#include "platform/localserver/ProcedureWrites.h"
#include "platform/localserver/Registry.h"
#include "platform/localserver/TextWidths.h"
#include "platform/localserver/Values.h"
#include "platform/localserver/tsql/Installed.h"

#include <QCryptographicHash>
#include <QDir>
#include <QSet>

#include <sqlite3.h>

#include <algorithm>
#include <cctype>

namespace localserver {

// Prepared statements of recent texts: the program sends the same statements again and again.
struct LocalConnection::StatementCache {
    struct Entry {
        sqlite3_stmt* stmt = nullptr;
        quint64 lastUse = 0;
    };
    static constexpr int Capacity = 64;
    QHash<QString, Entry> entries;
    // The kept statements running now, by their handle: a statement given back is found here at once, not by a walk
    // of every kept text (a procedure written in T-SQL gives back one for each of its statements).
    QSet<sqlite3_stmt*> inUse;
    quint64 clock = 0;

    void clear()
    {
        for (Entry& entry : entries)
            sqlite3_finalize(entry.stmt);
        entries.clear();
        inUse.clear();
    }
    void evictOldest()
    {
        auto oldest = entries.end();
        for (auto it = entries.begin(); it != entries.end(); ++it)
            if (!inUse.contains(it->stmt) && (oldest == entries.end() || it->lastUse < oldest->lastUse))
                oldest = it;
        if (oldest != entries.end()) {
            sqlite3_finalize(oldest->stmt);
            entries.erase(oldest);
        }
    }
};

// A registered user function as one connection exposes it to SQLite.
struct LocalConnection::FunctionBinding {
    LocalConnection* connection;
    QString database;
    FunctionFn fn;
};

class LocalConnection::Call {
public:
    Call(const LocalConnection& connection, const QString& statement)
        : connection_(const_cast<LocalConnection&>(connection))
    {
        if (connection_.calls_ == 0)
            connection_.seeSchema(statement);
        ++connection_.calls_;
    }
    ~Call() { --connection_.calls_; }
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;

private:
    LocalConnection& connection_;
};

namespace {

// Reads every database's schema but the connection's own temporary one, and no row: SQLite prepares it again when
// one of those schemas changed since it last ran, on this handle or on any other.
QByteArray schemaWatchSql()
{
    QStringList reads{QStringLiteral("SELECT 1 FROM main.sqlite_master WHERE 0")};
    for (const QString& database : DatabaseNames())
        reads << QStringLiteral("SELECT 1 FROM \"%1\".sqlite_master WHERE 0").arg(database);
    return reads.join(QStringLiteral(" UNION ALL ")).toUtf8();
}

QString connectionStringFor(const LocalServer& server, const QString& database)
{
    return QStringLiteral("Server=(local);Database=%1;Data Source=%2")
        .arg(database, server.InMemory() ? QStringLiteral(":memory:") : server.Folder());
}

// SQLite's busy handler: a statement that finds the data locked by another workstation waits as the
// connection's command time-out allows, and the windows are told of the wait.
int waitForLock(void* connection, int tries)
{
    return static_cast<LocalConnection*>(connection)->WaitForLock(tries == 0) ? 1 : 0;
}

QVariant fromSqlite(sqlite3_value* value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_value_int64(value));
    case SQLITE_FLOAT:
        return sqlite3_value_double(value);
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_value_blob(value)), sqlite3_value_bytes(value));
    default:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)), sqlite3_value_bytes(value));
    }
}

void toSqlite(sqlite3_context* context, const QVariant& value)
{
    if (value.isNull()) {
        sqlite3_result_null(context);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        sqlite3_result_int64(context, value.toLongLong());
        return;
    case QMetaType::Double:
        sqlite3_result_double(context, value.toDouble()); // not money: a REAL as the storage holds it
        return;
    case QMetaType::QDateTime:
    case QMetaType::QDate: {
        const QByteArray text = ToStoredDateTime(value).toUtf8();
        sqlite3_result_text(context, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        return;
    }
    default: {
        const QByteArray text = value.toString().toUtf8();
        sqlite3_result_text(context, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        return;
    }
    }
}

void callUserFunction(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    auto* binding = static_cast<LocalConnection::FunctionBinding*>(sqlite3_user_data(context));
    Arguments arguments;
    arguments.reserve(argc);
    for (int i = 0; i < argc; ++i)
        arguments.append(fromSqlite(argv[i]));
    try {
        ProcedureContext procedureContext(*binding->connection, binding->database);
        toSqlite(context, binding->fn(procedureContext, arguments));
    } catch (const db::Error& error) {
        sqlite3_result_error(context, error.Description().toUtf8().constData(), -1);
    } catch (const std::exception& error) {
        sqlite3_result_error(context, error.what(), -1);
    }
}

bool startsWithWord(const QString& sql, std::initializer_list<const char*> words)
{
    int i = 0;
    while (i < sql.size() && (sql[i].isSpace() || sql[i] == QLatin1Char('(')))
        ++i;
    for (const char* word : words) {
        const QLatin1String w(word);
        if (sql.mid(i, w.size()).compare(w, Qt::CaseInsensitive) == 0 &&
            (i + w.size() == sql.size() || !sql[i + w.size()].isLetterOrNumber()))
            return true;
    }
    return false;
}

// "Patient_Data..sp_X", "Billing.dbo.sp_X", "dbo.sp_X", "[Billing]..[sp_X]", "sp_X".
void splitProcedureName(const QString& text, QString& database, QString& name)
{
    QStringList parts = text.trimmed().split(QLatin1Char('.'));
    for (QString& part : parts) {
        part = part.trimmed();
        if (part.startsWith(QLatin1Char('[')) && part.endsWith(QLatin1Char(']')))
            part = part.mid(1, part.size() - 2);
    }
    name = parts.last();
    database = parts.size() >= 3 ? parts.first() : QString();
}

} // namespace

LocalConnection::LocalConnection(std::shared_ptr<LocalServer> server, const QString& database)
    : db::Connection(connectionStringFor(*server, database)), server_(std::move(server)),
      statements_(std::make_unique<StatementCache>()), moments_(std::make_unique<MomentCache>())
{
    currentDatabase_ = CanonicalDatabaseName(database);
    if (currentDatabase_.isEmpty())
        throw db::Error(
            QStringLiteral("Cannot open database \"%1\" requested by the login. The login failed.").arg(database));
    handle_ = server_->TakeHandle(&origin_, [this](sqlite3* handle) {
        sqlite3_busy_handler(handle, &waitForLock, this);
        registerUserFunctions(handle);
    });
    // The watch first: a schema changed after its first run is seen at the next call; one changed since the handle's
    // width checks were made (a handle kept from an earlier log-in) is seen now.
    try {
        RunUntraced([this] {
            static const QByteArray watch = schemaWatchSql();
            if (sqlite3_prepare_v3(handle_, watch.constData(), int(watch.size()), SQLITE_PREPARE_PERSISTENT,
                                   &schemaWatch_, nullptr) != SQLITE_OK)
                fail(QString::fromUtf8(watch));
            const char* const transaction = "SELECT tsql_transaction()";
            if (sqlite3_prepare_v3(handle_, transaction, -1, SQLITE_PREPARE_PERSISTENT, &transactionRead_, nullptr) !=
                SQLITE_OK)
                fail(QString::fromLatin1(transaction));
        });
        schemaUnknown_ = true;
        seeSchema(QStringLiteral("(log-in)"));
    } catch (...) {
        Close();
        throw;
    }
}

LocalConnection::~LocalConnection()
{
    Close();
}

void LocalConnection::Close()
{
    if (!handle_)
        return;
    statements_->clear();
    sqlite3_finalize(std::exchange(schemaWatch_, nullptr));
    sqlite3_finalize(std::exchange(transactionRead_, nullptr));
    watchedVersions_.clear();
    server_->GiveBackHandle(handle_, origin_); // closed, rolling back an open transaction, unless clean
    handle_ = nullptr;
    ForgetTransaction();
    functions_.clear();
}

void LocalConnection::registerUserFunctions(sqlite3* handle)
{
    for (const Registry::FunctionEntry& entry : Registry::Functions()) {
        functions_.push_back(std::make_unique<FunctionBinding>(FunctionBinding{this, entry.database, entry.fn}));
        const QByteArray name = dialect::UserFunctionSqlName(entry.database, entry.name).toUtf8();
        if (sqlite3_create_function_v2(handle, name.constData(), -1, SQLITE_UTF8, functions_.back().get(),
                                       &callUserFunction, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw db::Error(QString::fromUtf8(sqlite3_errmsg(handle)), QString::fromUtf8(name));
    }
}

namespace {

// The files of the connection's databases that fail their check, each with what the check found first.
QStringList damagedFiles(sqlite3* handle)
{
    QStringList databases;
    sqlite3_stmt* list = nullptr;
    if (sqlite3_prepare_v2(handle, "PRAGMA database_list", -1, &list, nullptr) == SQLITE_OK)
        while (sqlite3_step(list) == SQLITE_ROW)
            databases << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(list, 1)));
    sqlite3_finalize(list);
    QStringList damaged;
    for (const QString& database : databases) {
        const QString path = QString::fromUtf8(sqlite3_db_filename(handle, database.toUtf8().constData()));
        if (path.isEmpty())
            continue; // a database in memory, the temporary tables'
        QString found;
        sqlite3_stmt* check = nullptr;
        const QByteArray sql = QStringLiteral("PRAGMA \"%1\".quick_check(1)").arg(database).toUtf8();
        if (sqlite3_prepare_v2(handle, sql.constData(), -1, &check, nullptr) != SQLITE_OK)
            found = QString::fromUtf8(sqlite3_errmsg(handle));
        else if (sqlite3_step(check) == SQLITE_ROW)
            found = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)));
        else
            found = QString::fromUtf8(sqlite3_errmsg(handle));
        sqlite3_finalize(check);
        if (found != u"ok")
            damaged << QStringLiteral("%1 (%2)").arg(QDir::toNativeSeparators(path), found);
    }
    return damaged;
}

} // namespace

db::Error LocalConnection::errorOf(const QString& statement) const
{
    const int code = sqlite3_extended_errcode(handle_);
    if ((code & 0xff) == SQLITE_BUSY)
        return db::Error(LockedText(), statement, code);
    const QString message = QString::fromUtf8(sqlite3_errmsg(handle_));
    // A damaged file is told by its name: the server's own words name no file, and a log-in that read them took the
    // damage for a wrong password or a missing user.
    if ((code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB) {
        const QStringList damaged = damagedFiles(handle_);
        if (!damaged.isEmpty())
            return db::Error(QStringLiteral("The database file %1 is damaged: %2. The program cannot read it; please "
                                            "put the file back from a backup.")
                                 .arg(damaged.join(QStringLiteral(", ")), message),
                             statement, code);
    }
    return db::Error(message, statement, code);
}

void LocalConnection::fail(const QString& statement) const
{
    throw errorOf(statement);
}

void LocalConnection::exec(const char* sql)
{
    if (sqlite3_exec(handle_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(QString::fromUtf8(sql));
}

sqlite3_stmt* LocalConnection::prepare(const QString& sql, const QString& statement, bool* cached, QString* rest)
{
    rest->clear();
    auto it = statements_->entries.find(sql);
    if (it != statements_->entries.end() && !statements_->inUse.contains(it->stmt)) {
        statements_->inUse.insert(it->stmt);
        it->lastUse = ++statements_->clock;
        *cached = true;
        return it->stmt;
    }
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v3(handle_, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &stmt, &tail) !=
        SQLITE_OK)
        fail(statement);
    const char* end = utf8.constData() + utf8.size();
    while (tail && tail < end && (std::isspace(static_cast<unsigned char>(*tail)) || *tail == ';'))
        ++tail;
    *cached = false;
    if (tail && tail < end) {
        // More than one statement in the text: run them in turn, none kept.
        *rest = QString::fromUtf8(tail, int(end - tail));
        return stmt;
    }
    if (it == statements_->entries.end() && stmt) {
        if (statements_->entries.size() >= StatementCache::Capacity)
            statements_->evictOldest();
        statements_->entries.insert(sql, StatementCache::Entry{stmt, ++statements_->clock});
        statements_->inUse.insert(stmt);
        *cached = true;
    }
    return stmt;
}

void LocalConnection::release(sqlite3_stmt* stmt, bool cached)
{
    if (!stmt)
        return;
    if (!cached) {
        sqlite3_finalize(stmt);
        return;
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    statements_->inUse.remove(stmt);
}

void LocalConnection::runQuery(const QString& sql, const QList<QVariant>& values, const QString& statement,
                               db::ExecResult& out, bool packed, const QList<int>& textColumns)
{
    // The width checks name the columns of the tables they check, and SQLite refuses to alter a table so that a
    // trigger names a column it lacks: a table is altered without them, and they are made again from the tables as
    // they are then.
    if (startsWithWord(sql, {"alter"}) && !altering_) {
        RunUntraced([this] { RemoveTextWidthChecks(handle_); });
        altering_ = true;
        struct Again {
            LocalConnection* self;
            ~Again()
            {
                self->altering_ = false;
                try {
                    RunUntraced([connection = self] {
                        InstallTextWidthChecks(connection->handle_, DatabaseNames());
                        connection->origin_.checks = TextWidthChecksMade(connection->handle_);
                    });
                } catch (...) {
                }
                self->schemaUnknown_ = true; // all else kept of the schema is made again at the next call
            }
        } again{this};
        runQuery(sql, values, statement, out, packed, textColumns);
        return;
    }

    if (!handle_)
        throw db::Error(QStringLiteral("Operation is not allowed when the object is closed."), statement);
    bool cached = false;
    QString rest;
    sqlite3_stmt* stmt = prepare(sql, statement, &cached, &rest);
    if (!stmt) { // blanks or a comment
        if (!rest.isEmpty())
            runQuery(rest, {}, statement, out, packed);
        return;
    }
    runPrepared(stmt, cached, sql, values, statement, out, packed, textColumns);
    if (!rest.isEmpty())
        runQuery(rest, {}, statement, out, packed);
}

void LocalConnection::runPrepared(sqlite3_stmt* stmt, bool cached, const QString& sql, const QList<QVariant>& values,
                                  const QString& statement, db::ExecResult& out, bool packed,
                                  const QList<int>& textColumns)
{
    struct Releaser {
        LocalConnection* self;
        sqlite3_stmt* stmt;
        bool cached;
        ~Releaser() { self->release(stmt, cached); }
    } releaser{this, stmt, cached};

    const int parameterCount = sqlite3_bind_parameter_count(stmt);
    if (values.size() > parameterCount)
        throw db::Error(QStringLiteral("The statement has %1 value slots but %2 values were given.")
                            .arg(parameterCount)
                            .arg(values.size()),
                        statement);
    for (int i = 0; i < values.size(); ++i)
        BindValue(stmt, i + 1, values[i]);
    if (slots_)
        for (int i = int(values.size()) + 1; i <= parameterCount; ++i)
            if (const char* slot = sqlite3_bind_parameter_name(stmt, i))
                if (const QVariant* value = slots_->Find(slot))
                    BindValue(stmt, i, *value);

    const bool readOnly = sqlite3_stmt_readonly(stmt);
    const sqlite3_int64 changesBefore = sqlite3_total_changes64(handle_);
    // Every sqlite3_step and sqlite3_column_ call takes the handle's lock; taken here once for the whole
    // result, each of those calls only counts itself in and out of a lock its thread already holds.
    struct HandleLock {
        sqlite3_mutex* mutex;
        explicit HandleLock(sqlite3* handle) : mutex(sqlite3_db_mutex(handle)) { sqlite3_mutex_enter(mutex); }
        ~HandleLock() { sqlite3_mutex_leave(mutex); }
    } handleLock(handle_);
    // The columns are read once the statement has run its first step: a statement kept prepared is prepared again
    // there when a schema it reads was changed since (by any connection), and its columns are those of the tables
    // as they are now.
    int rc = sqlite3_step(stmt);
    const int columnCount = sqlite3_column_count(stmt);
    db::ResultSet result;
    std::vector<ColumnKind> kinds(columnCount);
    if (columnCount > 0) {
        result.columns.reserve(columnCount);
        for (int c = 0; c < columnCount; ++c) {
            result.columns.append(QString::fromUtf8(sqlite3_column_name(stmt, c)));
            kinds[c] = KindOfDeclaredType(sqlite3_column_decltype(stmt, c));
            // A column the statement made text (CONVERT(varchar, date, 121)) reads as text, as the hospital's
            // server sends it, though its text has a stored date's form.
            if (kinds[c] == ColumnKind::Expression && textColumns.contains(c))
                kinds[c] = ColumnKind::Plain;
        }
    }
    // A long result repeats many texts down a column (a stay's kind, a company's account): a text equal to
    // the one above it shares that one's characters instead of holding its own copy.
    std::vector<QString> above(size_t(std::max(columnCount, 0)));
    // A listing's rows go straight into a packed run of bytes: no value object for any cell, and text as
    // SQLite gives it.
    if (packed && columnCount > 0)
        result.packed = std::make_shared<db::PackedRows>(columnCount);
    for (; rc == SQLITE_ROW; rc = sqlite3_step(stmt)) {
        if (result.packed) {
            PackRow(stmt, kinds, *result.packed, moments_.get());
            continue;
        }
        QList<QVariant> row;
        row.reserve(columnCount);
        for (int c = 0; c < columnCount; ++c) {
            QVariant value = ReadColumn(stmt, c, kinds[c], moments_.get());
            if (value.typeId() == QMetaType::QString) {
                const QString* text = static_cast<const QString*>(value.constData());
                if (*text == above[size_t(c)] && !text->isNull())
                    value = QVariant(above[size_t(c)]);
                else
                    above[size_t(c)] = *text;
            }
            row.append(std::move(value));
        }
        result.rows.append(std::move(row));
    }
    if (rc != SQLITE_DONE)
        fail(statement);
    if (columnCount > 0)
        out.results.append(std::move(result));
    if (!readOnly) {
        if (startsWithWord(sql, {"insert", "update", "delete", "replace", "with"}))
            out.rowsAffected =
                std::max<qint64>(out.rowsAffected, 0) + (sqlite3_total_changes64(handle_) - changesBefore);
        else if (startsWithWord(sql, {"create", "alter", "drop"}))
            forgetSchemaKept();
    }
}

db::ExecResult LocalConnection::RunNative(const QString& sql, const QList<QVariant>& values)
{
    const CallScope call(*this);
    const Call schemaSeen(*this, sql);
    db::ExecResult out;
    runQuery(sql, values, sql, out);
    return out;
}

db::ResultSet LocalConnection::RunListing(const QString& sql, const QList<QVariant>& values)
{
    const CallScope call(*this);
    const Call schemaSeen(*this, sql);
    db::ExecResult out;
    runQuery(sql, values, sql, out, ListingWanted());
    return out.results.isEmpty() ? db::ResultSet() : out.results.takeFirst();
}

db::ExecResult LocalConnection::RunBound(const QList<dialect::Step>& steps, const QString& statement,
                                         const BoundSlots& bound, bool toCaller)
{
    if (!handle_)
        throw db::Error(QStringLiteral("Operation is not allowed when the object is closed."), statement);
    const CallScope call(*this);
    const Call schemaSeen(*this, statement);
    const BoundSlots* outer = std::exchange(slots_, &bound);
    struct Restore {
        LocalConnection* self;
        const BoundSlots* outer;
        ~Restore() { self->slots_ = outer; }
    } restore{this, outer};
    db::ExecResult out;
    if (toCaller) {
        runSteps(steps, statement, out);
        return out;
    }
    for (const dialect::Step& step : steps) {
        if (step.kind == dialect::Step::Kind::Query)
            runQuery(step.sql, step.values, statement, out, false, step.textColumns);
        else
            runSteps({step}, statement, out);
    }
    return out;
}

QString LocalConnection::TypedWrite(const QString& sql) const
{
    const QString key = currentDatabase_ + QLatin1Char('\n') + sql;
    if (const auto known = typedWrites_.constFind(key); known != typedWrites_.constEnd())
        return *known;
    QString typed = TypedProcedureWrite(sql, *this);
    // A procedure that wrote its values into its texts would fill the cache with texts sent once.
    if (typedWrites_.size() >= 1024)
        typedWrites_.clear();
    typedWrites_.insert(key, typed);
    return typed;
}

db::ExecResult LocalConnection::RunSql(const QString& sql)
{
    if (!handle_)
        throw db::Error(QStringLiteral("Operation is not allowed when the object is closed."), sql);
    const Call schemaSeen(*this, sql);
    if (tsql::CreatesProcedure(sql) || tsql::CreatesFunction(sql)) {
        tsql::CheckInstalled(currentDatabase_, sql);
        return {};
    }
    const dialect::Translation translation = dialect::TranslationCache::Shared().Get(sql, *this, SchemaKey());
    db::ExecResult out;
    runSteps(translation.steps, sql, out);
    return out;
}

db::ExecResult LocalConnection::RunReadOnly(const QString& sql)
{
    if (!handle_)
        throw db::Error(QStringLiteral("Operation is not allowed when the object is closed."), sql);
    const Call schemaSeen(*this, sql);
    const bool select = db::ReadOnlyCommandOf(sql) == db::ReadOnlyCommand::Query;
    // A batch of statements without semicolons between them reads as more than one step.
    const dialect::Translation translation = dialect::TranslationCache::Shared().Get(sql, *this, SchemaKey());
    if (translation.steps.size() != 1 ||
        translation.steps.front().kind != (select ? dialect::Step::Kind::Query : dialect::Step::Kind::Call))
        throw db::Error(QStringLiteral("A report may only read: its command must be one SELECT or one procedure call."),
                        sql);
    // Whatever the statement writes, a procedure's work rows included, is undone once its rows are read.
    RunNative(QStringLiteral("SAVEPOINT ar_read_only"));
    db::ExecResult out;
    try {
        runSteps(translation.steps, sql, out);
    } catch (...) {
        sqlite3_exec(handle_, "ROLLBACK TO ar_read_only; RELEASE ar_read_only", nullptr, nullptr, nullptr);
        throw;
    }
    RunNative(QStringLiteral("ROLLBACK TO ar_read_only"));
    RunNative(QStringLiteral("RELEASE ar_read_only"));
    return out;
}

void LocalConnection::runSteps(const QList<dialect::Step>& steps, const QString& statement, db::ExecResult& out)
{
    for (const dialect::Step& step : steps) {
        switch (step.kind) {
        case dialect::Step::Kind::Query:
            // The statement's own rows go to the client unread.
            runQuery(step.sql, step.values, statement, out, ListingWanted(), step.textColumns);
            break;
        case dialect::Step::Kind::Call:
            runCall(step.call.database, step.call.name, step.call.arguments, statement, out, nullptr);
            break;
        case dialect::Step::Kind::Use: {
            const QString database = CanonicalDatabaseName(step.database);
            if (database.isEmpty())
                throw db::Error(QStringLiteral("Database '%1' does not exist. Make sure that the name is entered "
                                               "correctly.")
                                    .arg(step.database),
                                statement);
            currentDatabase_ = database;
            break;
        }
        case dialect::Step::Kind::If: {
            db::ExecResult test;
            runQuery(step.sql, {}, statement, test);
            const bool any = !test.results.isEmpty() && !test.results.first().rows.isEmpty();
            if (any != step.negate)
                runSteps(step.body, statement, out);
            else
                runSteps(step.elseBody, statement, out);
            break;
        }
        }
    }
}

void LocalConnection::runCall(const QString& database, const QString& name, const QList<QVariant>& arguments,
                              const QString& statement, db::ExecResult& out, QList<db::Parameter>* parameters)
{
    const QString owner = database.isEmpty() ? currentDatabase_ : CanonicalDatabaseName(database);
    const ProcedureFn fn = owner.isEmpty() ? ProcedureFn() : Registry::FindProcedure(owner, name);
    if (!fn)
        throw db::Error(QStringLiteral("Could not find stored procedure '%1'.").arg(name), statement);
    ProcedureContext context(*this, owner);
    ProcedureResult result;
    try {
        result = fn(context, arguments);
    } catch (const db::Error& error) {
        if (!error.Statement().isEmpty())
            throw;
        throw db::Error(error.Description(), statement, error.NativeCode());
    } catch (const std::exception& error) {
        throw db::Error(QString::fromUtf8(error.what()), statement);
    }
    out.results.append(result.results);
    if (result.rowsAffected >= 0)
        out.rowsAffected = std::max<qint64>(out.rowsAffected, 0) + result.rowsAffected;
    if (!parameters)
        return;
    int position = 0;
    for (db::Parameter& parameter : *parameters) {
        if (parameter.Direction == db::ParameterDirection::ReturnValue) {
            parameter.Value = result.returnValue;
            continue;
        }
        if ((parameter.Direction == db::ParameterDirection::Output ||
             parameter.Direction == db::ParameterDirection::InputOutput) &&
            result.outputs.contains(position))
            parameter.Value = result.outputs.value(position);
        ++position;
    }
}

db::ExecResult LocalConnection::RunProcedure(const QString& name, QList<db::Parameter>& parameters)
{
    if (!handle_)
        throw db::Error(QStringLiteral("Operation is not allowed when the object is closed."), name);
    const Call schemaSeen(*this, name);
    QString database, procedure;
    splitProcedureName(name, database, procedure);
    QList<QVariant> arguments;
    for (const db::Parameter& parameter : parameters)
        if (parameter.Direction != db::ParameterDirection::ReturnValue)
            arguments.append(parameter.Value);
    db::ExecResult out;
    runCall(database, procedure, arguments, name, out, &parameters);
    return out;
}

void LocalConnection::StartTransaction()
{
    // Seen before the write lock is taken, so that the width checks are made again outside a transaction whose
    // rollback would take them back; a change made meanwhile is seen by the transaction's first statement.
    if (handle_ && calls_ == 0)
        seeSchema(QStringLiteral("BEGIN TRANSACTION"));
    exec("BEGIN IMMEDIATE");
}

void LocalConnection::FinishTransaction(bool commit)
{
    if (!handle_)
        throw db::Error(QStringLiteral("No transaction is active."));
    if (sqlite3_get_autocommit(handle_)) {
        // The server already rolled the transaction back (a failed statement can do that).
        if (commit)
            throw db::Error(QStringLiteral("The transaction was ended by the server after an error; none of its "
                                           "changes were saved."));
        return;
    }
    if (!commit) {
        exec("ROLLBACK");
        return;
    }
    if (sqlite3_exec(handle_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        const db::Error error = errorOf(QStringLiteral("COMMIT"));
        sqlite3_exec(handle_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw error;
    }
}

const QHash<QString, QString>* LocalConnection::columnsOf(const QString& database, const QString& table) const
{
    QString owner = database.isEmpty() ? currentDatabase_ : CanonicalDatabaseName(database);
    if (owner.isEmpty())
        owner = database; // temp, main
    const QString key = owner.toLower() + QLatin1Char('.') + table.toLower();
    auto it = columnTypes_.constFind(key);
    if (it != columnTypes_.constEnd())
        return &*it;
    QHash<QString, QString> columns;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(handle_, "SELECT name, type FROM pragma_table_info(?1, ?2)", -1, &stmt, nullptr) !=
        SQLITE_OK)
        return nullptr;
    const QByteArray t = table.toUtf8(), d = owner.toUtf8();
    sqlite3_bind_text(stmt, 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(stmt, 2, d.constData(), int(d.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        columns.insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))).toLower(),
                       QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1))).toLower());
    sqlite3_finalize(stmt);
    if (columns.isEmpty())
        return nullptr; // not cached: the table may be created later
    return &*columnTypes_.insert(key, std::move(columns));
}

QString LocalConnection::ColumnType(const QString& database, const QString& table, const QString& column) const
{
    const Call schemaSeen(*this, table);
    ColumnAsWritten written{database.isEmpty() ? currentDatabase_ : QString(), database, table, column};
    if (const auto seen = columnsAsWritten_.constFind(written); seen != columnsAsWritten_.constEnd())
        return *seen;
    const QHash<QString, QString>* columns = handle_ ? columnsOf(database, table) : nullptr;
    if (!columns)
        return QString(); // not kept: the table may be created later
    const QString type = columns->value(column.toLower());
    columnsAsWritten_.insert(std::move(written), type);
    return type;
}

bool LocalConnection::HasTable(const QString& database, const QString& table) const
{
    const Call schemaSeen(*this, table);
    return handle_ && columnsOf(database, table) != nullptr;
}

bool LocalConnection::HasFunction(const QString& database, const QString& name) const
{
    const QString owner = database.isEmpty() ? currentDatabase_ : CanonicalDatabaseName(database);
    // The registry first: its first use registers the functions written in T-SQL too.
    return !owner.isEmpty() && (Registry::HasFunction(owner, name) || dialect::FindInlineFunction(owner, name));
}

QStringList LocalConnection::Columns(const QString& database, const QString& table) const
{
    QStringList names;
    if (!handle_)
        return names;
    const Call schemaSeen(*this, table);
    QString owner = database.isEmpty() ? currentDatabase_ : CanonicalDatabaseName(database);
    if (owner.isEmpty())
        owner = database;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(handle_, "SELECT name FROM pragma_table_info(?1, ?2) ORDER BY cid", -1, &stmt, nullptr) !=
        SQLITE_OK)
        return names;
    const QByteArray t = table.toUtf8(), d = owner.toUtf8();
    sqlite3_bind_text(stmt, 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(stmt, 2, d.constData(), int(d.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        names.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))));
    sqlite3_finalize(stmt);
    return names;
}

bool LocalConnection::HasProcedure(const QString& database, const QString& name) const
{
    const QString owner = database.isEmpty() ? currentDatabase_ : CanonicalDatabaseName(database);
    return !owner.isEmpty() && Registry::HasProcedure(owner, name);
}

// The bytes of each database file's header that every commit to it changes (its change counter, its size in pages,
// its free list and its schema's cookie), as they stand in the file, read without a lock, and the handle's transaction
// number; empty where they tell nothing: a database not opened, a write-ahead log (whose commits leave the header as
// it was) or a failed read.
QByteArray LocalConnection::committedVersions() const
{
    constexpr int kFirst = 18, kLength = 26; // from the file format's versions to the schema's cookie
    QByteArray versions;
    versions.reserve((DatabaseNames().size() + 1) * kLength);
    char header[kLength];
    const auto add = [&](const QByteArray& database) {
        sqlite3_file* file = nullptr;
        if (sqlite3_file_control(handle_, database.constData(), SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK ||
            !file || !file->pMethods)
            return false;
        // A file shorter than its header (a database never written) reads as zeros past its end.
        const int rc = file->pMethods->xRead(file, header, kLength, kFirst);
        if (rc != SQLITE_OK && rc != SQLITE_IOERR_SHORT_READ)
            return false;
        if (header[0] == 2 || header[1] == 2)
            return false;
        versions.append(header, kLength);
        return true;
    };
    if (!add(QByteArrayLiteral("main")))
        return {};
    for (const QString& database : DatabaseNames())
        if (!add(database.toUtf8()))
            return {};
    // A transaction begun and ended within one call (a procedure's own, rolled back) may change a schema and take the
    // change back, leaving the files as they were: the handle's transaction number, another at every commit and
    // rollback, tells it.
    qint64 transaction = -1;
    RunUntraced([&] {
        if (sqlite3_step(transactionRead_) == SQLITE_ROW)
            transaction = sqlite3_column_int64(transactionRead_, 0);
        sqlite3_reset(transactionRead_);
    });
    if (transaction < 0)
        return {};
    return versions + ' ' + QByteArray::number(transaction);
}

void LocalConnection::seeSchema(const QString& statement)
{
    if (!handle_ || !schemaWatch_)
        return;
    // Outside a transaction the watch locks every database in turn, a tenth of a millisecond at every call (a
    // transmittal's Add All checks each of its thousand stays with a call of its own). Where no database was
    // committed to since it last ran so, no schema changed: the versions are read before the watch, so that a
    // commit while it runs is seen at the next call.
    QByteArray committed;
    if (sqlite3_get_autocommit(handle_)) {
        committed = committedVersions();
        if (!committed.isEmpty() && committed == watchedVersions_ && !schemaUnknown_)
            return;
    }
    watchedVersions_.clear();
    RunUntraced([&] {
        const int rc = sqlite3_step(schemaWatch_);
        if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) {
            const db::Error error = errorOf(statement);
            sqlite3_reset(schemaWatch_);
            throw error;
        }
        sqlite3_reset(schemaWatch_);
        // A database that cannot be read (one detached from the handle) is the statement's own failure to tell; what
        // is kept of the schema is made again meanwhile at every call.
        if (rc != SQLITE_DONE && rc != SQLITE_ROW)
            schemaUnknown_ = true;
        if (sqlite3_stmt_status(schemaWatch_, SQLITE_STMTSTATUS_REPREPARE, 0) == schemaPrepared_ && !schemaUnknown_)
            return;
        // Prepared again: a schema was changed, or something else made SQLite prepare its statements again (a
        // function replaced, a rollback of a change). The versions tell which.
        schemaPrepared_ = sqlite3_stmt_status(schemaWatch_, SQLITE_STMTSTATUS_REPREPARE, 0);
        schemaUnknown_ = false;
        forgetSchemaKept();
        const QByteArray versions = SchemaVersions(handle_, DatabaseNames());
        if (TextWidthChecksMadeFor(handle_, versions))
            return;
        RemoveTextWidthChecks(handle_);
        const QByteArray checked = InstallTextWidthChecks(handle_, DatabaseNames());
        origin_.checks = TextWidthChecksMade(handle_);
        // Making the checks prepares the watch again (the temporary schema changed, the checks' function replaced):
        // it runs once more as they stand, and a schema changed by another connection while they were made is seen
        // at the next call.
        sqlite3_step(schemaWatch_);
        sqlite3_reset(schemaWatch_);
        schemaPrepared_ = sqlite3_stmt_status(schemaWatch_, SQLITE_STMTSTATUS_REPREPARE, 0);
        schemaUnknown_ = SchemaVersions(handle_, DatabaseNames()) != checked;
    });
    if (!schemaUnknown_)
        watchedVersions_ = committed;
}

void LocalConnection::forgetSchemaKept()
{
    columnTypes_.clear();
    columnsAsWritten_.clear();
    typedWrites_.clear();
    schemaKey_.clear();
}

const QString& LocalConnection::SchemaKey()
{
    const quint64 names = Registry::NamesVersion();
    if (!schemaKey_.isEmpty() && names == namesVersion_)
        return schemaKey_;
    // Every table, index and trigger of every database, as its schema declares it.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    RunUntraced([&] {
        for (const QString& database : QStringList{QStringLiteral("main")} + DatabaseNames()) {
            const QByteArray sql =
                QStringLiteral("SELECT type, name, tbl_name, sql FROM \"%1\".sqlite_master ORDER BY type, name")
                    .arg(database)
                    .toUtf8();
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(handle_, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK)
                fail(QString::fromUtf8(sql));
            hash.addData(database.toUtf8());
            int rc;
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
                for (int c = 0; c < 4; ++c) {
                    hash.addData(QByteArrayView(static_cast<const char*>(sqlite3_column_blob(stmt, c)),
                                                sqlite3_column_bytes(stmt, c)));
                    hash.addData(QByteArrayView("\x1f", 1));
                }
            sqlite3_finalize(stmt);
            if (rc != SQLITE_DONE)
                fail(QString::fromUtf8(sql));
        }
    });
    namesVersion_ = names;
    schemaKey_ = QString::fromLatin1(hash.result().toBase64()) + QLatin1Char(':') + QString::number(names);
    return schemaKey_;
}

} // namespace localserver
