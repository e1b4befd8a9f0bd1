/*
 * Opens database connections and lets components share one that is already open. OpenServer
 * chooses by name between the embedded server and a SQL Server through ODBC; the embedded way goes
 * through localServer(), which reuses a running server and, for a new data folder, runs
 * StartLocalFolder before opening it. Opened connections are not registered here by themselves:
 * the caller passes them to RegisterConnection, after which ShareConnection finds them by
 * connection string.
 */
#include "platform/components/Connections.h"

#include "platform/components/frmFirstStart.h"
#include "platform/db/Error.h"
#include "platform/db/OdbcConnection.h"
#include "platform/localserver/LocalConnection.h"
#include "platform/localserver/LocalServer.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Notice.h"

#include <QDir>
#include <QHash>
#include <QStandardPaths>

namespace components {

namespace {

// Holds weak pointers, so being registered does not keep a connection alive after its owners let
// go of it.
QHash<QString, std::weak_ptr<db::Connection>>& registry()
{
    static QHash<QString, std::weak_ptr<db::Connection>> connections;
    return connections;
}

// Set by UseLocalServer. While it holds a server, localServer() and LocalFolderIsNew() do not look
// at the data folder.
std::shared_ptr<localserver::LocalServer>& installedServer()
{
    static std::shared_ptr<localserver::LocalServer> server;
    return server;
}

// One embedded server per data folder, shared by every log-in of the process. A new folder gets its hospital first
// (StartLocalFolder); a log-in never builds one unasked.
std::shared_ptr<localserver::LocalServer> localServer()
{
    if (installedServer())
        return installedServer();
    // Weak, so the server is shared only as long as someone else holds it; once released, the next
    // call opens the folder again.
    static std::weak_ptr<localserver::LocalServer> open;
    if (auto server = open.lock())
        return server;
    const QString folder = LocalDataFolder();
    // StartLocalFolder runs only for a new folder. If the user gives up there, this throws instead
    // of going on to open a folder without a hospital.
    if (localserver::LocalServer::IsNewFolder(folder) && !StartLocalFolder().ready)
        throw db::Error(QStringLiteral("The data folder %1 holds no hospital: none was set up at its first start.")
                            .arg(QDir::toNativeSeparators(folder)));
    auto server = localserver::LocalServer::OpenFolder(folder, localserver::Seed::None);
    open = server;
    return server;
}

} // namespace

bool IsLocalServerName(const QString& server)
{
    const QString name = server.trimmed();
    return name.isEmpty() || name.compare(kLocalServerName, Qt::CaseInsensitive) == 0;
}

bool IsEmbedded(const db::Connection& connection)
{
    // The pointer form of dynamic_cast yields nullptr for another connection type, where the
    // reference form would throw.
    return dynamic_cast<const localserver::LocalConnection*>(&connection) != nullptr;
}

bool LocalFolderIsNew()
{
    return !installedServer() && localserver::LocalServer::IsNewFolder(LocalDataFolder());
}

// Settles everything that can be refused or cancelled before the folder is created: first whether
// it is new, then the environment value, then the user's choice. A failed build leaves by
// exception, so ready is true only for a folder that was not new or whose build call returned.
FirstStart StartLocalFolder()
{
    FirstStart started;
    const QString folder = LocalDataFolder();
    if (!LocalFolderIsNew()) {
        started.ready = true;
        return started;
    }
    const QString preset = qEnvironmentVariable("AR_FIRST_START").trimmed().toLower();
    // An unknown value stops here rather than being ignored, so a misspelt one in an unattended
    // install is reported before anything is made.
    if (!preset.isEmpty() && preset != QLatin1String("demo") && preset != QLatin1String("new"))
        throw db::Error(QStringLiteral("AR_FIRST_START is \"%1\": it may be \"demo\" or \"new\".").arg(preset));
    frmFirstStart::Choice choice = frmFirstStart::Choice::Demo;
    localserver::NewHospital hospital;
    // Only "demo" skips the dialog. "new" still needs it, because the hospital's settings and
    // administrator must be typed in, and so it also needs the windows' thread.
    if (preset != QLatin1String("demo")) {
        // The question needs the user: a connection opened off the windows' thread cannot ask it.
        if (!ui::OnWindowsThread())
            throw db::Error(QStringLiteral("The data folder %1 holds no hospital yet: start the program to set it up "
                                           "(or set AR_FIRST_START).")
                                .arg(QDir::toNativeSeparators(folder)));
        frmFirstStart& dialog = frmFirstStart::Default();
        dialog.StartWithNewHospital = preset == QLatin1String("new");
        dialog.Show(ui::Modal);
        choice = dialog.Chosen;
        hospital = dialog.Hospital;
        // The dialog object outlasts this call, so the password is cleared from it; the copy in
        // hospital keeps it for the build below.
        dialog.Hospital.adminPassword.clear();
        if (choice == frmFirstStart::Choice::None)
            return started;
    }
    QDir().mkpath(folder);
    // The user is told why this start takes longer than the next ones.
    std::unique_ptr<ui::BusyNotice> notice;
    // Handed to the build, which decides when to call it. The notice is held outside the lambda so
    // that it stays up until this function returns.
    const auto building = [&notice, choice] {
        notice = std::make_unique<ui::BusyNotice>(choice == frmFirstStart::Choice::Demo ? FirstStartNoticeText()
                                                                                        : NewHospitalNoticeText(),
                                                  QStringLiteral("firstStartNotice"));
    };
    if (choice == frmFirstStart::Choice::Demo) {
        // The returned server is not kept: this call is for building the folder, and localServer()
        // opens it afterwards with Seed::None.
        localserver::LocalServer::OpenFolder(folder, localserver::Seed::Demo, localserver::Journal::Rollback, building);
    } else {
        localserver::LocalServer::OpenNewHospital(folder, hospital, localserver::Journal::Rollback, building);
        started.administrator = hospital.adminUserName.trimmed();
    }
    started.ready = true;
    return started;
}

QString NewHospitalNoticeText()
{
    return QStringLiteral("Preparing the new hospital's databases…");
}

QString FirstStartNoticeText()
{
    return QStringLiteral("Preparing the demo hospital for its first use…");
}

void UseLocalServer(std::shared_ptr<localserver::LocalServer> server)
{
    installedServer() = std::move(server);
}

QString LocalDataFolder()
{
    const QString configured = qEnvironmentVariable("AR_DATA_DIR");
    if (!configured.isEmpty())
        return configured;
    // Qt derives this path from the application's organization and name, so both must be set
    // before the first call or another folder is used.
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

// For the embedded server the user and password are not used here; clsCurrentUser::LogInOn checks
// them on the open connection. For a SQL Server they are also the database log-in.
std::shared_ptr<db::Connection> OpenServer(const QString& server, const QString& user, const QString& password)
{
    const QString name = server.trimmed();
    if (IsLocalServerName(name)) {
        std::shared_ptr<db::Connection> connection = localServer()->Connect("Billing");
        return connection;
    }
    auto connection =
        std::make_shared<db::OdbcConnection>(db::OdbcConnectionString(OdbcAttributes(name, user, password)));
    connection->Open();
    return connection;
}

// Server, UID and PWD are the typed values, the same three that the log-in tests with
// OdbcUncarried before connecting; the others come from the workstation's settings.
QList<std::pair<QString, QString>> OdbcAttributes(const QString& server, const QString& user, const QString& password)
{
    auto setting = [](const QString& key, const QString& byDefault) {
        return settings::GetSetting("OvantaAR", "DATABASE", key, byDefault);
    };
    return {
        {"Driver", setting("OdbcDriver", "FreeTDS")},
        {"Server", server},
        {"Port", setting("Port", "1433")},
        {"TDS_Version", setting("TdsVersion", "7.4")},
        {"Database", setting("Database", "Billing")},
        {"UID", user},
        {"PWD", password},
    };
}

// A null pointer is ignored, and a second connection with the same string replaces the first.
void RegisterConnection(const std::shared_ptr<db::Connection>& connection)
{
    if (connection)
        registry().insert(connection->ConnectionString(), connection);
}

std::shared_ptr<db::Connection> ShareConnection(const QString& connectionString)
{
    auto found = registry().find(connectionString);
    if (found == registry().end())
        return nullptr;
    // Locked into a shared pointer first, so the connection cannot be destroyed between the test
    // below and the return.
    std::shared_ptr<db::Connection> connection = found->lock();
    // A released or closed connection is dropped from the registry; the caller gets nullptr and
    // nothing is reopened.
    if (!connection || !connection->IsOpen()) {
        registry().erase(found);
        return nullptr;
    }
    return connection;
}

} // namespace components
