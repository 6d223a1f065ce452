/*
 * Deletes notes through the store and checks what the kept folder then holds, what an undo puts
 * back, what a kill at each step leaves, and what pruning takes. A test first writes titled notes,
 * then hands deleteNotes the same count, since the titles of the removal are rebuilt from the note
 * numbers. The outcome is read from two sides: shown() gives the category as the store lists it,
 * with any stray files, while keptTitles() and keptFolderEntries() give the kept deletes through
 * the store's listing and straight from the disk. The kill tests run the folder preparation of a
 * start before they judge anything.
 */
#include "listed_notes.h"

#include "store/category_files.h"
#include "store/conflict_copies.h"
#include "store/kept_deletes.h"
#include "store/listed_notes_repair.h"
#include "store/note_keeping.h"
#include "store/remove_notes.h"
#include "store/undo_delete.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

using namespace store;

namespace {

class KeptDeletesTest : public ListedNotesTest {
protected:
    // Deletes the notes of category 1 (of `count`, titled "a0", "a1", ...).
    static void deleteNotes(int count, const std::vector<int>& removed) {
        // `removed` must be in ascending order, because the loop looks each number up by binary
        // search. `count` is the number of notes before the delete: with 4 and {1}, titlesRemoved
        // gets a1 and titlesLeft gets a0, a2, a3.
        NoteRemoval removal{.category = 1, .removed = removed, .count = count, .keep = true};
        removal.categoryTitle = "Work";
        for (int n = 0; n < count; ++n) {
            const std::string title = "a" + std::to_string(n);
            if (std::binary_search(removed.begin(), removed.end(), n))
                removal.titlesRemoved.push_back(title);
            else
                removal.titlesLeft.push_back(title);
        }
        RemoveNotesAndRenumber(removal);
    }

    // One entry for each delete, in the order of the listing, with the titles of one delete joined
    // by "+": a1 and a3 deleted together read "a1+a3", deleted one after the other they are two
    // entries.
    static std::vector<std::string> keptTitles() {
        std::vector<std::string> titles;
        for (const KeptDelete& kept : ListKeptDeletes()) {
            std::string titlesOfDelete;
            for (const KeptNote& note : kept.notes)
                titlesOfDelete += (titlesOfDelete.empty() ? "" : "+") + note.title;
            titles.push_back(titlesOfDelete);
        }
        return titles;
    }

