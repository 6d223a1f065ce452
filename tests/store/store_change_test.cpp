#include "listed_notes.h"

#include "store/new_note.h"
#include "store/program_folder.h"
#include "store/remove_notes.h"
#include "store/replace_file.h"
#include "store/store_change.h"
#include "store/unfinished_saves.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>

using namespace store;

namespace {

class StoreChangeTest : public ListedNotesTest {
public:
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
        return std::filesystem::exists(localFile(kJournalFile)) ? readLocalFile(kJournalFile)
                                                                : Bytes{};
    }

    // Every file's name and bytes, to tell that nothing changed.
    std::map<std::string, Bytes> folder() const { return filesIn(m_folder); }
    std::map<std::string, Bytes> local() const { return filesIn(m_local); }
    static std::map<std::string, Bytes> filesIn(const std::filesystem::path& folder) {
        std::map<std::string, Bytes> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            std::ifstream in(entry.path(), std::ios::binary);
            files[entry.path().filename().string()] = Bytes(std::istreambuf_iterator<char>(in), {});
        }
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
    writeLocalFile(kJournalFile, journal);
    const auto before = folder();

    EXPECT_EQ(FinishInterruptedChange(), InterruptedChange::SetAside);
    EXPECT_EQ(local(), (std::map<std::string, Bytes>{{kSetAsideJournalFile, journal}}))
        << "the journal is kept as it was, beside where it was";
    EXPECT_EQ(folder(), before) << "nothing in the program folder is touched";
    EXPECT_EQ(shown(1), "a0,a1,a2,a3,a4");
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
        writeLocalFile(kJournalFile, journal);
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
        const bool ended = endedAtChange(step, [&] {
            StoreNewNote({1, 3}, records, "a3 text", "a3");
        });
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
    EXPECT_THROW(StoreNewNote({1, 3}, {.caption = "a3"}, "a3 text", "a3"), StoreError);
    std::filesystem::remove_all(path("Pad1.3"));
    EXPECT_EQ(folder(), before);
}

// A file of that number arrived from another computer after the number was
// chosen: the new note is refused rather than moved over it.
TEST_F(StoreChangeTest, ANewNoteNeverGoesOverAFileOfItsNumber) {
    for (const char* arrived : {"1.3", "Pad1.3"}) {
        SCOPED_TRACE(arrived);
        clearFolder();
        writeNotes(1, 3, "a");
        writeText(arrived, "arrived");
        const auto before = folder();
        EXPECT_THROW(StoreNewNote({1, 3}, {.caption = "a3"}, "a3 text", "a3"), StoreError);
        EXPECT_EQ(folder(), before);
    }
}

TEST_F(StoreChangeTest, AChangeWaitsForAnUnfinishedOneAndTouchesNothing) {
    writeNotes(1, 5, "a");
    writeLocalFile(kJournalFile, {});
    const auto before = folder();
    EXPECT_THROW(deleteNotesOneAndTwo(), NoteMoveError);
    EXPECT_EQ(folder(), before);
}

// What another computer sharing the program folder leaves there (or what an
// earlier version kept there): a journal, the files of a change or a save it has
// under way. A start here and a change here go on as if they were not there and
// leave each byte for byte as it was.
struct ForeignFiles {
    const char* name;
    std::function<std::map<std::string, Bytes>(StoreChangeTest&)> make;
};

class ForeignFilesInTheProgramFolder : public StoreChangeTest,
                                       public ::testing::WithParamInterface<ForeignFiles> {};

TEST_P(ForeignFilesInTheProgramFolder, AreNeitherReplayedNorRemovedNorListed) {
    clearFolder();
    writeNotes(1, 5, "a");
    const auto foreign = GetParam().make(*this);
    for (const auto& entry : std::filesystem::directory_iterator(m_local))
        std::filesystem::remove(entry.path());
    for (const auto& [name, bytes] : foreign)
        writeFile(name, bytes);
    const auto before = folder();

    EXPECT_EQ(FinishInterruptedChange(), InterruptedChange::None);
    RemoveUnfinishedSaves();
    EXPECT_EQ(folder(), before) << "the start changes nothing";
    EXPECT_TRUE(local().empty());

    deleteNotesOneAndTwo();
    prepareFolderAsAStartDoes();
    for (const auto& [name, bytes] : foreign)
        EXPECT_EQ(readFile(name), bytes) << name;
    // Listed: the notes left, and each foreign file as a stray, not as a note.
    const std::string listed = shown(1);
    EXPECT_TRUE(listed.starts_with("a0,a3,a4 stray: ")) << listed;
    std::set<std::string> stray;
    std::istringstream words(listed.substr(listed.find(':') + 1));
    for (std::string name; words >> name;)
        stray.insert(name);
    std::set<std::string> expected;
    for (const auto& entry : foreign)
        expected.insert(entry.first);
    EXPECT_EQ(stray, expected);
    EXPECT_TRUE(local().empty()) << "the delete's own journal is gone";
}

