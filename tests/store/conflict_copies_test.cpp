/*
 * Checks how the copies that sync engines set aside on a clash are recognized by name and brought
 * back into the store. Two parameterized suites give ParseConflictCopyName fixed names and each
 * pairing of an engine's pattern with a store file, and expect the original name and the clash's
 * tag. The other tests lay out a folder with the SyncedStoreTest writers, call
 * BringInConflictCopies and compare its report with what listed() shows. Several call it again to
 * prove that the first call left nothing to do.
 */
#include "synced_store.h"

#include "store/conflict_copies.h"
#include "store/note_files.h"

#include <cctype>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

using namespace store;

namespace {

// Syncthing's stamp of one clash, and Nextcloud's.
const std::string kClash = "sync-conflict-20240105-102233-ABCDEF7";
// Shares neither day, time nor device with kClash, so files with these two tags must not be
// paired.
const std::string kOtherClash = "sync-conflict-20240106-090000-QRSTUV2";
// The same clash's next file, set aside a second later.
const std::string kClashASecondLater = "sync-conflict-20240105-102234-ABCDEF7";
// The tag is the words without their brackets; names built from it add " (" and ")" themselves.
const std::string kNextcloudClash = "conflicted copy 2024-01-05 102233";

// Syncthing's name for its copy of `base` + `ext`.
std::string syncthing(const std::string& base, const std::string& ext,
                      const std::string& clash = kClash) {
    // The words go before the last dot, so "Pad1" and ".3" give
    // "Pad1.sync-conflict-20240105-102233-ABCDEF7.3" and the note number stays the extension.
    return base + "." + clash + ext;
}

struct NameCase {
    const char* name;
    std::string file;
    // Empty when the name must not be taken for a conflict copy.
    std::optional<ConflictCopyName> copy;
};

class ConflictCopyNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(ConflictCopyNames, AreReadAsTheEnginesWriteThem) {
    const NameCase& c = GetParam();
    const auto copy = ParseConflictCopyName(c.file);
    // Stops the test on a mismatch: past this line a parsed copy means an expected one too, so
    // c.copy can be dereferenced below.
    ASSERT_EQ(copy.has_value(), c.copy.has_value()) << c.file;
    if (copy) {
        EXPECT_EQ(copy->original, c.copy->original);
        EXPECT_EQ(copy->tag, c.copy->tag);
    }
}

// The expected result for an accepted name; the tag defaults to kClash because most accepted names
// here carry it.
ConflictCopyName of(const char* original, const std::string& tag = kClash) {
    return {original, tag};
}

// The rejected names each stray from an accepted one in a small way: "2024015" has seven digits
// where a date has eight, note numbers end at 4, and "03" is not how the store writes 3. Accepting
// such a name would let the store consume a file that is not its own.
INSTANTIATE_TEST_SUITE_P(
    Names, ConflictCopyNames,
    ::testing::Values(
        NameCase{"NoteText", "Pad1.sync-conflict-20240105-102233-ABCDEF7.3", of("Pad1.3")},
        NameCase{"NoteAttributes", "2.sync-conflict-20240105-102233-ABCDEF7.0", of("2.0")},
        NameCase{"Counts", "Category.sync-conflict-20240105-102233-ABCDEF7.itm",
                 of("Category.itm")},
        NameCase{"CategoryTitles", "Category.sync-conflict-20240105-102233-ABCDEF7.Ino",
                 of("Category.Ino")},
        NameCase{"NoteTitles", "Category.sync-conflict-20240105-102233-ABCDEF7.3",
                 of("Category.3")},
        NameCase{"Settings", "CC.sync-conflict-20240105-102233-ABCDEF7.pos", of("CC.pos")},
        NameCase{"OlderSyncthingWithoutDevice", "Pad3.sync-conflict-20240105-102233.4",
                 of("Pad3.4", "sync-conflict-20240105-102233")},
        NameCase{"Nextcloud", "Pad1 (conflicted copy 2024-01-05 102233).3",
                 of("Pad1.3", kNextcloudClash)},
        NameCase{"NextcloudWithUser", "Category (conflicted copy alice 2024-01-05 102233).itm",
                 of("Category.itm", "conflicted copy alice 2024-01-05 102233")},
        NameCase{"TheStoreFileItself", "Pad1.3", std::nullopt},
        NameCase{"ShortDate", "Pad1.sync-conflict-2024015-102233-ABCDEF7.3", std::nullopt},
        NameCase{"LowerCaseDevice", "Pad1.sync-conflict-20240105-102233-abcdef7.3", std::nullopt},
        NameCase{"NoCategoryNine", "Pad9.sync-conflict-20240105-102233-ABCDEF7.3", std::nullopt},
        NameCase{"NoSixthNote", "Pad1.sync-conflict-20240105-102233-ABCDEF7.5", std::nullopt},
        NameCase{"LeadingZero", "Pad1.sync-conflict-20240105-102233-ABCDEF7.03", std::nullopt},
        NameCase{"UnfinishedSave", "Pad1.sync-conflict-20240105-102233-ABCDEF7.3.saving",
                 std::nullopt},
        NameCase{"TheLockIsNoNote", "Dederuv.sync-conflict-20240105-102233-ABCDEF7.lock",
                 std::nullopt},
        NameCase{"TheJournalIsLeftAlone", "Category.sync-conflict-20240105-102233-ABCDEF7.jnl",
                 std::nullopt},
        NameCase{"SomeoneElsesFile", "notes.sync-conflict-20240105-102233-ABCDEF7.txt",
                 std::nullopt},
        NameCase{"NextcloudUnclosed", "Pad1 (conflicted copy 2024-01-05.3", std::nullopt},
        NameCase{"DropboxWithoutDate", "Pad3 (machine-b's conflicted copy).0", std::nullopt},
        NameCase{"DropboxShortDate", "Pad3 (machine-b's conflicted copy 2027-1-04).0",
                 std::nullopt},
        NameCase{"DropboxWithoutComputer", "Pad3 ('s conflicted copy 2027-01-04).0", std::nullopt},
        NameCase{"DropboxCounterNotANumber", "Pad3 (b's conflicted copy 2027-01-04 (x)).0",
                 std::nullopt},
        NameCase{"OwnCloudShortTime", "Pad2_conflict-20270104-1015.2", std::nullopt},
        NameCase{"OwnCloudWithoutBase", "_conflict-20270104-101500.2", std::nullopt},
        NameCase{"TheEnginesWordsAfterTheExtension", "Pad2.2_conflict-20270104-101500",
                 std::nullopt}),
    [](const ::testing::TestParamInfo<NameCase>& param) { return std::string(param.param.name); });

// Each engine's name for its copy of each kind of store file: the engine puts its
// words between the name's last dot and what comes before it.
struct EngineName {
    const char* engine;
    // `ext` comes with its dot, so `base` + `ext` is the plain store name the parser has to give
    // back.
    std::function<std::string(const std::string& base, const std::string& ext)> name;
    std::string tag;
};

// Must stay below kClash and kNextcloudClash: the tags are copied from them when this list is
// initialized, and objects in one source file are initialized in the order of their definitions.
const std::vector<EngineName> kEngines = {
    {"Syncthing", [](auto& b, auto& e) { return b + "." + kClash + e; }, kClash},
    {"OlderSyncthing", [](auto& b, auto& e) { return b + ".sync-conflict-20270104-101500" + e; },
     "sync-conflict-20270104-101500"},
    {"Nextcloud", [](auto& b, auto& e) { return b + " (" + kNextcloudClash + ")" + e; },
     kNextcloudClash},
    {"NextcloudWithUser",
     [](auto& b, auto& e) { return b + " (conflicted copy alice 2027-01-04 101500)" + e; },
     "conflicted copy alice 2027-01-04 101500"},
    {"OlderOwnCloud", [](auto& b, auto& e) { return b + "_conflict-20270104-101500" + e; },
     "conflict-20270104-101500"},
    {"Dropbox",
     [](auto& b, auto& e) { return b + " (machine-b's conflicted copy 2027-01-04)" + e; },
     "machine-b's conflicted copy 2027-01-04"},
    {"DropboxSecondOfTheDay",
     [](auto& b, auto& e) { return b + " (machine-b's conflicted copy 2027-01-04 (1))" + e; },
     "machine-b's conflicted copy 2027-01-04 (1)"},
    {"DropboxComputerWithBrackets",
     [](auto& b, auto& e) { return b + " (Bob's PC (2)'s conflicted copy 2027-01-04)" + e; },
     "Bob's PC (2)'s conflicted copy 2027-01-04"},
};

// Base and extension of one file of each kind.
const std::vector<std::pair<std::string, std::string>> kStoreFiles = {
    {"Pad2", ".3"},       {"1", ".0"},        {"Category", ".itm"},
    {"Category", ".Ino"}, {"Category", ".2"}, {"CC", ".pos"},
};

// Combine pairs the 8 engine patterns with the 6 store files, which makes 48 tests; a new entry in
// either list is tested against the whole of the other.
class EngineNames
    : public ::testing::TestWithParam<std::tuple<EngineName, std::pair<std::string, std::string>>> {
};

// For Dropbox and "Pad2", ".3" the name is "Pad2 (machine-b's conflicted copy 2027-01-04).3"; the
// parser must split it into the original "Pad2.3" and the tag "machine-b's conflicted copy
// 2027-01-04".
TEST_P(EngineNames, NameTheStoreFileAndTheClash) {
    const auto& [engine, file] = GetParam();
    const std::string name = engine.name(file.first, file.second);
    const auto copy = ParseConflictCopyName(name);
    ASSERT_TRUE(copy) << name;
    EXPECT_EQ(copy->original, file.first + file.second) << name;
    EXPECT_EQ(copy->tag, engine.tag) << name;

    // The same words around a name that is no store file's, or with a further
    // extension after the engine's, leave the file alone.
    EXPECT_FALSE(ParseConflictCopyName(engine.name("notes", ".txt"))) << name;
    EXPECT_FALSE(ParseConflictCopyName(engine.name(file.first, file.second + ".saving"))) << name;
    // Here the words follow the whole name, as in "Pad2.3.sync-conflict-20240105-102233-ABCDEF7",
    // so no extension is left after them to complete a store name.
    EXPECT_FALSE(ParseConflictCopyName(engine.name(file.first + file.second, ""))) << name;
}

INSTANTIATE_TEST_SUITE_P(EachEngineEachFile, EngineNames,
                         ::testing::Combine(::testing::ValuesIn(kEngines),
                                            ::testing::ValuesIn(kStoreFiles)),
                         [](const auto& param) {
                             std::string file =
                                 std::get<1>(param.param).first + std::get<1>(param.param).second;
                             // GoogleTest allows only letters, digits and underscores in a
                             // parameter's name, so "Pad2.3" becomes "Pad2_3". The cast matters
                             // because isalnum is undefined for a negative char.
                             for (char& c : file)
                                 c = std::isalnum((unsigned char)c) ? c : '_';
                             return std::string(std::get<0>(param.param).engine) + "_" + file;
                         });

// What the folder holds before a call, and what the Control Center lists after.
struct CopiesCase {
    const char* name;
    // Runs outside the fixture class, so the writers it calls must be public and const in
    // SyncedStoreTest.
    std::function<void(const SyncedStoreTest&)> make;
    // The expected listed(): "title=text" for each note, commas between notes, " | " between
    // categories, and " files:" before files that are kept beside the notes.
    const char* listed;
    // Titles the call must report as kept, in the order of its report; empty when the copies held
    // nothing new.
    std::vector<std::string> keptTitles;
};

class ConflictCopiesCases : public SyncedStoreTest,
                            public ::testing::WithParamInterface<CopiesCase> {};

// Compares report and folder separately, since a text could be stored without being told or told
// without being stored. The second call must then find nothing: a copy left in the folder after
// its text was stored could be added again by each later call.
TEST_P(ConflictCopiesCases, ListEveryTextOnceAndLeaveNoCopy) {
    const CopiesCase& c = GetParam();
    c.make(*this);
    const std::vector<KeptVersion> kept = BringInConflictCopies().kept;
    std::vector<std::string> titles;
    for (const KeptVersion& k : kept)
        titles.push_back(k.title);
    EXPECT_EQ(titles, c.keptTitles);
    EXPECT_EQ(listed(), c.listed);

    // Each copy is brought in once.
    const auto listedOnce = files();
    EXPECT_TRUE(BringInConflictCopies().empty());
    EXPECT_EQ(files(), listedOnce);
}

INSTANTIATE_TEST_SUITE_P(
    Copies, ConflictCopiesCases,
    ::testing::Values(
        CopiesCase{"TextThisNoteHolds",
                   [](const SyncedStoreTest& folder) {
                       // writeListed takes the number of notes per category and names them by
                       // letter and number: {2} gives a0 and a1, and a second category would start
                       // at b0.
                       folder.writeListed({2});
                       folder.writeNoteText(syncthing("Pad1", ".1"), "a1 text");
                       folder.writeAttributes(syncthing("1", ".1"), "a1");
                   },
                   "a0=a0 text,a1=a1 text",
                   {}},
        CopiesCase{"TextAnotherNoteHolds",
                   [](const SyncedStoreTest& folder) {
                       folder.writeListed({2, 1});
                       // The copy is named after note 0 of category 1 but holds the text of b0 in
                       // category 2, so the search for an equal text has to cover the other
                       // categories too.
                       folder.writeNoteText(syncthing("Pad1", ".0"), "b0 text");
                   },
                   "a0=a0 text,a1=a1 text | b0=b0 text",
                   {}},
        CopiesCase{"OlderTextWithItsAttributes",
                   [](const SyncedStoreTest& folder) {
                       folder.writeListed({2});
                       folder.writeNoteText(syncthing("Pad1", ".1"), "a1 as it was");
                       // The attribute copy has the same tag as the text copy, so the kept note
                       // takes its title, "a1 then", and needs no "(conflict copy)" to tell it
                       // from a1.
                       folder.writeAttributes(syncthing("1", ".1"), "a1 then");
                   },
                   "a0=a0 text,a1=a1 text,a1 then=a1 as it was",
                   {"a1 then"}},
        // Stored as UTF-8 after the mark: the kept note reads as the copy did.
        CopiesCase{"OlderTextInUtf8WithItsAttributes",
                   [](const SyncedStoreTest& folder) {
                       folder.writeListed({2});
                       // EF BB BF is the UTF-8 mark, which must not show up in the listed text or
                       // title. The last character takes four bytes, so a conversion limited to
                       // shorter sequences would fail here.
                       folder.writeNoteText(syncthing("Pad1", ".1"),
                                            "\xEF\xBB\xBF\xCE\xB1\xCE\xB2 \xF0\x9F\x98\x80");
                       folder.writeAttributes(syncthing("1", ".1"),
                                              "\xEF\xBB\xBF\xE6\x97\xA5\xE6\x9C\xAC");
                   },
                   "a0=a0 text,a1=a1 text,\xE6\x97\xA5\xE6\x9C\xAC="
                   "\xCE\xB1\xCE\xB2 \xF0\x9F\x98\x80",
                   {"\xE6\x97\xA5\xE6\x9C\xAC"}},
        CopiesCase{"AttributesOfAnotherClashAreNotTaken",
                   [](const SyncedStoreTest& folder) {
                       folder.writeListed({2});
                       folder.writeNoteText(syncthing("Pad1", ".1"), "a1 as it was");
                       // Without attributes of its own clash, the text copy falls back on the
                       // title of the note it was made from, plus "(conflict copy)". The attribute
                       // copy has no text of its own, so its title is kept with the note's present
                       // text.
                       folder.writeAttributes(syncthing("1", ".1", kOtherClash), "a1 other");
                   },
                   // The other clash's attribute file retitled the note: both titles stay.
                   "a0=a0 text,a1=a1 text,a1 (conflict copy)=a1 as it was,"
                   "a1 other (conflict copy)=a1 text",
                   {"a1 (conflict copy)", "a1 other (conflict copy)"}},
        CopiesCase{"NextcloudCopy",
                   [](const SyncedStoreTest& folder) {
                       folder.writeListed({1});
                       // Written out by hand because syncthing() puts a dot before the tag, where
                       // this engine uses a space and brackets.
                       folder.writeNoteText("Pad1 (" + kNextcloudClash + ").0", "a0 there");
                       folder.writeAttributes("1 (" + kNextcloudClash + ").0", "a0 there");
                   },
                   "a0=a0 text,a0 there=a0 there",
                   {"a0 there"}},
        CopiesCase{"ANoteDeletedHereEditedThere",
                   [](const SyncedStoreTest& folder) {
                       folder.writeListed({1});
                       // The store lists only note 0, so note 3 has neither a title nor attributes
                       // to name the copy after. The text must still come in, under the untitled
                       // name.
                       folder.writeNoteText(syncthing("Pad1", ".3"), "edited there");
                   },
                   "a0=a0 text,Untitled Jotlet (conflict copy)=edited there",
                   {"Untitled Jotlet (conflict copy)"}},
        CopiesCase{"OneTextFromTwoClashesIsKeptOnce",
                   [](const SyncedStoreTest& folder) {
                       folder.writeListed({1});
                       folder.writeNoteText(syncthing("Pad1", ".0"), "a0 then");
                       // The first copy differs from every listed note and is kept; the second
                       // must then be compared with what this same call has just added, or "a0
                       // then" would be listed twice.
                       folder.writeNoteText(syncthing("Pad1", ".0", kOtherClash), "a0 then");
                   },
                   "a0=a0 text,a0 (conflict copy)=a0 then",
                   {"a0 (conflict copy)"}},
        CopiesCase{"AFullCategoryKeepsItInTheNext",
                   [](const SyncedStoreTest& folder) {
                       // Five notes fill category 1. Category 2 exists but is empty, so the kept
                       // note becomes its first.
                       folder.writeListed({5, 0});
                       folder.writeNoteText(syncthing("Pad1", ".4"), "a4 then");
                   },
                   "a0=a0 text,a1=a1 text,a2=a2 text,a3=a3 text,a4=a4 text | "
                   "a4 (conflict copy)=a4 then",
                   {"a4 (conflict copy)"}},
        CopiesCase{"NoRoomAnywhereKeepsAFile",
                   [](const SyncedStoreTest& folder) {
                       // The only category is full and none is created for the copy, so the text
                       // goes into a file named after its title. It is reported like a kept note.
                       folder.writeListed({5});
                       folder.writeNoteText(syncthing("Pad1", ".4"), "a4 then");
                   },
                   "a0=a0 text,a1=a1 text,a2=a2 text,a3=a3 text,a4=a4 text files: Kept "
                   "Jotlets Kept Jotlets/a4 (conflict copy).txt",
                   {"a4 (conflict copy)"}},
        CopiesCase{"IndexAndSettingsCopiesHoldNoText",
                   [](const SyncedStoreTest& folder) {
                       folder.writeListed({2});
                       // The copies disagree with the store on purpose: a count of 1 against 2,
                       // and "x" against the real titles. Neither may reach the list, and the
                       // copies must be gone afterwards, as the second call checks through its
                       // empty report.
                       folder.writeCounts({1}, syncthing("Category", ".itm"));
                       folder.writeTitles(1, {"x"}, syncthing("Category", ".1"));
                       folder.writeTitles(1, {"x"}, syncthing("Category", ".Ino"));
                       folder.writeTitles(1, {"x"}, "CC (" + kNextcloudClash + ").pos");
                   },
                   "a0=a0 text,a1=a1 text",
                   {}},
        // Both computers wrote a note 2 while apart. Its title entry came from
        // one (x2), its files and the count from the other (y2); x2's files
        // and title file are the engine's copies.
        CopiesCase{"BothAddedANoteAtOneNumber",
                   [](const SyncedStoreTest& folder) {
                       folder.writeListed({2});
                       folder.writeCounts({3});
                       folder.writeTitles(1, {"a0", "a1", "x2"});
                       // The note's files decide over the title entry: place 2 is listed as y2
                       // although the title list says x2. The copies of x2 share one tag, so it
                       // comes back with its own title and text in the next place.
                       folder.writeNote({1, 2}, "y2");
                       folder.writeNoteText(syncthing("Pad1", ".2"), "x2 text");
                       folder.writeAttributes(syncthing("1", ".2"), "x2");
                       folder.writeTitles(1, {"a0", "a1", "y2"}, syncthing("Category", ".1"));
                       folder.writeCounts({3}, syncthing("Category", ".itm"));
                   },
                   "a0=a0 text,a1=a1 text,y2=y2 text,x2=x2 text",
                   {"x2"}},
        // Both computers wrote a note 1; the engine set the other's two files
        // aside a second apart.
        CopiesCase{"TheTwoFilesOfOneNoteSetAsideAMomentApart",
                   [](const SyncedStoreTest& folder) {
                       folder.writeListed({2});
                       folder.writeTitles(1, {"a0", "y1"});
                       folder.writeNote({1, 1}, "y1");
                       folder.writeNoteText(syncthing("Pad1", ".1"), "x1 text");
                       // The tags differ only by one second, 102233 against 102234, and still
                       // count as one clash. If they did not, x1's text would lose its title and a
                       // second note would pair the title x1 with y1's text.
                       folder.writeAttributes(syncthing("1", ".1", kClashASecondLater), "x1");
                   },
                   "a0=a0 text,y1=y1 text,x1=x1 text",
                   {"x1"}},
        // A retitle writes the title list alone; both computers retitled the
        // note while its window was closed. Both titles stay, each a note.
        CopiesCase{"ANoteRetitledOnBothWhileClosed",
                   [](const SyncedStoreTest& folder) {
                       folder.writeListed({2});
                       folder.writeTitles(1, {"a0", "Plum cake"});
                       // No text is set aside here, only a title. The kept note therefore repeats
                       // "a1 text", although an equal text is otherwise a reason to drop a copy.
                       folder.writeTitles(1, {"a0", "Plum tart"}, syncthing("Category", ".1"));
                   },
                   "a0=a0 text,Plum cake=a1 text,Plum tart (conflict copy)=a1 text",
                   {"Plum tart (conflict copy)"}},
        // One added a note 2 and a note 3, the other a note 2 only, whose count
        // won: note 3 lies beyond it.
        CopiesCase{"OneAddedMoreThanTheOther",
                   [](const SyncedStoreTest& folder) {
                       folder.writeListed({2});
                       folder.writeCounts({3});
                       folder.writeTitles(1, {"a0", "a1", "x2"});
                       folder.writeNote({1, 2}, "x2");
                       // The count of 3 covers notes 0 to 2, so y3's files are in the folder but
                       // unlisted. They must be listed where they are, at 3, before y2 is placed;
                       // y2 then takes 4, the last place. Putting y2 at 3 would overwrite y3. Only
                       // y2 came from a copy, so only y2 is reported.
                       folder.writeNote({1, 3}, "y3");
                       folder.writeNoteText(syncthing("Pad1", ".2"), "y2 text");
                       folder.writeAttributes(syncthing("1", ".2"), "y2");
                       folder.writeCounts({4}, syncthing("Category", ".itm"));
                   },
                   "a0=a0 text,a1=a1 text,x2=x2 text,y3=y3 text,y2=y2 text",
                   {"y2"}}),
    [](const ::testing::TestParamInfo<CopiesCase>& param) {
        return std::string(param.param.name);
    });

// Plants was typed into on one computer while the other deleted the note before
// it: the typing landed in Plants' old file, now Books', and the engine set one of
// the two texts aside. Whichever it kept, each note ends with its own text.
TEST_F(SyncedStoreTest, TypingOnANoteADeleteThereMovedGoesBackIntoIt) {
    // Both outcomes run in one test, so the folder is emptied at the start of each round; files
    // from the first would otherwise mix with those of the second.
    for (const bool typingWon : {true, false}) {
        SCOPED_TRACE(typingWon ? "the typing won" : "the moved text won");
        for (const auto& entry : std::filesystem::directory_iterator(m_folder))
            std::filesystem::remove_all(entry.path());
        writeCounts({2});
        writeTitles(1, {"Plants", "Books"});
        writeNote({1, 0}, "Plants");
        writeAttributes("1.1", "Books");
        // The attributes at 1.1 say Books in both rounds, while the text there is Books' own or
        // the typing meant for Plants. The copy below holds whichever of the two this file does
        // not.
        writeNoteText("Pad1.1", typingWon ? "Plants text watered" : "Books text");
        writeNoteText(syncthing("Pad1", ".1"), typingWon ? "Books text" : "Plants text watered");

        const BroughtInCopies brought = BringInConflictCopies();
        // The typing replaces the text of Plants instead of becoming a third note, so it is
        // reported under typingPutBack and not as kept.
        EXPECT_TRUE(brought.kept.empty());
        EXPECT_EQ(brought.typingPutBack, std::vector<std::string>{"Plants"});
        EXPECT_EQ(listed(), "Plants=Plants text watered,Books=Books text");
        EXPECT_TRUE(BringInConflictCopies().empty());
    }
}

// One computer removed the empty category 2, moving Home down into its place,
// while the other wrote Fresh into it. Fresh met Home's first note at 2.0 and
// the engine kept Fresh there. Home's notes keep their places (its title list
// lists Bills as the folder holds it); Fresh goes after them, and is told.
TEST_F(SyncedStoreTest, ANoteWrittenIntoACategoryRemovedThereGoesAfterTheNotesThatTookItsPlace) {
    writeCounts({1, 2});
    writeNote({1, 0}, "Plans");
    writeTitles(1, {"Plans"});
    writeNote({2, 0}, "Fresh");
    writeNote({2, 1}, "Bills");
    // The folder's title list has no entry for Bills, although the count is 2 and the files of 2.1
    // exist. The copy of the list written below names both Plants and Bills.
    writeTitles(2, {"Fresh"});
    writeAttributes(syncthing("2", ".0"), "Plants");
    writeNoteText(syncthing("Pad2", ".0"), "Plants text");
    writeTitles(2, {"Plants", "Bills"}, syncthing("Category", ".2", kClashASecondLater));

    const BroughtInCopies brought = BringInConflictCopies();
    // Stops the test here if the report is empty, before element 0 is read.
    ASSERT_EQ(brought.placedElsewhere.size(), 1u);
    EXPECT_EQ(brought.placedElsewhere[0].title, "Fresh");
    // Notes count from 0: Plants takes 2.0 back and Bills stays at 2.1, so the first place after
    // them is 2.
    EXPECT_EQ(brought.placedElsewhere[0].note, (NoteId{2, 2}));
    // Fresh is told once, as placed elsewhere, and the return of Plants to its own number is no
    // kept version.
    EXPECT_TRUE(brought.kept.empty());
    EXPECT_EQ(listed(), "Plans=Plans text | Plants=Plants text,Bills=Bills text,Fresh=Fresh text");
    EXPECT_TRUE(BringInConflictCopies().empty());
}

TEST_F(SyncedStoreTest, AFolderWithoutCopiesIsLeftAsItIs) {
    writeListed({3, 1});
    // Files a person or another program put there, some looking like copies.
    writeNoteText("notes.sync-conflict-20240105-102233-ABCDEF7.txt", "mine");
    writeNoteText("Pad1.3.bak", "mine");
    writeNoteText("Dederuv.sync-conflict-20240105-102233-ABCDEF7.lock", "");
    // The name is a valid copy's name but belongs to a folder, so the name alone must not decide;
    // the entry has to be a file.
    std::filesystem::create_directory(path(syncthing("Pad1", ".0")));
    const auto before = files();
    EXPECT_TRUE(BringInConflictCopies().empty());
    EXPECT_EQ(files(), before);
}

TEST_F(SyncedStoreTest, ACopyThatCannotBeKeptStaysWithItsAttributes) {
    writeListed({5});
    // A plain file with this name keeps the folder from being created. With category 1 full as
    // well, the copy can become neither a note nor a file.
    writeNoteText("Kept Jotlets", "a file where the folder would be");
    writeNoteText(syncthing("Pad1", ".4"), "a4 then");
    writeAttributes(syncthing("1", ".4"), "a4 then");
    writeCounts({5}, syncthing("Category", ".itm"));
    // Nothing was stored, so nothing may be reported. The text copy and its attributes must both
    // stay, because a later call needs the pair to restore the title.
    EXPECT_TRUE(BringInConflictCopies().empty());
    EXPECT_TRUE(exists(syncthing("Pad1", ".4")));
    EXPECT_TRUE(exists(syncthing("1", ".4")));
    // A copy of the counts holds no text, so it goes even while the note's copies have to wait.
    EXPECT_FALSE(exists(syncthing("Category", ".itm")));

    // Once there is room, it comes in with its own attributes.
    std::filesystem::remove(path("Kept Jotlets"));
    // Category 1 is still full; the room gained is the name of the folder for kept files.
    const auto kept = BringInConflictCopies().kept;
    ASSERT_EQ(kept.size(), 1u);
    // The title comes from the attribute copy. Had the first call removed that file, this would be
    // "a4 (conflict copy)".
    EXPECT_EQ(kept[0].title, "a4 then");
    EXPECT_FALSE(exists(syncthing("Pad1", ".4")));
    EXPECT_FALSE(exists(syncthing("1", ".4")));
}

} // namespace
