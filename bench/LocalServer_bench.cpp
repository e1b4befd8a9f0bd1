// What the embedded server costs: translating typical statements, and a patient search by last-name prefix
// over 200,000 patients through LocalConnection against the same SQLite statement run on the bare handle.

#include "core/ModTOLV.h"
#include "platform/localserver/LocalConnection.h"
#include "platform/localserver/LocalServer.h"
#include "platform/localserver/dialect/Translator.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QRandomGenerator>

#include <cstdio>
#include <map>

namespace {

using localserver::LocalConnection;
using localserver::LocalServer;

// Written in the program's own SQL dialect, with the schema left out between the two dots, so it
// has to pass through the translator before SQLite can run it. It selects five columns, and the
// bare-handle benchmark reads indexes 0 to 4, so a change to the column list must be made in that
// loop too.
const char* const SearchStatement =
    "Select HospNum, LastName, FirstName, MiddleName, BirthDate from Patient_Data..tbMaster "
    "where LastName like 'DEL%' order by LastName, FirstName";

const int PatientCount = 200000;

// One in-memory server with the generated patients, shared by the benchmarks.
struct Hospital {
    // Declared before the connection so that it is destroyed after it.
    std::shared_ptr<LocalServer> server;
    std::unique_ptr<LocalConnection> connection;

    Hospital()
    {
        server = LocalServer::OpenInMemory();
        connection = server->Connect();
        static const char* const syllables[] = {"DEL", "SAN", "MA", "BA", "CA", "PA", "TO", "VI", "LA", "RE",
                                                "GO", "ME", "NA", "RO", "SA", "TI", "BU", "DI", "GA", "LO",
                                                "MO", "NI", "PE", "QUI", "RI", "SO", "TU", "VA", "YA", "ZA"};
        static const char* const firstNames[] = {"JUAN", "MARIA", "JOSE", "ANA", "PEDRO", "ROSA", "LUIS",
                                                 "ELENA", "RAMON", "TERESA", "CARLOS", "LOURDES"};
        // The fixed seed gives the same patients on each run, so row counts and times can be
        // compared between runs.
        QRandomGenerator random(20261214);
        const auto pick = [&](const auto& list) { return QString::fromLatin1(list[random.bounded(int(std::size(list)))]); };
        // One transaction around the whole load; without it each INSERT would commit by itself.
        connection->RunNative("BEGIN");
        for (int i = 0; i < PatientCount; ++i) {
            // Three syllables, and for about one patient in four a further one after a space, as
            // in DELSANMA or DELSANMA BA. One of the 30 syllables is DEL and no other begins with
            // DE, so the search should find about 200,000 / 30, or some 6,700 patients.
            const QString last = pick(syllables) + pick(syllables) + pick(syllables) +
                                 (random.bounded(4) == 0 ? QStringLiteral(" ") + pick(syllables) : QString());
            // The number is padded to eight digits, so i = 0 gives 00000001. The birth date's
            // parts are bounded to stay valid without a calendar check: years 1930 to 1999, months
            // 01 to 09, days 10 to 19.
            connection->RunNative("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, "
                                  "BirthDate, Sex) VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
                                  {QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0')), last, pick(firstNames),
                                   pick(syllables) + pick(syllables),
                                   QStringLiteral("19%1-0%2-1%3 00:00:00.000")
                                       .arg(30 + random.bounded(70))
                                       .arg(1 + random.bounded(9))
                                       .arg(random.bounded(10)),
                                   random.bounded(2) ? QStringLiteral("M") : QStringLiteral("F")});
        }
        connection->RunNative("COMMIT");
        // Gathers the planner's statistics, which only describe the patients if this comes after
        // they are loaded.
        connection->RunNative("ANALYZE Patient_Data");
    }

