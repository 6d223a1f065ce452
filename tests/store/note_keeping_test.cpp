/*
 * Checks that the choice of how a note's window is kept, on top or on all workspaces, stays with
 * its note through deletes, the removal of a category, a repair, a new note and the merging of
 * sync copies. The choice lies in a file of its own, "Win<category>.<note>", so whatever renumbers
 * a note has to move that file too. Most tests write choices, run one store operation and compare
 * two views: keptIn for the listed notes and keepingFiles for the folder. The second view finds
 * files at numbers no note has, which the first cannot see.
 */
#include "synced_store.h"

#include "store/category_files.h"
#include "store/category_removal.h"
#include "store/conflict_copies.h"
#include "store/listed_notes_repair.h"
#include "store/new_note.h"
#include "store/note_files.h"
#include "store/note_keeping.h"
#include "store/remove_notes.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

using namespace store;

namespace {

const NoteKeeping kOnTop{.onTop = true};
const NoteKeeping kEverywhere{.onAllWorkspaces = true};
const NoteKeeping kBoth{.onTop = true, .onAllWorkspaces = true};

// Both choices are looked for first, because the line below would answer "top" for them and hide
// the second.
std::string said(const NoteKeeping& keeping) {
    if (keeping == kBoth)
        return "top+all";
    return keeping.onTop ? "top" : keeping.onAllWorkspaces ? "all" : "-";
}

// Adds the two views of the choices to the synced folder: by listed note and by file name.
class NoteKeepingTest : public SyncedStoreTest {
protected:
    // Each listed note of the category as "<title>:<how its window is kept>",
    // read back through the store: the choice shows which note it went with.
    std::string keptIn(int category) const {
        // Goes only as far as the stored note count, so a choice left beyond it does not appear
        // here.
        std::string result;
        for (int n = 0; n < ReadNoteCount(category); ++n) {
            result += (n ? "," : "") + ReadNoteTitle({category, n}) + ":" +
                      said(ReadNoteKeeping({category, n}));
        }
        return result;
    }
    // The window keeping files in the folder, which no note may leave behind.
    std::vector<std::string> keepingFiles() const {
        std::vector<std::string> names;
        for (const auto& [name, bytes] : files()) {
            // The prefix also takes in a sync engine's copies of these files, so a copy that was
            // not cleared away fails the same checks.
            if (name.starts_with("Win"))
                names.push_back(name);
        }
        return names;
    }
};

struct BytesCase {
    const char* name;
    NoteKeeping keeping;
    Bytes bytes;
};

class NoteKeepingBytes : public StoreTest, public ::testing::WithParamInterface<BytesCase> {};

TEST_P(NoteKeepingBytes, AreTwoFlagRecordsOfTheNotesOwnFile) {
    const BytesCase& c = GetParam();
    WriteNoteKeeping({2, 3}, c.keeping);
    EXPECT_EQ(readFile("Win2.3"), c.bytes);
    EXPECT_EQ(ReadNoteKeeping({2, 3}), c.keeping);
    EXPECT_FALSE(exists("2.3")) << "the attribute file is the earlier version's alone";
}

// Two records of 10 bytes, each starting with a two-byte flag. The argument is one byte of the
// flag and is written twice: flags(0xFF, 0) gives FF FF at 0 and zeros at 10.
Bytes flags(std::uint8_t top, std::uint8_t all) {
    Bytes bytes(20, 0);
    put(bytes, 0, {top, top});
    put(bytes, 10, {all, all});
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(Choices, NoteKeepingBytes,
                         ::testing::Values(BytesCase{"Neither", {}, flags(0, 0)},
                                           BytesCase{"OnTop", kOnTop, flags(0xFF, 0)},
                                           BytesCase{"Everywhere", kEverywhere, flags(0, 0xFF)},
                                           BytesCase{"Both", kBoth, flags(0xFF, 0xFF)}),
                         [](const auto& param) { return std::string(param.param.name); });

// Reading a choice must not make the file, unlike reading an attribute. Only "Win1.1", which the
// test wrote itself, may be there at the end.
TEST_F(NoteKeepingTest, ANoteWithoutTheFileIsKeptNeitherWayAndGetsNone) {
    writeListed({2});
    EXPECT_EQ(ReadNoteKeeping({1, 0}), NoteKeeping{});
    // A file cut short after its first record: the rest reads as zero.
    Bytes onTopOnly(10, 0);
    put(onTopOnly, 0, {0xFF, 0xFF});
    writeFile("Win1.1", onTopOnly);
    EXPECT_EQ(ReadNoteKeeping({1, 1}), kOnTop);
    EXPECT_EQ(keepingFiles(), std::vector<std::string>{"Win1.1"});
}

// SaveNoteFiles knows nothing of the choice. As it is not in either file that the save rewrites,
// it outlasts the save.
TEST_F(NoteKeepingTest, TheEarlierVersionWritingTheNoteLeavesTheChoice) {
    writeListed({1});
    WriteNoteKeeping({1, 0}, kBoth);
    // The earlier version's save rewrites both of the note's files as they are.
    SaveNoteFiles({1, 0}, {.caption = "a0", .fontName = "Arial", .statusText = "Created"},
                  std::string_view("new text"));
    EXPECT_EQ(ReadNoteKeeping({1, 0}), kBoth);
}

// The note numbers to delete out of five, then the view by note and the files expected once the
// delete is complete.
struct RenumberCase {
    const char* name;
    std::vector<int> removed;
    const char* after;
    std::vector<std::string> files;
};

class NoteKeepingRenumbered : public NoteKeepingTest,
                              public ::testing::WithParamInterface<RenumberCase> {};

// a1 on top, a3 on every workspace, a4 both; the others neither.
TEST_P(NoteKeepingRenumbered, TheChoiceMovesWithItsNoteAndGoesWithADeletedOne) {
    const RenumberCase& c = GetParam();
    // Ends the delete at its first change, then at its second and so on, until it runs through.
    // Each pass builds the folder anew, as the one before may have changed it.
    for (int step = 0;; ++step) {
        SCOPED_TRACE("ended at step " + std::to_string(step));
        for (const auto& entry : std::filesystem::directory_iterator(m_folder))
            std::filesystem::remove_all(entry.path());
        writeListed({5});
        WriteNoteKeeping({1, 1}, kOnTop);
        WriteNoteKeeping({1, 3}, kEverywhere);
        WriteNoteKeeping({1, 4}, kBoth);
        NoteRemoval removal{.category = 1, .removed = c.removed, .count = 5};
        // The removal needs the remaining titles in their old order: with 0 and 3 removed they are
        // a1, a2 and a4.
        for (int n = 0; n < 5; ++n) {
            if (std::find(c.removed.begin(), c.removed.end(), n) == c.removed.end())
                removal.titlesLeft.push_back("a" + std::to_string(n));
        }
        const bool ended = endedAtChange(step, [&] { RemoveNotesAndRenumber(removal); });
        // A start has to finish or take back what was begun before the choices are read.
        prepareFolderAsAStartDoes();
        const std::string now = keptIn(1);
        if (!ended) {
            EXPECT_EQ(now, c.after);
            EXPECT_EQ(keepingFiles(), c.files);
            break;
        }
        // An ended delete may count as done or as never begun. Any other string means that a
        // choice was lost or went to a different note.
        EXPECT_TRUE(now == c.after || now == "a0:-,a1:top,a2:-,a3:all,a4:top+all") << now;
    }
}

// With 0 and 3 removed, a1, a2 and a4 become notes 0, 1 and 2. "Win1.1" turns into "Win1.0" and
// "Win1.4" into "Win1.2", and the file of a3 goes with its note.
INSTANTIATE_TEST_SUITE_P(
    Deletes, NoteKeepingRenumbered,
    ::testing::Values(
        RenumberCase{
            "TheFirst", {0}, "a1:top,a2:-,a3:all,a4:top+all", {"Win1.0", "Win1.2", "Win1.3"}},
        RenumberCase{"AKeptOne", {1}, "a0:-,a2:-,a3:all,a4:top+all", {"Win1.2", "Win1.3"}},
        RenumberCase{"TwoApart", {0, 3}, "a1:top,a2:-,a4:top+all", {"Win1.0", "Win1.2"}}),
    [](const auto& param) { return std::string(param.param.name); });

// Categories 2 and 3 become 1 and 2, so the category part of each name falls by one: "Win2.1"
// becomes "Win1.1" and "Win3.0" becomes "Win2.0".
TEST_F(NoteKeepingTest, RemovingACategoryMovesTheLaterCategoriesChoices) {
    writeCounts({0, 2, 1});
    writeCategoryTitles({"Empty", "Work", "Home"});
    writeTitles(2, {"b0", "b1"});
    writeNote({2, 0}, "b0");
    writeNote({2, 1}, "b1");
    writeTitles(3, {"c0"});
    writeNote({3, 0}, "c0");
    WriteNoteKeeping({2, 1}, kOnTop);
    WriteNoteKeeping({3, 0}, kEverywhere);

    RemoveEmptyCategory({.category = 1, .categoryCount = 3, .newCategoryCount = 2});
    EXPECT_EQ(keptIn(1), "b0:-,b1:top");
    EXPECT_EQ(keptIn(2), "c0:all");
    EXPECT_EQ(keepingFiles(), (std::vector<std::string>{"Win1.1", "Win2.0"}));
}

// Note 2 closes up to number 1, and its choice has to follow. Left at "Win1.2" it would be lost to
// a2 and wait for whichever note came to that number next.
TEST_F(NoteKeepingTest, ARepairThatClosesAGapMovesTheChoiceWithItsNote) {
    // Note 1.1 went on another computer, and the engine has not brought the
    // renumbering yet.
    writeCounts({3});
    writeTitles(1, {"a0", "a1", "a2"});
    writeNote({1, 0}, "a0");
    writeNote({1, 2}, "a2");
    WriteNoteKeeping({1, 2}, kOnTop);
    RepairListedNotes();
    EXPECT_EQ(keptIn(1), "a0:-,a2:top");
    EXPECT_EQ(keepingFiles(), std::vector<std::string>{"Win1.1"});
}

TEST_F(NoteKeepingTest, ANewNoteTakesNeitherWhatEverANoteAtItsNumberLeft) {
    writeListed({2});
    // The earlier version deleted a note kept on top, knowing nothing of its file.
    WriteNoteKeeping({1, 2}, kBoth);
    // The old file has to be removed, or the new note would start out on top and on all workspaces
    // without anyone having chosen it.
    StoreNewNote({1, 2}, {.caption = "a2"}, "a2 text", "a2");
    EXPECT_EQ(keptIn(1), "a0:-,a1:-,a2:-");
    EXPECT_TRUE(keepingFiles().empty());
}

TEST_F(NoteKeepingTest, ASyncEnginesCopyMergesEachChoiceEitherSideMade) {
    writeListed({2});
    WriteNoteKeeping({1, 0}, kEverywhere);
    WriteNoteKeeping({1, 1}, kOnTop);
    // The engine's mark goes before the last dot, so the copy's name still ends in the number of
    // its note.
    const std::string copy0 = "Win1.sync-conflict-20240105-102233-ABCDEF7.0";
    const std::string copy1 = "Win1.sync-conflict-20240105-102233-ABCDEF7.1";
    // Note 1's file, which says on top, serves as the other side's version of note 0.
    std::filesystem::copy_file(path("Win1.1"), path(copy0));
    WriteNoteKeeping({1, 1}, {});
    std::filesystem::copy_file(path("Win1.0"), path(copy1)); // the other side: everywhere
    WriteNoteKeeping({1, 1}, kOnTop);

    EXPECT_TRUE(BringInConflictCopies().empty()) << "nothing to tell the user";
    // Note 0 had everywhere here and on top in its copy, and note 1 the other way round. A choice
    // made on either side counts, so both notes end with both.
    EXPECT_EQ(keptIn(1), "a0:top+all,a1:top+all");
    EXPECT_EQ(keepingFiles(), (std::vector<std::string>{"Win1.0", "Win1.1"}));
}

TEST_F(NoteKeepingTest, ACopyOfAChoiceWhoseNoteIsGoneGoesWithIt) {
    writeListed({1});
    // Note 1.3 was deleted on this side; the other side had kept it on top.
    WriteNoteKeeping({1, 0}, kOnTop);
    // The rename leaves no file for note 0 and makes a copy for note 3, which the category does
    // not have.
    std::filesystem::rename(path("Win1.0"), path("Win1.sync-conflict-20240105-102233-ABCDEF7.3"));
    BringInConflictCopies();
    // The copy must not become "Win1.3", where a later note with that number would take over the
    // choice.
    EXPECT_TRUE(keepingFiles().empty());
    EXPECT_EQ(keptIn(1), "a0:-");
}

} // namespace
