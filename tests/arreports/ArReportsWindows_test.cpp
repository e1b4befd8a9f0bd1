/*
 * Opens the receivables report windows through their menu commands, works their boxes and buttons
 * as a user would, and checks what is displayed, which dialogs appear and what is handed to the
 * report. A script is queued in modals before the command runs and is then played inside the
 * window while the command has it open. Expected messages are queued in dialogs just ahead of the
 * click or entry that raises them. A ShowRecorder keeps the shown reports, so layout, caption and
 * parameters can be read after the window has gone. The client code, the reports folder and
 * USERPROFILE are shared by the whole process and steer the windows, so a test sets them before it
 * opens one.
 */
#include "ArReportsFixture.h"

#include "arreports/frmAccountsReceivable_byPeriod.h"
#include "arreports/frmOpenItemsReport.h"
#include "platform/components/frmCodeList.h"
#include "platform/db/Error.h"
#include "platform/lang/Amounts.h"
#include "platform/localserver/Registry.h"
#include "platform/report/ShowRecorder.h"
#include "platform/ui/DatePicker.h"
#include "reportwindows/frmReportDateEntry.h"
#include "support/PinnedClock.h"
#include "support/db/PrintedReport.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using ByPeriod = frmAccountsReceivable_byPeriod;

// Adds one opener for each of the two windows and leaves no window open after a script, whether or
// not the script closed it.
class ArReportsWindows : public ArReportsTest {
protected:
    // The script is queued first because the command returns only after the window has been played
    // through. That is also why scripts can capture locals by reference and why callers check
    // results straight after the call.
    void byPeriod(const char* item, std::function<void(ByPeriod&)> script)
    {
        modals.On<ByPeriod>([script](ByPeriod& w) {
            script(w);
            // Some scripts close the window themselves by printing or with Esc, so it is unloaded
            // only if it is still there.
            if (w.IsLoaded())
                w.Unload();
        });
        openers::FindCommand(item)();
    }
    // Works like byPeriod for the open items window. The command is run without arguments, so
    // tests that need a hospital number or patient name queue their script themselves.
    void openItems(const char* item, std::function<void(frmOpenItemsReport&)> script)
    {
        modals.On<frmOpenItemsReport>([script](frmOpenItemsReport& w) {
            script(w);
            if (w.IsLoaded())
                w.Unload();
        });
        openers::FindCommand(item)();
    }
};

