/*
 * Checks the text, grid and keyboard helpers of ModCompany, mostly by running tables of inputs
 * through one function and comparing the results. The grid helpers change the FlexGrid they are
 * given, so the tests build a grid, call the helper and read the grid back. The two key filters
 * return the key to accept, or 0 to refuse it. Some tests construct widgets, so a QApplication
 * must exist before they run.
 */
#include "core/ModCompany.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QLineEdit>

#include <gtest/gtest.h>

using namespace ModCompany;

TEST(ModCompany, UpperTrimAndIsBlank)
{
    EXPECT_EQ(UpperTrim(QStringLiteral("  dela cruz ")), "DELA CRUZ");
    // The tab survives because trimming takes off spaces and not other white space, and IsBlank
    // below follows the same rule: a tab between spaces is not blank.
    EXPECT_EQ(UpperTrim(QStringLiteral("\tx")), "\tX");
    EXPECT_TRUE(IsBlank(QString()));
    EXPECT_TRUE(IsBlank(QStringLiteral("   ")));
    EXPECT_FALSE(IsBlank(QStringLiteral(" \t ")));
    EXPECT_FALSE(IsBlank(QStringLiteral(" a ")));
}

TEST(ModCompany, SetGridHeadersFillsColumnsFromOne)
{
    const struct {
        const char* list;
        QStringList headers; // columns 0..3 afterwards
    } cases[] = {
        {"A?B?", {"old0", "A", "B", "old3"}},   {"A?B", {"old0", "A", "old2", "old3"}},
        {"A?B?C?D?", {"old0", "A", "B", "C"}},  {"??X?", {"old0", "", "", "X"}},
        {"", {"old0", "old1", "old2", "old3"}},
    };
    for (const auto& c : cases) {
        ui::FlexGrid grid;
        // The old texts tell a column that was left alone from one that was written with an empty
        // header.
        grid.SetCols(4);
        for (int col = 0; col < 4; ++col)
            grid.SetTextMatrix(0, col, QStringLiteral("old%1").arg(col));
        SetGridHeaders(grid, 4, QString::fromLatin1(c.list));
        QStringList got;
        for (int col = 0; col < 4; ++col)
            got << grid.TextMatrix(0, col);
        EXPECT_EQ(got, c.headers) << c.list;
        // The current column ends on the last of the four, even for the empty list that writes no
        // header.
        EXPECT_EQ(grid.Col(), 3);
    }

    // This grid is never given a column count, so the 3 passed to the call must set it.
    ui::FlexGrid grid;
    SetGridHeaders(grid, 3, QStringLiteral("Code?Description?"));
    EXPECT_EQ(grid.Cols(), 3);
    EXPECT_EQ(grid.TextMatrix(0, 2), "Description");
}

TEST(ModCompany, SetGridAlignment)
{
    ui::FlexGrid grid;
    grid.SetCols(2);
    // Only the marks use up a column: '<' goes to column 0, 'x' is skipped, '>' goes to column 1,
    // and '^' is left over because the grid has two columns.
    SetGridAlignment(grid, QStringLiteral("<x>^"));
    EXPECT_EQ(grid.ColAlignment(0), ui::FlexGrid::flexAlignLeftCenter);
    EXPECT_EQ(grid.ColAlignment(1), ui::FlexGrid::flexAlignRightCenter);

    grid.SetCols(3);
    SetGridAlignment(grid, QStringLiteral("^^>"));
    EXPECT_EQ(grid.ColAlignment(0), ui::FlexGrid::flexAlignCenterCenter);
    EXPECT_EQ(grid.ColAlignment(1), ui::FlexGrid::flexAlignCenterCenter);
    EXPECT_EQ(grid.ColAlignment(2), ui::FlexGrid::flexAlignRightCenter);
}