    // Reads the folder itself, so files that the listing passes over are counted too. A folder not
    // made yet counts as empty.
    std::vector<std::string> keptFolderEntries() const {
        return exists(kKeptDeletesFolder) ? folderEntries(path(kKeptDeletesFolder))
                                          : std::vector<std::string>{};
    }
};

TEST_F(KeptDeletesTest, DeleteKeepsEachNoteWithARecordOfWhereItCameFrom) {
    writeNotes(1, 5, "a");
    deleteNotes(5, {1, 3});
    EXPECT_EQ(shown(1), "a0,a2,a4");
    const std::vector<KeptDelete> kept = ListKeptDeletes();
    ASSERT_EQ(kept.size(), 1u) << "a delete of two notes is one delete";
    ASSERT_EQ(kept[0].notes.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        const KeptNote& note = kept[0].notes[k];
        const std::string title = k == 0 ? "a1" : "a3";
        EXPECT_EQ(note.title, title);
        EXPECT_EQ(note.category, 1);
        EXPECT_EQ(note.categoryTitle, "Work");
        EXPECT_EQ(note.note, k == 0 ? 1 : 3);
        EXPECT_TRUE(note.attributes && note.text);
        EXPECT_EQ(textOf(keptAttributeFileName(note)), title + " attributes");
        EXPECT_EQ(textOf(keptTextFileName(note)), title + " text");
        const std::string record = textOf(keptRecordFileName(note));
        EXPECT_NE(record.find("title=" + title + "\n"), std::string::npos) << record;
        EXPECT_NE(record.find("category title=Work\n"), std::string::npos) << record;
    }
    // Three files for each of the two notes: attributes, text and record. A note with a window
    // choice would have a fourth.
    EXPECT_EQ(keptFolderEntries().size(), 6u);
}

TEST_F(KeptDeletesTest, UndoBringsTheNoteBackByteForByteAtTheEndOfItsCategory) {
    writeNotes(1, 4, "a");
    // Read before the delete, which renumbers the later notes: afterwards 1.1 belongs to a2.
    const Bytes attributes = readFile("1.1");
    const Bytes text = readFile("Pad1.1");
    deleteNotes(4, {1});
    const KeptNote kept = ListKeptDeletes().at(0).notes.at(0);
    // The delete left numbers 0 to 2, so the note comes back as number 3, not at its old number 1.
    EXPECT_EQ(RestoreKeptNote(kept, 1), (NoteId{1, 3}));
    EXPECT_EQ(shown(1), "a0,a2,a3,a1");
    EXPECT_EQ(readFile("1.3"), attributes);
    EXPECT_EQ(readFile("Pad1.3"), text);
    EXPECT_TRUE(ListKeptDeletes().empty());
    EXPECT_TRUE(keptFolderEntries().empty()) << "nothing of the note stays kept";
}

// A note kept on top or on every workspace is kept so after its delete and undo;
// the later notes keep their own choices as they move down, and the number the
// undo takes holds no choice left there by another note.
TEST_F(KeptDeletesTest, TheWindowKeepingGoesAndComesBackWithItsNote) {
    writeNotes(1, 4, "a");
    WriteNoteKeeping({1, 1}, {.onTop = true, .onAllWorkspaces = false});
    WriteNoteKeeping({1, 3}, {.onTop = false, .onAllWorkspaces = true});
    const Bytes keeping = readFile("Win1.1");
    deleteNotes(4, {1});
    // a2 has moved down to number 1 and had no choice of its own, so a1's must not stay there. a3
    // went from 3 to 2 and took its choice along.
    EXPECT_EQ(ReadNoteKeeping({1, 1}), (NoteKeeping{}));
    EXPECT_EQ(ReadNoteKeeping({1, 2}), (NoteKeeping{.onTop = false, .onAllWorkspaces = true}));
    EXPECT_FALSE(exists("Win1.3"));
    EXPECT_EQ(keptFolderEntries().size(), 4u);

    // Puts a different choice at number 3, which the undo is about to take; the comparison with
    // the bytes saved above fails unless the kept file replaces it.
    WriteNoteKeeping({1, 3}, {.onTop = true, .onAllWorkspaces = true});
    ASSERT_EQ(RestoreKeptNote(ListKeptDeletes().at(0).notes.at(0), 1), (NoteId{1, 3}));
    EXPECT_EQ(readFile("Win1.3"), keeping);
    EXPECT_TRUE(keptFolderEntries().empty());
}

TEST_F(KeptDeletesTest, ANoteKeptNeitherWayComesBackSoOverAChoiceLeftAtItsNumber) {
    writeNotes(1, 2, "a");
    deleteNotes(2, {1});
    // a0 is the one note left, so the undo takes number 1, where this choice now lies. The kept
    // note has no window file to put over it, so the undo has to remove the stale one.
    WriteNoteKeeping({1, 1}, {.onTop = true, .onAllWorkspaces = true});
    ASSERT_EQ(RestoreKeptNote(ListKeptDeletes().at(0).notes.at(0), 1), (NoteId{1, 1}));
    EXPECT_EQ(ReadNoteKeeping({1, 1}), (NoteKeeping{}));
    EXPECT_FALSE(exists("Win1.1"));
}

TEST_F(KeptDeletesTest, AFullOrMissingCategoryTakesNothingAndTheNoteStaysKept) {
    writeNotes(1, 5, "a");
    writeNotes(2, 5, "b");
    deleteNotes(5, {2});
    writeNotes(1, 5, "c"); // the category filled up again since
    const KeptNote kept = ListKeptDeletes().at(0).notes.at(0);
    // Categories 1 and 2 hold five notes each and category 3 was never written; all three are
    // refused for the same reason. The checks after the loop see that a refused undo changed
    // neither category and left the note kept.
    for (const int category : {1, 2, 3}) {
        try {
            RestoreKeptNote(kept, category);
            ADD_FAILURE() << "restored into category " << category;
        } catch (const RestoreError& error) {
            EXPECT_EQ(error.why(), RestoreError::Reason::NoRoom) << category;
        }
    }
    EXPECT_EQ(shown(1), "c0,c1,c2,c3,c4");
    EXPECT_EQ(shown(2), "b0,b1,b2,b3,b4");
    EXPECT_EQ(keptTitles(), std::vector<std::string>{"a2"});
}

TEST_F(KeptDeletesTest, AnotherCategoryWithRoomTakesTheNote) {
    writeNotes(1, 5, "a");
    writeNotes(2, 1, "b");
    deleteNotes(5, {0});
    // Fills a0's own category again, so only category 2 has room. There a0 goes behind b0 as
    // number 1, and its title has to reach that category's title list as well as its attributes.
    writeNotes(1, 5, "c");
    const Bytes text = readFile(keptTextFileName(ListKeptDeletes().at(0).notes.at(0)));
    EXPECT_EQ(RestoreKeptNote(ListKeptDeletes().at(0).notes.at(0), 2), (NoteId{2, 1}));
    EXPECT_EQ(readFile("Pad2.1"), text);
    EXPECT_EQ(textOf("2.1"), "a0 attributes");
    EXPECT_EQ(ReadNoteTitle({2, 1}), "a0");
    EXPECT_EQ(ReadNoteCount(2), 2);
}

TEST_F(KeptDeletesTest, AKeptNoteWhoseFilesHaveNotAllArrivedStaysKept) {
    writeNotes(1, 3, "a");
    deleteNotes(3, {0});
    const KeptNote kept = ListKeptDeletes().at(0).notes.at(0);
    // The record is still there and still says that the note has a text, so the note stays listed
    // although it can't be restored yet.
    std::filesystem::remove(path(keptTextFileName(kept)));
    try {
        RestoreKeptNote(kept, 1);
        FAIL() << "restored without its text";
    } catch (const RestoreError& error) {
        EXPECT_EQ(error.why(), RestoreError::Reason::Incomplete);
    }
    EXPECT_EQ(shown(1), "a1,a2");
    EXPECT_EQ(keptTitles(), std::vector<std::string>{"a0"});
}

TEST_F(KeptDeletesTest, KilledAtAnyStepOfADeleteEachNoteIsInPlaceOrKeptWhole) {
    // Each round stops the delete one change later. endedAtChange gives true while the stop still
    // came before the delete was through; the first false means that `step` is past the last
    // change. The loop breaks only after the checks, so the complete delete is checked too.
    for (int step = 0;; ++step) {
        clearFolder();
        writeNotes(1, 3, "a");
        const bool ended = endedAtChange(step, [] { deleteNotes(3, {1}); });
        // A kill may leave the folder halfway, so the state is judged only after the recovery that
        // a start runs.
        prepareFolderAsAStartDoes();
        const std::string now = shown(1);
        const std::vector<std::string> kept = keptTitles();
        // Just two outcomes pass: nothing happened and nothing is kept, or the note is gone from
        // the list and kept with both its files.
        if (now == "a0,a1,a2") {
            EXPECT_TRUE(kept.empty()) << "step " << step << ": kept while still in place";
        } else {
            EXPECT_EQ(now, "a0,a2") << "step " << step;
            ASSERT_EQ(kept, std::vector<std::string>{"a1"}) << "step " << step;
            const KeptNote note = ListKeptDeletes()[0].notes[0];
            EXPECT_EQ(textOf(keptTextFileName(note)), "a1 text") << "step " << step;
            EXPECT_EQ(textOf(keptAttributeFileName(note)), "a1 attributes") << "step " << step;
        }
        if (!ended)
            break;
    }
}

TEST_F(KeptDeletesTest, KilledAtAnyStepOfAnUndoTheNoteIsStillKeptOrBackWholeNeverBoth) {
    // Counts the rounds in which the note came back, the last, unstopped one included.
    int back = 0;
    for (int step = 0;; ++step) {
        clearFolder();
        writeNotes(1, 3, "a");
        deleteNotes(3, {0});
        const bool ended =
            endedAtChange(step, [] { RestoreKeptNote(ListKeptDeletes().at(0).notes.at(0), 1); });
        prepareFolderAsAStartDoes();
        const std::string now = shown(1);
        if (now == "a1,a2") {
            EXPECT_EQ(keptTitles(), std::vector<std::string>{"a0"}) << "step " << step;
            // Being listed is not enough: the files must be there as well, or a second undo would
            // fail as incomplete.
            EXPECT_TRUE(KeptFilesPresent(ListKeptDeletes().at(0).notes.at(0))) << "step " << step;
        } else {
            ++back;
            EXPECT_EQ(now, "a1,a2,a0") << "step " << step;
            EXPECT_TRUE(keptFolderEntries().empty()) << "step " << step << ": back and kept";
        }
        if (!ended) {
            // The loop accepts either outcome for a stopped undo, but one that ran to its end must
            // have brought the note back.
            EXPECT_EQ(now, "a1,a2,a0");
            break;
        }
    }
    // The unstopped round accounts for one, so a second shows that at least one stopped undo was
    // completed by the start.
    EXPECT_GT(back, 1) << "some kills came after the first file moved";
}

// One set of kept deletes, and how many of them, counted from the newest, a prune must leave.
struct PruneCase {
    const char* name;
    // The deletes kept, newest first: each one's age in days.
    std::vector<int> ages;
    std::size_t left;
};

class PruneCases : public KeptDeletesTest, public ::testing::WithParamInterface<PruneCase> {};

std::vector<int> ages(std::size_t count, int days) {
    return std::vector<int>(count, days);
}

// The younger ages go into `a`, so that the joined list stays newest first.
std::vector<int> joined(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_P(PruneCases, KeepThirtyDaysOrTheLastFiftyWhicheverMore) {
    const PruneCase& c = GetParam();
    // The files are written directly here, with no delete before them that would have made the
    // folder.
    ASSERT_TRUE(EnsureKeptFolder());
    const std::int64_t now = 1'800'000'000;
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < c.ages.size(); ++i) {
        // Newer deletes have later names; a second apart within a day.
        const std::int64_t at = now - std::int64_t(c.ages[i]) * 86400 - std::int64_t(i);
        // Each entry is a delete of a single note. `at` is in seconds and the name is made from
        // milliseconds. With an age of 31 days and i = 1, `at` is 1'800'000'000 - 2'678'400 - 1 =
        // 1'797'321'599; taking off `i` also keeps names within one day apart.
        KeptNote kept{.stem = keptNoteStem(newKeptDeleteName(at * 1000), 0),
                      .title = "n" + std::to_string(i),
                      .category = 1,
                      .deletedAt = at,
                      .attributes = true};
        writeText(keptAttributeFileName(kept), "attributes");
        writeText(keptRecordFileName(kept), keptRecordText(kept));
        if (i < c.left)
            expected.push_back(kept.title);
    }
    PruneKeptDeletes(now);
    EXPECT_EQ(keptTitles(), expected);
    // Each note was given two files, attributes and record, so a file left from a pruned note
    // would show in the count.
    EXPECT_EQ(keptFolderEntries().size(), 2 * c.left) << "a pruned note leaves no file";
}

// The ages lie on both sides of thirty days. Sixty deletes of 31 days shrink to the newest fifty,
// while seventy of 29 days all stay. Fifty-five young ones already exceed fifty, so none of the
// ten old ones stays; five young ones are filled up with 45 old ones. The name becomes part of the
// test's name, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Prunes, PruneCases,
    ::testing::Values(PruneCase{"FewAndOld", ages(3, 400), 3},
                      PruneCase{"ManyAndOld", ages(60, 31), 50},
                      PruneCase{"ManyAndYoung", ages(70, 29), 70},
                      PruneCase{"YoungThenOld", joined(ages(55, 2), ages(10, 90)), 55},
                      PruneCase{"FewYoungManyOld", joined(ages(5, 1), ages(60, 45)), 50}),
    [](const ::testing::TestParamInfo<PruneCase>& param) { return std::string(param.param.name); });

