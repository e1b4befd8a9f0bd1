/*
 * Builds the menu window of additional reports from one table and runs the item chosen.
 * AdditionalReportsMenu lists each entry with its parent, caption, hidden flag, action and what
 * becomes of the window afterwards. BuildControls turns the rows into menus and actions and files
 * them by name in items_; Form_Load then shows or hides some of them by client and setting, so it
 * needs items_ filled first. A click reaches RunItem, which checks the user's right, runs the
 * row's action and may unload the window.
 */
#include "reportwindows/frmAdditionalReports.h"

#include "core/ModTOLV.h"
#include "core/Openers.h"
#include "core/Session.h"
#include "core/UserRights.h"
#include "core/frmUserLogs.h"
#include "platform/components/CurrentUser.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/WindowOpener.h"
#include "reportwindows/ReportFrame.h"
#include "reportwindows/ReportWindowsCommands.h"
#include "reportwindows/frmReportPeriod.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

namespace reportwindows {

namespace {

// Returns the opening as a function for the table; nothing opens until the item is run. The text
// pointer and the adjustment are copied into it, and an item without an adjustment carries an
// empty one.
std::function<void()> period(const char* reportType, std::function<void(frmReportPeriod&)> adjust = {})
{
    return [reportType, adjust] {
        ui::OpenReportWindow<frmReportPeriod>(frmReportPeriod::Default(), reportType, ui::Modal, adjust);
    };
}

// The date-range items here share form type 1, so their dates are preset alike.
std::function<void()> dateRange(const char* reportType, bool cutOffShown)
{
    return [reportType, cutOffShown] { OpenDateEntry(reportType, 1, cutOffShown); };
}

// A window of a library above this one, opened by the command it registered; the form type names its report.
std::function<void()> byName(const char* command, const char* formType = "")
{
    // The command is looked up at each click, so it may be registered after the table is built. A
    // name with no command does nothing. Where formType is left out, the request carries an empty
    // text.
    return [command, formType] {
        if (const openers::Command open = openers::FindCommand(command))
            open({.formType = formType});
    };
}

void userLogs()
{
    // This right is asked for in addition to the one RunItem checks, and a user without it gets
    // the message before the log window is touched.
    if (!session::User().CheckUserSettings()) {
        ui::MsgBox(QStringLiteral("You are not authorized to edit USER SETTINGS."), ui::vbInformation,
                   QStringLiteral("Message"));
        return;
    }
    frmUserLogs::Default().Show(ui::Modal);
}

} // namespace

const QList<AdditionalReportsEntry>& AdditionalReportsMenu()
{
    using enum AfterItem;
    // A parent's row must stand above its children's, since BuildControls finds the parent menu
    // among those already made. Names match exactly, including case: mnuUntransmitted and
    // mnuUnTransmittedDetailed differ in one capital, and each child repeats its parent's own
    // spelling. An empty parent puts the entry on the menu bar.
    static const QList<AdditionalReportsEntry> menu = {
        {"", "mnu", "Reports"},
        {"mnu", "mnuPersonal", "Personal Accounts Report"},
        {"mnuPersonal", "mnuPersonalSummary", "Summary", false, period("PERSONAL ACCOUNTS SUMMARY"), Unloads},
        {"mnuPersonal", "mnuPersonalDetailed", "Detailed", false, period("PERSONAL ACCOUNTS DETAILED"), Unloads},
        {"mnu", "mnuSalaryDeduct", "Salary Deduction  Report", false, period("SALARY DEDUCTION"), Unloads},
        {"mnu", "mnuEmpDiscount", "Employees Discount Report", false, period("EMPLOYEE DISCOUNT"), Unloads},
        {"mnu", "mnuDailyCharges", "Receivable Charges"},
        {"mnuDailyCharges", "mnuSummaryDailyCharges", "Summary", false,
         period("Summary Report - Daily Charges",
                [](frmReportPeriod& w) {
                    SetWidthTwips(w, 9315);
                    w.chkWithProf->hide();
                }),
         Stays},
        {"mnuDailyCharges", "mnuDetailedDailyCharges", "Detailed", false,
         byName("frmAccountsReceivable_byPeriod", "Detailed Report - Daily Charges"), Stays},
        {"mnu", "mnuTransmittalReport", "Transmittal", true},
        {"mnuTransmittalReport", "mnuEndorsementSummary1", "Summary"},
        {"mnuEndorsementSummary1", "mnuEndorsementSummaryInPatient", "In Patient", false,
         byName("frmStatementOfAccounts", "Endorsement IN PATIENT"), Unloads},
        {"mnuEndorsementSummary1", "mnuEndorsementSummaryOutPatient", "Out Patient", false,
         byName("frmStatementOfAccounts", "Endorsement OUT PATIENT"), Unloads},
        {"mnuTransmittalReport", "mnuTransDetailed", "Detailed", false,
         byName("frmStatementOfAccounts", "Endorsement Detailed"), Unloads},
        // Built as the program has it; nothing ever shows it.
        {"mnu", "mnuUntransmitted", "Un Transmitted", true},
        {"mnuUntransmitted", "mnuUnTransmittedDetailed", "Detailed"},
        {"mnuUnTransmittedDetailed", "mnuUntransmittedDetailedInPatient", "In Patient"},
        {"mnuUnTransmittedDetailed", "mnuUntransmittedDetailedOutpatient", "Out patient"},
        {"mnu", "mnuPostedtrans", "List of Posted Transactions"},
        {"mnuPostedtrans", "mnuPostedTransSummary", "Summary", false, period("POSTED TRANSACTION SUMMARY"), Unloads},
        {"mnuPostedtrans", "mnuPostedtransDetailed", "Detailed", false, period("POSTED TRANSACTION DETAILED"), Unloads},
        {"mnuPostedtrans", "mnuPostedCancel", "Cancellation", false, byName("mnuPostedCancel"), Stays},
        {"mnu", "mnuCompanyIncomeReport", "Income of All Companies", true},
        // The income report kind "4": in-patient and out-patient income by business class.
        {"mnuCompanyIncomeReport", "mnuInOutIncome", "[Inpatient & Outpatient] Income", false,
         byName("frmRepPeriod", "4"), Stays},
        {"mnu", "mnuEMA", "Employee Medicine Allowance", false, period("EMPLOYEE MEDICINE ALLOWANCE"), Unloads},
        {"mnu", "mnuPCSO", "PCSO Monitoring Report", false, period("PCSO MONITORING"), Unloads},
        {"mnu", "mnuUserLogs", "User Logs", false, userLogs, Stays},
        {"mnu", "mnuSummaryDiscount", "Summary of Discount Report", false, period("SUMMARY DISCOUNT", DiscountLayout),
         Unloads},
        {"mnu", "mnuTotalRevenue", "Total Revenue Report"},
        {"mnuTotalRevenue", "mnuRevenueSummary", "Summary", false, dateRange("TOTAL REVENUE SUMMARY", true), Stays},
        {"mnuTotalRevenue", "mnuDetailed", "Detailed", false, dateRange("TOTAL REVENUE", true), Stays},
        {"mnu", "mnuPatientLedgerDateRange", "Patients Ledger with Date Range", false,
         dateRange("PATIENTS LEDGER DATE RANGE", true), Stays},
        {"mnu", "mnuPFAllocatedPay", "PF Allocated Payments"},
        {"mnuPFAllocatedPay", "mnuPFAllocatedSummary", "Summary", false,
         byName("frmAccountsReceivable_byPeriod", "PF Allocated Payments Summary"), Stays},
        {"mnuPFAllocatedPay", "mnuPFAllocatedDetailed", "Detailed", false,
         byName("frmAccountsReceivable_byPeriod", "PF Allocated Payments"), Stays},
        {"mnu", "mnuFinancialReport", "Financial Report", false, byName("frmReporeRangeFinancial"), Stays},
        {"mnu", "OPDCensus", "OPD Monthly Census Report", false, dateRange("OPD CENSUS", false), Stays},
        {"mnu", "mnuAssistanceReport", "Assistance Report"},
        {"mnuAssistanceReport", "mnuBreakdownAssistance", "Breakdown Assistance", false,
         dateRange("BREAKDOWN ASSISTANCE", true), Stays},
        {"mnuAssistanceReport", "mnuReimburseReport", "Re-imbursement Report", false,
         dateRange("REIMBURSE REPORT", true), Stays},
        {"mnuAssistanceReport", "mnuAssistanceMonitoring", "Assistance Monitoring", false,
         dateRange("ASSISTANCE MONITORING", true), Stays},
        {"mnuAssistanceReport", "mnuMAIP", "Summary of Charges", false, dateRange("MAIP CHARGES", true), Stays},
        {"mnu", "mnuFinancialCashCollection", "Cashier Collection", false, byName("frmReportPeriodFinancial"), Stays},
        {"mnu", "mnuAgingPerAR", "AR Aging per AR Type"},
        {"mnuAgingPerAR", "mnuARTypeSummary", "Summary", false, byName("frmAging", "Aging - Per AR Type"), Stays},
        {"mnuAgingPerAR", "mnuARTypeDetailed", "Detailed", false, byName("frmAging", "Aging - Per AR Type Detailed"),
         Stays},
        {"mnu", "mnuListCharges", "Summary List of Charges/ Cash Assessment", false, dateRange("SUMMARY LIST", false),
         Stays},
    };
    return menu;
}

} // namespace reportwindows

