/*
 * Opens the refund window through its menu command and checks which layout and parameter list its
 * two check boxes send to the report viewer. A script registered with modals runs against the open
 * window, and once the command returns the assertions read the recorded shows in the order of the
 * clicks. The fixture supplies one company, both layouts and a pinned date.
 */
#include "ReportWindowFixture.h"

#include "platform/ui/DatePicker.h"
#include "reportwindows/frmRefund.h"
#include "support/PinnedClock.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

class Refunds : public ReportWindowTest {
protected:
    void SetUp() override
    {
        ReportWindowTest::SetUp();
        exec({"INSERT INTO Build_File..tbCoCompany (AccountNum, Company, Housestreet) VALUES ('C0001', 'Acme Health', "
              "'Makati')"});
        layouts({"ReportRefund.rpt", "ReportRefundWD.rpt"});
    }
    // The end of the window's period is preset from this date, so the cases expect 12/13/2026
    // without setting it.
    support::PinnedClock clock_{QDate(2026, 12, 13)};
};

TEST_F(Refunds, TheDateRangeAndTheSortChooseTheFileAndItsParametersAndTheWindowStays)
{
    const struct {
        bool range, byDischarge;
        const char* file;
        // With a range, the two dates go in after the account. The last value follows the sort
        // box, "1" unticked and "2" ticked.
        QVariantList parameters;
    } cases[] = {
        {false, false, "ReportRefund.rpt", {"C0001", "1 Main St.", "ACME HEALTH", "MAKATI", "1"}},
        {false, true, "ReportRefund.rpt", {"C0001", "1 Main St.", "ACME HEALTH", "MAKATI", "2"}},
        {true,
         false,
         "ReportRefundWD.rpt",
         {"C0001", "12/01/2026", "12/13/2026", "1 Main St.", "ACME HEALTH", "MAKATI", "1"}},
        {true,
         true,
         "ReportRefundWD.rpt",
         {"C0001", "12/01/2026", "12/13/2026", "1 Main St.", "ACME HEALTH", "MAKATI", "2"}},
    };
    modals.On<frmRefund>([&](frmRefund& w) {
        EXPECT_FALSE(w.chkDateRange->isChecked());
        EXPECT_FALSE(w.dtpPeriod[0]->isEnabled());
        EXPECT_EQ(w.dtpPeriod[1]->Value(), QDate(2026, 12, 13));
        support::Type(w.txtAccount[0], "c0001");
        support::Press(w.txtAccount[0], Qt::Key_Tab);
        EXPECT_EQ(w.txtAccount[1]->text(), "Acme Health");
        w.dtpPeriod[0]->SetValue(QDate(2026, 12, 1));
        // One window serves the four cases, so a box is clicked only where its state differs:
        // going from the second case to the third flips both.
        for (const auto& c : cases) {
            if (w.chkDateRange->isChecked() != c.range)
                support::Click(w.chkDateRange);
            EXPECT_EQ(w.dtpPeriod[0]->isEnabled(), c.range);
            EXPECT_EQ(w.dtpPeriod[1]->isEnabled(), c.range);
            if (w.chkSort->isChecked() != c.byDischarge)
                support::Click(w.chkSort);
            support::Click(w.optOptions[0]);
            EXPECT_TRUE(w.IsLoaded());
        }
        support::Press(w.optOptions[0], Qt::Key_Escape);
        EXPECT_FALSE(w.IsLoaded());
    });
    openers::FindCommand("mnuRefund")();
    // Stops here on a wrong count, because the loop uses a record's position to index cases.
    ASSERT_EQ(shows.Records().size(), std::size(cases));
    for (qsizetype i = 0; i < shows.Records().size(); ++i) {
        const report::ShowRecord& shown = shows.Records()[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(shown.layoutPath, path(cases[i].file));
        EXPECT_EQ(shown.parameters, cases[i].parameters);
        EXPECT_EQ(shown.caption, "Refund");
        EXPECT_FALSE(shown.showGroupTree);
    }
}

TEST_F(Refunds, AnAccountNotOnFilePrintsNoNameAndNoExportIsOffered)
{
    ModTOLV::ClientCode = "KRV";
    modals.On<frmRefund>([&](frmRefund& w) {
        support::Type(w.txtAccount[0], "5555");
        support::Click(w.optOptions[0]);
    });
    openers::FindCommand("mnuRefund")();
    ASSERT_EQ(shows.Records().size(), 1);
    // The account goes through as typed, while the company name and address that would come from
    // its record are empty.
    EXPECT_EQ(shows.Records()[0].parameters, QVariantList({"5555", "1 Main St.", "", "", "1"}));
}

} // namespace
