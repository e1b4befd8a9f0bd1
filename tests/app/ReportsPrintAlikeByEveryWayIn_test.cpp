#include "arreports/ReportWindowPrints.h"
#include "arreports/frmOpenItemsReport.h"
#include "core/frmMain.h"
#include "ledger/frmPatientsLedger.h"
#include "platform/lang/Conversions.h"
#include "reportwindows/frmPaymentSummary.h"
#include "reportwindows/frmReportDate.h"
#include "reportwindows/frmReportDateEntry.h"
#include "reportwindows/frmReportMonth.h"
#include "statements/frmStatementOfAccounts.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

#include <tuple>

namespace {

// The receivable stay's hospital reached by every way a clerk has into its report windows: the main window's items,
// the additional reports' window, the patient's ledger and its menus. The same report asked the same way must print
// alike whichever way it was reached, and a window opened again must start from what its new opener hands it.
class WaysIntoReportsReview : public arreports_tests::ReportWindowPrints {
protected:
    void SetUp() override
    {
        ReportWindowPrints::SetUp();
        if (HasFatalFailure())
            return;
        from_ = QDate(2026, 12, 1);
        to_ = QDate(2026, 12, 31);
        client_ = ModTOLV::ClientCode;
    }
    void TearDown() override
    {
        ModTOLV::ClientCode = client_;
        ReportWindowPrints::TearDown();
    }

    // The item `name` of the additional reports' window, opened from the main window's item.
    static std::function<void()> additional(const char* name)
    {
        return [name] {
            frmMain::Default().Item("mnuAdditionalReport")->trigger();
            frmAdditionalReports& menu = frmAdditionalReports::Default();
            ASSERT_TRUE(menu.IsLoaded());
            QAction* item = menu.Item(name);
            ASSERT_TRUE(item && item->isVisible()) << name;
            item->trigger();
            if (menu.IsLoaded())
                menu.Unload();
        };
    }
    // The main window's item `name` clicked.
    static std::function<void()> menu(const char* name)
    {
        return [name] {
            QAction* item = frmMain::Default().Item(name);
            ASSERT_TRUE(item) << name;
            item->trigger();
        };
    }

    // The receivables-by-period window reached by `open`: the period, account E0777, printed; the window's title and
    // period frame as the clerk saw them are kept in `seen`.
    QString receivablesBy(const std::function<void()>& open, QStringList& seen)
    {
        modals.On<components::frmCodeList>([](components::frmCodeList& list) {
            if (list.lvwList->topLevelItemCount() > 0)
                list.lvwList->setCurrentItem(list.lvwList->topLevelItem(0));
            list.cmdSelect_Click();
        });
        return printFrom<frmAccountsReceivable_byPeriod>(open, [this, &seen](frmAccountsReceivable_byPeriod& w) {
            seen = {w.lblTitle->text(), w.Frame1->title()};
            w.dtpBeginningDate->SetValue(from_);
            w.dtpEndingDate->SetValue(to_);
            if (w.optOption[1]->isVisible())
                support::Click(w.optOption[1]);
            if (w.txtAccount[0]->isEnabled() && w.txtAccount[0]->isVisible())
                account(w.txtAccount[0], account_);
            support::Click(w.optOptions[0]);
        });
    }

    // The company statements window reached by `open`, the period typed and OK pressed; what the clerk saw of its
    // title, its frames and its dates on opening is kept in `seen`.
    QString statementsBy(const std::function<void()>& open, QStringList& seen)
    {
        return printFrom<frmStatementOfAccounts>(open, [this, &seen](frmStatementOfAccounts& w) {
            seen = {w.lblTitle->text(), w.Frame3->isVisibleTo(&w) ? "user shown" : "user hidden",
                    w.Frame2->isVisibleTo(&w) ? "options shown" : "options hidden",
                    w.dtpBeginningDate->Value().toString("yyyy-MM-dd"),
                    w.dtpEndingDate->Value().toString("yyyy-MM-dd")};
            w.dtpBeginningDate->SetValue(from_);
            w.dtpEndingDate->SetValue(to_);
            support::Click(w.optOptions[0]);
        });
    }

