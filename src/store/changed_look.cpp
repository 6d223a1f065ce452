/*
 * Compares a file's size and modification time with those of the file it replaced, and shifts the
 * time when both match. lookAt has to run before the replacement; its result goes to lookChanged
 * or lookMoved once the new file is at the path.
 */
#include "changed_look.h"

#include <fcntl.h>

namespace store {

namespace {

bool sameTime(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Carries into the seconds, as tv_nsec must stay below 1000000000: 5 s 999999999 ns becomes 6 s 0
// ns.
struct timespec nanosecondAfter(struct timespec time) {
    if (++time.tv_nsec >= 1000000000L) {
        time.tv_nsec = 0;
        ++time.tv_sec;
    }
    return time;
}

} // namespace

ReplacedLook lookAt(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        return {};
    return {.present = true, .size = info.st_size, .modified = info.st_mtim};
}

void lookChanged(const std::string& path, const ReplacedLook& replaced) {
    if (!replaced.present)
        return;
    struct stat now {};
    if (::lstat(path.c_str(), &now) != 0 || now.st_size != replaced.size ||
        !sameTime(now.st_mtim, replaced.modified))
        return;
    // Later than the replaced file, so that an engine that compares times sees
    // the newer version here; the access time stays.
    const struct timespec times[2] = {{.tv_sec = 0, .tv_nsec = UTIME_OMIT},
                                      nanosecondAfter(replaced.modified)};
    ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

void lookMoved(const std::string& path, const ReplacedLook& replaced) {
    const struct timespec now[2] = {{.tv_sec = 0, .tv_nsec = UTIME_OMIT},
                                    {.tv_sec = 0, .tv_nsec = UTIME_NOW}};
    ::utimensat(AT_FDCWD, path.c_str(), now, AT_SYMLINK_NOFOLLOW);
    // Reads the time back from the file, so the comparison also holds when the touch above failed.
    lookChanged(path, replaced);
}

} // namespace store
