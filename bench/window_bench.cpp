// What a user waits for in the program's windows, on the scaled demo hospital on disk: the log-in up to the
// main window (less the deliberately slow password check, timed apart), and the patient searcher's search
// with the filling of its list ("DEL", which finds 39,230 stays and visits, and every stay with the memory the
// listing takes). Each beside bare SQLite running the reads the path sent. Runs on the offscreen platform.

#include "core/ModTOLV.h"
#include "lookup/RegisterCommands.h"
#include "lookup/frmSearcher.h"
#include "platform/components/CurrentUser.h"
#include "platform/components/frmLogin.h"
#include "platform/crypto/Password.h"
#include "platform/db/Connection.h"
#include "platform/localserver/LocalConnection.h"
#include "platform/localserver/LocalServer.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/TextRowsModel.h"
#include "support/Ratios.h"
#include "support/ScaledHospital.h"
#include "support/Windows.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

// The log-in dialog answered as the administrator of the demo hospital; any other modal window is closed.
void answerModal(ui::Form& form)
{
    if (auto* login = dynamic_cast<components::frmLogin*>(&form))
        bench::AnswerLogIn(*login);
    else
        bench::CloseUnused(form);
    bench::Close(form);
}

// The process's resident memory now and at its peak since the last reset, in megabytes (Linux).
double statusMegabytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The log-in less its password check: the check (PBKDF2, slow on purpose) is timed on its own right after
// each log-in and taken off, and shown as a counter.
void LogIn_Program(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    double check = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        bench::LogIn();
        const Clock::time_point loggedIn = Clock::now();
        crypto::SpendPasswordCheck(QStringLiteral("admin123"));
        check = std::chrono::duration<double>(Clock::now() - loggedIn).count();
        state.SetIterationTime(std::max(0.0, std::chrono::duration<double>(loggedIn - start).count() - check));
        bench::LogOut();
    }
    state.counters["password_check_ms"] = check * 1e3;
}

// The first log-in of a workstation: the data folder is new, so the demo hospital is built before the main
// window shows. Each run on a new folder; the password check is left in, as the user waits for it too. The
// demo users' stored passwords are derived once per process, when the scaled hospital is built, so these
// runs do not pay for them: a workstation's real first start takes about three password checks more.
void FirstLogIn_Program(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir folder;
        qputenv("AR_DATA_DIR", folder.path().toLocal8Bit());
        state.ResumeTiming();
        bench::LogIn();
        state.PauseTiming();
        bench::LogOut();
        qputenv("AR_DATA_DIR", bench::ScaledHospital::Instance().Folder().toLocal8Bit());
        state.ResumeTiming();
    }
}

void LogIn_Sqlite(benchmark::State& state)
{
    QStringList reads;
    {
        bench::CapturedSql captured;
        bench::LogIn();
        reads = captured.Reads();
        bench::LogOut();
    }
    for (auto _ : state) {
        bench::BareSqlite bare(*bench::BareServer());
        bare.Run(reads);
    }
    state.counters["statements"] = double(reads.size());
}

// One session for the searches: logged in at the first search, with the searcher in the main window.
frmSearcher& loggedInSearcher()
{
    static bool in = false;
    if (!in) {
        bench::LogIn();
        in = true;
    }
    return frmSearcher::Default();
}

void search(const QString& lastName)
{
    frmSearcher& searcher = loggedInSearcher();
    searcher.RunPatientSearch(lastName, QString(), QString());
    QApplication::processEvents();
}

void SearchWindow_Program(benchmark::State& state, const QString& lastName)
{
    frmSearcher& searcher = loggedInSearcher();
    for (auto _ : state)
        search(lastName);
    state.counters["rows"] = double(searcher.lvwLookUpRows->rowCount());
}

void SearchWindow_Sqlite(benchmark::State& state, const QString& lastName)
{
    loggedInSearcher();
    search(lastName);
    // The session's handle was opened before any trace: the call it sent runs again on a traced one.
    const QString sent = ModTOLV::CurrentUser->SQLConnection()->Log().Entries().last().text;
    QStringList reads;
    {
        bench::CapturedSql captured;
        bench::BareServer()->Connect()->Execute(sent);
        reads = captured.Reads();
    }
    bench::BareSqlite bare(*bench::BareServer());
    qint64 rows = 0;
    for (auto _ : state)
        rows = bare.Run(reads);
    state.counters["rows"] = double(rows);
}

// Every stay listed once: the time, the processor time, the memory at the peak (the database's pages that
// the search read through the mapped file included), the memory the process itself holds while the list is
// shown and once a search that finds nothing has cleared it (above what it held before), and the database's
// mapped pages: the system's file cache, shared and given up under pressure, not memory the list holds.
void EveryStay_Program(benchmark::State& state)
{
    frmSearcher& searcher = loggedInSearcher();
    search(QStringLiteral("ZZZZZZZZ"));
    malloc_trim(0); // what the log-in and earlier searches left free is not counted as given back by the list
    const double before = statusMegabytes("VmRSS:");
    const double ownBefore = statusMegabytes("RssAnon:");
    const double filesBefore = statusMegabytes("RssFile:");
    double cpu = 0, peak = 0, shown = 0, cleared = 0, files = 0;
    for (auto _ : state) {
        resetPeak();
        const double cpuBefore = cpuSeconds();
        search(QStringLiteral("%"));
        cpu = cpuSeconds() - cpuBefore;
        state.PauseTiming();
        peak = statusMegabytes("VmHWM:") - before;
        shown = statusMegabytes("RssAnon:") - ownBefore;
        files = statusMegabytes("RssFile:") - filesBefore;
        state.counters["rows"] = double(searcher.lvwLookUpRows->rowCount());
        search(QStringLiteral("ZZZZZZZZ"));
        cleared = statusMegabytes("RssAnon:") - ownBefore;
        state.ResumeTiming();
    }
    state.counters["cpu_s"] = cpu;
    state.counters["peak_MB"] = peak;
    state.counters["shown_MB"] = shown;
    state.counters["after_clear_MB"] = cleared;
    state.counters["db_pages_MB"] = files;
}

} // namespace

int main(int argc, char** argv)
{
    bench::StartAsTheProgram();
    QApplication application(argc, argv);
    bench::PrintedDialogs dialogs;
    const bench::WindowProgram program(bench::ScaledHospital::Instance().Folder(), dialogs, answerModal);
    // The main window shows the searcher through the look-up library's openers, as the program connects them.
    lookup::RegisterCommands();

    bench::TimedOnce(
        benchmark::RegisterBenchmark("log_in_less_password_check/program", LogIn_Program)->UseManualTime());
    benchmark::RegisterBenchmark("log_in_less_password_check/sqlite", LogIn_Sqlite)->Unit(benchmark::kMillisecond);
    bench::TimedOnce(benchmark::RegisterBenchmark("first_log_in/program", FirstLogIn_Program));
    // The searches through the program first, then through bare SQLite: the pages bare SQLite's own handles
    // read stay in the process, and would count in the peak of a search timed after them.
    const QString del = QStringLiteral("DEL");
    bench::TimedOnce(benchmark::RegisterBenchmark("searcher_window_DEL/program", SearchWindow_Program, del));
    benchmark::RegisterBenchmark("searcher_window_every_stay/program", EveryStay_Program)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    bench::TimedOnce(benchmark::RegisterBenchmark("searcher_window_DEL/sqlite", SearchWindow_Sqlite, del));
    benchmark::RegisterBenchmark("searcher_window_every_stay/sqlite", SearchWindow_Sqlite, QStringLiteral("%"))
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);

    return bench::RunBenchmarks(argc, argv);
}