TEST_F(KeptDeletesTest, TheRecordKeepsATitleOfAnyBytes) {
    // The record is made of key=value lines, so these values hold what could break it: a real line
    // break, a backslash followed by n that must not turn into one, a carriage return, a byte that
    // is not valid UTF-8, and an equals sign inside a value.
    const KeptNote kept{.stem = keptNoteStem("x", 0),
                        .title = "two\nlines \\n and\r\xe9",
                        .category = 3,
                        .categoryTitle = "a=b",
                        .note = 4,
                        .deletedAt = 1'700'000'000,
                        .computer = "laptop",
                        .text = true};
    const std::optional<KeptNote> read = parseKeptRecord(kept.stem, keptRecordText(kept));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->title, kept.title);
    EXPECT_EQ(read->categoryTitle, kept.categoryTitle);
    EXPECT_EQ(read->category, 3);
    EXPECT_EQ(read->note, 4);
    EXPECT_EQ(read->deletedAt, kept.deletedAt);
    EXPECT_FALSE(read->attributes);
    EXPECT_TRUE(read->text);
    EXPECT_FALSE(parseKeptRecord(kept.stem, "Dederuv\ntitle=x\n")) << "a record cut short";
}

TEST_F(KeptDeletesTest, TheJournalTakesOnlyKeptNamesInsideTheKeptFolder) {
    for (const char* name : {"Deleted Jotlets/20270104T064203.517-laptop.0.look",
                             "Deleted Jotlets/20270104T064203.517-laptop.0.note.txt",
                             "Deleted Jotlets/20270104T064203.517-laptop.0.kept.txt"})
        EXPECT_TRUE(keptDeleteFileName(name)) << name;
    // Refused in turn: a path that climbs out, a subfolder, another folder, an empty stem, a
    // further ending after a known one, no ending, a space in the stem, and an ordinary note file.
    for (const char* name :
         {"Deleted Jotlets/../Category.itm.look", "Deleted Jotlets/a/b.look", "Other/x.look",
          "Deleted Jotlets/.look", "Deleted Jotlets/x.look.laptop.saving", "Deleted Jotlets/x",
          "Deleted Jotlets/a b.look", "1.1"})
        EXPECT_FALSE(keptDeleteFileName(name)) << name;
}

