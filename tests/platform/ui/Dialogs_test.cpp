#include "platform/ui/Dialogs.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using namespace ui;

TEST(MessageStyle, ButtonsEscapeAndDefaultAnswers)
{
    struct Case {
        const char* name;
        int style;
        QList<int> buttons;
        int escape;
        int enter;
    };
    const Case cases[] = {
        {"ok", vbOKOnly | vbInformation, {vbOK}, vbOK, vbOK},
        {"ok cancel", vbOKCancel, {vbOK, vbCancel}, vbCancel, vbOK},
        {"abort retry ignore", vbAbortRetryIgnore | vbCritical, {vbAbort, vbRetry, vbIgnore}, vbAbort, vbAbort},
        {"yes no cancel, second default", vbYesNoCancel | vbDefaultButton2, {vbYes, vbNo, vbCancel}, vbCancel, vbNo},
        {"yes no, second default", vbYesNo | vbQuestion | vbDefaultButton2, {vbYes, vbNo}, vbNo, vbNo},
        {"retry cancel", vbRetryCancel | vbExclamation, {vbRetry, vbCancel}, vbCancel, vbRetry},
        {"third default", vbYesNoCancel | vbDefaultButton3, {vbYes, vbNo, vbCancel}, vbCancel, vbCancel},
        {"default beyond the buttons", vbYesNo | vbDefaultButton3, {vbYes, vbNo}, vbNo, vbYes},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ButtonsOf(c.style), c.buttons) << c.name;
        EXPECT_EQ(EscapeAnswerOf(c.style), c.escape) << c.name;
        EXPECT_EQ(DefaultAnswerOf(c.style), c.enter) << c.name;
    }
    const Message m{QStringLiteral("x"), vbYesNo | vbQuestion | vbDefaultButton2, QString()};
    EXPECT_EQ(m.Buttons(), vbYesNo);
    EXPECT_EQ(m.Icon(), vbQuestion);
    EXPECT_EQ(m.DefaultButton(), vbDefaultButton2);
}

TEST(QtFileFilter, WindowsFiltersBecomeQtFilters)
{
    const std::pair<QString, QString> cases[] = {
        {"Excel Files (*.xls)|*.xls", "Excel Files (*.xls)"},
        {"Text|*.txt|All Files|*.*", "Text (*.txt);;All Files (*.*)"},
        {"Pictures|*.bmp;*.jpg", "Pictures (*.bmp *.jpg)"},
        {"Rich Text (*.rtf);;All (*)", "Rich Text (*.rtf);;All (*)"},
        {"", ""},
    };
    for (const auto& [windows, qt] : cases)
        EXPECT_EQ(QtFileFilter(windows), qt) << windows.toStdString();
}

} // namespace
