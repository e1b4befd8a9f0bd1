// What a bill line costs in a long transaction: a line added when 200,000 lines came before it in the same
// transaction must cost what one of the first lines costs. Lines go in on a bare handle of the embedded server
// (as the scaled hospital is built: each bill line writes its receivable line through the server's trigger)
// and through a connection as the program's batch saves send them (one T-SQL statement a line). Prints the
// processor time of each window of lines per line, and their ratio.
//
// bench_lines [lines before the second window, 200000 unless told] [bare | connection: that path alone]
// bench_lines hospital: the time the other benchmarks' scaled hospital takes to build, two million lines included
// bench_lines login: a log-in's connection (opened, one read, closed) on the handle the last one left, and on a new one
// bench_lines replay <file> [plan | time]: the statements a benchmark's path kept (AR_BENCH_SQL) run once on a bare
// handle of the kept scaled hospital (AR_BENCH_FOLDER), so that a whole-process timer can set the path's program beside
// them (with plan: how SQLite would run each; with time: each one's time, the longest first)

#include "platform/localserver/LocalConnection.h"
#include "platform/localserver/LocalServer.h"
#include "support/ScaledHospital.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <utility>
#include <vector>

namespace {

const int Stays = 20000;
const int Window = 10000;

double cpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

QString stayNumber(int stay)
{
    return QStringLiteral("%1").arg(stay + 1, 7, 10, QLatin1Char('0'));
}

QString hospNum(int stay)
{
    return QStringLiteral("%1").arg(stay + 1, 8, 10, QLatin1Char('0'));
}

void exec(sqlite3* handle, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(handle, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, error ? error : "");
        std::exit(1);
    }
}

// The stays the lines are posted to, and their patients.
void addStays(localserver::LocalConnection& connection)
{
    connection.RunNative(QStringLiteral("BEGIN IMMEDIATE"));
    for (int s = 0; s < Stays; ++s) {
        connection.RunNative(QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName) "
                                            "VALUES (?1, 'DELA CRUZ', 'JUAN')"),
                             {hospNum(s)});
        connection.RunNative(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate) "
                                            "VALUES (?1, ?2, '2026-03-01 08:00:00.000')"),
                             {stayNumber(s), hospNum(s)});
    }
    connection.RunNative(QStringLiteral("COMMIT"));
}

