/*
 * Checks that removing notes from a category closes the gaps in the numbering, and that an
 * interrupted or failed removal never leaves a mixture. Each test writes numbered notes, runs the
 * removal, and compares the titles the folder then lists with those expected. The same table of
 * cases serves an undisturbed run and a run stopped at each successive change to the folder. After
 * a stop, the start-up preparation has to run before the notes are listed, since it brings the
 * folder back to one of the two valid states.
 */
#include "listed_notes.h"

#include "store/category_files.h"
#include "store/remove_notes.h"
#include "store/store_change.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

using namespace store;

namespace {

class RemoveNotesTest : public ListedNotesTest {
protected:
    // Builds the request for notes titled "a0", "a1" and so on. The removed numbers must be
    // ascending, because binary_search relies on it: count 5 without {1, 2} leaves the titles a0,
    // a3, a4.
    static NoteRemoval removalOf(int category, int count, const std::vector<int>& removed) {
        NoteRemoval removal{.category = category, .removed = removed, .count = count};
        for (int n = 0; n < count; ++n) {
            if (!std::binary_search(removed.begin(), removed.end(), n))
                removal.titlesLeft.push_back("a" + std::to_string(n));
        }
        return removal;
    }
};

struct RemovalCase {
    const char* name;
    int count;
    std::vector<int> removed;
    const char* after; // what a start lists afterwards
};

const char* const kFive = "a0,a1,a2,a3,a4";

class RemoveNotesCases : public RemoveNotesTest,
                         public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(RemoveNotesCases, LeaveTheOtherNotesInOrderFromZero) {
    const RemovalCase& c = GetParam();
    writeNotes(1, c.count, "a");
    writeNotes(2, 2, "b"); // another category is left alone
    RemoveNotesAndRenumber(removalOf(1, c.count, c.removed));
    EXPECT_EQ(shown(1), c.after);
    EXPECT_EQ(shown(2), "b0,b1");
    EXPECT_EQ(exists("Category.1"), c.removed.size() < std::size_t(c.count))
        << "a category left empty loses its note title file";
}

TEST_P(RemoveNotesCases, KilledAtAnyStepTheNextStartListsAllOrExactlyTheNotesLeft) {
    const RemovalCase& c = GetParam();
    // Each title with its comma takes three characters, so 4 notes give 4 * 3 - 1 = 11 characters:
    // "a0,a1,a2,a3". This holds for counts from 1 to 5.
    const std::string before = std::string(kFive).substr(0, std::size_t(c.count) * 3 - 1);
    for (int step = 0;; ++step) {
        // Every pass needs a fresh folder, as the one before left it changed.
        clearFolder();
        writeNotes(1, c.count, "a");
        const bool ended =
            endedAtChange(step, [&] { RemoveNotesAndRenumber(removalOf(1, c.count, c.removed)); });
        prepareFolderAsAStartDoes();
        const std::string now = shown(1);
        EXPECT_TRUE(now == before || now == c.after) << "killed at step " << step << ": " << now;
        // The removal ran to its end without reaching this step, so all the steps have been tried
        // and only the finished result is acceptable.
        if (!ended) {
            EXPECT_EQ(now, c.after);
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Removals, RemoveNotesCases,
    ::testing::Values(RemovalCase{"NotesOneAndTwoOfFive", 5, {1, 2}, "a0,a3,a4"},
                      RemovalCase{"NotesZeroAndTwoOfFour", 4, {0, 2}, "a1,a3"},
                      RemovalCase{"EveryNote", 3, {0, 1, 2}, ""},
                      RemovalCase{"TheLastNoteOnly", 4, {3}, "a0,a1,a2"},
                      RemovalCase{"TheFirstNoteOnly", 5, {0}, "a1,a2,a3,a4"}),
    [](const ::testing::TestParamInfo<RemovalCase>& param) {
        // The name becomes part of the test's name, so it must be unique and made of letters and
        // digits.
        return std::string(param.param.name);
    });

TEST_F(RemoveNotesTest, NoteWithoutATextFileStillMovesItsAttributes) {
    writeNotes(1, 3, "a");
    std::filesystem::remove(path("Pad1.2"));
    RemoveNotesAndRenumber(removalOf(1, 3, {0}));
    EXPECT_EQ(textOf("1.1"), "a2 attributes");
    // Note 1's text has moved down to Pad1.0, and note 2 has none to take its place. A Pad1.1 left
    // here would give note 2 the wrong text.
    EXPECT_FALSE(exists("Pad1.1"));
    EXPECT_FALSE(exists("1.2"));
    EXPECT_EQ(textOf("Pad1.0"), "a1 text");
    EXPECT_EQ(shown(1), "a1,a2");
}

TEST_F(RemoveNotesTest, MoveThatFailsPutsEverythingBackAndNamesTheNote) {
    writeNotes(1, 5, "a");
    // A folder with something in it where note 3's text file would be set aside
    // keeps it there, after note 1's files have been set aside already.
    std::filesystem::create_directory(path(setAsideFileName("Pad1.3")));
    std::ofstream(path(setAsideFileName("Pad1.3")) / "keep") << "x";
    try {
        RemoveNotesAndRenumber(removalOf(1, 5, {1, 3}));
        FAIL() << "the move onto a folder succeeded";
    } catch (const NoteMoveError& error) {
        EXPECT_EQ(error.note(), 3);
    }
    // The obstacle has to go first, since the listing also reports stray entries.
    std::filesystem::remove_all(path(setAsideFileName("Pad1.3")));
    EXPECT_EQ(shown(1), kFive) << "every note is where it was, the ones to be removed included";
}

TEST_F(RemoveNotesTest, SetAsideFilesOfAnEarlierRunAreClearedByTheNextStart) {
    // What an interrupted delete of an earlier version left: files set aside
    // with no journal to finish them.
    writeNotes(1, 2, "a");
    // Number 4 is beyond the two notes that exist, so these belong to no current note.
    writeText(setAsideFileName("1.4"), "old");
    writeText(setAsideFileName("Pad1.4"), "old");
    writeText("notes.txt.removed", "not ours");
    prepareFolderAsAStartDoes();
    EXPECT_EQ(shown(1), "a0,a1 stray: notes.txt.removed");
}

} // namespace