using reportwindows::AdditionalReportsEntry;

QAction* frmAdditionalReports::Item(const QString& name) const
{
    // A name that is not in the table gives a null pointer.
    return items_.value(name);
}

void frmAdditionalReports::BuildControls()
{
    SetCaption(QStringLiteral("Reports"));
    auto* layout = new QVBoxLayout(this);
    menuBar = new QMenuBar(this);
    layout->setMenuBar(menuBar);
    layout->addStretch(1);
    items_.clear();
    QHash<QString, QMenu*> menus;
    const QList<AdditionalReportsEntry>& entries = reportwindows::AdditionalReportsMenu();
    for (const AdditionalReportsEntry& entry : entries) {
        const QString name = QLatin1String(entry.name);
        // An entry is a submenu when some row names it as its parent; the table has no column for
        // this. mnuPersonal is the parent of two rows and becomes a menu, while mnuPersonalSummary
        // is the parent of none and becomes an item in it.
        const bool submenu = std::any_of(entries.begin(), entries.end(), [&](const AdditionalReportsEntry& e) {
            return name == QLatin1String(e.parent);
        });
        QMenu* parent = menus.value(QLatin1String(entry.parent));
        QAction* action = nullptr;
        if (submenu) {
            // Without a parent menu the entry goes on the menu bar, which only the Reports menu
            // does.
            QMenu* menu = parent ? parent->addMenu(entry.caption) : menuBar->addMenu(entry.caption);
            menus.insert(name, menu);
            // The menu's own action stands for it, so hiding that action takes the whole branch
            // out of sight.
            action = menu->menuAction();
        } else {
            // A plain item is added to its parent menu, so a row without children needs a parent.
            action = parent->addAction(entry.caption);
            // The handler keeps its own copy of the row, and the connection ends when this window
            // is destroyed.
            connect(action, &QAction::triggered, this, [this, entry] { ui::Guard([&] { RunItem(entry); }); });
        }
        action->setObjectName(name);
        action->setVisible(!entry.hidden);
        items_.insert(name, action);
    }
    SetSizeTwips(5460, 3615);
}