TEST_F(ArReportsWindows, AccountAndCertifiedByBoxes)
{
    // The same boxes in both windows: a number taken as typed, a code looked up, an unknown code refused
    // with the focus kept, a section head with its title, an unknown one emptied without a message.
    auto check = [this](ReceivableReportForm& w) {
        // A marker: it must survive the numeric entry below, which shows that a number is neither
        // looked up nor given a name.
        w.txtAccount[1]->setText("earlier");
        enter(w.txtAccount[0], "00001234");
        EXPECT_EQ(w.txtAccount[0]->text(), "00001234");
        EXPECT_EQ(w.txtAccount[1]->text(), "earlier");
        // A code is looked up, so it comes back in capitals and the company's name replaces the
        // marker.
        enter(w.txtAccount[0], "c0002");
        EXPECT_EQ(w.txtAccount[0]->text(), "C0002");
        EXPECT_EQ(w.txtAccount[1]->text(), "KALINGA MEDICAL CARE (HMO)");
        // The refused code also opens the code list. The script that cancels it has to be queued
        // before the entry, and the same goes for the section head further down.
        modals.On<components::frmCodeList>([](components::frmCodeList& list) { list.Unload(); });
        dialogs.Expect("Account Code does not exist...").WithStyle(ui::vbCritical);
        // The apostrophe must lead to the same refusal as any other unknown code.
        enter(w.txtAccount[0], "NO'PE");
        EXPECT_EQ(w.txtAccount[0]->text(), "");
        EXPECT_EQ(w.txtAccount[1]->text(), "");
        EXPECT_EQ(w.focusWidget(), static_cast<QWidget*>(w.txtAccount[0]));
        // The refused box holds the focus, so it gets a valid code before the test moves on to the
        // certified-by box.
        enter(w.txtAccount[0], "C0002");
        enter(w.txtCollector[0], "hd01");
        EXPECT_EQ(w.txtCollector[1]->text(), "ROSARIO B. DEMETRIO");
        EXPECT_EQ(w.CertifiedByTitle(), "FINANCE OFFICER");
        modals.On<components::frmCodeList>([](components::frmCodeList& list) { list.Unload(); });
        enter(w.txtCollector[0], "ZZ");
        EXPECT_EQ(w.txtCollector[0]->text(), "");
        EXPECT_EQ(w.txtCollector[1]->text(), "");
        EXPECT_EQ(w.CertifiedByTitle(), "");
        EXPECT_EQ(w.focusWidget(), static_cast<QWidget*>(w.txtCollector[0]));
        // The certified-by "..." opens the look-up on the empty box; cancelling keeps the focus there.
        const auto listed = std::make_shared<bool>(false);
        // The script keeps its own copy of the shared pointer, so the flag it writes to stays
        // alive however long the script is held.
        modals.On<components::frmCodeList>([=, this](components::frmCodeList& list) {
            *listed = true;
            list.Unload();
        });
        support::Activate(&w); // the window is active again once the list has closed
        support::Click(w.cmdBuild[0]);
        EXPECT_TRUE(*listed);
        EXPECT_EQ(w.focusWidget(), static_cast<QWidget*>(w.txtCollector[0]));
        // Esc still closes the window while the focus is held.
        support::Press(w.txtCollector[0], Qt::Key_Escape);
        EXPECT_FALSE(w.IsLoaded());
    };
    // The check takes the form type both windows share, so a single body covers both. It ends with
    // the window closed, and the opener then skips its own unload.
    byPeriod("mnuAccountLedger", [&](ByPeriod& w) { check(w); });
    openItems("mnuAllOpenItems", [&](frmOpenItemsReport& w) { check(w); });
}

TEST_F(ArReportsWindows, ScopeOptionsDifferByWindow)
{
    // Receivables by period: "All" empties the boxes; the account box's focus selects "Specific".
    byPeriod("mnuCompanyPaymentDetail", [this](ByPeriod& w) {
        EXPECT_TRUE(w.optOption[0]->isChecked());
        support::Click(w.optOption[1]);
        // Choosing "Specific" must move the focus to the account box by itself.
        EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(w.txtAccount[0]));
        enter(w.txtAccount[0], "C0002");
        support::Click(w.optOption[0]);
        EXPECT_FALSE(w.txtAccount[0]->isEnabled());
        EXPECT_FALSE(w.cmdFind->isEnabled());
        EXPECT_EQ(w.txtAccount[0]->text(), "");
        EXPECT_EQ(w.txtAccount[1]->text(), "");
        // "All" has disabled the box, and Qt gives no focus to a disabled widget. It is enabled by
        // hand so that the focus can arrive and switch the option back to "Specific".
        w.txtAccount[0]->setEnabled(true);
        w.txtAccount[0]->setFocus();
        EXPECT_TRUE(w.optOption[1]->isChecked());
    });
    // Open items: "All" cannot be chosen; confinement balances enable it and it keeps the account.
    openItems("mnuInpatientOpenIems", [](frmOpenItemsReport& w) {
        EXPECT_FALSE(w.optOption[0]->isEnabled());
        EXPECT_TRUE(w.optOption[1]->isChecked());
        EXPECT_EQ(w.lblTitle->text(), "Open Items");
        EXPECT_FALSE(w.txtRate->isHidden());
        EXPECT_TRUE(w.chkExclude->isHidden());
    });
    // Queued directly rather than through openItems, because this command is given a hospital
    // number.
    modals.On<frmOpenItemsReport>([this](frmOpenItemsReport& w) {
        EXPECT_EQ(w.lblTitle->text(), "Confinement Balances");
        EXPECT_TRUE(w.optOption[0]->isEnabled());
        EXPECT_TRUE(w.optOption[0]->isChecked());
        EXPECT_FALSE(w.txtAccount[0]->isEnabled());
        EXPECT_TRUE(w.txtRate->isHidden());
        EXPECT_FALSE(w.chkExclude->isHidden());
        support::Click(w.optOption[1]);
        enter(w.txtAccount[0], "C0002");
        support::Click(w.optOption[0]);
        // Unlike the by-period window, returning to "All" disables the box here but leaves its
        // text, and that text reaches the report below.
        EXPECT_EQ(w.txtAccount[0]->text(), "C0002");
        support::Click(w.optOptions[0]);
    });
    // Created after the script is queued but before the command runs, so it is in place when the
    // script clicks print.
    report::ShowRecorder shows;
    openers::FindCommand("frmOpenItemsReport")({.hospNum = "1001"});
    // The account left in the disabled box is printed for.
    ASSERT_EQ(shows.Records().size(), 1);
    // The fifth value is the account. It is "C0002" although "All" was chosen last.
    EXPECT_EQ(shows.Records()[0].parameters[4], "C0002");
}

