/*
 * Checks StoreImage and the store against each other, with the files in a temporary folder as the
 * link between them. In one direction an image is built and written out, and the store's read
 * functions must return its values; in the other the store writes and the image loaded from the
 * folder must show what was passed in. The last two tests turn to bad input: text lengths that do
 * not fit, missing files, a text file without its line end and records past the end of a file. The
 * store calls take no folder, so the fixture has to set it before a test body runs.
 */
#include "support/store_image.h"

#include "store/category_files.h"
#include "store/note_files.h"
#include "store/program_folder.h"
#include "store/settings.h"
#include "store/store_error.h"

#include <QTemporaryDir>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

// The builder lays the records out on its own. The store, whose byte layout has
// tests of its own, must read what the builder writes, and the builder must read
// what the store writes; otherwise every window test would stand on a wrong image.

namespace {

namespace NoteRecord = store::NoteRecord;
namespace Setting = store::Setting;
using test_support::StoredNote;
using test_support::StoreImage;

// GoogleTest makes a new fixture object for each test, so each starts with an empty folder of its
// own and sees nothing of the tests before it.
class StoreImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp() keeps the test body from running, so the store is not used
        // with a folder that could not be made.
        ASSERT_TRUE(m_folder.isValid());
        store::setProgramFolder(m_folder.path().toStdString());
    }
    // Loads the folder anew at each call, so the image shows the files as they are then and does
    // not follow later writes.
    StoreImage stored() const { return StoreImage::readFrom(m_folder.path()); }

    // Deletes the folder and its files when the fixture is destroyed.
    QTemporaryDir m_folder;
};

TEST_F(StoreImageTest, TheStoreReadsEverySettingAsBuilt) {
    // Each value differs from the one the constructor sets, so a set() that missed its record
    // would leave a default behind and show. The temporary image lives to the end of the whole
    // statement, which lets the chain run up to writeTo().
    StoreImage()
        .set(Setting::CCTop, -120)
        .set(Setting::CCLeft, 30000)
        .set(Setting::CCWindowState, 2)
        .set(Setting::ListForeColor, 0x00102030)
        .set(Setting::ListBackColor, 0x80000004)
        .set(Setting::DefaultForeColor, 0x00405060)
        .set(Setting::DefaultBackColor, 0x00708090)
        .set(Setting::AutoSave, 0)
        .set(Setting::ShowLogo, 0)
        .set(Setting::RedisplayNotes, 0)
        .set(Setting::ShowMenus, 0)
        .set(Setting::CCWidth, 7001)
        .set(Setting::CCHeight, 5002)
        .set(Setting::TrayOnMinimize, 0)
        .set(Setting::ToolbarSize, 1)
        .set(Setting::DefaultFontBold, -1)
        .set(Setting::DefaultFontItalic, -1)
        .set(Setting::DefaultFontSize, 13.5f)
        .set(Setting::ToolbarHints, 0)
        .set(Setting::DefaultFontName, "Caf\xE9 Sans")
        .writeTo(m_folder.path());

    using store::ReadSetting;
    // A negative number comes back right only if both sides take the two bytes as signed: -120 is
    // stored as 88 FF.
    EXPECT_EQ(ReadSetting(Setting::CCTop), -120);
    EXPECT_EQ(ReadSetting(Setting::CCLeft), 30000);
    EXPECT_EQ(ReadSetting(Setting::CCWindowState), 2);
    // The bytes of this colour all differ, so a wrong byte order could not go unnoticed. The next
    // colour has its top bit set and must come back unsigned.
    EXPECT_EQ(ReadSetting(Setting::ListForeColor), 0x00102030u);
    EXPECT_EQ(ReadSetting(Setting::ListBackColor), 0x80000004u);
    EXPECT_EQ(ReadSetting(Setting::DefaultForeColor), 0x00405060u);
    EXPECT_EQ(ReadSetting(Setting::DefaultBackColor), 0x00708090u);
    // flagRecord() turns the store's flag back into the number in the record, 0 for off and -1 for
    // on, so the flags compare with what was set above.
    EXPECT_EQ(store::flagRecord(ReadSetting(Setting::AutoSave)), 0);
    EXPECT_EQ(store::flagRecord(ReadSetting(Setting::ShowLogo)), 0);
    EXPECT_EQ(store::flagRecord(ReadSetting(Setting::RedisplayNotes)), 0);
    EXPECT_EQ(store::flagRecord(ReadSetting(Setting::ShowMenus)), 0);
    EXPECT_EQ(ReadSetting(Setting::CCWidth), 7001);
    EXPECT_EQ(ReadSetting(Setting::CCHeight), 5002);
    EXPECT_EQ(store::flagRecord(ReadSetting(Setting::TrayOnMinimize)), 0);
    EXPECT_EQ(std::int16_t(ReadSetting(Setting::ToolbarSize)), 1);
    EXPECT_EQ(store::flagRecord(ReadSetting(Setting::DefaultFontBold)), -1);
    EXPECT_EQ(store::flagRecord(ReadSetting(Setting::DefaultFontItalic)), -1);
    // 13.5 has an exact binary form, so plain equality is right here.
    EXPECT_EQ(ReadSetting(Setting::DefaultFontSize), 13.5f);
    EXPECT_EQ(store::flagRecord(ReadSetting(Setting::ToolbarHints)), 0);
    // The image holds the stored Windows-1252 bytes, but the store hands out UTF-8: the single
    // byte E9 comes back as C3 A9.
    EXPECT_EQ(ReadSetting(Setting::DefaultFontName), "Caf\xC3\xA9 Sans");
}

