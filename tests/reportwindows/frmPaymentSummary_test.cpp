/*
 * Tests the collection reports' period rules and the two windows that ask for a period. The preset
 * and check functions are first tried alone with explicit dates; the window tests then show the
 * same rules at work behind the date options and the print button. The overall report's window is
 * reached after its command has returned, while the payment summary and the collector area are
 * driven by modal scripts. A refused period gives a message, keeps the window open and prints
 * nothing.
 */
#include "ReportWindowFixture.h"

#include "platform/ui/DatePicker.h"
#include "platform/ui/MaskedEdit.h"
#include "reportwindows/frmPaymentSummary.h"
#include "reportwindows/frmReportCollectorArea.h"
#include "support/PinnedClock.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using paymentsummary::PeriodFault;
using paymentsummary::PresetDates;

// The codes run from "1" to "5": with today at 12/13/2026, "2" starts on 12/01, "3" on 12/07 and
// "4" on today itself, while "1" and "5" both start on 01/01.
TEST(PaymentSummaryPeriods, PresetsFollowTodayAndStopAtTheBusinessDate)
{
    const QDate today(2026, 12, 13);
    const struct {
        // The business date is an upper limit on both ends. With 11/30/2026, the start of 12/01 is
        // brought back to 11/30 as well. With 01/04/2027 the year's end of 12/31/2026 lies below
        // the limit and stands.
        const char* code;
        QDate business;
        QDate begin, end;
    } cases[] = {
        {"1", today, QDate(2026, 1, 1), today},
        {"2", today, QDate(2026, 12, 1), today},
        {"3", today, QDate(2026, 12, 7), today},
        {"4", today, today, today},
        {"5", today, QDate(2026, 1, 1), today},
        // A business date of another month: the month's end, brought back to the business date.
        {"2", QDate(2026, 11, 30), QDate(2026, 11, 30), QDate(2026, 11, 30)},
        {"1", QDate(2027, 1, 4), QDate(2026, 1, 1), QDate(2026, 12, 31)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.business.toString().toStdString());
        EXPECT_EQ(PresetDates(c.code, today, c.business), std::make_pair(c.begin, c.end));
    }
    // An unknown code gives no dates at all, which is different from a pair of empty dates.
    EXPECT_FALSE(PresetDates("6", today, today));
}

// An empty text means that the period is accepted, and a message says why it is refused. A period
// that is still running may end early: 05/15/2026 is accepted for a month when today is 05/20, but
// refused in December, when May is over. Likewise a year may end on 06/30 in 2026 but not in 2025.
TEST(PaymentSummaryPeriods, EachKindHasItsRules)
{
    const QDate today(2026, 12, 13);
    const QDate may(2026, 5, 20);
    // For code "3", 12/07 to 12/13 is seven days counting both ends and passes, while 12/06 makes
    // eight and is refused. The 2024 case needs a leap year's 29 February as the month's last day.
    // Code "5" takes a span of years without complaint.
    const struct {
        const char* code;
        QDate begin, end, today;
        const char* fault;
    } cases[] = {
        {"3", QDate(2026, 12, 7), today, today, ""},
        {"3", QDate(2026, 12, 6), today, today, "Date difference should not be greater than 7 days."},
        {"3", QDate(2026, 12, 14), today, today, "Start Date should not be greater than End date."},
        {"2", QDate(2025, 5, 1), QDate(2026, 5, 31), today, ""},
        {"2", QDate(2026, 5, 1), QDate(2026, 5, 15), may, ""},
        {"2", QDate(2026, 5, 1), QDate(2026, 5, 15), today, "End Date should be last day of the month."},
        {"2", QDate(2024, 2, 1), QDate(2024, 2, 29), today, ""},
        {"2", QDate(2026, 4, 2), QDate(2026, 5, 31), today, "Start Date and End Date should be of the same month."},
        {"1", QDate(2026, 1, 1), QDate(2026, 6, 30), today, ""},
        {"1", QDate(2025, 1, 1), QDate(2025, 6, 30), today,
         "End Date should be the last date of the year (Ex. 12/31/2003)."},
        {"1", QDate(2026, 1, 2), QDate(2026, 6, 30), today,
         "Start Date should be the beginning of the year (Ex. 01/01/2003)."},
        {"4", today, today, today, ""},
        {"4", QDate(2026, 12, 12), today, today, "Start Date and End Date should be of the same day."},
        {"5", QDate(2020, 3, 3), today, today, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.begin.toString().toStdString());
        EXPECT_EQ(PeriodFault(c.code, c.begin, c.end, c.today), QString(c.fault));
    }
    // No preset applied: the check fails without a message.
    EXPECT_FALSE(PeriodFault("", today, today, today));
}

class PaymentSummary : public ReportWindowTest {
protected:
    void SetUp() override
    {
        ReportWindowTest::SetUp();
        // Equal to the pinned today, so the business date does not cut any preset short in the
        // window tests.
        ModTOLV::BusinessDate = "12/13/2026";
    }
    support::PinnedClock clock_{QDate(2026, 12, 13)};
};

