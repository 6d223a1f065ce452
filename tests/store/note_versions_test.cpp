/*
 * Checks how two diverged copies of a note are merged and how notes are found again after their
 * numbers changed. Most tests work in memory: sample() gives the records, compose() turns them and
 * a text into file bytes, and the merge, the parser or FindMovedNotes runs on those bytes. One
 * test uses the folder and shows that saving produces exactly the bytes compose() does, which ties
 * the in-memory cases to real files.
 */
#include "store_fixture.h"

#include "store/note_files.h"
#include "store/note_versions.h"

#include <functional>

using namespace store;

namespace {

// Returned by value, so a test can alter its copy freely. The tests below repeat these values as
// literals (120, 240, 3700, "Groceries", the status text), so a change here must be made there
// too.
NoteRecords sample() {
    return {.top = 120,
            .left = 240,
            .width = 3700,
            .height = 2800,
            .openFlag = kShowAgain,
            .backColor = 0x00FFFFFF,
            .foreColor = 0,
            .fontSize = 10,
            .caption = "Groceries",
            .fontName = "Sans",
            .statusText = "Created on 3/7/97"};
}

NoteFileBytes compose(const NoteRecords& records, const std::string& text) {
    return ComposeNoteFiles(records, std::string_view(text));
}

using Change = std::function<void(NoteRecords&, std::string&)>;
// Lets the loop call both edits of a row without asking whether there is one.
const Change kNothing = [](NoteRecords&, std::string&) {};

// One row: two edits that start from the same note, one made in the window here and one in the
// files by the other side, and the result expected from merging them.
struct MergeCase {
    const char* name;
    Change here;
    Change there;
    // What the merge must hold.
    std::int16_t top;
    std::string caption;
    std::string text;
    // True when the merged text came from the other side. The same typing on both sides leaves it
    // false, as there is nothing to take.
    bool textTaken;
    // True when both sides changed the text to different things; the merge then holds this side's
    // text and the caller is told of the clash.
    bool clash;
};

} // namespace

TEST(NoteMerge, EachSideKeepsWhatItAloneChangedRecordByRecord) {
    const auto moveHere = [](NoteRecords& r, std::string&) { r.top = 999; };
    const auto typeHere = [](NoteRecords&, std::string& t) { t = "milk, eggs"; };
    const auto typeThere = [](NoteRecords&, std::string& t) { t = "milk, bread"; };
    const auto retitleThere = [](NoteRecords& r, std::string&) { r.caption = "Shopping"; };
    const auto moveThere = [](NoteRecords& r, std::string&) { r.top = 555; };
    const MergeCase cases[] = {
        {"nothing anywhere", kNothing, kNothing, 120, "Groceries", "milk", false, false},
        {"typed there only", kNothing, typeThere, 120, "Groceries", "milk, bread", true, false},
        {"moved here, typed there", moveHere, typeThere, 999, "Groceries", "milk, bread", true,
         false},
        {"typed here, retitled there", typeHere, retitleThere, 120, "Shopping", "milk, eggs", false,
         false},
        {"typed on both sides", typeHere, typeThere, 120, "Groceries", "milk, eggs", false, true},
        {"the same typing on both", typeHere, typeHere, 120, "Groceries", "milk, eggs", false,
         false},
        {"moved on both: this side's place", moveHere, moveThere, 999, "Groceries", "milk", false,
         false},
    };
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.name);
        NoteRecords base = sample();
        std::string baseText = "milk";
        // The window's own rendering of the same note may differ from the file
        // in a record it never changed (a float rounded, a place in pixels):
        // only what changed since counts as this side's change.
        NoteFileBytes known = compose(base, baseText);
        NoteRecords shownRecords = base;
        // Set before shownThen is composed, so it is in both window renderings and cancels out.
        shownRecords.statusText = "as the window shows it";
        const NoteFileBytes shownThen = compose(shownRecords, baseText);
        std::string hereText = baseText;
        c.here(shownRecords, hereText);
        const NoteFileBytes shownNow = compose(shownRecords, hereText);
        NoteRecords thereRecords = base;
        std::string thereText = baseText;
        c.there(thereRecords, thereText);
        const NoteFileBytes onDisk = compose(thereRecords, thereText);

        // Two differences are at work: known to onDisk is the other side's change, shownThen to
        // shownNow is this side's. For "moved here, typed there" the first gives the text "milk,
        // bread" and the second moves top from 120 to 999, and the merge holds both.
        const NoteMerge merge = MergeNoteFiles(known, shownThen, shownNow, onDisk);
        const StoredNoteRecords merged = ParseNoteRecords(merge.merged.attributes);
        EXPECT_EQ(*merged.top, c.top);
        EXPECT_EQ(*merged.caption, c.caption);
        // Comparing the window with the file directly would count the window's own status text as
        // a change and write it over the stored one.
        EXPECT_EQ(merged.statusText, "Created on 3/7/97");
        EXPECT_EQ(ParseNoteText(merge.merged.text), c.text);
        EXPECT_EQ(merge.textTaken, c.textTaken);
        EXPECT_EQ(merge.textsClash, c.clash);
        // The bit set is indexed by record number. In this table the caption is edited by the
        // other side alone, so a caption other than "Groceries" means that record was taken from
        // there.
        EXPECT_EQ(merge.recordsTaken.test(std::size_t(NoteRecord::PadCaption.record)),
                  c.caption != "Groceries");
    }
}

