#include "support/db/EmbeddedDatabase.h"

#include "core/ModTOLV.h"
#include "core/UserRights.h"
#include "platform/components/Billing.h"
#include "platform/components/CodeSearch.h"
#include "platform/components/PatientSearch.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/SqlText.h"
#include "support/db/FreshServer.h"

namespace support {

void EmbeddedDatabase::Open(localserver::Seed seed)
{
    server_ = FreshInMemoryServer(seed);
    connection_ = std::shared_ptr<db::Connection>(server_->Connect("Billing"));
}

void EmbeddedDatabase::AdoptUser(const components::UserIdentity& identity)
{
    ModTOLV::CurrentUser = std::make_shared<components::clsCurrentUser>();
    ModTOLV::CurrentUser->Adopt(connection_, identity);
    // Every command checks its right where it runs: the clerk holds every right that guards one, unless the
    // test gives a row of its own (the first row counts, so a test that narrows the rights deletes this one).
    try {
        connection_->Execute(RightsRow(identity.employeecode));
    } catch (const db::Error&) {
        // A database without the rights table: nothing there reads them.
    }
    connection_->Log().Clear();
}

QString EmbeddedDatabase::RightsRow(const QString& user, const QStringList& columns, const QString& value)
{
    QStringList names = {QStringLiteral("UserID"), QStringLiteral("FormType")};
    QStringList values = {db::Quote(user), QStringLiteral("'3'")};
    for (const rights::Right& right : rights::Table()) {
        names << QLatin1String(right.column);
        values << (columns.contains(QLatin1String(right.column)) ? value : QStringLiteral("1"));
    }
    for (const QString& column : columns)
        if (!names.contains(column)) {
            names << column;
            values << value;
        }
    return "Insert Into Billing..tbFinancialUserSettings (" + names.join(", ") + ") Values (" + values.join(", ") + ")";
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
    AsClerk(connection, clerk, work);
}

void AsClerk(const std::shared_ptr<db::Connection>& connection, const components::UserIdentity& clerk,
             const std::function<void()>& work)
{
    const std::shared_ptr<components::clsCurrentUser> first = ModTOLV::CurrentUser;
    auto second = std::make_shared<components::clsCurrentUser>();
    second->Adopt(connection, clerk);
    ModTOLV::CurrentUser = second;
    // The program's components share the log-in's connection (ModTOLV::Main): at another workstation they read
    // through that workstation's connection too, never through the first one's, which would wait for the second's
    // open save on a read the second's own connection makes at once.
    const std::shared_ptr<db::Connection> own = first ? first->SharedConnection() : nullptr;
    const auto shares = [&own](db::Connection* used) { return own && used == own.get(); };
    const std::shared_ptr<components::clsBilling> billing = ModTOLV::BillingComponent;
    const std::shared_ptr<components::clsPatientSearch> patients = ModTOLV::PatientSearch;
    const std::shared_ptr<components::clsCodeSearch> codes = ModTOLV::CodeSearch;
    const bool billingShared = billing && shares(billing->Connection());
    const bool patientsShared = patients && shares(patients->Connection());
    const bool codesShared = codes && shares(codes->Connection());
    if (billingShared)
        billing->UseConnection(connection);
    if (patientsShared)
        patients->UseConnection(connection);
    if (codesShared)
        codes->SetConnection(connection);
    struct Back {
        std::function<void()> restore;
        ~Back() { restore(); }
    } back{[=] {
        ModTOLV::CurrentUser = first;
        if (billingShared)
            billing->UseConnection(own);
        if (patientsShared)
            patients->UseConnection(own);
        if (codesShared)
            codes->SetConnection(own);
    }};
    work();
}

} // namespace support
