#include "platform/localserver/LocalServer.h"

#include "platform/fees/DoctorsFees.h"

#include "platform/db/Error.h"
#include "platform/lang/ProcessState.h"
#include "platform/localserver/LocalConnection.h"
#include "platform/localserver/NewHospital.h"
#include "platform/localserver/PageMemory.h"
#include "platform/localserver/TextWidths.h"
#include "platform/localserver/demo/DemoData.h"
#include "platform/localserver/dialect/DateText.h"
#include "platform/localserver/dialect/Functions.h"
#include "platform/localserver/dialect/Translator.h"
#include "platform/localserver/procedures/Billing/ReceivableLines.h"
#include "platform/receivable/LineMeaning.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStorageInfo>
#include <QUrl>
#include <QtEndian>

#include <sqlite3.h>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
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
thread_local int untraced = 0; // RunUntraced's work under way on this thread

std::shared_ptr<const StatementTrace> currentTrace()
{
    std::lock_guard<std::mutex> lock(traceMutex);
    return traceInstalled;
}

int traceStatement(unsigned, void*, void* statement, void* text)
{
    if (untraced > 0)
        return 0;
    if (const std::shared_ptr<const StatementTrace> trace = currentTrace()) {
        // A trigger's program is traced as the comment that names the trigger, not as its statement again.
        if (const char* unexpanded = static_cast<const char*>(text); unexpanded && qstrncmp(unexpanded, "--", 2) == 0) {
            (*trace)(QString::fromUtf8(unexpanded));
            return 0;
        }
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

// The handle the last clean connection of a folder left, for the next connection of that folder (one for
// the whole process: a workstation works on one data folder).
struct HandleShelf {
    std::mutex mutex;
    sqlite3* handle = nullptr;
    QString folder;
    Journal journal = Journal::Rollback;
    LocalServer::HandleOrigin origin;
};

HandleShelf& handleShelf()
{
    static HandleShelf* const shelf = new HandleShelf; // lives as long as a connection may close
    return *shelf;
}

void closeShelvedHandle()
{
    HandleShelf& shelf = handleShelf();
    sqlite3* handle = nullptr;
    {
        const std::lock_guard<std::mutex> lock(shelf.mutex);
        handle = std::exchange(shelf.handle, nullptr);
    }
    if (handle)
        sqlite3_close_v2(handle);
}

const process::StateReset shelfReset(&closeShelvedHandle);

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

// Every value of every row of the statements in sql, in order, one after the other.
void appendRows(sqlite3* handle, const QByteArray& sql, QByteArray* out)
{
    const char* next = sql.constData();
    while (next && *next) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(handle, next, -1, &stmt, &next) != SQLITE_OK)
            failOn(handle, QString::fromUtf8(next));
        if (!stmt)
            continue;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                out->append(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)));
                out->append('\x1f');
            }
            out->append('\n');
        }
        const int rc = sqlite3_finalize(stmt);
        if (rc != SQLITE_OK)
            failOn(handle, QString::fromUtf8(sql));
    }
}

// The server's own table in the temporary database of every handle. Emptied as a kept handle starts a session,
// it sets the count of rows the last statement changed (@@ROWCOUNT) back to none, as a new handle has it.
const char* const SessionStartTable = "SessionStart";

// All that a session can change in its handle and that the next session would find there: each database's
// settings and the connection's, the files attached and the names they are attached under, the temporary
// objects, the functions, collations and table modules added, the limits and the options set through the
// library. A handle is kept for the next session only while all of it is as it was when the handle was new.
QByteArray sessionState(sqlite3* handle)
{
    // Kept for good, as the shelf is: a connection held by a global may close while the program's statics go.
    static const QByteArray& readings = *new QByteArray([] {
        QByteArray sql;
        QStringList schemas{QStringLiteral("main"), QStringLiteral("temp")};
        schemas += dialect::DatabaseNames();
        for (const QString& schema : schemas)
            for (const char* pragma : {"cache_size", "cache_spill", "journal_mode", "journal_size_limit",
                                       "locking_mode", "max_page_count", "mmap_size", "secure_delete", "synchronous"})
                sql += QStringLiteral("PRAGMA %1.%2;").arg(quoteIdentifier(schema), QLatin1String(pragma)).toUtf8();
        for (const char* pragma : {"analysis_limit",
                                   "automatic_index",
                                   "busy_timeout",
                                   "cell_size_check",
                                   "checkpoint_fullfsync",
                                   "count_changes",
                                   "defer_foreign_keys",
                                   "empty_result_callbacks",
                                   "encoding",
                                   "foreign_keys",
                                   "full_column_names",
                                   "fullfsync",
                                   "ignore_check_constraints",
                                   "legacy_alter_table",
                                   "query_only",
                                   "read_uncommitted",
                                   "recursive_triggers",
                                   "reverse_unordered_selects",
                                   "short_column_names",
                                   "temp_store",
                                   "threads",
                                   "trusted_schema",
                                   "wal_autocheckpoint",
                                   "writable_schema"})
            sql += QByteArray("PRAGMA ") + pragma + ';';
        sql += "SELECT seq, name, file FROM pragma_database_list ORDER BY seq;"
               // The width checks and their record are the server's, made again for a schema changed since, and
               // compared apart (HandleOrigin::checks); told by their names' start, without the handle's LIKE.
               "SELECT type, name, tbl_name, sql FROM temp.sqlite_master "
               "WHERE substr(name, 1, 9) <> 'TextWidth' ORDER BY type, name;"
               // A session's function of a built-in's name adds one of the handle's own; one of ours that it
               // replaced with the same flags is registered again for every session.
               "SELECT name, type, enc, narg, flags FROM pragma_function_list WHERE builtin = 0 "
               "ORDER BY name, narg, enc, type, flags;"
               "SELECT name FROM pragma_collation_list ORDER BY name;"
               // A pragma's table is added as a statement first reads it.
               "SELECT name FROM pragma_module_list WHERE substr(name, 1, 7) <> 'pragma_' ORDER BY name;";
        return sql;
    }());
    QByteArray state;
    appendRows(handle, readings, &state);
    for (int limit = 0; limit <= SQLITE_LIMIT_WORKER_THREADS; ++limit)
        state += QByteArray::number(sqlite3_limit(handle, limit, -1)) + ' ';
    for (const int option : {SQLITE_DBCONFIG_ENABLE_FKEY, SQLITE_DBCONFIG_ENABLE_TRIGGER, SQLITE_DBCONFIG_ENABLE_VIEW,
                             SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION,
                             SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, SQLITE_DBCONFIG_ENABLE_QPSG, SQLITE_DBCONFIG_TRIGGER_EQP,
                             SQLITE_DBCONFIG_RESET_DATABASE, SQLITE_DBCONFIG_DEFENSIVE, SQLITE_DBCONFIG_WRITABLE_SCHEMA,
                             SQLITE_DBCONFIG_LEGACY_ALTER_TABLE, SQLITE_DBCONFIG_DQS_DML, SQLITE_DBCONFIG_DQS_DDL,
                             SQLITE_DBCONFIG_LEGACY_FILE_FORMAT, SQLITE_DBCONFIG_TRUSTED_SCHEMA}) {
        int on = -1;
        sqlite3_db_config(handle, option, -1, &on);
        state += QByteArray::number(on) + ' ';
    }
    return state;
}

// What a session may have set on its handle through the library that cannot be read back: none of it stays.
void clearCallbacks(sqlite3* handle)
{
    sqlite3_set_authorizer(handle, nullptr, nullptr);
    sqlite3_progress_handler(handle, 0, nullptr, nullptr);
    sqlite3_commit_hook(handle, nullptr, nullptr);
    sqlite3_rollback_hook(handle, nullptr, nullptr);
    sqlite3_update_hook(handle, nullptr, nullptr);
    sqlite3_collation_needed(handle, nullptr, nullptr);
    sqlite3_trace_v2(handle, 0, nullptr, nullptr);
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

// A statement that makes one of a schema's objects, as sqlite_master keeps it (CREATE TABLE|INDEX|VIEW|TRIGGER name
// ...), made in the attached database `database` instead: its name is given the database. Only the statement's head
// is read, which SQLite writes the same way for every object whatever the text it was made from.
QString inDatabase(const QString& sql, const QString& database)
{
    static const QRegularExpression head(
        QStringLiteral("^\\s*CREATE\\s+(?:UNIQUE\\s+)?(?:TABLE|INDEX|VIEW|TRIGGER)\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = head.match(sql);
    if (!match.hasMatch() || database == QLatin1String("main"))
        return sql;
    return sql.left(match.capturedEnd()) + quoteIdentifier(database) + QLatin1Char('.') + sql.mid(match.capturedEnd());
}

// Whether a statement's text names one of the words (a table, a column), as a whole word in any letter case.
bool namesAny(const QString& sql, const QStringList& words)
{
    if (words.isEmpty())
        return false;
    QStringList escaped;
    for (const QString& word : words)
        escaped << QRegularExpression::escape(word);
    const QRegularExpression named(QStringLiteral("\\b(%1)\\b").arg(escaped.join(QLatin1Char('|'))),
                                   QRegularExpression::CaseInsensitiveOption);
    return named.match(sql).hasMatch();
}

// Makes a table of the attached database `database` again by `create` (the statement that makes it in the main
// database, as sqlite_master keeps it): the rows are copied in their order by the columns of the same name; a column
// the table had that `create` lacks is kept after the others, with its type, unless it is one of `dropped`; the
// indexes that name none of `dropped` are made again, and so are the triggers and views that name the table (SQLite
// would otherwise rewrite them to name the table left behind, and drop the table's own triggers with it). Nothing of
// the old definition's text is read or edited: a comment or a spelling an older release wrote in it cannot stop it.
void rebuildTable(sqlite3* handle, const QString& database, const QString& table, const QString& create,
                  const QStringList& dropped = {})
{
    const QString db = quoteIdentifier(database);
    const QString info = QStringLiteral("pragma_table_info(%1, %2)").arg(textLiteral(table), textLiteral(database));
    const QStringList names = queryColumn(handle, QStringLiteral("SELECT name FROM %1 ORDER BY cid").arg(info));
    const QStringList types = queryColumn(handle, QStringLiteral("SELECT type FROM %1 ORDER BY cid").arg(info));
    QSet<QString> gone;
    for (const QString& column : dropped)
        gone.insert(column.toLower());
    QStringList indexes;
    for (const QString& sql :
         queryColumn(handle, QStringLiteral("SELECT sql FROM %1.sqlite_master WHERE type = 'index' AND sql IS NOT NULL "
                                            "AND lower(tbl_name) = %2 ORDER BY name")
                                 .arg(db, textLiteral(table.toLower()))))
        if (!namesAny(sql.section(QLatin1Char('('), 1), dropped))
            indexes << sql;
    QStringList dependents, dependentKinds, dependentNames;
    sqlite3_stmt* statement = nullptr;
    const QByteArray read = QStringLiteral("SELECT type, name, sql FROM %1.sqlite_master WHERE type IN ('trigger', "
                                           "'view') AND sql IS NOT NULL ORDER BY rowid")
                                .arg(db)
                                .toUtf8();
    if (sqlite3_prepare_v2(handle, read.constData(), -1, &statement, nullptr) != SQLITE_OK)
        failOn(handle, QString::fromUtf8(read));
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const QString sql = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 2)));
        if (!namesAny(sql, {table}))
            continue;
        dependentKinds << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        dependentNames << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)));
        dependents << sql;
    }
    sqlite3_finalize(statement);
    for (qsizetype i = 0; i < dependents.size(); ++i)
        execOn(
            handle,
            QStringLiteral("DROP %1 %2.%3").arg(dependentKinds[i].toUpper(), db, quoteIdentifier(dependentNames[i])));

    const QString name = quoteIdentifier(table);
    const QString oldName = table + QStringLiteral("__before_rebuild");
    execOn(handle, QStringLiteral("ALTER TABLE %1.%2 RENAME TO %3").arg(db, name, quoteIdentifier(oldName)));
    execOn(handle, inDatabase(create, database));
    QSet<QString> made;
    for (const QString& column : queryColumn(handle, QStringLiteral("SELECT lower(name) FROM %1").arg(info)))
        made.insert(column);
    QStringList copied;
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (gone.contains(names[i].toLower()))
            continue;
        if (!made.contains(names[i].toLower()))
            execOn(handle, QStringLiteral("ALTER TABLE %1.%2 ADD COLUMN %3 %4")
                               .arg(db, name, quoteIdentifier(names[i]), types.value(i)));
        copied << quoteIdentifier(names[i]);
    }
    if (!copied.isEmpty())
        execOn(handle, QStringLiteral("INSERT INTO %1.%2 (%3) SELECT %3 FROM %1.%4 ORDER BY rowid")
                           .arg(db, name, copied.join(QStringLiteral(", ")), quoteIdentifier(oldName)));
    execOn(handle, QStringLiteral("DROP TABLE %1.%2").arg(db, quoteIdentifier(oldName)));
    for (const QString& sql : indexes)
        execOn(handle, inDatabase(sql, database));
    for (const QString& sql : dependents)
        execOn(handle, inDatabase(sql, database));
}

