/*
 * Runs the registered benchmarks, keeps every successful repetition's time and compares pairs of
 * them by median. runAndCompare hands Google Benchmark a CollectingReporter, whose ReportRuns
 * files the samples in a map under the benchmark's name; once the run is over, each Comparison is
 * looked up in that map. The names built in ReportRuns must therefore match those in the
 * comparisons to the letter. Benchmarks have to be registered before runAndCompare is called.
 */
#include "ratio_report.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <unistd.h>

namespace bench {

namespace {

// Keeps every repetition's time in seconds (and its counters) beside the console
// output, which shows only the aggregates of a benchmark run with repetitions.
class CollectingReporter : public benchmark::ConsoleReporter {
public:
    CollectingReporter()
        : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        std::vector<Run> shown;
        for (const Run& run : runs) {
            // A benchmark without repetitions has no aggregates, so its single run is shown; a
            // failed run is shown too.
            if (run.run_type == Run::RT_Aggregate || run.repetitions <= 1 || run.error_occurred)
                shown.push_back(run);
            // An aggregate counted as a sample would distort the median, and a failed run has no
            // usable time.
            if (run.error_occurred || run.run_type == Run::RT_Aggregate)
                continue;
            // The name as registered, without the run's settings (minimum time,
            // repetitions, manual time) that Google Benchmark appends.
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty())
                name += "/" + run.run_name.args;
            // The adjusted time is in the run's own unit: 12.5 in milliseconds is divided by 1000
            // and kept as 0.0125.
            m_seconds[name].push_back(run.GetAdjustedRealTime() /
                                      benchmark::GetTimeUnitMultiplier(run.time_unit));
            // Counters are stored unconverted, so one used as a baseline must already be in
            // seconds. The counter "plain" of "write/WriteOptions" gets the key
            // "write/WriteOptions#plain".
            for (const auto& [counter, value] : run.counters)
                m_seconds[name + "#" + counter].push_back(value.value);
        }
        if (!shown.empty())
            ConsoleReporter::ReportRuns(shown);
    }

    const std::map<std::string, std::vector<double>>& seconds() const { return m_seconds; }

private:
    std::map<std::string, std::vector<double>> m_seconds;
};

// Takes a copy, since sorting would reorder the caller's samples. An even count averages the
// middle two: 1, 2, 4, 9 gives 3. The values must not be empty, which holds for map entries
// because each is created by its first sample.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t half = values.size() / 2;
    return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2;
}

// The limits count as within: around a median of 200, values from 190 to 210 do.
int withinFivePercent(const std::vector<double>& values, double middle) {
    return int(std::count_if(values.begin(), values.end(), [middle](double value) {
        return std::abs(value - middle) <= 0.05 * middle;
    }));
}

// Picks the unit by size: 0.25 becomes "250.0 ms", 0.0042 "4.200 ms" and 0.0000035 "3.50 us".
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
    // Counted before the closing null pointer is added, which ends the array as argv's does but is
    // no argument.
    int count = int(args.size());
    args.push_back(nullptr);
    // Initialize takes out the flags it knows and lowers count, so whatever is left is
    // unrecognised and stops the run below.
    benchmark::Initialize(&count, args.data());
    argc = count;
    argv = args.data();
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    FILE* summary = nullptr;
    // Opened for appending, so several benchmark programs can add to one file. Without the
    // variable, or if opening fails, summary stays null and only the console gets the table.
    if (const char* file = std::getenv("DEDERUV_BENCH_SUMMARY"))
        summary = std::fopen(file, "a");
    const auto& seconds = reporter.seconds();
    std::printf("\n%-64s %11s %11s %8s %6s %7s %s\n", "Figure (real time, medians)", "figure",
                "baseline", "ratio", "goal", "", "reps, within 5%");
    for (const Comparison& c : comparisons) {
        const auto figure = seconds.find(c.figure);
        const auto baseline = seconds.find(c.baseline);
        if (figure == seconds.end() || baseline == seconds.end())
            continue; // not picked by the filter
        const double figureMedian = median(figure->second);
        const double baselineMedian = median(baseline->second);
        if (baselineMedian <= 0)
            continue;
        const double ratio = figureMedian / baselineMedian;
        // The sides can differ in length, for instance when a repetition failed, so the smaller
        // count is reported.
        const int repetitions = int(std::min(figure->second.size(), baseline->second.size()));
        const int figureWithin = withinFivePercent(figure->second, figureMedian);
        const int baselineWithin = withinFivePercent(baseline->second, baselineMedian);
        char goal[16] = "-";
        const char* verdict = "";
        // A ratio equal to the goal is met; a goal of 0 prints "-" and no verdict.
        if (c.goal > 0) {
            std::snprintf(goal, sizeof goal, "%.2fx", c.goal);
            verdict = ratio <= c.goal ? "met" : "MISSED";
        }
        std::printf("%-64s %11s %11s %7.3fx %6s %-7s %d, %d+%d\n", c.label.c_str(),
                    readable(figureMedian).c_str(), readable(baselineMedian).c_str(), ratio, goal,
                    verdict, repetitions, figureWithin, baselineWithin);
        // One tab-separated line per comparison, holding the goal as a number, 0.00 for none, and
        // no verdict.
        if (summary)
            std::fprintf(summary, "%s\t%.3f\t%.2f\t%d\t%d\t%d\t%s\t%s\n", c.label.c_str(), ratio,
                         c.goal, repetitions, figureWithin, baselineWithin,
                         readable(figureMedian).c_str(), readable(baselineMedian).c_str());
    }
    if (summary)
        std::fclose(summary);
    std::fflush(stdout);
    // A missed goal does not change the exit code; only unrecognised arguments give 1.
    return 0;
}

} // namespace bench
