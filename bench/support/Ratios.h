#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

// The console report, then one line per path: the program's time beside bare SQLite running the same final
// SQL, how many times that the program takes, and the process's peak resident memory while the program's
// side ran (the database pages it read through the mapped files included). A path is measured by two
// benchmarks named "<path>/program" and "<path>/sqlite"; one that repeats (Repetitions) counts by its median.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter();
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    struct Pair {
        double program = -1;
        double sqlite = -1;
        double peakMegabytes = -1;
    };
    std::vector<std::string> order_;
    std::map<std::string, Pair> paths_;
};

// Initializes the benchmark library, runs what the command line selects and prints the ratios.
int RunBenchmarks(int argc, char** argv);

} // namespace bench
