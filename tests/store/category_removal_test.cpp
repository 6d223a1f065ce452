#include "store_fixture.h"

#include "store/category_files.h"
#include "store/category_removal.h"
#include "store/replace_file.h"
#include "store/store_change.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

using namespace store;

namespace {

// A category as a test writes it: its title and its notes' titles. Each note's
// attribute file holds "<title> attributes" and its text file "<title> text",
// so a file shows which note it came from wherever it has moved.
struct Shape {
    std::string title;
    std::vector<std::string> notes;
    // An empty category may have no note title file (its last note was deleted).
    bool titleFile = true;
};

// One removal with the lines shown() must give around it. The category removed counts from 1 and
// has no notes in any of the cases below.
struct RemovalCase {
    const char* name;
    std::vector<Shape> categories;
    int removed;
    const char* before; // what a start shows, see shown()
    const char* after;
};

class CategoryRemovalTest : public StoreTest {
protected:
    // Writes the store from record bytes, not through the store's writers.
    void writeShape(const std::vector<Shape>& categories) const {
        // Category k + 1 has its count at k * 10 and its title at k * 50, while its files carry
        // the number k + 1 in their names: Work as the second category has its count at byte 10
        // and its first note in "2.0" and "Pad2.0".
        Bytes counts;
        Bytes titles;
        for (std::size_t k = 0; k < categories.size(); ++k) {
            const Shape& category = categories[k];
            const std::string c = std::to_string(k + 1);
            put(counts, k * 10, {std::uint8_t(category.notes.size()), 0});
            putText(titles, k * 50, category.title);
            Bytes noteTitles;
            for (std::size_t i = 0; i < category.notes.size(); ++i) {
                const std::string& note = category.notes[i];
                putText(noteTitles, i * 100, note);
                writeText(c + "." + std::to_string(i), note + " attributes");
                writeText("Pad" + c + "." + std::to_string(i), note + " text");
            }
            // A category without notes gets one blank 100-byte record, so the file is there but
            // holds no title.
            if (category.titleFile)
                writeFile("Category." + c, noteTitles.empty() ? Bytes(100, 0) : noteTitles);
        }
        put(counts, 30, {std::uint8_t(categories.size()), 0});
        // Both files are filled up with zeros to full length. With two categories the third title
        // is then blank, which is where shown() stops counting.
        counts.resize(40);
        writeFile("Category.itm", counts);
        titles.resize(150);
        writeFile("Category.Ino", titles);
    }
    void writeText(const std::string& name, const std::string& text) const {
        writeFile(name, Bytes(text.begin(), text.end()));
    }
    std::string textOf(const std::string& name) const {
        if (!exists(name))
            return "(none)";
        const Bytes bytes = readFile(name);
        return std::string(bytes.begin(), bytes.end());
    }

