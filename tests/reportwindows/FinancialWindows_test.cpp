/*
 * Drives the finance report windows the way a user does and checks what the report layer was asked
 * to show. Most tests go through the additional-reports menu: a script registered with `modals`
 * runs when the window comes up, clicks and types, and closes the window before the test reads
 * `shows`. Expected messages and nested windows are registered before the click that raises them,
 * because that click does not return until they have been answered. The date-range window prints
 * nothing, so its test reads the dates it hands back instead.
 */
#include "ReportWindowFixture.h"

#include "lookup/frmSearcherFinancial.h"
#include "platform/components/CodeSearch.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Hourglass.h"
#include "reportwindows/frmAdditionalReports.h"
#include "reportwindows/frmDateRangeFinancial.h"
#include "reportwindows/frmReporeRangeFinancial.h"
#include "reportwindows/frmReportPeriodFinancial.h"
#include "support/PinnedClock.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The laboratory, a financial revenue code whose section lists the complete blood count.
class FinancialReports : public ReportWindowTest {
protected:
    // ModTOLV holds the code search outside the fixture, so each test gets a new one bound to its
    // own connection before a window looks up a revenue code or an item.
    void SetUp() override
    {
        ReportWindowTest::SetUp();
        ModTOLV::CodeSearch = std::make_shared<components::clsCodeSearch>();
        ModTOLV::CodeSearch->SetConnection(connection_);
        exec({"INSERT INTO Build_File..tbCoRevenueCode (RevenueID, ItemName, isFinancialReport, RecordStatus) "
              "VALUES ('LB', 'LABORATORY', 1, 'A')",
              "INSERT INTO Build_File..tbCoExam (RevenueID, ExamID, Description) VALUES ('LB', 'CBC', 'COMPLETE "
              "BLOOD COUNT')"});
        // These are the layouts the tests expect to be shown. The missing-layout test deletes two
        // of them again from the same folder.
        layouts({"DailyRevenueChargesGross.rpt", "DailyRevenueChargesGross_WithHBPF.rpt",
                 "DailyRevenueChargesGross_PerItem.rpt", "DailyCollectionReportDetailed.rpt"});
    }

    // The window as the additional-reports window's item opens it.
    template <class Window>
    void open(const char* item, const std::function<void(Window&)>& script)
    {
        // The script has to be in place before `trigger()`, since the window opens and closes
        // inside that call. This is also why scripts may capture the test's locals by reference.
        modals.On<Window>(script);
        openers::FindCommand("mnuAdditionalReport")();
        QAction* action = frmAdditionalReports::Default().Item(item);
        // A failed ASSERT leaves only this helper, not the calling test, which then goes on to its
        // own checks.
        ASSERT_TRUE(action) << item;
        action->trigger();
    }

    // The revenue search with the text typed, answered with its first row.
    void searchLaboratory(frmReporeRangeFinancial& w)
    {
        // The spaces typed around LAB are gone by the time the search window opens, and accepting
        // its row puts the code LB in the box the text was typed into.
        modals.On<frmSearcherFinancial>([](frmSearcherFinancial& search) {
            EXPECT_EQ(search.txtSearch->text(), "LAB");
            support::Click(search.cmdOk);
        });
        support::Type(w.txtSearch, "  LAB ");
        support::Click(w.cmdFind);
    }

    // As a member it pins the day before SetUp runs, so a date the test leaves alone reads
    // 12/10/2026 in the expected parameters.
    support::PinnedClock clock{QDate(2026, 12, 10)};
};

TEST_F(FinancialReports, ProcessWithoutACodeAsksForOneAndOpensTheCodeBox)
{
    open<frmReporeRangeFinancial>("mnuFinancialReport", [&](frmReporeRangeFinancial& w) {
        EXPECT_TRUE(w.chkHBPF->isVisible());
        EXPECT_FALSE(w.optSpec->isChecked());
        EXPECT_FALSE(w.txtSearch->isEnabled());
        EXPECT_FALSE(w.txtItemID->isEnabled());
        dialogs.Expect("Please select Revenue Code before proceed..").WithStyle(ui::vbInformation).WithTitle("Message");
        support::Click(w.cmdOk);
        // The click that raised the message also switches to the specific-code option, which
        // enables the box and the find button that were disabled on opening.
        EXPECT_TRUE(w.optSpec->isChecked());
        EXPECT_TRUE(w.txtSearch->isEnabled());
        EXPECT_TRUE(w.cmdFind->isEnabled());
        EXPECT_EQ(w.focusWidget(), w.txtSearch);
        w.Unload();
    });
    EXPECT_TRUE(shows.Records().isEmpty());
}

