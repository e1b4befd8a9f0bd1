/*
 * Covers the income report window in its two uses: opened from main-window items, where it stays
 * modeless and prints for a period, and opened from the additional reports, where it runs modally
 * and adds a business class. The modeless tests call the command and then work on the default
 * window; the modal one must register its script first. In both, a click on OK sends a record to
 * shows, and the tests read the last one.
 */
#include "ReportWindowFixture.h"

#include "platform/ui/DatePicker.h"
#include "reportwindows/frmAdditionalReports.h"
#include "reportwindows/frmRepPeriod.h"
#include "support/PinnedClock.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

class IncomeOfAllCompanies : public ReportWindowTest {
protected:
    void SetUp() override
    {
        ReportWindowTest::SetUp();
        exec({"INSERT INTO Build_File..tbCoBusinessClass (Code, Description) VALUES ('HMO', 'HEALTH PLANS')"});
        layouts({"IncomeAll_Inpatient.rpt", "IncomeAll_Inpatient_Summary.rpt", "IncomeAll_Outpatient_Summary.rpt",
                 "IncomeAll_patient_Summary.rpt"});
    }
    // Both ends of the period start at this date, and it is also the latest end the window
    // accepts.
    support::PinnedClock clock_{QDate(2026, 12, 13)};
};

