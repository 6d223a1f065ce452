/*
 * Forks a child that sets the change limit and runs the work, then tells from the child's exit
 * code whether the limit ended it. The count and limit set in the child leave the parent's
 * untouched.
 */
#include "crash_points.h"

#include "store/store_error.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace crash_points {

bool endedAtChange(int n, const std::function<void()>& work) {
    const pid_t child = ::fork();
    if (child == 0) {
        endProcessAtChange(n);
        try {
            work();
        } catch (const store::StoreError&) {
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    // Work that finishes or throws a StoreError exits with 0, so only an end at the limit gives
    // this code.
    return WEXITSTATUS(status) == kEndedExitCode;
}

} // namespace crash_points
