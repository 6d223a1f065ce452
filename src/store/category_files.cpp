/*
 * Keeps the category count, note counts and titles as numbered fixed-length records, with each
 * call passing a file name, record length and record number to the record functions. Note titles
 * have one file per category, while the other records share two files indexed by category. Reading
 * a note count or category title turns a StoreError into a marker value; the other reads and the
 * writes let it reach the caller.
 */
#include "category_files.h"

#include "program_folder.h"
#include "record_file.h"
#include "store_error.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace store {

std::string noteTitleFileName(int category) {
    return "Category." + std::to_string(category);
}

std::string DefaultCategoryTitle(int category) {
    return "Category " + std::to_string(category);
}

std::int16_t ReadCategoryCount() {
    return readInt16Record(kCategoryCountFile, kIntegerRecordLength, kCategoryCountRecord);
}

void WriteCategoryCount(std::int16_t count) {
    writeRecord(kCategoryCountFile, kIntegerRecordLength, kCategoryCountRecord, count);
}

std::int16_t ReadNoteCount(int category) {
    try {
        return readInt16Record(kCategoryCountFile, kIntegerRecordLength, category);
    } catch (const StoreError&) {
        return -1;
    }
}

// The category is the record number itself, so it must stay within 1 to 3: a 4 would overwrite the
// number of categories.
void WriteNoteCount(int category, std::int16_t count) {
    writeRecord(kCategoryCountFile, kIntegerRecordLength, category, count);
}

std::string ReadCategoryTitle(int category) {
    try {
        return readTextRecord(kCategoryTitleFile, kCategoryTitleRecordLength, category);
    } catch (const StoreError&) {
        return kUnreadableCategoryTitle;
    }
}

void WriteCategoryTitle(int category, const std::string& title) {
    writeRecord(kCategoryTitleFile, kCategoryTitleRecordLength, category, title);
}

// Notes count from 0 but records from 1, so note 0 is record 1.
std::string ReadNoteTitle(NoteId id) {
    return readTextRecord(noteTitleFileName(id.category), kStringRecordLength, id.note + 1);
}

void WriteNoteTitle(NoteId id, const std::string& title) {
    writeRecord(noteTitleFileName(id.category), kStringRecordLength, id.note + 1, title);
}

void DeleteNoteTitleFile(int category) {
    const std::string path = storePath(noteTitleFileName(category));
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        throw StoreError("cannot delete " + path + ": " + std::strerror(errno));
}

} // namespace store
