#pragma once

#include <QString>

#include <memory>

class QLockFile;

namespace platform {

// Keeps a second copy of the program from running: a lock file in a folder, held
// for as long as this object lives. A lock left behind by a process that no
// longer runs (a crash) is taken over.
class SingleInstanceLock {
public:
    SingleInstanceLock();
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // False when another running process holds the lock, or the file cannot be made.
    bool tryLock(const QString& folder, const QString& fileName = QStringLiteral("instance.lock"));
    // After a failed tryLock: whether another running program holds the lock, as
    // opposed to a folder where no lock file can be made at all.
    bool heldByAnother() const { return m_heldByAnother; }
    bool isLocked() const;
    void unlock();

private:
    std::unique_ptr<QLockFile> m_lock;
    bool m_heldByAnother = false;
};

} // namespace platform
