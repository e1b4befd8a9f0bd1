#include "platform/components/Connections.h"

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

QHash<QString, std::weak_ptr<db::Connection>>& registry()
{
    static QHash<QString, std::weak_ptr<db::Connection>> connections;
    return connections;
}

std::shared_ptr<localserver::LocalServer>& installedServer()
{
    static std::shared_ptr<localserver::LocalServer> server;
    return server;
}

// One embedded server per data folder, shared by every log-in of the process.
std::shared_ptr<localserver::LocalServer> localServer()
{
    if (installedServer())
        return installedServer();
    static std::weak_ptr<localserver::LocalServer> open;
    if (auto server = open.lock())
        return server;
    const QString folder = LocalDataFolder();
    QDir().mkpath(folder);
    // A workstation's first log-in builds the demo hospital in a new data folder: the user is told why this
    // log-in takes longer than the next ones.
    std::unique_ptr<ui::BusyNotice> notice;
    auto server = localserver::LocalServer::OpenFolder(
        folder, localserver::Seed::Demo, localserver::Journal::Rollback, [&notice] {
            notice = std::make_unique<ui::BusyNotice>(FirstStartNoticeText(), QStringLiteral("firstStartNotice"));
        });
    open = server;
    return server;
}

} // namespace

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
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

std::shared_ptr<db::Connection> OpenServer(const QString& server, const QString& user, const QString& password)
{
    const QString name = server.trimmed();
    if (name.isEmpty() || name.compare(kLocalServerName, Qt::CaseInsensitive) == 0) {
        std::shared_ptr<db::Connection> connection = localServer()->Connect("Billing");
        return connection;
    }
    auto connection =
        std::make_shared<db::OdbcConnection>(db::OdbcConnectionString(OdbcAttributes(name, user, password)));
    connection->Open();
    return connection;
}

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
    std::shared_ptr<db::Connection> connection = found->lock();
    if (!connection || !connection->IsOpen()) {
        registry().erase(found);
        return nullptr;
    }
    return connection;
}

} // namespace components
