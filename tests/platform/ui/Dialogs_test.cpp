#include "platform/ui/Dialogs.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Twips.h"
#include "support/PinnedClock.h"
#include "support/QtPrinters.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>

#include <gtest/gtest-spi.h>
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

TEST(Twips, FifteenToAPixel)
{
    static_assert(Twips(1500) == 100);
    static_assert(Twips(1000) == 67);
    static_assert(Twips(7) == 0 && Twips(8) == 1);
    static_assert(Twips(0) == 0 && Twips(-1500) == -100);
    static_assert(ToTwips(100) == 1500);
}

TEST(ScriptedDialogs, AnswersInOrderAndRecordsWhatWasShown)
{
    support::ScriptedDialogs dialogs;
    dialogs.Expect("Save changes?").WithStyle(vbYesNoCancel | vbQuestion).Answer(vbNo);
    bool seenWhileShown = false;
    dialogs.Expect("Saved.").WhileShown([&] { seenWhileShown = true; });
    dialogs.ExpectInput("Reason").Answer("LOST RECEIPT");
    dialogs.ExpectSaveFile().Answer("/tmp/out.xls");
    dialogs.ExpectOpenFile("Open").Cancel();

    EXPECT_EQ(MsgBox(QStringLiteral("Save changes?"), vbYesNoCancel | vbQuestion, QStringLiteral("Ledger")), vbNo);
    EXPECT_EQ(MsgBox(QStringLiteral("Saved."), vbOKOnly), vbOK);
    EXPECT_EQ(InputBox(QStringLiteral("Reason")), QStringLiteral("LOST RECEIPT"));
    EXPECT_EQ(SaveFileName(QStringLiteral("Export"), QStringLiteral("Excel|*.xls")), QStringLiteral("/tmp/out.xls"));
    EXPECT_EQ(OpenFileName(QStringLiteral("Open"), QString()), QString());

    EXPECT_EQ(dialogs.Messages(), (QStringList{"Save changes?", "Saved."}));
    ASSERT_EQ(dialogs.History().size(), 5);
    EXPECT_EQ(dialogs.History()[0].title, QStringLiteral("Ledger"));
    EXPECT_EQ(dialogs.Pending(), 0);
    EXPECT_TRUE(seenWhileShown);
}

TEST(ScriptedDialogs, FailsOnSurprisesAndOnMessagesNeverShown)
{
    EXPECT_NONFATAL_FAILURE(
        {
            support::ScriptedDialogs dialogs;
            EXPECT_EQ(MsgBox(QStringLiteral("Delete?"), vbYesNo), vbNo) << "answered as Esc";
        },
        "Unexpected message box \"Delete?\"");
    EXPECT_NONFATAL_FAILURE(
        {
            support::ScriptedDialogs dialogs;
            dialogs.Expect("Invalid date!");
            MsgBox(QStringLiteral("Invalid amount!"));
        },
        "expected next message box \"Invalid date!\"");
    EXPECT_NONFATAL_FAILURE(
        {
            support::ScriptedDialogs dialogs;
            dialogs.Expect("Posted.").WithStyle(vbInformation);
            MsgBox(QStringLiteral("Posted."), vbExclamation);
        },
        "Unexpected message box \"Posted.\" (style 48");
    EXPECT_NONFATAL_FAILURE(
        {
            support::ScriptedDialogs dialogs;
            dialogs.Expect("Never shown");
        },
        "Expected message box \"Never shown\" was never shown");
    EXPECT_NONFATAL_FAILURE(
        {
            support::ScriptedDialogs dialogs;
            dialogs.Expect("Continue?").Answer(vbYes);
            MsgBox(QStringLiteral("Continue?"), vbOKCancel);
        },
        "which has no such button");
}

TEST(ScriptedDialogs, NoScriptMeansNoDialog)
{
    EXPECT_NONFATAL_FAILURE(MsgBox(QStringLiteral("Hello")), "Message box shown with no script: \"Hello\"");
    EXPECT_NONFATAL_FAILURE(InputBox(QStringLiteral("Name?")), "Input box shown with no script");
}

TEST(Hourglass, NestsAndRestoresThePointer)
{
    EXPECT_FALSE(Hourglass::Active());
    {
        Hourglass outer;
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            Hourglass inner;
            inner.Release();
            EXPECT_TRUE(Hourglass::Active());
            EXPECT_NE(QApplication::overrideCursor(), nullptr);
        }
        EXPECT_TRUE(Hourglass::Active());
    }
    EXPECT_FALSE(Hourglass::Active());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(PinnedClock, PinsAndRestoresTheWorkstationClock)
{
    const QDateTime moment(QDate(2026, 12, 31), QTime(23, 59, 59));
    {
        support::PinnedClock clock(moment);
        EXPECT_EQ(lang::Now(), moment);
        EXPECT_EQ(lang::Date(), QDate(2026, 12, 31));
    }
    EXPECT_NE(lang::Now(), moment);
}

} // namespace