void frmAdditionalReports::Form_Load()
{
    // The table's hidden flags are the starting point, and the calls below change only what they
    // name. Where an item is set twice, the later call wins.
    const QString& client = ModTOLV::ClientCode;
    if (client == u"JELTO") {
        SetItemVisible("mnuTransmittalReport", true);
        SetItemVisible("mnuPostedtrans", false);
        SetItemVisible("mnuCompanyIncomeReport", true);
    }
    // Only one client keeps the posted-transactions branch, and the two later client tests work
    // the same way for one item each. They only hide, so for the matching client the item keeps
    // the state it had.
    if (client != u"ZUQ")
        SetItemVisible("mnuPostedtrans", false);
    SetItemVisible("mnuDailyCharges", true);
    if (client != u"TRUO")
        SetItemVisible("mnuEMA", false);
    if (client != u"KAPLE")
        SetItemVisible("mnuPCSO", false);
    // Set either way: 1 shows the item and any other value hides it.
    SetItemVisible("mnuSalaryDeduct", ModTOLV::ActivateSalaryDeduction == 1);
    CenterOnScreen();
}

void frmAdditionalReports::SetItemVisible(const char* name, bool visible)
{
    // The name must be one from the table, spelled the same way, because the action found is used
    // directly.
    items_.value(QLatin1String(name))->setVisible(visible);
}

void frmAdditionalReports::RunItem(const AdditionalReportsEntry& entry)
{
    // The window stays open under the Reports right it was opened with, which may be withdrawn meanwhile: each item
    // checks it as it runs, whether it opens its report window itself or by name.
    rights::RunGuarded(QStringLiteral("frmAdditionalReports.Item"), QString(), [&] {
        // Rows without an action, such as the leaves under Un Transmitted, have nothing to open.
        // The action runs before the unload below, and the period reports open modally, so this
        // menu stays loaded behind them until they close.
        if (entry.open)
            entry.open();
        // Leaving the opened window, with or without a report, also takes this menu away.
        if (entry.after == reportwindows::AfterItem::Unloads)
            Unload();
    });
}
