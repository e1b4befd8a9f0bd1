/*
 * Checks the date picker first alone, through its setters, and then as a clerk types into it on a
 * form. The form holds a full date, a month and a year picker between two plain boxes; the
 * fixture's typeInto reaches a picker by Tab from the widget before it and sends the keys. Tests
 * then compare the stored date, the focus and any message shown. Messages must be announced to the
 * fixture's dialogs before the key that raises them, and the pinned clock supplies the starting
 * date.
 */
#include "platform/ui/DatePicker.h"
#include "platform/ui/Form.h"
#include "support/PinnedClock.h"
#include "support/QtPrinters.h"
#include "support/UiTest.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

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
    // Without a date the check box is off; setting a date below turns it on by itself.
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
    // The time comes from the pinned clock as well, so it can be compared to the second.
    EXPECT_EQ(picker.Time(), QTime(14, 30, 5));
    EXPECT_EQ(picker.Editor()->text(), QStringLiteral("2:30:05 PM"));
    picker.SetTime(QTime(8, 0));
    EXPECT_EQ(picker.Time(), QTime(8, 0));
    EXPECT_EQ(picker.Value(), QDate(2026, 12, 14)) << "the date part stays";
}

// A box, then a picker in the program's form, a month picker, a year picker and a box after them.
class frmDates : public ui::Form, public ui::DefaultInstance<frmDates> {
public:
    // Guarded pointers: each turns null when its widget is destroyed.
    QPointer<QLineEdit> txtBefore;
    QPointer<ui::DatePicker> dtpDate;
    QPointer<ui::DatePicker> dtpMonth;
    QPointer<ui::DatePicker> dtpYear;
    QPointer<QLineEdit> txtAfter;

protected:
    void BuildControls() override
    {
        // Qt's default Tab order follows the order in which children are created, and typeInto
        // relies on it, so the pickers must stay in this sequence.
        auto* layout = new QVBoxLayout(this);
        txtBefore = new QLineEdit(this);
        dtpDate = new ui::DatePicker(this);
        dtpDate->SetCustomFormat(QStringLiteral("MM/dd/yyyy"));
        dtpMonth = new ui::DatePicker(this);
        dtpMonth->SetCustomFormat(QStringLiteral("MM/yyyy"));
        dtpYear = new ui::DatePicker(this);
        dtpYear->SetCustomFormat(QStringLiteral("yyyy"));
        txtAfter = new QLineEdit(this);
        // The explicit list type turns guarded pointers of different widget classes into plain
        // QWidget pointers that one loop can take.
        for (QWidget* w : std::initializer_list<QWidget*>{txtBefore, dtpDate, dtpMonth, dtpYear, txtAfter})
            layout->addWidget(w);
    }
};

class DateTyping : public support::UiTest {
protected:
    void SetUp() override { w.Show(); }
    // Tabs into the picker from the box before it and types the keys.
    void typeInto(ui::DatePicker* picker, const QString& keys)
    {
        support::Focus(picker == w.dtpDate    ? static_cast<QWidget*>(w.txtBefore)
                       : picker == w.dtpMonth ? w.dtpDate->Editor()
                                              : w.dtpMonth->Editor());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // A failed ASSERT returns from this helper only; the calling test carries on.
        ASSERT_EQ(QApplication::focusWidget(), picker->Editor());
        QTest::keyClicks(picker->Editor(), keys);
    }
    // Declared ahead of w so that the date is pinned before the form is fetched.
    support::PinnedClock clock{QDate(2026, 12, 14)};
    frmDates& w = frmDates::Default();
};

