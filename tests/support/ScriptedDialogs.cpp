/*
 * Answers the program's dialogs from a queue of expectations and reports each departure from the
 * script as a test failure. The Expect functions append to the queue through Add; each dialog
 * shown goes through Take, which records it, compares it with the front entry and hands that entry
 * back for the answer. A dialog that does not match gets no entry, and its caller falls back to a
 * cancelled answer. Construction installs the script over the previous dialogs and destruction
 * puts those back, so scripts must nest.
 */
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace support {
namespace {

std::string describe(ScriptedDialogs::Kind kind, const QString& text, int style, const QString& title)
{
    QString d = QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(KindName(kind)), text);
    if (kind == ScriptedDialogs::Kind::Message)
        d += QStringLiteral(" (style %1, title \"%2\")").arg(style).arg(title);
    return d.toStdString();
}

std::string describe(const ScriptedDialogs::Expectation& e)
{
    QString d = QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(KindName(e.kind)), e.text);
    // Style and title appear only where the script set them, so the failure text shows just what
    // was being compared.
    if (e.style >= 0)
        d += QStringLiteral(" (style %1)").arg(e.style);
    if (e.titleSet)
        d += QStringLiteral(" (title \"%1\")").arg(e.title);
    return d.toStdString();
}

} // namespace

const char* KindName(ScriptedDialogs::Kind kind)
{
    switch (kind) {
    case ScriptedDialogs::Kind::Message:
        return "message box";
    case ScriptedDialogs::Kind::Input:
        return "input box";
    case ScriptedDialogs::Kind::SaveFile:
        return "save dialog";
    case ScriptedDialogs::Kind::OpenFile:
        return "open dialog";
    case ScriptedDialogs::Kind::Printer:
        return "printer dialog";
    }
    return "dialog";
}

ScriptedDialogs::ScriptedDialogs() : previous_(ui::InstallDialogs(this))
{
}

ScriptedDialogs::~ScriptedDialogs()
{
    // Verify comes first so that expectations still pending are reported while the object and its
    // queue are whole.
    Verify();
    ui::InstallDialogs(previous_);
}

ScriptedDialogs::Expectation& ScriptedDialogs::Add(Kind kind, const QString& text)
{
    Expectation e;
    e.kind = kind;
    e.text = text;
    queue_.push_back(e);
    // A deque keeps references to its elements valid when more are pushed at the end, so the
    // fluent setters can go on changing this entry until it is taken or the queue is cleared.
    return queue_.back();
}

ScriptedDialogs::Expectation& ScriptedDialogs::Expect(const QString& prompt)
{
    return Add(Kind::Message, prompt);
}

ScriptedDialogs::Expectation& ScriptedDialogs::ExpectInput(const QString& prompt)
{
    return Add(Kind::Input, prompt);
}

ScriptedDialogs::Expectation& ScriptedDialogs::ExpectSaveFile(const QString& title)
{
    return Add(Kind::SaveFile, title);
}

ScriptedDialogs::Expectation& ScriptedDialogs::ExpectOpenFile(const QString& title)
{
    return Add(Kind::OpenFile, title);
}

ScriptedDialogs::Expectation& ScriptedDialogs::ExpectPrinter()
{
    return Add(Kind::Printer, QString());
}

QStringList ScriptedDialogs::Messages() const
{
    QStringList prompts;
    for (const Shown& s : history_)
        if (s.kind == Kind::Message)
            prompts << s.text;
    return prompts;
}

void ScriptedDialogs::Verify()
{
    for (const Expectation& e : queue_)
        ADD_FAILURE() << "Expected " << describe(e) << " was never shown";
    // Emptied so that a test calling Verify itself does not get the same failures again from the
    // destructor.
    queue_.clear();
}

