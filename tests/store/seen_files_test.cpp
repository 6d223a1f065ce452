#include "listed_notes.h"

#include "store/seen_files.h"
#include "store/store_error.h"

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace store;

namespace {

class SeenFilesTest : public ListedNotesTest {
public:
    // Writes the bytes into the file that is there, keeping its inode.
    void rewriteInPlace(const std::string& name, const std::string& bytes) const {
        const int fd = ::open(path(name).c_str(), O_WRONLY | O_TRUNC);
        ASSERT_GE(fd, 0) << name;
        ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), ssize_t(bytes.size()));
        ::close(fd);
    }
    void setModified(const std::string& name, const struct timespec& modified) const {
        const struct timespec times[2] = {modified, modified};
        ASSERT_EQ(::utimensat(AT_FDCWD, path(name).c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
    }
    struct stat lookOf(const std::string& name) const {
        struct stat info {};
        EXPECT_EQ(::lstat(path(name).c_str(), &info), 0) << name;
        return info;
    }
    // Longer than any file system's timestamp granularity the look allows for.
    static void waitPastGranularity() {
        std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    }
};

struct Change {
    const char* what;
    void (*make)(const SeenFilesTest& test, const std::string& name);
};

// Each change leaves the size and the modification time as they were.
const Change kChanges[] = {
    {"rewritten in place, its time put back",
     [](const SeenFilesTest& t, const std::string& name) {
         const struct stat before = t.lookOf(name);
         t.rewriteInPlace(name, "BBBB");
         t.setModified(name, before.st_mtim);
     }},
    {"another file renamed in over it",
     [](const SeenFilesTest& t, const std::string& name) {
         const struct stat before = t.lookOf(name);
         t.writeText(name + ".new", "BBBB");
         t.setModified(name + ".new", before.st_mtim);
         ASSERT_EQ(std::rename(t.path(name + ".new").c_str(), t.path(name).c_str()), 0);
     }},
};

TEST_F(SeenFilesTest, AFileChangedSinceItWasReadIsReadAgainWhateverItsTimesSay) {
    for (const Change& change : kChanges) {
        SCOPED_TRACE(change.what);
        clearFolder();
        writeText("1.0", "AAAA");
        waitPastGranularity();
        SeenFile seen;
        ASSERT_EQ(seen.read("1.0"), "AAAA");
        change.make(*this, "1.0");
        EXPECT_EQ(seen.read("1.0"), "BBBB");
    }
}

TEST_F(SeenFilesTest, AFileUnchangedLongBeforeItWasReadIsNotReadAgain) {
    writeText("1.0", "AAAA");
    waitPastGranularity();
    SeenFile seen;
    ASSERT_EQ(seen.read("1.0"), "AAAA");
    const std::size_t readsBefore = seenFileReadsOf("1.0");
    EXPECT_EQ(seen.read("1.0"), "AAAA");
    EXPECT_EQ(seen.read("1.0"), "AAAA");
    EXPECT_EQ(seenFileReadsOf("1.0"), readsBefore);
}

// A rewrite in the tick of the kernel's clock the file was read in leaves its
// size and every time as they were: only the moment of the read tells that the
// file may have changed after it. A shared mapping shows it every time: the
// first store into a page stamps the file, and further ones into the page, now
// dirty, stamp nothing until it is written back.
TEST_F(SeenFilesTest, AFileRewrittenInPlaceInTheTickItWasReadInIsStillNoticed) {
    writeText("1.0", "AAAA");
    waitPastGranularity();
    const int fd = ::open(path("1.0").c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    void* mapped = ::mmap(nullptr, 4, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ::close(fd);
    ASSERT_NE(mapped, MAP_FAILED);
    char* bytes = static_cast<char*>(mapped);
    bytes[0] = 'B';
    SeenFile seen;
    ASSERT_EQ(seen.read("1.0"), "BAAA");
    const struct stat before = lookOf("1.0");
    bytes[1] = 'B';
    const struct stat after = lookOf("1.0");
    const bool sameLook = before.st_ino == after.st_ino && before.st_size == after.st_size &&
                          before.st_mtim.tv_sec == after.st_mtim.tv_sec &&
                          before.st_mtim.tv_nsec == after.st_mtim.tv_nsec &&
                          before.st_ctim.tv_sec == after.st_ctim.tv_sec &&
                          before.st_ctim.tv_nsec == after.st_ctim.tv_nsec;
    EXPECT_TRUE(sameLook) << "the second store stamped the file: this case did not arise";
    EXPECT_EQ(seen.read("1.0"), "BBAA");
    ::munmap(mapped, 4);
}

TEST_F(SeenFilesTest, WhatTakesTheNameOfASeenFileIsLookedAtAsAnyStoreFile) {
    writeText("1.0", "AAAA");
    waitPastGranularity();
    SeenFile seen;
    ASSERT_EQ(seen.read("1.0"), "AAAA");

    // A link is not followed, even to a file with the same bytes.
    writeText("other", "AAAA");
    ASSERT_EQ(std::rename(path("1.0").c_str(), path("aside").c_str()), 0);
    ASSERT_EQ(::symlink(path("other").c_str(), path("1.0").c_str()), 0);
    EXPECT_THROW(seen.read("1.0"), StoreError);

    // A FIFO is not waited on.
    ASSERT_EQ(::unlink(path("1.0").c_str()), 0);
    ASSERT_EQ(::mkfifo(path("1.0").c_str(), 0600), 0);
    EXPECT_THROW(seen.read("1.0"), StoreError);

    // Gone is gone, and a file back under the name is read.
    ASSERT_EQ(::unlink(path("1.0").c_str()), 0);
    EXPECT_EQ(seen.read("1.0"), std::nullopt);
    ASSERT_EQ(std::rename(path("aside").c_str(), path("1.0").c_str()), 0);
    EXPECT_EQ(seen.read("1.0"), "AAAA");
}

} // namespace
