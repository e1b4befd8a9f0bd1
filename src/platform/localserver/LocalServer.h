#pragma once

#include "platform/db/Error.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <mutex>

struct sqlite3;

// The embedded database server: the hospital's nine databases as SQLite databases attached to every
// connection under their own names. A data folder holds one file per database, each with a rollback
// journal, and the connections' own file Server.db, whose super-journal makes a save that writes several
// databases commit all or nothing, also when the process dies half way; two workstations' connections on
// one folder work side by side (a reader waits out a commit's moment of exclusive lock). Tests use in-memory
// databases that every connection of one server shares.
namespace localserver {

class LocalConnection;
struct NewHospital;

// The databases, in the order they are attached.
const QStringList& DatabaseNames();
// The canonical spelling of a database name given in any letter case; "" when it is not one of ours.
QString CanonicalDatabaseName(const QString& name);

// Every statement SQLite runs on a handle that the embedded server opens while a trace is set (with its
// values written in): for tracing a problem, and for measuring what an opening or a search sends. An empty
// function ends the trace; handles opened before a trace was set are not traced.
using StatementTrace = std::function<void(const QString& sql)>;
void SetStatementTrace(StatementTrace trace);
// Runs `work` without tracing the statements it runs on this thread: the server's own reading of what a handle
// keeps (its schema, its width checks) is no statement of the session's.
void RunUntraced(const std::function<void()>& work);

// A data folder the program does not open as it stands: the message says to the clerk which folder and which file,
// and what to do. The folder is left as it was.
class FolderRefused : public db::Error {
public:
    using db::Error::Error;
};

// Where a test stops the carrying over of an older folder: told each step as it is about to run ("upgrade Billing",
// "log-ins", "rebuild Password.tbPasswordMaster", "marks", "commit"), it may throw (the folder is then refused and left
// as it was) or end the process there (the next opening carries it over whole). An empty function sets none.
using CarryOverFault = std::function<void(const QString& step)>;
void SetCarryOverFault(CarryOverFault fault);

// How the database files of a folder keep their journal.
enum class Journal {
    Rollback, // a journal per database tied by a super-journal: a save across databases is all or nothing
    Wal,      // write-ahead logs: each database commits on its own (measurements only; not crash-safe across
              // databases)
};

enum class Seed {
    None, // the schema only
    Demo, // the schema, then the demo hospital's rows in every database that was new
};

class LocalServer : public std::enable_shared_from_this<LocalServer> {
public:
    // The databases in folder/<name>.db; a database file that is new is created from its schema (and
    // seeded when asked). An existing file gains the tables, indexes and columns its schema added since, with
    // all that an earlier release kept carried over (in one transaction over every database), and is never
    // seeded again; a folder that cannot be carried is refused (FolderRefused) and left as it was. A database whose
    // schema is unchanged since the last opening costs one read of its header. building is called once, before the
    // first new database is created, so that the caller can say why this opening takes longer.
    static std::shared_ptr<LocalServer> OpenFolder(const QString& folder, Seed seed = Seed::None,
                                                   Journal journal = Journal::Rollback,
                                                   const std::function<void()>& building = {});
    // A new data folder made a hospital's own: the schema, then the hospital's settings row, its counters at their
    // first numbers and its administrator (NewHospital.h), in the one transaction that settles the new databases.
    // Throws db::Error, changing nothing, when the folder already holds databases or a value does not fit.
    static std::shared_ptr<LocalServer> OpenNewHospital(const QString& folder, const NewHospital& hospital,
                                                        Journal journal = Journal::Rollback,
                                                        const std::function<void()>& building = {});
    // Whether a data folder holds no hospital yet: none of its database files is there, or only those a first start
    // left unfinished. Its first opening then creates every database.
    static bool IsNewFolder(const QString& folder);
    // Fresh in-memory databases with the schema; they live while the server or one of its connections does.
    static std::shared_ptr<LocalServer> OpenInMemory(Seed seed = Seed::None);
    // Fresh in-memory databases that start as copies of this in-memory server's, page by page: what OpenInMemory
    // would make, without running the schema (and the demo's rows) again, when this server was made by it and is
    // left untouched. The copy shares nothing with this server after; its clock is the real time.
    std::shared_ptr<LocalServer> CopyInMemory() const;

    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    // A new connection with its own SQLite handle, as a workstation's log-in opens one. database is the
    // current database at the start ("Billing" unless told).
    std::unique_ptr<LocalConnection> Connect(const QString& database = QStringLiteral("Billing"));

    // The server clock that GETDATE() and the procedures read: the real time unless a test pins it.
    QDateTime Now() const;
    void SetClock(const QDateTime& fixed);           // an invalid moment restores the real time
    void SetClock(std::function<QDateTime()> clock); // an empty function restores the real time

    bool InMemory() const { return folder_.isEmpty(); }
    const QString& Folder() const { return folder_; }
    // What ATTACH opens for a database: the file path, or the in-memory name.
    QString DatabaseLocation(const QString& database) const;

    // Opens a SQLite handle with every database attached, the server's SQL functions and collation, and the
    // registered user functions left to the caller. Throws db::Error.
    sqlite3* OpenHandle() const;
    // What a connection's handle came with: what identifies the files it opened, and all that a session could
    // change in it as it was when the handle was new (empty where the handle is never kept).
    struct HandleOrigin {
        QByteArray files;
        QByteArray fresh;
        QByteArray checks; // its width checks as they were made last (TextWidthChecksMade), kept apart from `fresh`
    };
    // A handle for a new connection of this folder: the one its last connection left as it was new, while every
    // database file is still the file that handle opened (a log-in after a log-out then opens and reads the nine
    // databases' schemas again no more), else a new one. `session` adds what every session adds to its handle
    // (the connection's user functions), then a new handle's state is recorded in `origin` for GiveBackHandle.
    // Throws db::Error.
    sqlite3* TakeHandle(HandleOrigin* origin, const std::function<void(sqlite3*)>& session) const;
    // Takes back the handle of a closing connection: kept for the next connection of the folder when the
    // session left nothing in it (no transaction, no statement, and every setting, attached file, temporary
    // object, function and limit as the handle had them when new), closed otherwise.
    void GiveBackHandle(sqlite3* handle, const HandleOrigin& origin) const;

private:
    explicit LocalServer(QString folder, Journal journal);
    void CreateDatabases(Seed seed, const std::function<void()>& building = {}, const NewHospital* hospital = nullptr);
    // Brings the folder's existing databases that are not at their schema up to it, with all that an older release
    // kept carried over, in one transaction over every database; refuses the folder, left as it was, when it cannot.
    void CarryOver(const QStringList& databases);
    // Each database's settings on a handle: its page cache, journal and syncing.
    void applySettings(sqlite3* handle) const;
    // The device and node of every database file, empty for databases in memory or where files have none.
    QByteArray filesIdentity() const;

    QString folder_; // empty: in memory
    Journal journal_ = Journal::Rollback;
    QString memoryId_;          // the in-memory databases' name prefix
    sqlite3* keeper_ = nullptr; // holds in-memory databases alive
    // The whole program's memory limits as the server started: a session's statement may set them (PRAGMA
    // hard_heap_limit, soft_heap_limit), and each log-in sets them back.
    qint64 hardHeapLimit_ = 0;
    qint64 softHeapLimit_ = 0;
    mutable std::mutex clockMutex_;
    std::function<QDateTime()> clock_;
};

} // namespace localserver
