#include "listed_notes_repair.h"

#include "category_files.h"
#include "folder_listing.h"
#include "guarded.h"
#include "new_note_records.h"
#include "note_files.h"
#include "note_keeping.h"
#include "note_salvage.h"
#include "note_versions.h"
#include "record_file.h"
#include "store_change.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace store {

namespace {

struct NoteOnDisk {
    int number;
    bool beyondCount;
    bool attributes;
    bool text;
    // Beyond the count with one of its files alone: the other is written anew.
    bool lone() const { return beyondCount && !(attributes && text); }
};

// The title a note keeps when it moves down: its entry while it was listed, and
// its own caption where the count had not reached it (the entry there is left
// over from an earlier note, or the other computer's). A text alone has no
// caption: the entry the other computer left for it is the best there is.
std::string titleOf(int category, const NoteOnDisk& note) {
    std::string title;
    if (!note.beyondCount || !note.attributes)
        tryStep([&] { title = ReadNoteTitle({category, note.number}); });
    if (title.empty() && note.attributes)
        tryStep([&] {
            title = ReadNoteAttribute({category, note.number}, NoteRecord::PadCaption);
        });
    return title.empty() ? std::string(kUntitledNote) : title;
}

// The file a lone note lacks, as it is to be written as note `at`.
void writeMissingFile(StoreChange& change, NoteId at, const NoteOnDisk& note,
                      const std::string& title) {
    if (!note.attributes) {
        NoteRecords records = NewNoteRecords();
        records.caption = title;
        change.replace(noteAttributeFileName(at),
                       ComposeNoteFiles(records, std::string_view()).attributes);
    }
    if (!note.text)
        change.replace(noteTextFileName(at), ComposeNoteText(std::string_view()));
}

void repairCategory(int category, const std::set<std::string>& files, LoneNoteFiles lone) {
    const int count = ReadNoteCount(category);
    if (count < 0 || count > kMaxNotesPerCategory)
        return;
    const auto has = [&files](const std::string& name) { return files.count(name) > 0; };
    // Up to the count, a note with either file is listed (a lost text file is
    // the note list's to show); beyond it, a whole note, and a lone file only
    // once it is known not to be the first of a note still arriving.
    std::vector<NoteOnDisk> notes;
    std::vector<int> others; // numbers beyond the count with one file alone
    for (int n = 0; n < kMaxNotesPerCategory; ++n) {
        const bool attributes = has(noteAttributeFileName({category, n}));
        const bool text = has(noteTextFileName({category, n}));
        const bool listed = n < count ? attributes || text
                                      : (attributes && text) ||
                                            (lone == LoneNoteFiles::List && (attributes || text));
        if (listed)
            notes.push_back({n, n >= count, attributes, text});
        else if (attributes || text)
            others.push_back(n);
    }
    bool inPlace = true;
    bool whole = true;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        inPlace = inPlace && notes[i].number == int(i);
        whole = whole && !notes[i].lone();
    }
    if (inPlace && whole) {
        // A count above the notes on disk is left: the other computer's new
        // note may be on its way, its count here before its files.
        if (int(notes.size()) > count)
            WriteNoteCount(category, std::int16_t(notes.size()));
        return;
    }
    for (const int n : others) {
        if (n < int(notes.size()))
            return; // a move would go over it
    }

    StoreChange change;
    RecordImage titles(noteTitleFileName(category));
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const NoteOnDisk& note = notes[i];
        const std::string title = titleOf(category, note);
        titles.write(kStringRecordLength, int(i) + 1, title);
        if (note.number != int(i)) {
            change.move(noteAttributeFileName({category, note.number}),
                        noteAttributeFileName({category, int(i)}));
            change.move(noteTextFileName({category, note.number}),
                        noteTextFileName({category, int(i)}));
            change.move(noteKeepingFileName({category, note.number}),
                        noteKeepingFileName({category, int(i)}));
        }
        if (note.lone())
            writeMissingFile(change, {category, int(i)}, note, title);
    }
    RecordImage counts(kCategoryCountFile);
    counts.write(kIntegerRecordLength, category, std::int16_t(notes.size()));
    change.replace(noteTitleFileName(category), titles.bytes());
    change.replace(kCategoryCountFile, counts.bytes());
    change.commit();
}

