#pragma once

#include <string>
#include <vector>

namespace bench {

// One line of the summary: a figure, the baseline it is compared with (both
// benchmark names as registered, with "/arg" for an argument; "name#counter" is a
// counter that benchmark reports, in seconds), the ratio it should stay under
// (0: none) and, for a figure with a goal in time, that time in seconds.
struct Comparison {
    std::string label;
    std::string figure;
    std::string baseline;
    double goal;
    double maxSeconds = 0;
};

// Runs the benchmarks picked on the command line, reporting them as usual, then
// prints each comparison with the two times side by side and their ratio. A
// figure run with repetitions is taken at its median. Returns the exit code.
int runAndCompare(int argc, char** argv, const std::vector<Comparison>& comparisons);

} // namespace bench
