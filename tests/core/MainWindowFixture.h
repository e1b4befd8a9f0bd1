#pragma once

#include "core/ModTOLV.h"
#include "core/frmMain.h"
#include "lookup/RegisterCommands.h"
#include "platform/components/CurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/localserver/LocalConnection.h"
#include "platform/localserver/LocalServer.h"
#include "platform/settings/Settings.h"
#include "support/UiTest.h"
#include "support/db/EmbeddedDatabase.h"

#include <QStringList>
#include <QTemporaryDir>

// A window test of the main window and its neighbours on an embedded server with the schema only:
// a user "00123" logged in (with the right to edit user settings), an open log row for that user,
// the per-user store in a temporary folder, and the end of the process counted instead of done.
class MainWindowTest : public support::UiTest, protected support::EmbeddedDatabase {
protected:
    void SetUp() override
    {
        lookup::RegisterCommands();
        settings::SetStoreFolder(store_.path());
        Open();
        login("00123", "DELA CRUZ, JUAN", true);
        savedEnd_ = frmMain::EndProcess();
        frmMain::EndProcess() = [this] { ++processEnds; };
        exec({"Insert Into Billing..tbBilling_UserLogin (LogSequence, EmployeeID, LoginDate, Remarks) "
              "Values (1, '00123', '12/13/2026 08:00:00', 'LogIn (TOLV):')"});
    }
    void TearDown() override
    {
        ui::DestroyDefaultInstances();
        frmMain::EndProcess() = savedEnd_;
        settings::SetStoreFolder(QString());
    }

    void login(const QString& code, const QString& name, bool mayEditSettings)
    {
        AdoptUser({code, name, "Clerk", "SRV01", code, mayEditSettings});
        ModTOLV::CurrentEmployeeCode = code;
    }

    // The rights row of a user and type (in place of any row before) with every flag set to `allowed` except those
    // named in `flipped`.
    void rights(const QString& user, bool allowed, const QStringList& flipped = {}, const QString& type = "3")
    {
        static const QStringList flags{"Verify",        "Reports",    "BuildFile",          "PartitionAccount",
                                       "UpdateAccount", "SOA",        "MasterFile",         "PatientLedger",
                                       "Allocation",    "Blocklist",  "ManualAR",           "CIFile",
                                       "RecomputeBill", "UpdateBill", "AdjustBill",         "ResetPartation",
                                       "ExcludePhic",   "BadDebt",    "MedicareAdjustment", "OpenLateCharge",
                                       "UpdateFooter"};
        QStringList values;
        for (const QString& flag : flags)
            values << ((allowed != flipped.contains(flag)) ? "1" : "0");
        exec(
            {"Delete From Billing..tbFinancialUserSettings Where UserID = '" + user + "' And FormType = '" + type + "'",
             "Insert Into Billing..tbFinancialUserSettings (UserID, FormType, " + flags.join(", ") + ") Values ('" +
                 user + "', '" + type + "', " + values.join(", ") + ")"});
    }

    frmMain& showMain()
    {
        frmMain& main = frmMain::Default();
        main.Show(ui::Modeless);
        return main;
    }

    int processEnds = 0;
    QTemporaryDir store_;
    std::function<void()> savedEnd_;
};
