#pragma once

#include <string>
#include <vector>

namespace bench {

// One line of the summary: a figure, the baseline it is compared with (both
// benchmark names as registered, with "/arg" for an argument; "name#counter" is a
// counter that benchmark reports, in seconds) and the ratio it should stay under
// (0: none, a figure that only shows where time goes).
struct Comparison {
    std::string label;
    std::string figure;
    std::string baseline;
    double goal;
};

// Runs the benchmarks picked on the command line, reporting their aggregates as
// usual, then prints each comparison: the medians of the two sides over their
// repetitions, their ratio, the goal and whether it was met, and how many
// repetitions of each side lay within 5% of its median. When DEDERUV_BENCH_SUMMARY
// names a file, the same lines are added to it, with both medians, for
// ./benchmark's closing table.
// Returns the exit code.
int runAndCompare(int argc, char** argv, const std::vector<Comparison>& comparisons);

} // namespace bench
