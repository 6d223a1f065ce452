#include "single_instance.h"

#include <QDir>
#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

int openLockFile(const QByteArray& path) {
    // Close-on-exec: a program started from here (the help's browser) would
    // otherwise share the hold and keep every later start out after this one ends.
    // It holds nothing; the folder it is in keeps others out where that counts.
    // Never followed nor waited on: a FIFO in its place would keep the start
    // waiting for ever, a link lead elsewhere, and a terminal must not become the
    // program's own. Such a lock is damaged, and no lock can be made there. (The
    // store opens its files the same way; this layer cannot reach its code.)
    constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
    int fd = ::open(path.constData(), O_RDWR | O_CREAT | kFlags, 0644);
    // A hold needs no write access: a lock file left read-only, or another
    // user's, still serves.
    if (fd < 0 && errno == EACCES)
        fd = ::open(path.constData(), O_RDONLY | kFlags);
    struct stat info {};
    if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

SingleInstanceLock::SingleInstanceLock() = default;

SingleInstanceLock::~SingleInstanceLock() {
    unlock();
}

bool SingleInstanceLock::tryLock(const QString& folder, const QString& fileName) {
    unlock();
    m_heldByAnother = false;
    const int fd = openLockFile(QFile::encodeName(QDir(folder).filePath(fileName)));
    if (fd < 0)
        return false;
    int locked;
    do
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        m_heldByAnother = errno == EWOULDBLOCK;
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}

void SingleInstanceLock::unlock() {
    // The file stays: removing it would let a start that opened it just before
    // hold a lock on a file that is gone while the next start locks a new one.
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

} // namespace platform