TEST_F(ArReportsWindows, KeysAreUpperCasedWithoutApostrophes)
{
    // Of the three keys typed, "o" and "b" arrive as capitals and the apostrophe is dropped, which
    // leaves "OB".
    byPeriod("mnuAccountLedger", [](ByPeriod& w) {
        w.txtCollector[0]->setFocus();
        support::Type(w.txtCollector[0], "o'b");
        EXPECT_EQ(w.txtCollector[0]->text(), "OB");
    });
}

TEST_F(ArReportsWindows, LoadingFollowsTheTitleAndClient)
{
    // One row per client and menu item. "All" has separate flags for enabled and hidden because
    // the two vary independently: the first row has it enabled but hidden, the "mnuNAROLReport"
    // row disabled but visible. The first two rows differ only in the client, which alone decides
    // whether chkPF is offered. The sort flag stands for both the sort frame and chkBC, which
    // appear together.
    const struct {
        const char* client;
        const char* item;
        bool allEnabled, allHidden, pf, employee, kinds, sort;
    } cases[] = {
        {"DEMO", "mnuAccountsReceivableDetail", true, true, true, false, true, false},
        {"BAQ", "mnuAccountsReceivableDetail", true, true, false, false, true, false},
        {"TRUO", "mnuCompanyPaymentSummary", true, false, true, true, false, false},
        {"DEMO", "mnuARCollectionSummary", true, false, false, false, false, false},
        {"DEMO", "mnuNAROLReport", false, false, false, false, false, false},
        {"DEMO", "mnuHMOARReport", false, true, false, false, false, false},
        {"DEMO", "HMOARSum", false, true, false, false, false, false},
        {"DEMO", "mnuAccountLedger", false, true, false, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.client) + " " + c.item);
        // Set before the window opens, since the controls are arranged for the client as it loads.
        ModTOLV::ClientCode = c.client;
        // The checks live inside the script, so a command that opened no such window would
        // otherwise pass without checking anything.
        bool shown = false;
        byPeriod(c.item, [&](ByPeriod& w) {
            shown = true;
            EXPECT_EQ(w.optOption[0]->isEnabled(), c.allEnabled);
            EXPECT_EQ(w.optOption[0]->isHidden(), c.allHidden);
            EXPECT_EQ(!w.chkPF->isHidden(), c.pf);
            EXPECT_EQ(!w.optEmployee->isHidden(), c.employee);
            EXPECT_EQ(!w.fraOptions->isHidden(), c.kinds);
            EXPECT_EQ(!w.fraSort->isHidden(), c.sort);
            EXPECT_EQ(!w.chkBC->isHidden(), c.sort);
            EXPECT_EQ(w.dtpEndingDate->Value(), QDate(2026, 12, 10));
            EXPECT_EQ(w.lblTitle->text(), w.ReportType);
            // With this variable set, a run also saves pictures of the windows into that folder;
            // without it nothing is written.
            const QString folder = qEnvironmentVariable("AR_SCREENSHOT_DIR");
            if (!folder.isEmpty())
                w.grab().save(folder + "/" + w.ClassName() + "_" + c.item + ".png");
        });
        EXPECT_TRUE(shown);
    }
    ModTOLV::ClientCode = "DEMO";
    byPeriod("mnuAllocatedPF", [](ByPeriod& w) { EXPECT_EQ(w.Frame1->title(), "Date of Allocation"); });
    // PYO prints its allocated professional fees from the date-range window.
    ModTOLV::ClientCode = "PYO";
    bool dated = false;
    // The same menu item must now open a different window, so the script is queued for that type
    // and the flag proves that it ran.
    modals.On<frmReportDateEntry>([&](frmReportDateEntry& w) {
        dated = true;
        EXPECT_EQ(w.ReportType, "PF ALLOCATED PAYMENTS");
        EXPECT_EQ(w.FormType, 1);
        EXPECT_FALSE(w.chkCutOff->isVisible());
    });
    openers::FindCommand("mnuAllocatedPF")();
    EXPECT_TRUE(dated);
}