TEST_F(KeptDeletesTest, WithoutAKeptFolderOfItsOwnTheDeleteStillGoesAhead) {
    writeNotes(1, 3, "a");
    // A plain file takes the folder's name, so the folder can't be made. shown() passes over that
    // name only when it is a directory, which is why the file appears as a stray below.
    writeText(kKeptDeletesFolder, "a file of the user's");
    deleteNotes(3, {1});
    EXPECT_EQ(shown(1), "a0,a2 stray: Deleted Jotlets");
    EXPECT_EQ(textOf(kKeptDeletesFolder), "a file of the user's");
}

TEST_F(KeptDeletesTest, TheRepairsOfSharedFoldersNeitherBringBackNorTakeAKeptNote) {
    writeNotes(1, 3, "a");
    deleteNotes(3, {1});
    const KeptNote kept = ListKeptDeletes().at(0).notes.at(0);
    // What a sync engine may leave beside the kept files: its own conflict copy
    // of one, and a kept record of a delete made elsewhere whose note's files
    // have not arrived yet.
    const std::string copy = kept.stem + ".sync-conflict-20270104-101010-ABCDEFG.kept.txt";
    writeText(copy, textOf(keptRecordFileName(kept)));
    // Copies a1's flags for attributes and text, but only the record is written. The note is
    // therefore listed as d0, while KeptFilesPresent is false for it.
    KeptNote elsewhere = kept;
    elsewhere.stem = keptNoteStem("20270101T101010.000-desk", 0);
    elsewhere.title = "d0";
    writeText(keptRecordFileName(elsewhere), keptRecordText(elsewhere));
    const std::vector<std::string> before = keptFolderEntries();

    prepareFolderAsAStartDoes();
    RepairListedNotes(LoneNoteFiles::List);
    BringInConflictCopies();
    EXPECT_EQ(shown(1), "a0,a2");
    EXPECT_EQ(keptFolderEntries(), before);
    EXPECT_EQ(keptTitles(), (std::vector<std::string>{"a1", "d0"}))
        << "the conflict copy is no kept note";
    EXPECT_FALSE(KeptFilesPresent(ListKeptDeletes().at(1).notes.at(0)));
}

