/*
 * Checks the two files of a note down to their bytes: an attribute file with its records at fixed
 * places and a text file that ends in CR LF. Some tests save through the store and look at the
 * bytes; others lay bytes down by hand and read them through the store, so the layout is held from
 * both sides. The rest cover short, damaged and missing files, and the renames that renumber
 * notes. Places in a file count from 0; number records start 10 bytes apart, and text records 100
 * bytes apart from 1100 on.
 */
#include "store_fixture.h"

#include "store/note_files.h"
#include "store/store_error.h"

#include <algorithm>

using namespace store;

using NoteFilesTest = StoreTest;

namespace {
// Saves a note with a fixed look, so that a test names only what it is about. Fields not set here,
// such as windowState and fontBold, keep the defaults of the record.
void saveSample(NoteId id, const std::string& text, const std::string& title = "Groceries",
                const std::string& status = "Created on 3/7/97") {
    SaveNoteFiles(id,
                  {.top = 120,
                   .left = 240,
                   .width = 3700,
                   .height = 3700,
                   .openFlag = store::Flag::On,
                   .backColor = kSystemWindowBackground,
                   .fontItalic = store::Flag::On,
                   .foreColor = kSystemWindowText,
                   .fontSize = 8.25f,
                   .caption = title,
                   .fontName = "MS Sans Serif",
                   .statusText = status},
                  text);
}
} // namespace

// The category stands before the dot and the note after it. Categories are numbered from 1 and
// notes from 0, so "1.0" is the first note of the first category.
TEST_F(NoteFilesTest, FileNamesCarryCategoryAndNoteNumber) {
    EXPECT_EQ(noteAttributeFileName({2, 3}), "2.3");
    EXPECT_EQ(noteTextFileName({2, 3}), "Pad2.3");
    EXPECT_EQ(noteAttributeFileName({1, 0}), "1.0");
}

TEST_F(NoteFilesTest, SaveWritesTheAttributeLayoutAndTheText) {
    SaveNoteFiles({2, 3},
                  {.top = 120,
                   .left = 240,
                   .width = 3700,
                   .height = 3700,
                   .openFlag = store::Flag::On,
                   .backColor = kSystemWindowBackground,
                   .windowState = 2,
                   .fontBold = store::Flag::Off,
                   .fontItalic = store::Flag::On,
                   .foreColor = 0x00FF0000,
                   .fontSize = 8.25f,
                   .caption = "Groceries",
                   .fontName = "MS Sans Serif",
                   .statusText = "Created on 3/7/97"},
                  "ab\r\ncd");
    const Bytes file = readFile("2.3");
    // Numbers lie low byte first: 120 is 0x0078 and is stored as 78 00, and the 3700 below is
    // 0x0E74, stored as 74 0E.
    EXPECT_EQ(slice(file, 0, 2), (Bytes{0x78, 0x00}));               // top 120
    EXPECT_EQ(slice(file, 10, 2), (Bytes{0xF0, 0x00}));              // left 240
    EXPECT_EQ(slice(file, 20, 2), (Bytes{0x74, 0x0E}));              // width 3700
    EXPECT_EQ(slice(file, 30, 2), (Bytes{0x74, 0x0E}));              // height 3700
    // A flag that is on is the 16-bit number -1, two FF bytes; one that is off is two zero bytes.
    EXPECT_EQ(slice(file, 40, 2), (Bytes{0xFF, 0xFF}));              // open
    // Colours take four bytes, low byte first, so the system colour 0x80000005 begins with 05 and
    // ends with 80.
    EXPECT_EQ(slice(file, 50, 4), (Bytes{0x05, 0x00, 0x00, 0x80}));  // back colour
    EXPECT_EQ(slice(file, 60, 2), (Bytes{0x02, 0x00}));              // window state
    EXPECT_EQ(slice(file, 70, 2), (Bytes{0x00, 0x00}));              // bold
    EXPECT_EQ(slice(file, 80, 2), (Bytes{0xFF, 0xFF}));              // italic
    EXPECT_EQ(slice(file, 90, 4), (Bytes{0x00, 0x00, 0xFF, 0x00}));  // fore colour
    // A four-byte IEEE float, 0x41040000: the exponent gives 8 and the fraction 1/32, and 8 *
    // 1.03125 is 8.25.
    EXPECT_EQ(slice(file, 100, 4), (Bytes{0x00, 0x00, 0x04, 0x41})); // 8.25
    // A text record is a two-byte length followed by that many characters, here 9 for "Groceries".
    EXPECT_EQ(slice(file, 1100, 11), (Bytes{9, 0, 'G', 'r', 'o', 'c', 'e', 'r', 'i', 'e', 's'}));
    EXPECT_EQ(slice(file, 1200, 2), (Bytes{13, 0}));
    EXPECT_EQ(slice(file, 1300, 19), (Bytes{17, 0, 'C', 'r', 'e', 'a', 't', 'e', 'd', ' ', 'o', 'n',
                                            ' ', '3', '/', '7', '/', '9', '7'}));
    // The store adds CR LF after the text. The line break within the text is kept as it is.
    EXPECT_EQ(readFile("Pad2.3"), (Bytes{'a', 'b', 0x0D, 0x0A, 'c', 'd', 0x0D, 0x0A}));
}

