#include "platform/components/LocalData.h"

#include "platform/components/Connections.h"

#include <QDir>

namespace components {

std::shared_ptr<db::Connection> OpenStartedLocalData(QString* why)
{
    const QString folder = LocalDataFolder();
    // The billing database's file is the first the first start makes.
    if (!QDir(folder).exists(QStringLiteral("Billing.db"))) {
        *why = QStringLiteral("The data folder %1 holds no hospital yet: start the program once first.")
                   .arg(QDir::toNativeSeparators(folder));
        return nullptr;
    }
    why->clear();
    return OpenServer(kLocalServerName, QString(), QString());
}

} // namespace components
