/*
 * Checks small helpers for cutting text, converting values to short integers, recognizing
 * out-patient numbers, stepping months, and selecting or centring widgets. Most tests run a table
 * through one function. The previous-month functions take a month number and use the current date
 * for the year, so their test pins the clock while it runs.
 */
#include "core/ModFunctionsBasic.h"

#include "platform/lang/Error.h"
#include "support/PinnedClock.h"

#include <QLineEdit>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

using namespace ModFunctionsBasic;

TEST(ModFunctionsBasic, LeftCut)
{
    EXPECT_EQ(LeftCut(QStringLiteral("ABCDEF"), 3), "ABC");
    EXPECT_EQ(LeftCut(QStringLiteral("ABC"), 3), "ABC");
    EXPECT_EQ(LeftCut(QStringLiteral("AB"), 5), "AB");
    EXPECT_EQ(LeftCut(QStringLiteral("AB"), 0), "");
}

TEST(ModFunctionsBasic, ToIntegerRoundsHalvesToEven)
{
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. Text may have
    // outer spaces and thousands separators, and text that is no number gives 0 without an error.
    const struct {
        QVariant value;
        short result;
    } cases[] = {
        {QStringLiteral("2.5"), 2},
        {QStringLiteral("3.5"), 4},
        {QStringLiteral(" 2024 "), 2024},
        {QStringLiteral("abc"), 0},
        {QStringLiteral(""), 0},
        {3.5, 4},
        {-2.5, -2},
        {QVariant(7), 7},
        {QStringLiteral("1,000"), 1000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToInteger(c.value), c.result) << c.value.toString().toStdString();
    // The largest short is 32767, so 40000 raises an error instead of wrapping or falling back to
    // 0.
    EXPECT_THROW(ToInteger(QStringLiteral("40000")), lang::Error);
}

TEST(ModFunctionsBasic, IsOutPatientNumber)
{
    // Two shapes count as out-patient: a number followed by a capital B, or a capital T followed
    // by a number. The letter alone is not enough. "T12.5" passes because the rest need only be
    // numeric, not all digits.
    const struct {
        const char* text;
        bool outPatient;
    } cases[] = {{"12345B", true}, {"1B", true}, {"T123", true},    {"123456", false},
                 {"B123", false},  {"T", false}, {"", false},       {"   ", false},
                 {"TABC", false},  {"B", false}, {"12345b", false}, {"T12.5", true}};
    for (const auto& c : cases)
        EXPECT_EQ(IsOutPatientNumber(QString::fromLatin1(c.text)), c.outPatient) << c.text;
}

TEST(ModFunctionsBasic, PreviousMonth)
{
    // The argument is the month to step back from, not the clock's month. Month 1 goes back to
    // December, so its year is 2026 - 1 = 2025; months 2 and 12 stay in 2026.
    support::PinnedClock clock(QDate(2026, 12, 13));
    EXPECT_EQ(PreviousMonthText(1), "12");
    EXPECT_EQ(PreviousMonthText(2), "01");
    EXPECT_EQ(PreviousMonthText(12), "11");
    EXPECT_EQ(PreviousMonthYear(1), "2025");
    EXPECT_EQ(PreviousMonthYear(2), "2026");
    EXPECT_EQ(PreviousMonthYear(12), "2026");
}

TEST(ModFunctionsBasic, AddOneMonth)
{
    // The day is kept when the next month has it and otherwise cut to that month's last day:
    // 01/31/2024 gives 2/29/2024, while 02/28/2023 gives 3/28/2023 and not the 31st. The month
    // comes back without a leading zero except after December, where 12/15/2024 gives 01/15/2025.
    const struct {
        const char* date;
        const char* next;
    } cases[] = {
        {"01/31/2024", "2/29/2024"},  {"01/30/2023", "2/28/2023"},  {"01/29/2100", "2/29/2100"},
        {"03/31/2024", "4/30/2024"},  {"05/31/2024", "6/30/2024"},  {"08/31/2024", "9/30/2024"},
        {"10/31/2024", "11/30/2024"}, {"12/15/2024", "01/15/2025"}, {"12/31/2024", "01/31/2025"},
        {"06/31/2024", "7/31/2024"},  {"02/28/2023", "3/28/2023"},  {"11/30/2024", "12/30/2024"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AddOneMonth(QString::fromLatin1(c.date)), QString::fromLatin1(c.next)) << c.date;
}

TEST(ModFunctionsBasic, HighlightTextBoxSelectsEverything)
{
    QLineEdit box(QStringLiteral("12/13/2026"));
    box.setCursorPosition(0);
    HighlightTextBox(box);
    EXPECT_EQ(box.selectedText(), "12/13/2026");
}

TEST(ModFunctionsBasic, CenterFormKeepsTheSize)
{
    QWidget form;
    form.resize(300, 200);
    CenterForm(form);
    // The screen's left and top are added because a screen need not start at 0,0 on a desktop with
    // several. The frame's size is used, so title bar and borders count in the centring.
    const QRect screen = form.screen()->geometry();
    EXPECT_EQ(form.size(), QSize(300, 200));
    EXPECT_EQ(form.x(), screen.left() + (screen.width() - form.frameGeometry().width()) / 2);
    EXPECT_EQ(form.y(), screen.top() + (screen.height() - form.frameGeometry().height()) / 2);
}
