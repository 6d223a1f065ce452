#include "listed_notes.h"

#include "store/changed_look.h"
#include "store/remove_notes.h"
#include "store/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>

using namespace store;

namespace {

// What a sync engine compares to tell whether a file changed.
struct Look {
    off_t size;
    long seconds;
    long nanoseconds;
    bool operator==(const Look&) const = default;
};

class ChangedLookTest : public ListedNotesTest {
public:
    Look lookOf(const std::string& name) const {
        struct stat info {};
        EXPECT_EQ(::lstat(path(name).c_str(), &info), 0) << name;
        return {info.st_size, info.st_mtim.tv_sec, info.st_mtim.tv_nsec};
    }
    // Gives the files one modification time, as files written in one tick of the
    // kernel's clock, or synced from one computer, have.
    void setTime(const std::vector<std::string>& names) const {
        const struct timespec times[2] = {{.tv_sec = kSeconds, .tv_nsec = kNanoseconds},
                                          {.tv_sec = kSeconds, .tv_nsec = kNanoseconds}};
        for (const std::string& name : names)
            ASSERT_EQ(::utimensat(AT_FDCWD, path(name).c_str(), times, 0), 0);
    }
    static constexpr long kSeconds = 1767225600; // 2026-01-01
    static constexpr long kNanoseconds = 123456789;
};

// Note 0 goes: note 1's files move over its name and note 2's over note 1's.
// Each name then holds other bytes than the engine recorded for it, and must
// not show the size and time it recorded.
TEST_F(ChangedLookTest, FilesARenumberingMovesLookChangedUnderTheirNewNames) {
    writeNotes(1, 3, "a");
    for (const char* name : {"1.0", "1.1", "1.2"})
        writeText(name, std::string("attributes ") + name[2]);
    const std::vector<std::string> notes = {"1.0", "1.1", "1.2", "Pad1.0", "Pad1.1", "Pad1.2"};
    setTime(notes);
    const Look recorded0 = lookOf("1.0");
    const Look recorded1 = lookOf("1.1");

    RemoveNotesAndRenumber({.category = 1, .removed = {0}, .count = 3, .titlesLeft = {"a1", "a2"}});

    EXPECT_EQ(textOf("1.0"), "attributes 1");
    EXPECT_EQ(textOf("1.1"), "attributes 2");
    EXPECT_NE(lookOf("1.0"), recorded0);
    EXPECT_NE(lookOf("1.1"), recorded1);
}

TEST_F(ChangedLookTest, AFileShowingTheReplacedFilesSizeAndTimeGetsATimeOfItsOwn) {
    writeText("1.0", "same size, new bytes");
    setTime({"1.0"});
    const Look replaced = lookOf("1.0");
    lookChanged(path("1.0").string(),
                {.present = true, .size = replaced.size, .modified = {kSeconds, kNanoseconds}});
    EXPECT_EQ(lookOf("1.0"), (Look{replaced.size, kSeconds, kNanoseconds + 1}));

    // Another size, or no file replaced, is a change already.
    setTime({"1.0"});
    lookChanged(path("1.0").string(),
                {.present = true, .size = replaced.size + 1, .modified = {kSeconds, kNanoseconds}});
    lookChanged(path("1.0").string(), {});
    EXPECT_EQ(lookOf("1.0"), replaced);
}

} // namespace