// The bytes are laid down by hand and not by SaveNoteFiles, so a change made to both saving and
// reading would still be noticed here.
TEST_F(NoteFilesTest, ReadsANoteWrittenByTheEarlierVersion) {
    // Covers the number records, with zeros wherever nothing is put. The italic flag at 80 is one
    // of those.
    Bytes file(110, 0);
    put(file, 0, {0x2C, 0x01});               // top 300
    put(file, 10, {0x58, 0x02});              // left 600
    put(file, 20, {0x74, 0x0E});              // width 3700
    put(file, 30, {0x10, 0x0E});              // height 3600
    put(file, 40, {0xFF, 0xFF});              // open
    put(file, 50, {0xC0, 0xC0, 0xC0, 0x00});  // back colour
    put(file, 60, {0x01, 0x00});              // minimised
    put(file, 70, {0xFF, 0xFF});              // bold
    put(file, 90, {0x08, 0x00, 0x00, 0x80});  // fore colour
    put(file, 100, {0x00, 0x00, 0x40, 0x41}); // 12.0
    putText(file, 1100, "Call Bob");
    putText(file, 1200, "Arial");
    putText(file, 1300, "Created on 12/25/09");
    writeFile("1.4", file);

    // 2C 01 with the low byte first is 0x012C, which is 300.
    EXPECT_EQ(ReadNoteAttribute({1, 4}, NoteRecord::PadTop), 300);
    EXPECT_EQ(ReadNoteAttribute({1, 4}, NoteRecord::PadLeft), 600);
    EXPECT_EQ(ReadNoteAttribute({1, 4}, NoteRecord::PadWidth), 3700);
    EXPECT_EQ(ReadNoteAttribute({1, 4}, NoteRecord::PadHeight), 3600);
    // flagRecord turns a flag back into its stored number, -1 for on and 0 for off.
    EXPECT_EQ(store::flagRecord(ReadNoteAttribute({1, 4}, NoteRecord::PadOpen)), -1);
    EXPECT_EQ(ReadNoteAttribute({1, 4}, NoteRecord::PadBackColor), 0x00C0C0C0u);
    EXPECT_EQ(ReadNoteAttribute({1, 4}, NoteRecord::PadWindowState), 1);
    EXPECT_EQ(store::flagRecord(ReadNoteAttribute({1, 4}, NoteRecord::PadFontBold)), -1);
    // Nothing was put at 80, so the zero bytes there must read as off.
    EXPECT_EQ(store::flagRecord(ReadNoteAttribute({1, 4}, NoteRecord::PadFontItalic)), 0);
    EXPECT_EQ(ReadNoteAttribute({1, 4}, NoteRecord::PadForeColor), kSystemWindowText);
    EXPECT_FLOAT_EQ(ReadNoteAttribute({1, 4}, NoteRecord::PadFontSize), 12.0f);
    EXPECT_EQ(ReadNoteAttribute({1, 4}, NoteRecord::PadCaption), "Call Bob");
    EXPECT_EQ(ReadNoteAttribute({1, 4}, NoteRecord::PadFontName), "Arial");
    EXPECT_EQ(ReadNoteAttribute({1, 4}, NoteRecord::PadStatusText), "Created on 12/25/09");
}

// Reading an attribute is not free of effects: where the file is missing, the read makes it and
// then finds an unset flag and an empty caption. Asking about a note that does not exist therefore
// leaves a file in the folder.
TEST_F(NoteFilesTest, MissingAttributeFileIsCreatedAndReadsEmpty) {
    EXPECT_EQ(store::flagRecord(ReadNoteAttribute({1, 0}, NoteRecord::PadOpen)), 0);
    EXPECT_EQ(ReadNoteAttribute({1, 0}, NoteRecord::PadCaption), "");
    EXPECT_TRUE(exists("1.0"));
}

