/*
 * Checks what two receivable windows hand to their reports: the unpaid bills by period and the
 * monthly summary. Each test opens its window by menu command, fills it in from a script and reads
 * the layout, parameters and caption from a ShowRecorder. No page is rendered, so the checks end
 * at the values passed.
 */
#include "ArReportsFixture.h"

#include "arreports/frmMonthlySummaryOfAR.h"
#include "arreports/frmUnpaidBills_byPeriod.h"
#include "platform/report/ShowRecorder.h"
#include "platform/ui/DatePicker.h"
#include "support/PinnedClock.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

class UnpaidBillsByPeriod : public ArReportsTest {
protected:
    // The handler is registered before the command runs, because the command shows the window and
    // the script works on it during that call. A window still loaded after the script is unloaded
    // here.
    void open(std::function<void(frmUnpaidBills_byPeriod&)> script)
    {
        modals.On<frmUnpaidBills_byPeriod>([script](frmUnpaidBills_byPeriod& w) {
            script(w);
            if (w.IsLoaded())
                w.Unload();
        });
        openers::FindCommand("mnuUnpaidBillsbyPeriod")();
    }
};

TEST_F(UnpaidBillsByPeriod, OneCompanyReadsTheCollectionHeadAnewAndAllCompaniesTheDatesAlone)
{
    report::ShowRecorder shows;
    open([this](frmUnpaidBills_byPeriod& w) {
        EXPECT_TRUE(w.optOption[1]->isChecked());
        EXPECT_EQ(w.lblTitle->text(), "Statement of Accounts");
        w.dtpEndingDate->SetValue(QDate(2026, 12, 31));
        // The picker does not go past 12/10/2026: setting 12/31 leaves it on 12/10.
        EXPECT_EQ(w.dtpEndingDate->Value(), QDate(2026, 12, 10));
        // A beginning after the ending is passed as chosen.
        w.dtpEndingDate->SetValue(QDate(2026, 9, 1));
        enter(w.txtAccount[0], "C0002");
        // The certified-by box is checked but reaches neither report.
        enter(w.txtCollector[0], "HD01");
        support::Click(w.optOptions[0]);
        EXPECT_TRUE(w.IsLoaded());
        // The name is changed while the window stays open, between two prints. The second print
        // must carry the new name, which shows that it is read at each print and not kept from the
        // opening.
        exec({"UPDATE Billing..tbTolvHeadInfo SET CollectionHead = 'NEW HEAD'"});
        support::Click(w.chkConsolidate);
        support::Click(w.optOptions[0]);
        // Choosing all companies clears the account but leaves the consolidation checked, so the
        // third print uses the consolidated company summary.
        support::Click(w.optOption[0]);
        EXPECT_EQ(w.txtAccount[0]->text(), "");
        support::Click(w.optOptions[0]);
    });
    ASSERT_EQ(shows.Records().size(), 3);
    // The name is taken from the record itself, so the comparison below does not test its value.
    // The second record's "NEW HEAD" does that.
    const QString head = shows.Records()[0].parameters.value(6).toString();
    EXPECT_TRUE(shows.Records()[0].layoutPath.endsWith("\\UnpaidBills_byPeriod.rpt"));
    EXPECT_EQ(shows.Records()[0].parameters, (QVariantList{"12/10/2026", "09/01/2026", "C0002", "Rizal Ave.",
                                                           "KALINGA MEDICAL CARE (HMO)", "SANTOS, ANA", head}));
    EXPECT_EQ(shows.Records()[0].caption, "");
    EXPECT_TRUE(shows.Records()[1].layoutPath.endsWith("\\UnpaidBills_byPeriodConsolidated.rpt"));
    EXPECT_EQ(shows.Records()[1].parameters[6], "NEW HEAD");
    EXPECT_TRUE(shows.Records()[2].layoutPath.endsWith("\\UnpaidBills_CompanySummaryConsolidated.rpt"));
    EXPECT_EQ(shows.Records()[2].parameters, (QVariantList{"12/10/2026", "09/01/2026", "Rizal Ave."}));
    EXPECT_EQ(shows.Records()[2].caption, "Unpaid Bills by Period");
    EXPECT_FALSE(shows.Records()[2].showGroupTree);
}

TEST_F(ArReportsTest, MonthlySummaryPassesTheAmountAsItsTextBegins)
{
    support::PinnedClock clock(QDateTime(QDate(2027, 1, 4), QTime(9, 0)));
    report::ShowRecorder shows;
    // The amount is read up to the first character that cannot belong to a number: an empty box
    // gives 0, "1,500.00" stops at its comma and gives 1, and "2500.75" is read whole.
    for (const char* amount : {"", "1,500.00", "2500.75"}) {
        modals.On<frmMonthlySummaryOfAR>([amount](frmMonthlySummaryOfAR& w) {
            EXPECT_EQ(w.label2[0]->text(), "Monthly Summary of AR");
            EXPECT_FALSE(w.dtpPeriod[0]->isHidden());
            // The workstation's date, with no upper limit.
            EXPECT_EQ(w.dtpPeriod[1]->Value(), QDate(2027, 1, 4));
            w.dtpPeriod[0]->SetValue(QDate(2026, 9, 1));
            support::Type(w.txtPhilhealth, amount);
            support::Click(w.cmdOptions[0]);
            // Unlike the window by period, this one closes itself after printing, so the script
            // does not unload it.
            EXPECT_FALSE(w.IsLoaded());
        });
        openers::FindCommand("mnuMonthlySummaryOfUnpaidBills")();
    }
    ASSERT_EQ(shows.Records().size(), 3);
    // The ending date is passed with the time 23:59:59.99, so that the period takes in the whole
    // of its last day.
    EXPECT_EQ(shows.Records()[0].parameters,
              (QVariantList{"09/01/2026", "01/04/2027 23:59:59.99", "Rizal Ave.", 0.0, "Santos, Ana"}));
    EXPECT_EQ(shows.Records()[1].parameters[3], 1.0);
    EXPECT_EQ(shows.Records()[2].parameters[3], 2500.75);
    EXPECT_EQ(shows.Records()[0].caption, "Monthly Summary of Charges");
    EXPECT_FALSE(shows.Records()[0].showGroupTree);
}

} // namespace
