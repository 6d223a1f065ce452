/*
 * Checks that KeepOtherVersion stores a second version of a note without disturbing what is
 * already there. It looks for a category with room, starting at the note's own and wrapping
 * around, and adds the version as a new note; if no category takes it, the text goes to a file in
 * Kept Jotlets, and if that fails too it throws. Three parameterised suites cover the place, the
 * title and the file name. Many tests compare files() from before and after the call, so a stray
 * write anywhere in the folder shows up.
 */
#include "listed_notes.h"

#include "store/category_files.h"
#include "store/note_files.h"
#include "store/note_salvage.h"
#include "store/other_version.h"
#include "store/store_error.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

using namespace store;

namespace {

// The string constructor can repeat a single char, not a character of several UTF-8 bytes.
std::string repeated(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

class OtherVersionTest : public ListedNotesTest {
protected:
    // Categories 1 to `counts.size()` holding that many notes each, titled
    // "a0", "b0", "c0", ... by category.
    void writeCategories(const std::vector<int>& counts) const {
        // Categories are numbered from 1 and the vector from 0: counts {3, 2} give three "a" notes
        // in category 1 and two "b" notes in category 2.
        for (std::size_t c = 0; c < counts.size(); ++c)
            writeNotes(int(c) + 1, counts[c], std::string(1, char('a' + c)));
        // The index is read back after the notes are written, so that setting the number of
        // categories at offset 30 leaves its other bytes alone.
        Bytes index = readFile("Category.itm");
        put(index, 30, {std::uint8_t(counts.size()), 0});
        writeFile("Category.itm", index);
    }

    // Nearly every record has a value of its own, so a record dropped or stored in another's place
    // shows in the checks. The italic flag is left out and is expected to come back as Off.
    static OtherVersion version(NoteId of) {
        return {.of = of,
                .records = {.top = 120,
                            .left = 240,
                            .width = 3000,
                            .height = 2500,
                            .openFlag = kShowAgain,
                            .backColor = 0x00FFFF,
                            .fontBold = Flag::On,
                            .foreColor = 0x000080,
                            .fontSize = 9.75F,
                            .caption = "Shopping",
                            .fontName = "Arial",
                            .statusText = "Created on 3/7/98"},
                .text = "milk\r\neggs"};
    }

    // Every file of the folder and below it with its bytes.
    std::map<std::string, std::string> files() const {
        // Being sorted by name, two snapshots compare equal whatever order the directory was
        // walked in.
        std::map<std::string, std::string> all;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_folder)) {
            const std::string name = entry.path().lexically_relative(m_folder).string();
            // Folders get an entry as well, so one that is created or removed shows even when it
            // is empty.
            all[name] = entry.is_regular_file() ? textOf(name) : "(folder)";
        }
        return all;
    }
};

struct PlaceCase {
    // Used as the test's name by googletest, so it must be unique in its suite and hold letters
    // and digits only.
    const char* name;
    std::vector<int> counts; // notes in each category
    // May lie beyond the existing categories, for a note whose category was removed.
    int own;                 // the version's category
    std::vector<const char*> inTheWay;
    int category;  // where it goes; 0 for the kept folder
    int note = -1; // its number there; -1 for the one after the category's count
};

class KeptVersionPlaces : public OtherVersionTest,
                          public ::testing::WithParamInterface<PlaceCase> {};