TEST_F(ArReportsWindows, AccountKindsAndBusinessClass)
{
    // One recorder spans both windows: record 0 is the "Personal" print and record 1 the business
    // class print.
    report::ShowRecorder shows;
    // The summary report: "Personal" prints for personal accounts whatever the scope; "Business Class"
    // looks a class up, a number too, and passes its code with the kind of "All".
    byPeriod("mnuAccountsReceivableDetail", [this](ByPeriod& w) {
        EXPECT_FALSE(w.optOption[0]->isChecked());
        EXPECT_FALSE(w.optOption[1]->isChecked());
        EXPECT_FALSE(w.txtAccount[0]->isEnabled());
        // The certified-by box, the first open box, is left only with a section head chosen.
        EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(w.txtCollector[0]));
        enter(w.txtCollector[0], "HD01");
        support::Click(w.optPersonal);
        // No account has been entered, yet the print goes through and closes the window.
        support::Click(w.optOptions[0]);
        EXPECT_FALSE(w.IsLoaded());
    });
    byPeriod("mnuAccountsReceivableDetail", [this](ByPeriod& w) {
        enter(w.txtCollector[0], "HD01");
        support::Click(w.optBC);
        EXPECT_TRUE(w.txtAccount[0]->isEnabled());
        support::Click(w.optOption[1]);
        modals.On<components::frmCodeList>([](components::frmCodeList& list) { list.Unload(); });
        dialogs.Expect("Business Code does not exist...").WithStyle(ui::vbCritical).WithTitle("");
        enter(w.txtAccount[0], "12");
        EXPECT_EQ(w.focusWidget(), static_cast<QWidget*>(w.txtAccount[0]));
        enter(w.txtAccount[0], "h");
        EXPECT_EQ(w.txtAccount[0]->text(), "H");
        EXPECT_FALSE(w.txtAccount[1]->text().isEmpty());
        support::Click(w.optOptions[0]);
    });
    ASSERT_EQ(shows.Records().size(), 2);
    // The period dates are passed as month/day/year text. Neither date box was touched, so both
    // ends are the starting value, 10 December 2026.
    EXPECT_EQ(shows.Records()[0].parameters, (QVariantList{"12/10/2026", "12/10/2026", "PERSONAL", "Rizal Ave.", 1}));
    EXPECT_EQ(shows.Records()[0].caption, "DETAILED REPORT - ACCOUNTS RECEIVABLE DISCHARGED PATIENTS");
    EXPECT_TRUE(shows.Records()[0].showGroupTree);
    EXPECT_EQ(shows.Records()[1].parameters[2], "H");
    // The fifth value is the account kind: 1 for the "Personal" print above, 4 here.
    EXPECT_EQ(shows.Records()[1].parameters[4], 4);
}

