#include "platform/ui/DatePicker.h"
#include "support/PinnedClock.h"
#include "support/QtPrinters.h"

#include <QDateTimeEdit>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

TEST(DatePicker, CheckBoxMakesTheValueOptional)
{
    support::PinnedClock clock(QDate(2026, 12, 14));
    ui::DatePicker picker;
    EXPECT_EQ(picker.Value(), QDate(2026, 12, 14)) << "starts on the workstation's today";
    picker.SetCustomFormat(QStringLiteral("MM/dd/yyyy"));
    EXPECT_EQ(picker.Editor()->text(), QStringLiteral("12/14/2026"));

    QSignalSpy changes(&picker, &ui::DatePicker::Change);
    picker.SetCheckBox(true);
    picker.SetValue(QDate());
    EXPECT_EQ(picker.Value(), QDate());
    EXPECT_FALSE(picker.Checked());
    picker.SetValue(QDate(2026, 1, 31));
    EXPECT_TRUE(picker.Checked());
    EXPECT_EQ(picker.Value(), QDate(2026, 1, 31));
    EXPECT_GE(changes.count(), 2);

    picker.SetCheckBox(false);
    picker.SetValue(QDate());
    EXPECT_EQ(picker.Value(), QDate(2026, 1, 31)) << "without a check box there is always a date";
}

TEST(DatePicker, TimePicker)
{
    support::PinnedClock clock(QDateTime(QDate(2026, 12, 14), QTime(14, 30, 5)));
    ui::DatePicker picker;
    picker.SetFormat(ui::DatePicker::dtpTime);
    EXPECT_EQ(picker.Time(), QTime(14, 30, 5));
    EXPECT_EQ(picker.Editor()->text(), QStringLiteral("2:30:05 PM"));
    picker.SetTime(QTime(8, 0));
    EXPECT_EQ(picker.Time(), QTime(8, 0));
    EXPECT_EQ(picker.Value(), QDate(2026, 12, 14)) << "the date part stays";
}

} // namespace
