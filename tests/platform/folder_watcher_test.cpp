/*
 * Real changes are made in a temporary folder while a FolderWatcher looks on, and a QSignalSpy
 * counts its changed signals. The parameterized test takes one kind of change per row and expects
 * exactly one signal, however many file operations the change consists of. The idle test expects
 * none when a file is merely read. Signals arrive through the event loop, so both tests wait with
 * QTest calls that keep it running.
 */
#include "platform/folder_watcher.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using platform::FolderWatcher;

// Long enough for any burst below to have been told.
constexpr int kTold = 4 * FolderWatcher::kSettleMs;

// A failed ASSERT returns from this helper alone, not from the calling test, and needs the void
// return type. The file is flushed and closed when it goes out of scope.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Over the bytes where they are, through one opening: no new file, no rename,
// no change of attributes (the kernel tells a write alone).
void writeInPlace(const QString& path, const QByteArray& bytes, bool keepTime) {
    const QByteArray name = QFile::encodeName(path);
    // Taken before the write, which would itself move the modification time.
    struct stat before {};
    ASSERT_EQ(::stat(name.constData(), &before), 0);
    // Without O_TRUNC the old length stays: the 6 bytes of "salt\r\n" exactly cover those of
    // "milk\r\n", so the size tells nothing.
    const int fd = ::open(name.constData(), O_WRONLY);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(::write(fd, bytes.constData(), std::size_t(bytes.size())), bytes.size());
    if (keepTime) {
        const timespec times[2] = {before.st_atim, before.st_mtim};
        EXPECT_EQ(::futimens(fd, times), 0);
    }
    ::close(fd);
}

struct Change {
    // Also becomes the end of the test's name, so it must be unique and hold only letters, digits
    // or underscores.
    const char* name;
    std::function<void(const QDir&)> make;
};

class FolderWatcherTest : public ::testing::TestWithParam<Change> {};

TEST_P(FolderWatcherTest, EachKindOfChangeIsToldOnce) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QDir dir(folder.path());
    // Written before the watcher exists, so that this setup is not the change under test.
    writeFile(dir.filePath("Pad1.0"), "milk\r\n");
    FolderWatcher watcher(folder.path());
    QSignalSpy told(&watcher, &FolderWatcher::changed);
    GetParam().make(dir);
    EXPECT_TRUE(QTest::qWaitFor([&] { return told.count() > 0; }, 2000));
    // The wait above ends at the first signal; this one leaves time for a surplus second to be
    // counted.
    QTest::qWait(kTold);
    EXPECT_EQ(told.count(), 1) << "a burst told more than once";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FolderWatcherTest,
    ::testing::Values(
        Change{"WrittenInPlace",
               [](const QDir& dir) { writeInPlace(dir.filePath("Pad1.0"), "salt\r\n", false); }},
        Change{"WrittenInPlaceTimeKept",
               [](const QDir& dir) { writeInPlace(dir.filePath("Pad1.0"), "salt\r\n", true); }},
        Change{"RenamedOver",
               [](const QDir& dir) {
                   // The temporary file lies in the watched folder too, so its creation, its
                   // writing and the rename must all merge into one signal.
                   writeFile(dir.filePath(".tmp"), "bread\r\n");
                   ::rename(QFile::encodeName(dir.filePath(".tmp")).constData(),
                            QFile::encodeName(dir.filePath("Pad1.0")).constData());
               }},
        Change{"Removed", [](const QDir& dir) { QFile::remove(dir.filePath("Pad1.0")); }},
        Change{"SeveralFiles",
               [](const QDir& dir) {
                   for (const char* name : {"1.1", "Pad1.1", "1.2", "Pad1.2"})
                       writeFile(dir.filePath(name), "x");
               }}),
    [](const ::testing::TestParamInfo<Change>& param) { return std::string(param.param.name); });

// An idle folder wakes nobody: nothing is told without a change.
TEST(FolderWatcherIdleTest, NothingIsToldWithoutAChange) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    writeFile(QDir(folder.path()).filePath("Pad1.0"), "milk\r\n");
    FolderWatcher watcher(folder.path());
    QSignalSpy told(&watcher, &FolderWatcher::changed);
    // Reading the folder's files is no change.
    QFile file(QDir(folder.path()).filePath("Pad1.0"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    file.readAll();
    file.close();
    // Runs the event loop for the full span, since a count taken at once would be zero even if a
    // signal were on its way.
    QTest::qWait(kTold);
    EXPECT_EQ(told.count(), 0);
}

} // namespace
