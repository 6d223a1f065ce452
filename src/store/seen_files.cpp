/*
 * Hands out the bytes of store files, reading a file again only when its look on the disk no
 * longer vouches for the bytes remembered. SeenFile::read compares a fresh lstat with what it
 * kept; on a mismatch it opens and reads the file and remembers the bytes with the moment up to
 * which their times prove nothing. SeenNoteFiles pairs two such objects for a note. The read
 * counts are shared by the whole process under a mutex, while a SeenFile has no lock of its own.
 */
#include "seen_files.h"

#include "program_folder.h"
#include "read_fully.h"
#include "store_error.h"
#include "store_file_open.h"

#include <cerrno>
#include <fcntl.h>
#include <linux/magic.h>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace store {

namespace {

struct Reads {
    std::mutex mutex;
    std::map<std::string, std::size_t> byName;
};
Reads& reads() {
    static Reads counted;
    return counted;
}

void countRead(const std::string& fileName) {
    Reads& counted = reads();
    const std::scoped_lock lock(counted.mutex);
    ++counted.byName[fileName];
}

constexpr long kNanosecondsPerSecond = 1000000000L;
constexpr long kFineGranularity = 50000000L; // 50 ms: a few timer ticks
constexpr long kCoarseGranularity = 2 * kNanosecondsPerSecond;

// File systems whose times are the local kernel's, to the nanosecond.
bool stampsFinely(int fd) {
    struct statfs info {};
    // A failed query counts as coarse, which can only cause more reading.
    if (::fstatfs(fd, &info) != 0)
        return false;
    switch (info.f_type) {
    case EXT4_SUPER_MAGIC: // also ext2 and ext3
    case BTRFS_SUPER_MAGIC:
    case XFS_SUPER_MAGIC:
    case TMPFS_MAGIC:
        return true;
    default:
        return false;
    }
}

struct timespec plusNanoseconds(struct timespec time, long nanoseconds) {
    time.tv_sec += nanoseconds / kNanosecondsPerSecond;
    time.tv_nsec += nanoseconds % kNanosecondsPerSecond;
    // One carry is enough, as both parts are below a second: 10 s 980000000 ns plus 50 ms gives
    // 1030000000 ns, which becomes 11 s 30000000 ns.
    if (time.tv_nsec >= kNanosecondsPerSecond) {
        time.tv_nsec -= kNanosecondsPerSecond;
        ++time.tv_sec;
    }
    return time;
}

bool before(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

bool sameTime(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

struct FileDescriptor {
    int fd;
    ~FileDescriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

std::optional<std::string> SeenFile::read(const std::string& fileName) {
    // One object remembers one file, so another name drops the bytes kept for the last.
    if (fileName != m_fileName) {
        m_fileName = fileName;
        m_seen.reset();
    }
    const std::string path = storePath(fileName);
    struct stat now {};
    // lstat looks at a link itself, so a link at the name fails the S_ISREG test below and goes on
    // to the real read.
    if (::lstat(path.c_str(), &now) != 0) {
        if (errno == ENOENT) {
            m_seen.reset();
            return std::nullopt;
        }
        // Unreadable folder or the like: the read says why.
    } else if (m_seen && S_ISREG(now.st_mode) && now.st_dev == m_seen->device &&
               now.st_ino == m_seen->inode && now.st_size == m_seen->size &&
               sameTime(now.st_mtim, m_seen->modified) && sameTime(now.st_ctim, m_seen->changed) &&
               before(m_seen->trustedAfter, m_seen->seenAt)) {
        // A file changed at 100.00 s on ext4 has 100.05 s as its limit: read at 100.03 s, it is
        // read again at the next look; if that happens at 101 s, the look after it returns here.
        return m_seen->bytes;
    }
    // Dropped before the read, so that a read that throws leaves no old bytes behind.
    m_seen.reset();

    struct stat info {};
    const FileDescriptor file{openStoreFile(path, O_RDONLY, &info)};
    if (file.fd < 0)
        return std::nullopt;
    // Taken after the file's times: a change after this moment stamps a later
    // change time, give or take the granularity.
    struct timespec seenAt {};
    ::clock_gettime(CLOCK_REALTIME, &seenAt);
    // Counted before the bytes arrive, so a read that fails counts too.
    countRead(fileName);
    // The size only sizes the buffer: a file that grows meanwhile is read no
    // further, and its change time no longer matches at the next look.
    std::string bytes(std::size_t(info.st_size), '\0');
    const long got = readFully(file.fd, bytes.data(), bytes.size());
    if (got < 0)
        throwSystemError("cannot read", path);
    // A file cut short meanwhile gives fewer bytes than its size promised.
    bytes.resize(std::size_t(got));
    const long granularity = stampsFinely(file.fd) ? kFineGranularity : kCoarseGranularity;
    m_seen = Seen{.device = info.st_dev,
                  .inode = info.st_ino,
                  .size = info.st_size,
                  .modified = info.st_mtim,
                  .changed = info.st_ctim,
                  .trustedAfter = plusNanoseconds(info.st_ctim, granularity),
                  .seenAt = seenAt,
                  .bytes = bytes};
    return bytes;
}

NoteFileBytes SeenNoteFiles::read(NoteId id) {
    // The attributes are read first; when that throws, the text is not looked at.
    return {.attributes = m_attributes.read(noteAttributeFileName(id)),
            .text = m_text.read(noteTextFileName(id))};
}

std::size_t seenFileReadsOf(const std::string& fileName) {
    Reads& counted = reads();
    const std::scoped_lock lock(counted.mutex);
    // Looked up with find, as operator[] would add an entry for a name never read.
    const auto found = counted.byName.find(fileName);
    return found == counted.byName.end() ? 0 : found->second;
}

} // namespace store