// Columns that the schema declares datetime and an older database kept as text get their declared type by a
// rebuild of the table from the schema (SQLite changes no column's type in place): the rows are copied, a
// column the database has beyond the schema is kept, the indexes are made again, and the old texts become
// dates. A text that reads as no date stays as it was, so nothing is lost. A table that lacks the schema's row key
// (a column INTEGER PRIMARY KEY, which no column added later can be) is rebuilt the same way, its rows numbered.
void retypeAsDates(sqlite3* handle, const QString& database, sqlite3* scratch, const QString& table,
                   const QStringList& columns)
{
    const QString create = queryColumn(scratch, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' "
                                                               "AND name = %1")
                                                    .arg(textLiteral(table)))
                               .value(0);
    rebuildTable(handle, database, table, create);
    const QString name = quoteIdentifier(database) + QLatin1Char('.') + quoteIdentifier(table);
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

// Brings an existing database, attached as `database` (or the handle's main one), up to its schema: every table,
// index or view of the schema that the database lacks is created, and every column that one of its tables lacks is
// added (with the declared type, collation and default of the schema). The schema's objects are learnt by loading it
// into a scratch database. Answers the tables it created (lower-cased): a table new to a database has nothing an
// older release kept, and what that release kept elsewhere is carried into it.
QSet<QString> upgradeToSchema(sqlite3* handle, const QString& database, const QString& schema,
                              const std::function<QDateTime()>& clock)
{
    sqlite3* scratch = openRaw(QStringLiteral(":memory:"), clock);
    struct Closer {
        sqlite3* h;
        ~Closer() { sqlite3_close_v2(h); }
    } closer{scratch};
    execOn(scratch, schema);
    const QString db = quoteIdentifier(database);
    const QString master = db + QStringLiteral(".sqlite_master");

    // A record the schema reads through a view of its name over the rows it keeps in "<name>Kept" (the transmittal
    // stamps of the receivable lines): an older database's table of that name holds those kept rows, which move into
    // the kept table the schema makes (its own constraints, its indexes) once it is made, below.
    QStringList keptBefore;
    for (const QString& view : queryColumn(scratch, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'view' "
                                                                   "AND name || 'Kept' IN (SELECT name FROM "
                                                                   "sqlite_master WHERE type = 'table')"))) {
        if (queryColumn(handle, QStringLiteral("SELECT 1 FROM %1 WHERE type = 'table' AND name = %2 COLLATE NOCASE")
                                    .arg(master, textLiteral(view)))
                .isEmpty())
            continue;
        const QString before = view + QStringLiteral("Kept__before_upgrade");
        for (const QString& index : queryColumn(handle, QStringLiteral("SELECT name FROM %1 WHERE type = 'index' AND "
                                                                       "sql IS NOT NULL AND tbl_name = %2")
                                                            .arg(master, textLiteral(view))))
            execOn(handle, QStringLiteral("DROP INDEX %1.%2").arg(db, quoteIdentifier(index)));
        execOn(
            handle,
            QStringLiteral("ALTER TABLE %1.%2 RENAME TO %3").arg(db, quoteIdentifier(view), quoteIdentifier(before)));
        keptBefore.append(view);
    }
    // A trigger or an index the schema makes otherwise than the database has it is made again (below, with the schema's
    // missing objects): neither holds anything of its own.
    for (const QString& kind : {QStringLiteral("trigger"), QStringLiteral("index")}) {
        for (const QString& name : queryColumn(scratch, QStringLiteral("SELECT name FROM sqlite_master WHERE type = %1 "
                                                                       "AND sql IS NOT NULL ORDER BY name")
                                                            .arg(textLiteral(kind)))) {
            const QString ofIt = QStringLiteral("SELECT sql FROM %1 WHERE type = %2 AND name = %3")
                                     .arg(QStringLiteral("%1"), textLiteral(kind), textLiteral(name));
            const QStringList had = queryColumn(handle, ofIt.arg(master));
            if (!had.isEmpty() && had != queryColumn(scratch, ofIt.arg(QStringLiteral("sqlite_master"))))
                execOn(handle, QStringLiteral("DROP %1 %2.%3").arg(kind.toUpper(), db, quoteIdentifier(name)));
        }
    }

    QSet<QString> existing;
    for (const QString& name : queryColumn(handle, QStringLiteral("SELECT lower(name) FROM %1").arg(master)))
        existing.insert(name);
    QStringList missing;
    QSet<QString> created;
    QStringList sharedTables;
    sqlite3_stmt* stmt = nullptr;
    const char* objects = "SELECT lower(name), sql, type, name FROM sqlite_master WHERE sql IS NOT NULL ORDER BY rowid";
    if (sqlite3_prepare_v2(scratch, objects, -1, &stmt, nullptr) != SQLITE_OK)
        failOn(scratch, QString::fromLatin1(objects));
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        const bool table = qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2)), "table") == 0;
        if (!existing.contains(name)) {
            missing.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1))));
            if (table)
                created.insert(name);
        } else if (table) {
            sharedTables.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3))));
        }
    }
    sqlite3_finalize(stmt);

    for (const QString& table : sharedTables) {
        const QString ofScratch =
            QStringLiteral("SELECT name, type, dflt_value FROM pragma_table_info(%1)").arg(textLiteral(table));
        const QString ofDatabase = QStringLiteral("SELECT name, type, dflt_value FROM pragma_table_info(%1, %2)")
                                       .arg(textLiteral(table), textLiteral(database));
        QSet<QString> have;
        QSet<QString> textTyped;
        for (const QString& column :
             queryColumn(handle, QStringLiteral("SELECT lower(name) FROM (%1)").arg(ofDatabase)))
            have.insert(column);
        for (const QString& column :
             queryColumn(handle, QStringLiteral("SELECT lower(name) FROM (%1) WHERE lower(type) "
                                                "NOT LIKE '%date%'")
                                     .arg(ofDatabase)))
            textTyped.insert(column);
        QStringList retyped;
        for (const QString& column : queryColumn(scratch, QStringLiteral("SELECT name FROM (%1) WHERE lower(type) LIKE "
                                                                         "'%datetime%'")
                                                              .arg(ofScratch))) {
            if (textTyped.contains(column.toLower()))
                retyped.append(column);
        }
        bool keyMissing = false;
        for (const QString& column : queryColumn(
                 scratch, QStringLiteral("SELECT lower(name) FROM pragma_table_info(%1) WHERE pk > 0 AND lower(type) = "
                                         "'integer'")
                              .arg(textLiteral(table))))
            keyMissing = keyMissing || !have.contains(column);
        if (sqlite3_prepare_v2(scratch, ofScratch.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
            failOn(scratch, ofScratch);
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
            additions.append(
                QStringLiteral("ALTER TABLE %1.%2 ADD COLUMN %3").arg(db, quoteIdentifier(table), definition));
        }
        sqlite3_finalize(stmt);
        for (const QString& sql : additions)
            execOn(handle, sql);
        if (!retyped.isEmpty() || keyMissing)
            retypeAsDates(handle, database, scratch, table, retyped);
    }
    for (const QString& sql : missing)
        execOn(handle, inDatabase(sql, database));
    for (const QString& view : keptBefore) {
        const QString before = view + QStringLiteral("Kept__before_upgrade");
        const QString columns =
            queryColumn(handle,
                        QStringLiteral("SELECT group_concat('\"' || replace(name, '\"', '\"\"') || '\"', ', ') FROM "
                                       "pragma_table_info(%1, %2)")
                            .arg(textLiteral(before), textLiteral(database)))
                .value(0);
        execOn(handle, QStringLiteral("INSERT OR IGNORE INTO %1.%2 (%3) SELECT %3 FROM %1.%4 ORDER BY rowid")
                           .arg(db, quoteIdentifier(view + QStringLiteral("Kept")), columns, quoteIdentifier(before)));
        execOn(handle, QStringLiteral("DROP TABLE %1.%2").arg(db, quoteIdentifier(before)));
    }
    return created;
}

// The mark a database's header carries from its schema's creation by a first start until every database of the
// folder has landed (with the demo's rows where the demo fills them): its tables are that start's own, and empty.
constexpr int BeingCreated = -1;