TEST(NoteMerge, ParsingTheBytesReadsWhatTheFilesRead) {
    const NoteFileBytes bytes = compose(sample(), "line one\r\nline two");
    const StoredNoteRecords parsed = ParseNoteRecords(bytes.attributes);
    EXPECT_EQ(*parsed.width, 3700);
    EXPECT_EQ(*parsed.fontName, "Sans");
    EXPECT_FLOAT_EQ(*parsed.fontSize, 10.f);
    EXPECT_EQ(ParseNoteText(bytes.text), "line one\r\nline two");
    // A file cut short reads its missing records as zeros, as the file would.
    const StoredNoteRecords cut = ParseNoteRecords(bytes.attributes->substr(0, 25));
    // The first 25 bytes still hold the whole left record, while height and the caption lie beyond
    // the cut.
    EXPECT_EQ(*cut.left, 240);
    EXPECT_EQ(*cut.height, 0);
    EXPECT_EQ(*cut.caption, "");
    // No attribute bytes at all is a different case from a short file: the caption stays unset
    // instead of reading as an empty string.
    EXPECT_FALSE(ParseNoteRecords(std::nullopt).caption);
}

using NoteVersionsTest = StoreTest;

TEST_F(NoteVersionsTest, TheBytesReadAreTheBytesTheSaveWrote) {
    const NoteFileBytes written = SaveNoteFiles({1, 2}, sample(), std::string_view("milk"));
    EXPECT_EQ(ReadNoteFileBytes({1, 2}), written);
    EXPECT_EQ(written, compose(sample(), "milk"));
    // A note without files reads as a default value, not as an error.
    EXPECT_EQ(ReadNoteFileBytes({1, 3}), NoteFileBytes{});
    NoteFileBytes merged = written;
    // The line end closes the file and is not part of the text, so reading the note gives "bread"
    // without it.
    merged.text = "bread\r\n";
    WriteNoteFileBytes({1, 2}, merged);
    EXPECT_EQ(ReadNoteText({1, 2}), "bread");
}

namespace {
// Notes left with the default caption have identical attribute bytes, since the id does not enter
// them; then the text alone tells them apart.
NoteOnDisk note(NoteId id, const std::string& text, const std::string& caption = "t") {
    NoteRecords records = sample();
    records.caption = caption;
    return {id, compose(records, text)};
}
} // namespace

