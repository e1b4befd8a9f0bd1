#include "support/Ratios.h"

#include <algorithm>
#include <cstdio>

namespace bench {

void RatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // A benchmark repeated several times is reported by its median; one run once, by that run.
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (run.error_occurred ||
            (!median && (run.run_type != Run::RT_Iteration || run.iterations <= 0 || run.repetitions > 1)))
            continue;
        // The name as registered, without the "/iterations:5" or "/repeats:3" the library adds to it.
        const std::string& name = run.run_name.function_name;
        const auto slash = name.rfind('/');
        if (slash == std::string::npos)
            continue;
        const std::string path = name.substr(0, slash);
        const std::string side = name.substr(slash + 1);
        if (side != "program" && side != "sqlite")
            continue;
        if (std::find(order_.begin(), order_.end(), path) == order_.end())
            order_.push_back(path);
        // In milliseconds, whatever unit the benchmark reports in.
        const double ms = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
        (side == "program" ? paths_[path].program : paths_[path].sqlite) = ms;
    }
}

void RatioReporter::Finalize()
{
    ConsoleReporter::Finalize();
    if (order_.empty())
        return;
    std::printf("\nBare SQLite runs the final SQL the path sent, writes and commits included, preparing each\n"
                "statement at every run; the program keeps its statements prepared.\n");
    std::printf("%-44s %14s %14s %8s\n", "path", "program ms", "bare SQLite ms", "ratio");
    for (const std::string& path : order_) {
        const Pair& pair = paths_[path];
        if (pair.program >= 0 && pair.sqlite > 0)
            std::printf("%-44s %14.3f %14.3f %8.2f\n", path.c_str(), pair.program, pair.sqlite,
                        pair.program / pair.sqlite);
        else if (pair.program >= 0)
            std::printf("%-44s %14.3f %14s %8s\n", path.c_str(), pair.program, "-", "-");
    }
}

int RunBenchmarks(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