TEST(ModCompany, FitGridWidthLeavesRoomForTheScrollBar)
{
    // The two fitted columns make 300 + 1500 = 1800 twips. Up to the visible row count 50 is
    // added, giving 1850; one row more, 11 against 10, adds 310 and gives 2110.
    const struct {
        int rows;
        short visible;
        int extra;
    } cases[] = {{10, 10, 50}, {11, 10, 310}, {2, 10, 50}};
    for (const auto& c : cases) {
        ui::FlexGrid grid;
        grid.SetCols(3);
        grid.SetRows(c.rows);
        grid.SetColWidth(0, 300);
        grid.SetColWidth(1, 1500);
        grid.SetColWidth(2, 3000); // not counted: only the first two columns are fitted
        FitGridWidth(grid, 2, c.visible);
        // The expected width makes the same trip through ui::Twips and ui::ToTwips, so whatever
        // that conversion loses is in the expected value too.
        EXPECT_EQ(grid.WidthTwips(), ui::ToTwips(ui::Twips(1800 + c.extra))) << c.rows << " rows";
    }
}

TEST(ModCompany, CharacterSets)
{
    EXPECT_EQ(Digits(), "1234567890");
    EXPECT_EQ(Letters(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

TEST(ModCompany, FilterKeyUpperCasesThenChecksTheList)
{
    const QString dateKeys = Digits() + u'/';
    const QString searchKeys = Digits() + Letters() + QStringLiteral(",.-/ ");
    // A key is upper-cased in the caller's variable before the list is searched, so 'a' against
    // the date keys returns 0 yet leaves 'A' behind. Backspace (8), Tab (9), Enter (13) and Escape
    // (27) pass although neither list holds them.
    const struct {
        const QString* allowed;
        int key;
        int result;
        int keyAfter;
    } cases[] = {
        {&dateKeys, 'a', 0, 'A'},     {&dateKeys, '/', '/', '/'},   {&dateKeys, '5', '5', '5'},
        {&dateKeys, 13, 13, 13},      {&dateKeys, 8, 8, 8},         {&dateKeys, 9, 9, 9},
        {&dateKeys, 27, 27, 27},      {&dateKeys, '-', 0, '-'},     {&searchKeys, 'z', 'Z', 'Z'},
        {&searchKeys, 'Q', 'Q', 'Q'}, {&searchKeys, '\'', 0, '\''}, {&searchKeys, ' ', ' ', ' '},
        {&searchKeys, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // FilterKey writes to its second argument, so it gets a copy of the const table entry.
        int key = c.key;
        EXPECT_EQ(FilterKey(*c.allowed, key), c.result) << c.key;
        EXPECT_EQ(key, c.keyAfter) << c.key;
    }
}

TEST(ModCompany, FilterNameKey)
{
    // A comma or space is refused while the text is empty or blank, and a second comma is refused
    // once the text holds one. Letters pass in these places, and a space may follow either a
    // surname or a comma with a first name.
    const struct {
        const char* text;
        int key;
        int result;
    } cases[] = {
        {"", ',', 0},     {"", ' ', 0},          {"  ", ',', 0},    {"", 'D', 'D'},     {"DOE", ',', ','},
        {"DOE,", ',', 0}, {"DOE, JO", ' ', ' '}, {"DOE", ' ', ' '}, {"DOE,", 'J', 'J'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FilterNameKey(QString::fromLatin1(c.text), c.key), c.result) << c.text << " " << c.key;
}

TEST(ModCompany, StartsWithLetter)
{
    EXPECT_TRUE(StartsWithLetter(QStringLiteral("z")));
    EXPECT_TRUE(StartsWithLetter(QStringLiteral("Abc")));
    EXPECT_FALSE(StartsWithLetter(QString()));
    EXPECT_FALSE(StartsWithLetter(QStringLiteral("1")));
    EXPECT_FALSE(StartsWithLetter(QStringLiteral("-")));
    // Unicode counts these two as letters, but the function accepts just the plain Latin ones.
    EXPECT_FALSE(StartsWithLetter(QString(QChar(0x00C9)))); // accented capital E
    EXPECT_FALSE(StartsWithLetter(QString(QChar(0x00E9))));
}

TEST(ModCompany, HighlightTextSelectsEverything)
{
    QLineEdit box(QStringLiteral("DELA CRUZ"));
    // With the cursor in the middle, a selection that ran from the cursor onwards would miss the
    // first three characters.
    box.setCursorPosition(3);
    HighlightText(box);
    EXPECT_EQ(box.selectionStart(), 0);
    EXPECT_EQ(box.selectedText(), "DELA CRUZ");
}