INSTANTIATE_TEST_SUITE_P(
    Computers, ForeignFilesInTheProgramFolder,
    ::testing::Values(
        // A journal that describes this very folder, as one of this computer's
        // would, but lies where any computer's could: never replayed.
        ForeignFiles{"JournalOfThisFolder",
                     [](StoreChangeTest& test) {
                         return std::map<std::string, Bytes>{{kJournalFile, test.journalAt(2)}};
                     }},
        ForeignFiles{
            "SetAsideJournal",
            [](StoreChangeTest&) {
                return std::map<std::string, Bytes>{{kSetAsideJournalFile, Bytes{'o', 'l', 'd'}}};
            }},
        ForeignFiles{"FilesOfAnotherComputersDelete",
                     [](StoreChangeTest&) {
                         const Bytes text{'t', 'h', 'e', 'r', 'e'};
                         return std::map<std::string, Bytes>{
                             {"Pad1.1." + otherMark() + ".removed", text},
                             {"1.1." + otherMark() + ".removed", text},
                             {"Category.1." + otherMark() + ".saving", text}};
                     }},
        ForeignFiles{"AnotherComputersNewNote",
                     [](StoreChangeTest&) {
                         const Bytes text{'n', 'e', 'w'};
                         return std::map<std::string, Bytes>{
                             {"Pad1.5." + otherMark() + ".saving", text},
                             {"1.5." + otherMark() + ".saving", text}};
                     }},
        // What a version that put no mark in these names left.
        ForeignFiles{"UnmarkedPassingFiles",
                     [](StoreChangeTest&) {
                         const Bytes text{'o', 'l', 'd'};
                         return std::map<std::string, Bytes>{{"Pad1.1.removed", text},
                                                             {"Pad1.0.saving", text},
                                                             {"Category.jnl.new", text}};
                     }}),
    [](const ::testing::TestParamInfo<ForeignFiles>& param) {
        return std::string(param.param.name);
    });

// The journal of a delete killed before its first move, moved from where this
// computer keeps it into the program folder: there it is not replayed, back in
// its place it is.
TEST_F(StoreChangeTest, AJournalInTheProgramFolderIsNotReplayedThoughItDescribesTheFolder) {
    const Bytes journal = journalAt(2);
    ASSERT_FALSE(journal.empty());
    std::filesystem::rename(localFile(kJournalFile), path(kJournalFile));
    const auto before = folder();
    EXPECT_EQ(FinishInterruptedChange(), InterruptedChange::None);
    EXPECT_EQ(folder(), before);

    std::filesystem::rename(path(kJournalFile), localFile(kJournalFile));
    EXPECT_EQ(FinishInterruptedChange(), InterruptedChange::Finished);
    EXPECT_EQ(shown(1), "a0,a3,a4");
}

// The passing files of a change are this computer's: a kill half-way leaves
// names with its mark, which the next start here clears.
TEST_F(StoreChangeTest, AKilledDeleteLeavesOnlyNamesWithThisComputersMark) {
    bool sawPassingFile = false;
    for (int step = 2;; ++step) {
        const Bytes journal = journalAt(step);
        if (journal.empty())
            break;
        for (const auto& [name, bytes] : folder()) {
            if (!name.ends_with(".removed") && !name.ends_with(".saving"))
                continue;
            sawPassingFile = true;
            EXPECT_NE(name.find("." + ownMark() + "."), std::string::npos) << name;
        }
        prepareFolderAsAStartDoes();
        EXPECT_EQ(shown(1), "a0,a3,a4") << "killed at " << step;
        EXPECT_TRUE(local().empty()) << "killed at " << step;
    }
    EXPECT_TRUE(sawPassingFile);
}

} // namespace
