#include "listed_notes.h"

#include "store/new_note.h"
#include "store/program_folder.h"
#include "store/remove_notes.h"
#include "store/store_change.h"

#include <filesystem>
#include <functional>

using namespace store;

namespace {

class StoreChangeTest : public ListedNotesTest {
protected:
    static void deleteNotesOneAndTwo() {
        RemoveNotesAndRenumber(
            {.category = 1, .removed = {1, 2}, .count = 5, .titlesLeft = {"a0", "a3", "a4"}});
    }

    // The journal of deleting notes 1 and 2 of a0 .. a4, as it is on the disk
    // when the program is killed at the delete's change `step`.
    Bytes journalAt(int step) {
        clearFolder();
        writeNotes(1, 5, "a");
        endedAtChange(step, deleteNotesOneAndTwo);
        return exists(kJournalFile) ? readFile(kJournalFile) : Bytes{};
    }

    // Every file's name and bytes, to tell that nothing changed.
    std::map<std::string, Bytes> folder() const {
        std::map<std::string, Bytes> files;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder))
            files[entry.path().filename().string()] = readFile(entry.path().filename().string());
        return files;
    }
};

// The journal's own check sum, so that a test can change a journal and still have
// it read as whole: FNV-1a over every byte before the last eight.
void resum(Bytes& journal) {
    std::uint64_t hash = 14695981039346656037ull;
    for (std::size_t i = 0; i + 8 < journal.size(); ++i) {
        hash ^= journal[i];
        hash *= 1099511628211ull;
    }
    for (int i = 0; i < 8; ++i)
        journal[journal.size() - 8 + std::size_t(i)] = std::uint8_t(hash >> (8 * i));
}

void rename(Bytes& journal, const std::string& from, const std::string& to) {
    const auto at = std::search(journal.begin(), journal.end(), from.begin(), from.end());
    ASSERT_NE(at, journal.end());
    std::copy(to.begin(), to.end(), at);
    resum(journal);
}

struct ForeignJournal {
    const char* name;
    // Makes the journal (from a real one, written as the delete began) and
    // whatever else is changed in the folder since.
    std::function<Bytes(StoreChangeTest&, Bytes)> make;
};

class ForeignJournals : public StoreChangeTest,
                        public ::testing::WithParamInterface<ForeignJournal> {};

TEST_P(ForeignJournals, AreSetAsideAndEveryNoteStaysListed) {
    // Killed at its first move: the journal is whole and nothing has moved.
    const Bytes real = journalAt(2);
    ASSERT_FALSE(real.empty());
    clearFolder();
    writeNotes(1, 5, "a");
    const Bytes journal = GetParam().make(*this, real);
    writeFile(kJournalFile, journal);
    const auto before = folder();

    EXPECT_EQ(FinishInterruptedChange(), InterruptedChange::SetAside);
    auto after = folder();
    ASSERT_TRUE(after.contains(kSetAsideJournalFile));
    EXPECT_EQ(after[kSetAsideJournalFile], journal) << "the journal is kept as it was";
    after.erase(kSetAsideJournalFile);
    auto expected = before;
    expected.erase(kJournalFile);
    EXPECT_EQ(after, expected) << "nothing else is touched";
    EXPECT_EQ(shown(1), std::string("a0,a1,a2,a3,a4 stray: ") + kSetAsideJournalFile);
    EXPECT_EQ(FinishInterruptedChange(), InterruptedChange::None) << "once set aside, left alone";
}

