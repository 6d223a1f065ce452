/*
 * Counts the calls to rename, unlink and pwrite that reach the definitions below, and can end the
 * process just before a chosen one. Each definition looks up the next function of its name once,
 * counts the call and then passes it on with its result. The limit and the count are plain
 * globals, so a forked child works on its own copies.
 */
#include "crash_points.h"

#include <cstdio>
#include <dlfcn.h>
#include <sys/types.h>
#include <unistd.h>

namespace crash_points {

namespace {

int g_endAt = -1;
int g_made = 0;

void count() {
    // With g_endAt at 2, calls 0 and 1 go through and the third ends the process. _exit runs no
    // destructors or exit handlers and flushes no stdio buffers.
    if (g_endAt >= 0 && g_made == g_endAt)
        ::_exit(kEndedExitCode);
    // Counted before the real call runs, so a call that then fails counts too.
    ++g_made;
}

template <typename Function> Function next(const char* name) {
    // RTLD_NEXT skips this program's own definition; finding that one again would recurse without
    // end.
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

} // namespace

void endProcessAtChange(int n) {
    g_endAt = n;
    g_made = 0;
}

int changesMade() {
    return g_made;
}

} // namespace crash_points

// Declared by the C library's headers; these definitions come first at link time.
extern "C" {

int rename(const char* from, const char* to) noexcept {
    static const auto real = crash_points::next<int (*)(const char*, const char*)>("rename");
    crash_points::count();
    return real(from, to);
}

int unlink(const char* path) noexcept {
    static const auto real = crash_points::next<int (*)(const char*)>("unlink");
    crash_points::count();
    return real(path);
}

ssize_t pwrite(int fd, const void* buffer, size_t size, off_t offset) {
    static const auto real =
        crash_points::next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    crash_points::count();
    return real(fd, buffer, size, offset);
}

} // extern "C"