    // What a start shows, read through the store: the categories counted from 1
    // up to the first empty title, as the start counts them, each with the
    // titles of its notes; a note whose files are not its own is marked "!". Then
    // the stored category count. Files left over that no shown note owns are a
    // note lost, named after "lost:".
    std::string shown() const {
        std::string result;
        std::set<std::string> owned = {"Category.itm", "Category.Ino"};
        int c = 1;
        for (; c <= kMaxCategories; ++c) {
            const std::string title = ReadCategoryTitle(c);
            if (title.empty())
                break;
            result += title + "{";
            const int count = ReadNoteCount(c);
            for (int i = 0; i < count; ++i) {
                const std::string note = ReadNoteTitle({c, i});
                const std::string name = std::to_string(c) + "." + std::to_string(i);
                const bool own =
                    textOf(name) == note + " attributes" && textOf("Pad" + name) == note + " text";
                result += (i ? "," : "") + note + (own ? "" : "!");
                owned.insert({name, "Pad" + name});
            }
            result += "} ";
            owned.insert(noteTitleFileName(c));
        }
        result += "count " + std::to_string(ReadCategoryCount());
        std::string lost;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder)) {
            const std::string name = entry.path().filename().string();
            // A note title file of a category that is gone holds no note.
            if (!owned.contains(name) && name.rfind("Category.", 0) != 0)
                lost += " " + name;
            if (name.rfind(kJournalFile, 0) == 0)
                lost += " " + name;
        }
        for (const auto& entry : std::filesystem::directory_iterator(m_local))
            lost += " " + entry.path().filename().string();
        return lost.empty() ? result : result + " lost:" + lost;
    }

    // The loops below build a new store on each round. Both folders have to be emptied first, or
    // files from the last round would be reported as lost.
    void clearFolder() const {
        for (const auto& folder : {m_folder, m_local}) {
            for (const auto& entry : std::filesystem::directory_iterator(folder))
                std::filesystem::remove_all(entry.path());
        }
    }

    static CategoryRemoval removalOf(const RemovalCase& c) {
        const int count = int(c.categories.size());
        return {.category = c.removed, .categoryCount = count, .newCategoryCount = count - 1};
    }

    // False means the work got to its end before change n came up. The loops rely on this to stop,
    // so they need no fixed number of changes.
    static bool endedAt(int n, const std::function<void()>& work) { return endedAtChange(n, work); }
};

const std::vector<Shape> kEmptyFirst = {
    {"Empty", {}}, {"Work", {"w0", "w1", "w2"}}, {"Home", {"h0", "h1"}}};

class RemovalCases : public CategoryRemovalTest,
                     public ::testing::WithParamInterface<RemovalCase> {};

// The state before is asserted first, so a wrongly built store is not mistaken for a wrong
// removal.
TEST_P(RemovalCases, LaterCategoriesTakeTheNextLowerNumber) {
    const RemovalCase& c = GetParam();
    writeShape(c.categories);
    ASSERT_EQ(shown(), c.before);
    RemoveEmptyCategory(removalOf(c));
    EXPECT_EQ(shown(), c.after);
    EXPECT_EQ(FinishInterruptedChange(), InterruptedChange::None)
        << "a finished removal leaves no journal";
}

