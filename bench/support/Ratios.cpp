#include "support/Ratios.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace bench {

namespace {

// The process's peak resident memory since the last reset, in megabytes (Linux; -1 elsewhere).
double peakMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(std::strlen("VmHWM:"))) / 1024.0;
    return -1;
}

// The peak starts again from what the process holds now.
void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

} // namespace

// The benchmarks run between two reports: each report reads the peak of the benchmark that just ran and
// starts it again for the next one (a program builds what its paths share before running them).
RatioReporter::RatioReporter()
{
    resetPeak();
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    const double peak = peakMegabytes();
    resetPeak();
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
        if (side == "program")
            paths_[path].peakMegabytes = peak;
    }
}

void RatioReporter::Finalize()
{
    ConsoleReporter::Finalize();
    if (order_.empty())
        return;
    std::printf("\nBare SQLite runs the final SQL the path sent, writes and commits included, preparing each\n"
                "statement at every run; the program keeps its statements prepared. Peak MB is the process's\n"
                "resident memory at its highest while the program's side ran, database pages read through the\n"
                "mapped files included.\n");
    std::printf("%-44s %14s %14s %8s %12s\n", "path", "program ms", "bare SQLite ms", "ratio", "peak MB");
    for (const std::string& path : order_) {
        const Pair& pair = paths_[path];
        if (pair.program >= 0 && pair.sqlite > 0)
            std::printf("%-44s %14.3f %14.3f %8.2f %12.0f\n", path.c_str(), pair.program, pair.sqlite,
                        pair.program / pair.sqlite, pair.peakMegabytes);
        else if (pair.program >= 0)
            std::printf("%-44s %14.3f %14s %8s %12.0f\n", path.c_str(), pair.program, "-", "-", pair.peakMegabytes);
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
