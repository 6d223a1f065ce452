/*
 * Works out which notes and categories to list when the index cannot be read, falling back on the
 * files and titles that are there. Stored values win whenever they can be read.
 */
#include "note_salvage.h"

#include "category_files.h"
#include "guarded.h"
#include "note_files.h"
#include "program_folder.h"
#include "store_file_open.h"

namespace store {

namespace {

bool isFile(const std::string& name) {
    return isRegularFileAt(storePath(name), Links::Followed);
}

} // namespace

bool NoteFilesExist(NoteId id) {
    return isFile(noteAttributeFileName(id)) && isFile(noteTextFileName(id));
}

std::int16_t NotesOnDisk(int category) {
    std::int16_t notes = 0;
    // Stops at the first gap: with notes 0, 1 and 3 on disk the result is 2.
    while (notes < kMaxNotesPerCategory && NoteFilesExist({category, notes}))
        ++notes;
    return notes;
}

std::int16_t ListedNoteCount(int category) {
    const std::int16_t stored = ReadNoteCount(category);
    // A negative count stands for one that could not be read; a stored 0 is kept.
    return stored < 0 ? NotesOnDisk(category) : stored;
}

std::int16_t ListedCategoryCount() {
    std::int16_t count = 0;
    if (tryStep([&] { count = ReadCategoryCount(); }))
        return count;
    count = 1;
    while (count < kMaxCategories) {
        const std::string title = ReadCategoryTitle(count + 1);
        if (title.empty() || title == kUnreadableCategoryTitle)
            break;
        ++count;
    }
    return count;
}

std::string ListedNoteTitle(NoteId id) {
    std::string title;
    if (tryStep([&] { title = ReadNoteTitle(id); }) && !title.empty())
        return title;
    if (!NoteFilesExist(id))
        return {};
    tryStep([&] { title = ReadNoteAttribute(id, NoteRecord::PadCaption); });
    if (title.empty())
        title = kUntitledNote;
    // A failed write-back is ignored, so the title is still listed.
    tryStep([&] { WriteNoteTitle(id, title); });
    return title;
}

} // namespace store
