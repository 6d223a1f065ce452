/*
 * Checks how a host name is turned into a mark that can stand inside a file name, and how names
 * built with that mark are told apart from those of another computer. Marks are tested as plain
 * string results; the names built from them run on the store fixture, which supplies this
 * computer's mark and a foreign one. The last test sets the local folder, which outlives a single
 * test, and clears it again at its end.
 */
#include "store_fixture.h"

#include "store/computer_mark.h"
#include "store/program_folder.h"
#include "store/replace_file.h"
#include "store/store_change.h"
#include "store/store_error.h"

#include <unistd.h>

using namespace store;

namespace {

struct MarkCase {
    // A std::string rather than a char pointer, so that a case can hold a zero byte.
    std::string hostName;
    std::string mark;
};

TEST(ComputerMarkTest, AHostNameBecomesOnePartOfAFileName) {
    // Bytes count, not characters: the two bytes of the accented letter give two underscores, and
    // 100 letters are cut to 64.
    const MarkCase cases[] = {
        {"laptop", "laptop"},
        {"Desk-Top_2", "Desk-Top_2"},
        // A dot would split the mark in two parts of a dotted name.
        {"laptop.local", "laptop_local"},
        {"../../etc", "______etc"},
        {"a/b\\c d", "a_b_c_d"},
        {"caf\xc3\xa9", "caf__"},
        {std::string("a\0b", 3), "a_b"},
        {"", "localhost"},
        {std::string(100, 'x'), std::string(64, 'x')},
    };
    for (const MarkCase& c : cases)
        EXPECT_EQ(fileNameMark(c.hostName), c.mark) << c.hostName;
}

TEST(ComputerMarkTest, ThisComputersMarkIsItsHostName) {
    // Zeroed, with one byte held back from gethostname, so that a name cut to fit still ends in a
    // zero.
    char name[256] = {};
    ASSERT_EQ(::gethostname(name, sizeof name - 1), 0);
    EXPECT_EQ(computerMark(), fileNameMark(name));
}

using PassingNameTest = StoreTest;

TEST_F(PassingNameTest, PassingFilesCarryThisComputersMarkAndOnlyTheyAreTakenForItsOwn) {
    EXPECT_EQ(unfinishedSaveName("Pad1.0"), "Pad1.0." + ownMark() + ".saving");
    EXPECT_EQ(setAsideFileName("Pad1.0"), "Pad1.0." + ownMark() + ".removed");
    EXPECT_EQ(ownMarkedFile(unfinishedSaveName("Pad1.0"), ".saving"), "Pad1.0");
    // In turn: a foreign mark, no mark, another suffix, no dot before the mark, and nothing in
    // front of it.
    for (const std::string& name :
         {"Pad1.0." + otherMark() + ".saving", std::string("Pad1.0.saving"),
          "Pad1.0." + ownMark() + ".removed", "x" + ownMark() + ".saving",
          "." + ownMark() + ".saving"})
        EXPECT_EQ(ownMarkedFile(name, ".saving"), std::nullopt) << name;
}

TEST(LocalFolderTest, NoJournalIsWrittenWhileNoLocalFolderIsSet) {
    setLocalFolder({});
    EXPECT_THROW(localPath(kJournalFile), StoreError);
    // The trailing slash must not be doubled in the joined path.
    setLocalFolder("/some/folder/");
    EXPECT_EQ(localPath(kJournalFile), "/some/folder/Category.jnl");
    setLocalFolder({});
}

} // namespace
