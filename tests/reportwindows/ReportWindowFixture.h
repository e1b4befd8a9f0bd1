#pragma once

#include "arreports/ArReportsCommands.h"
#include "core/ModTOLV.h"
#include "core/Openers.h"
#include "core/frmTransferPassword.h"
#include "platform/components/Billing.h"
#include "platform/db/Error.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Currency.h"
#include "platform/localserver/Registry.h"
#include "platform/report/ShowRecorder.h"
#include "reportwindows/ReportWindowsCommands.h"
#include "support/PinnedClock.h"
#include "support/UiTest.h"
#include "support/db/EmbeddedDatabase.h"
#include "support/db/PrintedReport.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QList>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>

// A window test that opens its windows from the main window's menu items.
class MenuItemTest : public support::UiTest {
protected:
    // Runs a menu item's command; a modal window runs the script, a modeless one is driven after it.
    template <class Window>
    void open(const char* item, const std::function<void(Window&)>& script)
    {
        modals.On<Window>(script);
        const openers::Command command = openers::FindCommand(item);
        ASSERT_TRUE(command) << item;
        const int modal = modals.Shown<Window>();
        command();
        if (modals.Shown<Window>() == modal)
            script(Window::Default());
    }
};

// Opens the password gate for a maintenance operation ("Recompute AR - In Patient") and answers it with the right
// password; the operation's window is driven by the script the test set for it.
inline void ThroughTheGate(support::ModalHooks& modals, const QString& operation)
{
    modals.On<frmTransferPassword>([](frmTransferPassword& gate) {
        support::Type(gate.txtPassword, "qubrat");
        support::Click(gate.cmdOption[0]);
    });
    frmTransferPassword::Default().FormType = operation;
    frmTransferPassword::Default().Show(ui::Modal);
}

// The amounts of a line of print.
inline QList<lang::Currency> AmountsOnLine(const QString& line)
{
    QList<lang::Currency> amounts;
    for (auto m = QRegularExpression(R"((?<![\w/])-?[\d,]+\.\d\d\b)").globalMatch(line); m.hasNext();)
        amounts << lang::CurrencyOrZero(m.next().captured(0));
    return amounts;
}

// The demo hospital with its shipped layouts, on a day the scenario names: the clerk "00123" (Santos, Ana) logged in,
// the billing component connected, the report windows' and the receivable reports' items registered, and every report
// a window shows recorded, so that a scenario prints through the windows as a clerk does and reads what was printed.
class DemoHospitalReview : public MenuItemTest, protected support::EmbeddedDatabase {
protected:
    explicit DemoHospitalReview(const QDate& today) : clock_(today), today_(today) {}

    void SetUp() override
    {
        Open(localserver::Seed::Demo);
        AdoptUser({"00123", "Santos, Ana", "", "", "", false});
        ModTOLV::HospitalName = "ST. JUDE";
        ModTOLV::HospitalAddress = "Rizal Ave.";
        ModTOLV::BusinessDate = today_.toString("MM/dd/yyyy");
        ModTOLV::BillingComponent = std::make_shared<components::clsBilling>();
        ModTOLV::BillingComponent->UseConnection(connection_);
        ModTOLV::ReportsFolder = QDir(qEnvironmentVariable("AR_SOURCE_DIR")).filePath("reports") + "\\REPORTS_DEMO";
        reportwindows::RegisterCommands();
        arreports::RegisterCommands();
    }

    // The text of the report the window showed last.
    QString printed()
    {
        EXPECT_FALSE(shows.Records().isEmpty());
        if (shows.Records().isEmpty())
            return {};
        return support::PrintedReportText(shows.Records().last().report);
    }
    QString layoutShown() const
    {
        return shows.Records().isEmpty() ? QString() : shows.Records().last().layoutPath.section('\\', -1);
    }

    support::PinnedClock clock_;
    report::ShowRecorder shows;

private:
    QDate today_;
};

// The clerk "00123" (CLERK, ANA) on the test's database with the billing component, the hospital's
// settings, the report windows' commands, and a reports folder in which every layout a test names is
// a plain layout of that name (its sub-reports as listed), so that what the window prepared is
// recorded as it asked for it.
class ReportWindowTest : public support::UiTest, protected support::EmbeddedDatabase {
protected:
    void SetUp() override
    {
        Open();
        AdoptUser({"00123", "CLERK, ANA", "", "", "", false});
        ModTOLV::HospitalName = "DEMO GENERAL HOSPITAL";
        ModTOLV::HospitalAddress = "1 Main St.";
        ModTOLV::HospitalTinNo = "123-456";
        ModTOLV::HospitalContactNo = "555-0100";
        ModTOLV::FinanceOfficer = "REYES, MARIA";
        ModTOLV::BillingComponent = std::make_shared<components::clsBilling>();
        ModTOLV::BillingComponent->UseConnection(connection_);
        ModTOLV::ReportsFolder = folder_.path();
        reportwindows::RegisterCommands();
    }

    void TearDown() override
    {
        for (const auto& restore : restore_)
            restore();
    }

    // Makes a procedure of the billing database fail with "The server refused." for the test's length.
    void fail(const QString& name)
    {
        const localserver::ProcedureFn saved = localserver::Registry::FindProcedure("Billing", name);
        localserver::Registry::AddProcedure("Billing", name, [](localserver::ProcedureContext&, const auto&) {
            throw db::Error("The server refused.");
            return localserver::ProcedureResult{};
        });
        restore_.push_back([name, saved] { localserver::Registry::AddProcedure("Billing", name, saved); });
    }

    // A layout of this name in the reports folder, with the sub-reports named.
    void layout(const QString& file, const QStringList& subreports = {})
    {
        QString subs;
        for (const QString& sub : subreports)
            subs += "<Report name=\"" + sub + "\"/>";
        QFile out(folder_.filePath(file));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(("<?xml version=\"1.0\"?><Report name=\"" + file + "\">" +
                   (subs.isEmpty() ? QString() : "<Subreports>" + subs + "</Subreports>") + "</Report>")
                      .toUtf8());
    }
    void layouts(const QStringList& files)
    {
        for (const QString& file : files)
            layout(file);
    }
    QString path(const QString& file) const { return ModTOLV::ReportsFolder + "\\" + file; }

    report::ShowRecorder shows;
    std::vector<std::function<void()>> restore_;
    QTemporaryDir folder_;
};