TEST_P(RemovalCases, EndedAtAnyMomentTheNextStartShowsEveryNoteUnderItsCategory) {
    const RemovalCase& c = GetParam();
    // Each round starts from a new store and cuts the removal off one change later than the round
    // before.
    for (int n = 0;; ++n) {
        clearFolder();
        writeShape(c.categories);
        const bool ended = endedAt(n, [&] { RemoveEmptyCategory(removalOf(c)); });
        prepareFolderAsAStartDoes();
        const std::string now = shown();
        // Either the removal was undone or it was completed; a line that is neither means that
        // notes were lost or stand under the wrong category.
        EXPECT_TRUE(now == c.before || now == c.after) << "ended at change " << n << ": " << now;
        if (!ended) {
            // The round that was not cut off must show the new state. Without this check a removal
            // that put everything back each time would pass.
            EXPECT_EQ(now, c.after);
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Categories, RemovalCases,
    ::testing::Values(
        RemovalCase{"FirstOfThree", kEmptyFirst, 1, "Empty{} Work{w0,w1,w2} Home{h0,h1} count 3",
                    "Work{w0,w1,w2} Home{h0,h1} count 2"},
        RemovalCase{"FirstWithoutANoteTitleFile",
                    {{"Empty", {}, false}, {"Work", {"w0"}}, {"Home", {"h0"}}},
                    1,
                    "Empty{} Work{w0} Home{h0} count 3",
                    "Work{w0} Home{h0} count 2"},
        RemovalCase{"MiddleOfThree",
                    {{"Work", {"w0"}}, {"Empty", {}}, {"Home", {"h0", "h1", "h2", "h3", "h4"}}},
                    2,
                    "Work{w0} Empty{} Home{h0,h1,h2,h3,h4} count 3",
                    "Work{w0} Home{h0,h1,h2,h3,h4} count 2"},
        RemovalCase{"LastOfThree",
                    {{"Work", {"w0"}}, {"Home", {"h0"}}, {"Empty", {}}},
                    3,
                    "Work{w0} Home{h0} Empty{} count 3",
                    "Work{w0} Home{h0} count 2"},
        RemovalCase{"FirstOfTwo",
                    {{"Empty", {}}, {"Work", {"w0", "w1"}}},
                    1,
                    "Empty{} Work{w0,w1} count 2",
                    "Work{w0,w1} count 1"}),
    [](const ::testing::TestParamInfo<RemovalCase>& param) {
        // The name becomes part of the test's name, so it has to be unique in the list and made of
        // letters, digits and underscores.
        return std::string(param.param.name);
    });

// With category 1 of 3 gone, the files of 2 and 3 become 1 and 2, and number 3 is left without
// one. When the removed category is itself the last, nothing moves and its file is kept.
TEST_F(CategoryRemovalTest, TheRemovedCategorysNoteTitleFileGoesUnlessItIsTheLast) {
    writeShape(kEmptyFirst);
    RemoveEmptyCategory({.category = 1, .categoryCount = 3, .newCategoryCount = 2});
    EXPECT_TRUE(exists("Category.1") && exists("Category.2"));
    EXPECT_FALSE(exists("Category.3"));
    // Title 3 is empty and the note count of category 3 keeps its old value.
    EXPECT_EQ(slice(readFile("Category.Ino"), 100, 50), Bytes(50, 0));
    // The records now read 3 notes for Work, 2 for Home, the old 2 of category 3, and a category
    // count of 2 at byte 30.
    EXPECT_EQ(slice(readFile("Category.itm"), 0, 40),
              (Bytes{3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                     2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    clearFolder();
    writeShape({{"Work", {"w0"}}, {"Empty", {}}});
    const Bytes titleFile = readFile("Category.2");
    RemoveEmptyCategory({.category = 2, .categoryCount = 2, .newCategoryCount = 1});
    EXPECT_EQ(readFile("Category.2"), titleFile) << "the last category's file stays as it was";
}

// Another computer wrote a note into the category, or one beyond a later
// category's count, after the dialog counted them: no note is moved over or
// left behind under a category that is gone.
TEST_F(CategoryRemovalTest, NotesThatArrivedAreNeverMovedOverOrLeftBehind) {
    writeShape(kEmptyFirst);
    writeText("1.0", "arrived attributes");
    writeText("Pad1.0", "arrived text");
    const auto before = shown();
    EXPECT_THROW(RemoveEmptyCategory({.category = 1, .categoryCount = 3, .newCategoryCount = 2}),
                 CategoryNotEmptyError);
    EXPECT_EQ(shown(), before);
    EXPECT_EQ(textOf("Pad1.0"), "arrived text");
    EXPECT_EQ(textOf("Pad2.0"), "w0 text");

    clearFolder();
    writeShape(kEmptyFirst);
    // Home lists two notes; a third arrived beyond its count.
    writeText("3.2", "h2 attributes");
    writeText("Pad3.2", "h2 text");
    RemoveEmptyCategory({.category = 1, .categoryCount = 3, .newCategoryCount = 2});
    EXPECT_EQ(textOf("Pad2.2"), "h2 text");
    EXPECT_EQ(textOf("2.2"), "h2 attributes");
    EXPECT_FALSE(exists("3.2") || exists("Pad3.2"));
}

TEST_F(CategoryRemovalTest, MoveThatFailsPutsEverythingBack) {
    writeShape(kEmptyFirst);
    // A folder with something in it where note 2 of Work would go.
    std::filesystem::create_directories(path("1.2") / "keep");
    EXPECT_THROW(RemoveEmptyCategory({.category = 1, .categoryCount = 3, .newCategoryCount = 2}),
                 CategoryRemovalError);
    // The obstacle has to go before shown() runs, which would list "1.2" as lost because category
    // 1 has no notes.
    std::filesystem::remove_all(path("1.2"));
    EXPECT_EQ(shown(), "Empty{} Work{w0,w1,w2} Home{h0,h1} count 3");
    EXPECT_TRUE(exists("Category.1")) << "the empty category's note title file is back";
}

TEST_F(CategoryRemovalTest, EndedWhilePuttingBackTheNextStartFinishesPuttingBack) {
    // The removal cannot succeed here, so the state before is the one right result for every n.
    // The changes counted include those made while putting things back.
    for (int n = 0;; ++n) {
        clearFolder();
        writeShape(kEmptyFirst);
        std::filesystem::create_directories(path("1.2") / "keep");
        const bool ended = endedAt(n, [] {
            RemoveEmptyCategory({.category = 1, .categoryCount = 3, .newCategoryCount = 2});
        });
        // The next start meets the same obstacle and puts back what it finds moved.
        prepareFolderAsAStartDoes();
        std::filesystem::remove_all(path("1.2"));
        EXPECT_EQ(shown(), "Empty{} Work{w0,w1,w2} Home{h0,h1} count 3") << "ended at change " << n;
        if (!ended)
            break;
    }
}

TEST_F(CategoryRemovalTest, StartEndedWhileFinishingIsFinishedByTheStartAfter) {
    // Just the categories and the removed number are used, through removalOf; the name and the
    // expected lines stay empty.
    const RemovalCase c{"", kEmptyFirst, 1, "", ""};
    const std::string before = "Empty{} Work{w0,w1,w2} Home{h0,h1} count 3";
    const std::string after = "Work{w0,w1,w2} Home{h0,h1} count 2";
    for (int n = 0;; ++n) {
        bool removalEnded = false;
        // Tries every pair of moments: for each n at which the removal is cut off, the start after
        // it is cut off at m = 0, 1, 2 and so on until it runs through. The store is rebuilt for
        // each pair.
        for (int m = 0;; ++m) {
            clearFolder();
            writeShape(kEmptyFirst);
            removalEnded = endedAt(n, [&] { RemoveEmptyCategory(removalOf(c)); });
            const bool startEnded = endedAt(m, [] { prepareFolderAsAStartDoes(); });
            // The second start is not cut off and must cope with whatever the removal and the
            // first start left behind.
            prepareFolderAsAStartDoes();
            const std::string now = shown();
            EXPECT_TRUE(now == before || now == after)
                << "ended at change " << n << ", then at " << m << ": " << now;
            if (!startEnded)
                break;
        }
        // removalEnded has the value of the last inner round. Once the removal itself ran through,
        // a larger n would bring nothing new.
        if (!removalEnded)
            break;
    }
}

TEST_F(CategoryRemovalTest, RemovalWaitsForAnEarlierOneToBeFinished) {
    writeShape(kEmptyFirst);
    // An empty journal is enough: its presence alone makes the removal refuse, before it has
    // changed the store.
    writeLocalFile(kJournalFile, {});
    EXPECT_THROW(RemoveEmptyCategory({.category = 1, .categoryCount = 3, .newCategoryCount = 2}),
                 CategoryRemovalError);
    std::filesystem::remove(localFile(kJournalFile));
    EXPECT_EQ(shown(), "Empty{} Work{w0,w1,w2} Home{h0,h1} count 3");
}

TEST_F(CategoryRemovalTest, JournalWhoseOwnSaveWasCutShortCountsForNothing) {
    writeShape(kEmptyFirst);
    // The journal's name with ".saving" added stands for a save that never reached its final name,
    // so it is no journal and there is nothing to finish. The leftover is deleted all the same.
    const std::string cutShort = std::string(kJournalFile) + ".saving";
    writeLocalFile(cutShort, {'p', 'a', 'r', 't'});
    EXPECT_EQ(FinishInterruptedChange(), InterruptedChange::None);
    EXPECT_FALSE(std::filesystem::exists(localFile(cutShort)));
    EXPECT_EQ(shown(), "Empty{} Work{w0,w1,w2} Home{h0,h1} count 3");
}

} // namespace