// The last two bytes are taken off whatever they are, as the reader counts on the CR LF a save
// adds. "hello" without it comes back as "hel".
TEST_F(NoteFilesTest, TextFileDropsItsLastTwoBytes) {
    struct Case {
        Bytes file;
        std::string text;
    };
    // In the last row the file has one byte, E9, for each accented letter, and the text read from
    // it has the two UTF-8 bytes C3 A9.
    const Case cases[] = {
        {{'a', 'b', 0x0D, 0x0A, 'c', 'd', 0x0D, 0x0A}, "ab\r\ncd"},
        {{0x0D, 0x0A}, ""},
        {{'h', 'e', 'l', 'l', 'o'}, "hel"}, // no CR LF at the end: two characters lost
        {{0xE9, 't', 0xE9, 0x0D, 0x0A}, "\xC3\xA9t\xC3\xA9"},
    };
    for (const auto& c : cases) {
        writeFile("Pad1.0", c.file);
        EXPECT_EQ(ReadNoteText({1, 0}), c.text);
    }
}

// With fewer than two bytes there is no line end to take off. That is an error and not an empty
// text, so a caller can tell a broken note from an empty one.
TEST_F(NoteFilesTest, TextFileShorterThanTwoBytesOrMissingCannotBeRead) {
    writeFile("Pad1.0", {});
    EXPECT_THROW(ReadNoteText({1, 0}), StoreError);
    writeFile("Pad1.0", {'x'});
    EXPECT_THROW(ReadNoteText({1, 0}), StoreError);
    EXPECT_THROW(ReadNoteText({1, 1}), StoreError);
    // Unlike an attribute file, a missing text file is not made by the attempt to read it.
    EXPECT_FALSE(exists("Pad1.1"));
}

// Two bytes are the shortest text file that can be read, so an empty text must still be written
// with its CR LF.
TEST_F(NoteFilesTest, EmptyTextIsStoredAsCrLf) {
    saveSample({1, 0}, "");
    EXPECT_EQ(readFile("Pad1.0"), (Bytes{0x0D, 0x0A}));
    EXPECT_EQ(ReadNoteText({1, 0}), "");
}

TEST_F(NoteFilesTest, SaveReplacesTheWholeTextFile) {
    saveSample({1, 0}, std::string(30000, 'x'));
    // 30000 characters and the CR LF.
    EXPECT_EQ(readFile("Pad1.0").size(), 30002u);
    // If the long file were only overwritten from its start, thousands of x would follow "short"
    // and be read as part of the text.
    saveSample({1, 0}, "short");
    EXPECT_EQ(ReadNoteText({1, 0}), "short");
}

TEST_F(NoteFilesTest, OneAccentedLetterAnywhereInALongTextIsStoredAndReadAsOneByte) {
    // Long plain texts are passed over in blocks; a single letter outside ASCII
    // must still be found at the start, the end and around every block edge.
    for (const std::size_t at :
         {0u, 1u, 15u, 31u, 32u, 63u, 64u, 65u, 127u, 128u, 29935u, 29999u}) {
        std::string text(30000, 'x');
        // One x gives way to two UTF-8 bytes, so the text is 30001 bytes long in memory but still
        // 30000 characters.
        text.replace(at, 1, "\xC3\xA9"); // é
        saveSample({1, 0}, text);
        const Bytes file = readFile("Pad1.0");
        // The size is asserted because the next line indexes the file: a shorter file has to end
        // the test here.
        ASSERT_EQ(file.size(), 30002u) << at;
        // All characters before the letter take one byte on disk, so its place in the file equals
        // its place in the text.
        EXPECT_EQ(file[at], 0xE9) << at;
        EXPECT_EQ(std::count(file.begin(), file.end(), 0xE9), 1) << at;
        EXPECT_EQ(ReadNoteText({1, 0}), text) << at;
    }
}