    // The aging window reached by `open`: its title as shown, then the period and account E0777 printed.
    QString agingBy(const std::function<void()>& open, QString& title)
    {
        return printFrom<frmAging>(open, [this, &title](frmAging& w) {
            title = w.lblTitle->text();
            w.dtpPeriod[0]->SetValue(from_);
            w.dtpPeriod[1]->SetValue(to_);
            support::Click(w.optOption[1]);
            account(w.txtAccount[0], account_);
            support::Click(w.optOptions[0]);
        });
    }

    // The ledger's "Confinement Balances" of `stay`, all accounts, printed.
    QString confinementBalancesOf(const QString& stay)
    {
        return printFrom<frmOpenItemsReport>(
            [this, stay] {
                openLedger(stay, [](PatientsLedgerBase& w) {
                    QAction* item = w.mnuReceivableLedger->findChild<QAction*>("mnuConfinementBalances");
                    ASSERT_TRUE(item);
                    item->trigger();
                });
            },
            [](frmOpenItemsReport& w) { support::Click(w.optOptions[0]); });
    }

    // An in-patient stay of another patient, with a receivable header, whose patient has a last name and this one stay
    // (searching it opens its ledger at once).
    QString otherStay()
    {
        return scalar("Select Min(p.IDNum) From Patient_Data..tbPatient p Join Billing..tbTolvMaster t On t.IDNum = "
                      "p.IDNum Join Patient_Data..tbMaster m On m.HospNum = p.HospNum Where p.HospNum <> '00007771' "
                      "And IsNumeric(p.IDNum) = 1 And m.LastName <> ''")
            .toString();
    }

    // What a clerk sees of the open-items window: its title and which of its boxes are offered.
    static QStringList openItemsLayout(frmOpenItemsReport& w)
    {
        return {w.lblTitle->text(),
                w.txtRate->isVisibleTo(&w) ? "rate" : "no rate",
                w.txtAttyFee->isVisibleTo(&w) ? "fee" : "no fee",
                w.chkExclude->isVisibleTo(&w) ? "exclude zero" : "no exclude",
                w.optOption[0]->isEnabled() ? "All offered" : "All refused",
                w.optOption[1]->isChecked() ? "Specific" : "All"};
    }

    // Sets rights of the administrator's row, as they were saved on another workstation.
    void setRights(const QHash<QString, int>& flags)
    {
        QStringList sets;
        for (auto flag = flags.begin(); flag != flags.end(); ++flag)
            sets << QStringLiteral("%1 = %2").arg(flag.key()).arg(flag.value());
        data_->Execute("Update Billing..tbFinancialUserSettings Set " + sets.join(", ") +
                       " Where UserID = '00101' And FormType = '3'");
    }

    // What a clerk sees of the aging window: which of its boxes are offered, which are ticked, its title.
    static QStringList agingLayout(frmAging& w)
    {
        QStringList seen{w.lblTitle->text()};
        const std::initializer_list<std::pair<const char*, QWidget*>> boxes = {
            {"start date", w.dtpPeriod[0]}, {"end date", w.dtpPeriod[1]},
            {"admitted", w.chkAdmitted},    {"invoice date", w.chkInvoiceDate},
            {"new format", w.chkNewFormat}, {"received", w.chkReceivedDate},
            {"address", w.chkWAdd},         {"cut-off", w.chkWithCutoff},
            {"fees", w.chkWithPF},          {"balance", w.txtBalance},
            {"all", w.optOption[0]},        {"company", w.optOption[1]},
            {"class", w.optOption[2]},      {"cut-off type", w.fraCutOffType},
            {"remarks", w.fraRemarks}};
        for (const auto& [name, box] : boxes)
            seen << QStringLiteral("%1 %2").arg(name, box->isVisibleTo(&w) ? "shown" : "hidden");
        for (const auto& [name, box] : std::initializer_list<std::pair<const char*, QAbstractButton*>>{
                 {"fees", w.chkWithPF}, {"cut-off", w.chkWithCutoff}, {"address", w.chkWAdd}})
            seen << QStringLiteral("%1 %2").arg(name, box->isChecked() ? "ticked" : "unticked");
        return seen;
    }
    QStringList agingLayoutBy(const std::function<void()>& open)
    {
        QStringList seen;
        printFrom<frmAging>(open, [&seen](frmAging& w) {
            seen = agingLayout(w);
            support::Press(w.dtpPeriod[1]->Editor(), Qt::Key_Escape);
        });
        return seen;
    }

