#include "listed_notes_repair.h"

#include "category_files.h"
#include "folder_listing.h"
#include "guarded.h"
#include "note_files.h"
#include "note_salvage.h"
#include "record_file.h"
#include "store_change.h"

#include <set>
#include <string>
#include <vector>

namespace store {

namespace {

struct NoteOnDisk {
    int number;
    bool beyondCount;
};

// The title a note keeps when it moves down: its entry while it was listed, and
// its own caption where the count had not reached it (the entry there is left
// over from an earlier note, or the other computer's).
std::string titleOf(int category, int note, bool beyondCount) {
    std::string title;
    if (!beyondCount)
        tryStep([&] { title = ReadNoteTitle(category, note); });
    if (title.empty())
        tryStep([&] { title = ReadNoteAttribute(category, note, NoteRecord::PadCaption); });
    return title.empty() ? std::string(kUntitledNote) : title;
}

void repairCategory(int category, const std::set<std::string>& files) {
    const int count = ReadNoteCount(category);
    if (count < 0 || count > kMaxNotesPerCategory)
        return;
    const auto has = [&files](const std::string& name) { return files.count(name) > 0; };
    // Up to the count, a note with either file is listed (a lost text file is
    // the note list's to show); beyond it, only a whole note: one file alone
    // there may be the first of a note still arriving.
    std::vector<NoteOnDisk> notes;
    std::vector<int> others; // numbers beyond the count with one file alone
    for (int n = 0; n < kMaxNotesPerCategory; ++n) {
        const bool attributes = has(noteAttributeFileName(category, n));
        const bool text = has(noteTextFileName(category, n));
        if (n < count ? attributes || text : attributes && text)
            notes.push_back({n, n >= count});
        else if (attributes || text)
            others.push_back(n);
    }
    bool inPlace = true;
    for (std::size_t i = 0; i < notes.size(); ++i)
        inPlace = inPlace && notes[i].number == int(i);
    if (inPlace) {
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
        titles.write(kStringRecordLength, int(i) + 1,
                     titleOf(category, note.number, note.beyondCount));
        if (note.number == int(i))
            continue;
        change.move(noteAttributeFileName(category, note.number),
                    noteAttributeFileName(category, int(i)));
        change.move(noteTextFileName(category, note.number), noteTextFileName(category, int(i)));
    }
    RecordImage counts(kCategoryCountFile);
    counts.write(kIntegerRecordLength, category, std::int16_t(notes.size()));
    change.replace(noteTitleFileName(category), titles.bytes());
    change.replace(kCategoryCountFile, counts.bytes());
    change.commit();
}

} // namespace

void RepairListedNotes() {
    const std::set<std::string> files = ListStoreFiles();
    const int categories = ListedCategoryCount();
    for (int c = 1; c <= categories && c <= kMaxCategories; ++c)
        tryStep([&] { repairCategory(c, files); });
}

} // namespace store
