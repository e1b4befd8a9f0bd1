#pragma once

#include "core/ModTOLV.h"
#include "core/frmMain.h"
#include "platform/components/CurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/localserver/LocalConnection.h"
#include "platform/localserver/LocalServer.h"
#include "platform/settings/Settings.h"
#include "support/UiTest.h"

#include <QStringList>
#include <QTemporaryDir>

// A window test of the main window and its neighbours on an embedded server with the schema only:
// a user "00123" logged in (with the right to edit user settings), an open log row for that user,
// the per-user store in a temporary folder, and the end of the process counted instead of done.
class MainWindowTest : public support::UiTest {
protected:
    void SetUp() override
    {
        settings::SetStoreFolder(store_.path());
        server_ = localserver::LocalServer::OpenInMemory(localserver::Seed::None);
        connection_ = std::shared_ptr<db::Connection>(server_->Connect("Billing"));
        login("00123", "DELA CRUZ, JUAN", true);
        savedEnd_ = frmMain::EndProcess();
        frmMain::EndProcess() = [this] { ++processEnds; };
        exec({"Insert Into Billing..tbBilling_UserLogin (LogSequence, EmployeeID, LoginDate, Remarks) "
              "Values (1, '00123', '12/13/2026 08:00:00', 'LogIn (TOLV):')"});
    }
    void TearDown() override
    {
        ui::DestroyDefaultInstances();
        ModTOLV::ResetProcessState();
        frmMain::EndProcess() = savedEnd_;
        settings::SetStoreFolder(QString());
    }

    void login(const QString& code, const QString& name, bool mayEditSettings)
    {
        ModTOLV::CurrentUser = std::make_shared<components::clsCurrentUser>();
        ModTOLV::CurrentUser->Adopt(connection_, components::UserIdentity{code, name, "Clerk", "SRV01", code,
                                                                          mayEditSettings});
        ModTOLV::CurrentEmployeeCode = code;
    }

    // A rights row of type "3" with every flag set to `allowed` except those named in `flipped`.
    void rights(const QString& user, bool allowed, const QStringList& flipped = {}, const QString& type = "3")
    {
        static const QStringList flags{"Verify", "Reports", "BuildFile", "PartitionAccount", "UpdateAccount", "SOA",
                                       "MasterFile", "PatientLedger", "Allocation", "Blocklist", "ManualAR", "CIFile",
                                       "RecomputeBill", "UpdateBill", "AdjustBill", "ResetPartation", "ExcludePhic",
                                       "BadDebt", "MedicareAdjustment", "OpenLateCharge", "UpdateFooter"};
        QStringList values;
        for (const QString& flag : flags)
            values << ((allowed != flipped.contains(flag)) ? "1" : "0");
        exec({"Insert Into Billing..tbFinancialUserSettings (UserID, FormType, " + flags.join(", ") + ") Values ('" +
              user + "', '" + type + "', " + values.join(", ") + ")"});
    }

    // Runs fixture statements (T-SQL) and forgets them, so the log holds only what the test sends.
    void exec(const QStringList& statements)
    {
        for (const QString& sql : statements)
            connection_->Execute(sql);
        connection_->Log().Clear();
    }
    QStringList sent() const { return connection_->Log().Texts(); }
    QVariant scalar(const QString& sql) { return connection_->Execute(sql).Fields(0).Value(); }

    frmMain& showMain()
    {
        frmMain& main = frmMain::Default();
        main.Show(ui::Modeless);
        return main;
    }

    int processEnds = 0;
    QTemporaryDir store_;
    std::shared_ptr<localserver::LocalServer> server_;
    std::shared_ptr<db::Connection> connection_;
    std::function<void()> savedEnd_;
};
