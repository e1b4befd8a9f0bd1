/*
 * Points the settings store and the components at a fresh demo server before a test, and resets
 * both to empty values afterwards, while server_ and data_ stay set.
 */
#include "support/db/LocalDemoServer.h"

#include "platform/components/Connections.h"
#include "platform/settings/Settings.h"
#include "support/db/FreshServer.h"

namespace support {

void LocalDemoServer::OpenLocalDemo()
{
    settings::SetStoreFolder(store_.path());
    server_ = FreshInMemoryServer(localserver::Seed::Demo);
    components::UseLocalServer(server_);
    data_ = server_->Connect("Billing");
}

void LocalDemoServer::CloseLocalDemo()
{
    components::UseLocalServer(nullptr);
    settings::SetStoreFolder(QString());
}

} // namespace support