// Takes a snapshot, keeps the version, checks the new note record by record, then strikes the
// files that may change from both snapshots and expects the rest to be equal.
TEST_P(KeptVersionPlaces, GoToTheFirstCategoryWithRoomFromTheNotesOwn) {
    const PlaceCase& c = GetParam();
    writeCategories(c.counts);
    for (const char* name : c.inTheWay)
        writeText(name, "a note of its own");
    // Taken after the files in the way are written, so they count as part of the old state. It is
    // not const because the expected changes are entered into it below.
    auto before = files();

    const KeptVersion kept = KeepOtherVersion(version({c.own, 0}), kFromOtherComputer);

    EXPECT_EQ(kept.title, "Shopping (other version)");
    auto after = files();
    for (const char* name : c.inTheWay)
        EXPECT_EQ(textOf(name), "a note of its own");
    // No category had room. The expected new folder and file are added to the old snapshot, which
    // must then match the new one exactly, index included.
    if (c.category == 0) {
        EXPECT_FALSE(kept.note);
        EXPECT_EQ(kept.keptFile, path("Kept Jotlets/Shopping (other version).txt").string());
        EXPECT_EQ(textOf("Kept Jotlets/Shopping (other version).txt"), "milk\r\neggs");
        before["Kept Jotlets"] = "(folder)";
        before["Kept Jotlets/Shopping (other version).txt"] = "milk\r\neggs";
        EXPECT_EQ(after, before) << "nothing else changes";
        return;
    }
    // Note numbers start at 0, so a category's count is also the next free number: with counts {3,
    // 2} and category 2 the version becomes note 2. A lone Pad1.3 takes number 3 after three
    // notes, which makes it 4.
    const int n = c.note >= 0 ? c.note : c.counts[std::size_t(c.category) - 1];
    ASSERT_EQ(kept.note, (NoteId{c.category, n}));
    EXPECT_TRUE(kept.keptFile.empty());
    EXPECT_EQ(ReadNoteCount(c.category), n + 1);
    EXPECT_EQ(ReadNoteTitle({c.category, n}), kept.title);
    EXPECT_EQ(ReadNoteText({c.category, n}), "milk\r\neggs");
    const StoredNoteRecords r = ReadNoteRecords(*kept.note);
    EXPECT_EQ(r.caption, kept.title);
    EXPECT_EQ(r.top, 120);
    EXPECT_EQ(r.left, 240);
    EXPECT_EQ(r.width, 3000);
    EXPECT_EQ(r.height, 2500);
    EXPECT_EQ(r.openFlag, kShowAgain);
    EXPECT_EQ(r.backColor, 0x00FFFFu);
    EXPECT_EQ(r.foreColor, 0x000080u);
    EXPECT_EQ(r.fontBold, Flag::On);
    EXPECT_EQ(r.fontItalic, Flag::Off);
    EXPECT_EQ(r.fontSize, 9.75F);
    EXPECT_EQ(r.fontName, "Arial");
    EXPECT_EQ(r.statusText, "Created on 3/7/98");
    // Every other note and category stays as it was.
    for (const std::string& name :
         {std::string("Category.itm"), "Category." + std::to_string(c.category),
          std::to_string(c.category) + "." + std::to_string(n),
          "Pad" + std::to_string(c.category) + "." + std::to_string(n)}) {
        // The index, the category's title file and the new note's two files are expected to
        // change, and their contents were checked above.
        before.erase(name);
        after.erase(name);
    }
    if (c.note >= 0) {
        // The note in the way is whole now, with what it had kept.
        const int adopted = n - 1;
        EXPECT_TRUE(NoteFilesExist({c.category, adopted}));
        for (const std::string& name : {noteAttributeFileName({c.category, adopted}),
                                        noteTextFileName({c.category, adopted})}) {
            // A file that was there before stays in the comparison and must have kept its bytes.
            // With Pad1.3 in the way, the newly made 1.3 is struck out and Pad1.3 is still
            // compared.
            if (!before.count(name))
                after.erase(name);
        }
    }
    EXPECT_EQ(after, before);
    // The index was left out of the snapshot comparison, so the counts of the other categories are
    // checked here. Each stands at ten times the category's zero-based position.
    const Bytes index = readFile("Category.itm");
    for (std::size_t other = 0; other < c.counts.size(); ++other) {
        if (int(other) + 1 != c.category) {
            EXPECT_EQ(index[other * 10], c.counts[other]);
        }
    }
}

// For counts {2, 5, 5} and own category 3, the search finds 3 full, wraps to 1 and stores note
// 1.2. With a single category of four notes and own category 3, which does not exist, the version
// becomes note 1.4.
INSTANTIATE_TEST_SUITE_P(
    Places, KeptVersionPlaces,
    ::testing::Values(PlaceCase{"OwnCategoryWithRoom", {3, 2}, 2, {}, 2},
                      PlaceCase{"OwnCategoryFull", {5, 1}, 1, {}, 2},
                      PlaceCase{"WrapsAroundToTheFirst", {2, 5, 5}, 3, {}, 1},
                      PlaceCase{"SkipsFullOnesInOrder", {5, 5, 4}, 1, {}, 3},
                      PlaceCase{"EmptyCategory", {5, 0}, 1, {}, 2},
                      PlaceCase{"OwnCategoryRemovedElsewhere", {4}, 3, {}, 1},
                      // A note's file alone beyond the count (the other computer kept
                      // only that one) is listed as a note, and the version takes the
                      // number after it.
                      PlaceCase{"TextBeyondTheCount", {3, 1}, 1, {"Pad1.3"}, 1, 4},
                      PlaceCase{"AttributesBeyondTheCount", {3}, 1, {"1.3"}, 1, 4},
                      PlaceCase{"EveryCategoryFull", {5, 5, 5}, 2, {}, 0},
                      PlaceCase{"TheOnlyCategoryFull", {5}, 1, {}, 0}),
    [](const ::testing::TestParamInfo<PlaceCase>& param) { return std::string(param.param.name); });

