#include "reportwindows/frmReportDateEntry.h"

#include "core/Openers.h"
#include "platform/ui/DatePicker.h"
#include "support/PinnedClock.h"
#include "support/UiTest.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace {

class ReportDateEntry : public support::UiTest {
protected:
    void SetUp() override
    {
        openers::RegisterCommand("StatementRange", [this](const openers::Request& range) {
            range_ = range.startDate + "-" + range.endDate;
        });
    }

    void show(std::function<void(frmReportDateEntry&)> script)
    {
        modals.On<frmReportDateEntry>(std::move(script));
        frmReportDateEntry::Default().FormType = 1;
        frmReportDateEntry::Default().Show(ui::Modal);
    }
    QString range_ = "none";
};

TEST_F(ReportDateEntry, PresetsTodayAndHandsTheRangeBackOnOK)
{
    // The workstation's date, whatever the business date.
    support::PinnedClock clock(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
    show([](frmReportDateEntry& w) {
        EXPECT_EQ(w.dtStartDate->Value(), QDate(2026, 12, 14));
        EXPECT_EQ(w.dtEndDate->Value(), QDate(2026, 12, 14));
        EXPECT_FALSE(w.chkCutOff->isVisible());
        EXPECT_EQ(w.lblTitle->text(), "Enter Report Date");
        EXPECT_FALSE(w.CloseForm);
        // A From date after the To date is passed as it is.
        w.dtStartDate->SetValue(QDate(2026, 12, 20));
        w.dtEndDate->SetValue(QDate(2026, 12, 1));
        support::Click(w.cmdOptions[0]);
    });
    EXPECT_EQ(range_, "12/20/2026-12/01/2026");
    EXPECT_FALSE(frmReportDateEntry::Default().IsLoaded());
}

TEST_F(ReportDateEntry, CancelHandsNothingBackAndSetsCloseForm)
{
    show([](frmReportDateEntry& w) { support::Click(w.cmdOptions[1]); });
    EXPECT_EQ(range_, "none");
    EXPECT_TRUE(frmReportDateEntry::Default().CloseForm);
    EXPECT_FALSE(frmReportDateEntry::Default().IsLoaded());
}

TEST_F(ReportDateEntry, TheReportTypeDoesNotOutliveAUse)
{
    frmReportDateEntry::Default().ReportType = "SOMETHING ELSE";
    show([](frmReportDateEntry& w) { support::Click(w.cmdOptions[1]); });
    EXPECT_EQ(frmReportDateEntry::Default().ReportType, "");
}

} // namespace