TEST_F(ArReportsWindows, AccountsLedgerIsOfferedForExportToEveryClient)
{
    // Exports go to "My Documents" under USERPROFILE, so a temporary profile keeps them out of the
    // real one and is removed at the end.
    QTemporaryDir profile;
    qputenv("USERPROFILE", profile.path().toUtf8());
    // The export's file name carries the time to the second: 14:05:09 on this day becomes
    // "2026.12.10.14.05.09". Changing the pinned time means changing the names expected below.
    support::PinnedClock clock(QDateTime(QDate(2026, 12, 10), QTime(14, 5, 9)));
    report::ShowRecorder shows;
    byPeriod("mnuAccountLedger", [this, &profile](ByPeriod& w) {
        support::Click(w.optOption[1]);
        enter(w.txtAccount[0], "C0002");
        enter(w.txtCollector[0], "HD02");
        w.dtpBeginningDate->SetValue(QDate(2026, 9, 1));
        // Sorting by transaction date adds "_TransDate" to the file name, so this export does not
        // clash with the two that follow.
        support::Click(w.optTransDate);
        // The two dialogs are expected in this order: the offer first, then the message that names
        // the file.
        dialogs.Expect("Do you wish to export the report?").WithTitle("Export Report to Disk").Answer(ui::vbYes);
        dialogs.Expect("Report was successfully exported to " + profile.path() +
                       "\\My Documents\\AccountLedgerReport_TransDate.2026.12.10.14.05.09.xlsx");
        support::Click(w.optOptions[0]);
        EXPECT_FALSE(w.IsLoaded());
    });
    // A second export in the same second gets its own name.
    byPeriod("mnuAccountLedger", [this, &profile](ByPeriod& w) {
        dialogs.Expect("Do you wish to export the report?").Answer(ui::vbYes);
        dialogs.Expect("Report was successfully exported to " + profile.path() +
                       "\\My Documents\\AccountLedgerReport.2026.12.10.14.05.09.xlsx");
        support::Click(w.optOptions[0]);
    });
    byPeriod("mnuAccountLedger", [this, &profile](ByPeriod& w) {
        // The clock has not moved and the previous export holds the plain name, so " (2)" is put
        // before the extension.
        dialogs.Expect("Do you wish to export the report?").Answer(ui::vbYes);
        dialogs.Expect("Report was successfully exported to " + profile.path() +
                       "\\My Documents\\AccountLedgerReport.2026.12.10.14.05.09 (2).xlsx");
        support::Click(w.optOptions[0]);
    });
    // A folder that cannot be made is told, nothing is claimed, and the report is still shown.
    QTemporaryDir blocked;
    // An ordinary file takes the name "My Documents", so a folder of that name cannot be created.
    // The temporary QFile closes at the end of the statement and leaves the empty file behind.
    QFile(blocked.path() + "/My Documents").open(QIODevice::WriteOnly);
    qputenv("USERPROFILE", blocked.path().toUtf8());
    byPeriod("mnuAccountLedger", [this, &blocked](ByPeriod& w) {
        dialogs.Expect("Do you wish to export the report?").Answer(ui::vbYes);
        dialogs.Expect("The folder " + blocked.path() +
                       "/My Documents could not be created; the report was not "
                       "exported.");
        support::Click(w.optOptions[0]);
    });
    // Cleared so that later code in this process is not pointed at a folder that vanishes with
    // this test.
    qunsetenv("USERPROFILE");
    // Three exported reports plus the one whose export failed.
    EXPECT_EQ(shows.Records().size(), 4);
    ASSERT_GE(shows.Records().size(), 1);
    EXPECT_EQ(shows.Records()[0].parameters,
              (QVariantList{"09/01/2026", "12/10/2026", "C0002", "", "ST. JUDE", "Rizal Ave.",
                            "KALINGA MEDICAL CARE (HMO)", "MA. TERESA G. SALAZAR", "SANTOS, ANA", "00123"}));
    // The message names the file with backslashes, while on disk it is found with forward slashes.
    const QString book = profile.path() + "/My Documents/AccountLedgerReport_TransDate.2026.12.10.14.05.09.xlsx";
    ASSERT_TRUE(QFile::exists(book));
    QProcess unzip;
    // An xlsx file is a zip archive whose cell texts usually sit in this part, and -p writes it to
    // standard output. The unzip program must be installed, or the wait fails and the test stops
    // here.
    unzip.start("unzip", {"-p", book, "xl/sharedStrings.xml"});
    ASSERT_TRUE(unzip.waitForFinished());
    EXPECT_TRUE(QString::fromUtf8(unzip.readAllStandardOutput()).contains("KALINGA MEDICAL CARE (HMO)"));

    // Any other report of the window is offered to KRV alone.
    byPeriod("mnuUnTransmittedSummary", [](ByPeriod& w) { support::Click(w.optOptions[0]); });
    ModTOLV::ClientCode = "KRV";
    byPeriod("mnuUnTransmittedSummary", [this](ByPeriod& w) {
        dialogs.Expect("Do you wish to export the report?").Answer(ui::vbNo);
        support::Click(w.optOptions[0]);
    });
    // Two more than the four above: the client without an offer and KRV, whose "No" declines only
    // the export and not the report.
    EXPECT_EQ(shows.Records().size(), 6);
}