// The mark of the schema a database was last brought up to, kept in its header (user_version): never 0,
// which SQLite gives a database nobody marked.
int schemaMark(const QString& schema)
{
    const QByteArray digest = QCryptographicHash::hash(schema.toUtf8(), QCryptographicHash::Sha1);
    const int mark = int(quint32(quint8(digest[0])) << 24 | quint32(quint8(digest[1])) << 16 |
                         quint32(quint8(digest[2])) << 8 | quint32(quint8(digest[3])));
    return mark == 0 || mark == BeingCreated ? 1 : mark;
}

// The mark naming a database that the program writes into the header of each of its files (application_id),
// never 0, which SQLite gives a file nobody marked: a file put in another's place is told by it.
int databaseId(const QString& database)
{
    const QByteArray digest = QCryptographicHash::hash(QByteArrayLiteral("receivables database ") + database.toUtf8(),
                                                       QCryptographicHash::Sha1);
    const int id = int(quint32(quint8(digest[0])) << 24 | quint32(quint8(digest[1])) << 16 |
                       quint32(quint8(digest[2])) << 8 | quint32(quint8(digest[3])));
    return id == 0 ? 1 : id;
}

// A database's schema and its mark, read from the program's resources once per process (they are part of the
// program, so they never change while it runs).
struct Schema {
    QString text;
    int mark = 0;
    int id = 0;           // the mark naming the database
    QSet<QString> tables; // the names of its tables, lower-cased
};
const Schema& schemaOf(const QString& database)
{
    static QHash<QString, Schema> schemas;
    auto found = schemas.constFind(database);
    if (found == schemas.constEnd()) {
        const QString text = schemaText(database);
        QSet<QString> tables;
        static const QRegularExpression table(
            QStringLiteral("CREATE\\s+TABLE\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?[\"\\[]?(\\w+)"),
            QRegularExpression::CaseInsensitiveOption);
        for (const QRegularExpressionMatch& match : table.globalMatch(text))
            tables.insert(match.captured(1).toLower());
        found = schemas.insert(database, {text, schemaMark(text), databaseId(database), tables});
    }
    return *found;
}

int markOf(sqlite3* handle)
{
    return queryColumn(handle, QStringLiteral("PRAGMA user_version")).value(0).toInt();
}

int idOf(sqlite3* handle)
{
    return queryColumn(handle, QStringLiteral("PRAGMA application_id")).value(0).toInt();
}

// Whether the database file at location is the database named id, at the schema marked mark, and keeps its
// journal as asked, by its header alone: SQLite writes the marks (application_id, user_version) and the journal's
// kind (write-ahead log or not) there,
// and opening the file instead would read and parse its whole schema. A journal beside the file may be a save
// that did not end, which the next handle rolls back, header included: such a file is opened.
bool settledAt(const QString& location, const Schema& schema, Journal journal)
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
    return header[18] == format && header[19] == format &&
           qFromBigEndian<qint32>(header.constData() + 60) == schema.mark &&
           qFromBigEndian<qint32>(header.constData() + 68) == schema.id;
}

// The mark a database file carries beside it while it is being created, until its creation has landed: a file
// that a first start left empty or half made is created again, while an existing file without the mark is the
// hospital's and is never taken for new.
QString creationMarkOf(const QString& location)
{
    return location + QStringLiteral("-creating");
}

// Whether the database file at location, beside a creation mark, is this program's creation that did not finish:
// a file without tables (the start stopped before its schema) or one marked as being created. A file of tables
// without that mark is the hospital's.
bool ownCreation(const QString& location)
{
    sqlite3* handle = openRaw(location, {});
    struct Closer {
        sqlite3* h;
        ~Closer() { sqlite3_close_v2(h); }
    } closer{handle};
    const int found = markOf(handle);
    return found == BeingCreated ||
           (found == 0 &&
            queryColumn(handle, QStringLiteral("SELECT count(*) FROM sqlite_master")).value(0) == QLatin1String("0"));
}

// A data folder that lost database files: created anew, they would take the saves into empty databases beside
// the hospital's others.
FolderRefused missingFiles(const QStringList& paths, const QString& folder)
{
    QStringList shown;
    for (const QString& path : paths)
        shown.append(QDir::toNativeSeparators(path));
    return FolderRefused(
        QStringLiteral("The database file %1 is missing from the data folder %2, which holds the other "
                       "databases. The program does not create it again, so that nothing is saved into "
                       "an empty database; please restore the file from a backup.")
            .arg(shown.join(QStringLiteral(", ")), QDir::toNativeSeparators(folder)));
}

// Refuses a file in a database's place that is another database: one marked as another of the folder's databases
// (by the mark naming it, or an older program's file by the mark of another's schema), or an older program's file,
// which names no database, that holds not even half of its schema's tables (an empty database made by a tool after
// the file was lost among them). Brought up to the schema, it took the saves into empty tables (an empty
// Password.db lost every user). The file is left as it is.
void refuseAnotherDatabase(const QString& location, const QString& database)
{
    const Schema& schema = schemaOf(database);
    sqlite3* handle = openRaw(location, {});
    struct Closer {
        sqlite3* h;
        ~Closer() { sqlite3_close_v2(h); }
    } closer{handle};
    const int id = idOf(handle);
    const int mark = markOf(handle);
    QString other;
    for (const QString& name : DatabaseNames())
        if (name != database && ((id != 0 && id == schemaOf(name).id) ||
                                 (id == 0 && mark != 0 && mark != schema.mark && mark == schemaOf(name).mark)))
            other = name;
    QString why;
    if (!other.isEmpty()) {
        why = QStringLiteral("it is the %1 database's file").arg(other);
    } else if (id != 0 && id != schema.id) {
        why = QStringLiteral("it is no database of the program's");
    } else if (id == 0 && !schema.tables.isEmpty()) {
        qsizetype held = 0;
        for (const QString& table :
             queryColumn(handle, QStringLiteral("SELECT lower(name) FROM sqlite_master WHERE type = 'table'")))
            held += schema.tables.contains(table) ? 1 : 0;
        if (held * 2 < schema.tables.size())
            why = held == 0 ? QStringLiteral("it holds none of that database's tables")
                            : QStringLiteral("it holds only %1 of that database's %2 tables")
                                  .arg(held)
                                  .arg(schema.tables.size());
    }
    if (!why.isEmpty())
        throw FolderRefused(
            QStringLiteral("The database file %1 is not the %2 database: %3. The program does not open it, "
                           "so that nothing is saved into it; please put the %2 database's file back from "
                           "a backup.")
                .arg(QDir::toNativeSeparators(location), database, why));
}

