#include "remove_notes.h"

#include "category_files.h"
#include "computer_mark.h"
#include "folder_listing.h"
#include "kept_deletes.h"
#include "note_files.h"
#include "note_keeping.h"
#include "record_file.h"
#include "store_change.h"

#include <algorithm>
#include <chrono>
#include <map>

namespace store {

namespace {

// The window keeping file goes and moves with the note's two files.
std::vector<std::string> filesOf(NoteId id) {
    return {noteAttributeFileName(id), noteTextFileName(id), noteKeepingFileName(id)};
}

// The note title file as it is to be: the titles left from record 1 up, the
// records after them as they were. A title too long for its record keeps the
// record as it was, as writing it alone would.
std::optional<std::string> titleFileAfter(const NoteRemoval& removal) {
    if (removal.titlesLeft.empty())
        return std::nullopt;
    RecordImage titles(noteTitleFileName(removal.category));
    for (std::size_t k = 0; k < removal.titlesLeft.size(); ++k) {
        try {
            titles.write(kStringRecordLength, int(k) + 1, removal.titlesLeft[k]);
        } catch (const StoreError&) {
        }
    }
    return titles.bytes();
}

std::int64_t millisecondsNow() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Moves the note's files into the kept folder and writes its record there, in
// the same change as the rest of the delete. Returns the record's name.
std::string keepNote(StoreChange& change, const NoteRemoval& removal, std::size_t k,
                     const std::string& deleteName, std::int64_t now) {
    const NoteId id{removal.category, removal.removed[k]};
    KeptNote kept{.stem = keptNoteStem(deleteName, int(k)),
                  .title = k < removal.titlesRemoved.size() ? removal.titlesRemoved[k] : "",
                  .category = removal.category,
                  .categoryTitle = removal.categoryTitle,
                  .note = id.note,
                  .deletedAt = now / 1000,
                  .computer = computerMark(),
                  .attributes = StoreNameTaken(noteAttributeFileName(id)),
                  .text = StoreNameTaken(noteTextFileName(id))};
    change.move(noteAttributeFileName(id), keptAttributeFileName(kept));
    change.move(noteTextFileName(id), keptTextFileName(kept));
    if (StoreNameTaken(noteKeepingFileName(id)))
        change.move(noteKeepingFileName(id), keptKeepingFileName(kept));
    change.replace(keptRecordFileName(kept), keptRecordText(kept));
    return keptRecordFileName(kept);
}

std::string countFileAfter(const NoteRemoval& removal) {
    RecordImage counts(kCategoryCountFile);
    counts.write(kIntegerRecordLength, removal.category, std::int16_t(removal.titlesLeft.size()));
    return counts.bytes();
}

} // namespace

void RemoveNotesAndRenumber(const NoteRemoval& removal) {
    const int c = removal.category;
    StoreChange change;
    // Which note a file belongs to, so that a failure can name it.
    std::map<std::string, int> noteOf;
    const bool keep = removal.keep && EnsureKeptFolder();
    const std::int64_t now = millisecondsNow();
    const std::string deleteName = keep ? newKeptDeleteName(now) : std::string();
    for (std::size_t k = 0; k < removal.removed.size(); ++k) {
        const int note = removal.removed[k];
        if (keep)
            noteOf[keepNote(change, removal, k, deleteName, now)] = note;
        for (const std::string& file : filesOf({c, note})) {
            if (!keep)
                change.remove(file);
            noteOf[file] = note;
        }
    }
    int below = 0;
    for (int note = 0; note < removal.count; ++note) {
        if (std::binary_search(removal.removed.begin(), removal.removed.end(), note)) {
            ++below;
            continue;
        }
        if (below == 0)
            continue;
        const std::vector<std::string> from = filesOf({c, note});
        const std::vector<std::string> to = filesOf({c, note - below});
        for (std::size_t i = 0; i < from.size(); ++i) {
            change.move(from[i], to[i]);
            noteOf[from[i]] = note;
        }
    }
    change.replace(kCategoryCountFile, countFileAfter(removal));
    change.replace(noteTitleFileName(c), titleFileAfter(removal));
    try {
        change.commit();
    } catch (const StoreChangeError& error) {
        const auto file = noteOf.find(error.fileName());
        throw NoteMoveError(file == noteOf.end() ? -1 : file->second, error.what(), error.reason());
    }
    if (keep)
        PruneKeptDeletes(now / 1000);
}

} // namespace store