// The account's ledger "By Business Class" prints the lines of the class's companies in the period, in
// both orders: the printed total is what the ledger holds for the class by SQL.
TEST_F(ArReportsWindows, AccountsLedgerByBusinessClassPrintsTheClasssLines)
{
    // The yardstick is read straight from the tables. The upper bound is "before 12/11/2026", so
    // lines with a time of day on 10 December still count, matching a period that ends on that
    // day.
    const lang::Currency held = lang::CurrencyOrZero(
        scalar("SELECT round(sum(L.Amount), 4) FROM Billing..tbTolvLedger L JOIN Build_File..tbCoCompany C ON "
               "C.AccountNum = L.AccountNum WHERE C.Class = 'H' AND L.TransDate >= '01/01/2026' AND "
               "L.TransDate < '12/11/2026'")
            .toString());
    // A sum of zero would prove little, since a report without any lines could give the same
    // total.
    ASSERT_NE(held, lang::Currency(0));
    for (const bool byTransactionDate : {false, true}) {
        SCOPED_TRACE(byTransactionDate);
        // A new recorder for each order, so the count of one below applies to this pass alone.
        report::ShowRecorder shows;
        byPeriod("mnuAccountLedger", [&](ByPeriod& w) {
            // With chkBC ticked the account box takes a class code, so "h" finds a class and not a
            // company.
            support::Click(w.chkBC);
            enter(w.txtAccount[0], "h");
            EXPECT_EQ(w.txtAccount[1]->text(), "HEALTH MAINTENANCE ORGANIZATION");
            // Must agree with the lower bound of the query above. The ending date keeps its
            // starting value, 10 December.
            w.dtpBeginningDate->SetValue(QDate(2026, 1, 1));
            if (byTransactionDate)
                support::Click(w.optTransDate);
            dialogs.Expect("Do you wish to export the report?").Answer(ui::vbNo);
            support::Click(w.optOptions[0]);
        });
        ASSERT_EQ(shows.Records().size(), 1);
        const QString text = support::PrintedReportText(shows.Records()[0].report);
        EXPECT_TRUE(text.contains("HEALTH MAINTENANCE ORGANIZATION")) << text.toStdString();
        // Takes the amount from a line that begins with "Total" and ends with a figure of two
        // decimals: "Total 1,234.50" would yield "1,234.50". Tying it to the line start keeps out
        // lines where the word comes later.
        const QRegularExpressionMatch total =
            QRegularExpression(R"((?:^|\n)\s*Total\s+([-\d,]+\.\d\d)\s*\n)").match(text);
        ASSERT_TRUE(total.hasMatch()) << text.toStdString();
        // The printed figure has two decimals and the query keeps four, so they agree only while
        // the class's ledger sum has no fraction of a cent.
        EXPECT_EQ(lang::CurrencyOrZero(total.captured(1)), held) << text.toStdString();
        // No line of another class's company is listed.
        EXPECT_FALSE(text.contains("PERSONAL")) << text.toStdString();
    }
}