struct TitleCase {
    const char* name;
    std::string caption;
    std::string from;
    std::string title;
};

class KeptVersionTitles : public OtherVersionTest,
                          public ::testing::WithParamInterface<TitleCase> {};

// The title is checked as computed and then as stored, since the title file and the caption record
// each have to hold it in full.
TEST_P(KeptVersionTitles, FitTheTitleAndCaptionRecords) {
    const TitleCase& c = GetParam();
    EXPECT_EQ(KeptVersionTitle(c.caption, c.from), c.title);
    writeCategories({1});
    OtherVersion other = version({1, 0});
    other.records.caption = c.caption;
    const KeptVersion kept = KeepOtherVersion(other, c.from);
    // Stops the test on failure, because the reads below would look at a note that is not there.
    ASSERT_EQ(kept.note, (NoteId{1, 1}));
    EXPECT_EQ(kept.title, c.title);
    EXPECT_EQ(ReadNoteTitle({1, 1}), c.title);
    EXPECT_EQ(ReadNoteAttribute({1, 1}, NoteRecord::PadCaption), c.title);
}

// The suffix " (other version)" is 16 characters, so 98 - 16 = 82 remain for the caption; the
// accented one keeps 45 + 2 + 35. In UTF-8, 26 characters of three bytes and the suffix make 94
// bytes, and a 27th would make 97, over the 95 allowed. When the suffix alone is too long, the
// joined title is cut at 98: ten characters of "Shopping (" and 88 of the rest.
INSTANTIATE_TEST_SUITE_P(
    Titles, KeptVersionTitles,
    ::testing::Values(
        TitleCase{"Plain", "Shopping", kFromOtherComputer, "Shopping (other version)"},
        TitleCase{"ConflictCopy", "Shopping", kFromConflictCopy, "Shopping (conflict copy)"},
        TitleCase{"Empty", "", kFromOtherComputer, "Untitled Jotlet (other version)"},
        // 98 characters in all: the caption is cut, the suffix stays whole.
        TitleCase{"LongCaption", std::string(95, 'x'), kFromOtherComputer,
                  std::string(82, 'x') + " (other version)"},
        // Counted in the characters stored, one byte each, not in UTF-8 bytes.
        TitleCase{
            "AccentedCaption", std::string(45, 'x') + "\xC3\xA9\xC3\xA9" + std::string(60, 'y'),
            kFromOtherComputer,
            std::string(45, 'x') + "\xC3\xA9\xC3\xA9" + std::string(35, 'y') + " (other version)"},
        // Stored as UTF-8 after its mark: 95 bytes for the title and suffix,
        // cut between two characters.
        TitleCase{"CharacterWindows1252CannotHold", "Plan \xF0\x9F\x98\x80", kFromOtherComputer,
                  "Plan \xF0\x9F\x98\x80 (other version)"},
        TitleCase{"CutInUtf8", repeated("\xE4\xB8\xAD", 40), kFromOtherComputer,
                  repeated("\xE4\xB8\xAD", 26) + " (other version)"},
        TitleCase{"SuffixAlone", "Shopping", std::string(120, 'f'),
                  "Shopping (" + std::string(88, 'f')}),
    [](const ::testing::TestParamInfo<TitleCase>& param) { return std::string(param.param.name); });

TEST_F(OtherVersionTest, AKeptFileNeverReplacesAnotherAndIsWrittenOnce) {
    // The one category is full, which sends every version in this test to a file.
    writeCategories({5});
    std::filesystem::create_directory(path("Kept Jotlets"));
    writeText("Kept Jotlets/Shopping (other version).txt", "what a person wrote");

    // The plain name is taken by a file with other contents, so a number goes in before the
    // extension.
    const KeptVersion first = KeepOtherVersion(version({1, 0}), kFromOtherComputer);
    EXPECT_EQ(first.keptFile, path("Kept Jotlets/Shopping (other version) (2).txt").string());
    EXPECT_EQ(textOf("Kept Jotlets/Shopping (other version).txt"), "what a person wrote");
    EXPECT_EQ(textOf("Kept Jotlets/Shopping (other version) (2).txt"), "milk\r\neggs");

    // The same version again (a second computer, or a repeat after a kill) is
    // the one kept already.
    const auto before = files();
    // Recognised by its contents: the first file differs, the one numbered (2) holds the same
    // text, so its path is returned and nothing is written.
    EXPECT_EQ(KeepOtherVersion(version({1, 0}), kFromOtherComputer).keptFile, first.keptFile);
    EXPECT_EQ(files(), before);

    // This text matches neither existing file, so the next free number is used.
    OtherVersion changed = version({1, 0});
    changed.text = "milk\r\neggs\r\nbread";
    EXPECT_EQ(KeepOtherVersion(changed, kFromOtherComputer).keptFile,
              path("Kept Jotlets/Shopping (other version) (3).txt").string());
}

