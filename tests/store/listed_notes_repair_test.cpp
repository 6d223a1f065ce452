/*
 * Builds folders whose counts, titles and note files disagree, as an exchange between two
 * computers can leave them, then runs the store's repairs and checks what is listed. Each table
 * row pairs a folder with its expected result, and a parameterised test builds, repairs and
 * compares. A listing is one string with "title=text" for each note, commas between notes and " |
 * " between categories. Outside the tables, one test ends the repair at each of its changes in
 * turn. Within a row the order of writes matters: a later writeTitles or writeCounts replaces what
 * writeListed set.
 */
#include "synced_store.h"

#include "store/category_files.h"
#include "store/listed_notes_repair.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

using namespace store;

namespace {

// The rows are made when the tests are registered, before there is a folder, so each holds a
// function that fills the folder of the running test.
struct RepairCase {
    const char* name;
    std::function<void(const SyncedStoreTest&)> make;
    const char* listed; // nullptr: the folder is left as it is
    // Wait leaves a file without its partner alone beyond the count; List makes a note of it. Rows
    // that name neither run with Wait.
    LoneNoteFiles lone = LoneNoteFiles::Wait;
};

class RepairCases : public SyncedStoreTest, public ::testing::WithParamInterface<RepairCase> {};

TEST_P(RepairCases, ListEveryNoteOnDiskUnderItsTitle) {
    const RepairCase& c = GetParam();
    c.make(*this);
    // Taken after the row has built its folder and before the repair, so that a row without a
    // listing can compare the files themselves. A count that was rewritten or a file that was
    // renamed shows here even where the listing would read the same.
    const auto before = files();
    RepairListedNotes(c.lone);
    // No second run is needed on this path: the folder is unchanged, so another repair would start
    // from the same input.
    if (!c.listed) {
        EXPECT_EQ(files(), before);
        return;
    }
    EXPECT_EQ(listed(), c.listed);
    // Repaired once, the folder is in order.
    const auto repaired = files();
    // A repair that found something to do in its own result would move or rewrite notes again at
    // the next run.
    RepairListedNotes(c.lone);
    EXPECT_EQ(files(), repaired);
}

INSTANTIATE_TEST_SUITE_P(
    Repairs, RepairCases,
    ::testing::Values(RepairCase{"InOrder",
                                 [](const SyncedStoreTest& folder) {
                                     // One number for each category: a0, a1, a2 go into the first
                                     // and b0, b1 into the second, each with the text "<title>
                                     // text".
                                     folder.writeListed({3, 2});
                                 },
                                 nullptr},
                      RepairCase{"FullCategories",
                                 [](const SyncedStoreTest& folder) {
                                     // Five notes fill a category, so there is no number left
                                     // beyond the count where a further note could lie.
                                     folder.writeListed({5, 5, 5});
                                 },
                                 nullptr},
                      // The count from one computer, the notes the other added after it.
                      RepairCase{"NotesBeyondTheCount",
                                 [](const SyncedStoreTest& folder) {
                                     // Numbers 0 to 4 are all taken, so no file has to move and
                                     // only the count rises, from 3 to 5.
                                     folder.writeListed({3});
                                     folder.writeNote({1, 3}, "y3");
                                     folder.writeNote({1, 4}, "y4");
                                 },
                                 "a0=a0 text,a1=a1 text,a2=a2 text,y3=y3 text,y4=y4 text"},
                      // One deleted note 2 of three while the other added note 3: the count
                      // came from the deleting side.
                      RepairCase{"AGapBeforeANoteBeyondTheCount",
                                 [](const SyncedStoreTest& folder) {
                                     // On disk are notes 0, 1 and 3 with a count of 2. Note 3
                                     // closes up to number 2 and the count becomes 3.
                                     folder.writeListed({2});
                                     // The entries for places 2 and 3 are stale on purpose: the
                                     // listing must show "y3" from the note that is there, neither
                                     // "a2" nor "gone".
                                     folder.writeTitles(1, {"a0", "a1", "a2", "gone"});
                                     folder.writeNote({1, 3}, "y3");
                                 },
                                 "a0=a0 text,a1=a1 text,y3=y3 text"},
                      // The same, with the count from the adding side: note 2's files are gone.
                      RepairCase{"AGapBelowTheCount",
                                 [](const SyncedStoreTest& folder) {
                                     // The count says 4 but only three notes are left, so a3 moves
                                     // from number 3 to 2 and the count falls to 3.
                                     folder.writeListed({4});
                                     folder.writeTitles(1, {"a0", "a1", "a2", "a3"});
                                     // Both files of note 2 have to go. With one of them left, the
                                     // number would hold a file alone and not be a gap.
                                     std::filesystem::remove(folder.path("1.2"));
                                     std::filesystem::remove(folder.path("Pad1.2"));
                                 },
                                 "a0=a0 text,a1=a1 text,a3=a3 text"},
                      RepairCase{"AGapInTheSecondCategoryOnly",
                                 [](const SyncedStoreTest& folder) {
                                     // In the second category b1 and b2 move down to numbers 0 and
                                     // 1, while the first category must come through unchanged.
                                     folder.writeListed({2, 3});
                                     std::filesystem::remove(folder.path("2.0"));
                                     std::filesystem::remove(folder.path("Pad2.0"));
                                 },
                                 "a0=a0 text,a1=a1 text | b1=b1 text,b2=b2 text"},
                      // A text file alone beyond the count may be a note still arriving.
                      RepairCase{"ATextAloneBeyondTheCount",
                                 [](const SyncedStoreTest& folder) {
                                     // Number 2 gets a text file but no attribute file "1.2", so
                                     // under Wait the count stays at 2 and the text stays where it
                                     // is.
                                     folder.writeListed({2});
                                     folder.writeNoteText("Pad1.2", "arriving");
                                 },
                                 nullptr},
                      // A count may come before its note's files.
                      RepairCase{"ACountAboveTheNotesOnDisk",
                                 [](const SyncedStoreTest& folder) {
                                     // Number 2 has no files, but no note follows it either. That
                                     // sets it apart from a gap: nothing has to close up, and the
                                     // count of 3 is kept for the files to come.
                                     folder.writeListed({2});
                                     folder.writeCounts({3});
                                 },
                                 nullptr},
                      RepairCase{"AMoveWouldGoOverAFileAlone",
                                 [](const SyncedStoreTest& folder) {
                                     // Note 2 would have to move to number 1, where its text file
                                     // would replace "arriving". The repair therefore leaves the
                                     // whole category alone, with y2 still unlisted.
                                     folder.writeListed({1});
                                     folder.writeNoteText("Pad1.1", "arriving");
                                     folder.writeNote({1, 2}, "y2");
                                 },
                                 nullptr},
                      // Once the folder has settled, a note's file alone beyond the
                      // count is a note: the other computer kept only that file (its
                      // edit beat a delete here). The text takes the title its entry
                      // still holds; an attribute file alone gets an empty text.
                      RepairCase{"ATextAloneBeyondTheCountOnceSettled",
                                 [](const SyncedStoreTest& folder) {
                                     // The count of 2 is kept while the title list has a third
                                     // entry, "Plum". A text file holds no title of its own, so
                                     // this entry is what names the note.
                                     folder.writeListed({2});
                                     folder.writeTitles(1, {"a0", "a1", "Plum"});
                                     folder.writeNoteText("Pad1.2", "edited there");
                                 },
                                 "a0=a0 text,a1=a1 text,Plum=edited there", LoneNoteFiles::List},
                      RepairCase{"AnAttributeFileAloneBeyondTheCountOnceSettled",
                                 [](const SyncedStoreTest& folder) {
                                     // The title "Fig" comes from the attribute file. The listing
                                     // ends in "Fig=" because the text added for it is empty.
                                     folder.writeListed({2});
                                     folder.writeAttributes("1.2", "Fig");
                                 },
                                 "a0=a0 text,a1=a1 text,Fig=", LoneNoteFiles::List},
                      RepairCase{"ATextAloneAfterAGapOnceSettled",
                                 [](const SyncedStoreTest& folder) {
                                     // The text at number 3 follows two free numbers, so it moves
                                     // to 1. No title entry exists for it, which gives it the
                                     // default title; the second category is not touched.
                                     folder.writeListed({1, 1});
                                     folder.writeNoteText("Pad1.3", "late");
                                 },
                                 "a0=a0 text,Untitled Jotlet=late | b0=b0 text",
                                 LoneNoteFiles::List},
                      RepairCase{"ADamagedCount",
                                 [](const SyncedStoreTest& folder) {
                                     // A count of 9 is more than the five notes a category can
                                     // hold. The repair does not act on such a count, not even to
                                     // close the gap before y3.
                                     folder.writeListed({2});
                                     folder.writeCounts({9});
                                     folder.writeNote({1, 3}, "y3");
                                 },
                                 nullptr}),
    [](const ::testing::TestParamInfo<RepairCase>& param) {
        // GoogleTest makes the test's name from this, so the names of the rows must be unique and
        // made of letters and digits.
        return std::string(param.param.name);
    });

// The step grows by one on each pass until the repair runs through without being ended. After each
// pass the folder is prepared as at a start and must then be either just as it was or completely
// repaired, with nothing in between.
TEST_F(SyncedStoreTest, ARepairKilledAtAnyStepLeavesTheNotesAsBeforeOrRepaired) {
    const auto make = [this] {
        // The pass before may have left the folder half changed or repaired, so each pass starts
        // from an empty one.
        for (const auto& entry : std::filesystem::directory_iterator(m_folder))
            std::filesystem::remove_all(entry.path());
        writeListed({2});
        // Count 2 with notes at 3 and 4 makes two notes move, to numbers 2 and 3, so the repair
        // can also be ended between the moves.
        writeTitles(1, {"a0", "a1", "a2"});
        writeNote({1, 3}, "y3");
        writeNote({1, 4}, "y4");
    };
    const std::string repaired = "a0=a0 text,a1=a1 text,y3=y3 text,y4=y4 text";
    for (int step = 0;; ++step) {
        make();
        const auto before = files();
        const bool ended = endedAtChange(step, [] { RepairListedNotes(); });
        prepareFolderAsAStartDoes();
        const auto now = files();
        // An unchanged folder is a good outcome while the repair is being ended early. As soon as
        // a single file differs, the full result is required.
        if (now != before) {
            EXPECT_EQ(listed(), repaired) << "killed at step " << step;
        }
        // The step lay beyond the last change, so the repair was complete. The listing is checked
        // without a look at the old files, since a repair that did nothing must not pass here.
        if (!ended) {
            EXPECT_EQ(listed(), repaired);
            break;
        }
    }
}

// What is on disk against what the count file says: titles and counts describe the folder,
// storedCount the number of categories written down for it.
struct CategoryCountCase {
    const char* name;
    std::vector<std::string> titles;
    std::vector<int> counts; // the notes on disk in each category
    int storedCount;
    int count;
    // Read for categories 1, 2 and so on. An empty string stands for a category without a title,
    // so a row can also check the place after its last category.
    std::vector<std::string> titlesAfter;
};

class CategoryCounts : public SyncedStoreTest,
                       public ::testing::WithParamInterface<CategoryCountCase> {};

// The count and the titles an engine's clash left disagree: the titles and the
// notes on disk win, and no category is left without a title.
TEST_P(CategoryCounts, FollowTheTitlesAndTheNotesOnDisk) {
    const CategoryCountCase& c = GetParam();
    writeCategoryTitles(c.titles);
    writeListed(c.counts);
    // The counts are cut or filled up with zeros to the stored number of categories: {1, 1} stored
    // as 3 becomes {1, 1, 0}, and {1, 1, 1} stored as 2 becomes {1, 1}. Writing them after
    // writeListed leaves the notes' files as they are.
    std::vector<int> stored = c.counts;
    stored.resize(std::size_t(c.storedCount));
    writeCounts(stored);
    RepairCategoryCount();
    EXPECT_EQ(ReadCategoryCount(), c.count);
    for (std::size_t k = 0; k < c.titlesAfter.size(); ++k)
        EXPECT_EQ(ReadCategoryTitle(int(k) + 1), c.titlesAfter[k]) << "category " << k + 1;
}

// Either sign is enough to keep a category: "Work" has a title and no notes, and the third
// category of the last row has a note and no title, so it is given "Category 3".
INSTANTIATE_TEST_SUITE_P(
    Counts, CategoryCounts,
    ::testing::Values(
        CategoryCountCase{"InOrder", {"Home", "Desk"}, {1, 1}, 2, 2, {"Home", "Desk", ""}},
        // Removed there, the other computer's count won the clash.
        CategoryCountCase{
            "ARemovedCategorysCount", {"Home", "Desk"}, {1, 1}, 3, 2, {"Home", "Desk", ""}},
        // Added there, this computer's count won.
        CategoryCountCase{"AnAddedCategorysCount",
                          {"Home", "Desk", "Work"},
                          {1, 1, 0},
                          2,
                          3,
                          {"Home", "Desk", "Work"}},
        // Removed there while a note was written into it here.
        CategoryCountCase{"NotesInACategoryWithoutATitle",
                          {"Home", "Desk"},
                          {1, 1, 1},
                          2,
                          3,
                          {"Home", "Desk", "Category 3"}}),
    [](const ::testing::TestParamInfo<CategoryCountCase>& param) {
        return std::string(param.param.name);
    });

// The number is empty when the category can take no new note. The listing is the one after the
// question, which may itself have listed notes.
struct NumberCase {
    const char* name;
    std::function<void(const SyncedStoreTest&)> make;
    std::optional<int> number;
    const char* listed;
};

class NewNoteNumbers : public SyncedStoreTest, public ::testing::WithParamInterface<NumberCase> {};

// A new note never takes a number whose files are there: what arrived is listed
// first, and the note goes after it or nowhere.
TEST_P(NewNoteNumbers, AreFreeOfEveryFileOnDisk) {
    const NumberCase& c = GetParam();
    c.make(*this);
    // No repair is called first: NewNoteNumber has to list what arrived by itself, and the listing
    // below shows that it did.
    EXPECT_EQ(NewNoteNumber(1), c.number);
    EXPECT_EQ(listed(), c.listed);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, NewNoteNumbers,
    ::testing::Values(NumberCase{"AfterTheLast",
                                 [](const SyncedStoreTest& folder) { folder.writeListed({3}); }, 3,
                                 "a0=a0 text,a1=a1 text,a2=a2 text"},
                      // Renamed in by an engine, the count left alone.
                      NumberCase{"AfterANoteThatArrived",
                                 [](const SyncedStoreTest& folder) {
                                     // Note 3 is there though the count is 3. It is listed first,
                                     // the count becomes 4, and the new note gets number 4.
                                     folder.writeListed({3});
                                     folder.writeNote({1, 3}, "y3");
                                 },
                                 4, "a0=a0 text,a1=a1 text,a2=a2 text,y3=y3 text"},
                      NumberCase{"AfterAFileAloneThatArrived",
                                 [](const SyncedStoreTest& folder) {
                                     // A text alone is listed at once here, where a repair under
                                     // Wait would leave it: number 3 is needed now, and a new note
                                     // there would overwrite the text.
                                     folder.writeListed({3});
                                     folder.writeNoteText("Pad1.3", "arrived");
                                 },
                                 4, "a0=a0 text,a1=a1 text,a2=a2 text,Untitled Jotlet=arrived"},
                      NumberCase{"NoneWhenWhatArrivedFillsTheCategory",
                                 [](const SyncedStoreTest& folder) {
                                     // Four listed notes and the one that arrived make five, so
                                     // the category is full and no number is given.
                                     folder.writeListed({4});
                                     folder.writeNote({1, 4}, "y4");
                                 },
                                 std::nullopt,
                                 "a0=a0 text,a1=a1 text,a2=a2 text,a3=a3 text,y4=y4 text"},
                      NumberCase{"NoneWhenSomethingElseHasTheNumber",
                                 [](const SyncedStoreTest& folder) {
                                     // A directory with the name of a text file is no note and
                                     // cannot be listed, but it blocks number 2. It shows after
                                     // "files:" in the listing as something no listed note owns.
                                     folder.writeListed({2});
                                     std::filesystem::create_directory(folder.path("Pad1.2"));
                                 },
                                 std::nullopt, "a0=a0 text,a1=a1 text files: Pad1.2"}),
    [](const ::testing::TestParamInfo<NumberCase>& param) {
        return std::string(param.param.name);
    });

} // namespace