INSTANTIATE_TEST_SUITE_P(
    Journals, ForeignJournals,
    ::testing::Values(ForeignJournal{"Empty", [](StoreChangeTest&, Bytes) { return Bytes{}; }},
                      ForeignJournal{"RandomBytes",
                                     [](StoreChangeTest&, Bytes) {
                                         Bytes noise(700);
                                         std::uint32_t x = 12345;
                                         for (auto& b : noise)
                                             b = std::uint8_t((x = x * 1103515245 + 12345) >> 16);
                                         return noise;
                                     }},
                      ForeignJournal{"Truncated",
                                     [](StoreChangeTest&, Bytes j) {
                                         j.resize(j.size() / 2);
                                         return j;
                                     }},
                      ForeignJournal{"OneByteChanged",
                                     [](StoreChangeTest&, Bytes j) {
                                         j[j.size() / 2] ^= 0x20;
                                         return j;
                                     }},
                      ForeignJournal{"CategoryOutOfRange",
                                     [](StoreChangeTest&, Bytes j) {
                                         rename(j, "Pad1.1", "Pad9.1");
                                         return j;
                                     }},
                      ForeignJournal{"NameOutsideTheFolder",
                                     [](StoreChangeTest&, Bytes j) {
                                         rename(j, "Pad1.1", "../1.1");
                                         return j;
                                     }},
                      ForeignJournal{"StoreChangedSince",
                                     [](StoreChangeTest& test, Bytes j) {
                                         // Note 3 saved anew: another file has its name now.
                                         std::filesystem::remove(test.path("1.3"));
                                         test.writeText("1.3", "a3 attributes");
                                         return j;
                                     }},
                      ForeignJournal{"WrittenForAnotherFolder",
                                     [](StoreChangeTest& test, Bytes j) {
                                         // The same notes, but other files: a copy of the
                                         // folder, or a journal that another computer wrote.
                                         test.clearFolder();
                                         test.writeNotes(1, 5, "a");
                                         return j;
                                     }}),
    [](const ::testing::TestParamInfo<ForeignJournal>& param) {
        return std::string(param.param.name);
    });

TEST_F(StoreChangeTest, ReplayingAJournalAgainChangesNothing) {
    for (int step = 2;; ++step) {
        const Bytes journal = journalAt(step);
        if (journal.empty())
            break;
        prepareFolderAsAStartDoes();
        const auto once = folder();
        EXPECT_EQ(shown(1), "a0,a3,a4") << "killed at " << step;
        writeFile(kJournalFile, journal);
        EXPECT_EQ(FinishInterruptedChange(), InterruptedChange::Finished) << "killed at " << step;
        EXPECT_EQ(folder(), once) << "killed at " << step;
    }
}

TEST_F(StoreChangeTest, ANewNoteKilledAtAnyStepIsThereWholeOrNotAtAll) {
    const NoteRecords records{
        .width = 3000, .height = 3000, .openFlag = store::Flag::On, .caption = "a3"};
    for (int step = 0;; ++step) {
        clearFolder();
        writeNotes(1, 3, "a");
        const bool ended =
            endedAtChange(step, [&] { StoreNewNote(1, 3, records, "a3 text", "a3"); });
        prepareFolderAsAStartDoes();
        const std::string now = shown(1);
        EXPECT_TRUE(now == "a0,a1,a2" || now == "a0,a1,a2,a3")
            << "killed at " << step << ": " << now;
        if (!ended) {
            EXPECT_EQ(now, "a0,a1,a2,a3");
            break;
        }
    }
}

TEST_F(StoreChangeTest, ANewNoteThatCannotBeStoredLeavesNothingBehind) {
    writeNotes(1, 3, "a");
    const auto before = folder();
    // Something in the way of the new note's text file.
    std::filesystem::create_directories(path("Pad1.3") / "keep");
    EXPECT_THROW(StoreNewNote(1, 3, {.caption = "a3"}, "a3 text", "a3"), StoreError);
    std::filesystem::remove_all(path("Pad1.3"));
    EXPECT_EQ(folder(), before);
}

TEST_F(StoreChangeTest, AChangeWaitsForAnUnfinishedOneAndTouchesNothing) {
    writeNotes(1, 5, "a");
    writeText(kJournalFile, "");
    const auto before = folder();
    EXPECT_THROW(deleteNotesOneAndTwo(), NoteMoveError);
    EXPECT_EQ(folder(), before);
}

} // namespace
