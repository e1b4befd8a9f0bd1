#pragma once

#include "platform/ui/Dialogs.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <functional>
#include <string>

namespace app_tests {

// Answers every message as Enter would (a question listed in `no` with No) and every question asking for text with
// `answer`, keeping what was shown: a scenario that types into boxes reads back what the window told.
class Answers final : public ui::Dialogs {
public:
    explicit Answers(QString answer = {}) : answer_(std::move(answer)), previous_(ui::InstallDialogs(this)) {}
    ~Answers() override { ui::InstallDialogs(previous_); }
    Answers(const Answers&) = delete;
    Answers& operator=(const Answers&) = delete;

    int ShowMessage(const ui::Message& message) override
    {
        told << message.prompt;
        if (onMessage)
            onMessage(message.prompt);
        return no.contains(message.prompt) ? ui::vbNo : ui::DefaultAnswerOf(message.style);
    }
    QString AskText(const ui::InputRequest& request) override
    {
        told << request.prompt;
        return answer_;
    }
    QString AskSaveFile(const ui::FileRequest&) override { return {}; }
    QString AskOpenFile(const ui::FileRequest&) override { return {}; }
    bool AskPrinter(QPrinter&) override { return false; }

    // Keeps what `box` shows when the window tells its save succeeded.
    void keepAtSuccess(QLineEdit* box, QString& shown)
    {
        onMessage = [box, &shown](const QString& prompt) {
            if (box && saidSuccess(QStringList{prompt}))
                shown = box->text();
        };
    }
    static bool saidSuccess(const QStringList& told)
    {
        return !told.filter(QRegularExpression("success|sucess|updated", QRegularExpression::CaseInsensitiveOption))
                    .isEmpty();
    }
    bool saidSuccess() const { return saidSuccess(told); }
    bool saidServersWords() const
    {
        return !told.filter(QRegularExpression("truncated|converting|conversion|overflow",
                                               QRegularExpression::CaseInsensitiveOption))
                    .isEmpty();
    }
    std::string all() const { return told.join(" | ").toStdString(); }

    QStringList told;                              // every message and question, as shown
    QStringList no;                                // the questions answered No
    std::function<void(const QString&)> onMessage; // what the window shows as the message comes

private:
    QString answer_;
    ui::Dialogs* previous_;
};

} // namespace app_tests
