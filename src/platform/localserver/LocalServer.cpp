#include "platform/localserver/LocalServer.h"

#include "platform/db/Error.h"
#include "platform/localserver/LocalConnection.h"
#include "platform/localserver/PageMemory.h"
#include "platform/localserver/demo/DemoData.h"
#include "platform/localserver/dialect/DateText.h"
#include "platform/localserver/dialect/Functions.h"
#include "platform/localserver/dialect/Translator.h"
#include "platform/localserver/procedures/Billing/ReceivableLines.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QtEndian>

#include <sqlite3.h>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

#include <atomic>
#include <cerrno>
#include <cstring>

namespace localserver {

const QStringList& DatabaseNames()
{
    return dialect::DatabaseNames();
}

QString CanonicalDatabaseName(const QString& name)
{
    return dialect::CanonicalDatabase(name);
}

namespace {

const int BusyTimeoutMs = 30000;

// The file every connection of a data folder opens as its main database. Nothing is stored in it: SQLite
// writes the super-journal of a commit that spans several databases beside the main database, and it ties
// the databases' commits together only when that is a named file (not memory).
const QString ServerFileName = QStringLiteral("Server.db");

std::mutex traceMutex;
std::shared_ptr<const StatementTrace> traceInstalled;

std::shared_ptr<const StatementTrace> currentTrace()
{
    std::lock_guard<std::mutex> lock(traceMutex);
    return traceInstalled;
}

int traceStatement(unsigned, void*, void* statement, void*)
{
    if (const std::shared_ptr<const StatementTrace> trace = currentTrace()) {
        char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
        (*trace)(QString::fromUtf8(sql ? sql : sqlite3_sql(static_cast<sqlite3_stmt*>(statement))));
        sqlite3_free(sql);
    }
    return 0;
}

[[noreturn]] void failOn(sqlite3* handle, const QString& what)
{
    const QString message = handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QStringLiteral("out of memory");
    const int code = handle ? sqlite3_extended_errcode(handle) : SQLITE_NOMEM;
    throw db::Error(message, what, code);
}

void execOn(sqlite3* handle, const QString& sql)
{
    if (sqlite3_exec(handle, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        failOn(handle, sql);
}

QString quoteIdentifier(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

sqlite3* openRaw(const QString& location, const std::function<QDateTime()>& clock)
{
    UsePageMemory();
    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(location.toUtf8().constData(), &handle,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QStringLiteral("out of memory");
        sqlite3_close_v2(handle);
        throw db::Error(QStringLiteral("Cannot open the database %1: %2").arg(location, message));
    }
    sqlite3_extended_result_codes(handle, 1);
    // A double-quoted name that names no column is an error, as on the hospital's server, never a text.
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_busy_timeout(handle, BusyTimeoutMs);
    if (currentTrace())
        sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, traceStatement, nullptr);
    dialect::RegisterSqlFunctions(handle, clock);
    return handle;
}

QString schemaText(const QString& database)
{
    QFile file(QStringLiteral(":/localserver/schema/%1.sql").arg(database));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

QStringList queryColumn(sqlite3* handle, const QString& sql)
{
    QStringList values;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(handle, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
        failOn(handle, sql);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        values.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))));
    sqlite3_finalize(stmt);
    return values;
}

QString textLiteral(const QString& text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// The date an older database kept as text in a column that is now a date: the discharge date was written as
// "dd-mm-yyyy", day first; any other text as the server reads a date text. Empty when it reads as none.
QString dateOfOldText(const QString& text)
{
    static const QRegularExpression dayFirst(QStringLiteral("^\\d{1,2}-\\d{1,2}-\\d{4}$"));
    const QString trimmed = text.trimmed();
    const std::optional<QDateTime> when = dialect::ParseDateTimeText(trimmed, dayFirst.match(trimmed).hasMatch());
    return when ? dialect::StoredDateTime(*when) : QString();
}

// Columns that the schema declares datetime and an older database kept as text get their declared type by a
// rebuild of the table from the schema (SQLite changes no column's type in place): the rows are copied, a
// column the database has beyond the schema is kept, the indexes are made again, and the old texts become
// dates. A text that reads as no date stays as it was, so nothing is lost.
void retypeAsDates(sqlite3* handle, sqlite3* scratch, const QString& table, const QStringList& columns,
                   const QSet<QString>& existing)
{
    const QString name = quoteIdentifier(table);
    const QString old = quoteIdentifier(table + QStringLiteral("__before_upgrade"));
    const QString create = queryColumn(scratch, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' "
                                                               "AND name = %1")
                                                    .arg(textLiteral(table)))
                               .value(0);
    // The indexes the table had; one it lacks is made with the schema's other missing objects.
    const QString ofTable =
        QStringLiteral("FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL AND tbl_name = %1 "
                       "ORDER BY name")
            .arg(textLiteral(table));
    const QStringList indexNames = queryColumn(scratch, QStringLiteral("SELECT lower(name) ") + ofTable);
    const QStringList indexSql = queryColumn(scratch, QStringLiteral("SELECT sql ") + ofTable);
    const QString info = QStringLiteral("pragma_table_info(%1)").arg(textLiteral(table));
    QSet<QString> schemaColumns;
    for (const QString& column : queryColumn(scratch, QStringLiteral("SELECT lower(name) FROM %1").arg(info)))
        schemaColumns.insert(column);
    const QStringList kept = queryColumn(handle, QStringLiteral("SELECT name FROM %1").arg(info));
    const QStringList keptTypes = queryColumn(handle, QStringLiteral("SELECT type FROM %1").arg(info));

    execOn(handle, QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(name, old));
    execOn(handle, create);
    QStringList copied;
    for (qsizetype i = 0; i < kept.size(); ++i) {
        if (!schemaColumns.contains(kept[i].toLower()))
            execOn(handle, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                               .arg(name, quoteIdentifier(kept[i]), keptTypes.value(i)));
        copied.append(quoteIdentifier(kept[i]));
    }
    execOn(handle,
           QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(name, copied.join(QStringLiteral(", ")), old));
    execOn(handle, QStringLiteral("DROP TABLE %1").arg(old));
    for (qsizetype i = 0; i < indexNames.size(); ++i) {
        if (existing.contains(indexNames[i]))
            execOn(handle, indexSql.value(i));
    }

    for (const QString& column : columns) {
        const QString quoted = quoteIdentifier(column);
        execOn(handle, QStringLiteral("UPDATE %1 SET %2 = NULL WHERE trim(%2) = ''").arg(name, quoted));
        for (const QString& text : queryColumn(
                 handle, QStringLiteral("SELECT DISTINCT %2 FROM %1 WHERE typeof(%2) = 'text'").arg(name, quoted))) {
            const QString date = dateOfOldText(text);
            if (!date.isEmpty() && date != text)
                execOn(handle, QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %2 = %4")
                                   .arg(name, quoted, textLiteral(date), textLiteral(text)));
        }
    }
}

// Brings an existing database up to its schema: every table, index or view of the schema that the database
// lacks is created, and every column that one of its tables lacks is added (with the declared type, collation
// and default of the schema). The schema's objects are learnt by loading it into a scratch database.
void upgradeToSchema(sqlite3* handle, const QString& schema, const std::function<QDateTime()>& clock)
{
    sqlite3* scratch = openRaw(QStringLiteral(":memory:"), clock);
    struct Closer {
        sqlite3* h;
        ~Closer() { sqlite3_close_v2(h); }
    } closer{scratch};
    execOn(scratch, schema);

    QSet<QString> existing;
    for (const QString& name : queryColumn(handle, QStringLiteral("SELECT lower(name) FROM sqlite_master")))
        existing.insert(name);
    QStringList missing;
    QStringList sharedTables;
    sqlite3_stmt* stmt = nullptr;
    const char* objects = "SELECT lower(name), sql, type, name FROM sqlite_master WHERE sql IS NOT NULL ORDER BY rowid";
    if (sqlite3_prepare_v2(scratch, objects, -1, &stmt, nullptr) != SQLITE_OK)
        failOn(scratch, QString::fromLatin1(objects));
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        if (!existing.contains(name))
            missing.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1))));
        else if (qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2)), "table") == 0)
            sharedTables.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3))));
    }
    sqlite3_finalize(stmt);

    for (const QString& table : sharedTables) {
        const QString info =
            QStringLiteral("SELECT name, type, dflt_value FROM pragma_table_info(%1)")
                .arg(QLatin1Char('\'') + QString(table).replace(QLatin1Char('\''), QStringLiteral("''")) +
                     QLatin1Char('\''));
        QSet<QString> have;
        QSet<QString> textTyped;
        for (const QString& column : queryColumn(handle, QStringLiteral("SELECT lower(name) FROM (%1)").arg(info)))
            have.insert(column);
        for (const QString& column :
             queryColumn(handle, QStringLiteral("SELECT lower(name) FROM (%1) WHERE lower(type) "
                                                "NOT LIKE '%date%'")
                                     .arg(info)))
            textTyped.insert(column);
        QStringList retyped;
        for (const QString& column : queryColumn(scratch, QStringLiteral("SELECT name FROM (%1) WHERE lower(type) LIKE "
                                                                         "'%datetime%'")
                                                              .arg(info))) {
            if (textTyped.contains(column.toLower()))
                retyped.append(column);
        }
        if (sqlite3_prepare_v2(scratch, info.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
            failOn(scratch, info);
        QStringList additions;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const QByteArray column = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            if (have.contains(QString::fromUtf8(column).toLower()))
                continue;
            QString definition = quoteIdentifier(QString::fromUtf8(column)) + QLatin1Char(' ') +
                                 QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)));
            const char* collation = nullptr;
            if (sqlite3_table_column_metadata(scratch, "main", table.toUtf8().constData(), column.constData(), nullptr,
                                              &collation, nullptr, nullptr, nullptr) == SQLITE_OK &&
                collation && qstricmp(collation, "BINARY") != 0)
                definition += QStringLiteral(" COLLATE ") + QString::fromUtf8(collation);
            if (sqlite3_column_type(stmt, 2) != SQLITE_NULL)
                definition += QStringLiteral(" DEFAULT ") +
                              QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2)));
            additions.append(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(quoteIdentifier(table), definition));
        }
        sqlite3_finalize(stmt);
        for (const QString& sql : additions)
            execOn(handle, sql);
        if (!retyped.isEmpty())
            retypeAsDates(handle, scratch, table, retyped, existing);
    }
    for (const QString& sql : missing)
        execOn(handle, sql);
}