TEST_F(PaymentSummary, TheOverallReportOpensMonthlyAndRefusesABrokenPeriod)
{
    layout("OverAllCollection.rpt");
    openers::FindCommand("mnuOverCollectionDetail")();
    // The command returns while the window is still up, so it is reached through its default
    // instance and not through a modal script.
    frmPaymentSummary& w = frmPaymentSummary::Default();
    EXPECT_EQ(w.lblTitle->text(), "Over All Collection Report");
    EXPECT_EQ(w.dtpBeginningDate->Value(), QDate(2026, 12, 1));
    EXPECT_EQ(w.dtpEndingDate->Value(), QDate(2026, 12, 13));
    EXPECT_TRUE(w.optOption[0]->isChecked());
    EXPECT_FALSE(w.txtAccount[0]->isEnabled());

    // The options count from 0 and the preset codes from 1, so optDate[2] applies "3" and
    // optDate[3] below applies "4", the value printed last.
    support::Click(w.optDate[2]);
    EXPECT_EQ(w.dtpBeginningDate->Value(), QDate(2026, 12, 7));
    // One day earlier than the preset allows, which is enough to break the rule when printing.
    w.dtpBeginningDate->SetValue(QDate(2026, 12, 6));
    dialogs.Expect("Date difference should not be greater than 7 days.")
        .WithStyle(ui::vbCritical)
        .WithTitle("Warning!!!");
    support::Click(w.optOptions[0]);
    EXPECT_TRUE(w.IsLoaded());
    EXPECT_TRUE(shows.Records().isEmpty());

    // Applying another preset rewrites both dates, which also clears the broken period, so the
    // next print goes through.
    support::Click(w.optDate[3]);
    support::Click(w.chkPF);
    support::Click(w.optOptions[0]);
    // This report closes its window once printed, unlike the payment summary below.
    EXPECT_FALSE(w.IsLoaded());
    ASSERT_EQ(shows.Records().size(), 1);
    EXPECT_EQ(shows.Records()[0].layoutPath, path("OverAllCollection.rpt"));
    EXPECT_EQ(shows.Records()[0].parameters,
              QVariantList({"12/13/2026", "12/13/2026", "1", "DEMO GENERAL HOSPITAL", "1 Main St.", "4"}));
    EXPECT_EQ(shows.Records()[0].caption, "Over All Collection Detailed Report");
    EXPECT_TRUE(shows.Records()[0].showGroupTree);
}

TEST_F(PaymentSummary, ThePaymentSummaryPrintsTheAccountAndStaysOpen)
{
    layout("PaymentReport.rpt");
    exec({"INSERT INTO Build_File..tbCoCompany (AccountNum, Company, Housestreet) VALUES ('1234', 'Acme Health', "
          "'Makati')"});
    modals.On<frmPaymentSummary>([](frmPaymentSummary& w) {
        EXPECT_TRUE(w.chkPersonal->isVisible());
        // The window opens on a specific account here, so the account number can be typed straight
        // away.
        EXPECT_TRUE(w.optOption[1]->isChecked());
        support::Type(w.txtAccount[0], "1234");
        support::Click(w.optOptions[0]);
        // The switch to all accounts empties the account parameter and turns the seventh from "N"
        // to "Y".
        support::Click(w.optOption[0]);
        support::Click(w.optOptions[0]);
        EXPECT_TRUE(w.IsLoaded());
    });
    openers::FindCommand("mnuPaymentReport")();
    ASSERT_EQ(shows.Records().size(), 2);
    EXPECT_EQ(shows.Records()[0].parameters, QVariantList({"1234", "1 Main St.", "12/13/2026", "12/13/2026",
                                                           "ACME HEALTH", "MAKATI", "N", "N", "CLERK, ANA"}));
    EXPECT_EQ(shows.Records()[0].caption, "");
    EXPECT_EQ(shows.Records()[1].parameters.value(0), "");
    EXPECT_EQ(shows.Records()[1].parameters.value(6), "Y");
}

TEST_F(PaymentSummary, TheCollectorAreaRefusesAPeriodBeyondTodayAndResetsTheLimit)
{
    layout("CollectorsAssignedArea.rpt");
    modals.On<frmReportCollectorArea>([this](frmReportCollectorArea& w) {
        // One day past the pinned today, the smallest step that makes the period invalid.
        w.dtpPeriod[1]->SetValue(QDate(2026, 12, 14));
        dialogs.Expect("Invalid Report Period...").WithStyle(ui::vbOKOnly);
        support::Click(w.cmdOK);
        EXPECT_TRUE(w.IsLoaded());
        w.dtpPeriod[1]->SetValue(QDate(2026, 12, 13));
        // More than a year before the ending date and still accepted, as this window checks
        // against today and not against the length of the period.
        w.dtpPeriod[0]->SetValue(QDate(2025, 12, 1));
        support::Type(w.txtBalanceLimit, "5000");
        support::Click(w.cmdOK);
        EXPECT_FALSE(w.IsLoaded());
    });
    openers::FindCommand("mnuCollectorsArea")();
    ASSERT_EQ(shows.Records().size(), 1);
    // The limit typed as text arrives as the number 5000.0, while the dates stay texts.
    EXPECT_EQ(shows.Records()[0].parameters, QVariantList({"12/01/2025", "12/13/2026", "", 5000.0, "1 Main St."}));
    EXPECT_EQ(shows.Records()[0].caption, "Schedule of Collection");
}

} // namespace