TEST_F(StoreImageTest, TheStoreReadsCategoriesAndNotesAsBuilt) {
    // Every field differs from its default in StoredNote, so an attribute that addNote() left out
    // or put in the wrong record would be noticed.
    const StoredNote note{.title = "Groceries",
                          .text = "milk\r\neggs",
                          .open = true,
                          .windowState = 1,
                          .top = 150,
                          .left = 300,
                          .width = 4515,
                          .height = 3030,
                          .backColor = 0x00112233,
                          .foreColor = 0x00445566,
                          .fontName = "DejaVu Sans Mono",
                          .fontSize = 10.5f,
                          .bold = true,
                          .italic = false,
                          .statusText = "Created on 12/25/09"};
    // The default image already has category 1, so "Home" becomes 2 and "Work" 3. addNotes() fills
    // notes 0 and 1 of category 2, and the detailed note follows as note 2.
    StoreImage()
        .addCategory("Home")
        .addCategory("Work")
        .addNotes(2, {"First", "Second"})
        .addNote(2, note)
        .writeTo(m_folder.path());

    // The category count lies in the same file as the note counts read below; both must come out
    // right for the records not to overlap.
    EXPECT_EQ(store::ReadCategoryCount(), 3);
    EXPECT_EQ(store::ReadCategoryTitle(1), "Category 1");
    EXPECT_EQ(store::ReadCategoryTitle(2), "Home");
    EXPECT_EQ(store::ReadCategoryTitle(3), "Work");
    // Categories 1 and 3 must still have no notes: adding to category 2 may not touch the counts
    // on either side of it.
    EXPECT_EQ(store::ReadNoteCount(1), 0);
    EXPECT_EQ(store::ReadNoteCount(2), 3);
    EXPECT_EQ(store::ReadNoteCount(3), 0);
    EXPECT_EQ(store::ReadNoteTitle({2, 0}), "First");
    EXPECT_EQ(store::ReadNoteTitle({2, 1}), "Second");
    EXPECT_EQ(store::ReadNoteTitle({2, 2}), "Groceries");

    using store::ReadNoteAttribute;
    EXPECT_EQ(ReadNoteAttribute({2, 2}, NoteRecord::PadTop), 150);
    EXPECT_EQ(ReadNoteAttribute({2, 2}, NoteRecord::PadLeft), 300);
    EXPECT_EQ(ReadNoteAttribute({2, 2}, NoteRecord::PadWidth), 4515);
    EXPECT_EQ(ReadNoteAttribute({2, 2}, NoteRecord::PadHeight), 3030);
    EXPECT_EQ(store::flagRecord(ReadNoteAttribute({2, 2}, NoteRecord::PadOpen)), -1);
    EXPECT_EQ(ReadNoteAttribute({2, 2}, NoteRecord::PadBackColor), 0x00112233u);
    EXPECT_EQ(ReadNoteAttribute({2, 2}, NoteRecord::PadWindowState), 1);
    EXPECT_EQ(store::flagRecord(ReadNoteAttribute({2, 2}, NoteRecord::PadFontBold)), -1);
    EXPECT_EQ(store::flagRecord(ReadNoteAttribute({2, 2}, NoteRecord::PadFontItalic)), 0);
    EXPECT_EQ(ReadNoteAttribute({2, 2}, NoteRecord::PadForeColor), 0x00445566u);
    EXPECT_EQ(ReadNoteAttribute({2, 2}, NoteRecord::PadFontSize), 10.5f);
    // This copy of the title comes from the note's attribute file; the one checked further up came
    // from the category's title file.
    EXPECT_EQ(ReadNoteAttribute({2, 2}, NoteRecord::PadCaption), "Groceries");
    EXPECT_EQ(ReadNoteAttribute({2, 2}, NoteRecord::PadFontName), "DejaVu Sans Mono");
    EXPECT_EQ(ReadNoteAttribute({2, 2}, NoteRecord::PadStatusText), "Created on 12/25/09");
    // The file ends in a CR LF that setNoteText() added. The store leaves that one out and keeps
    // the one inside the text.
    EXPECT_EQ(store::ReadNoteText({2, 2}), "milk\r\neggs");
    // Notes made by addNotes() take their caption from the title given and the rest from the
    // StoredNote defaults, such as the text "text".
    EXPECT_EQ(ReadNoteAttribute({2, 0}, NoteRecord::PadCaption), "First");
    EXPECT_EQ(store::ReadNoteText({2, 1}), "text");

    // Reads the same files with the builder's own readers, so that writing and reading back agree
    // as well.
    EXPECT_EQ(stored().noteTitles(2), (QList<QByteArray>{"First", "Second", "Groceries"}));
    // The settings and category files are in the folder too but must not be listed. Digits sort
    // before letters, so the attribute files come ahead of the "Pad" files.
    EXPECT_EQ(stored().noteFileNames(),
              (QStringList{"2.0", "2.1", "2.2", "Pad2.0", "Pad2.1", "Pad2.2"}));
}

