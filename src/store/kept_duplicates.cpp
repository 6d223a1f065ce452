#include "kept_duplicates.h"

#include "category_files.h"
#include "guarded.h"
#include "note_salvage.h"
#include "note_versions.h"
#include "other_version.h"
#include "remove_notes.h"

#include <string>
#include <vector>

namespace store {

namespace {

bool isKeptVersionTitle(const std::string& title) {
    for (const char* from : {kFromConflictCopy, kFromOtherComputer}) {
        if (title.ends_with(" (" + std::string(from) + ")"))
            return true;
    }
    return false;
}

struct ListedNote {
    std::string title;
    std::optional<std::string> text;
};

bool removeDuplicatesIn(int category) {
    const int count = ListedNoteCount(category);
    if (count < 2 || count > kMaxNotesPerCategory)
        return false;
    std::vector<ListedNote> notes;
    for (int n = 0; n < count; ++n) {
        ListedNote note;
        tryStep([&] { note.title = ReadNoteTitle({category, n}); });
        tryStep([&] { note.text = ReadNoteFileBytes({category, n}).text; });
        notes.push_back(std::move(note));
    }
    NoteRemoval removal{.category = category, .removed = {}, .count = count, .titlesLeft = {}};
    for (int n = 0; n < count; ++n) {
        const ListedNote& note = notes[std::size_t(n)];
        bool duplicate = false;
        if (note.text && isKeptVersionTitle(note.title)) {
            for (int m = 0; m < n && !duplicate; ++m)
                duplicate = notes[std::size_t(m)].title == note.title &&
                            notes[std::size_t(m)].text == note.text;
        }
        if (duplicate)
            removal.removed.push_back(n);
        else
            removal.titlesLeft.push_back(note.title);
    }
    if (removal.removed.empty())
        return false;
    RemoveNotesAndRenumber(removal);
    return true;
}

} // namespace

bool RemoveDuplicateKeptVersions() {
    bool removed = false;
    const int categories = ListedCategoryCount();
    for (int c = 1; c <= categories && c <= kMaxCategories; ++c)
        tryStep([&] { removed = removeDuplicatesIn(c) || removed; });
    return removed;
}

} // namespace store