TEST_F(IncomeOfAllCompanies, EachMainWindowKindPrintsItsReportAndTheWindowCloses)
{
    const QString today = "12/13/2026";
    const struct {
        const char* item;
        const char* file;
        bool groupTree;
    } cases[] = {
        {"mnuIncomeInDetailed", "IncomeAll_Inpatient.rpt", false},
        {"mnuIncomeInSummary", "IncomeAll_Inpatient_Summary.rpt", false},
        {"mnuIncomeOutSummary", "IncomeAll_Outpatient_Summary.rpt", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        openers::FindCommand(c.item)();
        // OK unloads the window, so the default instance is looked up again after each command.
        frmRepPeriod& w = frmRepPeriod::Default();
        ASSERT_TRUE(w.Visible());
        EXPECT_FALSE(w.Frame1->isVisible());
        EXPECT_FALSE(w.fraBC->isVisible());
        EXPECT_EQ(w.label2[0]->text(), "");
        EXPECT_EQ(w.label2[2]->text(), "INCOME REPORT");
        support::Click(w.cmdOK);
        EXPECT_FALSE(w.IsLoaded());
        // Records pile up over the cases, so the newest one belongs to the click just made.
        const report::ShowRecord& shown = shows.Records().last();
        EXPECT_EQ(shown.layoutPath, path(c.file));
        EXPECT_EQ(shown.parameters, QVariantList({today, today, "DEMO GENERAL HOSPITAL", "1 Main St."}));
        EXPECT_EQ(shown.caption, "Income Report");
        EXPECT_EQ(shown.showGroupTree, c.groupTree);
    }
}

TEST_F(IncomeOfAllCompanies, ASecondItemOnlyChangesTheKindOfTheOpenWindow)
{
    // The first command leaves the window open, and the second must reuse it: the layout printed
    // becomes the summary's, while the start date set in between survives.
    openers::FindCommand("mnuIncomeInDetailed")();
    frmRepPeriod& w = frmRepPeriod::Default();
    w.dtpPeriod[0]->SetValue(QDate(2026, 12, 1));
    openers::FindCommand("mnuIncomeOutSummary")();
    EXPECT_EQ(w.dtpPeriod[0]->Value(), QDate(2026, 12, 1));
    support::Click(w.cmdOK);
    EXPECT_EQ(shows.Records().last().layoutPath, path("IncomeAll_Outpatient_Summary.rpt"));
    EXPECT_EQ(shows.Records().last().parameters.value(0), "12/01/2026");
}

TEST_F(IncomeOfAllCompanies, ThePeriodEndsByTodayAndStartsByItsEnd)
{
    // Against a today of 12/13/2026, the second case ends one day late and the third starts a day
    // after its end. The fourth crosses a year: as MM/dd/yyyy text 12/20/2025 would sort after
    // 01/05/2026, so accepting it needs a comparison of dates.
    const struct {
        QDate start, end;
        bool refused;
    } cases[] = {
        {QDate(2026, 12, 13), QDate(2026, 12, 13), false},
        {QDate(2026, 12, 13), QDate(2026, 12, 14), true},
        {QDate(2026, 12, 12), QDate(2026, 12, 11), true},
        {QDate(2025, 12, 20), QDate(2026, 1, 5), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start.toString().toStdString());
        // Counted for each case, since a refusal must add no record and an accepted period exactly
        // one.
        const qsizetype before = shows.Records().size();
        openers::FindCommand("mnuIncomeInSummary")();
        frmRepPeriod& w = frmRepPeriod::Default();
        w.dtpPeriod[0]->SetValue(c.start);
        w.dtpPeriod[1]->SetValue(c.end);
        if (c.refused)
            dialogs.Expect("Invalid Report Period...").WithStyle(ui::vbOKOnly).WithTitle("");
        support::Click(w.cmdOK);
        EXPECT_EQ(w.IsLoaded(), c.refused);
        EXPECT_EQ(shows.Records().size(), before + (c.refused ? 0 : 1));
        // A refused period leaves the window open with its dates, so it is unloaded before the
        // next case opens it.
        w.Unload();
    }
}

TEST_F(IncomeOfAllCompanies, TheAdditionalReportsKindTakesTheClassBoxWhateverTheScopeShows)
{
    const struct {
        const char* name;
        std::function<void(frmRepPeriod&)> script;
        // Expected as the third parameter. "hmo" becomes "HMO" and finds its description, and
        // choosing ALL afterwards hides the box without emptying it, so "HMO" is still passed.
        // "12" has no class row and passes unchanged.
        const char* businessClass;
    } cases[] = {
        {"scope never touched", [](frmRepPeriod&) {}, ""},
        {"class picked, then ALL",
         [](frmRepPeriod& w) {
             support::Click(w.optCompany);
             EXPECT_TRUE(w.fraBC->isVisible());
             support::Type(w.txtAccount[3], "hmo");
             support::Press(w.txtAccount[3], Qt::Key_Tab);
             EXPECT_EQ(w.txtAccount[2]->text(), "HEALTH PLANS");
             support::Click(w.optAll);
             EXPECT_FALSE(w.fraBC->isVisible());
         },
         "HMO"},
        {"a number taken as typed",
         [](frmRepPeriod& w) {
             support::Click(w.optCompany);
             support::Type(w.txtAccount[3], "12");
             support::Press(w.txtAccount[3], Qt::Key_Tab);
         },
         "12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Registered before the item is triggered, because the window is modal here and the
        // trigger returns only after it has closed.
        modals.On<frmRepPeriod>([&](frmRepPeriod& w) {
            EXPECT_TRUE(w.Frame1->isVisible());
            EXPECT_FALSE(w.optAll->isChecked());
            EXPECT_FALSE(w.optCompany->isChecked());
            c.script(w);
            support::Click(w.cmdOK);
            EXPECT_FALSE(w.IsLoaded());
        });
        // JELTO's additional reports, Income of All Companies, [Inpatient & Outpatient] Income.
        ModTOLV::ClientCode = "JELTO";
        openers::FindCommand("mnuAdditionalReport")();
        frmAdditionalReports::Default().Item("mnuInOutIncome")->trigger();
        const report::ShowRecord& shown = shows.Records().last();
        EXPECT_EQ(shown.layoutPath, path("IncomeAll_patient_Summary.rpt"));
        EXPECT_EQ(shown.parameters, QVariantList({"12/13/2026", "12/13/2026", c.businessClass}));
        EXPECT_TRUE(shown.showGroupTree);
    }
}

} // namespace
