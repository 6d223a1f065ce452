#pragma once

#include <QString>

namespace platform {

// Keeps a second copy of the program from running on one program folder on this
// computer: a lock the kernel holds on an open lock file, in a folder of this
// computer's own, for as long as this object lives. Nothing
// in the file counts, only the hold: whatever a crash, a power cut or another
// program left in it, a lock that no running process holds is free, and a kill
// -9 releases it with the process.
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
    bool isLocked() const { return m_fd >= 0; }
    void unlock();

private:
    int m_fd = -1;
    bool m_heldByAnother = false;
};

} // namespace platform
