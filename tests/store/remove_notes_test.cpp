#include "store_fixture.h"

#include "store/remove_notes.h"

#include <filesystem>
#include <fstream>

using namespace store;

namespace {

class RemoveNotesTest : public StoreTest {
protected:
    // Note n's two files hold "attributes n" and "text n", so a moved file shows
    // which note it came from.
    void writeNotes(int category, int count) {
        for (int n = 0; n < count; ++n) {
            writeText(std::to_string(category) + "." + std::to_string(n),
                      "attributes " + std::to_string(n));
            writeText("Pad" + std::to_string(category) + "." + std::to_string(n),
                      "text " + std::to_string(n));
        }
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
    // Which old note each of notes 0 .. slots-1 now holds, "-" where it has no files,
    // with both files checked against each other.
    std::string layout(int category, int slots) const {
        std::string result;
        for (int n = 0; n < slots; ++n) {
            const std::string name = std::to_string(category) + "." + std::to_string(n);
            const std::string attributes = textOf(name);
            const std::string text = textOf("Pad" + name);
            if (attributes == "(none)" && text == "(none)") {
                result += "-";
                continue;
            }
            const std::string from = attributes.substr(attributes.find(' ') + 1);
            EXPECT_EQ(text, "text " + from) << "note " << n << " has files of two notes";
            result += from;
        }
        return result;
    }
    // Nothing but the notes' own files is left in the folder.
    std::size_t filesInFolder() const {
        std::size_t count = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(m_folder))
            ++count;
        return count;
    }
};

struct RemovalCase {
    const char* name;
    int count;
    std::vector<int> removed;
    const char* after; // the old note in each slot 0 .. count-1 afterwards
};

class RemoveNotesCases : public RemoveNotesTest,
                         public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(RemoveNotesCases, LeaveTheOtherNotesInOrderFromZero) {
    const RemovalCase& c = GetParam();
    writeNotes(2, c.count);
    writeNotes(1, 2); // another category is left alone
    RemoveNotesAndRenumber(2, c.removed, c.count);
    EXPECT_EQ(layout(2, c.count), c.after);
    EXPECT_EQ(layout(1, 2), "01");
    EXPECT_EQ(filesInFolder(), 2 * (c.count - c.removed.size()) + 4);
}

INSTANTIATE_TEST_SUITE_P(Removals, RemoveNotesCases,
                         ::testing::Values(RemovalCase{"NotesOneAndTwoOfFive", 5, {1, 2}, "034--"},
                                           RemovalCase{"NotesZeroAndTwoOfFour", 4, {0, 2}, "13--"},
                                           RemovalCase{"EveryNote", 3, {0, 1, 2}, "---"},
                                           RemovalCase{"TheLastNoteOnly", 4, {3}, "012-"},
                                           RemovalCase{"TheFirstNoteOnly", 5, {0}, "1234-"}),
                         [](const ::testing::TestParamInfo<RemovalCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(RemoveNotesTest, NoteWithoutATextFileStillMovesItsAttributes) {
    writeNotes(1, 3);
    std::filesystem::remove(path("Pad1.2"));
    RemoveNotesAndRenumber(1, {0}, 3);
    EXPECT_EQ(textOf("1.1"), "attributes 2");
    EXPECT_FALSE(exists("Pad1.1"));
    EXPECT_FALSE(exists("1.2"));
    EXPECT_EQ(textOf("Pad1.0"), "text 1");
}

TEST_F(RemoveNotesTest, MoveThatFailsUndoesEverythingAndNamesTheNote) {
    writeNotes(1, 5);
    // A folder with something in it where note 3's text file would be set aside
    // keeps it there, after note 1's files have been set aside already.
    std::filesystem::create_directory(path(setAsideFileName("Pad1.3")));
    std::ofstream(path(setAsideFileName("Pad1.3")) / "keep") << "x";
    try {
        RemoveNotesAndRenumber(1, {1, 3}, 5);
        FAIL() << "the move onto a folder succeeded";
    } catch (const NoteMoveError& error) {
        EXPECT_EQ(error.note(), 3);
    }
    // Every note is where it was, the ones to be removed included.
    EXPECT_EQ(layout(1, 5), "01234");
    EXPECT_FALSE(exists(setAsideFileName("1.1")));
    EXPECT_FALSE(exists(setAsideFileName("Pad1.1")));
    EXPECT_FALSE(exists(setAsideFileName("1.3")));
}

} // namespace
