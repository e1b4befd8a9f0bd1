#pragma once

#include "platform/components/CurrentUser.h"
#include "platform/localserver/LocalConnection.h"
#include "platform/localserver/LocalServer.h"

#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

namespace db {
class Connection;
} // namespace db

namespace support {

// `work` run with `clerk` logged in on `connection` as the session's user (another workstation, or another clerk);
// the user before comes back after.
void AsClerk(const std::shared_ptr<db::Connection>& connection, const components::UserIdentity& clerk,
             const std::function<void()>& work);

// A test's own embedded server in memory with a connection to its Billing database. A fixture
// derives from it next to its test base and calls Open in SetUp.
class EmbeddedDatabase {
protected:
    void Open(localserver::Seed seed = localserver::Seed::None);
    // Makes connection_ the login connection of a new ModTOLV::CurrentUser with the identity given
    // (by default the clerk "00123"), who holds every right that guards a command (RightsRow).
    void AdoptUser(const components::UserIdentity& identity = {"00123", "Clerk", "", "", "", false});
    // The statement of a rights row of the receivables application: every right that guards a command granted,
    // and `columns` (those rights, or the ledger's and the statement window's own flags) set to `value`. A test that
    // gives the adopted user a row of its own deletes the row AdoptUser gave first: the first row counts.
    static QString RightsRow(const QString& user, const QStringList& columns = {}, const QString& value = "1");

    // Runs fixture statements (T-SQL) and forgets them, so the log holds only what the test sends.
    void exec(const QStringList& statements);
    QStringList sent() const;
    QVariant scalar(const QString& sql);

    // A second workstation on the same database: a connection of its own, which AsWorkstation makes the
    // session's (the same clerk logged in there) for the length of `work`; the first one's comes back after.
    std::shared_ptr<db::Connection> SecondWorkstation();
    void AsWorkstation(const std::shared_ptr<db::Connection>& connection, const std::function<void()>& work);
    // The same with another clerk logged in there, for work lists kept by clerk.
    void AsWorkstation(const std::shared_ptr<db::Connection>& connection, const components::UserIdentity& clerk,
                       const std::function<void()>& work);

    std::shared_ptr<localserver::LocalServer> server_;
    std::shared_ptr<db::Connection> connection_;
};

} // namespace support