// The mark of the schema a database was last brought up to, kept in its header (user_version): never 0,
// which SQLite gives a database nobody marked.
int schemaMark(const QString& schema)
{
    const QByteArray digest = QCryptographicHash::hash(schema.toUtf8(), QCryptographicHash::Sha1);
    const int mark = int(quint32(quint8(digest[0])) << 24 | quint32(quint8(digest[1])) << 16 |
                         quint32(quint8(digest[2])) << 8 | quint32(quint8(digest[3])));
    return mark == 0 ? 1 : mark;
}

// A database's schema and its mark, read from the program's resources once per process (they are part of the
// program, so they never change while it runs).
struct Schema {
    QString text;
    int mark = 0;
};
const Schema& schemaOf(const QString& database)
{
    static QHash<QString, Schema> schemas;
    auto found = schemas.constFind(database);
    if (found == schemas.constEnd()) {
        const QString text = schemaText(database);
        found = schemas.insert(database, {text, schemaMark(text)});
    }
    return *found;
}

int markOf(sqlite3* handle)
{
    return queryColumn(handle, QStringLiteral("PRAGMA user_version")).value(0).toInt();
}

// Whether the database file at location is at the schema marked mark and keeps its journal as asked, by its
// header alone: SQLite writes the mark (user_version) and the journal's kind (write-ahead log or not) there,
// and opening the file instead would read and parse its whole schema. A journal beside the file may be a save
// that did not end, which the next handle rolls back, header included: such a file is opened.
bool settledAt(const QString& location, int mark, Journal journal)
{
    if (QFile::exists(location + QStringLiteral("-journal")))
        return false;
    QFile file(location);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(100);
    static const QByteArray magic("SQLite format 3", 16);
    if (header.size() < 100 || !header.startsWith(magic))
        return false;
    const char format = journal == Journal::Wal ? 2 : 1;
    return header[18] == format && header[19] == format && qFromBigEndian<qint32>(header.constData() + 60) == mark;
}

