#pragma once

#include <functional>

// Ends the process, as a kill would, at the moment the store is about to make
// its n-th change to the folder (a rename, a deletion or a write, counted from
// 0), before that change is made. For a child process forked by a test; -1 lets
// every change through. The rename, unlink and pwrite calls of the store go
// through this test program's own definitions of those functions, which count
// and then hand each call to the C library.
namespace crash_points {

inline constexpr int kEndedExitCode = 86;

void endProcessAtChange(int n);
// The changes made since the count was last set.
int changesMade();

// Runs `work` in a child process that ends, as a kill would, at the store's
// change n; returns whether it ended there rather than running to its end. A
// store failure in the child counts as running to its end.
bool endedAtChange(int n, const std::function<void()>& work);

} // namespace crash_points
