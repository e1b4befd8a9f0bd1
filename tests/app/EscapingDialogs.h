#pragma once

#include "platform/ui/Dialogs.h"

#include <QString>
#include <QStringList>

namespace app_tests {

// Answers every message as Esc would and keeps its text: a sweep, or a scenario, runs windows whose questions it
// does not script (a print's letterhead, a report's missing layout).
class EscapingDialogs final : public ui::Dialogs {
public:
    EscapingDialogs() : previous_(ui::InstallDialogs(this)) {}
    ~EscapingDialogs() override { ui::InstallDialogs(previous_); }
    EscapingDialogs(const EscapingDialogs&) = delete;
    EscapingDialogs& operator=(const EscapingDialogs&) = delete;

    int ShowMessage(const ui::Message& message) override
    {
        prompts << message.prompt;
        return ui::EscapeAnswerOf(message.style);
    }
    QString AskText(const ui::InputRequest&) override { return {}; }
    QString AskSaveFile(const ui::FileRequest&) override { return {}; }
    QString AskOpenFile(const ui::FileRequest&) override { return {}; }
    bool AskPrinter(QPrinter&) override { return false; }

    QStringList prompts;

private:
    ui::Dialogs* previous_;
};

} // namespace app_tests