std::atomic<int> memoryServers{0};

#ifdef Q_OS_UNIX
constexpr bool syncsNewFilesItself = true;
#else
// Elsewhere SQLite's own commits make a new database durable, as they make any other.
constexpr bool syncsNewFilesItself = false;
#endif

// New database files and their folder's entries on disk at once: one wait per file, where each commit of
// their creation would have waited for its journal, its file and the folder.
void syncToDisk(const QStringList& paths)
{
#ifdef Q_OS_UNIX
    for (const QString& path : paths) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || ::fsync(fd) != 0) {
            const int error = errno;
            if (fd >= 0)
                ::close(fd);
            throw db::Error(QStringLiteral("Cannot write the database %1 to disk: %2")
                                .arg(path, QString::fromLocal8Bit(strerror(error))));
        }
        ::close(fd);
    }
#else
    Q_UNUSED(paths);
#endif
}

} // namespace

void SetStatementTrace(StatementTrace trace)
{
    std::lock_guard<std::mutex> lock(traceMutex);
    traceInstalled = trace ? std::make_shared<const StatementTrace>(std::move(trace)) : nullptr;
}

LocalServer::LocalServer(QString folder, Journal journal) : folder_(std::move(folder)), journal_(journal)
{
}

LocalServer::~LocalServer()
{
    if (keeper_)
        sqlite3_close_v2(keeper_);
}

