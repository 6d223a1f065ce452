#pragma once

#include <string>
#include <sys/stat.h>

namespace store {

// Sync engines take a file whose size and modification time are what they
// recorded for its name as unchanged, and never read it. A file the store puts in
// place of another (a save, a renumbering's move) must therefore never show the
// size and time of the one it replaced: two files written in one tick of the
// kernel's clock, or synced from one computer, can have the same time to the
// nanosecond, and note attribute files all have one size.

// The size and modification time of the file at `path` before it is replaced;
// nothing when there is none.
struct ReplacedLook {
    bool present = false;
    off_t size = 0;
    struct timespec modified {};
};
ReplacedLook lookAt(const std::string& path);

// Gives the file now at `path` a modification time of its own when it shows the
// replaced file's size and time. A file that cannot be touched is left as it is:
// the change itself is made.
void lookChanged(const std::string& path, const ReplacedLook& replaced);

// A file moved to another name keeps its own modification time, which may be
// what an engine recorded for the new name (a renumbering moves note 2 over what
// was note 1, both written in one tick): it is given the time of the move, and
// one of its own where that still shows the replaced file's size and time.
void lookMoved(const std::string& path, const ReplacedLook& replaced);

} // namespace store