TEST_F(FinancialReports, TheOptionsChooseTheFileAndThePositionsWithoutAValueHoldNone)
{
    // The per-item choice outranks HBPF: with both ticked the file is still the PerItem one. It
    // also inserts the item code at position 4, giving seven parameters instead of six.
    const struct {
        bool perItem;
        bool withHBPF;
        const char* file;
        QVariantList rest; // from position 4; QVariant() holds no value
    } cases[] = {
        {false, false, "DailyRevenueChargesGross.rpt", {QVariant(), QVariant()}},
        {false, true, "DailyRevenueChargesGross_WithHBPF.rpt", {QVariant(), QVariant()}},
        {true, false, "DailyRevenueChargesGross_PerItem.rpt", {"CBC", QVariant(), QVariant()}},
        {true, true, "DailyRevenueChargesGross_PerItem.rpt", {"CBC", QVariant(), QVariant()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        open<frmReporeRangeFinancial>("mnuFinancialReport", [&](frmReporeRangeFinancial& w) {
            // The code box is disabled until this option is chosen, so the search can only follow
            // it.
            support::Click(w.optSpec);
            searchLaboratory(w);
            EXPECT_EQ(w.txtSearch->text(), "LB");
            EXPECT_EQ(w.txtDescription->text(), "LABORATORY");
            // An end before the start is printed as it stands.
            w.dptStarDate->SetValue(QDate(2026, 12, 5));
            if (c.perItem) {
                support::Click(w.chkPerItem);
                support::Type(w.txtItemID, "CBC");
                support::Click(w.cmdSearchItem);
                EXPECT_EQ(w.txtItemName->text(), "COMPLETE BLOOD COUNT");
            }
            if (c.withHBPF)
                support::Click(w.chkHBPF);
            support::Click(w.cmdOk);
            EXPECT_TRUE(w.isVisible());
            w.Unload();
        });
        ASSERT_FALSE(shows.Records().isEmpty());
        const report::ShowRecord& shown = shows.Records().last();
        EXPECT_EQ(shown.layoutPath, path(c.file));
        // The start is the day set above and the end is the pinned day; LB is the code the search
        // returned for LAB.
        EXPECT_EQ(shown.parameters.mid(0, 4), QVariantList({"12/05/2026", "LB", "A", "12/10/2026"}));
        // Checked with ASSERT because the loop below indexes up to this size.
        ASSERT_EQ(shown.parameters.size(), 4 + c.rest.size());
        for (qsizetype i = 0; i < c.rest.size(); ++i) {
            // Validity is compared separately because an empty string is a valid QVariant: a
            // position sent as "" instead of no value fails here.
            EXPECT_EQ(shown.parameters[4 + i].isValid(), c.rest[i].isValid()) << i;
            if (c.rest[i].isValid())
                EXPECT_EQ(shown.parameters[4 + i], c.rest[i]);
        }
        EXPECT_EQ(shown.caption, "Daily Income Charges Report - Detailed");
        EXPECT_FALSE(shown.showGroupTree);
    }
}

TEST_F(FinancialReports, PerItemClearedEmptiesTheItemAndAnUnknownItemKeepsTheFocus)
{
    open<frmReporeRangeFinancial>("mnuFinancialReport", [&](frmReporeRangeFinancial& w) {
        support::Click(w.optSpec);
        searchLaboratory(w);
        support::Click(w.chkPerItem);
        support::Type(w.txtItemID, "NOSUCH");
        // Looking up NOSUCH opens the code list. Closing it without a choice leads to the Invalid
        // Code message, and the Tab that started the lookup does not move the focus on.
        modals.OnClass("frmCodeList", [](ui::Form& list) { list.Unload(); });
        dialogs.Expect("Invalid Code").WithStyle(ui::vbOKOnly).WithTitle("");
        support::Press(w.txtItemID, Qt::Key_Tab);
        EXPECT_EQ(w.focusWidget(), w.txtItemID);
        // This second click unticks the box, which disables the item field and drops the rejected
        // text, so NOSUCH cannot reach the report.
        support::Click(w.chkPerItem);
        EXPECT_FALSE(w.txtItemID->isEnabled());
        EXPECT_EQ(w.txtItemID->text(), "");
        EXPECT_EQ(w.txtItemName->text(), "");
        // A station chosen narrows nothing.
        support::Click(w.chkbyStation);
        support::Type(w.txtStationID, "ST01");
        support::Click(w.cmdOk);
        w.Unload();
    });
    ASSERT_EQ(shows.Records().size(), 1);
    EXPECT_EQ(shows.Records()[0].layoutPath, path("DailyRevenueChargesGross.rpt"));
    // Six is the count of the plain report: neither the cleared item nor station ST01 adds a
    // position.
    EXPECT_EQ(shows.Records()[0].parameters.size(), 6);
}

TEST_F(FinancialReports, CashierCollectionAlwaysPrintsUnderTheUsersEmployeeCode)
{
    // The additional-reports window's item hands it no caption: it keeps its own.
    open<frmReportPeriodFinancial>("mnuFinancialCashCollection", [&](frmReportPeriodFinancial& w) {
        EXPECT_EQ(w.windowTitle(), "Form2");
        // The end now lies before the start, which stays at the pinned 12/10; the parameters below
        // carry both dates unswapped.
        w.dptEndDate->SetValue(QDate(2026, 12, 1));
        support::Click(w.cmdOk);
        EXPECT_TRUE(w.isVisible());
        // OK leaves the window open after printing, so the script has to close it.
        support::Click(w.cmdCancel);
    });
    ASSERT_EQ(shows.Records().size(), 1);
    const report::ShowRecord& shown = shows.Records()[0];
    EXPECT_EQ(shown.layoutPath, path("DailyCollectionReportDetailed.rpt"));
    EXPECT_EQ(shown.parameters, QVariantList({"00123", "12/10/2026", "12/01/2026", "", "", "1 Main St.", "", "",
                                              "DEMO GENERAL HOSPITAL"}));
    EXPECT_EQ(shown.caption, "Collection Report - Detailed");
    EXPECT_FALSE(shown.showGroupTree);
}

TEST_F(FinancialReports, TheDateRangeIsHandedBackOnOkOnly)
{
    const openers::Command command = openers::FindCommand("frmDateRangeFinancial");
    ASSERT_TRUE(command);
    // The outer `w` is the default instance the command shows, so its dates can still be read once
    // the window has unloaded.
    frmDateRangeFinancial& w = frmDateRangeFinancial::Default();
    modals.On<frmDateRangeFinancial>([](frmDateRangeFinancial& w) { support::Click(w.cmdcancel); });
    command();
    EXPECT_EQ(w.StartDate(), "");
    EXPECT_EQ(w.EndDate(), "");
    modals.On<frmDateRangeFinancial>([](frmDateRangeFinancial& w) {
        EXPECT_EQ(w.windowTitle(), "Report Generation");
        // Only the start is changed, to a day after the end: 12/20 and 12/10 come back as entered.
        w.dtStart->SetValue(QDate(2026, 12, 20));
        support::Click(w.cmdok);
    });
    command();
    EXPECT_FALSE(w.IsLoaded());
    EXPECT_EQ(w.StartDate(), "12/20/2026");
    EXPECT_EQ(w.EndDate(), "12/10/2026");
    // Cancelled later, the window keeps nothing of the earlier caller.
    modals.On<frmDateRangeFinancial>([](frmDateRangeFinancial& w) { support::Click(w.cmdcancel); });
    // Without clearing on cancel, the 12/20 accepted by the previous call would still be returned
    // here.
    command();
    EXPECT_EQ(w.StartDate(), "");
}

// Both finance windows prepare their reports under the normal pointer: the engine's message about a
// missing layout comes up with no hourglass behind it.
TEST_F(FinancialReports, ALayoutMissingIsToldWithoutTheHourglass)
{
    // Call it just before the click on OK: it deletes the layout and queues the expected message.
    // The pointer is tested while the message is showing, since a check after the click would miss
    // an hourglass that had been removed by then.
    const auto missing = [this](const QString& file) {
        QFile::remove(folder_.filePath(file));
        dialogs.Expect("Please contact IT Department for update. Reference (File not found. " + path(file) + ")")
            .WhileShown([] { EXPECT_FALSE(ui::Hourglass::Active()); });
    };
    open<frmReporeRangeFinancial>("mnuFinancialReport", [&](frmReporeRangeFinancial& w) {
        support::Click(w.optSpec);
        searchLaboratory(w);
        missing("DailyRevenueChargesGross.rpt");
        support::Click(w.cmdOk);
        // A failed print leaves the window open, as a successful one does.
        EXPECT_TRUE(w.isVisible());
        w.Unload();
    });
    open<frmReportPeriodFinancial>("mnuFinancialCashCollection", [&](frmReportPeriodFinancial& w) {
        missing("DailyCollectionReportDetailed.rpt");
        support::Click(w.cmdOk);
        EXPECT_TRUE(w.isVisible());
        w.Unload();
    });
    // Neither failed attempt counts as a report shown.
    EXPECT_TRUE(shows.Records().isEmpty());
}

} // namespace
