#include "support/db/EmbeddedDatabase.h"

#include "core/ModTOLV.h"
#include "platform/db/Connection.h"

namespace support {

void EmbeddedDatabase::Open(localserver::Seed seed)
{
    server_ = localserver::LocalServer::OpenInMemory(seed);
    connection_ = std::shared_ptr<db::Connection>(server_->Connect("Billing"));
}

void EmbeddedDatabase::AdoptUser(const components::UserIdentity& identity)
{
    ModTOLV::CurrentUser = std::make_shared<components::clsCurrentUser>();
    ModTOLV::CurrentUser->Adopt(connection_, identity);
}

void EmbeddedDatabase::exec(const QStringList& statements)
{
    for (const QString& sql : statements)
        connection_->Execute(sql);
    connection_->Log().Clear();
}

QStringList EmbeddedDatabase::sent() const
{
    return connection_->Log().Texts();
}

QVariant EmbeddedDatabase::scalar(const QString& sql)
{
    return connection_->Execute(sql).Fields(0).Value();
}

std::shared_ptr<db::Connection> EmbeddedDatabase::SecondWorkstation()
{
    return std::shared_ptr<db::Connection>(server_->Connect("Billing"));
}

void EmbeddedDatabase::AsWorkstation(const std::shared_ptr<db::Connection>& connection,
                                     const std::function<void()>& work)
{
    const std::shared_ptr<components::clsCurrentUser> first = ModTOLV::CurrentUser;
    AsWorkstation(connection,
                  {first->employeecode(), first->employeename(), first->Position(), first->ServerName(),
                   first->UserId(), first->CheckUserSettings()},
                  work);
}

void EmbeddedDatabase::AsWorkstation(const std::shared_ptr<db::Connection>& connection,
                                     const components::UserIdentity& clerk, const std::function<void()>& work)
{
    const std::shared_ptr<components::clsCurrentUser> first = ModTOLV::CurrentUser;
    auto second = std::make_shared<components::clsCurrentUser>();
    second->Adopt(connection, clerk);
    ModTOLV::CurrentUser = second;
    struct Back {
        std::shared_ptr<components::clsCurrentUser> user;
        ~Back() { ModTOLV::CurrentUser = user; }
    } back{first};
    work();
}

} // namespace support
