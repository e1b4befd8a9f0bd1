#pragma once

// What the benchmarks of the program's windows share: the offscreen program with its settings apart and the
// scaled hospital as its data folder, the demo administrator's log-in, and how a path a person waits for once
// is timed.

#include "platform/ui/Dialogs.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <functional>

namespace components {
class frmLogin;
}
namespace ui {
class Form;
}

namespace bench {

// Messages printed and answered with their default button: a benchmark never waits for a person.
class PrintedDialogs : public ui::Dialogs {
public:
    int ShowMessage(const ui::Message& message) override;
    QString AskText(const ui::InputRequest&) override { return QString(); }
    QString AskSaveFile(const ui::FileRequest&) override { return QString(); }
    QString AskOpenFile(const ui::FileRequest&) override { return QString(); }
    bool AskPrinter(QPrinter&) override { return false; }
};

// What the program's main does before its QApplication (the time zone read once), on the offscreen platform unless
// QT_QPA_PLATFORM names another.
void StartAsTheProgram();

// Answers the log-in dialog as the administrator of the demo hospital, on the embedded server.
void AnswerLogIn(components::frmLogin& login);

// Logs in through the program's own start, as a user does; ends the process when the log-in fails.
void LogIn();
// Logs in unless the last log-in is still open; the windows closed since the last call are deleted, as the
// program's event loop deletes them.
void StayLoggedIn();
// Closes every window and resets the process's state, as before the log-in.
void LogOut();
// A modal window a benchmark is done with, closed as its close box closes it; one it has no use for is named
// on the error output first.
void Close(ui::Form& form);
void CloseUnused(ui::Form& form);

// AR_BENCH_PRINTS=<folder>: what a path showed the clerk (its print's text, its list's cells) kept as <name>.txt,
// so that a change of the path's statements is shown to leave what it shows byte for byte. Nothing when unset.
void KeepShown(const QString& name, const QStringList& lines);

class CapturedSql;

// A path being timed: from Start until Stop (the first Stop counts), and when a capture runs, where the
// statements SQLite ran meanwhile begin and end in it.
struct Stopwatch {
    CapturedSql* capture = nullptr;
    std::chrono::steady_clock::time_point start;
    double seconds = -1;
    qsizetype first = 0;
    qsizetype last = 0;

    void Start();
    void Stop();
};

// A path a person waits for once: timed one run at a time, nine times, and reported by the median, which a
// busy moment of the machine does not move as it moves a mean (AR_BENCH_RUNS=1: once, for a profiler).
void TimedOnce(benchmark::internal::Benchmark* timed);

// For the life of a benchmark program (after its QApplication): settings in a folder of their own, the
// scaled hospital's folder as the data folder, these dialogs and this runner of modal windows; at the end,
// logged out and both taken back.
class WindowProgram {
public:
    WindowProgram(const QString& dataFolder, ui::Dialogs& dialogs, std::function<void(ui::Form&)> modalRunner);
    ~WindowProgram();
    WindowProgram(const WindowProgram&) = delete;
    WindowProgram& operator=(const WindowProgram&) = delete;

private:
    QTemporaryDir store_;
};

} // namespace bench
