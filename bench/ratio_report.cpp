#include "ratio_report.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <unistd.h>

namespace bench {

namespace {

// Keeps each benchmark's time in seconds beside the console output: the median
// when there are repetitions, otherwise the single run.
class CollectingReporter : public benchmark::ConsoleReporter {
public:
    CollectingReporter()
        : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median)
                continue;
            // The name as registered, without the run's settings (minimum time,
            // repetitions, manual time) that Google Benchmark appends.
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty())
                name += "/" + run.run_name.args;
            if (median || !m_medians.count(name)) {
                m_seconds[name] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
                for (const auto& [counter, value] : run.counters)
                    m_seconds[name + "#" + counter] = value.value;
            }
            if (median)
                m_medians[name] = true;
        }
    }

    const std::map<std::string, double>& seconds() const { return m_seconds; }

private:
    std::map<std::string, double> m_seconds;
    std::map<std::string, bool> m_medians;
};

std::string readable(double seconds) {
    char text[32];
    if (seconds >= 1e-1)
        std::snprintf(text, sizeof text, "%.1f ms", seconds * 1e3);
    else if (seconds >= 1e-3)
        std::snprintf(text, sizeof text, "%.3f ms", seconds * 1e3);
    else if (seconds >= 1e-6)
        std::snprintf(text, sizeof text, "%.2f us", seconds * 1e6);
    else
        std::snprintf(text, sizeof text, "%.0f ns", seconds * 1e9);
    return text;
}

} // namespace

int runAndCompare(int argc, char** argv, const std::vector<Comparison>& comparisons) {
    // Repetitions of all benchmarks run in a shuffled order, so that a figure and
    // its baseline see the same machine; flags on the command line come later and
    // win.
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> args(argv, argv + argc);
    args.insert(args.begin() + 1, interleave.data());
    int count = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    argc = count;
    argv = args.data();
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto& seconds = reporter.seconds();
    std::printf("\n%-58s %12s %12s %8s %10s\n", "Figure (real time)", "figure", "baseline", "ratio",
                "goal");
    for (const Comparison& c : comparisons) {
        const auto figure = seconds.find(c.figure);
        const auto baseline = seconds.find(c.baseline);
        if (figure == seconds.end() || baseline == seconds.end() || baseline->second <= 0)
            continue; // not picked by the filter
        const double ratio = figure->second / baseline->second;
        std::string goal = "-";
        std::string verdict;
        if (c.goal > 0) {
            char text[16];
            std::snprintf(text, sizeof text, "%.2fx", c.goal);
            goal = text;
            verdict = ratio <= c.goal ? "met" : "MISSED";
        }
        if (c.maxSeconds > 0) {
            goal = "<=" + readable(c.maxSeconds);
            verdict = figure->second <= c.maxSeconds ? "met" : "MISSED";
        }
        std::printf("%-58s %12s %12s %7.3fx %10s %s\n", c.label.c_str(),
                    readable(figure->second).c_str(), readable(baseline->second).c_str(), ratio,
                    goal.c_str(), verdict.c_str());
    }
    std::fflush(stdout);
    return 0;
}

} // namespace bench