// Runs line(0 .. before + Window) in one transaction and prints the processor time per line of the first
// Window lines and of the Window lines after `before`.
void measure(const char* path, int before, const std::function<void()>& begin, const std::function<void(int)>& line,
             const std::function<void()>& end)
{
    begin();
    double first = 0, late = 0;
    double start = cpuSeconds();
    for (int k = 0; k < before + Window; ++k) {
        if (k == Window)
            first = cpuSeconds() - start;
        if (k == before)
            start = cpuSeconds();
        line(k);
    }
    late = cpuSeconds() - start;
    end();
    std::printf("%-12s lines 1-%d: %7.1f us a line; lines %d-%d: %7.1f us a line; ratio %.2f\n", path, Window,
                first / Window * 1e6, before + 1, before + Window, late / Window * 1e6, late / first);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "login") == 0) {
        QTemporaryDir folder;
        auto server = localserver::LocalServer::OpenFolder(folder.path(), localserver::Seed::Demo);
        const auto logIns = [&](const char* what, int count, bool keepsNothing) {
            server->Connect().reset();
            const double start = cpuSeconds();
            for (int i = 0; i < count; ++i) {
                auto connection = server->Connect();
                connection->Execute(QStringLiteral("SELECT count(*) FROM Password..tbPasswordMaster"));
                if (!keepsNothing)
                    connection->RunNative(QStringLiteral("CREATE TEMP TABLE tbLeft (Code int)"));
            }
            std::printf("%-24s %8.1f us a log-in\n", what, (cpuSeconds() - start) / count * 1e6);
        };
        logIns("on the kept handle", 500, true);
        logIns("on a new handle", 50, false);
        return 0;
    }
    if (argc > 2 && qstrcmp(argv[1], "replay") == 0) {
        QFile file(QString::fromLocal8Bit(argv[2]));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", argv[2]);
            return 1;
        }
        const QStringList statements = QString::fromUtf8(file.readAll()).split(bench::ReplaySeparator);
        bench::BareSqlite bare(*bench::BareServer());
        if (argc > 3 && qstrcmp(argv[3], "plan") == 0) {
            for (const QString& sql : statements)
                for (const QString& step : bare.Plan(sql))
                    std::printf("%s\n", qPrintable(step));
            return 0;
        }
        if (argc > 3 && qstrcmp(argv[3], "time") == 0) {
            // Each statement's own time, the longest first.
            std::vector<std::pair<double, QString>> times;
            for (const QString& sql : statements) {
                QElapsedTimer one;
                one.start();
                bare.Run({sql});
                times.emplace_back(double(one.nsecsElapsed()) / 1e6, sql);
            }
            std::sort(times.begin(), times.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
            double total = 0;
            for (const auto& [ms, sql] : times)
                total += ms;
            std::printf("%zu statements, %.1f ms\n", times.size(), total);
            for (std::size_t i = 0; i < std::min<std::size_t>(times.size(), 25); ++i)
                std::printf("%9.2f ms  %s\n", times[i].first, qPrintable(times[i].second.left(300).simplified()));
            return 0;
        }
        std::printf("%lld rows\n", static_cast<long long>(bare.Run(statements)));
        return 0;
    }
    if (argc > 1 && qstrcmp(argv[1], "hospital") == 0) {
        QElapsedTimer wall;
        wall.start();
        const double start = cpuSeconds();
        bench::ScaledHospital::Instance().AddLedgerLines();
        std::printf("scaled hospital built in %.0f s (%.0f s of processor time)\n", wall.elapsed() / 1000.0,
                    cpuSeconds() - start);
        return 0;
    }
    const int before = argc > 1 ? std::atoi(argv[1]) : 200000;
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    const auto amount = [](int k) { return 100 + double(k * 17 % 5000); };
    if (only.isEmpty() || only == QLatin1String("bare")) {
        QTemporaryDir folder;
        auto server = localserver::LocalServer::OpenFolder(folder.path());
        addStays(*server->Connect());
        sqlite3* handle = server->OpenHandle();
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(handle,
                           "INSERT INTO Billing.tbBillDailyBill (IDNum, HospNum, RefNum, RevenueID, ItemID, Quantity, "
                           "Amount, TransDate, DrCr, UserID) VALUES (?1, ?2, ?3, 'LB', 'CBC', 1, ?4, "
                           "'2026-03-02 09:00:00.000', 'D', '00101')",
                           -1, &insert, nullptr);
        measure(
            "bare handle", before, [&] { exec(handle, "BEGIN IMMEDIATE"); },
            [&](int k) {
                const QByteArray stay = stayNumber(k % Stays).toUtf8(), patient = hospNum(k % Stays).toUtf8();
                const QByteArray ref = QStringLiteral("L%1").arg(k).toUtf8();
                sqlite3_bind_text(insert, 1, stay.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(insert, 2, patient.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(insert, 3, ref.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_double(insert, 4, amount(k));
                if (sqlite3_step(insert) != SQLITE_DONE) {
                    std::fprintf(stderr, "%s\n", sqlite3_errmsg(handle));
                    std::exit(1);
                }
                sqlite3_reset(insert);
            },
            [&] { exec(handle, "COMMIT"); });
        sqlite3_finalize(insert);
        sqlite3_close_v2(handle);
    }
    if (only.isEmpty() || only == QLatin1String("connection")) {
        QTemporaryDir folder;
        auto server = localserver::LocalServer::OpenFolder(folder.path());
        auto connection = server->Connect();
        addStays(*connection);
        measure(
            "connection", before, [&] { connection->BeginTrans(); },
            [&](int k) {
                connection->Execute(QStringLiteral("INSERT INTO Billing..tbBillDailyBill (IDNum, HospNum, RefNum, "
                                                   "RevenueID, ItemID, Quantity, Amount, TransDate, DrCr, UserID) "
                                                   "VALUES ('%1', '%2', 'L%3', 'LB', 'CBC', 1, %4, "
                                                   "'03/02/2026 09:00', 'D', '00101')")
                                        .arg(stayNumber(k % Stays), hospNum(k % Stays))
                                        .arg(k)
                                        .arg(amount(k)));
            },
            [&] { connection->CommitTrans(); });
    }
    return 0;
}
