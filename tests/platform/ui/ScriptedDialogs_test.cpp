/*
 * Checks how ScriptedDialogs stands in for the user when code calls MsgBox, InputBox or the file
 * name functions. Expectations are queued first, and each call then takes the next one and returns
 * its scripted answer. A call that does not match fails the test, as does an expectation still
 * unused when the object is destroyed. With no such object alive, showing a dialog is itself a
 * failure.
 */
#include "support/QtPrinters.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

using namespace ui;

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
    // No answer was scripted for this box, and its only button, OK, is what comes back.
    EXPECT_EQ(MsgBox(QStringLiteral("Saved."), vbOKOnly), vbOK);
    EXPECT_EQ(InputBox(QStringLiteral("Reason")), QStringLiteral("LOST RECEIPT"));
    EXPECT_EQ(SaveFileName(QStringLiteral("Export"), QStringLiteral("Excel|*.xls")), QStringLiteral("/tmp/out.xls"));
    // A cancelled file dialog gives an empty name.
    EXPECT_EQ(OpenFileName(QStringLiteral("Open"), QString()), QString());

    // Messages lists the two message boxes only, while History also counts the input box and both
    // file dialogs.
    EXPECT_EQ(dialogs.Messages(), (QStringList{"Save changes?", "Saved."}));
    ASSERT_EQ(dialogs.History().size(), 5);
    EXPECT_EQ(dialogs.History()[0].title, QStringLiteral("Ledger"));
    EXPECT_EQ(dialogs.Pending(), 0);
    EXPECT_TRUE(seenWhileShown);
}

TEST(ScriptedDialogs, FailsOnSurprisesAndOnMessagesNeverShown)
{
    // Each script lives inside the checked block, so that failures raised by its destructor are
    // caught there too.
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
    // The right text with the wrong style is refused as well; 48 is the vbExclamation passed, not
    // the scripted vbInformation.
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
    // A vbOKCancel box offers no Yes, so the scripted vbYes could not have been clicked.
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

} // namespace