// A save is not all or nothing. When a text record fails, the number records before it are already
// new, while the caption and the text file are still the old ones.
TEST_F(NoteFilesTest, TooLongStringRecordFailsAfterTheIntegerRecordsAndBeforeTheText) {
    saveSample({1, 0}, "old text", "Old title");
    // A text record has 100 bytes, of which the length takes 2. That leaves 98 characters, so 99
    // is the shortest caption that fails.
    EXPECT_THROW(SaveNoteFiles({1, 0},
                               {.top = 999,
                                .width = 3700,
                                .height = 3700,
                                .fontSize = 8.25f,
                                .caption = std::string(99, 't'),
                                .fontName = "MS Sans Serif"},
                               "new text"),
                 StoreError);
    EXPECT_EQ(ReadNoteAttribute({1, 0}, NoteRecord::PadTop), 999);
    EXPECT_EQ(ReadNoteAttribute({1, 0}, NoteRecord::PadCaption), "Old title");
    EXPECT_EQ(ReadNoteText({1, 0}), "old text");
}

// The same kind of damage has two outcomes: a status text with an impossible length reads as
// empty, but a caption with one throws.
TEST_F(NoteFilesTest, StatusTextNeverFailsToRead) {
    Bytes file(1300, 0);
    putText(file, 1100, "Fine title");
    put(file, 1300, {0xFF, 0x00}); // length 255: damaged
    writeFile("1.0", file);
    EXPECT_EQ(ReadNoteAttribute({1, 0}, NoteRecord::PadStatusText), "");
    // Replaces the length of "Fine title" by 0x63, which is 99 and one more than the record can
    // hold.
    put(file, 1100, {0x63, 0x00});
    writeFile("1.0", file);
    EXPECT_THROW(ReadNoteAttribute({1, 0}, NoteRecord::PadCaption), StoreError);
}

TEST_F(NoteFilesTest, DeletingANoteMovesTheFollowingNotesDown) {
    for (int n = 0; n < 4; ++n)
        saveSample({2, n}, "text " + std::to_string(n));
    // Frees number 1, into which the next note moves.
    DeleteNoteFiles({2, 1});
    // The renames have to go upwards. Each one fills the number that the step before freed; moving
    // note 3 first would put it where note 2 still is.
    RenameNoteFiles({.from = {2, 2}, .to = {2, 1}});
    RenameNoteFiles({.from = {2, 3}, .to = {2, 2}});

    EXPECT_EQ(ReadNoteText({2, 0}), "text 0");
    EXPECT_EQ(ReadNoteText({2, 1}), "text 2");
    EXPECT_EQ(ReadNoteText({2, 2}), "text 3");
    // After the last move the highest number must be free, with neither file left behind.
    EXPECT_FALSE(exists("2.3"));
    EXPECT_FALSE(exists("Pad2.3"));
}

// The target may lie in another category, since a rename takes whole ids. Deleting a note without
// files is no error, so a delete can be repeated.
TEST_F(NoteFilesTest, RenamingAcrossCategoriesMovesBothFiles) {
    saveSample({3, 0}, "moved");
    RenameNoteFiles({.from = {3, 0}, .to = {2, 0}});
    EXPECT_FALSE(exists("3.0"));
    EXPECT_FALSE(exists("Pad3.0"));
    EXPECT_EQ(ReadNoteText({2, 0}), "moved");
    EXPECT_NO_THROW(DeleteNoteFiles({3, 0})); // already gone
}

// ReadNoteLook treats damage as the single reads do: a bad status text becomes empty, while a bad
// font name throws StoreError, which the caller has to expect.
TEST_F(NoteFilesTest, NoteLookReadsTheFontAndAStatusTextThatNeverFails) {
    Bytes file(1400, 0);
    put(file, 70, {0xFF, 0xFF});              // bold
    put(file, 100, {0x00, 0x00, 0x04, 0x41}); // 8.25
    putText(file, 1200, "Arial");
    put(file, 1300, {0xFF, 0x00}); // a damaged status text
    writeFile("2.1", file);
    const StoredNoteLook look = ReadNoteLook({2, 1});
    EXPECT_EQ(look.fontName, "Arial");
    EXPECT_FLOAT_EQ(look.fontSize, 8.25f);
    EXPECT_EQ(store::flagRecord(look.fontBold), -1);
    EXPECT_EQ(store::flagRecord(look.fontItalic), 0);
    EXPECT_EQ(look.statusText, "");

    put(file, 1200, {0x63, 0x00}); // a damaged font name reaches the caller
    writeFile("2.1", file);
    EXPECT_THROW(ReadNoteLook({2, 1}), StoreError);
}

