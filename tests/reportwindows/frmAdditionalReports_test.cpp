/*
 * Drives the additional reports menu window and checks which of its items are shown for a client
 * code and salary deduction setting, what an item opens, and whether the menu window stays loaded
 * afterwards. A test sets the ModTOLV globals first, opens the window through its registered
 * command, then triggers items by name. Recorders installed in the fixture's set-up turn each
 * opened window into one line of a shared list, which the tests compare with the expected text or
 * count. The remaining tests cover the layout of the period window, the user logs right and the
 * window's own size and single instance.
 */
#include "reportwindows/frmAdditionalReports.h"

#include "ReportWindowFixture.h"

#include "core/frmUserLogs.h"
#include "reportwindows/frmReportDateEntry.h"
#include "reportwindows/frmReportPeriod.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>

namespace {

// The windows the menu opens: those of this library as they load, those of the libraries above it as
// stand-ins under their commands' names, each recorded as "window: report type".
class AdditionalReports : public ReportWindowTest {
protected:
    void SetUp() override
    {
        ReportWindowTest::SetUp();
        for (const char* name : {"frmAccountsReceivable_byPeriod", "frmStatementOfAccounts", "mnuPostedCancel",
                                 "frmRepPeriod", "frmReporeRangeFinancial", "frmReportPeriodFinancial", "frmAging"})
            openers::RegisterCommand(name, [this, name](const openers::Request& request) {
                // The captured name points to a string literal, so it stays valid after the loop
                // has ended. A request without a form type leaves the text ending in ": ", as in
                // "mnuPostedCancel: ".
                opened_ << QString::fromLatin1(name) + ": " + request.formType;
            });
        modals.On<frmReportPeriod>([this](frmReportPeriod& w) {
            // The opening is recorded before the optional check, so it counts even when an
            // expectation in the check fails.
            opened_ << "frmReportPeriod: " + w.ReportType;
            if (checkPeriod_)
                checkPeriod_(w);
        });
        modals.On<frmReportDateEntry>([this](frmReportDateEntry& w) {
            // The suffix depends on isVisible, which is true only while the window itself is
            // showing, so the record also tells whether this report offers the cut-off box.
            opened_ << "frmReportDateEntry: " + w.ReportType + (w.chkCutOff->isVisible() ? " (cut-off)" : "");
        });
    }

    // The menu window as the main window's item shows it.
    frmAdditionalReports& menu()
    {
        // The command runs first, then the default instance is returned, so callers get the window
        // that was just shown and not a copy.
        openers::FindCommand("mnuAdditionalReport")();
        return frmAdditionalReports::Default();
    }

    static QString parentOf(const QString& name)
    {
        // A linear search of the menu's table. A name the table lacks gives an empty string, which
        // also ends a caller's walk up the submenus.
        for (const reportwindows::AdditionalReportsEntry& entry : reportwindows::AdditionalReportsMenu())
            if (name == QLatin1String(entry.name))
                return QString::fromLatin1(entry.parent);
        return {};
    }

    // One entry for each recorded opening, in order. Tests that compare single openings must take
    // their entry out again.
    QStringList opened_;
    // Left empty by tests that need no look inside the period window; calling an empty
    // std::function would throw, hence the test before the call.
    std::function<void(frmReportPeriod&)> checkPeriod_;
};

TEST_F(AdditionalReports, EachClientSeesItsOwnItems)
{
    // Items whose visibility varies or that stay hidden. An item missing from a case's shown list
    // must be hidden there; mnuUntransmitted is in none of them.
    const QStringList byClient = {
        "mnuTransmittalReport", "mnuCompanyIncomeReport", "mnuPostedtrans", "mnuEMA", "mnuPCSO",
        "mnuSalaryDeduct",      "mnuUntransmitted"};
    const struct {
        const char* client;
        // Only 1 brings up the salary deduction item in these cases: ZUQ and DEMO show it with 1,
        // while 0, 2 and -1 leave it hidden.
        short salaryDeduction;
        QStringList shown; // of byClient
    } cases[] = {
        {"JELTO", 0, {"mnuTransmittalReport", "mnuCompanyIncomeReport"}},
        {"ZUQ", 1, {"mnuPostedtrans", "mnuSalaryDeduct"}},
        {"TRUO", 2, {"mnuEMA"}},
        {"KAPLE", 0, {"mnuPCSO"}},
        {"DEMO", 1, {"mnuSalaryDeduct"}},
        {"DEMO", -1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.client) + " " + std::to_string(c.salaryDeduction));
        // Both settings must be in place before the window is opened, since its items are judged
        // right after.
        ModTOLV::ClientCode = c.client;
        ModTOLV::ActivateSalaryDeduction = c.salaryDeduction;
        frmAdditionalReports& w = menu();
        EXPECT_EQ(w.Caption(), "Reports");
        for (const QString& item : byClient)
            EXPECT_EQ(w.Item(item)->isVisible(), c.shown.contains(item)) << item.toStdString();
        // Every other item is offered to everyone.
        for (const char* item : {"mnuPersonal", "mnuEmpDiscount", "mnuDailyCharges", "mnuUserLogs", "mnuTotalRevenue",
                                 "mnuPFAllocatedPay", "OPDCensus", "mnuAgingPerAR", "mnuListCharges"})
            EXPECT_TRUE(w.Item(item)->isVisible()) << item;
        EXPECT_EQ(w.menuBar->actions().size(), 1);
        // The comparison is exact, including the two spaces before the last word, and is made in
        // cases where the item is hidden too.
        EXPECT_EQ(w.Item("mnuSalaryDeduct")->text(), "Salary Deduction  Report");
        // Unloading lets the next case load the window anew under its own client and setting.
        w.Unload();
    }
}

