/*
 * Checks how ui::MaskedEdit turns a box mask into a Qt input mask, and how its text reads when
 * empty, typed, set and cleared.
 */
#include "platform/ui/MaskedEdit.h"
#include "support/QtPrinters.h"
#include "support/UiDriver.h"

#include <gtest/gtest.h>

namespace {

TEST(MaskedEdit, QtMasksOfBoxMasks)
{
    // The part after the semicolon is Qt's blank character, here a space; an empty mask gets none.
    // The backslash in "?\?-" keeps older compilers from reading a trigraph.
    const std::pair<QString, QString> cases[] = {
        {"##/##/####", "00/00/0000; "},
        {"###-####", "000-0000; "},
        {"?\?-&&", "aa-xx; "},
        {"AA\\#9", "nn\\#0; "},
        {"", ""},
    };
    for (const auto& [mask, qt] : cases)
        EXPECT_EQ(ui::MaskedEdit::QtInputMask(mask, QLatin1Char(' ')), qt) << mask.toStdString();
}

TEST(MaskedEdit, EmptyTypedAndClipText)
{
    ui::MaskedEdit box;
    box.SetMask(QStringLiteral("##/##/####"));
    EXPECT_EQ(box.Text(), QStringLiteral("  /  /    "));
    EXPECT_EQ(box.ClipText(), QString());

    box.show();
    // The letter is dropped and typing carries on past the slash, so 31 lands in the second group.
    support::Type(&box, QStringLiteral("12a31"));
    EXPECT_EQ(box.Text(), QStringLiteral("12/31/    ")) << "a letter has no place in a date mask";
    EXPECT_EQ(box.ClipText(), QStringLiteral("1231"));

    box.SetText(QStringLiteral("01/02/2026"));
    EXPECT_EQ(box.Text(), QStringLiteral("01/02/2026"));
    EXPECT_EQ(box.ClipText(), QStringLiteral("01022026"));

    box.SetPromptChar(QLatin1Char('_'));
    box.clear();
    EXPECT_EQ(box.Text(), QStringLiteral("__/__/____"));
}

} // namespace