    // The date that the picker `picker` of the window `open` shows holds when the window opens.
    template <class Window>
    QDate openedAt(const std::function<void()>& open, const std::function<ui::DatePicker*(Window&)>& picker)
    {
        QDate seen;
        printFrom<Window>(open, [&seen, picker](Window& w) {
            seen = picker(w)->Value();
            w.Unload();
        });
        return seen;
    }

    QString client_;
};

// "PF Allocated Payments" of the main window and "PF Allocated Payments" > "Detailed" of the additional reports hand
// the same report type to the same window with the same frame caption: the same period and account print alike.
TEST_F(WaysIntoReportsReview, PfAllocatedPaymentsPrintAlikeFromTheMainWindowAndTheAdditionalReports)
{
    ModTOLV::ClientCode = "DEMO";
    QStringList fromMenu, fromAdditional;
    const QString byMenu = receivablesBy(menu("mnuAllocatedPF"), fromMenu);
    const QString byAdditional = receivablesBy(additional("mnuPFAllocatedDetailed"), fromAdditional);
    EXPECT_EQ(fromMenu, (QStringList{"PF Allocated Payments", "Date of Allocation"}));
    EXPECT_EQ(fromAdditional, fromMenu);
    ASSERT_FALSE(byMenu.isEmpty());
    EXPECT_EQ(byAdditional, byMenu);
}

// The transmittal details from Reports > Transmittal > Transmittal Report > Detailed and from the additional reports'
// Transmittal > Detailed (client JELTO): the same window, the user frame shown and the options hidden, the same print.
TEST_F(WaysIntoReportsReview, TransmittalDetailsPrintAlikeFromTheMainWindowAndTheAdditionalReports)
{
    ModTOLV::ClientCode = "JELTO";
    QStringList fromMenu, fromAdditional;
    const QString byMenu = statementsBy(menu("mnuTransDetailed"), fromMenu);
    const QString byAdditional = statementsBy(additional("mnuTransDetailed"), fromAdditional);
    ASSERT_EQ(fromMenu.size(), 5);
    EXPECT_EQ(fromMenu.mid(0, 3), (QStringList{"Endorsement Detailed", "user shown", "options hidden"}));
    EXPECT_EQ(fromAdditional, fromMenu);
    ASSERT_FALSE(byMenu.isEmpty());
    EXPECT_EQ(byAdditional, byMenu);
    EXPECT_FALSE(frmStatementOfAccounts::Default().IsLoaded()); // a transmittal closes its window
}

// The company statements window takes its dates from the business date, whichever way it is opened and whatever the
// workstation's clock says.
TEST_F(WaysIntoReportsReview, TheStatementsWindowOpensAtTheBusinessDateByEveryWay)
{
    ModTOLV::ClientCode = "JELTO";
    const QString business = lang::CDate(ModTOLV::BusinessDate).date().toString("yyyy-MM-dd");
    support::PinnedClock clock(lang::CDate(ModTOLV::BusinessDate).date().addDays(-40));
    for (const auto& [way, open] : std::initializer_list<std::pair<const char*, std::function<void()>>>{
             {"menu Summary", menu("mnuEndorsementSummary")},
             {"menu Detailed", menu("mnuTransDetailed")},
             {"additional In Patient", additional("mnuEndorsementSummaryInPatient")},
             {"additional Detailed", additional("mnuTransDetailed")}}) {
        QStringList seen;
        statementsBy(open, seen);
        ASSERT_EQ(seen.size(), 5) << way;
        EXPECT_EQ(seen.mid(3), (QStringList{business, business})) << way;
    }
}

// The ledger's prints of a patient, then of another one chosen afterwards in the searcher: each print names its own
// patient and stay, the second never the first's, though each goes through the one window or layout of its kind.
TEST_F(WaysIntoReportsReview, TheLedgersPrintsFollowThePatientOfTheLedgerTheyAreOpenedFrom)
{
    const QString other = otherStay();
    ASSERT_FALSE(other.isEmpty());
    const QString otherPatient =
        scalar("Select HospNum From Patient_Data..tbPatient Where IDNum = '" + other + "'").toString().trimmed();
    const QString otherName =
        scalar("Select LastName From Patient_Data..tbMaster Where HospNum = '" + otherPatient + "'")
            .toString()
            .trimmed();

    const QString first = confinementBalancesOf(stay);
    ASSERT_TRUE(first.contains("ZAMORA", Qt::CaseInsensitive)) << first.toStdString();
    const QString second = confinementBalancesOf(other);
    EXPECT_TRUE(second.contains(otherName, Qt::CaseInsensitive)) << second.toStdString();
    EXPECT_FALSE(second.contains("ZAMORA", Qt::CaseInsensitive)) << second.toStdString();
    EXPECT_FALSE(second.contains(stay)) << second.toStdString();

    // The receivable ledger from the ledger's menu and the list of entries from its button, of each stay in turn.
    const auto ledgerPrint = [this](const QString& onStay, const std::function<void(PatientsLedgerBase&)>& way) {
        report::ShowRecorder shows;
        openLedger(onStay, way);
        return lastPrint(shows);
    };
    const auto complete = [](PatientsLedgerBase& w) { w.mnuComplete->trigger(); };
    const auto entries = [](PatientsLedgerBase& w) { support::Click(w.cmdOptions[6]); };
    struct Print {
        const char* name;
        std::function<void(PatientsLedgerBase&)> way;
        QString firstMark, secondMark;
    };
    for (const Print& p : {Print{"receivable ledger", complete, "00007771", otherPatient},
                           Print{"list of entries", entries, stay, other}}) {
        const QString mine = ledgerPrint(stay, p.way);
        const QString theirs = ledgerPrint(other, p.way);
        EXPECT_TRUE(mine.contains(p.firstMark)) << p.name << mine.toStdString();
        EXPECT_TRUE(theirs.contains(p.secondMark)) << p.name << theirs.toStdString();
        EXPECT_FALSE(theirs.contains(p.firstMark)) << p.name << theirs.toStdString();
    }
}

// The consolidated receivables of the patient selected in the searcher, from File > Masterfile and from the toolbar's
// button: both are withheld alike while the searcher lists stays, both print alike for the patient selected in its
// master-file list, and once another patient is chosen both follow the new one.
TEST_F(WaysIntoReportsReview, ConsolidatedReceivablesPrintAlikeFromTheMenuAndTheToolbarForTheSelectedPatient)
{
    // A patient of another last name than any other patient's, so that searching it lists only him.
    const QString otherPatient =
        scalar("Select Min(m.HospNum) From Patient_Data..tbMaster m Where m.HospNum <> '00007771' And m.LastName <> "
               "'' And (Select count(*) From Patient_Data..tbMaster x Where x.LastName = m.LastName) = 1")
            .toString()
            .trimmed();
    const QString otherName =
        scalar("Select LastName From Patient_Data..tbMaster Where HospNum = '" + otherPatient + "'")
            .toString()
            .trimmed();
    frmMain& main = frmMain::Default();
    QToolButton* button = main.ButtonWidget(5);
    ASSERT_TRUE(button);
    EXPECT_FALSE(main.Item("mnuConsolidatedPatientsAR")->isEnabled());
    EXPECT_FALSE(button->isEnabled());

    frmSearcher& searcher = frmSearcher::Default();
    searcher.txtSearch->clear();
    searcher.optPatientType[lookup::MasterFileFilter]->setChecked(true);
    searcher.optPatientType_Click(lookup::MasterFileFilter);
    EXPECT_TRUE(main.Item("mnuConsolidatedPatientsAR")->isEnabled());
    EXPECT_TRUE(button->isEnabled());
    const auto printBy = [](const std::function<void()>& way) {
        report::ShowRecorder shows;
        way();
        return lastPrint(shows);
    };
    const std::function<void()> byMenu = menu("mnuConsolidatedPatientsAR");
    const std::function<void()> byButton = [button] { support::Click(button); };
    const auto choose = [&searcher](const QString& lastName) {
        searcher.txtSearch->setText(lastName);
        searcher.cmdFind_Click();
    };

    choose("ZAMORA");
    const QString first = printBy(byMenu);
    ASSERT_TRUE(first.contains("00007771")) << first.toStdString();
    EXPECT_EQ(printBy(byButton), first);

    choose(otherName);
    const QString second = printBy(byButton);
    EXPECT_TRUE(second.contains(otherPatient)) << second.toStdString();
    EXPECT_FALSE(second.contains("00007771")) << second.toStdString();
    EXPECT_EQ(printBy(byMenu), second);
}

// The open-items window serves the main window's Open Items and the ledger's Confinement Balances: whichever opened
// it before, the next opener's layout is the one shown (rate and fee, "All" refused, against no rate, "All" chosen).
TEST_F(WaysIntoReportsReview, TheOpenItemsWindowTakesTheLayoutOfItsLatestOpener)
{
    const QStringList openItems = {"Open Items", "rate", "fee", "no exclude", "All refused", "Specific"};
    const QStringList confinement = {"Confinement Balances", "no rate", "no fee", "exclude zero", "All offered", "All"};
    QStringList seen;
    const auto look = [&seen](frmOpenItemsReport& w) {
        seen = openItemsLayout(w);
        support::Click(w.optOptions[1]);
    };
    const auto openItemsByMenu = [&] {
        printFrom<frmOpenItemsReport>(menu("mnuInpatientOpenIems"), look);
        return seen;
    };
    const auto confinementByLedger = [&] {
        printFrom<frmOpenItemsReport>(
            [this] {
                openLedger(stay, [](PatientsLedgerBase& w) {
                    w.mnuReceivableLedger->findChild<QAction*>("mnuConfinementBalances")->trigger();
                });
            },
            look);
        return seen;
    };
    EXPECT_EQ(openItemsByMenu(), openItems);
    EXPECT_EQ(confinementByLedger(), confinement);
    EXPECT_EQ(openItemsByMenu(), openItems);
    EXPECT_EQ(confinementByLedger(), confinement);
}

// "Overall Collection" items chosen while the window is still open from another one: the one open window takes the
// new report type (its title) and prints what a fresh opening of that item prints.
TEST_F(WaysIntoReportsReview, AnOverallCollectionItemChosenWhileAnotherIsOpenPrintsItsOwnReport)
{
    const auto printOpen = [this] {
        frmPaymentSummary& w = frmPaymentSummary::Default();
        EXPECT_TRUE(w.IsLoaded());
        report::ShowRecorder shows;
        w.dtpBeginningDate->SetValue(from_);
        w.dtpEndingDate->SetValue(to_);
        support::Click(w.optOptions[0]);
        return lastPrint(shows);
    };
    menu("mnuOverCollectionSummary")();
    const QString fresh = printOpen();
    frmPaymentSummary::Default().Unload();

    menu("mnuOverCollectionDetail")();
    menu("mnuOverCollectionSummary")();
    int open = 0;
    for (ui::Form* f : ui::Form::LoadedForms())
        open += qobject_cast<frmPaymentSummary*>(f) != nullptr;
    EXPECT_EQ(open, 1);
    EXPECT_EQ(frmPaymentSummary::Default().lblTitle->text(), "Over All Collection Summary Report");
    EXPECT_EQ(printOpen(), fresh);
}

// The month window is the other report window the main window opens modeless under several report types: an item
// chosen while it is open from another titles it with its own type.
TEST_F(WaysIntoReportsReview, AMonthItemChosenWhileAnotherIsOpenIsTitledWithItsOwnType)
{
    menu("mnuDischarges")();
    ASSERT_TRUE(frmReportMonth::Default().IsLoaded());
    menu("mnuExtensionInPatient")();
    EXPECT_EQ(frmReportMonth::Default().label2[0]->text(), "Summary of Monthly Extension - In Patient");
    EXPECT_EQ(frmReportMonth::Default().label2[1]->text(), "Summary of Monthly Extension - In Patient");
    frmReportMonth::Default().Unload();
}

// Aging > Detailed, and the additional reports' AR Aging per AR Type, chosen while Schedule > By Aging keeps the aging
// window open: the program goes on, and the window the clerk then works in is titled and prints as a fresh opening.
TEST_F(WaysIntoReportsReview, AnAgingItemChosenWhileByAgingIsOpenPrintsItsOwnReport)
{
    at(12, 31, 17);
    for (const auto& [name, open, type] :
         std::initializer_list<std::tuple<const char*, std::function<void()>, QString>>{
             {"Detailed", menu("mnuAgingDetailed(1)"), "Aging - Detail Report"},
             {"per AR type", additional("mnuARTypeSummary"), "Aging - Per AR Type"}}) {
        QString freshTitle, reusedTitle;
        const QString fresh = agingBy(open, freshTitle);
        EXPECT_EQ(freshTitle, type) << name;
        ASSERT_FALSE(fresh.isEmpty()) << name;

        menu("mnuAgingScheduleByAging")();
        ASSERT_TRUE(frmAging::Default().IsLoaded()) << name;
        const QString reused = agingBy(open, reusedTitle);
        EXPECT_EQ(reusedTitle, type) << name;
        EXPECT_EQ(reused, fresh) << name;
        if (frmAging::Default().IsLoaded())
            frmAging::Default().Unload();
    }
}

// A date-range window preset to today is opened at today again however its last opener left it.
TEST_F(WaysIntoReportsReview, ADateEntryWindowOpensAtTodayAfterAnotherWayLeftOtherDates)
{
    support::PinnedClock clock(QDate(2026, 12, 15));
    QList<QDate> seen;
    const auto typeOtherDates = [&seen](frmReportDateEntry& w) {
        seen = {w.dtStartDate->Value(), w.dtEndDate->Value()};
        w.dtStartDate->SetValue(QDate(2026, 11, 1));
        w.dtEndDate->SetValue(QDate(2026, 11, 30));
        support::Press(w.dtEndDate, Qt::Key_Escape);
        if (w.IsLoaded())
            support::Click(w.cmdOptions[1]);
    };
    for (const auto& open : {menu("mnuHBPayments"), additional("mnuRevenueSummary"), menu("mnuHBPayments")}) {
        printFrom<frmReportDateEntry>(open, typeOtherDates);
        EXPECT_EQ(seen, (QList<QDate>{QDate(2026, 12, 15), QDate(2026, 12, 15)}));
    }
}

// A user without the reports right or the statement right is refused alike by every way to those reports: the main
// window's item and the ledger's button.
TEST_F(WaysIntoReportsReview, AUserWithoutTheRightIsRefusedAlikeByTheMainWindowAndTheLedger)
{
    struct Case {
        const char* right;
        const char* item;
        int ledgerButton;
    };
    for (const Case& c : {Case{"Reports", "mnuReports", 4}, Case{"SOA", "mnuSOA", 0}}) {
        for (int allowed : {0, 1}) {
            setRights({{c.right, allowed}});
            support::Activate(&frmSearcher::Default());
            support::Activate(&frmMain::Default());
            EXPECT_EQ(frmMain::Default().Item(c.item)->isEnabled(), allowed == 1) << c.item << allowed;
            bool seenInLedger = false;
            openLedger(stay, [&](PatientsLedgerBase& w) {
                seenInLedger = w.cmdOptions[c.ledgerButton]->isEnabled();
                w.Unload();
            });
            EXPECT_EQ(seenInLedger, allowed == 1) << c.right << allowed;
        }
    }
    // The ledger's confinement balances, of the ledger's own stay, stay open to a user without the reports right.
    setRights({{"Reports", 0}});
    EXPECT_TRUE(confinementBalancesOf(stay).contains("ZAMORA", Qt::CaseInsensitive));
}

// Each opening of the aging window starts from its own layout with its latest opener's changes: the summary of
// accounts' single report date, the detailed aging's hidden address box and client QWT's ticked fees do not stay
// behind.
TEST_F(WaysIntoReportsReview, EachOpeningOfTheAgingWindowStartsFromItsOwnLayout)
{
    ModTOLV::ClientCode = "DEMO";
    const QStringList summary = agingLayoutBy(menu("mnuAgingDetailed(2)"));
    const QStringList detailed = agingLayoutBy(menu("mnuAgingDetailed(1)"));
    ASSERT_TRUE(detailed.contains(QStringLiteral("address hidden")));
    ASSERT_TRUE(summary.contains(QStringLiteral("fees unticked")));

    agingLayoutBy(menu("mnuSummaryofAccts"));
    EXPECT_EQ(agingLayoutBy(menu("mnuAgingDetailed(2)")), summary);
    EXPECT_EQ(agingLayoutBy(menu("mnuAgingDetailed(1)")), detailed);
    ModTOLV::ClientCode = "QWT";
    EXPECT_TRUE(agingLayoutBy(menu("mnuAgingDetailed(2)")).contains(QStringLiteral("fees ticked")));
    ModTOLV::ClientCode = "DEMO";
    EXPECT_EQ(agingLayoutBy(menu("mnuAgingDetailed(2)")), summary);
    EXPECT_TRUE(agingLayoutBy(additional("mnuARTypeSummary")).contains(QStringLiteral("address hidden")));
}

// The keys of the report windows as a clerk uses them: Enter in the first date moves to the next field, and Esc closes
// the windows that close on it (the receivable windows, the collection summary) while the period window ignores it.
TEST_F(WaysIntoReportsReview, EnterMovesOnAndEscClosesTheReportWindowsThatCloseOnIt)
{
    ModTOLV::ClientCode = "DEMO";
    const auto keys = [](ui::Form& w, ui::DatePicker* first, bool escCloses, const char* name) {
        support::Focus(first->Editor());
        support::Press(first->Editor(), Qt::Key_Return);
        QWidget* now = QApplication::focusWidget();
        EXPECT_TRUE(now && now != first->Editor() && !first->isAncestorOf(now)) << name;
        support::Press(now ? now : first->Editor(), Qt::Key_Escape);
        EXPECT_EQ(!w.IsLoaded(), escCloses) << name;
    };
    printFrom<frmReportPeriod>(menu("mnuAccountsReceivableSummary"),
                               [&](frmReportPeriod& w) { keys(w, w.dtpPeriod[0], false, "period window"); });
    printFrom<frmAccountsReceivable_byPeriod>(menu("mnuAllocatedPF"), [&](frmAccountsReceivable_byPeriod& w) {
        keys(w, w.dtpBeginningDate, true, "receivables by period");
    });
    printFrom<frmAging>(menu("mnuAgingDetailed(1)"),
                        [&](frmAging& w) { keys(w, w.dtpPeriod[0], true, "aging window"); });
    printFrom<frmStatementOfAccounts>(menu("mnuTransDetailed"), [&](frmStatementOfAccounts& w) {
        support::Focus(w.dtpBeginningDate->Editor());
        support::Press(w.dtpBeginningDate->Editor(), Qt::Key_Return);
        EXPECT_FALSE(w.dtpBeginningDate->isAncestorOf(QApplication::focusWidget())) << "statements window";
    });
    printFrom<frmPaymentSummary>(menu("mnuOverCollectionDetail"), [&](frmPaymentSummary& w) {
        keys(w, w.dtpBeginningDate, true, "overall collection");
    });
}

// The additional reports' window is one window however often the main window's item is chosen, and it goes away after
// the items that take it away and stays after the others, whichever window they open.
TEST_F(WaysIntoReportsReview, TheAdditionalReportsWindowStaysOrGoesAsItsItemSays)
{
    ModTOLV::ClientCode = "DEMO";
    frmMain::Default().Item("mnuAdditionalReport")->trigger();
    frmMain::Default().Item("mnuAdditionalReport")->trigger();
    int open = 0;
    for (ui::Form* f : ui::Form::LoadedForms())
        open += qobject_cast<frmAdditionalReports*>(f) != nullptr;
    EXPECT_EQ(open, 1);

    struct Case {
        const char* item;
        bool stays;
    };
    for (const Case& c : {Case{"mnuSummaryDailyCharges", true}, Case{"mnuSummaryDiscount", false},
                          Case{"mnuPersonalSummary", false}, Case{"mnuRevenueSummary", true}}) {
        frmMain::Default().Item("mnuAdditionalReport")->trigger();
        frmAdditionalReports& menu = frmAdditionalReports::Default();
        modals.On<frmReportPeriod>([](frmReportPeriod& w) { support::Click(w.cmdCancel); });
        modals.On<frmReportDateEntry>([](frmReportDateEntry& w) { support::Click(w.cmdOptions[1]); });
        menu.Item(c.item)->trigger();
        EXPECT_EQ(menu.IsLoaded(), c.stays) << c.item;
    }
}

// The period window opened by the additional reports' discount summary, which hides the scope and shows the patient
// type and discount, then by the main window's receivables summary: the second opening shows the scope again and
// neither the patient type nor the discount, as a first opening of the receivables summary does.
TEST_F(WaysIntoReportsReview, ThePeriodWindowShowsEachOpenersOwnOptions)
{
    ModTOLV::ClientCode = "DEMO";
    const auto layoutBy = [this](const std::function<void()>& open) {
        QStringList seen;
        printFrom<frmReportPeriod>(open, [&seen](frmReportPeriod& w) {
            seen = {w.label2[0]->text()};
            for (const auto& [name, box] :
                 std::initializer_list<std::pair<const char*, QWidget*>>{{"scope", w.Frame1},
                                                                         {"class", w.fraBC},
                                                                         {"fees", w.chkWithProf},
                                                                         {"patient type", w.fraPatientType},
                                                                         {"discount", w.FraDiscount},
                                                                         {"cut-off", w.chkCutOff}})
                seen << QStringLiteral("%1 %2").arg(name, box->isVisibleTo(&w) ? "shown" : "hidden");
            support::Click(w.cmdCancel);
        });
        return seen;
    };
    const QStringList receivables = layoutBy(menu("mnuAccountsReceivableSummary"));
    ASSERT_TRUE(receivables.contains(QStringLiteral("scope shown")));
    const QStringList discounts = layoutBy(additional("mnuSummaryDiscount"));
    EXPECT_EQ(discounts.mid(0, 2), (QStringList{"SUMMARY DISCOUNT", "scope hidden"}));
    EXPECT_TRUE(discounts.contains(QStringLiteral("discount shown")));
    EXPECT_EQ(layoutBy(menu("mnuAccountsReceivableSummary")), receivables);
    EXPECT_EQ(layoutBy(menu("mnuSummaryofDiscount")).mid(1), discounts.mid(1));
}

// Each report window opens at the date its kind names, whatever way it is reached, with the workstation's clock and the
// business date apart: the single-date window at the business date, the period window, the
// aging window and the date-range windows at the workstation's date.
TEST_F(WaysIntoReportsReview, EachReportWindowOpensAtTheDateOfItsKindByEveryWay)
{
    ModTOLV::ClientCode = "DEMO";
    const QDate business = lang::CDate(ModTOLV::BusinessDate).date();
    const QDate today = business.addDays(-40);
    support::PinnedClock clock(today);
    const auto period = [](frmReportPeriod& w) -> ui::DatePicker* { return w.dtpPeriod[0]; };
    const auto single = [](frmReportDate& w) -> ui::DatePicker* { return w.dtpReportDate; };
    const auto aging = [](frmAging& w) -> ui::DatePicker* { return w.dtpPeriod[0]; };
    const auto range = [](frmReportDateEntry& w) -> ui::DatePicker* { return w.dtStartDate; };
    EXPECT_EQ(openedAt<frmReportPeriod>(menu("mnuAccountsReceivableSummary"), period), today);
    EXPECT_EQ(openedAt<frmReportPeriod>(additional("mnuSummaryDailyCharges"), period), today);
    EXPECT_EQ(openedAt<frmReportDate>(menu("mnuPaymentSummaryReport"), single), business);
    EXPECT_EQ(openedAt<frmAging>(menu("mnuAgingDetailed(2)"), aging), today);
    EXPECT_EQ(openedAt<frmAging>(additional("mnuARTypeDetailed"), aging), today);
    EXPECT_EQ(openedAt<frmReportDateEntry>(menu("mnuHBPayments"), range), today);
    EXPECT_EQ(openedAt<frmReportDateEntry>(additional("mnuRevenueSummary"), range), today);
}

// A period item chosen while the period window is still open from a modeless item: the program goes on, and what the
// clerk prints then is the report of the item chosen last, as a fresh opening of it prints.
TEST_F(WaysIntoReportsReview, APeriodItemChosenWhileThePeriodWindowIsOpenPrintsItsOwnReport)
{
    const QString fresh = periodPrint("mnuAccountsReceivableSummary");
    ASSERT_FALSE(fresh.isEmpty());
    menu("mnuSpecialProcedues")();
    ASSERT_TRUE(frmReportPeriod::Default().IsLoaded());
    EXPECT_EQ(periodPrint("mnuAccountsReceivableSummary"), fresh);
    if (frmReportPeriod::Default().IsLoaded())
        frmReportPeriod::Default().Unload();
}

} // namespace