TEST_F(KeptDeletesTest, ALinkInThePlaceOfTheKeptFolderIsNeverFollowed) {
    // Elsewhere, a kept delete as a delete would have made it.
    const std::filesystem::path elsewhere = m_local / "elsewhere";
    std::filesystem::create_directory(elsewhere);
    const KeptNote kept{.stem = keptNoteStem("20200101T101010.000-desk", 0),
                        .title = "x0",
                        .category = 1,
                        .deletedAt = 1'500'000'000,
                        .attributes = true};
    // The kept names start with the kept folder, so only their last part is used to place the
    // files in the link's target.
    const auto inElsewhere = [&](const std::string& name) {
        return elsewhere / std::filesystem::path(name).filename();
    };
    std::ofstream(inElsewhere(keptAttributeFileName(kept))) << "x0 attributes";
    std::ofstream(inElsewhere(keptRecordFileName(kept))) << keptRecordText(kept);
    std::filesystem::create_directory_symlink(elsewhere, path(kKeptDeletesFolder));

    // The target holds a kept note with its record and attributes, so an empty listing means that
    // the link was not followed, not that there was nothing to find.
    EXPECT_TRUE(ListKeptDeletes().empty());
    writeNotes(1, 3, "a");
    deleteNotes(3, {0});
    EXPECT_EQ(shown(1), "a1,a2");
    EXPECT_TRUE(std::filesystem::is_symlink(path(kKeptDeletesFolder)));
    PruneKeptDeletes(2'000'000'000);
    EXPECT_EQ(folderEntries(elsewhere),
              (std::vector<std::string>{
                  std::filesystem::path(keptRecordFileName(kept)).filename().string(),
                  std::filesystem::path(keptAttributeFileName(kept)).filename().string()}))
        << "nothing was written, taken or pruned there";
}

} // namespace
