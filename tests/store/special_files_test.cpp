#include "store_fixture.h"

#include "store/category_files.h"
#include "store/note_files.h"
#include "store/note_salvage.h"
#include "store/settings.h"
#include "store/store_error.h"

#include <filesystem>
#include <functional>
#include <vector>

using namespace store;

namespace {

// One writer of each kind of store file, with the file it writes.
struct Writer {
    const char* file;
    std::function<void()> write;
};

NoteRecords someNote() {
    return {.width = 3700,
            .height = 3700,
            .openFlag = Flag::On,
            .fontSize = 8.25f,
            .caption = "Groceries",
            .fontName = "MS Sans Serif",
            .statusText = "Created on 3/7/97"};
}

const std::vector<Writer> kWriters = {
    {"CC.pos", [] { WriteCCPlace(120, 240); }},
    {"CC.pos", [] { WriteOptions({.toolbarSize = ToolbarSize::Large, .fontName = "Arial"}); }},
    {"Category.itm", [] { WriteNoteCount(1, 1); }},
    {"Category.Ino", [] { WriteCategoryTitle(1, "Category 1"); }},
    {"Category.1",
     [] {
         WriteNoteTitle({1, 0}, "Groceries");
     }},
    {"1.0",
     [] {
         SaveNoteFiles({1, 0}, someNote(), "milk");
     }},
    {"Pad1.0",
     [] {
         SaveNoteFiles({1, 0}, someNote(), "milk");
     }},
};

} // namespace

class SpecialFilesTest : public StoreTest {
protected:
    std::filesystem::path aside() const { return m_folder / "aside"; }

    // An empty program folder but for the special file, and the folder aside.
    void makeOnly(const SpecialFile& special, const std::string& file) {
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(aside());
        std::filesystem::permissions(m_folder, std::filesystem::perms::all);
        std::filesystem::permissions(aside(), std::filesystem::perms::all);
        special.make(path(file), aside());
    }
};

// A save over a folder, FIFO or link fails at once with the reason, and leaves
// what is there as it was; nothing is written where a link leads.
TEST_F(SpecialFilesTest, EveryWriterRefusesASpecialFileAndSaysWhatIsInTheWay) {
    for (const SpecialFile& special : kSpecialFiles) {
        for (const Writer& writer : kWriters) {
            SCOPED_TRACE(std::string(special.name) + " as " + writer.file);
            makeOnly(special, writer.file);
            const auto type = std::filesystem::symlink_status(path(writer.file)).type();
            const std::vector<std::string> asideBefore = folderEntries(aside());

            const std::string outcome = runUnprivileged([&writer] {
                try {
                    writer.write();
                    return std::string("written");
                } catch (const StoreError& error) {
                    return error.reason();
                }
            });

            EXPECT_EQ(outcome, path(writer.file).string() + " is " + special.kind + ", not a file");
            EXPECT_EQ(std::filesystem::symlink_status(path(writer.file)).type(), type);
            EXPECT_EQ(folderEntries(aside()), asideBefore);
            for (const std::string& name : folderEntries(m_folder))
                EXPECT_FALSE(name.ends_with(".saving")) << name;
        }
    }
}

// A Category.itm that cannot be read hides no note: the list counts the notes
// on disk and the categories the titles name.
TEST_F(SpecialFilesTest, NotesAndCategoriesAreListedPastAnUnreadableCountFile) {
    for (const SpecialFile& special : kSpecialFiles) {
        SCOPED_TRACE(special.name);
        makeOnly(special, "Category.itm");
        Bytes titles;
        putText(titles, 0, "Home");
        putText(titles, 50, "Work");
        writeFile("Category.Ino", titles);
        for (const char* file : {"1.0", "Pad1.0", "1.1", "Pad1.1", "2.0", "Pad2.0"})
            writeFile(file, {0x0D, 0x0A});
        // The child reads as another user; the files are its own as a user's are.
        for (const auto& entry : std::filesystem::directory_iterator(m_folder)) {
            if (std::filesystem::symlink_status(entry.path()).type() ==
                std::filesystem::file_type::regular)
                std::filesystem::permissions(entry.path(), std::filesystem::perms::all);
        }

        const std::string listed = runUnprivileged([] {
            return std::to_string(ListedCategoryCount()) + " categories, " +
                   std::to_string(ListedNoteCount(1)) + " + " + std::to_string(ListedNoteCount(2)) +
                   " + " + std::to_string(ListedNoteCount(3)) + " notes";
        });
        EXPECT_EQ(listed, "2 categories, 2 + 1 + 0 notes");
    }
}

TEST_F(SpecialFilesTest, AReadableCountFileIsListedAsStored) {
    Bytes counts(40, 0);
    put(counts, 0, {1, 0});
    put(counts, 30, {3, 0});
    writeFile("Category.itm", counts);
    for (const char* file : {"1.0", "Pad1.0", "1.1", "Pad1.1"})
        writeFile(file, {0x0D, 0x0A});
    EXPECT_EQ(ListedCategoryCount(), 3);
    EXPECT_EQ(ListedNoteCount(1), 1) << "the start raises a lower count, the list does not";
    EXPECT_EQ(ListedNoteCount(2), 0);
}
