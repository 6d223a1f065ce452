#include "single_instance.h"

#include <QDir>
#include <QFile>
#include <QLockFile>

#include <sys/stat.h>

namespace platform {

SingleInstanceLock::SingleInstanceLock() = default;

SingleInstanceLock::~SingleInstanceLock() = default;

bool SingleInstanceLock::tryLock(const QString& folder, const QString& fileName) {
    unlock();
    const QString path = QDir(folder).filePath(fileName);
    // The lock file is opened and read: a FIFO in its place would keep the start
    // waiting for ever, a link lead elsewhere. Such a lock is damaged, and no
    // lock can be made there.
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) == 0 && !S_ISREG(info.st_mode)) {
        m_heldByAnother = false;
        return false;
    }
    auto lock = std::make_unique<QLockFile>(path);
    // Only a dead owner makes a lock stale: a run may last for days, so the age of
    // the file says nothing.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        m_heldByAnother = lock->error() == QLockFile::LockFailedError;
        return false;
    }
    m_heldByAnother = false;
    m_lock = std::move(lock);
    return true;
}

bool SingleInstanceLock::isLocked() const {
    return m_lock != nullptr && m_lock->isLocked();
}

void SingleInstanceLock::unlock() {
    m_lock.reset();
}

} // namespace platform