// Refuses a database file that cannot hold the hospital's data: one shorter than a database's header (emptied,
// cut short, or damaged), or whose header is no database's. Refilling it would bring back the demo hospital and
// its users over whatever the file held. The connections' own file holds nothing and is empty as a rule.
void refuseDamagedFile(const QString& location, bool mayBeEmpty)
{
    QFile file(location);
    // A write-ahead log beside the file may hold every page of it yet.
    if (!file.exists() || QFile::exists(location + QStringLiteral("-wal")))
        return;
    // A journal beside the file may hold a save that did not end, which SQLite rolls back as it opens the file.
    if (QFile::exists(location + QStringLiteral("-journal"))) {
        sqlite3* handle = openRaw(location, {});
        sqlite3_exec(handle, "PRAGMA user_version", nullptr, nullptr, nullptr);
        sqlite3_close_v2(handle);
    }
    if (!file.open(QIODevice::ReadOnly))
        return; // SQLite says why as it opens the file
    const QByteArray header = file.read(100);
    static const QByteArray magic("SQLite format 3", 16);
    if ((mayBeEmpty && header.isEmpty()) || (header.size() == 100 && header.startsWith(magic)))
        return;
    throw FolderRefused(
        QStringLiteral("The database file %1 is damaged: it is %2. The program does not open it, so that "
                       "nothing is written over it; please restore the file from a backup.")
            .arg(QDir::toNativeSeparators(location), header.size() < 100
                                                         ? QStringLiteral("empty or shorter than a database's header")
                                                         : QStringLiteral("not a database")));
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

// Attaches the database file at location to handle as name.
void attachOn(sqlite3* handle, const QString& location, const QString& name)
{
    sqlite3_stmt* statement = nullptr;
    const QByteArray sql = QStringLiteral("ATTACH DATABASE ?1 AS %1").arg(quoteIdentifier(name)).toUtf8();
    if (sqlite3_prepare_v2(handle, sql.constData(), -1, &statement, nullptr) != SQLITE_OK)
        failOn(handle, QString::fromUtf8(sql));
    const QByteArray file = location.toUtf8();
    sqlite3_bind_text(statement, 1, file.constData(), int(file.size()), SQLITE_TRANSIENT);
    const int stepped = sqlite3_step(statement);
    sqlite3_finalize(statement);
    if (stepped != SQLITE_DONE)
        failOn(handle, QString::fromUtf8(sql));
}

// One carrying over of a folder's databases, on a handle with each of them attached under its own name: the database
// it is at (whose file a failure names) and, for each database, the tables it made there, new to the folder.
struct Carry {
    sqlite3* handle = nullptr;
    QString at;
    QHash<QString, QSet<QString>> created;
};

std::mutex carryFaultMutex;
CarryOverFault carryFault;

// Where a test stops a carrying over: the step about to run is told to the fault set, which may throw or end the
// process there.
void reach(const QString& step)
{
    CarryOverFault fault;
    {
        const std::lock_guard<std::mutex> lock(carryFaultMutex);
        fault = carryFault;
    }
    if (fault)
        fault(step);
}

// The statement that makes a table of a database's schema, as sqlite_master keeps it; empty when the schema makes no
// table of that name.
QString schemaTableSql(const QString& database, const QString& table)
{
    static std::mutex mutex;
    static QHash<QString, QHash<QString, QString>> made;
    const std::lock_guard<std::mutex> lock(mutex);
    auto found = made.constFind(database);
    if (found == made.constEnd()) {
        QHash<QString, QString> tables;
        sqlite3* scratch = openRaw(QStringLiteral(":memory:"), {});
        struct Closer {
            sqlite3* h;
            ~Closer() { sqlite3_close_v2(h); }
        } closer{scratch};
        execOn(scratch, schemaText(database));
        const QStringList names = queryColumn(scratch, QStringLiteral("SELECT lower(name) FROM sqlite_master WHERE "
                                                                      "type = 'table' ORDER BY rowid"));
        const QStringList sql =
            queryColumn(scratch, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' ORDER BY rowid"));
        for (qsizetype i = 0; i < names.size(); ++i)
            tables.insert(names[i], sql.value(i));
        found = made.insert(database, tables);
    }
    return found->value(table.toLower());
}

// Whether a table of the attached database `schema` holds every one of the columns.
bool holdsColumns(sqlite3* handle, const QString& schema, const QString& table, const QStringList& columns)
{
    QStringList names;
    for (const QString& column : columns)
        names << textLiteral(column.toLower());
    return queryColumn(handle,
                       QStringLiteral("SELECT count(*) FROM pragma_table_info(%1, %2) WHERE lower(name) IN (%3)")
                           .arg(textLiteral(table), textLiteral(schema), names.join(QStringLiteral(", "))))
               .value(0)
               .toInt() == columns.size();
}

// Makes a table of the attached database `database` again without some of its columns (a row key among them, which
// SQLite does not drop in place), by its schema's own definition: the table then has the shape a new folder's has (a
// column of the table's beyond that definition stays). Rows, order, and the indexes that name none of the columns are
// kept. Columns are never dropped by ALTER TABLE DROP COLUMN, which edits the old definition's text and fails on a text
// SQLite cannot cut (a comment line an older release wrote among the columns). A table the schema makes no more, or
// makes with one of the columns, is no table a column leaves: the folder is refused.
void rebuildWithout(Carry& carry, const QString& database, const QString& table, const QStringList& columns)
{
    carry.at = database;
    reach(QStringLiteral("rebuild %1.%2").arg(database, table));
    const QString create = schemaTableSql(database, table);
    if (create.isEmpty())
        throw db::Error(QStringLiteral("The schema of %1 makes no table %2.").arg(database, table));
    rebuildTable(carry.handle, database, table, create, columns);
    for (const QString& column : columns)
        if (holdsColumns(carry.handle, database, table, {column}))
            throw db::Error(
                QStringLiteral("The schema of %1 makes the table %2 with the column %3.").arg(database, table, column));
}

// The log-ins an older program kept in the password module's table (its user name, position, password hash,
// department and settings right) move into the program's own table of them, Billing.tbTolvUser: every employee the
// password module's table kept any of them for, an employee of a department whose log-in is not made yet among them,
// so that the rights window still finds him in his department. The columns then leave the password module's table (no
// hash stays there, and a log-in removed later never comes back from it), with the indexes that read them.
void carryOverLogIns(Carry& carry)
{
    static const QStringList columns{QStringLiteral("UserName"), QStringLiteral("Position"),
                                     QStringLiteral("PasswordHash"), QStringLiteral("DeptCode"),
                                     QStringLiteral("UserSettings")};
    if (!holdsColumns(carry.handle, QStringLiteral("Password"), QStringLiteral("tbPasswordMaster"), columns))
        return;
    carry.at = QStringLiteral("Billing");
    reach(QStringLiteral("log-ins"));
    execOn(carry.handle,
           QStringLiteral("INSERT INTO Billing.tbTolvUser (EmployeeID, UserName, Position, PasswordHash, DeptCode, "
                          "UserSettings) SELECT EmployeeID, UserName, Position, PasswordHash, DeptCode, UserSettings "
                          "FROM Password.tbPasswordMaster P WHERE (trim(ifnull(UserName, '')) <> '' OR "
                          "trim(ifnull(Position, '')) <> '' OR trim(ifnull(PasswordHash, '')) <> '' OR "
                          "trim(ifnull(DeptCode, '')) <> '' OR ifnull(UserSettings, 0) <> 0) AND NOT EXISTS "
                          "(SELECT 1 FROM Billing.tbTolvUser U WHERE U.EmployeeID = P.EmployeeID)"));
    rebuildWithout(carry, QStringLiteral("Password"), QStringLiteral("tbPasswordMaster"), columns);
}

// The posting key a posted header's own columns tell (fees::PostingKey: its class, its period's start and end as
// yyMMdd and its kind), as SQL over the header's columns named with `of` before them.
QString headerKeySql(const QString& of)
{
    return QStringLiteral("%1PatientClass || substr(strftime('%Y%m%d', %1StartDate), 3) || "
                          "substr(strftime('%Y%m%d', %1EndDate), 3) || %1Kind")
        .arg(of);
}

// The date a posting key tells at `at` (2 for its start, 8 for its end), as the server stores a date.
QString keyDateSql(const QString& key, int at)
{
    return QStringLiteral("'20' || substr(%1, %2, 2) || '-' || substr(%1, %3, 2) || '-' || substr(%1, %4, 2) || "
                          "' 00:00:00.000'")
        .arg(key)
        .arg(at)
        .arg(at + 2)
        .arg(at + 4);
}

// The program's record of each doctors' fee posting it made (its key, period, class, kind, copy, when it was posted
// and its remittance date) moves into the program's own table of them, Billing.tbTolvDisbPosting, from the columns of
// the posted header an older Billing kept it in: seven with the key (DisbPosting), or, older still, six without it,
// the key then told by the header's own class, period and kind, and a second posting that shares the header's
// document (two periods ending on one day) by the key its fee lines kept. A header the hospital's own procedures wrote,
// telling no period, is no posting of the program's. The columns then leave the header, which keeps the doctors'
// module's shape, a row per document: the rows of two postings that ended on one day become their document's one
// row, with the fees of both and the doctor of both ('' for two doctors).
void carryOverPostings(Carry& carry)
{
    static const QStringList six{QStringLiteral("StartDate"), QStringLiteral("EndDate"),
                                 QStringLiteral("Kind"),      QStringLiteral("PatientClass"),
                                 QStringLiteral("CopyType"),  QStringLiteral("DatePosted")};
    const QString billing = QStringLiteral("Billing");
    const QString header = QStringLiteral("tbbillPostedDisbHeader");
    if (!holdsColumns(carry.handle, billing, header, six))
        return;
    carry.at = billing;
    reach(QStringLiteral("postings"));
    QStringList columns = six;
    const QString columnsOut = QStringLiteral("DisbPosting, DocNumber, StartDate, EndDate, Kind, PatientClass, "
                                              "CopyType, DatePosted, RemittanceDate");
    if (holdsColumns(carry.handle, billing, header, {QStringLiteral("DisbPosting")})) {
        columns.prepend(QStringLiteral("DisbPosting"));
        execOn(
            carry.handle,
            QStringLiteral("INSERT INTO Billing.tbTolvDisbPosting (%1) SELECT %1 FROM Billing.tbbillPostedDisbHeader H "
                           "WHERE DisbPosting IS NOT NULL AND NOT EXISTS (SELECT 1 FROM Billing.tbTolvDisbPosting P "
                           "WHERE P.DisbPosting = H.DisbPosting) ORDER BY rowid")
                .arg(columnsOut));
    } else {
        const QString key = headerKeySql(QStringLiteral("H."));
        execOn(carry.handle,
               QStringLiteral("INSERT INTO Billing.tbTolvDisbPosting (%1) SELECT %2, DocNumber, StartDate, EndDate, "
                              "Kind, PatientClass, CopyType, DatePosted, RemittanceDate FROM "
                              "Billing.tbbillPostedDisbHeader H WHERE %2 IS NOT NULL AND NOT EXISTS (SELECT 1 FROM "
                              "Billing.tbTolvDisbPosting P WHERE P.DisbPosting = %2) ORDER BY rowid")
                   .arg(columnsOut, key));
        // The other postings its fee lines name under a header's document: their period and kind are their key's.
        if (holdsColumns(carry.handle, billing, QStringLiteral("tbBillDoctorsFee"), {QStringLiteral("DisbPosting")})) {
            const QString ofDocument = QStringLiteral("(SELECT max(H.%1) FROM Billing.tbbillPostedDisbHeader H WHERE "
                                                      "H.DocNumber = F.DisbDocNumber)");
            execOn(carry.handle,
                   QStringLiteral("INSERT INTO Billing.tbTolvDisbPosting (%1) SELECT F.DisbPosting, F.DisbDocNumber, "
                                  "%2, %3, substr(F.DisbPosting, 14), substr(F.DisbPosting, 1, 1), %4, %5, %6 FROM "
                                  "(SELECT DisbDocNumber, DisbPosting, min(rowid) AS First FROM "
                                  "Billing.tbBillDoctorsFee WHERE DisbDocNumber IS NOT NULL AND length(DisbPosting) > "
                                  "13 GROUP BY DisbDocNumber, DisbPosting) F WHERE EXISTS (SELECT 1 FROM "
                                  "Billing.tbbillPostedDisbHeader H WHERE H.DocNumber = F.DisbDocNumber) AND NOT "
                                  "EXISTS (SELECT 1 FROM Billing.tbTolvDisbPosting P WHERE P.DisbPosting = "
                                  "F.DisbPosting) ORDER BY F.First")
                       .arg(columnsOut, keyDateSql(QStringLiteral("F.DisbPosting"), 2),
                            keyDateSql(QStringLiteral("F.DisbPosting"), 8), ofDocument.arg(QStringLiteral("CopyType")),
                            ofDocument.arg(QStringLiteral("DatePosted")),
                            ofDocument.arg(QStringLiteral("RemittanceDate"))));
        }
    }
    execOn(
        carry.handle,
        QStringLiteral(
            "UPDATE Billing.tbbillPostedDisbHeader SET Amount = (SELECT sum(S.Amount) FROM "
            "Billing.tbbillPostedDisbHeader S WHERE S.DocNumber = tbbillPostedDisbHeader.DocNumber), DoctorID = CASE "
            "WHEN (SELECT count(DISTINCT ifnull(S.DoctorID, '')) FROM Billing.tbbillPostedDisbHeader "
            "S WHERE S.DocNumber = tbbillPostedDisbHeader.DocNumber) > 1 THEN '' ELSE DoctorID END, RemittanceDate = "
            "(SELECT max(S.RemittanceDate) FROM Billing.tbbillPostedDisbHeader S WHERE S.DocNumber = "
            "tbbillPostedDisbHeader.DocNumber)"));
    execOn(carry.handle, QStringLiteral("DELETE FROM Billing.tbbillPostedDisbHeader WHERE rowid NOT IN (SELECT "
                                        "min(rowid) FROM Billing.tbbillPostedDisbHeader GROUP BY DocNumber)"));
    rebuildWithout(carry, billing, header, columns);
}

// What the program knows of each disbursed fee line (the posting that took it, the rate withheld and the bank file that
// paid it) moves into the program's own table of them, Billing.tbTolvFeeLine, when an older Billing kept it in columns
// of the doctors' module's table: a row per line as its values tell it (lines alike in every value were always taken
// and paid together). A bank file's rows name the line's new row. The columns, the line's old key among them, then
// leave the doctors' module's table, which keeps that module's shape.
void carryOverFeeLines(Carry& carry)
{
    const QStringList columns{QStringLiteral("FeeLineID"), QStringLiteral("DisbPosting"), QStringLiteral("WTaxRate"),
                              QStringLiteral("BankFile")};
    const QString billing = QStringLiteral("Billing");
    QStringList held;
    QStringList facts;
    for (const QString& column : columns) {
        const bool holds = holdsColumns(carry.handle, billing, QStringLiteral("tbBillDoctorsFee"), {column});
        if (holds)
            held << column;
        if (column != columns.first())
            facts << (holds ? QStringLiteral("max(%1)").arg(column) : QStringLiteral("NULL"));
    }
    if (held.isEmpty())
        return;
    carry.at = billing;
    reach(QStringLiteral("fee lines"));
    QStringList any;
    for (const QString& column : held)
        if (column != columns.first())
            any << QStringLiteral("%1 IS NOT NULL").arg(column);
    if (!any.isEmpty())
        execOn(carry.handle,
               QStringLiteral("INSERT INTO Billing.tbTolvFeeLine (%1, DisbPosting, WTaxRate, BankFile) SELECT %2, %3 "
                              "FROM Billing.tbBillDoctorsFee f WHERE DisbDocNumber IS NOT NULL AND (%4) GROUP BY %2")
                   .arg(fees::kFeeLineValues, fees::FeeLineValuesSql(QStringLiteral("f.")),
                        facts.join(QStringLiteral(", ")), any.join(QStringLiteral(" OR "))));
    if (held.contains(columns.first()))
        execOn(carry.handle,
               QStringLiteral("UPDATE Billing.tbTolvBankRemittance SET FeeLineID = (SELECT l.FeeLineID FROM "
                              "Billing.tbTolvFeeLine l JOIN Billing.tbBillDoctorsFee f ON %1 WHERE f.FeeLineID = "
                              "Billing.tbTolvBankRemittance.FeeLineID) WHERE FeeLineID IS NOT NULL")
                   .arg(fees::FeeLineIsSql(QStringLiteral("l."), QStringLiteral("f."))));
    rebuildWithout(carry, billing, QStringLiteral("tbBillDoctorsFee"), held);
}

// A disbursed fee line an older release kept without its posting (one that kept the posting in the header alone, or a
// line it posted before it kept a line's posting) is the posting's of its document where the document is the record
// of one posting of the program's and of none another program made (a record without a key): the line's row of the
// program's own table (tbTolvFeeLine) names it, so that the doctors' reports read the line as that posting disbursed
// it and the period's bank file pays it. A document of two postings tells no line's. A line posted since the table came
// has its row and its posting, so that the step finds none of them. The hospital's upgrade script carries the same.
void carryOverFeeLinePostings(Carry& carry)
{
    carry.at = QStringLiteral("Billing");
    reach(QStringLiteral("fee line postings"));
    const QString single =
        QStringLiteral("(SELECT CASE WHEN count(DISTINCT P.DisbPosting) = 1 AND count(*) = count(P.DisbPosting) THEN "
                       "min(P.DisbPosting) END FROM Billing.tbTolvDisbPosting P WHERE P.DocNumber = %1)");
    execOn(carry.handle,
           QStringLiteral("UPDATE Billing.tbTolvFeeLine SET DisbPosting = %1 WHERE DisbPosting IS NULL AND "
                          "DisbDocNumber IS NOT NULL")
               .arg(single.arg(QStringLiteral("tbTolvFeeLine.DisbDocNumber"))));
    // The lines without their row, if any: a folder whose every line has its row is not written to.
    const QString withoutRow =
        QStringLiteral("FROM Billing.tbBillDoctorsFee f WHERE f.DisbDocNumber IS NOT NULL AND %1 IS "
                       "NOT NULL AND NOT EXISTS (SELECT 1 FROM Billing.tbTolvFeeLine l WHERE %2)")
            .arg(single.arg(QStringLiteral("f.DisbDocNumber")),
                 fees::FeeLineIsSql(QStringLiteral("l."), QStringLiteral("f.")));
    if (queryColumn(carry.handle, QStringLiteral("SELECT 1 %1 LIMIT 1").arg(withoutRow)).isEmpty())
        return;
    execOn(carry.handle, QStringLiteral("INSERT INTO Billing.tbTolvFeeLine (%1, DisbPosting) SELECT %2, %3 %4 GROUP BY "
                                        "%2 ORDER BY %2")
                             .arg(fees::kFeeLineValues, fees::FeeLineValuesSql(QStringLiteral("f.")),
                                  single.arg(QStringLiteral("f.DisbDocNumber")), withoutRow));
}

// The officer who approved a stay's credit-investigation remark moves from the column an older program kept it in
// (Patient_Data..tbPatient2.ApprovedBy) into the program's own table of approvals, Billing.tbTolvRemarkApproval, which
// the remark's window reads: every stay the column names an approver for and the table does not hold. The column then
// leaves the admitting module's table, which keeps that module's shape.
void carryOverApprovals(Carry& carry)
{
    if (!holdsColumns(carry.handle, QStringLiteral("Patient_Data"), QStringLiteral("tbPatient2"),
                      {QStringLiteral("ApprovedBy")}))
        return;
    carry.at = QStringLiteral("Billing");
    reach(QStringLiteral("approvals"));
    execOn(carry.handle, QStringLiteral("INSERT INTO Billing.tbTolvRemarkApproval (IDNum, ApprovedBy) SELECT IDNum, "
                                        "max(ApprovedBy) FROM Patient_Data.tbPatient2 P WHERE IDNum IS NOT NULL AND "
                                        "trim(ifnull(ApprovedBy, '')) <> '' AND NOT EXISTS (SELECT 1 FROM "
                                        "Billing.tbTolvRemarkApproval A WHERE A.IDNum = P.IDNum) GROUP BY IDNum"));
    rebuildWithout(carry, QStringLiteral("Patient_Data"), QStringLiteral("tbPatient2"), {QStringLiteral("ApprovedBy")});
}

// The account of each interest charge an older program recorded without one (tbTolvInterestCharge.AccountNum, added
// empty): the account of the charge's own ledger line, the receivable line of code IN, reference "INT" and the
// charge's date, the stay's (else of the bill line it mirrors), which the interest run posted to the account it
// charged. The interest window reads a charge by its account, so that a charge left without one would be made again;
// one whose line is gone stays without, which the window reads as the stay's.
void carryOverInterestAccounts(Carry& carry)
{
    carry.at = QStringLiteral("Billing");
    reach(QStringLiteral("interest"));
    const QString line = QStringLiteral("B.IDNum = tbTolvInterestCharge.IDNum AND B.RevenueID = 'IN' AND B.RefNum = "
                                        "'INT' || replace(substr(tbTolvInterestCharge.InterestDate, 1, 10), '-', '') "
                                        "AND trim(ifnull(B.AccountNum, '')) <> ''");
    execOn(
        carry.handle,
        QStringLiteral("UPDATE Billing.tbTolvInterestCharge SET AccountNum = coalesce((SELECT max(B.AccountNum) FROM "
                       "Billing.tbTolvLedger B WHERE %1), (SELECT max(B.AccountNum) FROM (SELECT IDNum, RefNum, "
                       "RevenueID, AccountNum FROM Billing.tbBillDailyBill UNION ALL SELECT IDNum, RefNum, "
                       "RevenueID, AccountNum FROM Billing.tbBillOPDailyOut) B WHERE %1)) WHERE AccountNum IS NULL")
            .arg(line));
}

// A doctor's fee an older program carried from a consolidated visit named the consolidation's kind ('A', 'PF') where a
// fee line names its doctor, so that the stay's discounts, deposits and doctors' reports could not tell whose fee it
// was. Each such line (on the stay's bill and the visit's alike, the carry and its undo alike) learns its doctor: the
// one doctor of the visit's own fees under the line's account, or, where the visit owed several, the line is split
// doctor by doctor as the visit owed them on the line's day, when that adds up to the line (and its stay is not closed,
// which a line added would open again); a line none of these tells stays as it was. Each part keeps the line's code,
// reference, class, account and day, so that the undo still takes back, doctor by doctor, exactly what was carried. The
// receivable line mirroring a bill line is split with it.
void carryOverConsolidatedFees(Carry& carry)
{
    carry.at = QStringLiteral("Billing");
    reach(QStringLiteral("consolidated fees"));
    const auto quoted = [](QString text) {
        return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
    };
    const QString code = receivable::ConsolidationCode();
    struct Family {
        const char* table;
        const char* lineTable;
        const char* visit; // the column naming the visit
    };
    for (const Family& family : {Family{"tbBillDailyBill", "I", "RefNum"}, Family{"tbBillOPDailyOut", "O", "IDNum"}}) {
        const QString table = QStringLiteral("Billing.") + QLatin1String(family.table);
        const QStringList lines = queryColumn(
            carry.handle,
            QStringLiteral(
                "SELECT B.rowid || '|' || trim(B.%2) || '|' || ifnull(trim(B.AccountNum), '') || '|' || "
                "B.TransDate || '|' || CAST(round(B.Amount * 100) AS INTEGER) || '|' || ifnull((SELECT "
                "max(L.LedgerID) FROM Billing.tbTolvLedger L WHERE L.LineTable = '%3' AND L.LineID = "
                "B.rowid), '') || '|' || EXISTS (SELECT 1 FROM Billing.tbTolvMaster M WHERE M.IDNum = B.IDNum AND "
                "upper(trim(ifnull(M.AccountStatus, ''))) = 'C') FROM %1 B WHERE B.RevenueID = '%4' AND %5 = 1 "
                "AND "
                "upper(trim(ifnull(B.ItemID, ''))) IN ('A', 'HB', 'PF') AND trim(B.%2) IN (SELECT "
                "trim(IDNum) FROM Patient_Data.tbOutPatient) ORDER BY B.rowid")
                .arg(table, QLatin1String(family.visit), QLatin1String(family.lineTable), code,
                     receivable::DoctorsSideSql(QStringLiteral("B."))));
        for (const QString& line : lines) {
            const QStringList field = line.split(u'|');
            const QString rowid = field.value(0), ledgerId = field.value(5);
            const qlonglong cents = field.value(4).toLongLong();
            // The visit's own fees under the line's account, doctor by doctor (the lines carried left out).
            const QString fees =
                QStringLiteral("FROM Billing.tbTolvLedger L JOIN Billing.tbBillOPDailyOut F ON L.LineTable = 'O' AND "
                               "F.rowid = L.LineID WHERE L.IDNum = %1 AND ifnull(trim(L.AccountNum), '') = %2 AND "
                               "coalesce(L.Kind, '') IN %3 AND ifnull(F.RevenueID, '') <> '%4' AND "
                               "trim(ifnull(F.ItemID, '')) <> ''")
                    .arg(quoted(field.value(1)), quoted(field.value(2)), receivable::DoctorsSideKinds(), code);
            const QStringList doctors =
                queryColumn(carry.handle, QStringLiteral("SELECT DISTINCT trim(F.ItemID) %1 ORDER BY 1").arg(fees));
            if (doctors.size() == 1) {
                execOn(carry.handle, QStringLiteral("UPDATE %1 SET ItemID = %2 WHERE rowid = %3")
                                         .arg(table, quoted(doctors.first()), rowid));
                continue;
            }
            QList<std::pair<QString, qlonglong>> shares;
            qlonglong whole = 0;
            for (const QString& share :
                 queryColumn(carry.handle,
                             QStringLiteral("SELECT trim(F.ItemID) || '|' || CAST(round(total(L.Amount) * 100) AS "
                                            "INTEGER) %1 AND L.TransDate <= %2 GROUP BY trim(F.ItemID) HAVING "
                                            "round(total(L.Amount) * 100) <> 0 ORDER BY 1")
                                 .arg(fees, quoted(field.value(3))))) {
                const qlonglong owed = share.section(u'|', 1).toLongLong();
                shares.append({share.section(u'|', 0, 0), cents < 0 ? -owed : owed});
                whole += owed;
            }
            // A line of a closed stay is not split: a line added to it would open the stay again, though what it
            // owes is the same.
            if (shares.isEmpty() || cents == 0 || whole != (cents < 0 ? -cents : cents) || field.value(6) == u"1")
                continue;
            // The other doctors' parts first, each a copy of the line (and of its receivable line) with its share.
            for (qsizetype i = 1; i < shares.size(); ++i) {
                execOn(carry.handle,
                       QStringLiteral("INSERT INTO %1 SELECT * FROM %1 WHERE rowid = %2").arg(table, rowid));
                const QString part = queryColumn(carry.handle, QStringLiteral("SELECT last_insert_rowid()")).value(0);
                execOn(carry.handle, QStringLiteral("UPDATE %1 SET ItemID = %2, Amount = %3 / 100.0 WHERE rowid = %4")
                                         .arg(table, quoted(shares[i].first))
                                         .arg(shares[i].second)
                                         .arg(part));
                if (!ledgerId.isEmpty())
                    execOn(
                        carry.handle,
                        QStringLiteral("INSERT INTO Billing.tbTolvLedger (IDNum, AccountNum, RefNum, RevenueID, "
                                       "Amount, TransDate, InvoiceNum, ControlNum, LineTable, LineID, Kind) SELECT "
                                       "IDNum, AccountNum, RefNum, RevenueID, round(Amount * %1 / %2, 4), TransDate, "
                                       "InvoiceNum, ControlNum, LineTable, %3, Kind FROM Billing.tbTolvLedger WHERE "
                                       "LedgerID = %4")
                            .arg(shares[i].second)
                            .arg(cents)
                            .arg(part, ledgerId));
            }
            execOn(carry.handle, QStringLiteral("UPDATE %1 SET ItemID = %2, Amount = %3 / 100.0 WHERE rowid = %4")
                                     .arg(table, quoted(shares[0].first))
                                     .arg(shares[0].second)
                                     .arg(rowid));
            if (!ledgerId.isEmpty())
                execOn(carry.handle,
                       QStringLiteral("UPDATE Billing.tbTolvLedger SET Amount = round(Amount * %1 / %2, 4) WHERE "
                                      "LedgerID = %3")
                           .arg(shares[0].second)
                           .arg(cents)
                           .arg(ledgerId));
        }
    }
}

// A stay's partition as it stood at a period's end is read from the record of its partitions (tbTolvPartitionHistory
// and tbTolvPartitionPFHistory), which the partitions' triggers keep from the moment the tables exist: a folder that
// gains them records the partitions standing then as standing from before the record began (Since and Until NULL), so
// that a period before it reads the shares saved under the older program.
void carryOverPartitions(Carry& carry)
{
    const QSet<QString>& made = carry.created.value(QStringLiteral("Billing"));
    carry.at = QStringLiteral("Billing");
    reach(QStringLiteral("partitions"));
    if (made.contains(QStringLiteral("tbtolvpartitionhistory")))
        execOn(carry.handle, QStringLiteral("INSERT INTO Billing.tbTolvPartitionHistory (IDNum, AccountNum, IsPrimary, "
                                            "AccountIndex, Amount, HospBill, ProfFee, InvoiceNum, Since, Until) SELECT "
                                            "IDNum, AccountNum, IsPrimary, AccountIndex, Amount, HospBill, ProfFee, "
                                            "InvoiceNum, NULL, NULL FROM Billing.tbTolvPartition ORDER BY rowid"));
    if (made.contains(QStringLiteral("tbtolvpartitionpfhistory")))
        execOn(carry.handle, QStringLiteral("INSERT INTO Billing.tbTolvPartitionPFHistory (IDNum, ItemID, AccountNum, "
                                            "Amount, RevenueID, Paid, UserID, Since, Until) SELECT IDNum, ItemID, "
                                            "AccountNum, Amount, RevenueID, Paid, UserID, NULL, NULL FROM "
                                            "Billing.tbTolvPartitionPF ORDER BY rowid"));
}

} // namespace

void SetCarryOverFault(CarryOverFault fault)
{
    const std::lock_guard<std::mutex> lock(carryFaultMutex);
    carryFault = std::move(fault);
}

void SetStatementTrace(StatementTrace trace)
{
    std::lock_guard<std::mutex> lock(traceMutex);
    traceInstalled = trace ? std::make_shared<const StatementTrace>(std::move(trace)) : nullptr;
}

void RunUntraced(const std::function<void()>& work)
{
    ++untraced;
    struct Again {
        ~Again() { --untraced; }
    } again;
    work();
}

LocalServer::LocalServer(QString folder, Journal journal) : folder_(std::move(folder)), journal_(journal)
{
    UsePageMemory(); // before anything starts the library: its memory is set up once, before it starts
    hardHeapLimit_ = sqlite3_hard_heap_limit64(-1);
    softHeapLimit_ = sqlite3_soft_heap_limit64(-1);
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

std::shared_ptr<LocalServer> LocalServer::OpenNewHospital(const QString& folder, const NewHospital& hospital,
                                                          Journal journal, const std::function<void()>& building)
{
    // Refused before any file is made: a first start that cannot store the hospital's values leaves the folder new.
    const QString refusal = NewHospitalRefusal(hospital);
    if (!refusal.isEmpty())
        throw db::Error(refusal);
    if (!IsNewFolder(folder))
        throw db::Error(QStringLiteral("The data folder %1 already holds a hospital's databases: a new hospital is "
                                       "started only on a new folder.")
                            .arg(QDir::toNativeSeparators(folder)));
    if (!QDir().mkpath(folder))
        throw db::Error(QStringLiteral("Cannot create the data folder %1.").arg(QDir::toNativeSeparators(folder)));
    std::shared_ptr<LocalServer> server(new LocalServer(QDir(folder).absolutePath(), journal));
    server->CreateDatabases(Seed::None, building, &hospital);
    return server;
}

bool LocalServer::IsNewFolder(const QString& folder)
{
    const QDir dir(folder);
    for (const QString& database : DatabaseNames()) {
        const QString location = dir.filePath(database + QStringLiteral(".db"));
        if (QFile::exists(location) && !(QFile::exists(creationMarkOf(location)) && ownCreation(location)))
            return false;
    }
    return true;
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

std::shared_ptr<LocalServer> LocalServer::CopyInMemory() const
{
    if (!InMemory())
        throw db::Error(QStringLiteral("Only an in-memory server is copied: %1 is a data folder.").arg(folder_));
    std::shared_ptr<LocalServer> copy(new LocalServer(QString(), Journal::Rollback));
    copy->memoryId_ = QStringLiteral("ar%1_%2").arg(QCoreApplication::applicationPid()).arg(++memoryServers);
    copy->keeper_ = copy->OpenHandle();
    for (const QString& database : DatabaseNames()) {
        const QByteArray name = database.toUtf8();
        sqlite3_backup* backup = sqlite3_backup_init(copy->keeper_, name.constData(), keeper_, name.constData());
        if (!backup)
            failOn(copy->keeper_, QStringLiteral("copying the database %1").arg(database));
        const int stepped = sqlite3_backup_step(backup, -1);
        if (sqlite3_backup_finish(backup) != SQLITE_OK || stepped != SQLITE_DONE)
            failOn(copy->keeper_, QStringLiteral("copying the database %1").arg(database));
    }
    return copy;
}

QString LocalServer::DatabaseLocation(const QString& database) const
{
    if (InMemory())
        return QStringLiteral("file:/%1_%2?vfs=memdb").arg(memoryId_, database);
    return QDir(folder_).filePath(database + QStringLiteral(".db"));
}

void LocalServer::applySettings(sqlite3* handle) const
{
    // In one batch: a log-in opens a handle on nine databases.
    QString settings;
    for (const QString& database : DatabaseNames()) {
        // Pages read once stay at hand: a search over many patients reads the same pages again and again.
        settings += QStringLiteral("PRAGMA %1.cache_size = -32768;").arg(quoteIdentifier(database));
        if (!InMemory()) {
            // A rollback journal is kept whole on disk before the database is touched (FULL): a commit
            // survives a power cut as well as a crash. The write-ahead log needs less.
            const bool wal = journal_ == Journal::Wal;
            settings += QStringLiteral("PRAGMA %1.journal_mode = %2;")
                            .arg(quoteIdentifier(database), wal ? QStringLiteral("WAL") : QStringLiteral("DELETE"));
            settings += QStringLiteral("PRAGMA %1.synchronous = %2;")
                            .arg(quoteIdentifier(database), wal ? QStringLiteral("NORMAL") : QStringLiteral("FULL"));
            // The files are read through the page cache above, not mapped: a mapped file's pages that a
            // long pass reads (a transmittal's thousand stays through the billing file) stay in the
            // program's resident memory, hundreds of megabytes of a large hospital's files.
        }
    }
    execOn(handle, settings);
}

QByteArray LocalServer::filesIdentity() const
{
    QByteArray identity;
#ifdef Q_OS_UNIX
    if (InMemory())
        return identity;
    QStringList paths{QDir(folder_).filePath(ServerFileName)};
    for (const QString& database : DatabaseNames())
        paths.append(DatabaseLocation(database));
    for (const QString& path : paths) {
        struct stat file {};
        if (::stat(QFile::encodeName(path).constData(), &file) != 0)
            return QByteArray();
        const quint64 device = quint64(file.st_dev);
        const quint64 node = quint64(file.st_ino);
        identity.append(reinterpret_cast<const char*>(&device), sizeof device);
        identity.append(reinterpret_cast<const char*>(&node), sizeof node);
    }
#endif
    return identity;
}

sqlite3* LocalServer::TakeHandle(HandleOrigin* origin, const std::function<void(sqlite3*)>& session) const
{
    // The memory limits are the whole program's, read by no look at a handle: a limit the last session set by a
    // statement is not this session's.
    sqlite3_hard_heap_limit64(hardHeapLimit_);
    sqlite3_soft_heap_limit64(softHeapLimit_);
    origin->files = filesIdentity();
    origin->fresh.clear();
    bool keepable = !origin->files.isEmpty() && journal_ == Journal::Rollback;
    sqlite3* kept = nullptr;
    if (keepable) {
        HandleShelf& shelf = handleShelf();
        const std::lock_guard<std::mutex> lock(shelf.mutex);
        if (shelf.handle && shelf.folder == folder_ && shelf.journal == journal_ &&
            shelf.origin.files == origin->files) {
            kept = std::exchange(shelf.handle, nullptr);
            origin->fresh = shelf.origin.fresh;
            origin->checks = shelf.origin.checks;
        }
    }
    if (kept) {
        try {
            // What the handle had of the server that opened it is this server's now: its clock and the trace.
            // The last session's row id and count of changed rows are not this one's.
            sqlite3_busy_timeout(kept, BusyTimeoutMs);
            dialect::RegisterSqlFunctions(kept, [this] { return Now(); });
            execOn(kept, QStringLiteral("DELETE FROM temp.%1").arg(QLatin1String(SessionStartTable)));
            sqlite3_set_last_insert_rowid(kept, 0);
            if (currentTrace())
                sqlite3_trace_v2(kept, SQLITE_TRACE_STMT, traceStatement, nullptr);
            session(kept);
            return kept;
        } catch (const db::Error&) {
            sqlite3_close_v2(kept);
            origin->fresh.clear();
        }
    }
    sqlite3* handle = OpenHandle();
    // The folder's first handle makes the connections' own file as it opens.
    if (origin->files.isEmpty() && !InMemory()) {
        origin->files = filesIdentity();
        keepable = !origin->files.isEmpty() && journal_ == Journal::Rollback;
    }
    try {
        session(handle);
        if (keepable) {
            sqlite3_trace_v2(handle, 0, nullptr, nullptr); // the reading is no statement of the session's
            origin->fresh = sessionState(handle);
            origin->checks = TextWidthChecksMade(handle);
            if (currentTrace())
                sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, traceStatement, nullptr);
        }
    } catch (...) {
        sqlite3_close_v2(handle);
        throw;
    }
    return handle;
}

void LocalServer::GiveBackHandle(sqlite3* handle, const HandleOrigin& origin) const
{
    if (!handle)
        return;
    // Kept only as it was new: the next session starts as on a new handle. A folder kept in the write-ahead log
    // is left alone: its log stays open with any handle on it.
    bool clean = !origin.files.isEmpty() && !origin.fresh.isEmpty() && journal_ == Journal::Rollback &&
                 sqlite3_get_autocommit(handle) && !sqlite3_next_stmt(handle, nullptr);
    if (clean) {
        clearCallbacks(handle); // the trace too: the reading is no statement of the session's
        try {
            clean = sessionState(handle) == origin.fresh && TextWidthChecksMade(handle) == origin.checks;
        } catch (const db::Error&) {
            clean = false;
        }
    }
    if (!clean) {
        sqlite3_close_v2(handle);
        return;
    }
    // Kept without the pages the session read: a workstation logged out holds no more memory than before.
    sqlite3_db_release_memory(handle);
    sqlite3* replaced = nullptr;
    {
        HandleShelf& shelf = handleShelf();
        const std::lock_guard<std::mutex> lock(shelf.mutex);
        replaced = std::exchange(shelf.handle, handle);
        shelf.folder = folder_;
        shelf.journal = journal_;
        shelf.origin = origin;
    }
    if (replaced)
        sqlite3_close_v2(replaced);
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
            // A file of the folder is opened as it is, never created: a file removed since the folder was opened
            // is refused, not replaced by an empty database.
            const QByteArray location = InMemory() ? DatabaseLocation(database).toUtf8()
                                                   : QUrl::fromLocalFile(DatabaseLocation(database)).toEncoded() +
                                                         QByteArrayLiteral("?mode=rw");
            sqlite3_bind_text(stmt, 1, location.constData(), int(location.size()), SQLITE_TRANSIENT);
            const int rc = sqlite3_step(stmt);
            sqlite3_finalize(stmt);
            if (rc != SQLITE_DONE && !InMemory() && !QFile::exists(DatabaseLocation(database)))
                throw missingFiles({DatabaseLocation(database)}, folder_);
            if (rc != SQLITE_DONE)
                failOn(handle, attach);
        }
        applySettings(handle);
        // The handle that keeps in-memory databases alive opens before their schema exists; it posts nothing.
        // The triggers' text is the same for every handle: made once, and run in one batch.
        static const QString triggers = procedures::ReceivableLineTriggers().join(QStringLiteral(";\n"));
        if (!queryColumn(handle, QStringLiteral("SELECT 1 FROM \"Billing\".sqlite_master WHERE name = 'tbTolvLedger'"))
                 .isEmpty())
            execOn(handle, triggers);
        // Measuring the tables is no statement of the session's.
        sqlite3_trace_v2(handle, 0, nullptr, nullptr);
        InstallTextWidthChecks(handle, DatabaseNames());
        if (currentTrace())
            sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, traceStatement, nullptr);
        execOn(
            handle,
            QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS %1 (Started int)").arg(QLatin1String(SessionStartTable)));
    } catch (...) {
        sqlite3_close_v2(handle);
        throw;
    }
    return handle;
}

