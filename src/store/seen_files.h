#pragma once

#include "note_files.h"
#include "note_id.h"

#include <cstddef>
#include <ctime>
#include <optional>
#include <string>
#include <sys/types.h>

namespace store {

// What the program last read of one store file, and what the file looked like
// then: a later look that finds the same identity, size, modification time and
// change time takes the bytes as read without reading them again, but only when
// that change time lay safely before the moment of the read. A file changed
// within the file system's timestamp granularity of being read may change
// again without its times showing it (the "racily clean" file of version
// control), so it is read once more; by then the read is long after its change.
//
// The granularity: a file system that stamps files to the nanosecond (ext4,
// btrfs, XFS, tmpfs) still stamps them from the kernel's coarse clock, which
// lags the clock the moment of a read comes from by up to one timer tick; such a
// file counts as changed within 50 ms of its change time. Any other (FAT's 2 s,
// network and FUSE file systems whose times come from elsewhere) counts 2 s.
//
// The read is the store's safe one: no link followed, no FIFO waited on, only a
// regular file's bytes used; a look that finds anything else at the name reads,
// and fails as that read fails.
class SeenFile {
public:
    // The file's bytes; nothing when no file has the name.
    std::optional<std::string> read(const std::string& fileName);

private:
    struct Seen {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        struct timespec modified {};
        struct timespec changed {};
        // Changes up to this moment may have left the times as they were.
        struct timespec trustedAfter {};
        struct timespec seenAt {};
        std::string bytes;
    };
    std::string m_fileName;
    std::optional<Seen> m_seen;
};

// A note's two files, each looked at as SeenFile does: what ReadNoteFileBytes
// reads, with the reads of a file that did not change since left out.
class SeenNoteFiles {
public:
    NoteFileBytes read(NoteId id);

private:
    SeenFile m_attributes;
    SeenFile m_text;
};

// How many times a SeenFile has read the bytes of the store file of this name
// so far, in this process.
std::size_t seenFileReadsOf(const std::string& fileName);

} // namespace store