// Matches one shown dialog against the front of the queue only; later entries are not searched,
// which is what enforces the order. Empty means the failure is already recorded and the caller
// must give its cancelled answer.
std::optional<ScriptedDialogs::Expectation> ScriptedDialogs::Take(Kind kind, const QString& text, int style,
                                                                  const QString& title)
{
    // Recorded before any check, so History also holds the dialogs nobody expected.
    history_.append(Shown{kind, text, style, title});
    if (queue_.empty()) {
        ADD_FAILURE() << "Unexpected " << describe(kind, text, style, title);
        return std::nullopt;
    }
    const Expectation& next = queue_.front();
    // File dialogs and the printer dialog match on their kind, and on the title when one was given.
    const bool textMatches = next.text == text || (kind != Kind::Message && kind != Kind::Input && next.text.isEmpty());
    // A style of -1 and an unset title match anything. Input, file and printer dialogs pass -1 as
    // their style, so an expectation given a style of 0 or more does not match them.
    if (next.kind != kind || !textMatches || (next.style >= 0 && next.style != style) ||
        (next.titleSet && next.title != title)) {
        ADD_FAILURE() << "Unexpected " << describe(kind, text, style, title) << "; expected next " << describe(next);
        queue_.pop_front(); // reported once, here
        return std::nullopt;
    }
    // Taken off the queue before whileShown runs: if that action brings up another dialog, it is
    // matched against the next expectation and not against this one.
    Expectation taken = std::move(queue_.front());
    queue_.pop_front();
    if (taken.whileShown)
        taken.whileShown();
    return taken;
}

int ScriptedDialogs::ShowMessage(const ui::Message& message)
{
    const std::optional<Expectation> e = Take(Kind::Message, message.prompt, message.style, message.title);
    // No match: answer as Esc would, which can differ from the default button used when the script
    // names none.
    if (!e)
        return ui::EscapeAnswerOf(message.style);
    if (e->answer < 0)
        return ui::DefaultAnswerOf(message.style);
    // An answer the box has no button for fails the test but is still returned, so the calling
    // code runs on with it.
    if (!ui::ButtonsOf(message.style).contains(e->answer))
        ADD_FAILURE() << "The script answers " << e->answer << " to \"" << message.prompt.toStdString()
                      << "\", which has no such button (style " << message.style << ")";
    return e->answer;
}

QString ScriptedDialogs::AskText(const ui::InputRequest& request)
{
    const std::optional<Expectation> e = Take(Kind::Input, request.prompt, -1, request.title);
    // A null string stands for Cancel, also when the dialog was not expected.
    return e ? e->answerText : QString();
}

QString ScriptedDialogs::AskSaveFile(const ui::FileRequest& request)
{
    const std::optional<Expectation> e = Take(Kind::SaveFile, request.title, -1, QString());
    return e ? e->answerText : QString();
}

QString ScriptedDialogs::AskOpenFile(const ui::FileRequest& request)
{
    const std::optional<Expectation> e = Take(Kind::OpenFile, request.title, -1, QString());
    return e ? e->answerText : QString();
}

bool ScriptedDialogs::AskPrinter(QPrinter&)
{
    const std::optional<Expectation> e = Take(Kind::Printer, QString(), -1, QString());
    // True only for a matched expectation on which Cancel was not called, as printerAccepted
    // starts out true.
    return e && e->printerAccepted;
}

// The answer given here lets the program carry on after the failure, so the test ends instead of
// waiting for a user.
int RefusingDialogs::ShowMessage(const ui::Message& message)
{
    ADD_FAILURE() << "Message box shown with no script: \"" << message.prompt.toStdString() << "\" (style "
                  << message.style << ")";
    return ui::EscapeAnswerOf(message.style);
}

QString RefusingDialogs::AskText(const ui::InputRequest& request)
{
    ADD_FAILURE() << "Input box shown with no script: \"" << request.prompt.toStdString() << "\"";
    return QString();
}

QString RefusingDialogs::AskSaveFile(const ui::FileRequest& request)
{
    ADD_FAILURE() << "Save dialog shown with no script: \"" << request.title.toStdString() << "\"";
    return QString();
}

QString RefusingDialogs::AskOpenFile(const ui::FileRequest& request)
{
    ADD_FAILURE() << "Open dialog shown with no script: \"" << request.title.toStdString() << "\"";
    return QString();
}

bool RefusingDialogs::AskPrinter(QPrinter&)
{
    ADD_FAILURE() << "Printer dialog shown with no script";
    return false;
}

} // namespace support
