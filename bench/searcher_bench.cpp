// The patient searcher's procedures on the scaled demo hospital, called as the searcher calls them (by
// name, by hospital number, by stay number), each beside bare SQLite running the SQL the procedure ran.
// Needs the embedded server only.

#include "platform/localserver/LocalConnection.h"
#include "platform/localserver/LocalServer.h"
#include "support/Ratios.h"
#include "support/ScaledHospital.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

struct SearchPath {
    const char* name;
    QString statement;
};

// What the searcher sends for a typed "DEL", "H100008" and "1000123", with the filter on both kinds of
// stay (its default) or on the master file; and a listing of every stay.
QList<SearchPath> searchPaths()
{
    return {
        {"searcher/stays_by_name_DEL", QStringLiteral("Billing..sp_TOLV_LoadAllAdmissions 'DEL','',''")},
        {"searcher/stays_by_hospital_number", QStringLiteral("Billing..sp_TOLV_LoadAllAdmissions '','%1',''")
                                                  .arg(bench::ScaledHospital::HospNum(8).toInt())},
        {"searcher/stays_by_stay_number",
         QStringLiteral("Billing..sp_TOLV_LoadAllAdmissions '','','%1'").arg(bench::ScaledHospital::StayNumber(123))},
        {"searcher/master_file_by_name_DEL", QStringLiteral("Billing..sp_TOLV_LoadMasterFile 'DEL','',''")},
        {"searcher/every_stay", QStringLiteral("Billing..sp_TOLV_LoadAllAdmissions '%','',''")},
    };
}

struct Searcher {
    std::shared_ptr<localserver::LocalServer> server = bench::ScaledHospital::Instance().Open();
    std::unique_ptr<localserver::LocalConnection> connection = server->Connect();
    bench::BareSqlite bare{*server};

    static Searcher& Instance()
    {
        static Searcher searcher;
        return searcher;
    }
};

void ThroughProgram(benchmark::State& state, const QString& statement)
{
    Searcher& searcher = Searcher::Instance();
    qint64 rows = 0;
    for (auto _ : state) {
        // As the searcher opens them: a listing, its rows handed over packed.
        db::Recordset found = searcher.connection->OpenListing(statement);
        rows = found.RecordCount();
        benchmark::DoNotOptimize(found);
    }
    state.counters["rows"] = double(rows);
}

void OnBareSqlite(benchmark::State& state, const QString& statement)
{
    Searcher& searcher = Searcher::Instance();
    QStringList reads;
    {
        bench::CapturedSql captured;
        std::unique_ptr<localserver::LocalConnection> traced = searcher.server->Connect();
        traced->Execute(statement);
        reads = captured.Reads();
    }
    std::fprintf(stderr, "%s runs:\n", qPrintable(statement));
    for (const QString& sql : reads) {
        std::fprintf(stderr, "  %s\n", qPrintable(sql));
        for (const QString& step : searcher.bare.Plan(sql))
            std::fprintf(stderr, "    plan: %s\n", qPrintable(step));
    }
    qint64 rows = 0;
    for (auto _ : state)
        rows = searcher.bare.Run(reads);
    state.counters["rows"] = double(rows);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    Searcher::Instance(); // the hospital built before the first path's time and memory are taken
    // Every path through the program first, then through bare SQLite: the pages bare SQLite's own handles
    // read stay in the process, and would count in the peak of a path timed after them.
    for (const SearchPath& path : searchPaths())
        benchmark::RegisterBenchmark((std::string(path.name) + "/program").c_str(), ThroughProgram, path.statement)
            ->Unit(benchmark::kMillisecond);
    for (const SearchPath& path : searchPaths())
        benchmark::RegisterBenchmark((std::string(path.name) + "/sqlite").c_str(), OnBareSqlite, path.statement)
            ->Unit(benchmark::kMillisecond);
    return bench::RunBenchmarks(argc, argv);
}