    static Hospital& Instance()
    {
        // Built on the first call and kept until the process ends; later callers get the same
        // data.
        static Hospital hospital;
        return hospital;
    }
};

void TranslateStatement(benchmark::State& state, const QString& text)
{
    // Fetched before the loop, so when this is the first use of the hospital, generating the
    // patients is not counted in the time.
    LocalConnection& catalog = *Hospital::Instance().connection;
    for (auto _ : state)
        benchmark::DoNotOptimize(localserver::dialect::Translate(text, catalog));
}

BENCHMARK_CAPTURE(TranslateStatement, settings_row,
                  QStringLiteral("Select *, GetDate() as CurDate From Patient_Data..tbHospitalInfo"));
// The settings statements exactly as the program sends them at start-up.
BENCHMARK_CAPTURE(TranslateStatement, switches, ModTOLV::SwitchReadStatement());
// BENCHMARK_CAPTURE places its arguments inside a lambda, so the text is built when the benchmark
// runs, but before the timed loop.
BENCHMARK_CAPTURE(TranslateStatement, schema_batch, ModTOLV::SwitchColumnStatement(QStringLiteral("ActivateVatDoctor")));
BENCHMARK_CAPTURE(TranslateStatement, counter_read,
                  QStringLiteral("Select top 1 cast(isnull(BSNum,0) as varchar) as BSNum from Billing..tbTolvBSNum"));
BENCHMARK_CAPTURE(TranslateStatement, procedure_call,
                  QStringLiteral("Billing..SP_Billing_UserLogin '1027','00123', 'LogIn (TOLV):', '12/13/2026 8:05:10 AM', ''"));
BENCHMARK_CAPTURE(TranslateStatement, patient_search, QString::fromLatin1(SearchStatement));

void PatientSearch_LocalConnection(benchmark::State& state)
{
    LocalConnection& connection = *Hospital::Instance().connection;
    const QString statement = QString::fromLatin1(SearchStatement);
    qint64 rows = 0;
    for (auto _ : state) {
        // Each iteration hands over the statement's text again, while the bare-handle benchmark
        // prepares once and only steps and resets.
        db::Recordset found = connection.Execute(statement);
        rows = found.RecordCount();
        benchmark::DoNotOptimize(found);
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(PatientSearch_LocalConnection)->Unit(benchmark::kMillisecond);

// The same SQLite statement on a bare handle: prepared once, each row's columns read as text.
void PatientSearch_RawSqlite(benchmark::State& state)
{
    Hospital& hospital = Hospital::Instance();
    const localserver::dialect::Translation translation =
        localserver::dialect::Translate(QString::fromLatin1(SearchStatement), *hospital.connection);
    // Only the first step is run on the bare handle, so the search must translate to at least one
    // step, and that step must be the one that returns the rows.
    const QByteArray sql = translation.steps.first().sql.toUtf8();
    // The library may call this function several times while it settles the iteration count; the
    // flag keeps the statement and its plan from being printed each time.
    static bool shown = false;
    if (!shown) {
        std::fprintf(stderr, "The search runs on SQLite as: %s\n", sql.constData());
        const db::ExecResult plan = hospital.connection->RunNative(QStringLiteral("EXPLAIN QUERY PLAN ") + QString::fromUtf8(sql));
        // Column 3 of EXPLAIN QUERY PLAN is the readable detail. With no result set, value(0)
        // gives an empty one and nothing is printed.
        for (const auto& row : plan.results.value(0).rows)
            std::fprintf(stderr, "  plan: %s\n", qPrintable(row.value(3).toString()));
        shown = true;
    }
    sqlite3* handle = hospital.server->OpenHandle();
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(handle, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK) {
        // The message belongs to the handle, so it is read before the handle is closed. A failed
        // prepare leaves stmt null, so there is nothing to finalize.
        state.SkipWithError(sqlite3_errmsg(handle));
        sqlite3_close_v2(handle);
        return;
    }
    qint64 rows = 0;
    for (auto _ : state) {
        // Starts again at zero so that the counter reports one search's rows, comparable with the
        // connection's count, and not the sum over iterations.
        rows = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int c = 0; c < 5; ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
            ++rows;
        }
        // Rewinds the prepared statement so the next iteration can step through it again from the
        // first row.
        sqlite3_reset(stmt);
    }
    state.counters["rows"] = double(rows);
    sqlite3_finalize(stmt);
    sqlite3_close_v2(handle);
}
BENCHMARK(PatientSearch_RawSqlite)->Unit(benchmark::kMillisecond);

// The console report, then how many times the raw search the search through the connection takes.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // Aggregates such as means are left out, and so are runs without iterations. The adjusted
        // time is per iteration in the benchmark's own unit; both searches are registered in
        // milliseconds, which the ratio line's "ms" relies on.
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        // A command-line filter can leave either search out, and then no ratio is printed. With 30
        // ms through the connection and 20 ms raw, the ratio reads 1.50.
        const auto local = times_.find("PatientSearch_LocalConnection");
        const auto raw = times_.find("PatientSearch_RawSqlite");
        if (local != times_.end() && raw != times_.end() && raw->second > 0)
            std::printf("\nPatient search by last-name prefix over %d patients: LocalConnection %.3f ms, raw SQLite "
                        "%.3f ms, ratio %.2f\n",
                        PatientCount, local->second, raw->second, local->second / raw->second);
    }

private:
    std::map<std::string, double> times_;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
