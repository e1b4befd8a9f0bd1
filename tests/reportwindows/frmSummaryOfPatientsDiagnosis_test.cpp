/*
 * Checks the rules behind the monthly diagnosis summary and then two report windows from opening
 * to print. The rule tests call plain functions, without a window. The window tests first register
 * a script for the window, then run the command that opens it; the script fills the window and
 * clicks print, and the recorded parameters are checked once the command has returned.
 */
#include "ReportWindowFixture.h"

#include "platform/ui/DatePicker.h"
#include "reportwindows/frmListOfLumpsumPayments.h"
#include "reportwindows/frmSummaryOfPatientsDiagnosis.h"
#include "support/PinnedClock.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Four digits are too short and five are enough. "12345X" is looked up because its sixth character
// is a letter, while in "123456X" the letter comes seventh and no longer counts.
TEST(DiagnosisSummaryRules, ACodeIsTakenAsTypedWhenLongAndNumericInItsFirstSix)
{
    for (const char* looked : {"1234", "ABC123", "12345X", ""})
        EXPECT_FALSE(diagnosissummary::TakenAsTyped(looked)) << looked;
    for (const char* typed : {"12345", "123456X"})
        EXPECT_TRUE(diagnosissummary::TakenAsTyped(typed)) << typed;
}

// February is tried in a leap year and in a common one, and December must end on the 31st without
// running into the next year.
TEST(DiagnosisSummaryRules, TheMonthRunsFromItsFirstToItsLastDay)
{
    EXPECT_EQ(diagnosissummary::MonthOf(QDate(2028, 2, 10)), std::make_pair(QDate(2028, 2, 1), QDate(2028, 2, 29)));
    EXPECT_EQ(diagnosissummary::MonthOf(QDate(2026, 12, 31)), std::make_pair(QDate(2026, 12, 1), QDate(2026, 12, 31)));
    EXPECT_EQ(diagnosissummary::MonthOf(QDate(2026, 2, 1)), std::make_pair(QDate(2026, 2, 1), QDate(2026, 2, 28)));
}

class UnreachableReports : public ReportWindowTest {
protected:
    // The date picker opens on this day, so the summary covers 02/01/2026 to 02/28/2026.
    support::PinnedClock clock_{QDate(2026, 2, 14)};
};

TEST_F(UnreachableReports, TheDiagnosisSummaryPrintsTheMonthOfTheAccountAndCloses)
{
    layout("SummaryOfPatientWithDiagnosis.rpt");
    exec({"INSERT INTO Build_File..tbCoCompany (AccountNum, Company) VALUES ('ABC123', 'Acme Health')"});
    modals.On<frmSummaryOfPatientsDiagnosis>([&](frmSummaryOfPatientsDiagnosis& w) {
        EXPECT_EQ(w.dtpReportDate->Value(), QDate(2026, 2, 14));
        // Typed in lower case, the code still finds the record stored as ABC123.
        support::Type(w.txtAccount[0], "abc123");
        support::Press(w.txtAccount[0], Qt::Key_Tab);
        EXPECT_EQ(w.txtAccount[1]->text(), "Acme Health");
        // A code not on file is refused; a long numeric one is taken as typed.
        w.txtAccount[0]->clear();
        support::Type(w.txtAccount[0], "1234");
        modals.OnClass("frmCodeList", [](ui::Form& list) { list.Unload(); });
        dialogs.Expect("Account Code does not exist...").WithStyle(ui::vbCritical);
        support::Press(w.txtAccount[0], Qt::Key_Tab);
        EXPECT_EQ(w.focusWidget(), w.txtAccount[0]);
        // The report below receives "12345" alone, so nothing of the refused "1234" may be left in
        // the box.
        support::Type(w.txtAccount[0], "12345");
        support::Click(w.cmdOptions[0]);
        EXPECT_FALSE(w.IsLoaded());
    });
    openers::FindCommand("frmSummaryOfPatientsDiagnosis")({});
    ASSERT_EQ(shows.Records().size(), 1);
    EXPECT_EQ(shows.Records()[0].layoutPath, path("SummaryOfPatientWithDiagnosis.rpt"));
    EXPECT_EQ(shows.Records()[0].parameters, QVariantList({"02/01/2026", "02/28/2026", "12345", "1 Main St."}));
    EXPECT_EQ(shows.Records()[0].caption, "Monthly Summary of Patients With Diagnosis");
    EXPECT_FALSE(shows.Records()[0].showGroupTree);
}

TEST_F(UnreachableReports, TheLumpSumListPassesTheArrangementAndOrderLetters)
{
    layout("ListOfLumpsumPayments.rpt");
    // An index of -1 leaves that group of options as the window opened it, so the first case pins
    // the defaults, D and A.
    const struct {
        int arrangement, order;
        const char* kind;
        const char* direction;
    } cases[] = {{-1, -1, "D", "A"}, {1, 0, "O", "A"}, {2, 1, "C", "D"}, {3, 1, "A", "D"}};
    for (const auto& c : cases) {
        modals.On<frmListOfLumpsumPayments>([&](frmListOfLumpsumPayments& w) {
            if (c.arrangement >= 0)
                support::Click(w.optOption[c.arrangement]);
            if (c.order >= 0)
                support::Click(w.OptReportOrder[c.order]);
            support::Click(w.optOptions[0]);
            EXPECT_FALSE(w.IsLoaded());
        });
        openers::FindCommand("frmListOfLumpsumPayments")({});
        // The records grow with each case, so the latest one belongs to the window just closed.
        EXPECT_EQ(shows.Records().last().parameters, QVariantList({c.kind, c.direction, "1 Main St."}));
        EXPECT_EQ(shows.Records().last().caption, "List Of Lumpsum Payments");
    }
}

} // namespace