TEST(NoteMoves, NotesAreFollowedByWhatTheirFilesHold) {
    const std::vector<NoteOnDisk> five = {note({1, 0}, "a"), note({1, 1}, "b"), note({1, 2}, "c"),
                                          note({1, 3}, "d"), note({1, 4}, "e")};
    struct Case {
        const char* name;
        std::vector<NoteOnDisk> after;
        // One entry for each note of the list before, in that order: found[i] is where five[i] is
        // now, or empty if it is gone.
        std::vector<std::optional<NoteId>> found;
    };
    const std::optional<NoteId> gone;
    // With note 1 deleted, "c" goes from 1.2 to 1.1, so found[2] is 1.1 and found[1] is empty. A
    // matching text is enough to follow a renumbered note that was also retitled. It is not enough
    // when a copy under another title turns up in category 2 while the note's own number is still
    // in use: the note then keeps its number. In the last row 1.4 no longer exists, so "e" is
    // followed to 2.0.
    const Case cases[] = {
        {"nothing changed", five, {{{1, 0}}, {{1, 1}}, {{1, 2}}, {{1, 3}}, {{1, 4}}}},
        {"note 1 deleted, the later ones renumbered",
         {note({1, 0}, "a"), note({1, 1}, "c"), note({1, 2}, "d"), note({1, 3}, "e")},
         {{{1, 0}}, gone, {{1, 1}}, {{1, 2}}, {{1, 3}}}},
        {"note 3 typed in elsewhere keeps its number",
         {note({1, 0}, "a"), note({1, 1}, "b"), note({1, 2}, "c"), note({1, 3}, "d!"),
          note({1, 4}, "e")},
         {{{1, 0}}, {{1, 1}}, {{1, 2}}, {{1, 3}}, {{1, 4}}}},
        {"renumbered and retitled on the way: found by its text",
         {note({1, 0}, "b"), note({1, 1}, "c", "new title"), note({1, 2}, "d"), note({1, 3}, "e")},
         {gone, {{1, 0}}, {{1, 1}}, {{1, 2}}, {{1, 3}}}},
        {"the last note deleted",
         {note({1, 0}, "a"), note({1, 1}, "b"), note({1, 2}, "c"), note({1, 3}, "d")},
         {{{1, 0}}, {{1, 1}}, {{1, 2}}, {{1, 3}}, gone}},
        {"every later note renumbered and retitled on the way",
         {note({1, 0}, "b", "B"), note({1, 1}, "c", "C"), note({1, 2}, "d", "D"),
          note({1, 3}, "e", "E")},
         {gone, {{1, 0}}, {{1, 1}}, {{1, 2}}, {{1, 3}}}},
        // The other computer's version won a clash: this side's old text is
        // now a kept version of its own, and the note is still the note.
        {"changed in place while its old text was kept as another note",
         {note({1, 0}, "a"), note({1, 1}, "b"), note({1, 2}, "c from there"), note({1, 3}, "d"),
          note({1, 4}, "e"), note({2, 0}, "c", "t (conflict copy)")},
         {{{1, 0}}, {{1, 1}}, {{1, 2}}, {{1, 3}}, {{1, 4}}}},
        {"changed in place and retitled while its old text was kept as another note",
         {note({1, 0}, "a"), note({1, 1}, "b from there", "B"), note({1, 2}, "c"),
          note({1, 3}, "d"), note({1, 4}, "e"), note({2, 0}, "b", "t (other version)")},
         {{{1, 0}}, {{1, 1}}, {{1, 2}}, {{1, 3}}, {{1, 4}}}},
        {"moved to another category",
         {note({1, 0}, "a"), note({1, 1}, "b"), note({1, 2}, "c"), note({1, 3}, "d"),
          note({2, 0}, "e")},
         {{{1, 0}}, {{1, 1}}, {{1, 2}}, {{1, 3}}, {{2, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindMovedNotes(five, c.after), c.found);
    }
}

// One computer deleted note 1, moving the later notes down, while the other
// typed into note 2: the engine kept the typing under the old number, now
// note 3's, whose attribute file moved there. Each note goes with its
// attribute file.
TEST(NoteMoves, ANoteTypedIntoWhileADeleteThereMovedItGoesWithItsAttributeFile) {
    // Each note has its own caption here, so the attribute files can be told apart, unlike in the
    // table above.
    const std::vector<NoteOnDisk> before = {note({1, 0}, "a", "A"), note({1, 1}, "b", "B"),
                                            note({1, 2}, "c typed", "C"), note({1, 3}, "d", "D")};
    const auto mixed = [](int n, const std::string& caption, const std::string& text) {
        NoteOnDisk files = note({1, n}, text, caption);
        files.bytes.text = note({1, n}, text).bytes.text;
        return files;
    };
    // Text and attributes disagree on purpose: "c typed" now lies at 1.2 beside the attributes of
    // D, while the attributes of C are at 1.1 with the old text.
    const std::vector<NoteOnDisk> after = {note({1, 0}, "a", "A"), mixed(1, "C", "c"),
                                           mixed(2, "D", "c typed")};
    const std::optional<NoteId> gone;
    // Following the text would send C to 1.2, where D belongs. By attribute file C goes to 1.1 and
    // D to 1.2, and B has no place left.
    EXPECT_EQ(FindMovedNotes(before, after),
              (std::vector<std::optional<NoteId>>{{{1, 0}}, gone, {{1, 1}}, {{1, 2}}}));
}
