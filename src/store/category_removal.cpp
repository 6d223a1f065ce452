#include "category_removal.h"

#include "category_files.h"
#include "note_files.h"
#include "note_keeping.h"
#include "program_folder.h"
#include "record_file.h"
#include "store_change.h"
#include "store_file_open.h"

#include <algorithm>

namespace store {

namespace {

// A regular file: something else with a note's name is in the way of the move,
// which then fails as any move that cannot be made.
bool noteFileAt(const std::string& name) {
    return isRegularFileAt(storePath(name));
}

} // namespace

void RemoveEmptyCategory(const CategoryRemoval& removal) {
    const int c = removal.category;
    if (c < 1 || c > kMaxCategories)
        throw CategoryRemovalError("no category " + std::to_string(c));
    const int count = std::clamp(removal.categoryCount, 0, kMaxCategories);
    // The category whose title is empty afterwards: the last one, or the removed
    // one when the count does not reach past it.
    const int emptied = std::max(c, count);
    // Another computer may have written a note into the category since the
    // dialog counted it: its files would be moved over, or left to the next
    // category.
    for (int i = 0; i < kMaxNotesPerCategory; ++i) {
        if (noteFileAt(noteAttributeFileName({c, i})) || noteFileAt(noteTextFileName({c, i})))
            throw CategoryNotEmptyError("category " + std::to_string(c) + " holds notes");
    }
    try {
        StoreChange change;
        RecordImage titles(kCategoryTitleFile);
        RecordImage counts(kCategoryCountFile);
        if (c < count) {
            // Each target name is free by the time it is used: the removed
            // category is empty and its note title file goes first, and a later
            // category's files move down before the next one's take their names.
            change.remove(noteTitleFileName(c));
            for (int k = c; k < count; ++k) {
                const int j = k + 1;
                // Every note file of the category moves with it, listed or
                // not yet (one that arrived beyond its count): the planner
                // leaves out the names that are not there.
                for (int i = 0; i < kMaxNotesPerCategory; ++i) {
                    change.move(noteAttributeFileName({j, i}), noteAttributeFileName({k, i}));
                    change.move(noteTextFileName({j, i}), noteTextFileName({k, i}));
                    change.move(noteKeepingFileName({j, i}), noteKeepingFileName({k, i}));
                }
                change.move(noteTitleFileName(j), noteTitleFileName(k));
                titles.write(kCategoryTitleRecordLength, k, ReadCategoryTitle(j));
                counts.write(kIntegerRecordLength, k, ReadNoteCount(j));
            }
        }
        titles.write(kCategoryTitleRecordLength, emptied, std::string());
        counts.write(kIntegerRecordLength, kCategoryCountRecord,
                     std::int16_t(removal.newCategoryCount));
        change.replace(kCategoryTitleFile, titles.bytes());
        change.replace(kCategoryCountFile, counts.bytes());
        change.commit();
    } catch (const StoreError& error) {
        throw CategoryRemovalError(error.what(), error.reason());
    }
}

} // namespace store