TEST_F(StoreImageTest, ReadsBackWhatTheStoreWrites) {
    // No image is written out first, so whatever the readers find below was put into the folder by
    // the store.
    store::WriteCCPlace(-45, 1230);
    store::WriteCCSize(6015, 4005);
    store::WriteSetting(Setting::CCWindowState, 1);
    store::WriteListColors({.back = 0x00C0FFFF, .fore = 0x80000008});
    // The flags alternate between on and off in the order of the fields, so two neighbours
    // exchanged by mistake would show.
    store::WriteOptions({.autoSave = true,
                         .showLogo = false,
                         .redisplayNotes = true,
                         .showMenus = false,
                         .trayOnMinimize = true,
                         .toolbarSize = store::ToolbarSize::Small,
                         .toolbarHints = false,
                         .fontBold = true,
                         .fontItalic = false,
                         .fontSize = 9.75f,
                         .fontName = "Arial"});
    // The count says 2 although only category 2 gets a title; the test asks for nothing of
    // category 1.
    store::WriteCategoryCount(2);
    store::WriteCategoryTitle(2, "Home");
    store::WriteNoteCount(2, 1);
    store::WriteNoteTitle({2, 0}, "Roses");
    // One call writes both the attribute file and the text file. The text is passed without a
    // final CR LF.
    store::SaveNoteFiles({2, 0},
                         {.top = 600,
                          .left = 900,
                          .width = 3000,
                          .height = 2400,
                          .openFlag = store::Flag::On,
                          .backColor = 0x0080FFFF,
                          .windowState = 2,
                          .fontBold = store::Flag::Off,
                          .fontItalic = store::Flag::On,
                          .foreColor = 0x00000080,
                          .fontSize = 12.0f,
                          .caption = "Roses",
                          .fontName = "DejaVu Serif",
                          .statusText = "Created on 3/7/97"},
                         std::string_view("red\r\nwhite"));

    // Taken after the last write, as the image is a copy in memory. One load then serves all the
    // checks that follow.
    const StoreImage image = stored();
    EXPECT_EQ(image.setting(Setting::CCTop), -45);
    EXPECT_EQ(image.setting(Setting::CCLeft), 1230);
    EXPECT_EQ(image.setting(Setting::CCWidth), 6015);
    EXPECT_EQ(image.setting(Setting::CCHeight), 4005);
    EXPECT_EQ(image.setting(Setting::CCWindowState), 1);
    EXPECT_EQ(image.setting(Setting::ListBackColor), 0x00C0FFFFu);
    EXPECT_EQ(image.setting(Setting::ListForeColor), 0x80000008u);
    // These readers return the number in the record and not a flag type, so on is compared as -1
    // directly.
    EXPECT_EQ(image.setting(Setting::AutoSave), -1);
    EXPECT_EQ(image.setting(Setting::ShowLogo), 0);
    EXPECT_EQ(image.setting(Setting::RedisplayNotes), -1);
    EXPECT_EQ(image.setting(Setting::ShowMenus), 0);
    EXPECT_EQ(image.setting(Setting::TrayOnMinimize), -1);
    // The small toolbar size passed to WriteOptions() is stored as 1.
    EXPECT_EQ(image.setting(Setting::ToolbarSize), 1);
    EXPECT_EQ(image.setting(Setting::ToolbarHints), 0);
    EXPECT_EQ(image.setting(Setting::DefaultFontBold), -1);
    EXPECT_EQ(image.setting(Setting::DefaultFontItalic), 0);
    EXPECT_EQ(image.setting(Setting::DefaultFontSize), 9.75f);
    EXPECT_EQ(image.setting(Setting::DefaultFontName), "Arial");
    EXPECT_EQ(image.categoryCount(), 2);
    EXPECT_EQ(image.categoryTitle(2), "Home");
    EXPECT_EQ(image.noteCount(2), 1);
    EXPECT_EQ(image.noteTitle({2, 0}), "Roses");
    EXPECT_EQ(image.noteAttribute({2, 0}, NoteRecord::PadTop), 600);
    EXPECT_EQ(image.noteAttribute({2, 0}, NoteRecord::PadLeft), 900);
    EXPECT_EQ(image.noteAttribute({2, 0}, NoteRecord::PadWidth), 3000);
    EXPECT_EQ(image.noteAttribute({2, 0}, NoteRecord::PadHeight), 2400);
    EXPECT_EQ(image.noteAttribute({2, 0}, NoteRecord::PadOpen), -1);
    EXPECT_EQ(image.noteAttribute({2, 0}, NoteRecord::PadBackColor), 0x0080FFFFu);
    EXPECT_EQ(image.noteAttribute({2, 0}, NoteRecord::PadWindowState), 2);
    EXPECT_EQ(image.noteAttribute({2, 0}, NoteRecord::PadFontBold), 0);
    EXPECT_EQ(image.noteAttribute({2, 0}, NoteRecord::PadFontItalic), -1);
    EXPECT_EQ(image.noteAttribute({2, 0}, NoteRecord::PadForeColor), 0x00000080u);
    EXPECT_EQ(image.noteAttribute({2, 0}, NoteRecord::PadFontSize), 12.0f);
    EXPECT_EQ(image.noteAttribute({2, 0}, NoteRecord::PadCaption), "Roses");
    EXPECT_EQ(image.noteAttribute({2, 0}, NoteRecord::PadFontName), "DejaVu Serif");
    EXPECT_EQ(image.noteAttribute({2, 0}, NoteRecord::PadStatusText), "Created on 3/7/97");
    // noteText() fails the test unless the file ends in CR LF, so this also shows that the store
    // added the line end itself.
    EXPECT_EQ(image.noteText({2, 0}), "red\r\nwhite");
}