// A file that just ends early is not treated as damaged. The length says 9, but only the four
// characters that are there come back, and the text records after the end read as empty.
TEST_F(NoteFilesTest, NoteLookOfAFileThatEndsInsideTheCaption) {
    Bytes file(1100, 0);
    put(file, 70, {0xFF, 0xFF});
    putText(file, 1100, "Groceries");
    file.resize(1106); // the length and four characters
    writeFile("2.1", file);
    const StoredNoteLook look = ReadNoteLook({2, 1});
    EXPECT_EQ(look.caption, "Groc");
    EXPECT_EQ(store::flagRecord(look.fontBold), -1);
    // The bytes at 100 are there but zero, so a caller can be handed a font size of 0.
    EXPECT_FLOAT_EQ(look.fontSize, 0.0f);
    EXPECT_EQ(look.fontName, "");
    EXPECT_EQ(look.statusText, "");
}

TEST_F(NoteFilesTest, NoteRecordsReadBackWhatTheSaveWrote) {
    // The negative top checks that the record is read as signed: -120 is stored as 0xFF88, which
    // would be 65416 without a sign.
    const NoteRecords saved{.top = -120,
                            .left = 240,
                            .width = 3700,
                            .height = 3600,
                            .openFlag = Flag::On,
                            .backColor = kSystemWindowBackground,
                            .windowState = 2,
                            .fontBold = Flag::Off,
                            .fontItalic = Flag::On,
                            .foreColor = 0x00FF0000,
                            .fontSize = 8.25f,
                            .caption = "Groceries",
                            .fontName = "MS Sans Serif",
                            .statusText = "Created on 3/7/97"};
    SaveNoteFiles({2, 3}, saved, "text");
    const StoredNoteRecords read = ReadNoteRecords({2, 3});
    // Records that can be left out are optional values in what is read. An empty one equals no
    // saved value, so a record that was left out fails its line here.
    EXPECT_EQ(read.top, saved.top);
    EXPECT_EQ(read.left, saved.left);
    EXPECT_EQ(read.width, saved.width);
    EXPECT_EQ(read.height, saved.height);
    EXPECT_EQ(read.openFlag, saved.openFlag);
    EXPECT_EQ(read.backColor, saved.backColor);
    EXPECT_EQ(read.windowState, saved.windowState);
    EXPECT_EQ(read.fontBold, saved.fontBold);
    EXPECT_EQ(read.fontItalic, saved.fontItalic);
    EXPECT_EQ(read.foreColor, saved.foreColor);
    // An exact comparison holds, since 8.25 has an exact float value and passes through the file
    // without rounding.
    EXPECT_EQ(read.fontSize, saved.fontSize);
    EXPECT_EQ(read.caption, saved.caption);
    EXPECT_EQ(read.fontName, saved.fontName);
    EXPECT_EQ(read.statusText, saved.statusText);
}

// A damaged text record is left out and every other record still comes; a file
// that cannot be read at all leaves them all out.
TEST_F(NoteFilesTest, NoteRecordsLeaveOutWhatCannotBeRead) {
    Bytes file(1400, 0);
    put(file, 20, {0x74, 0x0E});   // width 3700
    put(file, 70, {0xFF, 0xFF});   // bold
    put(file, 1100, {0x63, 0x00}); // a caption longer than its record
    putText(file, 1200, "Arial");
    put(file, 1300, {0xFF, 0x00}); // a damaged status text
    writeFile("1.2", file);
    // Where ReadNoteLook would throw for a bad text record, this read goes on and marks the record
    // as left out.
    const StoredNoteRecords damaged = ReadNoteRecords({1, 2});
    EXPECT_EQ(damaged.caption, std::nullopt);
    EXPECT_EQ(damaged.fontName, "Arial");
    // The status text has no left-out state: damaged or unreadable, it is an empty string.
    EXPECT_EQ(damaged.statusText, "");
    EXPECT_EQ(damaged.width, 3700);
    EXPECT_EQ(damaged.fontBold, Flag::On);
    // A zero in the file is a value like any other and must not be taken for a record left out.
    EXPECT_EQ(damaged.top, 0);

    // A directory under the attribute file's name cannot be read as a file, which makes the whole
    // read fail without any damaged bytes.
    std::filesystem::create_directory(path("1.3"));
    const StoredNoteRecords unreadable = ReadNoteRecords({1, 3});
    EXPECT_EQ(unreadable.width, std::nullopt);
    EXPECT_EQ(unreadable.fontName, std::nullopt);
    EXPECT_EQ(unreadable.statusText, "");
}
