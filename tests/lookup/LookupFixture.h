#pragma once

#include "core/ModTOLV.h"
#include "lookup/ExamItemCode.h"
#include "lookup/ExamItemName.h"
#include "lookup/LookupResult.h"
#include "platform/components/CurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/localserver/LocalConnection.h"
#include "platform/localserver/LocalServer.h"
#include "support/UiTest.h"

#include <QStringList>

// A window test on an embedded server with the schema only, the login connection adopted for a
// clerk, and the process-wide values of the look-ups at their start.
class LookupTest : public support::UiTest {
protected:
    void SetUp() override
    {
        server_ = localserver::LocalServer::OpenInMemory(localserver::Seed::None);
        connection_ = std::shared_ptr<db::Connection>(server_->Connect("Billing"));
        ModTOLV::CurrentUser = std::make_shared<components::clsCurrentUser>();
        ModTOLV::CurrentUser->Adopt(connection_, components::UserIdentity{"00123", "Clerk", "", "", "", false});
        ResetLookupResult();
        ResetExamItemCode();
        ResetExamItemName();
    }
    void TearDown() override { ModTOLV::ResetProcessState(); }

    // Runs fixture statements (T-SQL) and forgets them, so the log holds only what the test sends.
    void exec(const QStringList& statements)
    {
        for (const QString& sql : statements)
            connection_->Execute(sql);
        connection_->Log().Clear();
    }
    QStringList sent() const { return connection_->Log().Texts(); }
    QVariant scalar(const QString& sql) { return connection_->Execute(sql).Fields(0).Value(); }

    std::shared_ptr<localserver::LocalServer> server_;
    std::shared_ptr<db::Connection> connection_;
};