TEST_F(ArReportsWindows, OpenItemsReadTheAccountAndStayOpen)
{
    report::ShowRecorder shows;
    openItems("mnuInpatientOpenIems", [this](frmOpenItemsReport& w) {
        enter(w.txtAccount[0], "C0002");
        enter(w.txtCollector[0], "HD01");
        // The rate is typed as a percentage: "2" reaches the report as 0.02. The blank fee below
        // becomes 0.0.
        w.txtRate->setText("2");
        w.txtAttyFee->setText(" ");
        support::Click(w.optOptions[0]);
        // Printing open items leaves the window up, so the opener's unload closes it. No override
        // cursor may remain once the click has been handled.
        EXPECT_TRUE(w.IsLoaded());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    });
    // The account name is read through this procedure at some point in the run, with the code as
    // its argument.
    EXPECT_TRUE(sent().contains("Billing..sp_Tolv_GetAccountName 'C0002'"));
    ASSERT_EQ(shows.Records().size(), 1);
    const report::ShowRecord& shown = shows.Records()[0];
    EXPECT_TRUE(shown.layoutPath.endsWith("\\OpenItem.rpt"));
    // The ninth value is compared with itself, so it may hold anything but has to be there: a
    // shorter or longer list would not be equal.
    EXPECT_EQ(shown.parameters,
              (QVariantList{"C0002", "I", "Rizal Ave.", 0.02, 0.0, "ROSARIO B. DEMETRIO", "FINANCE OFFICER",
                            "KALINGA MEDICAL CARE (HMO)", shown.parameters.value(8)}));
    EXPECT_EQ(shown.caption, "Open Items");
    EXPECT_FALSE(shown.showGroupTree);
    EXPECT_TRUE(shown.modalViewer);
}