TEST_F(StoreImageTest, DamagedTextLengthsFailTheStoreAndTheReaders) {
    StoreImage image;
    // Both lengths are the smallest that do not fit: a 100-byte record has room for 98 bytes after
    // its length field and a 50-byte one for 48. The texts themselves are left in place.
    image.addNote(1, {.title = "Groceries"})
        .setTextLength(test_support::noteAttributeRecord({1, 0}, NoteRecord::PadFontName), 99)
        .setTextLength(test_support::categoryTitleRecord(1), 49)
        .writeTo(m_folder.path());

    // The store reacts in two ways: a note attribute with a bad length throws, while a bad
    // category title is replaced by a fixed text further down.
    EXPECT_THROW(store::ReadNoteAttribute({1, 0}, NoteRecord::PadFontName), store::StoreError);
    // The damage stays within its record, so another text in the same file still reads.
    EXPECT_EQ(store::ReadNoteAttribute({1, 0}, NoteRecord::PadCaption), "Groceries");
    EXPECT_EQ(store::ReadCategoryTitle(1), store::kUnreadableCategoryTitle);
    // The macro catches the failure that the reader raises and passes only if there is exactly
    // one, non-fatal, with this text in its message. A reader that reported the same trouble twice
    // would fail here.
    EXPECT_NONFATAL_FAILURE(image.noteAttribute({1, 0}, NoteRecord::PadFontName),
                            "holds a text of length 99");
    EXPECT_NONFATAL_FAILURE(image.categoryTitle(1), "holds a text of length 49");
}

