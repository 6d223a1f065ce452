#include "platform/single_instance.h"
#include "support/unprivileged_files.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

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
    pid_t pid() const { return m_pid; }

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

// Whatever a lock file holds when nothing holds the lock (a power cut in the
// middle of writing it, another program's leftovers, a copy that was killed), it
// never keeps a start out; and it is taken as it is, so the next start after
// this one ends finds it free as well.
TEST(SingleInstanceLockTest, ALockFileThatNothingHoldsNeverBlocksWhateverItHolds) {
    // A running copy of the same program on another program folder.
    QTemporaryDir otherFolder;
    ASSERT_TRUE(otherFolder.isValid());
    LockingChild runningElsewhere(otherFolder.path());
    ASSERT_TRUE(runningElsewhere.locked());
    // What a lock naming a process holds: its id, the program's name, the computer.
    const auto naming = [](qint64 pid, const QString& computer) {
        return QByteArray::number(pid) + '\n' + QCoreApplication::applicationName().toUtf8() +
               '\n' + computer.toUtf8() + '\n';
    };
    const QString host = QSysInfo::machineHostName();
    const struct {
        const char* what;
        QByteArray bytes;
        int daysOld;
    } cases[] = {
        {"empty", "", 0},
        {"empty and days old", "", 5},
        {"garbage", "\xff\xfe not a lock \x01\x02\r\n", 0},
        {"NUL bytes", QByteArray(64, '\0'), 0},
        {"NUL bytes, a week old", QByteArray(4096, '\0'), 7},
        {"naming a live copy on another program folder", naming(runningElsewhere.pid(), host), 0},
        {"naming this very process", naming(getpid(), host), 3},
        {"naming a live copy on another computer", naming(runningElsewhere.pid(), "elsewhere"), 0},
        {"a huge process id", "99999999999999999999\n", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        QFile file(folder.filePath("Dederuv.lock"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(c.bytes), c.bytes.size());
        file.close();
        if (c.daysOld) {
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addDays(-c.daysOld),
                                         QFileDevice::FileModificationTime));
            file.close();
        }

        auto lock = std::make_unique<platform::SingleInstanceLock>();
        if (!lock->tryLock(folder.path(), "Dederuv.lock")) {
            ADD_FAILURE() << "the start was kept out";
            continue;
        }
        // Held now, it keeps the next start out, and lets it in once released.
        platform::SingleInstanceLock next;
        EXPECT_FALSE(next.tryLock(folder.path(), "Dederuv.lock"));
        EXPECT_TRUE(next.heldByAnother());
        lock.reset();
        EXPECT_TRUE(next.tryLock(folder.path(), "Dederuv.lock"));
    }
}

// Many starts at the same moment: the kernel gives the lock to exactly one.
TEST(SingleInstanceLockTest, StartsAtTheSameMomentGiveOneHolder) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    constexpr int kStarts = 12;
    int go[2];
    int done[2];
    int results[2];
    ASSERT_EQ(pipe(go), 0);
    ASSERT_EQ(pipe(done), 0);
    ASSERT_EQ(pipe(results), 0);
    std::vector<pid_t> children;
    for (int i = 0; i < kStarts; ++i) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(go[1]);
            close(done[1]);
            char ignored;
            (void)!read(go[0], &ignored, 1);               // every child waits for the same moment
            auto* lock = new platform::SingleInstanceLock; // held until the parent is done
            const char took = lock->tryLock(folder.path(), "Dederuv.lock") ? 'y' : 'n';
            (void)!write(results[1], &took, 1);
            (void)!read(done[0], &ignored, 1); // end of file: the parent has counted
            _exit(0);
        }
        children.push_back(pid);
    }
    close(go[0]);
    close(done[0]);
    close(results[1]);
    close(go[1]); // all of them go at once
    int holders = 0;
    int answers = 0;
    char took;
    while (answers < kStarts && read(results[0], &took, 1) == 1) {
        ++answers;
        holders += took == 'y';
    }
    close(results[0]);
    close(done[1]);
    for (const pid_t pid : children)
        waitpid(pid, nullptr, 0);
    EXPECT_EQ(answers, kStarts);
    EXPECT_EQ(holders, 1);
}

// A program started from the holder (the help's browser) does not inherit the
// hold: the lock is free once the holder ends, whatever its children do.
TEST(SingleInstanceLockTest, AProgramStartedByTheHolderDoesNotKeepTheLock) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    auto lock = std::make_unique<platform::SingleInstanceLock>();
    ASSERT_TRUE(lock->tryLock(folder.path(), "Dederuv.lock"));
    QProcess browser;
    browser.start("sleep", {"30"});
    ASSERT_TRUE(browser.waitForStarted());
    lock.reset();
    platform::SingleInstanceLock next;
    EXPECT_TRUE(next.tryLock(folder.path(), "Dederuv.lock"));
    browser.kill();
    browser.waitForFinished();
}

// Two users on one shared program folder: the lock file one of them made can be
// opened by the other, who may not write it, and its hold keeps the other out.
TEST(SingleInstanceLockTest, ALockFileOfAnotherUserStillKeepsOneCopyRunning) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    test_support::setMode(folder.path(), 0777);
    auto first = std::make_unique<platform::SingleInstanceLock>();
    ASSERT_TRUE(first->tryLock(folder.path(), "Dederuv.lock"));
    {
        const test_support::UnprivilegedFiles otherUser;
        platform::SingleInstanceLock second;
        EXPECT_FALSE(second.tryLock(folder.path(), "Dederuv.lock"));
        EXPECT_TRUE(second.heldByAnother());
        first.reset();
        EXPECT_TRUE(second.tryLock(folder.path(), "Dederuv.lock"));
    }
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