TEST_F(AdditionalReports, EachItemOpensItsWindowWithItsReportAndUnloadsOrStays)
{
    // Each item chosen by a client that is offered it.
    ModTOLV::ActivateSalaryDeduction = 1;
    // Items not listed here are chosen as DEMO, which is also offered the salary deduction item
    // because the setting above is 1.
    const QHash<QString, QString> offeredTo = {
        {"mnuEndorsementSummaryInPatient", "JELTO"},
        {"mnuEndorsementSummaryOutPatient", "JELTO"},
        {"mnuTransDetailed", "JELTO"},
        {"mnuInOutIncome", "JELTO"},
        {"mnuPostedTransSummary", "ZUQ"},
        {"mnuPostedtransDetailed", "ZUQ"},
        {"mnuPostedCancel", "ZUQ"},
        {"mnuEMA", "TRUO"},
        {"mnuPCSO", "KAPLE"},
    };
    const struct {
        const char* item;
        const char* opens;
        // Whether the menu window is still loaded after the item was chosen. For example
        // mnuInOutIncome, chosen as JELTO, must record "frmRepPeriod: 4" and leave the menu
        // loaded, while mnuPCSO must unload it.
        bool stays;
    } cases[] = {
        {"mnuPersonalSummary", "frmReportPeriod: PERSONAL ACCOUNTS SUMMARY", false},
        {"mnuPersonalDetailed", "frmReportPeriod: PERSONAL ACCOUNTS DETAILED", false},
        {"mnuSalaryDeduct", "frmReportPeriod: SALARY DEDUCTION", false},
        {"mnuEmpDiscount", "frmReportPeriod: EMPLOYEE DISCOUNT", false},
        {"mnuSummaryDailyCharges", "frmReportPeriod: Summary Report - Daily Charges", true},
        {"mnuDetailedDailyCharges", "frmAccountsReceivable_byPeriod: Detailed Report - Daily Charges", true},
        {"mnuEndorsementSummaryInPatient", "frmStatementOfAccounts: Endorsement IN PATIENT", false},
        {"mnuEndorsementSummaryOutPatient", "frmStatementOfAccounts: Endorsement OUT PATIENT", false},
        {"mnuTransDetailed", "frmStatementOfAccounts: Endorsement Detailed", false},
        {"mnuPostedTransSummary", "frmReportPeriod: POSTED TRANSACTION SUMMARY", false},
        {"mnuPostedtransDetailed", "frmReportPeriod: POSTED TRANSACTION DETAILED", false},
        {"mnuPostedCancel", "mnuPostedCancel: ", true},
        {"mnuInOutIncome", "frmRepPeriod: 4", true},
        {"mnuEMA", "frmReportPeriod: EMPLOYEE MEDICINE ALLOWANCE", false},
        {"mnuPCSO", "frmReportPeriod: PCSO MONITORING", false},
        {"mnuSummaryDiscount", "frmReportPeriod: SUMMARY DISCOUNT", false},
        {"mnuRevenueSummary", "frmReportDateEntry: TOTAL REVENUE SUMMARY (cut-off)", true},
        {"mnuDetailed", "frmReportDateEntry: TOTAL REVENUE (cut-off)", true},
        {"mnuPatientLedgerDateRange", "frmReportDateEntry: PATIENTS LEDGER DATE RANGE (cut-off)", true},
        {"mnuPFAllocatedSummary", "frmAccountsReceivable_byPeriod: PF Allocated Payments Summary", true},
        {"mnuPFAllocatedDetailed", "frmAccountsReceivable_byPeriod: PF Allocated Payments", true},
        {"mnuFinancialReport", "frmReporeRangeFinancial: ", true},
        {"OPDCensus", "frmReportDateEntry: OPD CENSUS", true},
        {"mnuBreakdownAssistance", "frmReportDateEntry: BREAKDOWN ASSISTANCE (cut-off)", true},
        {"mnuReimburseReport", "frmReportDateEntry: REIMBURSE REPORT (cut-off)", true},
        {"mnuAssistanceMonitoring", "frmReportDateEntry: ASSISTANCE MONITORING (cut-off)", true},
        {"mnuMAIP", "frmReportDateEntry: MAIP CHARGES (cut-off)", true},
        {"mnuFinancialCashCollection", "frmReportPeriodFinancial: ", true},
        {"mnuARTypeSummary", "frmAging: Aging - Per AR Type", true},
        {"mnuARTypeDetailed", "frmAging: Aging - Per AR Type Detailed", true},
        {"mnuListCharges", "frmReportDateEntry: SUMMARY LIST", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        // A case that stays leaves the window loaded with the previous client's items, so it is
        // unloaded before the client changes.
        frmAdditionalReports::Default().Unload();
        ModTOLV::ClientCode = offeredTo.value(c.item, "DEMO");
        frmAdditionalReports& w = menu();
        // The item and every submenu above it are shown.
        for (QString name = c.item; !name.isEmpty(); name = parentOf(name))
            ASSERT_TRUE(w.Item(name)->isVisible()) << name.toStdString();
        // Triggering from code does not need the menus to be open, so the walk above is what shows
        // that a user could reach the item.
        w.Item(c.item)->trigger();
        ASSERT_FALSE(opened_.isEmpty());
        // Taking the entry out and then finding the list empty proves that exactly one window
        // opened, and leaves the list clean for the next case. The assertion before it matters
        // because takeLast needs a non-empty list.
        EXPECT_EQ(opened_.takeLast(), c.opens);
        EXPECT_TRUE(opened_.isEmpty());
        // Read through the reference after a possible unload, so this relies on the default
        // instance outliving its unloading.
        EXPECT_EQ(w.IsLoaded(), c.stays);
    }
}

TEST_F(AdditionalReports, TheReportPeriodItemsLayTheWindowOutBeforeItShows)
{
    // The check is set before the item is triggered, because it runs from the handler while the
    // period window is open.
    checkPeriod_ = [](frmReportPeriod& w) {
        EXPECT_TRUE(w.chkWithProf->isHidden());
        // 9315 / 15 = 621 pixels; the discount summary below gets 9210 / 15 = 614.
        EXPECT_EQ(w.minimumWidth(), 9315 / 15);
    };
    menu().Item("mnuSummaryDailyCharges")->trigger();
    checkPeriod_ = [](frmReportPeriod& w) {
        EXPECT_TRUE(w.chkWithProf->isHidden());
        EXPECT_TRUE(w.Frame1->isHidden());
        EXPECT_TRUE(w.fraBC->isHidden());
        EXPECT_TRUE(w.fraPatientType->isVisible());
        EXPECT_TRUE(w.FraDiscount->isVisible());
        EXPECT_EQ(w.minimumWidth(), 9210 / 15);
    };
    menu().Item("mnuSummaryDiscount")->trigger();
    // Without this count the test would pass even if neither window had opened and no check had
    // run.
    EXPECT_EQ(opened_.size(), 2);
}

TEST_F(AdditionalReports, UserLogsOpenOnlyForAUserWithTheUserSettingsRight)
{
    int logs = 0;
    modals.On<frmUserLogs>([&](frmUserLogs&) { ++logs; });
    // The refusal is expected only for the first attempt, made before another user is adopted; the
    // second attempt must open the logs instead.
    dialogs.Expect("You are not authorized to edit USER SETTINGS.").WithStyle(ui::vbInformation).WithTitle("Message");
    menu().Item("mnuUserLogs")->trigger();
    EXPECT_EQ(logs, 0);
    AdoptUser({"00123", "CLERK, ANA", "", "", "", true});
    menu().Item("mnuUserLogs")->trigger();
    EXPECT_EQ(logs, 1);
    EXPECT_TRUE(frmAdditionalReports::Default().IsLoaded());
}

TEST_F(AdditionalReports, TheMainWindowItemShowsOneWindowBesideIt)
{
    frmAdditionalReports& w = menu();
    EXPECT_TRUE(w.Visible());
    EXPECT_FALSE(w.parentWidget());
    // 5460 / 15 = 364 pixels wide and 3615 / 15 = 241 high.
    EXPECT_EQ(w.size(), QSize(5460 / 15, 3615 / 15));
    // Opening the menu again must give the same object, still visible, not a second window.
    EXPECT_EQ(&menu(), &w);
    EXPECT_TRUE(w.Visible());
    // Nothing opens the hidden untransmitted reports.
    EXPECT_FALSE(w.Item("mnuUntransmitted")->isVisible());
    // Pictures are saved only when this variable names a folder; otherwise the test ends here.
    const QString folder = qEnvironmentVariable("AR_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        w.grab().save(QDir(folder).filePath("frmAdditionalReports.png"));
        QMenu* reports = w.Item("mnu")->menu();
        // Unlike exec, popup returns at once, so events are processed before the grab to let the
        // menu be drawn. The point lies just under the menu bar.
        reports->popup(w.mapToGlobal(QPoint(0, w.menuBar->height())));
        support::ProcessEvents();
        reports->grab().save(QDir(folder).filePath("frmAdditionalReports_menu.png"));
        reports->hide();
    }
}

} // namespace
