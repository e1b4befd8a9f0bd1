#pragma once

#include "platform/ui/Dialogs.h"

#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <functional>
#include <string>

namespace app_tests {

// Answers every message as Enter would (a question listed in `no` with No; with Questions::Yes, every other question
// with Yes whatever its default button) and every question asking for text with `answer`, keeping what was shown: a
// scenario that types into boxes reads back what the window told.
class Answers final : public ui::Dialogs {
public:
    enum class Questions {
        AsEnter, // the question's default button
        Yes,
    };
    explicit Answers(QString answer = {}, Questions questions = Questions::AsEnter)
        : answer_(std::move(answer)), questions_(questions), previous_(ui::InstallDialogs(this))
    {
    }
    explicit Answers(Questions questions) : Answers(QString(), questions) {}
    ~Answers() override { ui::InstallDialogs(previous_); }
    Answers(const Answers&) = delete;
    Answers& operator=(const Answers&) = delete;

    int ShowMessage(const ui::Message& message) override
    {
        told << message.prompt;
        if (onMessage)
            onMessage(message.prompt);
        if (no.contains(message.prompt))
            return ui::vbNo;
        const bool question =
            (message.style & ui::vbYesNo) == ui::vbYesNo || (message.style & ui::vbYesNoCancel) == ui::vbYesNoCancel;
        return question && questions_ == Questions::Yes ? ui::vbYes : ui::DefaultAnswerOf(message.style);
    }
    QString AskText(const ui::InputRequest& request) override
    {
        told << request.prompt;
        return answer_;
    }
    QString AskSaveFile(const ui::FileRequest&) override { return {}; }
    QString AskOpenFile(const ui::FileRequest&) override { return {}; }
    bool AskPrinter(QPrinter&) override { return false; }

    // Keeps what `box` shows when the window tells its save succeeded. The hook stays after this call: it holds the
    // box by a pointer that knows when the box is gone, and `shown` (which outlives these answers) by its address.
    void keepAtSuccess(QLineEdit* box, QString& shown)
    {
        onMessage = [box = QPointer<QLineEdit>(box), shown = &shown](const QString& prompt) {
            if (box && saidSuccess(QStringList{prompt}))
                *shown = box->text();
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
        return !told.filter(QRegularExpression("truncated|converting|conversion|overflow|datatype",
                                               QRegularExpression::CaseInsensitiveOption))
                    .isEmpty();
    }
    std::string all() const { return told.join(" | ").toStdString(); }

    QStringList told;                              // every message and question, as shown
    QStringList no;                                // the questions answered No
    std::function<void(const QString&)> onMessage; // what the window shows as the message comes

private:
    QString answer_;
    Questions questions_;
    ui::Dialogs* previous_;
};

} // namespace app_tests