TEST_F(StoreImageTest, ReadersFailOnMissingFilesAndTextFilesWithoutTheirEnd) {
    const StoreImage none = StoreImage::empty();
    // The message must name the file, so each kind of reader is seen to look in the right one.
    EXPECT_NONFATAL_FAILURE(none.setting(Setting::CCTop), "no file CC.pos");
    EXPECT_NONFATAL_FAILURE(none.noteCount(1), "no file Category.itm");
    EXPECT_NONFATAL_FAILURE(none.noteTitle({1, 0}), "no file Category.1");
    EXPECT_NONFATAL_FAILURE(none.noteAttribute({1, 0}, NoteRecord::PadOpen), "no file 1.0");
    // noteText() reads a plain file and not a record, so it has its own check and its own message.
    EXPECT_NONFATAL_FAILURE(none.noteText({1, 0}), "no note text file Pad1.0");

    StoreImage image;
    // No note is added: noteText() goes by the file name alone and does not look at the note
    // count.
    image.setFile("Pad1.0", "no line end");
    EXPECT_NONFATAL_FAILURE(image.noteText({1, 0}), "does not end in CR LF");
    // A record past the end of an existing file reads 0, as in the store.
    image.setFile("1.0", QByteArray(10, '\x01'));
    // The file holds ten bytes of 01, the length of one integer record. A read that landed inside
    // it would not give 0, so the result shows that the record lies past the end; the file exists,
    // so no failure is raised.
    EXPECT_EQ(image.noteAttribute({1, 0}, NoteRecord::PadFontSize), 0.0f);
    // Past the end the length field reads as 0 too, which makes an empty text and not a bad
    // length.
    EXPECT_EQ(image.noteAttribute({1, 0}, NoteRecord::PadStatusText), "");
}

} // namespace