TEST_F(DateTyping, ADateTypedAsTheClerkTypesItIsTaken)
{
    // Covers full parts with slashes, eight digits with none, single digits ended by a slash, and
    // a leap day.
    const struct {
        const char* keys;
        QDate date;
    } cases[] = {
        {"01/01/2026", QDate(2026, 1, 1)}, {"02/03/2026", QDate(2026, 2, 3)},   {"03042026", QDate(2026, 3, 4)},
        {"1/1/2026", QDate(2026, 1, 1)},   {"12/31/2025", QDate(2025, 12, 31)}, {"2/29/2028", QDate(2028, 2, 29)},
        {"9/7/2024", QDate(2024, 9, 7)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        typeInto(w.dtpDate, QString::fromLatin1(c.keys));
        // The date is already stored after the last digit; the same check after Tab shows that
        // leaving does not alter it.
        EXPECT_EQ(w.dtpDate->Value(), c.date);
        QTest::keyClick(w.dtpDate->Editor(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), w.dtpMonth->Editor()) << "one Tab leaves the picker";
        EXPECT_EQ(w.dtpDate->Value(), c.date);
    }
    typeInto(w.dtpMonth, QStringLiteral("03/2027"));
    // The month picker shows no day, so the 14th of the pinned date is kept.
    EXPECT_EQ(w.dtpMonth->Value(), QDate(2027, 3, 14));
}

// A picker reached with nothing highlighted (the caret after the date, as End leaves it) still takes the date
// typed from its month.
TEST_F(DateTyping, ADateTypedWithNothingHighlightedStartsAtItsMonth)
{
    QDateTimeEdit* editor = w.dtpDate->Editor();
    typeInto(w.dtpDate, QStringLiteral("12/14/2026"));
    // End removes the highlight and puts the caret behind the year, yet the next digits must start
    // at the month.
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClicks(editor, QStringLiteral("03/04/2026"));
    EXPECT_EQ(w.dtpDate->Value(), QDate(2026, 3, 4));
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClicks(editor, QStringLiteral("1/2/2025"));
    EXPECT_EQ(w.dtpDate->Value(), QDate(2025, 1, 2));
}

TEST_F(DateTyping, AnImpossibleDateIsRefusedWithAMessageAndTheDateStays)
{
    for (const char* keys : {"02/30/2026", "13/01/2026", "00/10/2026"}) {
        SCOPED_TRACE(keys);
        // Each round starts from a known valid date, so that the value checked below can only be
        // the one that was kept.
        typeInto(w.dtpDate, QStringLiteral("12/14/2026"));
        // Expected before typing, because the refusal comes with the last digit and not when the
        // box is left.
        dialogs.Expect(QString::fromLatin1(keys) + " is not a valid date. Please type the date as mm/dd/yyyy.")
            .WithStyle(ui::vbExclamation);
        typeInto(w.dtpDate, QString::fromLatin1(keys));
        EXPECT_EQ(w.dtpDate->Value(), QDate(2026, 12, 14));
    }
    // A date left half typed is checked when the box is left.
    typeInto(w.dtpDate, QStringLiteral("04/31"));
    // Only month and day were typed; the message completes them with the year already shown, 2026.
    dialogs.Expect("04/31/2026 is not a valid date. Please type the date as mm/dd/yyyy.");
    QTest::keyClick(w.dtpDate->Editor(), Qt::Key_Tab);
    EXPECT_EQ(w.dtpDate->Value(), QDate(2026, 12, 14));
}

// A picker that shows no day keeps the day it showed where the typed month has it and takes the month's last
// day where not (a leap day's year picker, a month picker on the 31st); a month that does not exist is refused.
TEST_F(DateTyping, APickerWithoutADayTakesTheLastDayOfAShorterMonth)
{
    const struct {
        QDate shown;
        ui::DatePicker* picker;
        const char* keys;
        // From 29 February 2028, typing 2026 gives the 28th since that February has no 29th,
        // whereas 03/2026 keeps the 29th. From 31 January 2027, 04/2027 gives the 30th.
        QDate date;
    } cases[] = {
        {QDate(2028, 2, 29), w.dtpYear, "2026", QDate(2026, 2, 28)},
        {QDate(2028, 2, 29), w.dtpYear, "2024", QDate(2024, 2, 29)},
        {QDate(2028, 2, 29), w.dtpMonth, "02/2026", QDate(2026, 2, 28)},
        {QDate(2028, 2, 29), w.dtpMonth, "03/2026", QDate(2026, 3, 29)},
        {QDate(2027, 1, 31), w.dtpMonth, "02/2027", QDate(2027, 2, 28)},
        {QDate(2027, 1, 31), w.dtpMonth, "2/2028", QDate(2028, 2, 29)},
        {QDate(2027, 1, 31), w.dtpMonth, "04/2027", QDate(2027, 4, 30)},
        {QDate(2027, 1, 31), w.dtpMonth, "12/2026", QDate(2026, 12, 31)},
        {QDate(2027, 1, 31), w.dtpYear, "2026", QDate(2026, 1, 31)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        // Set anew for each case, as the one before may have shortened the day: after 02/2027 the
        // picker holds the 28th, not the 31st.
        c.picker->SetValue(c.shown);
        typeInto(c.picker, QString::fromLatin1(c.keys));
        EXPECT_EQ(c.picker->Value(), c.date);
        QTest::keyClick(c.picker->Editor(), Qt::Key_Tab);
        EXPECT_EQ(c.picker->Value(), c.date) << "leaving the picker keeps it";
    }
    w.dtpMonth->SetValue(QDate(2027, 1, 31));
    // The message names the format of this picker, mm/yyyy, without a day part.
    dialogs.Expect("13/2026 is not a valid date. Please type the date as mm/yyyy.").WithStyle(ui::vbExclamation);
    typeInto(w.dtpMonth, QStringLiteral("13/2026"));
    EXPECT_EQ(w.dtpMonth->Value(), QDate(2027, 1, 31));
}

TEST_F(DateTyping, SlashAndTheArrowKeysMoveBetweenMonthDayAndYear)
{
    // The slash ends a one-digit month and moves on to the day. Right skips the day, which keeps
    // its 14, and 2025 goes into the year.
    typeInto(w.dtpDate, QStringLiteral("3/"));
    QTest::keyClick(w.dtpDate->Editor(), Qt::Key_Right); // past the day to the year
    QTest::keyClicks(w.dtpDate->Editor(), QStringLiteral("2025"));
    EXPECT_EQ(w.dtpDate->Value(), QDate(2025, 3, 14));

    // Two digits fill the month and move on by themselves, so Left is needed to come back; 07 then
    // replaces 06.
    typeInto(w.dtpDate, QStringLiteral("06"));
    QTest::keyClick(w.dtpDate->Editor(), Qt::Key_Left); // back to the month
    QTest::keyClicks(w.dtpDate->Editor(), QStringLiteral("07/01/2026"));
    EXPECT_EQ(w.dtpDate->Value(), QDate(2026, 7, 1));
}

} // namespace
