#include "platform/single_instance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST(SingleInstanceLockTest, ASecondHolderIsRefusedUntilTheFirstEnds) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    auto first = std::make_unique<platform::SingleInstanceLock>();
    ASSERT_TRUE(first->tryLock(folder.path()));
    EXPECT_TRUE(first->isLocked());

    platform::SingleInstanceLock second;
    EXPECT_FALSE(second.tryLock(folder.path()));
    EXPECT_FALSE(second.isLocked());

    // Another folder is another program.
    QTemporaryDir otherFolder;
    platform::SingleInstanceLock elsewhere;
    EXPECT_TRUE(elsewhere.tryLock(otherFolder.path()));

    first.reset();
    EXPECT_TRUE(second.tryLock(folder.path()));
}

// Runs a child process that takes the lock and then waits for a byte on a pipe
// before it ends without releasing the lock, the way a crash leaves it.
class LockingChild {
public:
    explicit LockingChild(const QString& folder) {
        int ready[2];
        int release[2];
        if (pipe(ready) != 0 || pipe(release) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            auto* lock = new platform::SingleInstanceLock; // never destroyed: a crash
            const char took = lock->tryLock(folder) ? 'y' : 'n';
            (void)!write(ready[1], &took, 1);
            char ignored;
            (void)!read(release[0], &ignored, 1);
            _exit(0);
        }
        close(ready[1]);
        close(release[0]);
        char took = 'n';
        m_locked = read(ready[0], &took, 1) == 1 && took == 'y';
        close(ready[0]);
        m_release = release[1];
    }

    bool locked() const { return m_locked; }

    void crash() {
        if (m_pid <= 0)
            return;
        const char go = 'x';
        (void)!write(m_release, &go, 1);
        close(m_release);
        waitpid(m_pid, nullptr, 0);
        m_pid = 0;
    }

    ~LockingChild() { crash(); }

private:
    pid_t m_pid = -1;
    bool m_locked = false;
    int m_release = -1;
};

TEST(SingleInstanceLockTest, ALockHeldByARunningProgramRefusesAndOneLeftByACrashDoesNot) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    LockingChild child(folder.path());
    ASSERT_TRUE(child.locked());

    platform::SingleInstanceLock lock;
    EXPECT_FALSE(lock.tryLock(folder.path()));
    EXPECT_TRUE(lock.heldByAnother());

    child.crash();
    EXPECT_FALSE(QDir(folder.path()).entryList(QDir::Files).isEmpty()); // the file is still there
    EXPECT_TRUE(lock.tryLock(folder.path()));
}

TEST(SingleInstanceLockTest, AFolderWithoutRoomForTheLockIsNoOtherProgram) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    platform::SingleInstanceLock lock;
    EXPECT_FALSE(lock.tryLock(folder.filePath("missing")));
    EXPECT_FALSE(lock.heldByAnother());
}

// Something else than a file with the lock's name: the lock is damaged. It is
// not opened (a FIFO would keep the start waiting for ever) nor followed, and
// it is no other program holding the lock. Taken in a child, so that a wait
// ends the child rather than the test run.
TEST(SingleInstanceLockTest, AFolderFifoOrLinkInPlaceOfTheLockIsNoLockAndNoWait) {
    const struct {
        const char* name;
        std::function<void(const QString& at, const QString& aside)> make;
    } cases[] = {
        {"folder", [](const QString& at, const QString&) { QDir().mkdir(at); }},
        {"FIFO", [](const QString& at,
                    const QString&) { ::mkfifo(QFile::encodeName(at).constData(), 0600); }},
        {"link to a FIFO",
         [](const QString& at, const QString& aside) {
             ::mkfifo(QFile::encodeName(aside + "/fifo").constData(), 0600);
             QFile::link(aside + "/fifo", at);
         }},
        {"link that leads nowhere",
         [](const QString& at, const QString& aside) { QFile::link(aside + "/lock", at); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        QTemporaryDir aside;
        ASSERT_TRUE(folder.isValid() && aside.isValid());
        const QString lockPath = folder.filePath("Dederuv.lock");
        c.make(lockPath, aside.path());
        const QFileInfo made(lockPath);
        ASSERT_TRUE(made.exists() || made.isSymLink());

        const pid_t child = fork();
        if (child == 0) {
            alarm(10);
            platform::SingleInstanceLock lock;
            const bool locked = lock.tryLock(folder.path(), "Dederuv.lock");
            _exit(locked ? 1 : lock.heldByAnother() ? 2 : 0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status)) << "the lock was waited on";
        EXPECT_EQ(WEXITSTATUS(status), 0) << "1: locked, 2: held by another";
        EXPECT_EQ(QFileInfo(lockPath).isSymLink(), made.isSymLink());
        EXPECT_EQ(QFileInfo(lockPath).isDir(), made.isDir());
        EXPECT_FALSE(QFileInfo::exists(aside.filePath("lock")));
    }
}

} // namespace
