#include "support/read_only_folder.h"
#include "support/window_test.h"

#include "platform/instance_channel.h"
#include "platform/single_instance.h"
#include "startup/prepare_folder.h"
#include "startup/second_start.h"
#include "store/replace_file.h"
#include "transfer/unfinished_exports.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>
#include <functional>
#include <optional>
#include <vector>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

using test_support::StoreImage;

using PrepareFolderTest = WindowTest;

TEST_F(PrepareFolderTest, AFolderThatCannotBeWrittenIsToldAndStopsTheStart) {
    writeStore(StoreImage().addNote(1, {.title = "Groceries"}));
    const StoreImage before = stored();
    {
        const test_support::ReadOnlyFolder readOnly(m_folder.path());
        EXPECT_FALSE(PrepareProgramFolder());
    }
    ASSERT_EQ(m_boxes.count(), 1);
    // The reason is built from EACCES, so a refusal for another cause, such as a missing folder,
    // does not pass.
    EXPECT_EQ(m_boxes.last().text,
              QString("Dederuv cannot keep notes in its folder\r\n%1\r\nbecause it cannot write "
                      "there: %2.\r\nDederuv is ending.")
                  .arg(QDir::toNativeSeparators(m_folder.path()), std::strerror(EACCES)));
    EXPECT_EQ(m_boxes.last().title, "Dederuv");
    EXPECT_EQ(m_boxes.last().icon, platform::Icon::Critical);
    EXPECT_EQ(stored(), before);
}

TEST_F(PrepareFolderTest, AStartRemovesWhatInterruptedSavesLeftAndGoesOn) {
    writeStore(StoreImage().addNote(1, {.title = "Groceries", .text = "whole"}));
    const StoreImage before = stored();
    for (const char* file : {"Pad1.0", "1.0", "CC.pos"}) {
        // The name comes from the store's own naming function, so the leftovers match what the
        // cleanup looks for. Each file is closed at the end of its pass, before the start runs.
        QFile cut(path(QString::fromStdString(store::unfinishedSaveName(file))));
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
        cut.write(QByteArray(4096, 'x'));
    }
    EXPECT_TRUE(PrepareProgramFolder());
    EXPECT_EQ(m_boxes.count(), 0);
    EXPECT_EQ(stored(), before) << "exactly the store's own files are left, as they were";
}

TEST_F(PrepareFolderTest, AStartRemovesTheTextAnExportCutShortLeftInTheUsersFolder) {
    QTemporaryDir userFolder;
    ASSERT_TRUE(userFolder.isValid());
    const StoreImage before = stored();
    const QString passing = unfinishedExportPath(userFolder.path());
    // Recorded before the file exists: the later start can find a file in a folder of the user's
    // choosing only through this record.
    ASSERT_TRUE(recordUnfinishedExport(passing));
    {
        QFile cut(passing);
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
        cut.write("the note's text");
    }
    EXPECT_FALSE(QFile::exists(path("Export.jnl")))
        << "the record is this computer's, outside the program folder";
    // Shows that the record was really there, without which its absence after the start would
    // prove nothing.
    EXPECT_TRUE(QFile::exists(m_localFolder.filePath("Export.jnl")));
    EXPECT_TRUE(PrepareProgramFolder());
    EXPECT_FALSE(QFile::exists(passing));
    EXPECT_FALSE(QFile::exists(m_localFolder.filePath("Export.jnl"))) << "nor its record";
    EXPECT_EQ(stored(), before);
}