TEST_F(ArReportsWindows, AFailingAccountLookUpIsToldAndTheWindowStaysOpen)
{
    // The registry is shared by the process, so the real procedure is kept here and put back after
    // the window closes.
    const localserver::ProcedureFn saved = localserver::Registry::FindProcedure("Billing", "sp_Tolv_GetAccountName");
    report::ShowRecorder shows;
    openItems("mnuAllOpenItems", [&](frmOpenItemsReport& w) {
        // A number is accepted as typed, so the entry succeeds and the failure comes only with the
        // print click.
        enter(w.txtAccount[0], "00001234");
        // Replaced from inside the script, once the window is open and the account entered, so
        // only what follows meets the error.
        localserver::Registry::AddProcedure("Billing", "sp_Tolv_GetAccountName",
                                            [](auto&, const auto&) -> localserver::ProcedureResult {
                                                throw db::Error("The account could not be read.");
                                            });
        dialogs.Expect("The account could not be read.").WithStyle(ui::vbCritical);
        support::Click(w.optOptions[0]);
        EXPECT_TRUE(w.IsLoaded());
        // The error path has to remove the override cursor too, or the application would go on
        // looking busy.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    });
    localserver::Registry::AddProcedure("Billing", "sp_Tolv_GetAccountName", saved);
    EXPECT_TRUE(shows.Records().isEmpty());
}

TEST_F(ArReportsWindows, ConfinementBalancesFromTheLedgerCloseBeforeTheOffer)
{
    // KRV is offered an export for reports other than the accounts ledger, so the offer can be
    // expected here.
    ModTOLV::ClientCode = "KRV";
    report::ShowRecorder shows;
    modals.On<frmOpenItemsReport>([this](frmOpenItemsReport& w) {
        w.chkExclude->setChecked(true);
        dialogs.Expect("Do you wish to export the report?").Answer(ui::vbNo);
        support::Click(w.optOptions[0]);
        // Here the print click itself closes the window, whereas the other open items report
        // leaves it up.
        EXPECT_FALSE(w.IsLoaded());
    });
    openers::FindCommand("frmOpenItemsReport")(
        {.hospNum = "1001", .patientName = "Mr. Juan Cruz", .address = "12 Rizal St."});
    ASSERT_EQ(shows.Records().size(), 1);
    EXPECT_TRUE(shows.Records()[0].layoutPath.endsWith("\\ConfinementBalances.rpt"));
    // The patient's details arrive as given to the command. The fifth value, the account, is empty
    // because none was entered under "All", and the last is "TRUE" because chkExclude was ticked.
    EXPECT_EQ(shows.Records()[0].parameters,
              (QVariantList{"1001", "Rizal Ave.", "Mr. Juan Cruz", "12 Rizal St.", "", "TRUE"}));
    EXPECT_EQ(shows.Records()[0].caption, "Confinement Balances");
}

TEST_F(ArReportsWindows, AnUnpreparedReportIsOfferedNothing)
{
    ModTOLV::ClientCode = "KRV";
    // No layout can be found in this folder. The message joins folder and file name with a
    // backslash, so the expected text mixes both kinds of slash.
    ModTOLV::ReportsFolder = "/nowhere";
    byPeriod("mnuAccountLedger", [this](ByPeriod& w) {
        // Only this message is queued, although a prepared ledger would bring the export offer.
        // The window still closes afterwards.
        dialogs.Expect(
            "Please contact IT Department for update. Reference (File not found. /nowhere\\AccountLedgerReport.rpt)");
        support::Click(w.optOptions[0]);
        EXPECT_FALSE(w.IsLoaded());
    });
}

} // namespace

namespace {

// Opens the by-period window by its own name with the report title as an argument, with no menu
// item involved. Each row pairs a title with its layout file and the number of values passed to
// it.
TEST_F(ArReportsWindows, TheAdditionalReportsWindowsTitlesOpenByName)
{
    const struct {
        const char* type;
        const char* file;
        int values;
    } cases[] = {
        {"Detailed Report - Daily Charges", "Tolv_DailyCharges.rpt", 2},
        {"PF Allocated Payments Summary", "DoctorsAllocatedPaymentSummary.rpt", 7},
        {"UnTransmitted Accounts - Detailed In Patient", "UnTransmittedAccountsDetailedInPatient.rpt", 7},
        {"UnTransmitted Accounts - Detailed Out Patient", "UnTransmittedAccountsDetailedOutPatient.rpt", 7},
    };
    report::ShowRecorder shows;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        modals.On<ByPeriod>([&](ByPeriod& w) {
            EXPECT_EQ(w.lblTitle->text(), c.type);
            // The daily charges title is the only one here that shows the account kinds, and it
            // hides "All" as well.
            const bool daily = QString(c.type).startsWith("Detailed Report");
            EXPECT_EQ(!w.fraOptions->isHidden(), daily);
            EXPECT_EQ(w.optOption[0]->isHidden(), daily);
            EXPECT_TRUE(w.chkPF->isHidden());
            EXPECT_EQ(w.Frame1->title(), QString(c.type).startsWith("PF") ? "Date of Allocation" : "Cut Off Date");
            enter(w.txtCollector[0], "HD03");
            support::Click(w.optOptions[0]);
        });
        openers::FindCommand("frmAccountsReceivable_byPeriod")({.formType = c.type});
        ASSERT_FALSE(shows.Records().isEmpty());
        // The leading backslash makes the whole file name count, so a layout whose longer name
        // merely ends the same way does not pass.
        EXPECT_TRUE(shows.Records().last().layoutPath.endsWith(QString("\\") + c.file));
        EXPECT_EQ(shows.Records().last().parameters.size(), c.values);
        EXPECT_EQ(shows.Records().last().caption, c.type);
    }
    // One report per title. The loop looks only at the latest record, so this total also rules out
    // a title that prints twice.
    EXPECT_EQ(shows.Records().size(), 4);
}

} // namespace
