/*
 * Checks what can be recovered from a note folder whose files are partly lost or damaged. Two
 * tests run a table: each row empties m_folder, writes its own files, calls NotesOnDisk or
 * ListedNoteTitle, and compares both the answer and the files left behind. The title lookup may
 * write to Category.1, so that file is read back after the call. The last test takes one settings
 * file through its missing, empty, filled and unreadable states.
 */
#include "store_fixture.h"

#include "store/note_salvage.h"
#include "store/settings.h"

#include <filesystem>
#include <functional>

using namespace store;

using NoteSalvageTest = StoreTest;

// A note is on disk while both of its files are; the count goes from note 0 up
// and stops at the first note that is not, or at five.
TEST_F(NoteSalvageTest, NotesOnDiskAreCountedFromNoteZeroWhileBothFilesExist) {
    // The rows are counted for category 2. In the third one note 1 has no Pad2.1, so the count
    // stops at 1 although note 2 is whole: a gap hides what comes after it.
    const struct {
        const char* name;
        std::vector<std::string> files;
        int notes;
    } cases[] = {
        {"none", {}, 0},
        {"two notes", {"2.0", "Pad2.0", "2.1", "Pad2.1"}, 2},
        {"a text file missing", {"2.0", "Pad2.0", "2.1", "2.2", "Pad2.2"}, 1},
        {"an attribute file missing", {"Pad2.0", "2.1", "Pad2.1"}, 0},
        {"another category's notes", {"1.0", "Pad1.0", "3.0", "Pad3.0"}, 0},
        {"six notes",
         {"2.0", "Pad2.0", "2.1", "Pad2.1", "2.2", "Pad2.2", "2.3", "Pad2.3", "2.4", "Pad2.4",
          "2.5", "Pad2.5"},
         5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& entry : std::filesystem::directory_iterator(m_folder))
            std::filesystem::remove_all(entry.path());
        // Both kinds of file get the same two bytes, so the count rests on the files being there
        // and not on a readable attribute file.
        for (const std::string& file : c.files)
            writeFile(file, {0x0D, 0x0A});
        EXPECT_EQ(NotesOnDisk(2), c.notes);
        // Counting creates no file.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_folder),
                                std::filesystem::directory_iterator()),
                  std::ptrdiff_t(c.files.size()));
    }
    for (const auto& entry : std::filesystem::directory_iterator(m_folder))
        std::filesystem::remove_all(entry.path());
    std::filesystem::create_directory(path("2.0"));
    writeFile("Pad2.0", {0x0D, 0x0A});
    EXPECT_EQ(NotesOnDisk(2), 0) << "a folder is no note file";
}

TEST_F(NoteSalvageTest, ALostNoteTitleIsTakenFromTheNotesOwnFileAndWrittenBack) {
    // Zero bytes except for a title at offset 1100, the copy the lookup falls back on when
    // Category.1 gives none.
    Bytes attributes(1400, 0);
    putText(attributes, 1100, "Groceries");
    const struct {
        const char* name;
        std::function<void(NoteSalvageTest&)> store;
        std::string listed;
        std::string entry; // record 1 of Category.1 afterwards; empty: nothing written
    } cases[] = {
        {"a title in the entry",
         [&](NoteSalvageTest& t) {
             Bytes titles;
             putText(titles, 0, "Milk");
             t.writeFile("Category.1", titles);
             t.writeFile("1.0", attributes);
             t.writeFile("Pad1.0", {0x0D, 0x0A});
         },
         "Milk", "Milk"},
        {"an empty entry, the note on disk",
         [&](NoteSalvageTest& t) {
             t.writeFile("1.0", attributes);
             t.writeFile("Pad1.0", {0x0D, 0x0A});
         },
         "Groceries", "Groceries"},
        {"an entry whose length is too large",
         [&](NoteSalvageTest& t) {
             // The length claims 99 bytes while a single one follows.
             t.writeFile("Category.1", {99, 0, 'M'});
             t.writeFile("1.0", attributes);
             t.writeFile("Pad1.0", {0x0D, 0x0A});
         },
         "Groceries", "Groceries"},
        {"a title file of garbage",
         [&](NoteSalvageTest& t) {
             // Read as a length, the first two bytes are 0xA7A7 or 42919, far more than the 298
             // bytes left after them.
             t.writeFile("Category.1", Bytes(300, 0xA7));
             t.writeFile("1.0", attributes);
             t.writeFile("Pad1.0", {0x0D, 0x0A});
         },
         "Groceries", "Groceries"},
        {"a title file cut inside the entry's length",
         [&](NoteSalvageTest& t) {
             t.writeFile("Category.1", {4});
             t.writeFile("1.0", attributes);
             t.writeFile("Pad1.0", {0x0D, 0x0A});
         },
         "Groceries", "Groceries"},
        {"no title anywhere",
         [](NoteSalvageTest& t) {
             // With no title in either file the placeholder is listed, and it is written back just
             // like a title that was found.
             t.writeFile("1.0", Bytes(1400, 0));
             t.writeFile("Pad1.0", {0x0D, 0x0A});
         },
         kUntitledNote, kUntitledNote},
        {"an empty entry, no note on disk", [](NoteSalvageTest&) {}, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& entry : std::filesystem::directory_iterator(m_folder))
            std::filesystem::remove_all(entry.path());
        c.store(*this);
        EXPECT_EQ(ListedNoteTitle({1, 0}), c.listed);
        if (c.entry.empty()) {
            EXPECT_TRUE(readFile("Category.1").empty()) << "nothing is written";
            continue;
        }
        // Just the first record is compared: two length bytes and the title, so 2 + 9 = 11 bytes
        // for "Groceries".
        const Bytes entry = slice(readFile("Category.1"), 0, 2 + c.entry.size());
        Bytes expected;
        putText(expected, 0, c.entry);
        EXPECT_EQ(entry, expected);
    }
}

TEST_F(NoteSalvageTest, TheSettingsFileIsEmptyOnlyWhenMissingOrWithoutAByte) {
    EXPECT_TRUE(SettingsFileEmpty());
    writeFile("CC.pos", {});
    EXPECT_TRUE(SettingsFileEmpty());
    writeFile("CC.pos", {0});
    EXPECT_FALSE(SettingsFileEmpty());
    // The file has to go first, since no folder can be made under a name a file still holds.
    std::filesystem::remove(path("CC.pos"));
    std::filesystem::create_directory(path("CC.pos"));
    EXPECT_FALSE(SettingsFileEmpty()) << "a settings file that cannot be read is kept";
}
