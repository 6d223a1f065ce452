#include "single_instance.h"

#include <QDir>
#include <QLockFile>

namespace platform {

SingleInstanceLock::SingleInstanceLock() = default;

SingleInstanceLock::~SingleInstanceLock() = default;

bool SingleInstanceLock::tryLock(const QString& folder, const QString& fileName) {
    unlock();
    auto lock = std::make_unique<QLockFile>(QDir(folder).filePath(fileName));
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