struct FileNameCase {
    const char* name;
    std::string caption;
    std::string file; // in Kept Jotlets
};

class KeptFileNames : public OtherVersionTest,
                      public ::testing::WithParamInterface<FileNameCase> {};

TEST_P(KeptFileNames, StayInTheKeptFolder) {
    const FileNameCase& c = GetParam();
    // A full category again, as file names matter only when no note can be stored.
    writeCategories({5});
    OtherVersion other = version({1, 0});
    other.records.caption = c.caption;
    const KeptVersion kept = KeepOtherVersion(other, kFromOtherComputer);
    EXPECT_EQ(kept.keptFile, (path("Kept Jotlets") / c.file).string());
    EXPECT_EQ(textOf("Kept Jotlets/" + c.file), "milk\r\neggs");
    // A single entry also shows that no part of the caption was taken as a folder and no temporary
    // file was left.
    EXPECT_EQ(folderEntries(path("Kept Jotlets")), std::vector<std::string>{c.file});
}

// Slashes and control characters each become an underscore, and a name that starts with a dot gets
// one in front. "../../etc/passwd" thus becomes ".._.._etc_passwd" and then "_.._.._etc_passwd", a
// plain name inside the folder.
INSTANTIATE_TEST_SUITE_P(
    Names, KeptFileNames,
    ::testing::Values(FileNameCase{"Slashes", "../../etc/passwd",
                                   "_.._.._etc_passwd (other version).txt"},
                      FileNameCase{"Hidden", ".profile", "_.profile (other version).txt"},
                      FileNameCase{"ControlCharacters", "a\tb\x01", "a_b_ (other version).txt"},
                      // 81 euro signs of three UTF-8 bytes each and the suffix: cut to the 66
                      // that fit 200 bytes, at a character's start.
                      FileNameCase{"LongInUtf8",
                                   [] {
                                       std::string s;
                                       for (int i = 0; i < 95; ++i)
                                           s += "\xE2\x82\xAC";
                                       return s;
                                   }(),
                                   [] {
                                       std::string s;
                                       // 66 signs take 198 bytes and a 67th would make 201. The
                                       // cut removes the suffix altogether, and the extension is
                                       // added after it, outside the 200.
                                       for (int i = 0; i < 66; ++i)
                                           s += "\xE2\x82\xAC";
                                       return s + ".txt";
                                   }()}),
    [](const ::testing::TestParamInfo<FileNameCase>& param) {
        return std::string(param.param.name);
    });

TEST_F(OtherVersionTest, ANoteTheStoreRefusesGoesToTheNextCategoryOrAFile) {
    writeCategories({2, 1});
    // Something in the way of category 1's title file.
    std::filesystem::remove(path("Category.1"));
    // A folder with something in it can be neither overwritten nor simply deleted as a file could,
    // so the title of a new note cannot be stored in category 1 although it has room.
    std::filesystem::create_directories(path("Category.1") / "keep");
    EXPECT_EQ(KeepOtherVersion(version({1, 0}), kFromOtherComputer).note, (NoteId{2, 1}));

    // Category 2 now holds two notes, the second being the version just kept. Blocking its title
    // file as well leaves the kept folder as the last resort.
    std::filesystem::remove(path("Category.2"));
    std::filesystem::create_directories(path("Category.2") / "keep");
    const KeptVersion kept = KeepOtherVersion(version({1, 0}), kFromOtherComputer);
    EXPECT_FALSE(kept.note);
    EXPECT_EQ(textOf("Kept Jotlets/Shopping (other version).txt"), "milk\r\neggs");
    // The refused attempts must not have raised a count: category 1 still has its two notes, and
    // category 2 its first note and the earlier version.
    EXPECT_EQ(ReadNoteCount(1), 2);
    EXPECT_EQ(ReadNoteCount(2), 2);
}

TEST_F(OtherVersionTest, AVersionThatCannotBeKeptAtAllFailsAndWritesNothing) {
    writeCategories({5, 5});
    // Both ways out are closed: the categories are full, and no folder can be made under a name a
    // file holds.
    writeText("Kept Jotlets", "a file where the folder would be");
    const auto before = files();
    // The caller learns by the exception that the version is stored nowhere, and the equal
    // snapshots show that no half-made note or file stays behind.
    EXPECT_THROW(KeepOtherVersion(version({1, 0}), kFromOtherComputer), StoreError);
    EXPECT_EQ(files(), before);
}

} // namespace
