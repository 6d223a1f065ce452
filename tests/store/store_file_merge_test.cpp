/*
 * Checks how conflict copies of store files are merged back into the folder. Two versions of one
 * common store are built, the losing computer's file is laid beside the folder's under a conflict
 * name, and BringInConflictCopies has to leave the expected file, byte for byte, and report the
 * clashes the case lists. A table of MergeCase values drives one parameterised test; it builds the
 * folder's version last, because that is the state the bring-in has to find. A separate test
 * covers two stores that are shared for the first time.
 */
#include "synced_store.h"

#include "store/category_files.h"
#include "store/conflict_copies.h"
#include "store/folder_listing.h"
#include "store/note_files.h"
#include "store/program_folder.h"
#include "store/settings.h"

#include <filesystem>
#include <functional>
#include <string>

using namespace store;

namespace {

// The part a copy's name has between the halves of the original name: for CC.pos it stands after
// "CC." and before ".pos", for note file 1.1 between "1." and ".1".
const std::string kClash = "sync-conflict-20270104-101500-MACHINB";

// The look a new note gets from the first-start settings.
void giveNewNoteLook(NoteRecords& r) {
    // These values have to agree with the colours and font that writeCommonStore puts into the
    // settings. If they drift apart, note 1.1 no longer has the new-note look, and the cases on it
    // test something else.
    r.backColor = kSystemWindowBackground;
    r.foreColor = kSystemWindowText;
    r.fontName = "MS Sans Serif";
    r.fontSize = 8.25F;
    r.fontBold = Flag::Off;
    r.fontItalic = Flag::Off;
}

// A change to a note's records, saved as its window saves them.
void changeNote(NoteId id, const std::function<void(NoteRecords&)>& change) {
    // Reads, changes and writes back the whole set of records, so fields that `change` leaves
    // alone keep their values. Records that can't be read start from a default NoteRecords.
    NoteRecords records = recordsOr(ReadNoteRecords(id), {});
    change(records);
    // The save takes the text along with the records, so the present text is read and handed back
    // unchanged.
    SaveNoteFiles(id, records, std::string_view(ReadNoteText(id)));
}

// A note's title is held twice, in its category's title file and as the caption in its attribute
// file, and a retitling changes both. Cases that need the two to disagree call WriteNoteTitle or
// changeNote alone.
void retitleNote(NoteId id, const std::string& title) {
    WriteNoteTitle(id, title);
    changeNote(id, [&](NoteRecords& r) { r.caption = title; });
}

// The store both computers had before they went apart: first-start settings,
// two categories of notes.
void writeCommonStore(const SyncedStoreTest& folder) {
    // Makes notes 1.0 and 1.1, titled a0 and a1, and note 2.0, titled b0. It has to come before
    // the changeNote below, which reads the attribute file written here.
    folder.writeListed({2, 1});
    WriteCategoryTitle(1, "Home");
    // A numbered title like this one counts as not set by anyone: the cases expect a real title
    // from either side to win over it without a clash.
    WriteCategoryTitle(2, "Category 2");
    WriteCCWindow({.top = 1500, .left = 3000, .state = 0, .width = 6000, .height = 4500});
    WriteListColors({.back = kSystemWindowBackground, .fore = kSystemWindowText});
    WriteDefaultColors({.back = kSystemWindowBackground, .fore = kSystemWindowText});
    WriteOptions({.autoSave = true,
                  .showLogo = true,
                  .redisplayNotes = true,
                  .showMenus = true,
                  .trayOnMinimize = true,
                  .toolbarSize = ToolbarSize::Large,
                  .toolbarHints = true,
                  .fontBold = false,
                  .fontItalic = false,
                  .fontSize = 8.25F,
                  .fontName = "MS Sans Serif"});
    // Note 1.1 keeps the look it was made with; the others were given a look of their own.
    changeNote({1, 1}, giveNewNoteLook);
}

// One store file that both computers changed while apart. `folder` changes the
// common store as the engine left it in the folder, `copy` as the computer
// whose version lost had it; the engine's copy of `file` holds the latter.
// `expected` changes the common store into what the file holds once merged.
struct MergeCase {
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // characters GoogleTest allows there, with no spaces or dashes.
    const char* name;
    // The name within the program folder. It needs a dot, since copyName splits the name there.
    std::string file;
    std::function<void()> folder;
    std::function<void()> copy;
    std::function<void()> expected;
    // What the bring-in tells (describe below).
    std::string told;
};

// Flattens the report into one string, so a case can state it as a literal and a failure prints it
// readably. The parts come in a fixed order (kept versions, settings, category titles, note
// looks), each ended by a semicolon; an empty string means nothing was told.
std::string describe(const BroughtInCopies& brought) {
    std::string told;
    for (const KeptVersion& kept : brought.kept)
        told += "kept " + kept.title + ";";
    for (const SettingsGroup group : brought.settingsClashed)
        told += std::string("settings ") +
                (group == SettingsGroup::ListColors    ? "list colours"
                 : group == SettingsGroup::NewNoteLook ? "new notes"
                                                       : "options") +
                ";";
    // `notTaken` is empty when both titles went into the joined one, which gives "category 1 Work
    // / Desk;". Otherwise the title left out follows after " not ".
    for (const CategoryTitleClash& clash : brought.categoryTitlesClashed)
        told += "category " + std::to_string(clash.category) + " " + clash.title +
                (clash.notTaken.empty() ? "" : " not " + clash.notTaken) + ";";
    for (const NoteId note : brought.noteLooksClashed)
        told += "look of " + std::to_string(note.category) + "." + std::to_string(note.note) + ";";
    return told;
}

// Every case runs on an instance of its own, with the fresh folders of StoreTest::SetUp. The
// helpers read the file name from GetParam, so they work only inside a parameterised test.
class StoreFileMerge : public SyncedStoreTest, public ::testing::WithParamInterface<MergeCase> {
public:
    // Removes what is in the folder but not the folder itself, which SetUp has set as the program
    // folder.
    void clearFolder() const {
        for (const auto& entry : std::filesystem::directory_iterator(m_folder))
            std::filesystem::remove_all(entry.path());
    }
    // The file's bytes in the common store changed by `change`.
    std::optional<std::string> fileAfter(const std::function<void()>& change) const {
        // Each version starts again from the same common store, so nothing of the version built
        // before it leaks into this one. The changed store stays in the folder after the return.
        clearFolder();
        writeCommonStore(*this);
        change();
        return ReadStoreFileBytes(GetParam().file);
    }
    std::string copyName() const {
        const std::string& file = GetParam().file;
        // The first dot is the one that counts: Category.Ino is split into "Category" and ".Ino",
        // and the conflict part goes between them with a dot of its own.
        const auto dot = file.find('.');
        return file.substr(0, dot) + "." + kClash + file.substr(dot);
    }
};

TEST_P(StoreFileMerge, KeepsEachSidesChangesAndTellsAClash) {
    const MergeCase& c = GetParam();
    const auto copy = fileAfter(c.copy);
    const auto expected = fileAfter(c.expected);
    // Called for what it leaves in the folder, not for the bytes it returns. It has to be the last
    // of the three calls, as each one clears the folder first.
    fileAfter(c.folder);
    // The next line dereferences the bytes, so a copy that could not be read has to end the test
    // here.
    ASSERT_TRUE(copy);
    writeFile(copyName(), Bytes(copy->begin(), copy->end()));

    const BroughtInCopies brought = BringInConflictCopies();
    // Compares whole files rather than single values, so a merge that disturbs a record neither
    // side changed fails too.
    EXPECT_EQ(ReadStoreFileBytes(c.file), expected);
    EXPECT_EQ(describe(brought), c.told);
    EXPECT_FALSE(exists(copyName()));

    // Brought in once: a second look finds nothing to do.
    const auto after = files();
    EXPECT_TRUE(BringInConflictCopies().empty());
    EXPECT_EQ(files(), after);
}

// For a side that left the common store as it was, or a result equal to it.
void none() {}

// The one note writeCommonStore gives the new-note look, so a look value changed on one side
// differs from the default, while the other side still has the default.
const NoteId kNote{1, 1};

// Each case gives its name, the file, the folder's change, the copy's change, the expected result
// and the report. The pattern throughout is that a value changed on one side only is taken
// silently, whichever side it was, and that the folder's value stays where both changed it. Such a
// clash is told for colours, looks and titles, but not for window places.
INSTANTIATE_TEST_SUITE_P(
    Clashes, StoreFileMerge,
    ::testing::Values(
        // Settings.
        MergeCase{"ListColourThereMenuBarHere", "CC.pos",
                  [] { WriteSetting(Setting::ShowMenus, Flag::Off); },
                  [] { WriteListColors({.back = 0x00C0FFC0, .fore = kSystemWindowText}); },
                  [] {
                      // The sides changed different settings of the same file, so the result holds
                      // both changes and there is nothing to tell.
                      WriteSetting(Setting::ShowMenus, Flag::Off);
                      WriteListColors({.back = 0x00C0FFC0, .fore = kSystemWindowText});
                  },
                  ""},
        MergeCase{"SettingChangedThereOnly", "CC.pos", none,
                  [] { WriteSetting(Setting::DefaultFontName, std::string("Courier New")); },
                  [] { WriteSetting(Setting::DefaultFontName, std::string("Courier New")); }, ""},
        MergeCase{"SettingChangedHereOnly", "CC.pos",
                  [] { WriteSetting(Setting::AutoSave, Flag::Off); }, none,
                  [] { WriteSetting(Setting::AutoSave, Flag::Off); }, ""},
        MergeCase{"OneListColourSetOnBoth", "CC.pos",
                  [] { WriteListColors({.back = 0x000000FF, .fore = kSystemWindowText}); },
                  [] {
                      WriteListColors({.back = 0x00FF0000, .fore = kSystemWindowText});
                      // Changed in the copy only. It has to come through although another setting
                      // in the same file clashes.
                      WriteSetting(Setting::TrayOnMinimize, Flag::Off);
                  },
                  [] {
                      // The folder's 0x000000FF stays and the copy's 0x00FF0000 is dropped, which
                      // the report names as a clash in the list colours.
                      WriteListColors({.back = 0x000000FF, .fore = kSystemWindowText});
                      WriteSetting(Setting::TrayOnMinimize, Flag::Off);
                  },
                  "settings list colours;"},
        MergeCase{"ControlCenterMovedOnBothUnsaid", "CC.pos", [] { WriteCCPlace(100, 200); },
                  [] { WriteCCPlace(900, 800); }, [] { WriteCCPlace(100, 200); }, ""},
        MergeCase{"SettingsEmptyHere", "CC.pos",
                  [] { std::filesystem::resize_file(storePath(kSettingsFile), 0); },
                  [] { WriteSetting(Setting::ShowLogo, Flag::Off); },
                  [] { WriteSetting(Setting::ShowLogo, Flag::Off); }, ""},
        // Category titles.
        MergeCase{"CategoryTitledThereNumberedHere", "Category.Ino", none,
                  [] { WriteCategoryTitle(2, "Desk"); }, [] { WriteCategoryTitle(2, "Desk"); }, ""},
        MergeCase{"CategoryTitledHereEmptyThere", "Category.Ino",
                  [] { WriteCategoryTitle(2, "Desk"); }, [] { WriteCategoryTitle(2, ""); },
                  [] { WriteCategoryTitle(2, "Desk"); }, ""},
        MergeCase{"CategoryRetitledOnBoth", "Category.Ino", [] { WriteCategoryTitle(1, "Work"); },
                  [] {
                      WriteCategoryTitle(1, "Desk");
                      // The folder still has the numbered "Category 2" here, so this title is
                      // taken without being told, next to the clash over category 1.
                      WriteCategoryTitle(2, "Recipes");
                  },
                  [] {
                      // Both titles are real, so they are joined, the folder's first, with " / "
                      // between them.
                      WriteCategoryTitle(1, "Work / Desk");
                      WriteCategoryTitle(2, "Recipes");
                  },
                  "category 1 Work / Desk;"},
        MergeCase{"CategoryRetitledOnBothTooLongForTwo", "Category.Ino",
                  [] { WriteCategoryTitle(1, std::string(30, 'h')); },
                  [] { WriteCategoryTitle(1, std::string(30, 't')); },
                  [] { WriteCategoryTitle(1, std::string(30, 'h')); },
                  "category 1 " + std::string(30, 'h') + " not " + std::string(30, 't') + ";"},
        // Titles in Polish and Russian, 7 and 12 bytes of UTF-8: both fit the record
        // after the mark; two of 22 bytes (47 with the separator) do not.
        MergeCase{"CategoryRetitledOnBothInUtf8", "Category.Ino",
                  [] { WriteCategoryTitle(1, "Pra\xC4\x87\xC4\x85"); },
                  [] { WriteCategoryTitle(1, "\xD0\xA0\xD0\xB0\xD0\xB1\xD0\xBE\xD1\x82\xD0\xB0"); },
                  [] {
                      // 7 bytes, 3 for the separator and 12 more make 22, the length of the joined
                      // title.
                      WriteCategoryTitle(1, "Pra\xC4\x87\xC4\x85 / "
                                            "\xD0\xA0\xD0\xB0\xD0\xB1\xD0\xBE\xD1\x82\xD0\xB0");
                  },
                  "category 1 Pra\xC4\x87\xC4\x85 / "
                  "\xD0\xA0\xD0\xB0\xD0\xB1\xD0\xBE\xD1\x82\xD0\xB0;"},
        MergeCase{"CategoryRetitledOnBothInUtf8TooLongForTwo", "Category.Ino",
                  [] { WriteCategoryTitle(1, "\xE4\xB8\xAD" + std::string(19, 'h')); },
                  [] { WriteCategoryTitle(1, "\xE4\xB8\xAD" + std::string(19, 't')); },
                  [] { WriteCategoryTitle(1, "\xE4\xB8\xAD" + std::string(19, 'h')); },
                  "category 1 \xE4\xB8\xAD" + std::string(19, 'h') + " not \xE4\xB8\xAD" +
                      std::string(19, 't') + ";"},
        // A note's attribute file.
        MergeCase{"FontNameThereBoldHere", "1.1",
                  [] { changeNote(kNote, [](NoteRecords& r) { r.fontBold = Flag::On; }); },
                  [] { changeNote(kNote, [](NoteRecords& r) { r.fontName = "Courier New"; }); },
                  [] {
                      changeNote(kNote, [](NoteRecords& r) {
                          r.fontBold = Flag::On;
                          r.fontName = "Courier New";
                      });
                  },
                  ""},
        MergeCase{"FontSizeSetOnBoth", "1.1",
                  [] { changeNote(kNote, [](NoteRecords& r) { r.fontSize = 14; }); },
                  [] {
                      changeNote(kNote, [](NoteRecords& r) {
                          r.fontSize = 18;
                          // The folder still has the default text colour, so this one is taken
                          // even though the font size clashes.
                          r.foreColor = 0x00FF0000;
                      });
                  },
                  [] {
                      changeNote(kNote, [](NoteRecords& r) {
                          // The folder's 14 wins over the copy's 18, and the note is reported once
                          // by its look, not by the single value.
                          r.fontSize = 14;
                          r.foreColor = 0x00FF0000;
                      });
                  },
                  "look of 1.1;"},
        // A note whose look was set away from the new-note look once: what
        // both sides set again, each its own way, tells apart from what one
        // side set back to the new-note look, which the other side's beats.
        MergeCase{"FontNameSetOnBothBoldThereOnANoteOfItsOwnFont", "1.0",
                  [] {
                      // Note 1.0 has the Arial that writeAttributes gave it, not the new-note
                      // font, so both sides here move away from a font of the note's own.
                      changeNote({1, 0}, [](NoteRecords& r) { r.fontName = "Courier New"; });
                  },
                  [] {
                      changeNote({1, 0}, [](NoteRecords& r) {
                          r.fontName = "Georgia";
                          // Bold was set in the copy only, so it joins the folder's font name in
                          // the result.
                          r.fontBold = Flag::On;
                      });
                  },
                  [] {
                      changeNote({1, 0}, [](NoteRecords& r) {
                          r.fontName = "Courier New";
                          r.fontBold = Flag::On;
                      });
                  },
                  "look of 1.0;"},
        MergeCase{"WindowMovedOnBothUnsaid", "1.1",
                  [] { changeNote(kNote, [](NoteRecords& r) { r.top = 10; }); },
                  [] { changeNote(kNote, [](NoteRecords& r) { r.top = 20; }); },
                  [] { changeNote(kNote, [](NoteRecords& r) { r.top = 10; }); }, ""},
        MergeCase{"NoteRetitledOnBothKeepsBothTitles", "1.1",
                  [] { retitleNote(kNote, "Plum pie"); }, [] { retitleNote(kNote, "Plum tart"); },
                  [] { retitleNote(kNote, "Plum pie"); }, "kept Plum tart (conflict copy);"},
        MergeCase{"NoteTitledThereUntitledHere", "1.1",
                  [] { changeNote(kNote, [](NoteRecords& r) { r.caption.clear(); }); },
                  [] { changeNote(kNote, [](NoteRecords& r) { r.caption = "Plum"; }); },
                  [] { changeNote(kNote, [](NoteRecords& r) { r.caption = "Plum"; }); }, ""},
        // A note title file: each side retitled a note of its own, whose
        // attribute file came over without a clash.
        MergeCase{"EachSideRetitledANoteOfItsOwn", "Category.1",
                  [] {
                      retitleNote({1, 1}, "Plum pie");
                      // The copy side's attribute file for note 1.0 has already arrived, so its
                      // caption says Pear while the folder's title file still says a0.
                      changeNote({1, 0}, [](NoteRecords& r) { r.caption = "Pear"; });
                  },
                  [] {
                      retitleNote({1, 0}, "Pear");
                      // The title writeListed already gave it: on this side note 1.1 was not
                      // retitled.
                      WriteNoteTitle({1, 1}, "a1");
                  },
                  [] {
                      // Only the bytes of Category.1 are compared, so the result needs no
                      // captions.
                      WriteNoteTitle({1, 0}, "Pear");
                      WriteNoteTitle({1, 1}, "Plum pie");
                  },
                  ""},
        MergeCase{"NoteTitleEmptyHere", "Category.1",
                  [] {
                      // An empty title yields to the a0 that the copy still has, which brings the
                      // file back to its common state.
                      WriteNoteTitle({1, 0}, "");
                  },
                  none, none, ""}),
    [](const ::testing::TestParamInfo<MergeCase>& param) { return std::string(param.param.name); });

// Two stores that both had notes, shared for the first time: every category
// title either side set survives, none becomes "Category <n>".
TEST_F(SyncedStoreTest, SharingTwoStoresKeepsEveryCategoryTitle) {
    writeListed({1, 1, 1});
    WriteCategoryTitle(1, "Category 1");
    WriteCategoryTitle(2, "Desk");
    WriteCategoryTitle(3, "Category 3");
    // Taken before the titles below overwrite the file: these are the other computer's titles, and
    // they become the copy.
    const auto copy = *ReadStoreFileBytes(kCategoryTitleFile);
    WriteCategoryTitle(1, "Home");
    WriteCategoryTitle(2, "Category 2");
    WriteCategoryTitle(3, "Category 3");
    writeFile("Category." + kClash + ".Ino", Bytes(copy.begin(), copy.end()));

    // No category has a real title on both sides, so nothing clashes: Home meets "Category 1", and
    // Desk meets "Category 2".
    EXPECT_TRUE(BringInConflictCopies().categoryTitlesClashed.empty());
    EXPECT_EQ(ReadCategoryTitle(1), "Home");
    EXPECT_EQ(ReadCategoryTitle(2), "Desk");
    // Numbered on both sides, so the numbered title is all there is to keep.
    EXPECT_EQ(ReadCategoryTitle(3), "Category 3");
}

} // namespace