std::shared_ptr<LocalServer> LocalServer::OpenFolder(const QString& folder, Seed seed, Journal journal,
                                                     const std::function<void()>& building)
{
    if (!QDir().mkpath(folder))
        throw db::Error(QStringLiteral("Cannot create the data folder %1.").arg(QDir::toNativeSeparators(folder)));
    std::shared_ptr<LocalServer> server(new LocalServer(QDir(folder).absolutePath(), journal));
    server->CreateDatabases(seed, building);
    return server;
}

std::shared_ptr<LocalServer> LocalServer::OpenInMemory(Seed seed)
{
    std::shared_ptr<LocalServer> server(new LocalServer(QString(), Journal::Rollback));
    server->memoryId_ = QStringLiteral("ar%1_%2").arg(QCoreApplication::applicationPid()).arg(++memoryServers);
    // The keeper holds the in-memory databases open for as long as the server lives.
    server->keeper_ = server->OpenHandle();
    server->CreateDatabases(seed);
    return server;
}

QString LocalServer::DatabaseLocation(const QString& database) const
{
    if (InMemory())
        return QStringLiteral("file:/%1_%2?vfs=memdb").arg(memoryId_, database);
    return QDir(folder_).filePath(database + QStringLiteral(".db"));
}

sqlite3* LocalServer::OpenHandle() const
{
    const QString main = InMemory() ? QStringLiteral(":memory:") : QDir(folder_).filePath(ServerFileName);
    sqlite3* handle = openRaw(main, [this] { return Now(); });
    try {
        for (const QString& database : DatabaseNames()) {
            sqlite3_stmt* stmt = nullptr;
            const QString attach = QStringLiteral("ATTACH DATABASE ?1 AS %1").arg(quoteIdentifier(database));
            if (sqlite3_prepare_v2(handle, attach.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
                failOn(handle, attach);
            const QByteArray location = DatabaseLocation(database).toUtf8();
            sqlite3_bind_text(stmt, 1, location.constData(), int(location.size()), SQLITE_TRANSIENT);
            const int rc = sqlite3_step(stmt);
            sqlite3_finalize(stmt);
            if (rc != SQLITE_DONE)
                failOn(handle, attach);
            // Pages read once stay at hand: a search over many patients reads the same pages again and again.
            execOn(handle, QStringLiteral("PRAGMA %1.cache_size = -32768").arg(quoteIdentifier(database)));
            if (!InMemory()) {
                // A rollback journal is kept whole on disk before the database is touched (FULL): a commit
                // survives a power cut as well as a crash. The write-ahead log needs less.
                const bool wal = journal_ == Journal::Wal;
                execOn(handle,
                       QStringLiteral("PRAGMA %1.journal_mode = %2")
                           .arg(quoteIdentifier(database), wal ? QStringLiteral("WAL") : QStringLiteral("DELETE")));
                execOn(handle,
                       QStringLiteral("PRAGMA %1.synchronous = %2")
                           .arg(quoteIdentifier(database), wal ? QStringLiteral("NORMAL") : QStringLiteral("FULL")));
                // The files are read through the page cache above, not mapped: a mapped file's pages that a
                // long pass reads (a transmittal's thousand stays through the billing file) stay in the
                // program's resident memory, hundreds of megabytes of a large hospital's files.
            }
        }
        // The handle that keeps in-memory databases alive opens before their schema exists; it posts nothing.
        if (!queryColumn(handle, QStringLiteral("SELECT 1 FROM \"Billing\".sqlite_master WHERE name = 'tbTolvLedger'"))
                 .isEmpty())
            for (const QString& trigger : procedures::ReceivableLineTriggers())
                execOn(handle, trigger);
    } catch (...) {
        sqlite3_close_v2(handle);
        throw;
    }
    return handle;
}

void LocalServer::CreateDatabases(Seed seed, const std::function<void()>& building)
{
    const auto clock = [this] { return Now(); };
    const bool syncsItself = !InMemory() && syncsNewFilesItself;
    QStringList created;
    QStringList unsynced; // files written without waiting for the disk, synced at the end
    for (const QString& database : DatabaseNames()) {
        const auto& [schema, mark] = schemaOf(database);
        if (!InMemory() && settledAt(DatabaseLocation(database), mark, journal_))
            continue;
        sqlite3* handle = openRaw(DatabaseLocation(database), clock);
        struct Closer {
            sqlite3* h;
            ~Closer() { sqlite3_close_v2(h); }
        } closer{handle};
        // A folder written by an earlier program may still be in WAL mode, which lasts in the file until
        // changed; leaving it needs the folder to itself, so a program of that kind still open makes this fail.
        if (!InMemory())
            execOn(handle, journal_ == Journal::Wal ? QStringLiteral("PRAGMA journal_mode = WAL")
                                                    : QStringLiteral("PRAGMA journal_mode = DELETE"));
        const int markBefore = markOf(handle);
        if (markBefore == mark)
            continue;
        // A database that looks new is written without waiting for the disk at each commit (the safety
        // level cannot change inside the transaction below); whatever it turns out to be, its file is
        // synced once it holds its rows.
        if (syncsItself && markBefore == 0) {
            execOn(handle, QStringLiteral("PRAGMA synchronous = OFF"));
            unsynced.append(DatabaseLocation(database));
        }
        // Under the write lock, so that two programs starting on one new folder create it once.
        execOn(handle, QStringLiteral("BEGIN IMMEDIATE"));
        try {
            const int found = markOf(handle);
            // A database is new only while nobody marked it and it holds nothing: a marked database whose
            // schema has no table yet is an existing one, and is never seeded again.
            const bool isNew =
                found == 0 && queryColumn(handle, QStringLiteral("SELECT count(*) FROM sqlite_master")).value(0) ==
                                  QLatin1String("0");
            if (isNew) {
                if (created.isEmpty() && building)
                    building();
                if (!schema.isEmpty())
                    execOn(handle, schema);
                created.append(database);
            } else if (found != mark && !schema.isEmpty()) {
                upgradeToSchema(handle, schema, clock);
                // Receivable lines kept by an older program learn what they count as, which the layouts
                // filter on.
                if (database == QLatin1String("Billing"))
                    execOn(handle, procedures::ReceivableKindFill());
            }
            if (found != mark)
                execOn(handle, QStringLiteral("PRAGMA user_version = %1").arg(mark));
            execOn(handle, QStringLiteral("COMMIT"));
        } catch (...) {
            sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }
    if (seed == Seed::Demo && !created.isEmpty()) {
        std::unique_ptr<LocalConnection> connection = Connect();
        // The demo's one transaction spans every new database: waiting for the disk at each of their
        // journals and files is most of a first start's time on a slow disk. The connection is this
        // seeding's own.
        if (syncsItself)
            for (const QString& database : created)
                connection->RunNative(QStringLiteral("PRAGMA %1.synchronous = OFF").arg(quoteIdentifier(database)));
        demo::Seed(*connection, created);
    }
    if (!unsynced.isEmpty())
        syncToDisk(unsynced << folder_);
}

std::unique_ptr<LocalConnection> LocalServer::Connect(const QString& database)
{
    return std::make_unique<LocalConnection>(shared_from_this(), database);
}

QDateTime LocalServer::Now() const
{
    std::function<QDateTime()> clock;
    {
        std::lock_guard<std::mutex> lock(clockMutex_);
        clock = clock_;
    }
    return clock ? clock() : QDateTime::currentDateTime();
}

void LocalServer::SetClock(const QDateTime& fixed)
{
    if (!fixed.isValid()) {
        SetClock(std::function<QDateTime()>());
        return;
    }
    SetClock([fixed] { return fixed; });
}

void LocalServer::SetClock(std::function<QDateTime()> clock)
{
    std::lock_guard<std::mutex> lock(clockMutex_);
    clock_ = std::move(clock);
}

} // namespace localserver