void LocalServer::CreateDatabases(Seed seed, const std::function<void()>& building, const NewHospital* hospital)
{
    const auto clock = [this] { return Now(); };
    const bool folder = !InMemory();
    const bool syncsItself = folder && syncsNewFilesItself;
    if (folder)
        refuseDamagedFile(QDir(folder_).filePath(ServerFileName), true);
    // A database is created only on a first start: every one of the folder's database files is new (absent, or
    // left by a first start that did not finish, beside its creation mark). Every other file is the hospital's,
    // brought up to the schema and never seeded, and a folder that lost one of its files is refused whatever
    // marks stand beside it: created anew, the saves would go into an empty database beside the hospital's others.
    QStringList creating, existing, absent, unfinished;
    bool hospitals = false;
    for (const QString& database : DatabaseNames()) {
        const QString location = DatabaseLocation(database);
        if (!folder) {
            creating.append(database);
            continue;
        }
        const bool marked = QFile::exists(creationMarkOf(location));
        if (settledAt(location, schemaOf(database), journal_)) {
            if (marked)
                QFile::remove(creationMarkOf(location)); // left by a first start that ended before removing it
            hospitals = true;
        } else if (!QFile::exists(location)) {
            absent.append(location);
            creating.append(database);
        } else if (marked && ownCreation(location)) {
            unfinished.append(location);
            creating.append(database);
        } else {
            // A creation mark beside a file of tables that is no creation of the program's is a stray one: the
            // file is the hospital's, and its rows are never taken for a creation's nor filled with the demo.
            if (marked)
                QFile::remove(creationMarkOf(location));
            existing.append(database);
            hospitals = true;
        }
    }
    if (hospitals && !absent.isEmpty())
        throw missingFiles(absent, folder_);
    // Beside the hospital's files, a file without tables of a database whose schema has none is as whole as the
    // hospital's own: its mark is a stray one.
    if (hospitals)
        for (const QString& database : QStringList(creating))
            if (schemaOf(database).tables.isEmpty()) {
                const QString location = DatabaseLocation(database);
                QFile::remove(creationMarkOf(location));
                unfinished.removeAll(location);
                creating.removeAll(database);
                existing.append(database);
            }
    if (hospitals && !unfinished.isEmpty())
        throw FolderRefused(
            QStringLiteral("The database file %1 in the data folder %2 holds none of the hospital's data: "
                           "a first start that did not finish left it, while the folder holds the other "
                           "databases. The program does not create it again, so that nothing is saved "
                           "into an empty database; please restore the file from a backup.")
                .arg(QDir::toNativeSeparators(unfinished.join(QStringLiteral(", "))),
                     QDir::toNativeSeparators(folder_)));
    for (const QString& database : existing) {
        refuseDamagedFile(DatabaseLocation(database), false);
        refuseAnotherDatabase(DatabaseLocation(database), database);
    }
    const bool demo = seed == Seed::Demo && creating.size() == DatabaseNames().size();
    // A new hospital's rows go only into a folder whose every database this start creates (another program may have
    // made the folder meanwhile).
    if (hospital && creating.size() != DatabaseNames().size())
        throw db::Error(QStringLiteral("The data folder %1 already holds a hospital's databases: a new hospital is "
                                       "started only on a new folder.")
                            .arg(QDir::toNativeSeparators(folder_)));
    // A folder's new databases are marked settled together, in one transaction once all of them hold their schema
    // (and the demo's rows), so that a first start stopped at any point leaves every file new.
    const bool settleTogether = demo || folder;
    QStringList marks;
    if (folder) {
        for (const QString& database : creating) {
            QFile mark(creationMarkOf(DatabaseLocation(database)));
            if (!mark.open(QIODevice::WriteOnly))
                throw db::Error(QStringLiteral("Cannot create the database %1: %2")
                                    .arg(QDir::toNativeSeparators(DatabaseLocation(database)), mark.errorString()));
            marks.append(mark.fileName());
        }
        if (!marks.isEmpty() && syncsItself)
            syncToDisk(QStringList(marks) << folder_);
    }

    // The hospital's databases are carried over together, in one transaction.
    if (!existing.isEmpty())
        CarryOver(existing);

    QStringList created;
    QStringList unsynced; // files written without waiting for the disk, synced at the end
    bool built = false;
    for (const QString& database : DatabaseNames()) {
        const bool isCreating = creating.contains(database);
        if (!isCreating)
            continue;
        const auto& [schema, mark, id, tables] = schemaOf(database);
        sqlite3* handle = openRaw(DatabaseLocation(database), clock);
        struct Closer {
            sqlite3* h;
            ~Closer() { sqlite3_close_v2(h); }
        } closer{handle};
        // A folder written by an earlier program may still be in WAL mode, which lasts in the file until
        // changed; leaving it needs the folder to itself, so a program of that kind still open makes this fail.
        if (folder)
            execOn(handle, journal_ == Journal::Wal ? QStringLiteral("PRAGMA journal_mode = WAL")
                                                    : QStringLiteral("PRAGMA journal_mode = DELETE"));
        const int markBefore = markOf(handle);
        if (markBefore == mark && idOf(handle) == id)
            continue;
        // A database being created is written without waiting for the disk at each commit (the safety level
        // cannot change inside the transaction below); its file is synced once it holds its rows.
        if (syncsItself && isCreating && markBefore == 0) {
            execOn(handle, QStringLiteral("PRAGMA synchronous = OFF"));
            unsynced.append(DatabaseLocation(database));
        }
        // Under the write lock, so that two programs starting on one new folder create it once.
        execOn(handle, QStringLiteral("BEGIN IMMEDIATE"));
        try {
            const int found = markOf(handle);
            if (found == mark && idOf(handle) == id) {
                // Another program finished it meanwhile.
            } else if (isCreating && (found == 0 || found == BeingCreated)) {
                if (found == 0) {
                    if (!built && building)
                        building();
                    built = true;
                    if (!schema.isEmpty())
                        execOn(handle, schema);
                } else if (!schema.isEmpty()) {
                    // A creation that stopped after its schema, before the demo's rows.
                    upgradeToSchema(handle, QStringLiteral("main"), schema, clock);
                }
                created.append(database);
                // Until every new database is marked settled together, its header says that its tables are this
                // creation's own.
                execOn(handle, QStringLiteral("PRAGMA application_id = %1").arg(id));
                execOn(handle, QStringLiteral("PRAGMA user_version = %1").arg(settleTogether ? BeingCreated : mark));
            } else {
                if (!schema.isEmpty())
                    upgradeToSchema(handle, QStringLiteral("main"), schema, clock);
                execOn(handle, QStringLiteral("PRAGMA application_id = %1").arg(id));
                execOn(handle, QStringLiteral("PRAGMA user_version = %1").arg(mark));
            }
            execOn(handle, QStringLiteral("COMMIT"));
        } catch (...) {
            sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }
    if (settleTogether && !created.isEmpty()) {
        std::unique_ptr<LocalConnection> connection = Connect();
        // The one transaction spans every new database: waiting for the disk at each of their journals and
        // files is most of a first start's time on a slow disk. The connection is this start's own.
        if (syncsItself)
            for (const QString& database : created)
                connection->RunNative(QStringLiteral("PRAGMA %1.synchronous = OFF").arg(quoteIdentifier(database)));
        connection->RunNative(QStringLiteral("BEGIN IMMEDIATE"));
        try {
            // Under the write lock: a database another program seeded meanwhile is settled already.
            QStringList unseeded;
            for (const QString& database : created)
                if (connection->RunNative(QStringLiteral("PRAGMA %1.user_version").arg(quoteIdentifier(database)))
                        .results.value(0)
                        .rows.value(0)
                        .value(0)
                        .toInt() != schemaOf(database).mark)
                    unseeded.append(database);
            if (!unseeded.isEmpty()) {
                if (demo)
                    demo::Seed(*connection, unseeded);
                else if (hospital) {
                    if (unseeded.size() != DatabaseNames().size())
                        throw db::Error(QStringLiteral("Another program started the data folder %1 meanwhile.")
                                            .arg(QDir::toNativeSeparators(folder_)));
                    SeedNewHospital(*connection, *hospital);
                }
                for (const QString& database : unseeded)
                    connection->RunNative(QStringLiteral("PRAGMA %1.user_version = %2")
                                              .arg(quoteIdentifier(database))
                                              .arg(schemaOf(database).mark));
            }
            connection->RunNative(QStringLiteral("COMMIT"));
        } catch (...) {
            // A commit the disk refused may have ended the transaction already; the error that stopped it is told.
            if (connection->IsOpen() && !sqlite3_get_autocommit(connection->Handle()))
                sqlite3_exec(connection->Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }
    if (!unsynced.isEmpty())
        syncToDisk(unsynced << folder_);
    for (const QString& mark : marks)
        QFile::remove(mark);
}

void LocalServer::CarryOver(const QStringList& databases)
{
    const auto clock = [this] { return Now(); };
    const QString serverFile = QDir(folder_).filePath(ServerFileName);
    const bool hadServerFile = QFile::exists(serverFile);
    Carry carry;
    QString failure;
    {
        // The connections' own file as the main database: SQLite writes beside it the super-journal that makes the
        // commit of every database's changes one, also when the process dies half way.
        sqlite3* handle = openRaw(serverFile, clock);
        struct Closer {
            sqlite3* h;
            ~Closer() { sqlite3_close_v2(h); }
        } closer{handle};
        carry.handle = handle;
        const auto behind = [handle](const QString& database) {
            const Schema& schema = schemaOf(database);
            const QString db = quoteIdentifier(database);
            return queryColumn(handle, QStringLiteral("PRAGMA %1.user_version").arg(db)).value(0).toInt() !=
                       schema.mark ||
                   queryColumn(handle, QStringLiteral("PRAGMA %1.application_id").arg(db)).value(0).toInt() !=
                       schema.id;
        };
        QStringList due;
        try {
            for (const QString& database : DatabaseNames())
                attachOn(handle, DatabaseLocation(database), database);
            // A folder written by an earlier program may still be in WAL mode, which lasts in the file until
            // changed; leaving it needs the folder to itself, so a program of that kind still open makes this fail.
            for (const QString& database : databases) {
                carry.at = database;
                execOn(handle, QStringLiteral("PRAGMA %1.journal_mode = %2")
                                   .arg(quoteIdentifier(database),
                                        journal_ == Journal::Wal ? QStringLiteral("WAL") : QStringLiteral("DELETE")));
                if (behind(database))
                    due << database;
            }
            if (due.isEmpty())
                return;
            // Under the write lock of every database, so that workstations starting at once carry the folder once.
            execOn(handle, QStringLiteral("BEGIN IMMEDIATE"));
            QStringList still;
            for (const QString& database : due)
                if (behind(database))
                    still << database;
            if (!still.isEmpty()) {
                // A file with a damaged page is carried by no one: its tables rebuilt over it would keep the damage
                // for a clerk's read to meet later, and the folder would be this release's.
                for (const QString& database : still) {
                    carry.at = database;
                    const QString verdict =
                        queryColumn(handle, QStringLiteral("PRAGMA %1.quick_check(1)").arg(quoteIdentifier(database)))
                            .value(0);
                    if (verdict != u"ok")
                        throw db::Error(QStringLiteral("it is damaged: %1").arg(verdict));
                }
                for (const QString& database : still) {
                    carry.at = database;
                    reach(QStringLiteral("upgrade ") + database);
                    const QString& schema = schemaOf(database).text;
                    if (!schema.isEmpty())
                        carry.created.insert(database, upgradeToSchema(handle, database, schema, clock));
                }
                // Receivable lines kept by an older program learn what they count as, which the layouts filter on.
                if (still.contains(QStringLiteral("Billing"))) {
                    carry.at = QStringLiteral("Billing");
                    reach(QStringLiteral("receivable kinds"));
                    execOn(handle, procedures::ReceivableKindFill());
                }
                carryOverLogIns(carry);
                carryOverPostings(carry);
                carryOverFeeLines(carry);
                carryOverFeeLinePostings(carry);
                carryOverApprovals(carry);
                carryOverInterestAccounts(carry);
                carryOverPartitions(carry);
                carryOverConsolidatedFees(carry);
                reach(QStringLiteral("marks"));
                for (const QString& database : still) {
                    const Schema& schema = schemaOf(database);
                    execOn(
                        handle,
                        QStringLiteral("PRAGMA %1.application_id = %2").arg(quoteIdentifier(database)).arg(schema.id));
                    execOn(
                        handle,
                        QStringLiteral("PRAGMA %1.user_version = %2").arg(quoteIdentifier(database)).arg(schema.mark));
                }
            }
            reach(QStringLiteral("commit"));
            execOn(handle, QStringLiteral("COMMIT"));
            return;
        } catch (const db::Error& error) {
            failure = QString::fromUtf8(error.what());
            // SQLite says "database or disk is full" for a write it refused, not only for a disk without room: the
            // room the folder's disk has tells the clerk (and support) whether freeing some would let the folder
            // be carried.
            if ((error.NativeCode() & 0xff) == SQLITE_FULL)
                failure += QStringLiteral("; the disk of the folder has %1 MB free")
                               .arg(QStorageInfo(folder_).bytesAvailable() / (1024 * 1024));
        } catch (const std::exception& error) {
            failure = QString::fromUtf8(error.what());
        } catch (...) {
            failure = QStringLiteral("the carrying over stopped");
        }
        if (!sqlite3_get_autocommit(handle))
            sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    // The connections' own file that this opening made, empty, goes too: the folder is left as it was.
    if (!hadServerFile && QFileInfo(serverFile).size() == 0)
        QFile::remove(serverFile);
    const QString file = QDir::toNativeSeparators(DatabaseLocation(carry.at.isEmpty() ? databases.value(0) : carry.at));
    throw FolderRefused(QStringLiteral("The data folder %1 was made by an earlier release of the program, and this "
                                       "release cannot carry it over: its database file %2 could not be brought up to "
                                       "date (%3). Nothing in the folder was changed. Please go back to the release "
                                       "that made the folder to go on working, and send the file %2 with this message "
                                       "to the program's support.")
                            .arg(QDir::toNativeSeparators(folder_), file, failure));
}

std::unique_ptr<LocalConnection> LocalServer::Connect(const QString& database)
{
    return std::make_unique<LocalConnection>(shared_from_this(), database);
}

namespace {

// The real time of every embedded server of the process, moved when a test run asks for a later day:
// AR_TEST_SERVER_CLOCK="2027-01-01T00:10:00" starts the servers' clock at that moment when it is first read, and it
// runs on from there, so that the whole suite can be run as on that day. Read once; a clock a test pins wins over it.
QDateTime RealServerTime()
{
    static const qint64 movedBy = [] {
        const QString moved = qEnvironmentVariable("AR_TEST_SERVER_CLOCK");
        if (moved.isEmpty())
            return qint64(0);
        const QDateTime start = QDateTime::fromString(moved, Qt::ISODate);
        if (!start.isValid())
            qFatal("AR_TEST_SERVER_CLOCK is no moment (yyyy-MM-ddThh:mm:ss): %s", qPrintable(moved));
        return QDateTime::currentDateTime().msecsTo(start);
    }();
    // A moment moved by nothing is not moved: each conversion of a local time asks the system for its time zone again.
    const QDateTime now = QDateTime::currentDateTime();
    return movedBy == 0 ? now : now.addMSecs(movedBy);
}

} // namespace

QDateTime LocalServer::Now() const
{
    std::function<QDateTime()> clock;
    {
        std::lock_guard<std::mutex> lock(clockMutex_);
        clock = clock_;
    }
    return clock ? clock() : RealServerTime();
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