namespace {

// What may sit in the folder of this computer's own files in place of a file
// that the start reads.
struct SpecialFile {
    const char* name;
    std::function<bool(const QByteArray& at, const QByteArray& aside)> make;
};

const std::vector<SpecialFile> kSpecialFiles = {
    {"a FIFO", [](const QByteArray& at, const QByteArray&) { return mkfifo(at, 0600) == 0; }},
    {"a folder", [](const QByteArray& at, const QByteArray&) { return mkdir(at, 0700) == 0; }},
    {"a link to a FIFO",
     [](const QByteArray& at, const QByteArray& aside) {
         return mkfifo(aside, 0600) == 0 && symlink(aside, at) == 0;
     }},
    {"a link to a file",
     [](const QByteArray& at, const QByteArray& aside) {
         QFile file(QFile::decodeName(aside));
         return file.open(QIODevice::WriteOnly) && file.write(QByteArray(16, '\0')) == 16 &&
                symlink(aside, at) == 0;
     }},
    // The null device's own numbers: reading gives nothing, writing swallows all.
    {"a device", [](const QByteArray& at,
                    const QByteArray&) { return mknod(at, S_IFCHR | 0600, makedev(1, 3)) == 0; }},
};

// Each file of the folder of this computer's own files that the start reads, and
// the name under which a damaged one is kept for a person to look at.
struct LocalFile {
    const char* name;
    const char* keptAs;
};
const std::vector<LocalFile> kLocalFiles = {
    {"Export.jnl", "Export.jnl.not-replayed"},
    {"Category.jnl", "Category.jnl.not-replayed"},
    {"Category.jnl.saving", "Category.jnl.saving"},
    {"Category.jnl.not-replayed", "Category.jnl.not-replayed"},
    {"Dederuv.lock", "Dederuv.lock"},
};

// Runs the start's steps on the folders in a child process and says whether it
// ended by itself within ten seconds: a start that waits on a FIFO never does.
bool startEndsInTime(const std::function<bool()>& start) {
    const pid_t child = fork();
    if (child == 0) {
        alarm(10);
        _exit(start() ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct FileState {
    ino_t inode = 0;
    mode_t mode = 0;
    off_t size = 0;
    bool operator==(const FileState&) const = default;
};
std::optional<FileState> stateOf(const QString& path) {
    struct stat info {};
    if (lstat(QFile::encodeName(path), &info) != 0)
        return std::nullopt;
    return FileState{info.st_ino, info.st_mode, info.st_size};
}

} // namespace

// Something other than a file in place of a file the start reads in the folder
// of this computer's own files is passed over as damaged: never waited on nor
// followed nor read, and left as it is (a damaged journal under the name it is
// kept by). The start goes on, and what a link leads to is untouched.
TEST_F(PrepareFolderTest, ASpecialFileInTheLocalFolderNeverHoldsUpTheStart) {
    writeStore(StoreImage().addNote(1, {.title = "Groceries", .text = "milk"}));
    const StoreImage before = stored();
    QTemporaryDir aside;
    ASSERT_TRUE(aside.isValid());
    for (const LocalFile& file : kLocalFiles) {
        for (const SpecialFile& special : kSpecialFiles) {
            SCOPED_TRACE(std::string(special.name) + " as " + file.name);
            const QString at = m_localFolder.filePath(file.name);
            const QString target = aside.filePath(file.name);
            ASSERT_TRUE(special.make(QFile::encodeName(at), QFile::encodeName(target)));
            const std::optional<FileState> made = stateOf(at);
            const std::optional<FileState> targetMade = stateOf(target);

            const bool ended = startEndsInTime([this] {
                platform::SingleInstanceLock lock;
                platform::InstanceChannel channel(m_folder.path());
                return takeOrHandOver(lock, channel, m_localFolder.path()) == StartRole::Run &&
                       PrepareProgramFolder();
            });
            EXPECT_TRUE(ended) << "the start waited or failed";

            EXPECT_EQ(stateOf(m_localFolder.filePath(file.keptAs)), made);
            if (std::string(file.keptAs) != file.name) {
                EXPECT_FALSE(stateOf(at)) << "set aside, so that the next change can be written";
            }
            EXPECT_EQ(stateOf(target), targetMade) << "what a link leads to is left alone";
            EXPECT_EQ(stored(), before);
            for (const QString& entry :
                 QDir(m_localFolder.path())
                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System))
                QFile::remove(m_localFolder.filePath(entry)) ||
                    QDir(m_localFolder.filePath(entry)).removeRecursively();
            for (const QString& entry :
                 QDir(aside.path())
                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System))
                QFile::remove(aside.filePath(entry));
        }
    }
}
