#pragma once

#include "platform/ui/Dialogs.h"

#include <QList>
#include <QString>

#include <deque>
#include <functional>
#include <optional>

// Message boxes, input boxes and file dialogs answered from a script in tests.
//
//     support::ScriptedDialogs dialogs;                  // installed until the end of the scope
//     dialogs.Expect("Invalid date!");                   // answered with the default button
//     dialogs.Expect("Save changes?").Answer(ui::vbNo);
//     dialogs.ExpectInput("Enter the reason").Answer("LOST");
//     ... drive the window ...
//
// Expected dialogs must come in the order given. A dialog that nobody expected (or out of order)
// fails the test once (the expectation it displaced is dropped) and is answered as if the user
// pressed Esc; expected dialogs still pending when the script ends fail the test as well. Every
// dialog shown is recorded.
namespace support {

class ScriptedDialogs final : public ui::Dialogs {
public:
    enum class Kind {
        Message,
        Input,
        SaveFile,
        OpenFile,
        Printer
    };

    struct Expectation {
        Kind kind = Kind::Message;
        QString text;   // a message's prompt, an input box's prompt, a file dialog's title
        int style = -1; // the message's style, -1 for any
        QString title;  // the message's title as given (before the application title
                        // replaces ""), checked only when titleSet
        bool titleSet = false;
        int answer = -1;    // the button; -1 for the style's default button
        QString answerText; // an input box's text, a file dialog's path ("" = cancelled)
        bool printerAccepted = true;
        std::function<void()> whileShown; // runs when the dialog comes up, before it is answered

        // Fluent settings.
        Expectation& Answer(int button)
        {
            answer = button;
            return *this;
        }
        Expectation& Answer(const QString& text)
        {
            answerText = text;
            return *this;
        }
        Expectation& Answer(const char* text)
        {
            answerText = QString::fromUtf8(text);
            return *this;
        }
        Expectation& WithStyle(int messageStyle)
        {
            style = messageStyle;
            return *this;
        }
        Expectation& WithTitle(const QString& messageTitle)
        {
            title = messageTitle;
            titleSet = true;
            return *this;
        }
        Expectation& Cancel()
        {
            answerText.clear();
            printerAccepted = false;
            return *this;
        }
        // Runs a check (or an action) at the moment the dialog is shown.
        Expectation& WhileShown(std::function<void()> action)
        {
            whileShown = std::move(action);
            return *this;
        }
    };

    struct Shown {
        Kind kind;
        QString text;
        int style;
        QString title;
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    Expectation& Expect(const QString& prompt);
    Expectation& ExpectInput(const QString& prompt);
    Expectation& ExpectSaveFile(const QString& title = QString());
    Expectation& ExpectOpenFile(const QString& title = QString());
    Expectation& ExpectPrinter();

    // Every dialog shown while installed, in order (expected or not).
    const QList<Shown>& History() const { return history_; }
    // The prompts of the message boxes shown.
    QStringList Messages() const;
    int Pending() const { return static_cast<int>(queue_.size()); }
    // Fails the test for expectations not met yet (the destructor does this too) and forgets them.
    void Verify();

    int ShowMessage(const ui::Message& message) override;
    QString AskText(const ui::InputRequest& request) override;
    QString AskSaveFile(const ui::FileRequest& request) override;
    QString AskOpenFile(const ui::FileRequest& request) override;
    bool AskPrinter(QPrinter& printer) override;

private:
    std::optional<Expectation> Take(Kind kind, const QString& text, int style, const QString& title);
    Expectation& Add(Kind kind, const QString& text);

    std::deque<Expectation> queue_;
    QList<Shown> history_;
    ui::Dialogs* previous_ = nullptr;
};

// Installed for the whole test run underneath every ScriptedDialogs: any dialog shown without a
// script fails the test (a real dialog would wait for a user who is not there).
class RefusingDialogs final : public ui::Dialogs {
public:
    int ShowMessage(const ui::Message& message) override;
    QString AskText(const ui::InputRequest& request) override;
    QString AskSaveFile(const ui::FileRequest& request) override;
    QString AskOpenFile(const ui::FileRequest& request) override;
    bool AskPrinter(QPrinter& printer) override;
};

const char* KindName(ScriptedDialogs::Kind kind);

} // namespace support