// A whole note (both files) of the category is on disk: one file alone of a
// category nothing lists makes no category.
bool anyNoteOf(int category, const std::set<std::string>& files) {
    for (int n = 0; n < kMaxNotesPerCategory; ++n) {
        if (files.count(noteAttributeFileName({category, n})) &&
            files.count(noteTextFileName({category, n})))
            return true;
    }
    return false;
}

void repairCategoryCount(const std::set<std::string>& files) {
    const int stored = ReadCategoryCount();
    // A category whose title was lost keeps its notes, and so does every
    // category before a later one that has notes: they are titled again.
    int withNotes = 0;
    for (int c = 1; c <= kMaxCategories; ++c) {
        if (anyNoteOf(c, files))
            withNotes = c;
    }
    for (int c = 2; c <= kMaxCategories; ++c) {
        std::string title;
        if (!tryStep([&] { title = ReadCategoryTitle(c); }) || !title.empty())
            continue;
        if (c <= withNotes)
            WriteCategoryTitle(c, DefaultCategoryTitle(c));
        else if (ReadNoteCount(c) != 0)
            WriteNoteCount(c, 0);
    }
    // The categories as the titles say, from category 1 up to the first empty
    // title. A title that cannot be read counts as a category within the stored
    // count and ends the count beyond it: a title file that cannot be read makes
    // up no categories.
    int titled = 0;
    while (titled < kMaxCategories) {
        const std::string title = ReadCategoryTitle(titled + 1);
        if (title.empty() || (title == kUnreadableCategoryTitle && titled + 1 > stored))
            break;
        ++titled;
    }
    const int count = std::max(titled, 1);
    if (count != stored)
        WriteCategoryCount(std::int16_t(count));
}

// Counted from note 0 up while both of a note's files are in the listing, as
// NotesOnDisk counts them on the disk.
std::int16_t notesListedIn(int category, const std::set<std::string>& files) {
    std::int16_t notes = 0;
    while (notes < kMaxNotesPerCategory && files.count(noteAttributeFileName({category, notes})) &&
           files.count(noteTextFileName({category, notes})))
        ++notes;
    return notes;
}

void repairListedNotes(const std::set<std::string>& files, LoneNoteFiles lone) {
    const int categories = ListedCategoryCount();
    for (int c = 1; c <= categories && c <= kMaxCategories; ++c)
        tryStep([&] { repairCategory(c, files, lone); });
}

} // namespace

void RepairCategoryCount() {
    repairCategoryCount(ListStoreFiles());
}

void RepairStoreIndex() {
    // One listing serves every step: the counts and titles they write are no
    // note files.
    const std::set<std::string> files = ListStoreFiles();
    tryStep([&] { repairCategoryCount(files); });
    // A note count below the notes on disk (a count file lost or rewritten)
    // would hide those notes. A count above five is left to the note list,
    // which reports it as damage.
    tryStep([&] {
        const int categories = ReadCategoryCount();
        for (int c = 1; c <= categories && c <= kMaxCategories; ++c) {
            const std::int16_t stored = ReadNoteCount(c);
            if (stored > kMaxNotesPerCategory)
                continue;
            const std::int16_t onDisk = notesListedIn(c, files);
            if (stored < onDisk)
                tryStep([&] { WriteNoteCount(c, onDisk); });
        }
    });
    repairListedNotes(files, LoneNoteFiles::List);
}

void RepairListedNotes(LoneNoteFiles lone) {
    repairListedNotes(ListStoreFiles(), lone);
}

std::optional<int> RecountNotesAboveFive(int category) {
    const std::int16_t onDisk = NotesOnDisk(category);
    if (!tryStep([&] { WriteNoteCount(category, onDisk); }))
        return std::nullopt;
    return onDisk;
}

std::optional<int> NewNoteNumber(int category) {
    if (category < 1 || category > kMaxCategories)
        return std::nullopt;
    tryStep([&] { repairCategory(category, ListStoreFiles(), LoneNoteFiles::List); });
    const int count = ListedNoteCount(category);
    if (count < 0 || count >= kMaxNotesPerCategory ||
        StoreNameTaken(noteAttributeFileName({category, count})) ||
        StoreNameTaken(noteTextFileName({category, count})))
        return std::nullopt;
    return count;
}

} // namespace store
